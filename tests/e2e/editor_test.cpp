// Editor.exe driven from outside in a fresh copy of the program folder: its start on the
// stage of its last exit, a second instance, a first start without data\, a missing
// picture, editing a stage with the mouse and saving, undoing by keys, clearing, stages
// opened through the menu and the file dialog and saved in place, a placed
// character edited in its window, the close questions of the main editor (a stage palette
// loaded through the menu among the changes) and of the frame, a notice without data,
// the palette windows (their pictures, the number of
// entries, a pick placed on the map), test play with the stand-in game and with Game.exe,
// the settings windows, a command put into a common character's flow through its window
// and saved with the common palette, the database window and the world map editor (opened, cleared,
// edited with the mouse, keys and its popup, pasted into from the event palette, closed
// without saving). The copy's data\stgx\T.stgx_690 (one player, objects on all three
// layers), written through the project's records, is the stage e_data\EditConfig.dat
// names. Every run's report must hold "App : ver 690" and no checked-container error.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_dialog_rc.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/flow_page_rc.h"
#include "project/command.h"
#include "project/data_context.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/ed_data.h"
#include "project/edit_config.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/editor_scenario.h"
#include "tests/support/file_bytes.h"

namespace {

using e2e::GameRun;
using e2e::Match;
using e2e::MouseButton;
using e2e::StartAs;
using e2e::ClearAll;
using e2e::CurrentPage;
using e2e::ExpectCleanReports;
using e2e::Painted;
using e2e::WaitForSaved;
using e2e::WriteTime;
using e2e::WaitForDrawnCell;
using e2e::WaitForPainted;
using e2e::WaitUntil;

constexpr char kStage[] = "data\\stgx\\T.stgx_690";
constexpr int kCell = e2e::kEditorCell;
constexpr int kMap = 1006;
constexpr int kToolbar = 124;
// Polls of 100 ms in the driver's wait for an answer (a loaded machine takes its time).
constexpr int kPolls = e2e::kEditorPolls;
// The character's inheritance flag of its hit points, and its check and edit on page 3
// of the character window.
constexpr int kHpFlag = 23;
constexpr int kHpCheck = 1024;
constexpr int kHpEdit = 1061;
constexpr int kPaletteCanvas = e2e::kPaletteCanvas;
// The text edit of the message page (its ids share numbers with the data pages').
constexpr int kMessageText = 1002;
// A start of the game program under a loaded machine.
constexpr DWORD kGameStartMs = 30000;

// The bytes a record writes, through a file of the driver's own folder.
template <class Record>
std::string RecordBytes(Record& record) {
  SetDataVersion(kDataVersion, 0);
  const char* path = "editor_fixture.tmp";
  EXPECT_EQ(record.Save(path), 1);
  std::string bytes = FileBytes(path);
  std::remove(path);
  return bytes;
}

// The fixture stage: blocks 5 and 6 at (1, 1) and (2, 1), the player at (3, 4), a
// computer character at (5, 2) and an item at (6, 2); 20 × 15 cells unless asked.
cEdStage FixtureStage(int width = 20, int height = 15) {
  cEdStage stage;
  stage.SetDefault();
  stage.SetSize(width, height, 0, 0);
  stage.m_strName = "T";
  stage.m_nUndoLevels = 3;
  stage.m_vBlock[stage.CellIndex(1, 1)].m_nGraphicNo = 5;
  stage.m_vBlock[stage.CellIndex(2, 1)].m_nGraphicNo = 6;
  cEdChara& player = stage.m_vChara[stage.CellIndex(3, 4)];
  player.m_nGraphicNo = 1;
  player.m_nControl = cEdChara::kControlPlayer;
  stage.m_vChara[stage.CellIndex(5, 2)].m_nGraphicNo = 2;
  stage.m_vItem[stage.CellIndex(6, 2)].m_nGraphicNo = 1;
  return stage;
}
std::string StageBytes(int width = 20, int height = 15) {
  cEdStage stage = FixtureStage(width, height);
  return RecordBytes(stage);
}

// A stage palette file: the fixture stage's palettes, with a block entry of its own.
std::string StagePaletteBytes() {
  cEdStage stage = FixtureStage();
  stage.m_vPaletteBlock.resize(2);
  stage.m_vPaletteBlock[1].m_strName = "P";
  stage.m_vPaletteBlock[1].m_nGraphicNo = 3;
  SetDataVersion(kDataVersion, 0);
  const char* path = "editor_fixture.tmp";
  EXPECT_EQ(SaveStagePalette(stage, path), 1);
  std::string bytes = FileBytes(path);
  std::remove(path);
  return bytes;
}

std::string EditConfigBytes() {
  cEdEditConfig config;
  config.m_strLastStage = kStage;
  return RecordBytes(config);
}

class EditorTest : public testing::Test {
 protected:
  // A fresh copy with the fixture stage named as the last one.
  static void MakeCopy(GameRun& run) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile(kStage, StageBytes()));
    ASSERT_TRUE(run.WriteFile("e_data\\EditConfig.dat", EditConfigBytes()));
  }

  // Starts the editor on the copy, finds the main editor (titled with the stage) and the
  // frame, and waits until the start has ended: the main editor is titled before its
  // palette windows are made, and its map is drawn only once the editor's loop runs.
  // Input sent earlier waits in the queue, and a command posted after it would be taken
  // first (a thread takes posted messages before input).
  static void Start(GameRun& run, HWND* main, HWND* frame) {
    ASSERT_TRUE(run.Start(StartAs::Player));
    ASSERT_TRUE(run.WaitForTopWindow(std::string("Korvane  ") + kStage, Match::Whole, main,
                                     "#32770"));
    ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, frame, "Korvane_Editor"));
    ASSERT_TRUE(WaitForPainted(::GetDlgItem(*main, kMap), ""));
  }

  // Entry 1 of a common palette's list (its layer command and window caption) opened by
  // a right click in its data window (caption), then the page of the index shown: the
  // sheet and the page, once the page holds the control.
  static void OpenCommonEntryPage(GameRun& run, HWND main, int layerCommand,
                                  const char* palette, const char* caption, int pageIndex,
                                  int control, HWND* sheet, HWND* page) {
    ASSERT_TRUE(e2e::PostCommand(main, layerCommand));
    HWND window = nullptr;
    ASSERT_TRUE(run.WaitForTopWindow(palette, Match::Whole, &window, "#32770"));
    ASSERT_TRUE(WaitForPainted(window, ""));
    ASSERT_TRUE(e2e::Click(e2e::CellSpot(::GetDlgItem(window, kPaletteCanvas), kCell, 1, 0),
                           MouseButton::Right));
    ASSERT_TRUE(run.WaitForTopWindow(caption, Match::Whole, sheet, "#32770"));
    HWND first = CurrentPage(*sheet);
    ASSERT_TRUE(e2e::Post(*sheet, PSM_SETCURSEL, pageIndex, 0));
    ASSERT_TRUE(WaitUntil(
        [&] {
          HWND shown = CurrentPage(*sheet);
          return shown && shown != first && ::GetDlgItem(shown, control);
        },
        "the page did not show"));
    *page = CurrentPage(*sheet);
  }

  // The stage as the editor saved it (sources checked against its own palette).
  static cEdStage SavedStage(const GameRun& run) {
    cEdStage stage;
    cPaletteScope scope(kPaletteStage, stage.PaletteLists());
    EXPECT_EQ(stage.Load(run.Path(kStage).c_str()), 1);
    return stage;
  }

  // Waits until the stage file is saved anew (WaitForSaved): `before` is its write time
  // before the step that saves it.
  static testing::AssertionResult WaitForSave(const GameRun& run, uint64_t before) {
    return WaitForSaved(run, kStage, before);
  }

  // Waits until a list of the program shows `count` rows.
  static testing::AssertionResult WaitForRows(HWND list, size_t count) {
    return WaitUntil([&] { return e2e::ListRows(list).size() == count; },
                     "the list did not show its new row");
  }

  // Waits until a data window has ended after its OK: its window is gone and the main
  // editor, disabled while it was open, takes input again (the window's end has run and
  // handed the edited entry back).
  static testing::AssertionResult WaitForDataWindowEnd(HWND sheet, HWND main) {
    return WaitUntil([&] { return !::IsWindow(sheet) && ::IsWindowEnabled(main); },
                     "the data window did not end");
  }

  // Waits until the drawn map view shows cell a like cell b (same = true: the same
  // picture, not black) or unlike it, at the cells' centres and around them (cells
  // counted from the first one shown).
  static testing::AssertionResult WaitForCells(HWND map, POINT a, POINT b, bool same) {
    std::string seen;
    for (int i = 0; i < kPolls; ++i) {
      e2e::Picture picture;
      if (e2e::Screenshot(map, "", &picture) && Painted(picture)) {
        bool alike = true, drawn = false;
        for (int dy : {8, 16, 24}) {
          for (int dx : {8, 16, 24}) {
            const uint32_t pa = picture.Pixel(a.x * kCell + dx, a.y * kCell + dy);
            const uint32_t pb = picture.Pixel(b.x * kCell + dx, b.y * kCell + dy);
            alike = alike && pa == pb;
            drawn = drawn || pb != 0;
          }
        }
        if (drawn && alike == same) return testing::AssertionSuccess();
        seen = alike ? "alike" : "unlike";
      }
      ::Sleep(100);
    }
    return testing::AssertionFailure() << "the map's cells stayed " << seen;
  }

  // The number of files in a folder of the copy.
  static int FilesIn(const GameRun& run, const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(run.Path(folder + "\\*.*").c_str(), &found);
    int files = 0;
    if (search != INVALID_HANDLE_VALUE) {
      do {
        files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
      } while (::FindNextFileA(search, &found));
      ::FindClose(search);
    }
    return files;
  }

  // Closes the editor through the frame's question; exit code 0.
  static void CloseByFrame(GameRun& run, HWND frame) {
    ASSERT_TRUE(e2e::Post(frame, WM_CLOSE));
    DWORD code = 1;
    ASSERT_TRUE(run.AnswerBoxesUntilExit({{"終了確認", IDYES}}, nullptr, &code));
    EXPECT_EQ(code, 0u);
  }

  // The windows of the stand-in game now shown.
  static int StandInWindows() {
    int count = 0;
    HWND wnd = nullptr;
    while ((wnd = ::FindWindowExA(nullptr, wnd, "Korvane_StandIn", nullptr)) != nullptr) {
      count += ::IsWindowVisible(wnd) ? 1 : 0;
    }
    return count;
  }

  // A run of the editor whose test play finds the stand-in game: the copy holds
  // StandIn.exe (string 1 "GAME") and no Game.exe.
  static e2e::RunOptions StandInOptions(const std::string& run) {
    e2e::RunOptions options = e2e::EditorProgram(run);
    options.startedProgram = "StandIn.exe";
    return options;
  }
  static void MakeStandInCopy(GameRun& run) {
    MakeCopy(run);
    ASSERT_TRUE(::CopyFileA(KORVANE_STANDIN_EXE, run.Path("StandIn.exe").c_str(), FALSE));
    ASSERT_TRUE(::DeleteFileA(run.Path("Game.exe").c_str()));
  }

  // Waits for the stand-in the editor started and for the report lines of its start.
  static void WaitForStandIn(GameRun& run, GameRun& game) {
    ASSERT_TRUE(run.WaitForStartedProgram(&game, kGameStartMs));
    ASSERT_TRUE(game.WaitForWindow(kGameStartMs));
    ASSERT_TRUE(game.WaitForLine("Folder : ", Match::Start, kGameStartMs));
  }

  // Closes the stand-in with WM_CLOSE, as the system does; it tells the editor before it
  // ends.
  static void CloseStandIn(GameRun& game) {
    ASSERT_TRUE(e2e::Post(game.Window(), WM_CLOSE));
    ASSERT_TRUE(game.WaitForExit(kGameStartMs));
  }
};

// The start: the title names the stage, the folders are made, the stage's buttons are
// enabled; a second instance is refused and the first goes on; a notice without data
// changes nothing.
TEST_F(EditorTest, StartsOnTheLastStage) {
  GameRun run(e2e::EditorProgram("editor_start"));
  MakeCopy(run);
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  for (const char* folder :
       {"e_data", "e_bmp", "user_data", "user_data\\story", "user_data\\challenge",
        "user_data\\free", "user_data\\rplx", "data", "data\\database", "data\\stgx",
        "data\\stgx\\old_ver", "data\\work", "data\\pltx", "bmp", "bmp\\back", "bmp\\chara_sp",
        "bmp\\effect", "bmp\\picture", "bmp\\sword", "bmp\\convert", "bmp\\plt", "bmp\\hbt",
        "wave", "bgm"}) {
    EXPECT_TRUE(run.FileExists(folder)) << folder;
  }
  HWND toolbar = ::GetDlgItem(main, kToolbar);
  for (int command : {40079, 40074, 40077, 40048, 40049, 40050, 40081, 40134}) {
    const e2e::ToolButton button = e2e::ReadToolButton(toolbar, command);
    EXPECT_TRUE(button.exists && button.enabled) << command;
  }
  EXPECT_FALSE(e2e::ReadToolButton(toolbar, 40052).enabled);
  EXPECT_TRUE(e2e::ReadToolButton(toolbar, 40048).checked);

  // The map with its three layers, for a person to look at.
  e2e::Picture map;
  ASSERT_TRUE(e2e::Screenshot(::GetDlgItem(main, kMap), "editor_map.png", &map));
  EXPECT_FALSE(e2e::PictureIsBlack(map));

  // A notice without its value: the editor goes on.
  LRESULT answer = 1;
  ASSERT_TRUE(e2e::SendCopyData(frame, 0, "", &answer));
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(run.Running());

  GameRun second(e2e::EditorProgram("editor_start"));
  ASSERT_TRUE(second.Start(StartAs::Player));
  std::vector<e2e::AnsweredBox> boxes;
  DWORD code = 1;
  ASSERT_TRUE(second.AnswerBoxesUntilExit({{"二重起動", IDOK}}, &boxes, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "既に起動しています");
  EXPECT_TRUE(run.Running());
  EXPECT_TRUE(::IsWindow(main));

  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// Without data\ the first start offers to make it from default\.
TEST_F(EditorTest, MakesDataFromDefault) {
  GameRun run(e2e::EditorProgram("editor_nodata", e2e::DataFolder::Missing));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.Start(StartAs::Player));
  e2e::Dialog question;
  ASSERT_TRUE(run.WaitForDialog("", &question));
  EXPECT_EQ(question.Text(), "データが存在しません！デフォルトデータを作成しますか？\n");
  ASSERT_TRUE(question.Press(IDYES));
  HWND main = nullptr, frame = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, &main, "#32770"));
  ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, &frame, "Korvane_Editor"));
  EXPECT_TRUE(run.FileExists("data\\CommonPalette.cpltx"));
  EXPECT_TRUE(run.FileExists("data\\database\\Bgm.dat"));
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// A picture the editor needs is missing: every box answered, the editor ends with 0 and
// forgets the last stage.
TEST_F(EditorTest, MissingPictureEndsTheStart) {
  GameRun run(e2e::EditorProgram("editor_noblock"));
  MakeCopy(run);
  ASSERT_TRUE(::DeleteFileA(run.Path("bmp\\Block.bmp").c_str()));
  ASSERT_TRUE(run.Start(StartAs::Player));
  std::vector<e2e::AnsweredBox> boxes;
  DWORD code = 1;
  ASSERT_TRUE(run.AnswerBoxesUntilExit({{"エラー", IDOK}}, &boxes, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().text, "bmp\\Block.bmp が読み込めません！");
  cEdEditConfig config;
  ASSERT_EQ(config.Load(run.Path("e_data\\EditConfig.dat").c_str()), 1);
  EXPECT_TRUE(config.m_strLastStage.empty());
  ExpectCleanReports(run);
}

// A right-drag lifts two blocks, a click stamps them, Ctrl+S's command saves; Ctrl+Z by
// keys and a save give the fixture back byte for byte. Then every object is cleared and
// saved (after the warning about the missing player), with no backup left.
TEST_F(EditorTest, EditsSavesUndoesAndClears) {
  GameRun run(e2e::EditorProgram("editor_edit"));
  MakeCopy(run);
  const std::string fixture = StageBytes();
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  HWND map = ::GetDlgItem(main, kMap);
  ASSERT_TRUE(e2e::Drag(e2e::CellSpot(map, kCell, 1, 1), e2e::CellSpot(map, kCell, 2, 1),
                        MouseButton::Right));
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 4, 6)));
  // Input reaches the editor after the messages posted to it: the stamp must show before
  // the save is asked for.
  ASSERT_TRUE(WaitForCells(map, {4, 6}, {1, 1}, true));
  uint64_t written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  {
    cEdStage stage = SavedStage(run);
    EXPECT_EQ(stage.m_vBlock[stage.CellIndex(4, 6)].m_nGraphicNo, 5);
    EXPECT_EQ(stage.m_vBlock[stage.CellIndex(5, 6)].m_nGraphicNo, 6);
    EXPECT_EQ(stage.m_vBlock[stage.CellIndex(1, 1)].m_nGraphicNo, 5);
  }
  ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
  ASSERT_TRUE(WaitForCells(map, {4, 6}, {1, 1}, false));
  written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  EXPECT_EQ(*run.ReadFile(kStage), fixture);

  ClearAll(run, main);
  written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  e2e::Dialog warning;
  ASSERT_TRUE(run.WaitForDialog("警告", &warning));
  ASSERT_TRUE(warning.Press(IDOK));
  ASSERT_TRUE(WaitForSave(run, written));
  {
    cEdStage stage = SavedStage(run);
    int placed = 0;
    for (int y = 0; y < stage.m_nHeight; ++y) {
      for (int x = 0; x < stage.m_nWidth; ++x) {
        const int cell = stage.CellIndex(x, y);
        placed += stage.m_vBlock[cell].m_nGraphicNo != 0;
        placed += stage.m_vChara[cell].m_nGraphicNo != 0;
        placed += stage.m_vItem[cell].m_nGraphicNo != 0;
      }
    }
    EXPECT_EQ(placed, 0);
  }
  EXPECT_EQ(FilesIn(run, "data\\work"), 0);
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// "ステージを開く" by its keys, Ctrl+O, and the file dialog, as an author opens a stage: the
// dialog leaves the windows it covered waiting to be painted and the progress notice is
// new, and the load ends all the same. Each stage of the default project opens, then an
// author's stage whose extension is in capitals; each is titled with its path. On the
// default stage and on the author's, every object cleared and Ctrl+S (after the warning
// about the missing player): the file is there, rewritten in place, and holds the change.
TEST_F(EditorTest, OpensStagesThroughTheMenuAndSavesThem) {
  GameRun run(e2e::EditorProgram("editor_open"));
  MakeCopy(run);
  ASSERT_TRUE(run.WriteFile("data\\stgx\\A.STGX_690", StageBytes()));
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  const struct {
    const char* file;
    bool edit;
  } stages[] = {{"Default.stgx_690", true},
                {"W1-1.stgx_690", false},
                {"c01-1.stgx_690", false},
                {"A.STGX_690", true}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.file);
    const std::string path = std::string("data\\stgx\\") + stage.file;
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'O'}));
    ASSERT_TRUE(run.FillFileDialog("読み込むファイルの選択", stage.file));
    ASSERT_NO_FATAL_FAILURE(e2e::WaitForNewMain(run, &main));
    char title[MAX_PATH] = "";
    ::GetWindowTextA(main, title, sizeof title);
    EXPECT_EQ(std::string(title), "Korvane  .\\" + path);
    if (!stage.edit) continue;

    ClearAll(run, main);
    const uint64_t written = WriteTime(run, path);
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'S'}));
    e2e::Dialog warning;
    ASSERT_TRUE(run.WaitForDialog("警告", &warning));
    ASSERT_TRUE(warning.Press(IDOK));
    ASSERT_TRUE(WaitForSaved(run, path, written));
    cEdStage saved;
    ASSERT_EQ(saved.Load(run.Path(path).c_str()), 1);
    EXPECT_FALSE(saved.HasPlayer());
    EXPECT_TRUE(run.NoDialogWithin(200, "保存先のファイルの選択"));
    for (const char* folder : {"data\\work", "data\\stgx\\old_ver"}) {
      EXPECT_EQ(FilesIn(run, folder), 0) << folder;
    }
  }
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// A right double click on the placed player opens its character window. On page 3 the
// hit points' inheritance is unticked and the hit points changed; OK and Ctrl+S save the
// cell with them; Ctrl+Z and Ctrl+S give the fixture back byte for byte. A picture of
// every page.
TEST_F(EditorTest, EditsAPlacedCharacterInItsWindow) {
  GameRun run(e2e::EditorProgram("editor_chara"));
  ASSERT_TRUE(run.MakeCopy());
  // The player takes its hit points, 55, from entry 1 of the stage's character palette.
  cEdStage source = FixtureStage();
  source.m_vPaletteChara.resize(2);
  source.m_vPaletteChara[1].m_nHp = 55;
  cEdChara& player = source.m_vChara[source.CellIndex(3, 4)];
  player.m_nInheritPalette = kPaletteStage;
  player.m_nInheritIndex = 1;
  player.m_bbInherit[kHpFlag] = 1;
  player.m_nHp = 55;
  const std::string fixture = RecordBytes(source);
  ASSERT_TRUE(run.WriteFile(kStage, fixture));
  ASSERT_TRUE(run.WriteFile("e_data\\EditConfig.dat", EditConfigBytes()));
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  HWND map = ::GetDlgItem(main, kMap);
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 3, 4), MouseButton::Right, 2));
  HWND sheet = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("キャラデータ", Match::Whole, &sheet, "#32770"));
  HWND pages[3] = {};
  for (int index = 0; index < 3; ++index) {
    ASSERT_TRUE(e2e::Post(sheet, PSM_SETCURSEL, static_cast<WPARAM>(index), 0));
    HWND first = index ? pages[index - 1] : nullptr;
    ASSERT_TRUE(WaitUntil([&] { return CurrentPage(sheet) && CurrentPage(sheet) != first; },
                          "the page did not change"));
    pages[index] = CurrentPage(sheet);
    ASSERT_TRUE(e2e::Screenshot(sheet, "chara_sheet_page" + std::to_string(index + 1) + ".png"));
  }
  e2e::Dialog ability(pages[2]);
  EXPECT_TRUE(ability.Checked(kHpCheck));
  EXPECT_FALSE(::IsWindowEnabled(ability.Control(kHpEdit)));
  EXPECT_EQ(ability.Text(kHpEdit), "55");
  ASSERT_TRUE(ability.SetCheck(kHpCheck, false));
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(ability.Control(kHpEdit)) != FALSE; },
                        "the hit points stayed disabled"));
  ASSERT_TRUE(ability.SetText(kHpEdit, "4321"));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0));
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(sheet); }, "the window stayed open"));

  uint64_t written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'S'}));
  ASSERT_TRUE(WaitForSave(run, written));
  {
    cEdStage stage = SavedStage(run);
    const cEdChara& player = stage.m_vChara[stage.CellIndex(3, 4)];
    EXPECT_EQ(player.m_nHp, 4321);
    EXPECT_EQ(player.m_bbInherit[kHpFlag], 0);
    EXPECT_EQ(player.m_nControl, cEdChara::kControlPlayer);
  }
  written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
  ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'S'}));
  ASSERT_TRUE(WaitForSave(run, written));
  EXPECT_EQ(*run.ReadFile(kStage), fixture);
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// Closing the main editor with changes (every object cleared) asks to save: Cancel stays;
// No ends the editor, which writes its configuration, the common variable names and the
// project options. Closing through the frame asks only whether to end. A stage palette
// loaded through "ステージパレットの読み込み" and its file dialog is a change too: closing
// the stage asks, and so does closing the main editor.
TEST_F(EditorTest, CloseQuestions) {
  GameRun run(e2e::EditorProgram("editor_close"));
  MakeCopy(run);
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  ClearAll(run, main);
  for (const char* file : {"e_data\\EditConfig.dat", "data\\GValInfo.dat", "data\\PrjOption.dat"}) {
    ASSERT_TRUE(::DeleteFileA(run.Path(file).c_str())) << file;
  }
  ASSERT_TRUE(e2e::Post(main, WM_CLOSE));
  e2e::Dialog question;
  ASSERT_TRUE(run.WaitForDialog("保存確認", &question));
  ASSERT_TRUE(question.Press(IDCANCEL));
  ASSERT_TRUE(question.WaitForClose());
  EXPECT_TRUE(run.NoDialogWithin(500, "保存確認"));
  EXPECT_TRUE(run.Running());
  ASSERT_TRUE(e2e::Post(main, WM_CLOSE));
  DWORD code = 1;
  ASSERT_TRUE(run.AnswerBoxesUntilExit({{"保存確認", IDNO}}, nullptr, &code));
  EXPECT_EQ(code, 0u);
  for (const char* file : {"e_data\\EditConfig.dat", "data\\GValInfo.dat", "data\\PrjOption.dat"}) {
    EXPECT_TRUE(run.FileExists(file)) << file;
  }

  // Through the frame: No stays, Yes ends without a save question.
  Start(run, &main, &frame);
  ClearAll(run, main);
  ASSERT_TRUE(e2e::Post(frame, WM_CLOSE));
  e2e::Dialog end;
  ASSERT_TRUE(run.WaitForDialog("終了確認", &end));
  ASSERT_TRUE(end.Press(IDNO));
  ASSERT_TRUE(end.WaitForClose());
  EXPECT_TRUE(run.Running());
  ASSERT_TRUE(e2e::Post(frame, WM_CLOSE));
  std::vector<e2e::AnsweredBox> boxes;
  ASSERT_TRUE(run.AnswerBoxesUntilExit({{"終了確認", IDYES}}, &boxes, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "終了確認");

  // A stage palette loaded: "ステージを閉じる" asks (Cancel keeps the stage), then the main
  // editor's close asks.
  ASSERT_TRUE(run.WriteFile("data\\pltx\\P.pltx", StagePaletteBytes()));
  Start(run, &main, &frame);
  ASSERT_TRUE(e2e::PostCommand(main, 40083));
  ASSERT_TRUE(run.FillFileDialog("読み込むファイルの選択", "P.pltx"));
  ASSERT_NO_FATAL_FAILURE(e2e::WaitForNewMain(run, &main));
  ASSERT_TRUE(e2e::PostCommand(main, 40130));
  e2e::Dialog closing;
  ASSERT_TRUE(run.WaitForDialog("保存確認", &closing));
  ASSERT_TRUE(closing.Press(IDCANCEL));
  ASSERT_TRUE(closing.WaitForClose());
  ASSERT_TRUE(e2e::Post(main, WM_CLOSE));
  boxes.clear();
  ASSERT_TRUE(run.AnswerBoxesUntilExit({{"保存確認", IDNO}}, &boxes, &code));
  EXPECT_EQ(code, 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "保存確認");
  ExpectCleanReports(run);
}

// The six palettes, a picture of each on its layer; the common block palette given five
// entries after the empty one through "データ数", which the common palette's save keeps;
// a click on entry 1 of the common character palette picks it and a click on the map
// places it, saved with that entry as its inheritance source.
TEST_F(EditorTest, PalettesCountPickAndPlace) {
  GameRun run(e2e::EditorProgram("editor_palettes"));
  MakeCopy(run);
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  struct Layer {
    int command;
    const char* titles[2];
    const char* pictures[2];
  };
  const Layer layers[] = {
      {40054,
       {"[コモン]ブロックパレット", "[ステージ]ブロックパレット"},
       {"editor_palette_common_blocks.png", "editor_palette_stage_blocks.png"}},
      {40055,
       {"[コモン]キャラパレット", "[ステージ]キャラパレット"},
       {"editor_palette_common_charas.png", "editor_palette_stage_charas.png"}},
      {40056,
       {"[コモン]アイテムパレット", "[ステージ]アイテムパレット"},
       {"editor_palette_common_items.png", "editor_palette_stage_items.png"}},
  };
  for (const Layer& layer : layers) {
    ASSERT_TRUE(e2e::PostCommand(main, layer.command));
    for (int i = 0; i < 2; ++i) {
      HWND palette = nullptr;
      ASSERT_TRUE(run.WaitForTopWindow(layer.titles[i], Match::Whole, &palette, "#32770"));
      ASSERT_TRUE(WaitForPainted(palette, layer.pictures[i]));
    }
  }

  ASSERT_TRUE(e2e::PostCommand(main, 40054));
  HWND blocks = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("[コモン]ブロックパレット", Match::Whole, &blocks, "#32770"));
  ASSERT_TRUE(e2e::PostCommand(blocks, 40088));
  e2e::Dialog count;
  ASSERT_TRUE(run.WaitForDialog("データ数", &count));
  ASSERT_TRUE(count.SetText(1003, "8"));
  ASSERT_TRUE(count.Press(1000));
  ASSERT_TRUE(count.WaitForClose());
  const uint64_t palette = WriteTime(run, "data\\CommonPalette.cpltx");
  ASSERT_TRUE(e2e::PostCommand(main, 40129));
  ASSERT_TRUE(WaitForSaved(run, "data\\CommonPalette.cpltx", palette));
  cEdCommonPalette& common = CommonPalette();
  ASSERT_EQ(common.Load(run.Path("data\\CommonPalette.cpltx").c_str()), 1);
  EXPECT_EQ(common.m_vBlock.size(), 9u);

  ASSERT_TRUE(e2e::PostCommand(main, 40055));
  HWND charas = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("[コモン]キャラパレット", Match::Whole, &charas, "#32770"));
  // Entry 2 of the default cast: the walker (entry 1, the player, would move the stage's
  // player rather than add a character).
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(::GetDlgItem(charas, kPaletteCanvas), kCell, 2, 0)));
  HWND map = ::GetDlgItem(main, kMap);
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 8, 3)));
  ASSERT_TRUE(WaitForDrawnCell(map, {8, 3}));
  const uint64_t written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  cEdStage stage = SavedStage(run);
  const cEdChara& placed = stage.m_vChara[stage.CellIndex(8, 3)];
  EXPECT_EQ(placed.m_nInheritPalette, kPaletteCommon);
  EXPECT_EQ(placed.m_nInheritIndex, 2);
  EXPECT_EQ(placed.m_nGraphicNo, common.m_vChara[2].m_nGraphicNo);
  EXPECT_NE(placed.m_nGraphicNo, 0);
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// The road of one edit: entry 1 of the common character palette opened by a right click,
// page 4 of its window, a new command inserted into the flow's command list through the
// chooser ("コマンド") and the straight move's page at its defaults, OK, Apply, OK; the
// common palette's save (40129) writes the command into data\CommonPalette.cpltx.
TEST_F(EditorTest, CommonCharacterGetsAStraightMoveThroughItsWindow) {
  GameRun run(e2e::EditorProgram("editor_common_command"));
  MakeCopy(run);
  // The straight moves of the common character's flows.
  auto straightMoves = [](const cEdChara& chara) {
    int count = 0;
    for (const cEdFlow& flow : chara.m_vFlow) {
      for (const cEdCommand& command : flow.m_vCommand) count += command.m_nType == kCmdLineMove;
    }
    return count;
  };
  cEdCommonPalette& common = CommonPalette();
  ASSERT_EQ(common.Load(run.Path("data\\CommonPalette.cpltx").c_str()), 1);
  ASSERT_GE(common.m_vChara.size(), 2u);
  const int moves = straightMoves(common.m_vChara[1]);

  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  HWND sheet = nullptr, page = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCommonEntryPage(run, main, 40055, "[コモン]キャラパレット",
                                              "キャラデータ", 3, IDC_FLOW_COMMANDS, &sheet, &page));
  const HWND commands = ::GetDlgItem(page, IDC_FLOW_COMMANDS);
  const size_t rows = e2e::ListRows(commands).size();
  ASSERT_TRUE(e2e::Dialog(page).Press(IDC_FLOW_COMMAND_INSERT));
  e2e::Dialog chooser;
  ASSERT_TRUE(run.WaitForDialog("コマンド", &chooser));
  ASSERT_TRUE(chooser.Press(IDC_CMD_FIRST_BUTTON + kCmdLineMove - 1));
  e2e::Dialog move;
  ASSERT_TRUE(run.WaitForDialog("直線移動", &move));
  ASSERT_TRUE(WaitForPainted(move.Window(), "editor_common_straight_move.png"));
  ASSERT_TRUE(move.Press(IDC_CMD_OK));
  ASSERT_TRUE(move.WaitForClose());
  ASSERT_TRUE(chooser.WaitForClose());
  ASSERT_TRUE(WaitForRows(commands, rows + 1));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0));
  ASSERT_TRUE(WaitForDataWindowEnd(sheet, main));

  const uint64_t written = WriteTime(run, "data\\CommonPalette.cpltx");
  ASSERT_TRUE(e2e::PostCommand(main, 40129));
  ASSERT_TRUE(WaitForSaved(run, "data\\CommonPalette.cpltx", written));
  ASSERT_EQ(common.Load(run.Path("data\\CommonPalette.cpltx").c_str()), 1);
  ASSERT_GE(common.m_vChara.size(), 2u);
  EXPECT_EQ(straightMoves(common.m_vChara[1]), moves + 1);
  EXPECT_TRUE(run.NoDialogWithin(200, "エラー"));
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// An item's effect that changes flows: entry 1 of the common item palette opened by a
// right click, page 2, a new effect through the item-effect chooser ("コマンド"): "フローの変更",
// whose "フローの設定" runs "フローデータ"; there a "メッセージ" goes into the flow's command
// list through the command chooser; OK on each, then the common palette's save (40129).
// data\CommonPalette.cpltx reads back with the flow change and its message.
TEST_F(EditorTest, CommonItemGetsAFlowChangeWithAMessage) {
  GameRun run(e2e::EditorProgram("editor_item_flow_change"));
  MakeCopy(run);
  cEdCommonPalette& common = CommonPalette();
  ASSERT_EQ(common.Load(run.Path("data\\CommonPalette.cpltx").c_str()), 1);
  ASSERT_GE(common.m_vItem.size(), 2u);
  const size_t effects = common.m_vItem[1].m_vCommand.size();

  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  HWND sheet = nullptr, page = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCommonEntryPage(run, main, 40056, "[コモン]アイテムパレット",
                                              "アイテムデータ", 1, IDC_ITEM_EFFECTS, &sheet, &page));
  const HWND effectList = ::GetDlgItem(page, IDC_ITEM_EFFECTS);
  const size_t effectRows = e2e::ListRows(effectList).size();
  ASSERT_TRUE(e2e::Dialog(page).Press(IDC_ITEM_EFFECT_INSERT));
  e2e::Dialog effectChooser;
  ASSERT_TRUE(run.WaitForDialog("コマンド", &effectChooser));
  ASSERT_TRUE(effectChooser.Press(IDC_CMD_FIRST_BUTTON + kItemCmdFlowChange - 1));
  e2e::Dialog change;
  ASSERT_TRUE(run.WaitForDialog("フローの変更", &change));
  ASSERT_TRUE(change.Press(IDC_FLOW_CHANGE_FLOWS));
  e2e::Dialog flows;
  ASSERT_TRUE(run.WaitForDialog("フローデータ", &flows));
  const size_t commandRows = e2e::ListRows(flows.Control(IDC_FLOW_COMMANDS)).size();
  ASSERT_TRUE(flows.Press(IDC_FLOW_COMMAND_INSERT));
  // The command chooser over the flow, not the item-effect chooser still open below.
  e2e::Dialog commandChooser;
  ASSERT_TRUE(WaitUntil(
      [&] {
        for (const e2e::Dialog& dialog : run.Dialogs()) {
          if (dialog.Caption() == "コマンド" && dialog.Window() != effectChooser.Window()) {
            commandChooser = dialog;
            return true;
          }
        }
        return false;
      },
      "the command chooser did not show"));
  ASSERT_TRUE(commandChooser.Press(IDC_CMD_FIRST_BUTTON + kCmdMessage - 1));
  e2e::Dialog message;
  ASSERT_TRUE(run.WaitForDialog("メッセージ", &message));
  ASSERT_TRUE(message.SetText(kMessageText, "ようこそ"));
  ASSERT_TRUE(message.Press(IDC_CMD_OK));
  ASSERT_TRUE(message.WaitForClose());
  ASSERT_TRUE(commandChooser.WaitForClose());
  // Each window's OK only once the window shows what the one above it handed back.
  ASSERT_TRUE(WaitForRows(flows.Control(IDC_FLOW_COMMANDS), commandRows + 1));
  ASSERT_TRUE(WaitForPainted(flows.Window(), "editor_item_flow_change.png"));
  ASSERT_TRUE(flows.Press(IDC_FLOW_OK));
  ASSERT_TRUE(flows.WaitForClose());
  // The flow change takes input again once the flow data it waited for has ended.
  ASSERT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(change.Window()) != FALSE; },
                        "the flow change stayed disabled"));
  ASSERT_TRUE(change.Press(IDC_CMD_OK));
  ASSERT_TRUE(change.WaitForClose());
  ASSERT_TRUE(effectChooser.WaitForClose());
  ASSERT_TRUE(WaitForRows(effectList, effectRows + 1));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0));
  ASSERT_TRUE(WaitForDataWindowEnd(sheet, main));

  const uint64_t written = WriteTime(run, "data\\CommonPalette.cpltx");
  ASSERT_TRUE(e2e::PostCommand(main, 40129));
  ASSERT_TRUE(WaitForSaved(run, "data\\CommonPalette.cpltx", written));
  ASSERT_EQ(common.Load(run.Path("data\\CommonPalette.cpltx").c_str()), 1);
  const cVector<cEdCommand>& list = common.m_vItem[1].m_vCommand;
  ASSERT_EQ(list.size(), effects + 1);
  const auto change_ = std::find_if(list.begin(), list.end(), [](const cEdCommand& command) {
    return command.m_bItemCommand == 1 && command.m_nType == kItemCmdFlowChange;
  });
  ASSERT_NE(change_, list.end());
  ASSERT_EQ(change_->m_vFlow.size(), 1u);
  const cVector<cEdCommand>& commands = change_->m_vFlow[0].m_vCommand;
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].m_nType, kCmdMessage);
  EXPECT_EQ(commands[0].m_bItemCommand, 0);
  EXPECT_EQ(commands[0].m_strText, "ようこそ");
  EXPECT_TRUE(run.NoDialogWithin(200, "エラー"));
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// Test play with the stand-in game as the only program whose string 1 reads "GAME": F5
// passes the stage path as the whole command line and the game runs in the project
// folder; a second F5 at once starts no second game; once the game has ended a test play
// starts another, and the whole game's starts it without an argument. A configured
// program path naming a file that is no program cannot be started.
TEST_F(EditorTest, TestPlayStartsTheGameProgram) {
  GameRun run(StandInOptions("editor_standin"));
  MakeStandInCopy(run);
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  ASSERT_TRUE(e2e::PressKeysTo(main, {VK_F5, VK_F5}));
  GameRun game(run.StartedProgramOptions("Report_Game.txt"));
  WaitForStandIn(run, game);
  EXPECT_TRUE(game.HasLine(std::string("Stage : ") + kStage));
  const std::vector<std::string> lines = game.ReportLines();
  const auto folder = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return e2e::LineMatches(line, "Folder : ", Match::Start);
  });
  ASSERT_NE(folder, lines.end());
  EXPECT_EQ(::lstrcmpiA(folder->c_str(), ("Folder : " + run.Path()).c_str()), 0) << *folder;
  // The second press comes while the first game starts: ignored in silence (on a machine
  // so slow that three seconds have passed, refused with the double-start box).
  if (!run.NoDialogWithin(1500, "エラー")) {
    e2e::Dialog box;
    ASSERT_TRUE(run.WaitForDialog("エラー", &box));
    EXPECT_EQ(box.Text().rfind("二重起動はできません！", 0), 0u) << box.Text();
    ASSERT_TRUE(box.Press(IDOK));
  }
  EXPECT_EQ(StandInWindows(), 1);

  CloseStandIn(game);
  ASSERT_TRUE(e2e::PostCommand(main, 40006));
  WaitForStandIn(run, game);
  EXPECT_TRUE(game.HasLine(std::string("Stage : ") + kStage));
  CloseStandIn(game);
  ASSERT_TRUE(e2e::PostCommand(main, 40133));
  WaitForStandIn(run, game);
  for (const std::string& line : game.ReportLines()) {
    EXPECT_FALSE(e2e::LineMatches(line, "Stage : ", Match::Start)) << line;
  }
  CloseStandIn(game);
  CloseByFrame(run, frame);

  // The project options name a text file as the game program.
  cEdPrjOption options;
  options.m_bFindGame = 0;
  options.m_strGamePath = "NotAGame.exe";
  ASSERT_TRUE(run.WriteFile("data\\PrjOption.dat", RecordBytes(options)));
  ASSERT_TRUE(run.WriteFile("NotAGame.exe", "a text, not a program\r\n"));
  Start(run, &main, &frame);
  ASSERT_TRUE(e2e::PostCommand(main, 40006));
  e2e::Dialog box;
  ASSERT_TRUE(run.WaitForDialog("エラー", &box));
  EXPECT_EQ(box.Text(), "ゲームプログラムが呼び出せません！");
  ASSERT_TRUE(box.Press(IDOK));
  ASSERT_TRUE(box.WaitForClose());
  EXPECT_EQ(StandInWindows(), 0);
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// Test play with Game.exe on DirectDraw: F5 shows the stage in the game's window, Escape
// ends the game, and with the main editor in front again F5 starts it again.
TEST_F(EditorTest, TestPlayOfTheStageWithTheGame) {
  GameRun run(e2e::EditorProgram("editor_testplay"));
  MakeCopy(run);
  ASSERT_TRUE(run.WriteFile("System.ini",
                            "Direct3D=0\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n"));
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  GameRun game(run.StartedProgramOptions("Report_Game.txt"));
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(e2e::MakeForeground(main));
    ASSERT_TRUE(e2e::PressKeysTo(main, {VK_F5}));
    ASSERT_TRUE(run.WaitForStartedProgram(&game, kGameStartMs));
    ASSERT_TRUE(game.WaitForWindow(kGameStartMs));
    ASSERT_TRUE(game.WaitForLine("Mode : Window", Match::Whole, kGameStartMs));
    // The stage's objects on its background.
    ASSERT_TRUE(WaitForPainted(game.Window(), ""));
    if (start == 0) {
      ::Sleep(1000);
      ASSERT_TRUE(game.Screenshot("editor_testplay_stage.png"));
    }
    ASSERT_TRUE(game.PressKeys({VK_ESCAPE}));
    DWORD code = 1;
    ASSERT_TRUE(game.WaitForExit(kGameStartMs, &code));
    EXPECT_EQ(code, 0u);
  }
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// The settings windows, each answered as the author's OK or Cancel button would be. The
// project options and the system settings written again without a change are the same
// files; an edited game title reads back. The stage options with the same depth keep the
// undo history, the stage settings empty it; their OK without a change saves the stage
// byte for byte as before (its scroll limits that are not set, stored 0, among it); their
// size change makes a 40 × 30 stage of 5 × 3 typed 20 × 15.
TEST_F(EditorTest, SettingsWindows) {
  GameRun run(e2e::EditorProgram("editor_settings"));
  MakeCopy(run);
  ASSERT_TRUE(run.WriteFile(kStage, StageBytes(40, 30)));
  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  HWND toolbar = ::GetDlgItem(main, kToolbar);

  // A sheet opened by its command, its first page, and its end after a button.
  auto openSheet = [&](int command, const char* caption, e2e::Dialog* sheet, HWND* page) {
    ASSERT_TRUE(e2e::PostCommand(main, command));
    ASSERT_TRUE(run.WaitForDialog(caption, sheet));
    *page = reinterpret_cast<HWND>(
        ::SendMessageA(sheet->Window(), PSM_GETCURRENTPAGEHWND, 0, 0));
    ASSERT_NE(*page, nullptr);
  };
  auto press = [&](const e2e::Dialog& sheet, int button) {
    ASSERT_TRUE(e2e::Post(sheet.Window(), PSM_PRESSBUTTON, button));
    ASSERT_TRUE(sheet.WaitForClose());
  };

  const std::string options = *run.ReadFile("data\\PrjOption.dat");
  e2e::Dialog sheet;
  HWND page = nullptr;
  openSheet(40062, "プロジェクトオプション", &sheet, &page);
  press(sheet, PSBTN_OK);
  EXPECT_EQ(*run.ReadFile("data\\PrjOption.dat"), options);

  const std::string system = *run.ReadFile("data\\System.dat");
  openSheet(40122, "システムの設定", &sheet, &page);
  press(sheet, PSBTN_OK);
  EXPECT_EQ(*run.ReadFile("data\\System.dat"), system);
  openSheet(40122, "システムの設定", &sheet, &page);
  ASSERT_TRUE(e2e::Dialog(page).SetText(1317, "新しい題名"));
  press(sheet, PSBTN_OK);
  cEdSystem saved;
  ASSERT_EQ(saved.Load(run.Path("data\\System.dat").c_str()), 1);
  EXPECT_EQ(saved.m_strTitle, "新しい題名");

  // An edit of the map, then the stage options with the same depth: the history stays.
  HWND map = ::GetDlgItem(main, kMap);
  // The editor's windows come back as the sheet goes; the map is brought to the front.
  ASSERT_TRUE(e2e::MakeForeground(main));
  ASSERT_TRUE(e2e::Drag(e2e::CellSpot(map, kCell, 1, 1), e2e::CellSpot(map, kCell, 2, 1),
                        MouseButton::Right));
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(map, kCell, 4, 6)));
  ASSERT_TRUE(WaitForCells(map, {4, 6}, {1, 1}, true));
  EXPECT_TRUE(e2e::ReadToolButton(toolbar, 40052).enabled);
  ASSERT_TRUE(e2e::PostCommand(main, 40085));
  e2e::Dialog depth;
  ASSERT_TRUE(run.WaitForDialog("ステージオプション", &depth));
  ASSERT_TRUE(depth.Press(1000));
  ASSERT_TRUE(depth.WaitForClose());
  EXPECT_TRUE(e2e::ReadToolButton(toolbar, 40052).enabled);

  // The stage settings, cancelled: the history is gone.
  openSheet(40013, "ステージの設定", &sheet, &page);
  press(sheet, PSBTN_CANCEL);
  EXPECT_FALSE(e2e::ReadToolButton(toolbar, 40052).enabled);

  // Saved, then the stage settings OK'd without a change and saved again: the same file.
  uint64_t written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  const std::string before = *run.ReadFile(kStage);
  openSheet(40013, "ステージの設定", &sheet, &page);
  press(sheet, PSBTN_OK);
  written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  const std::string after = *run.ReadFile(kStage);
  EXPECT_TRUE(after == before) << "the stage differs from byte "
                               << std::mismatch(before.begin(), before.end(), after.begin(),
                                                after.end()).first - before.begin();

  // The size typed 5 × 3 is applied as 20 × 15.
  openSheet(40013, "ステージの設定", &sheet, &page);
  ASSERT_TRUE(e2e::Dialog(page).SetText(11210, "5"));
  ASSERT_TRUE(e2e::Dialog(page).SetText(11211, "3"));
  press(sheet, PSBTN_OK);
  written = WriteTime(run, kStage);
  ASSERT_TRUE(e2e::PostCommand(main, 40005));
  ASSERT_TRUE(WaitForSave(run, written));
  cEdStage resized = SavedStage(run);
  EXPECT_EQ(resized.m_nWidth, 20);
  EXPECT_EQ(resized.m_nHeight, 15);
  EXPECT_EQ(resized.m_vBlock[resized.CellIndex(4, 6)].m_nGraphicNo, 5);
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// The database window from the main editor's command 40063: the animation set's preview
// plays, each of its ten tabs shown (a picture of each), an effect's width typed on tab
// 4, Apply, then OK. Effect.dat reads
// back with the width; the other nine files keep their bytes; the main editor comes back.
TEST_F(EditorTest, DatabaseWindowEditsAnEffect) {
  GameRun run(e2e::EditorProgram("editor_database"));
  MakeCopy(run);
  std::vector<std::string> before;
  for (const char* path : g_aszDatabasePaths) {
    const auto bytes = run.ReadFile(path);
    ASSERT_TRUE(bytes.has_value()) << path;
    before.push_back(*bytes);
  }
  cVector<cEdEffect> effects;
  ASSERT_EQ(LoadList(effects, run.Path(g_aszDatabasePaths[kDbEffect]).c_str()), 1);
  ASSERT_GE(effects.size(), 2u);
  const int width = effects[1].m_nCellWidth == 77 ? 78 : 77;

  HWND main = nullptr, frame = nullptr;
  Start(run, &main, &frame);
  ASSERT_TRUE(e2e::PostCommand(main, 40063));
  HWND sheet = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("データベース", Match::Whole, &sheet, "#32770"));
  EXPECT_FALSE(::IsWindowVisible(main));
  const HWND tabs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  ASSERT_NE(tabs, nullptr);
  // Shows a tab and waits until the sheet has it current; its page.
  auto show = [&](int tab) -> HWND {
    EXPECT_TRUE(e2e::Post(sheet, PSM_SETCURSEL, static_cast<WPARAM>(tab), 0));
    for (int i = 0; i < kPolls; ++i) {
      if (::SendMessageA(tabs, TCM_GETCURSEL, 0, 0) == tab) break;
      ::Sleep(50);
    }
    EXPECT_EQ(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0), tab);
    return reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  };
  // The set's walking animation plays in the preview without any input.
  e2e::Dialog sets(show(kDbAnimeSet));
  ASSERT_TRUE(sets.Select(1160, 1));
  // The preview is drawn in the editor's idle passes, which a loaded machine makes rare:
  // the wait is the driver's, not a second.
  e2e::Picture first;
  ASSERT_TRUE(e2e::CaptureClient(sets.Control(1070), &first));
  EXPECT_TRUE(WaitUntil(
      [&] {
        e2e::Picture later;
        return e2e::CaptureClient(sets.Control(1070), &later) &&
               e2e::PictureDifference(first, later) > 0;
      },
      "the preview did not move"));
  for (int tab = 0; tab < kDatabaseFiles; ++tab) {
    ASSERT_NE(show(tab), nullptr) << tab;
    e2e::Picture picture;
    ASSERT_TRUE(e2e::Screenshot(sheet, "database_tab_" + std::to_string(tab) + ".png", &picture));
    EXPECT_FALSE(e2e::PictureIsBlack(picture)) << tab;
  }
  e2e::Dialog page(show(kDbEffect));
  ASSERT_NE(page.Window(), nullptr);
  EXPECT_EQ(e2e::ListSelection(page.Control(1158)), 0);  // the first shown effect
  ASSERT_TRUE(page.SetText(11210, std::to_string(width)));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0));
  ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0));
  for (int i = 0; i < 2 * kPolls && ::IsWindow(sheet); ++i) ::Sleep(50);
  EXPECT_FALSE(::IsWindow(sheet));
  for (int i = 0; i < 2 * kPolls && !::IsWindowVisible(main); ++i) ::Sleep(50);
  EXPECT_TRUE(::IsWindowVisible(main));
  EXPECT_TRUE(::IsWindowEnabled(main));

  ASSERT_EQ(LoadList(effects, run.Path(g_aszDatabasePaths[kDbEffect]).c_str()), 1);
  EXPECT_EQ(effects[1].m_nCellWidth, width);
  for (int file = 0; file < kDatabaseFiles; ++file) {
    if (file == kDbEffect) continue;
    EXPECT_TRUE(run.ReadFile(g_aszDatabasePaths[file]) == before[static_cast<size_t>(file)])
        << g_aszDatabasePaths[file];
  }
  EXPECT_TRUE(run.NoDialogWithin(200, "エラー"));
  CloseByFrame(run, frame);
  ExpectCleanReports(run);
}

// ---- The world map editor ----

constexpr char kWorldMap[] = "data\\WorldMap.dat";

// The default world map (world 1) with four more events: worlds of two and three digits,
// a road and a world without a number (shown cleared).
std::string WorldMapBytes() {
  cEdWorldMap map;
  SetDataVersion(kDataVersion, 0);
  EXPECT_EQ(map.Load((std::string(KORVANE_PROGRAM_DIR) + "/default/WorldMap.dat").c_str()), 1);
  struct Placed {
    int x, y, type, graphic, world;
  };
  for (const Placed& p : {Placed{8, 5, cEdEventPage::kWorld, 3, 12},
                          Placed{11, 9, cEdEventPage::kWorld, 4, 123},
                          Placed{6, 7, cEdEventPage::kRoad, 1, 0},
                          Placed{16, 5, cEdEventPage::kWorld, 5, 0}}) {
    cEdEvent event;
    event.m_strName = "E" + std::to_string(p.world);
    event.m_vPage[0].m_nType = p.type;
    event.m_vPage[0].m_nGraphic = p.graphic;
    event.m_vPage[0].m_nWorld = p.world;
    map.PutEvent(event, p.x, p.y);
  }
  return RecordBytes(map);
}

class WorldMapEditorTest : public EditorTest {
 protected:
  // The fixture map in the copy, the editor started and its world map window opened with
  // the palette of chip mode.
  void Open(GameRun& run) {
    MakeCopy(run);
    ASSERT_TRUE(run.WriteFile(kWorldMap, WorldMapBytes()));
    Start(run, &main_, &frame_);
    OpenWindow(run);
  }
  void OpenWindow(GameRun& run) {
    ASSERT_TRUE(e2e::PostCommand(main_, 40064));
    ASSERT_TRUE(run.WaitForTopWindow("ワールドマップ", Match::Whole, &world_, "#32770"));
    ASSERT_TRUE(run.WaitForTopWindow("マップチップパレット", Match::Whole, &chips_, "#32770"));
    view_ = ::GetDlgItem(world_, kMap);
  }
  // Ctrl+S by keys, then the map once saved.
  cEdWorldMap SaveByKeys(const GameRun& run) {
    const uint64_t written = WriteTime(run, kWorldMap);
    EXPECT_TRUE(e2e::PressChord(world_, {VK_CONTROL, 'S'}));
    return WaitForMap(run, written);
  }
  // The map once the file is saved anew (`before`: its write time before the save). A
  // held Ctrl+S may save twice on a loaded machine, so a read that meets the second save
  // replacing the file is tried again until the map reads whole.
  static cEdWorldMap WaitForMap(const GameRun& run, uint64_t before) {
    cEdWorldMap map;
    EXPECT_TRUE(WaitForSaved(run, kWorldMap, before));
    EXPECT_TRUE(WaitUntil(
        [&] {
          map = cEdWorldMap();
          return map.Load(run.Path(kWorldMap).c_str()) == 1;
        },
        "the saved world map did not read whole"));
    return map;
  }
  // Waits until the cursor frame stands on a cell of the view: the window has taken the
  // mouse moves that came before.
  testing::AssertionResult WaitForCursor(int column, int row) const {
    for (int i = 0; i < kPolls; ++i) {
      e2e::Picture picture;
      if (e2e::Screenshot(view_, "", &picture)) {
        const int x = column * kCell, y = row * kCell + kCell / 2;
        for (int dx : {-1, 0, 1}) {
          if (e2e::ColourNear(picture.Pixel(x + dx, y), 0x8000FF, 8)) {
            return testing::AssertionSuccess();
          }
        }
      }
      ::Sleep(100);
    }
    return testing::AssertionFailure() << "no cursor frame at " << column << "," << row;
  }
  static testing::AssertionResult WaitUntilGone(HWND wnd) {
    for (int i = 0; i < kPolls && ::IsWindow(wnd); ++i) ::Sleep(100);
    if (!::IsWindow(wnd)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the window stayed";
  }
  static int Chip(const cEdWorldMap& map, int x, int y) { return map.m_vGrid[map.CellIndex(x, y)]; }

  HWND main_ = nullptr, frame_ = nullptr, world_ = nullptr, chips_ = nullptr, view_ = nullptr;
};

// The world map window opens from the main editor and cannot be minimised; every chip
// cleared and saved gives a zero grid with the events kept.
TEST_F(WorldMapEditorTest, OpensClearsAndSaves) {
  GameRun run(e2e::EditorProgram("editor_world_clear"));
  Open(run);
  // The map with chips, events and world numbers, for a person to look at.
  e2e::Picture picture;
  ASSERT_TRUE(e2e::Screenshot(view_, "editor_world_map.png", &picture));
  EXPECT_FALSE(e2e::PictureIsBlack(picture));

  ASSERT_TRUE(e2e::Post(world_, WM_SYSCOMMAND, SC_MINIMIZE));
  ASSERT_TRUE(e2e::PostCommand(world_, 40066));
  e2e::Dialog clear;
  ASSERT_TRUE(run.WaitForDialog("データクリアの確認", &clear));
  EXPECT_EQ(clear.Text(), "全てのマップチップをクリアしますか？");
  EXPECT_FALSE(::IsIconic(world_));  // the minimise came before the question
  ASSERT_TRUE(clear.Press(IDYES));
  ASSERT_TRUE(clear.WaitForClose());
  const uint64_t written = WriteTime(run, kWorldMap);
  ASSERT_TRUE(e2e::PostCommand(world_, 40015));
  const cEdWorldMap map = WaitForMap(run, written);
  EXPECT_EQ(map.m_nWidth, 20);
  for (int32_t cell : map.m_vGrid) ASSERT_EQ(cell, 0);
  EXPECT_EQ(map.m_vEvent.size(), 5u);

  // Saved: the window closes without a question and the main editor comes back.
  ASSERT_TRUE(e2e::Post(world_, WM_CLOSE));
  // (A question would hold the window.)
  ASSERT_TRUE(WaitUntilGone(world_));
  EXPECT_TRUE(::IsWindowVisible(main_));
  CloseByFrame(run, frame_);
  ExpectCleanReports(run);
}

// Chips placed with the mouse are saved by Ctrl+S and undone by Ctrl+Z; a template copied
// in the event palette is pasted on the cell under the pointer; edits left by the close
// box's No are gone when the window opens again.
TEST_F(WorldMapEditorTest, EditsByMouseAndKeys) {
  GameRun run(e2e::EditorProgram("editor_world_edit"));
  Open(run);
  const std::string before = *run.ReadFile(kWorldMap);

  // Chip 7 (the road) from the palette onto cell (1, 1), the sea.
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(::GetDlgItem(chips_, kMap), kCell, 2, 1)));
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(view_, kCell, 1, 1)));
  cEdWorldMap map = SaveByKeys(run);
  EXPECT_EQ(Chip(map, 1, 1), 7);
  ASSERT_TRUE(e2e::PressChord(world_, {VK_CONTROL, 'Z'}));
  SaveByKeys(run);
  EXPECT_EQ(*run.ReadFile(kWorldMap), before);

  // The template copied in the event palette, pasted where the pointer is.
  ASSERT_TRUE(e2e::PostCommand(world_, 40072));
  HWND events = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("イベントパレット", Match::Whole, &events, "#32770"));
  HWND list = ::GetDlgItem(events, 1241);
  ASSERT_EQ(e2e::ListRows(list).size(), 2u);  // "デフォルト" and the row after the last
  ASSERT_TRUE(e2e::Click(e2e::Spot{list, {20, 4}}));
  ASSERT_TRUE(e2e::PressChord(events, {VK_CONTROL, 'C'}));
  ASSERT_TRUE(e2e::Hover(e2e::CellSpot(view_, kCell, 3, 2)));
  ASSERT_TRUE(WaitForCursor(3, 2));
  ASSERT_TRUE(e2e::PostCommand(world_, 40040));
  map = SaveByKeys(run);
  const cEdEvent* pasted = map.FindEvent(3, 2);
  ASSERT_NE(pasted, nullptr);
  ASSERT_EQ(map.m_vTemplate.size(), 1u);
  const cEdEvent& model = map.m_vTemplate[0];
  EXPECT_EQ(pasted->m_strName, model.m_strName);
  ASSERT_EQ(pasted->m_vPage.size(), model.m_vPage.size());
  EXPECT_EQ(pasted->m_vPage[0].m_nType, model.m_vPage[0].m_nType);
  EXPECT_EQ(pasted->m_vPage[0].m_nGraphic, model.m_vPage[0].m_nGraphic);
  // Automatic world numbers are on: the lowest number no other world uses.
  EXPECT_EQ(model.m_vPage[0].m_nWorld, 0);
  EXPECT_EQ(pasted->m_vPage[0].m_nWorld, 2);
  EXPECT_EQ(map.m_vEvent.size(), 6u);

  // A right click on the event opens the popup menu; its first item edits that event.
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(view_, kCell, 3, 2), MouseButton::Right));
  HWND menu = nullptr;
  ASSERT_TRUE(run.WaitForTopWindow("", Match::Start, &menu, "#32768"));
  ASSERT_TRUE(e2e::PressKey(VK_DOWN));
  ASSERT_TRUE(e2e::PressKey(VK_RETURN));
  e2e::Dialog event;
  ASSERT_TRUE(run.WaitForDialog("イベント", &event));
  EXPECT_EQ(event.Text(1002), "デフォルト");
  EXPECT_EQ(e2e::ListRows(event.Control(1254)), (std::vector<std::string>{"ワールド番号 2"}));
  ASSERT_TRUE(event.Press(1001));
  ASSERT_TRUE(event.WaitForClose());

  // A chip placed, then the close box answered No: the file is read back, so the window
  // opened again saves what the file held.
  const std::string saved = *run.ReadFile(kWorldMap);
  ASSERT_TRUE(e2e::PostCommand(world_, 40071));
  ASSERT_TRUE(run.WaitForTopWindow("マップチップパレット", Match::Whole, &chips_, "#32770"));
  ASSERT_TRUE(e2e::Click(e2e::CellSpot(view_, kCell, 2, 1)));
  ASSERT_TRUE(WaitForCells(view_, {2, 1}, {5, 7}, true));  // the road chip, as on the road
  ASSERT_TRUE(e2e::Post(world_, WM_CLOSE));
  e2e::Dialog question;
  ASSERT_TRUE(run.WaitForDialog("保存確認", &question));
  ASSERT_TRUE(question.Press(IDNO));
  ASSERT_TRUE(WaitUntilGone(world_));
  OpenWindow(run);
  ASSERT_TRUE(::DeleteFileA(run.Path(kWorldMap).c_str()));
  ASSERT_TRUE(e2e::PressChord(world_, {VK_CONTROL, 'S'}));
  ASSERT_TRUE(run.WaitForFile(kWorldMap));
  EXPECT_EQ(*run.ReadFile(kWorldMap), saved);
  CloseByFrame(run, frame_);
  ExpectCleanReports(run);
}

}  // namespace
