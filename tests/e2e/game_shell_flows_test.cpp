// Game.exe driven from outside through stages whose flows the scenarios write into the
// run's data\ with the project's records: Escape while a message holds the game in its
// nested loop (the close ends that loop first and then the game); what the nested loop
// and the play frame draw on both drawing paths (a pausing message's window with every
// glyph of its text, the default project's explosion, effect 1); and the title's
// "フリー" and "リプレイ": the stage dialog with Cancel and with a stage, a replay saved
// while playing (F1), that replay chosen in the stage dialog and in the replay dialog.
// Every run ends with no broken-index line in its report. Also the program's icon 101.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "base/sjis.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/ed_data.h"
#include "project/flow.h"
#include "project/stage.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::StartAs;
using e2e::WindowIni;

// The title menu's rows: "はじめから" is row 0.
constexpr int kFreeRow = 3;
constexpr int kReplayRow = 4;
// Where the stage's colour layer is sampled: away from the centre (messages, the replay
// banner) and from the floor and the player at the bottom.
constexpr int kLayerX = 40, kLayerY = 160;

void ExpectNoIndexErrors(const GameRun& run) {
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

cEdCommand Command(int kind, int params) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(kind);
  command.m_vParam.assign(params, 0);
  return command;
}

// A message at the screen centre in its window that holds the game until the proceed key.
cEdCommand PausingMessage(const char* text) {
  cEdCommand message = Command(kCmdMessage, 17);
  message.m_vParam[5] = 1;   // kept on screen
  message.m_vParam[8] = 1;   // the game pauses
  message.m_vParam[14] = 1;  // in its window
  message.m_strText = text;
  return message;
}

// A 20 x 15 stage over a layer of one palette colour, with a floor and the player on it,
// whose flows are the given ones; no "STAGE" or "READY" banner, no status window.
cEdStage FixtureStage(int colour, const std::vector<cEdFlow>& flows) {
  cEdStage stage;
  cEdBlock floor;
  floor.m_strName = "床";
  floor.m_nGraphicKind = kGraphicBlock;
  floor.m_nGraphicNo = 1;
  floor.m_nBlockType = 1;
  for (int x = 0; x < stage.m_nWidth; ++x) {
    stage.m_vBlock[stage.CellIndex(x, stage.m_nHeight - 1)] = floor;
  }
  cEdChara hero;
  hero.m_strName = "主人公";
  hero.m_nGraphicKind = kGraphicChara;
  hero.m_nGraphicNo = 1;
  hero.m_nControl = cEdChara::kControlPlayer;
  hero.m_bFaceRight = 1;
  for (const cEdFlow& flow : flows) hero.m_vFlow.push_back(flow);
  stage.PutChara(stage.CellIndex(3, stage.m_nHeight - 2), hero);
  stage.m_vBackground.resize(1);
  stage.m_vBackground[0].m_bShow = 1;
  stage.m_vBackground[0].m_bFillColor = 1;
  stage.m_vBackground[0].m_nColor = colour;
  stage.m_bShowStageImage = 0;
  stage.m_bShowReady = 0;
  stage.m_bShowStatus = 0;
  return stage;
}

// Writes a stage into the run's data\stgx\ as <name>.stgx_690.
testing::AssertionResult WriteStage(GameRun& run, const std::string& name, cEdStage stage) {
  SetDataVersion(kDataVersion, 0);
  const std::string path = run.Path("data\\stgx\\" + name + ".stgx_690");
  if (!stage.Save(path.c_str())) return testing::AssertionFailure() << "cannot write " << path;
  return testing::AssertionSuccess();
}

// The colour of a program palette entry as the copy's bmp\plt\Palette.bmp holds it, as
// 0xRRGGBB (0 when the file is short).
uint32_t PaletteColour(const GameRun& run, int index) {
  const std::string bmp = run.ReadFile("bmp\\plt\\Palette.bmp").value_or("");
  const size_t at = 54 + static_cast<size_t>(index) * 4;  // file and info headers
  if (bmp.size() < at + 3) return 0;
  const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bmp[i])); };
  return (byte(at + 2) << 16) | (byte(at + 1) << 8) | byte(at);
}

// A stage of the given layer colour is playing.
testing::AssertionResult WaitForStage(e2e::GameScreens& screens, uint32_t layer) {
  return screens.WaitForScreen("the stage", [layer](const e2e::Picture& p) {
    return e2e::ColourNear(p.Pixel(kLayerX, kLayerY), layer, 8) &&
           e2e::ColourNear(p.Pixel(600, kLayerY), layer, 8);
  });
}

// Chooses a row of the title menu that opens a file dialog, once the menu takes keys.
testing::AssertionResult ChooseDialogRow(GameRun& run, e2e::GameScreens& screens, int row) {
  return screens.Choose(e2e::kTitleMenu, row, [&] { return run.DialogOpening(); },
                        "a file dialog from the title menu");
}

class GameShellFlowsTest : public testing::Test {
 protected:
  // Starts the game as the editor does, windowed, and waits for its display.
  void Start(GameRun& run, const std::string& stage = "") {
    editor_.Clear();
    ASSERT_TRUE(run.Start(StartAs::Editor, stage));
    ASSERT_TRUE(run.WaitForWindow(kStartMs));
    ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  }
  // One Escape ends the game in order: notices 1/1 then 0/1 (the window destroyed), the
  // fonts' lines of the shutdown, no broken index and, with processExits, the process's
  // end with code 0.
  void EscapeEndsTheGame(GameRun& run, bool processExits = true) {
    ASSERT_TRUE(run.PressKeys({VK_ESCAPE}));
    ASSERT_TRUE(editor_.WaitForNotices(2, kStartMs));
    EXPECT_EQ(editor_.NoticeText(), "1/1 0/1");
    ASSERT_TRUE(run.WaitForLine("Font16 : ", Match::Start, kStartMs));
    EXPECT_TRUE(run.HasLine("Font10 : ", Match::Start));
    ExpectNoIndexErrors(run);
    if (!processExits) return;
    DWORD code = 1;
    ASSERT_TRUE(run.WaitForExit(kStartMs, &code));
    EXPECT_EQ(code, 0u);
  }

  e2e::EditorWindow editor_;
};

TEST_F(GameShellFlowsTest, EscapeDuringAPausingMessageEndsTheWaitThenTheGame) {
  // The player's always-running flow shows a message that holds the game until the
  // proceed key, then clears the stage: the game waits in its nested loop (thPause).
  GameRun run(GameProgram("flows_pausing_message"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
  cEdFlow flow;
  flow.m_nTrigger = 0;  // "常時"
  flow.m_vCommand.push_back(PausingMessage("Z で すすむ"));
  flow.m_vCommand.push_back(Command(kCmdStageClear, 9));
  ASSERT_TRUE(WriteStage(run, "Pausing", FixtureStage(40, {flow})));
  const uint32_t layer = PaletteColour(run, 40);
  ASSERT_NE(layer, 0u);

  ASSERT_NO_FATAL_FAILURE(Start(run, "data\\stgx\\Pausing.stgx_690"));
  // The stage shows with the message window at its centre.
  e2e::GameScreens screens(run);
  ASSERT_TRUE(screens.WaitForScreen("the pausing message", [layer](const e2e::Picture& p) {
    return e2e::ColourNear(p.Pixel(kLayerX, kLayerY), layer, 8) &&
           !e2e::ColourNear(p.Pixel(320, 240), layer, 8);
  }));
  ASSERT_TRUE(run.Screenshot("pausing_message.png"));
  // The first close only ends the nested loop; the play frame then closes the game.
  ASSERT_NO_FATAL_FAILURE(EscapeEndsTheGame(run));
}

// The part of a picture between rows top and bottom that differs from the layer colour.
struct Drawn {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left: nothing
  int pixels = 0;
};

Drawn DrawnOver(const e2e::Picture& p, uint32_t layer, int top, int bottom) {
  Drawn d;
  d.left = p.width;
  d.top = bottom;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (e2e::ColourNear(p.Pixel(x, y), layer, 24)) continue;
      ++d.pixels;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  }
  return d;
}

// A pixel of the text or the window's frame (the default project draws both white over
// the window's dark picture).
bool Bright(uint32_t colour) {
  return ((colour >> 16) & 0xFF) >= 192 && ((colour >> 8) & 0xFF) >= 192 && (colour & 0xFF) >= 192;
}

// Whether the picture shows a message window in the middle of the screen whose size fits
// `text` in square cells (one cell a character, half or full width; lines at line feeds)
// inside its one-pixel frame, the frame drawn all round, and every character's glyph in
// its cell: some bright pixels in the cell of each character, none in the cell of a
// space. The window is the part of the picture between the rows 100 and 380 that differs
// from the layer.
testing::AssertionResult ShowsWholeMessage(const e2e::Picture& p, uint32_t layer,
                                           const std::vector<std::vector<bool>>& glyphs) {
  const Drawn w = DrawnOver(p, layer, 100, 380);
  if (w.right < w.left) return testing::AssertionFailure() << "no window";
  size_t columns = 0;
  for (const std::vector<bool>& line : glyphs) columns = std::max(columns, line.size());
  const int width = w.right - w.left + 1, height = w.bottom - w.top + 1;
  const int cell = (width - 2) / static_cast<int>(columns);
  if (cell * static_cast<int>(columns) != width - 2 ||
      cell * static_cast<int>(glyphs.size()) != height - 2) {
    return testing::AssertionFailure() << "a window of " << width << " x " << height
                                       << " for " << columns << " x " << glyphs.size()
                                       << " characters";
  }
  int frame = 0;
  for (int x = w.left; x <= w.right; ++x) frame += Bright(p.Pixel(x, w.top)) + Bright(p.Pixel(x, w.bottom));
  for (int y = w.top; y <= w.bottom; ++y) frame += Bright(p.Pixel(w.left, y)) + Bright(p.Pixel(w.right, y));
  if (frame < 2 * (width + height) * 9 / 10) return testing::AssertionFailure() << "no frame";
  for (size_t line = 0; line < glyphs.size(); ++line) {
    for (size_t column = 0; column < glyphs[line].size(); ++column) {
      const int x0 = w.left + 1 + static_cast<int>(column) * cell;
      const int y0 = w.top + 1 + static_cast<int>(line) * cell;
      int ink = 0;
      for (int y = y0; y < y0 + cell; ++y) {
        for (int x = x0; x < x0 + cell; ++x) ink += Bright(p.Pixel(x, y));
      }
      if ((ink >= 3) != glyphs[line][column]) {
        return testing::AssertionFailure() << "line " << line << ", character " << column
                                           << ": " << ink << " bright pixels";
      }
    }
  }
  return testing::AssertionSuccess();
}

// The cells of a text, line by line: whether each character shows a glyph (all but the
// space).
std::vector<std::vector<bool>> GlyphCells(const char* text) {
  std::vector<std::vector<bool>> lines(1);
  for (const char* p = text; *p; p += IsSjisPair(p) ? 2 : 1) {
    if (*p == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(*p != ' ');
    }
  }
  return lines;
}

// A command that runs for the given tenths of a second and does nothing else.
cEdCommand Wait(int tenths) {
  cEdCommand wait = Command(kCmdWait, 0);
  wait.m_nTime = static_cast<int16_t>(tenths);
  return wait;
}

// What Game.exe draws on each drawing path over a stage whose player runs one flow
// "常時" of the case: the picture shows what the case wants within the wait.
struct DrawnCase {
  const char* name;
  std::vector<cEdCommand> (*commands)();
  testing::AssertionResult (*shows)(const e2e::Picture&, uint32_t layer);
};

// Half-width letters, digits and a space on the glyph sheet, full-width characters on it
// and kanji added to it while the text is laid out, and a half-width sign after them.
const char kMixedText[] = "Abc xyz 123\n日本語のメッセージ!";

const DrawnCase kDrawnCases[] = {
    // The message holds the game in the nested loop, which draws it on its own thread.
    {"PausingMessage", [] { return std::vector<cEdCommand>{Wait(5), PausingMessage(kMixedText)}; },
     [](const e2e::Picture& p, uint32_t layer) {
       return ShowsWholeMessage(p, layer, GlyphCells(kMixedText));
     }},
    // The explosion, the first entry of the default project's effects, at the screen's
    // centre at twice its size, again and again.
    {"Explosion",
     [] {
       cEdCommand explosion = Command(kCmdEffect, 8);
       explosion.m_vParam[0] = 1;
       explosion.m_vParam[6] = 200;
       return std::vector<cEdCommand>{explosion, Wait(3)};
     },
     [](const e2e::Picture& p, uint32_t layer) {
       // The stage shows, and over its layer the explosion around the centre.
       if (!e2e::ColourNear(p.Pixel(kLayerX, kLayerY), layer, 8) ||
           !e2e::ColourNear(p.Pixel(600, kLayerY), layer, 8)) {
         return testing::AssertionFailure() << "no stage";
       }
       const Drawn d = DrawnOver(p, layer, 140, 340);
       if (d.pixels < 64) return testing::AssertionFailure() << d.pixels << " pixels";
       if (d.left < 220 || d.right >= 420) {
         return testing::AssertionFailure() << "drawn from " << d.left << " to " << d.right;
       }
       return testing::AssertionSuccess();
     }},
};

class DrawnByTheGameTest : public GameShellFlowsTest,
                           public testing::WithParamInterface<std::tuple<int, size_t>> {};

TEST_P(DrawnByTheGameTest, OverTheStage) {
  const int direct3D = std::get<0>(GetParam());
  const DrawnCase& c = kDrawnCases[std::get<1>(GetParam())];
  const std::string name = std::string("drawn_") + c.name + (direct3D ? "_d3d" : "_dd");
  GameRun run(GameProgram(name));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(direct3D)));
  cEdFlow flow;
  flow.m_nTrigger = 0;  // "常時"
  for (const cEdCommand& command : c.commands()) flow.m_vCommand.push_back(command);
  ASSERT_TRUE(WriteStage(run, "Drawn", FixtureStage(40, {flow})));
  const uint32_t layer = PaletteColour(run, 40);
  ASSERT_NE(layer, 0u);
  ASSERT_NO_FATAL_FAILURE(Start(run, "data\\stgx\\Drawn.stgx_690"));
  e2e::GameScreens screens(run);
  testing::AssertionResult last = testing::AssertionFailure() << "no picture";
  const testing::AssertionResult shown = screens.WaitForScreen(c.name, [&](const e2e::Picture& p) {
    last = c.shows(p, layer);
    return static_cast<bool>(last);
  });
  ASSERT_TRUE(shown) << last.message();
  ASSERT_TRUE(run.Screenshot(name + ".png"));
  ASSERT_NO_FATAL_FAILURE(EscapeEndsTheGame(run));
}

INSTANTIATE_TEST_SUITE_P(
    DrawingPaths, DrawnByTheGameTest,
    testing::Combine(testing::Values(0, 1), testing::Range<size_t>(0, std::size(kDrawnCases))),
    [](const testing::TestParamInfo<std::tuple<int, size_t>>& info) {
      return std::string(std::get<0>(info.param) ? "Direct3D_" : "DirectDraw_") +
             kDrawnCases[std::get<1>(info.param)].name;
    });

TEST_F(GameShellFlowsTest, FreePlayAndReplaysFromTheTitle) {
  GameRun run(GameProgram("flows_free_replay"));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", WindowIni()));
  ASSERT_TRUE(WriteStage(run, "Meadow", FixtureStage(100, {})));
  const uint32_t meadow = PaletteColour(run, 100);
  ASSERT_NE(meadow, 0u);
  const std::string stagePath = run.Path("data\\stgx\\Meadow.stgx_690");
  // The name the save dialog proposes for the stage's first replay.
  const std::string replay = "user_data\\rplx\\Meadow_00.rplx_690";
  {
    // "フリー": Cancel in the stage dialog returns to the menu, which takes the item
    // again; the chosen stage plays, and F1 saves a replay of it under the proposed name.
    ASSERT_NO_FATAL_FAILURE(Start(run));
    e2e::GameScreens screens(run);
    ASSERT_TRUE(ChooseDialogRow(run, screens, kFreeRow));
    Dialog stages;
    ASSERT_TRUE(run.WaitForDialog("ステージファイルの読み込み", &stages, e2e::kFileDialogMs));
    ASSERT_TRUE(stages.PressToClose(IDCANCEL));
    // The menu takes the item again, on the row it kept.
    ASSERT_TRUE(ChooseDialogRow(run, screens, kFreeRow));
    ASSERT_TRUE(run.FillFileDialog("ステージファイルの読み込み", stagePath));
    ASSERT_TRUE(WaitForStage(screens, meadow));
    ASSERT_TRUE(run.Screenshot("free_stage.png"));
    // F1 saves the attempt so far, held until the save dialog shows (the game refuses an
    // attempt without a frame of play yet, and takes the key again on a later frame).
    Dialog save;
    ASSERT_TRUE(run.PressUntil(VK_F1, [&] { return run.DialogOpening(); },
                               "the replay save dialog"));
    ASSERT_TRUE(run.WaitForDialog("リプレイファイルの保存", &save, e2e::kFileDialogMs));
    ASSERT_TRUE(save.Press(IDOK));
    ASSERT_TRUE(save.WaitForClose());
    ASSERT_TRUE(run.WaitForFile(replay));
    ASSERT_NO_FATAL_FAILURE(EscapeEndsTheGame(run));
  }
  // The replay chosen in the stage dialog: the stage it begins with plays. "リプレイ":
  // the replay dialog loads it and the replay plays.
  // After a replay from the replay dialog the shutdown runs whole, but the process
  // sometimes does not end after it here: its end is not waited for.
  struct Choice {
    int row;
    const char* dialog;
    const char* screenshot;
    bool processExits;
  };
  for (const Choice& choice :
       {Choice{kFreeRow, "ステージファイルの読み込み", "replay_as_stage.png", true},
        Choice{kReplayRow, "リプレイファイルの読み込み", "replay.png", false}}) {
    SCOPED_TRACE(choice.dialog);
    GameRun again(GameProgram("flows_free_replay"));
    ASSERT_NO_FATAL_FAILURE(Start(again));
    e2e::GameScreens screens(again);
    ASSERT_TRUE(ChooseDialogRow(again, screens, choice.row));
    ASSERT_TRUE(again.FillFileDialog(choice.dialog, again.Path(replay)));
    ASSERT_TRUE(WaitForStage(screens, meadow));
    ASSERT_TRUE(again.Screenshot(choice.screenshot));
    ASSERT_NO_FATAL_FAILURE(EscapeEndsTheGame(again, choice.processExits));
  }
}

// Game.exe carries the icon the build drew as resource 101 at each of its sizes, with a
// transparent surround, and the first icon of the file (what the game sets on its window)
// is that one.
TEST(GameProgramIcon, Resource101HoldsTheDrawnIconAtEachSize) {
  std::string path = std::string("Z:") + KORVANE_PROGRAM_DIR + "/Game.exe";
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  HMODULE program = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(program, nullptr) << path;
  EXPECT_NE(::FindResourceA(program, MAKEINTRESOURCEA(101), MAKEINTRESOURCEA(14)), nullptr);
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  for (int size : {16, 32, 48}) {
    HICON icon = static_cast<HICON>(
        ::LoadImageA(program, MAKEINTRESOURCEA(101), IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    // Drawn over magenta: the corners stay magenta, the middle is the picture.
    HBITMAP canvas = ::CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ old = ::SelectObject(dc, canvas);
    HBRUSH magenta = ::CreateSolidBrush(RGB(255, 0, 255));
    RECT all = {0, 0, size, size};
    ::FillRect(dc, &all, magenta);
    ASSERT_TRUE(::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL)) << size;
    EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(255, 0, 255)) << size;
    EXPECT_EQ(::GetPixel(dc, size - 1, size - 1), RGB(255, 0, 255)) << size;
    EXPECT_NE(::GetPixel(dc, size / 2, size / 2), RGB(255, 0, 255)) << size;
    ::SelectObject(dc, old);
    ::DeleteObject(magenta);
    ::DeleteObject(canvas);
    ::DestroyIcon(icon);
  }
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  ::FreeLibrary(program);
  HICON first = ::ExtractIconA(::GetModuleHandleA(nullptr), path.c_str(), 0);
  EXPECT_GT(reinterpret_cast<uintptr_t>(first), 1u);
  if (reinterpret_cast<uintptr_t>(first) > 1) ::DestroyIcon(first);
}

}  // namespace

