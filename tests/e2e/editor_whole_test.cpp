// A new author's stage, from an editor started without data\ to two test plays and back,
// driven from outside through windows, messages, mouse and keys: the project made on the
// first start, a new stage from the template with a copy of the common palette, cleared,
// named and widened; ground rows drawn with the rectangle tool on both sides of a scroll,
// two platforms drawn with the pen; the player, a walker, three score items and the goal
// placed from the common palettes; a straight move put into the walker's own flow through
// its window, undone and redone; saved through the save dialog; played on DirectDraw and
// on Direct3D; reopened, edited, undone and saved byte for byte the same; opened and
// closed once more without a change to any file. The stage is then read through the
// project's records and played headless for 600 frames.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/flow/command_rc.h"
#include "editor/flow/move_pages_rc.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/stage_settings_rc.h"
#include "game/play/play_globals.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/palette.h"
#include "project/stage.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/editor_scenario.h"
#include "tests/e2e/game_scenario.h"
#include "tests/game/shell/replay_player.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using e2e::Dialog;
using e2e::GameRun;
using e2e::Match;
using e2e::MouseButton;
using e2e::StartAs;

constexpr char kStage[] = "data\\stgx\\W9-1.stgx_690";
// The main editor's title names the stage by its path relative to the project folder, as
// the system makes it relative (".\\data\\stgx\\W9-1.stgx_690").
constexpr char kTitle[] = "data\\stgx\\W9-1.stgx_690";
constexpr int kCell = e2e::kEditorCell;
constexpr int kToolbar = 124;
constexpr int kUndo = 40052;
constexpr int kRedo = 40053;
constexpr DWORD kGameStartMs = 30000;
// The stage: 40 cells wide; the ground in its two bottom rows, platforms of three cells.
constexpr int kWidth = 40;
// Entries of the generated common palette: the ground, the platform; the player, the
// walker; a score item (the coin), the goal.
constexpr int kGroundBlock = 1;
constexpr int kPlatformBlock = 3;
constexpr int kPlayer = 1;
constexpr int kWalker = 2;
constexpr int kScoreItem = 1;
constexpr int kGoalItem = 6;

// The main editor's map view and its scroll bars, and the cells of the stage under it.
class MapView {
 public:
  explicit MapView(HWND main) : map_(::GetDlgItem(main, e2e::kEditorMap)) {
    for (HWND child = ::FindWindowExA(main, nullptr, "ScrollBar", nullptr); child;
         child = ::FindWindowExA(main, child, "ScrollBar", nullptr)) {
      const LONG style = ::GetWindowLongA(child, GWL_STYLE);
      if (style & SBS_SIZEBOX) continue;
      (style & SBS_VERT ? vbar_ : hbar_) = child;
    }
  }
  HWND map() const { return map_; }
  // Whole cells shown across and down.
  int Columns() const { return ClientSize().x / kCell; }
  int Rows() const { return ClientSize().y / kCell; }
  int Left() const { return hbar_ ? ::GetScrollPos(hbar_, SB_CTL) : 0; }
  int Top() const { return vbar_ ? ::GetScrollPos(vbar_, SB_CTL) : 0; }
  // The spot of a cell of the stage, which must be shown.
  e2e::Spot At(int column, int row) const {
    return e2e::CellSpot(map_, kCell, column - Left(), row - Top());
  }
  bool Shows(int column, int row) const {
    return column >= Left() && column < Left() + Columns() && row >= Top() &&
           row < Top() + Rows();
  }
  // Scrolls to the start (SB_TOP) or the end (SB_BOTTOM) by clicks on the bar's arrow at
  // that end, as an author does, one column or row at a time until the bar stands there.
  // A click is input, so the editor takes it after every mouse input sent before it: a
  // scroll request posted to the editor would overtake the end of a stroke still waiting
  // in its input (the preview of a rectangle shows before its button comes up).
  testing::AssertionResult Scroll(UINT message, int request) const {
    HWND bar = message == WM_HSCROLL ? hbar_ : vbar_;
    if (!bar) return testing::AssertionFailure() << "no scroll bar";
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(bar, SB_CTL, &info);
    const int last = info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0);
    RECT rect = {};
    ::GetClientRect(bar, &rect);
    // The arrow is as long as the bar is thick; click the middle of it.
    e2e::Spot arrow{bar, {}};
    if (message == WM_HSCROLL) {
      arrow.client = {request == SB_TOP ? rect.bottom / 2 : rect.right - rect.bottom / 2 - 1,
                      rect.bottom / 2};
    } else {
      arrow.client = {rect.right / 2,
                      request == SB_TOP ? rect.right / 2 : rect.bottom - rect.right / 2 - 1};
    }
    for (;;) {
      const int before = ::GetScrollPos(bar, SB_CTL);
      if (request == SB_TOP ? before <= info.nMin : before >= last) {
        return testing::AssertionSuccess();
      }
      testing::AssertionResult clicked = e2e::Click(arrow);
      if (!clicked) return clicked;
      testing::AssertionResult moved = e2e::WaitUntil(
          [&] { return ::GetScrollPos(bar, SB_CTL) != before; }, "the map did not scroll");
      if (!moved) return moved;
    }
  }
  // Scrolls so that the column is shown (the view's left or right end).
  testing::AssertionResult Show(int column, int row) const {
    if (Shows(column, row)) return testing::AssertionSuccess();
    testing::AssertionResult across =
        Scroll(WM_HSCROLL, column < Left() + Columns() / 2 ? SB_TOP : SB_BOTTOM);
    if (!across) return across;
    if (!Shows(column, row)) {
      testing::AssertionResult down = Scroll(WM_VSCROLL, row < Top() ? SB_TOP : SB_BOTTOM);
      if (!down) return down;
    }
    if (Shows(column, row)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "cell " << column << "," << row << " is not shown";
  }

 private:
  POINT ClientSize() const {
    RECT rect = {};
    ::GetClientRect(map_, &rect);
    return {rect.right, rect.bottom};
  }
  HWND map_;
  HWND hbar_ = nullptr;
  HWND vbar_ = nullptr;
};

// A stroke of the rectangle tool from one cell of the stage to another, waited for until
// the map shows the last one (the preview while the button is down, the blocks once it is
// up): only its ends count.
testing::AssertionResult RectangleStroke(const MapView& view, POINT from, POINT to) {
  testing::AssertionResult dragged = e2e::Drag(view.At(from.x, from.y), view.At(to.x, to.y));
  if (!dragged) return dragged;
  return e2e::WaitForDrawnCell(view.map(), {to.x - view.Left(), to.y - view.Top()});
}

// A stroke of the pen over cells of the stage, each cell waited for (e2e::PenStroke).
testing::AssertionResult PenStroke(const MapView& view, POINT from, POINT to) {
  return e2e::PenStroke(view.map(), {from.x - view.Left(), from.y - view.Top()},
                        {to.x - view.Left(), to.y - view.Top()});
}

// A picture of the screen when a step has failed, named after the step (once: the first
// failing step's). The driver's own waits save one of their own before they end the
// program.
class FailurePicture {
 public:
  explicit FailurePicture(std::string name) : name_(std::move(name)) {}
  ~FailurePicture() {
    static bool saved = false;
    if (saved || !testing::Test::HasFailure()) return;
    saved = true;
    e2e::Picture screen;
    if (e2e::CaptureScreen(&screen)) e2e::SavePng(name_ + "_failure.png", screen);
  }

 private:
  std::string name_;
};

// The program's dialogs now, by caption and text, for a failure message.
std::string Describe(const GameRun& run) {
  std::string seen;
  for (const Dialog& dialog : run.Dialogs()) {
    seen += "\"" + dialog.Caption() + "\": " + dialog.Describe() + "\n";
  }
  return seen;
}

// Whether a palette's canvas frames entry `index` as the pick: a white line, two pixels
// wide, just inside each side of its cell.
bool ShowsPickFrame(HWND canvas, int index) {
  e2e::Picture picture;
  if (!e2e::Screenshot(canvas, "", &picture)) return false;
  const int x = index % 8 * kCell, y = index / 8 * kCell, mid = kCell / 2;
  auto white = [&](int px, int py) { return picture.Pixel(px, py) == 0xFFFFFF; };
  return (white(x + 1, y + mid) || white(x + 2, y + mid)) &&
         (white(x + kCell - 2, y + mid) || white(x + kCell - 3, y + mid)) &&
         (white(x + mid, y + 1) || white(x + mid, y + 2)) &&
         (white(x + mid, y + kCell - 2) || white(x + mid, y + kCell - 3));
}

// Picks entry `index` of a common palette window opened by the layer's command; the
// palette window.
HWND PickFromCommonPalette(GameRun& run, HWND main, int layerCommand, const char* caption,
                           int index) {
  HWND palette = nullptr;
  EXPECT_TRUE(e2e::PostCommand(main, layerCommand));
  EXPECT_TRUE(run.WaitForTopWindow(caption, Match::Whole, &palette, "#32770"));
  if (!palette) return nullptr;
  EXPECT_TRUE(e2e::WaitForPainted(palette, ""));
  const HWND canvas = ::GetDlgItem(palette, e2e::kPaletteCanvas);
  EXPECT_TRUE(e2e::Click(e2e::CellSpot(canvas, kCell, index % 8, index / 8)));
  // The pick shows framed in white once the click is taken, and with it every mouse input
  // sent before it (the end of a stroke): a command posted after that cannot overtake them.
  EXPECT_TRUE(e2e::WaitUntil([&] { return ShowsPickFrame(canvas, index); },
                             "the palette did not frame the pick"));
  return palette;
}

// Chooses a drawing tool on a palette window's toolbar (40044 the pen, 40046 the
// rectangle) and waits until its button shows it chosen.
testing::AssertionResult ChooseTool(HWND palette, int command) {
  if (!e2e::PostCommand(palette, command)) return testing::AssertionFailure() << "no palette";
  const HWND toolbar = ::FindWindowExA(palette, nullptr, TOOLBARCLASSNAMEA, nullptr);
  return e2e::WaitUntil([&] { return e2e::ReadToolButton(toolbar, command).checked; },
                        "the tool was not chosen");
}

// Waits until a toolbar button of the main editor is enabled.
testing::AssertionResult WaitForEnabled(HWND main, int command) {
  return e2e::WaitUntil(
      [&] { return e2e::ReadToolButton(::GetDlgItem(main, kToolbar), command).enabled; },
      "the toolbar button stayed disabled");
}

// Every file under the copy's data\ and e_data\ with its bytes.
std::map<std::string, std::string> DataFiles(const GameRun& run) {
  std::map<std::string, std::string> files;
  for (const char* folder : {"data", "e_data"}) {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(run.Path(folder), ec)) {
      if (!entry.is_regular_file()) continue;
      files[fs::relative(entry.path(), run.Path()).string()] = FileBytes(entry.path().string());
    }
  }
  return files;
}

// The stage as the editor saved it, read through the project's records with the saved
// common palette.
void LoadSavedStage(const GameRun& run, cEdStage* stage) {
  SetDataVersion(kDataVersion, 0);
  ASSERT_EQ(CommonPalette().Load(run.Path(g_szCommonPalettePath).c_str()), 1);
  cPaletteScope scope(kPaletteStage, stage->PaletteLists());
  ASSERT_EQ(stage->Load(run.Path(kStage).c_str()), 1);
}

// The straight moves of speed 20 in a character's flows.
int StraightMovesOfSpeed20(const cEdChara& chara) {
  int count = 0;
  for (const cEdFlow& flow : chara.m_vFlow) {
    for (const cEdCommand& command : flow.m_vCommand) {
      count += command.m_nType == kCmdLineMove && command.GetMove() &&
               command.GetMove()->m_nSpeed == 20;
    }
  }
  return count;
}

// Closes the main editor and waits for the editor's end: nothing is asked (the stage is
// saved) and it exits with 0.
void CloseUnasked(GameRun& run, HWND main) {
  ASSERT_TRUE(e2e::Post(main, WM_CLOSE));
  std::vector<e2e::AnsweredBox> asked;
  DWORD code = 1;
  ASSERT_TRUE(run.AnswerBoxesUntilExit({{"保存確認", IDNO}}, &asked, &code));
  EXPECT_EQ(code, 0u);
  EXPECT_TRUE(asked.empty()) << asked.front().caption;
}

// Whether a row of the list shows a straight move.
bool ShowsStraightMove(HWND list) {
  for (const std::string& row : e2e::ListRows(list)) {
    if (row.find("直線移動") != std::string::npos) return true;
  }
  return false;
}

class EditorWholeTest : public testing::Test {
 protected:
  // The walker's window opened by a right double click on its cell, on page 4.
  void OpenWalkerFlows(GameRun& run, const MapView& view, HWND* sheet, HWND* page) {
    ASSERT_TRUE(view.Show(walker_.x, walker_.y));
    ASSERT_TRUE(e2e::Click(view.At(walker_.x, walker_.y), MouseButton::Right, 2));
    ASSERT_TRUE(run.WaitForTopWindow("キャラデータ", Match::Whole, sheet, "#32770"));
    ASSERT_TRUE(e2e::ShowPage(*sheet, 3, IDC_FLOW_COMMANDS, page));
  }

  const POINT player_ = {3, 12};
  const POINT walker_ = {17, 12};
  const POINT coins_[3] = {{5, 10}, {6, 10}, {7, 10}};
  const POINT goal_ = {37, 12};
  // The pen's platforms: three cells from each left end, in row 9.
  const int platforms_[2] = {13, 30};
  const int platformRow_ = 9;
};

TEST_F(EditorWholeTest, NewAuthorsStageFromAnEmptyEditorToTestPlaysAndBack) {
  GameRun run(e2e::EditorProgram("editor_whole", e2e::DataFolder::Missing));
  ASSERT_TRUE(run.MakeCopy());
  ASSERT_TRUE(run.WriteFile("System.ini", e2e::WindowIni(0)));
  HWND main = nullptr, frame = nullptr;

  // 1. The first start makes the project; no stage is open.
  {
    SCOPED_TRACE("step 1: the first start");
    FailurePicture picture("editor_whole_step_1");
    ASSERT_TRUE(run.Start(StartAs::Player));
    Dialog question;
    ASSERT_TRUE(run.WaitForDialog("", &question));
    EXPECT_EQ(question.Text(), "データが存在しません！デフォルトデータを作成しますか？\n");
    ASSERT_TRUE(question.Press(IDYES));
    ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, &main, "#32770"));
    ASSERT_TRUE(run.WaitForTopWindow("Korvane", Match::Whole, &frame, "Korvane_Editor"));
    ASSERT_TRUE(run.WaitForFile(g_szCommonPalettePath));
  }

  // 2. A new stage from the template with a copy of the common palette, then cleared.
  {
    SCOPED_TRACE("step 2: the new stage");
    FailurePicture picture("editor_whole_step_2");
    ASSERT_TRUE(e2e::PostCommand(main, 40003));
    Dialog dialog;
    ASSERT_TRUE(run.WaitForDialog("ステージの新規作成", &dialog));
    // The default template: the default stage's newest generation.
    EXPECT_EQ(dialog.Text(kIdTemplatePath), "data\\stgx\\Default.stgx_***");
    ASSERT_TRUE(dialog.Select(kIdPaletteMode, kCommonPaletteCopy));
    const std::vector<std::string> modes = e2e::ListRows(dialog.Control(kIdPaletteMode));
    ASSERT_GT(modes.size(), static_cast<size_t>(kCommonPaletteCopy));
    EXPECT_EQ(modes[kCommonPaletteCopy], "コモンパレットをコピー");
    EXPECT_EQ(e2e::ListSelection(dialog.Control(kIdPaletteMode)), kCommonPaletteCopy);
    ASSERT_TRUE(dialog.Press(1000));
    ASSERT_TRUE(dialog.WaitForClose()) << Describe(run);
    ASSERT_NO_FATAL_FAILURE(e2e::WaitForNewMain(run, &main));
    ASSERT_NO_FATAL_FAILURE(e2e::ClearAll(run, main));
  }

  // 3. The stage settings: the name and the width.
  {
    SCOPED_TRACE("step 3: the stage settings");
    FailurePicture picture("editor_whole_step_3");
    ASSERT_TRUE(e2e::PostCommand(main, 40013));
    Dialog sheet;
    ASSERT_TRUE(run.WaitForDialog("ステージの設定", &sheet));
    HWND page = nullptr;
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return (page = e2e::CurrentPage(sheet.Window())) != nullptr; }, "no page"));
    ASSERT_TRUE(Dialog(page).SetText(IDC_STAGE_NAME, "W9-1"));
    ASSERT_TRUE(Dialog(page).SetText(IDC_STAGE_WIDTH, std::to_string(kWidth)));
    ASSERT_TRUE(e2e::Post(sheet.Window(), PSM_PRESSBUTTON, PSBTN_OK));
    ASSERT_TRUE(sheet.WaitForClose());
    ASSERT_TRUE(e2e::WaitUntil([&] { return ::IsWindowVisible(main) != FALSE; },
                               "the main editor did not come back"));
  }
  MapView wide(main);  // the scroll bars now span the wider stage
  const int height = wide.Rows();
  ASSERT_GT(height, 0);

  // 4. The blocks: the ground rows by the rectangle tool on both sides of a scroll, the
  // platforms by the pen.
  int bottom = 0;  // the last row of the stage
  {
    SCOPED_TRACE("step 4: the blocks");
    FailurePicture picture("editor_whole_step_4");
    ASSERT_TRUE(wide.Scroll(WM_VSCROLL, SB_BOTTOM));
    bottom = wide.Top() + wide.Rows() - 1;
    const HWND blocks =
        PickFromCommonPalette(run, main, 40054, "[コモン]ブロックパレット", kGroundBlock);
    ASSERT_TRUE(ChooseTool(blocks, 40046));
    const int shown = wide.Columns();
    ASSERT_LT(shown, kWidth) << "the whole stage is shown: nothing to scroll";
    ASSERT_TRUE(RectangleStroke(wide, {0, bottom - 1}, {shown - 1, bottom}));
    ASSERT_TRUE(wide.Scroll(WM_HSCROLL, SB_BOTTOM));
    ASSERT_TRUE(RectangleStroke(wide, {shown, bottom - 1}, {kWidth - 1, bottom}));
    // The mouse reaches the editor after the messages posted to it: the next tool's
    // command is posted once the palette frames the pick, whose click came after the
    // rectangle's end.
    ASSERT_EQ(PickFromCommonPalette(run, main, 40054, "[コモン]ブロックパレット", kPlatformBlock),
              blocks);
    ASSERT_TRUE(ChooseTool(blocks, 40044));
    for (int left : {platforms_[1], platforms_[0]}) {
      ASSERT_TRUE(wide.Show(left, platformRow_));
      ASSERT_TRUE(wide.Show(left + 2, platformRow_));
      ASSERT_TRUE(PenStroke(wide, {left, platformRow_}, {left + 2, platformRow_}));
    }
    ASSERT_TRUE(WaitForEnabled(main, kUndo));
  }

  // 5. The characters and the items, each placed with one click.
  {
    SCOPED_TRACE("step 5: the characters and items");
    FailurePicture picture("editor_whole_step_5");
    struct Placement {
      int command;
      const char* palette;
      int entry;
      std::vector<POINT> cells;
    };
    const Placement placements[] = {
        {40055, "[コモン]キャラパレット", kPlayer, {player_}},
        {40055, "[コモン]キャラパレット", kWalker, {walker_}},
        {40056, "[コモン]アイテムパレット", kScoreItem, {coins_[0], coins_[1], coins_[2]}},
        {40056, "[コモン]アイテムパレット", kGoalItem, {goal_}},
    };
    for (const Placement& placement : placements) {
      ASSERT_NE(PickFromCommonPalette(run, main, placement.command, placement.palette,
                                      placement.entry),
                nullptr);
      for (const POINT& cell : placement.cells) {
        ASSERT_TRUE(wide.Show(cell.x, cell.y));
        ASSERT_TRUE(e2e::Click(wide.At(cell.x, cell.y)));
        ASSERT_TRUE(e2e::WaitForDrawnCell(
            wide.map(), {cell.x - wide.Left(), cell.y - wide.Top()}));
      }
    }
    ASSERT_TRUE(wide.Show(walker_.x, walker_.y));
    ASSERT_TRUE(e2e::WaitForPainted(wide.map(), "editor_whole_map.png"));
  }

  // 6. A straight move of speed 20 in the walker's own flow; undone and redone as one step.
  {
    SCOPED_TRACE("step 6: the walker's flow");
    FailurePicture picture("editor_whole_step_6");
    HWND sheet = nullptr, page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWalkerFlows(run, wide, &sheet, &page));
    Dialog flows(page);
    EXPECT_TRUE(flows.Checked(IDC_FLOW_INHERIT));
    ASSERT_TRUE(flows.SetCheck(IDC_FLOW_INHERIT, false));
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return ::IsWindowEnabled(flows.Control(IDC_FLOW_COMMANDS)) != FALSE; },
        "the command list stayed disabled"));
    const std::vector<std::string> rows = e2e::ListRows(flows.Control(IDC_FLOW_COMMANDS));
    ASSERT_TRUE(e2e::Click(e2e::Spot{flows.Control(IDC_FLOW_COMMANDS), {20, 4}}));
    ASSERT_TRUE(e2e::PressChord(sheet, {VK_CONTROL, 'I'}));
    Dialog chooser;
    ASSERT_TRUE(run.WaitForDialog("コマンド", &chooser));
    ASSERT_TRUE(chooser.Press(IDC_CMD_FIRST_BUTTON + kCmdLineMove - 1));
    Dialog move;
    ASSERT_TRUE(run.WaitForDialog("直線移動", &move));
    ASSERT_TRUE(move.SetText(IDC_MOVE_SPEED, "20"));
    ASSERT_TRUE(move.Press(IDC_CMD_OK));
    ASSERT_TRUE(move.WaitForClose());
    ASSERT_TRUE(chooser.WaitForClose());
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return e2e::ListRows(flows.Control(IDC_FLOW_COMMANDS)).size() == rows.size() + 1; },
        "the command list did not gain a row"));
    EXPECT_TRUE(ShowsStraightMove(flows.Control(IDC_FLOW_COMMANDS)));
    ASSERT_TRUE(e2e::WaitForPainted(sheet, "editor_whole_walker_flow.png"));
    ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_OK));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !::IsWindow(sheet); }, "the window stayed open"));

    // One Ctrl+Z takes back the tick and the command together, and no more (the walker
    // stays placed); Ctrl+Y brings both back.
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
    ASSERT_TRUE(WaitForEnabled(main, kRedo));
    ASSERT_NO_FATAL_FAILURE(OpenWalkerFlows(run, wide, &sheet, &page));
    EXPECT_TRUE(Dialog(page).Checked(IDC_FLOW_INHERIT));
    EXPECT_FALSE(ShowsStraightMove(::GetDlgItem(page, IDC_FLOW_COMMANDS)));
    ASSERT_TRUE(e2e::Post(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL));
    ASSERT_TRUE(e2e::WaitUntil([&] { return !::IsWindow(sheet); }, "the window stayed open"));
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Y'}));
    ASSERT_TRUE(e2e::WaitUntil(
        [&] { return !e2e::ReadToolButton(::GetDlgItem(main, kToolbar), kRedo).enabled; },
        "the redo stayed possible"));
  }

  // 7. Ctrl+S on a stage without a path: the save dialog takes the name.
  std::string saved;
  {
    SCOPED_TRACE("step 7: the first save");
    FailurePicture picture("editor_whole_step_7");
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'S'}));
    ASSERT_TRUE(run.FillFileDialog("保存先のファイルの選択", "W9-1"));
    ASSERT_TRUE(run.WaitForFile(kStage));
    HWND titled = nullptr;
    ASSERT_TRUE(run.WaitForTopWindow(kTitle, Match::Anywhere, &titled, "#32770"));
    EXPECT_EQ(titled, main);
    saved = *run.ReadFile(kStage);
  }

  // 8 and 9. Test plays on DirectDraw, then on Direct3D.
  GameRun game(run.StartedProgramOptions("Report_Game.txt"));
  for (int direct3d : {0, 1}) {
    SCOPED_TRACE(direct3d ? "step 9: the test play on Direct3D"
                          : "step 8: the test play on DirectDraw");
    FailurePicture picture(direct3d ? "editor_whole_step_9" : "editor_whole_step_8");
    ASSERT_TRUE(run.WriteFile("System.ini", e2e::WindowIni(direct3d)));
    ASSERT_TRUE(e2e::PressKeysTo(main, {VK_F5}));
    ASSERT_TRUE(run.WaitForStartedProgram(&game, kGameStartMs));
    ASSERT_TRUE(game.WaitForWindow(kGameStartMs));
    HWND window = nullptr;
    ASSERT_TRUE(game.WaitForTopWindow("", Match::Start, &window, "Korvane"));
    ASSERT_TRUE(game.WaitForLine("Mode : Window", Match::Whole, kGameStartMs));
    if (direct3d) {
      ASSERT_TRUE(game.WaitForLine("Device ", Match::Start, kGameStartMs));
      EXPECT_TRUE(game.NoDialogWithin(500));
      ASSERT_TRUE(game.PressKeys({VK_RIGHT}, 1000));
    } else {
      // The play drawn (not of one colour), the player walked right for a second, then
      // the picture.
      ASSERT_TRUE(e2e::WaitForPainted(game.Window(), ""));
      ASSERT_TRUE(game.PressKeys({VK_RIGHT}, 1000));
      ASSERT_TRUE(game.Screenshot("editor_whole_game.png"));
    }
    ASSERT_TRUE(game.PressKeys({VK_ESCAPE}));
    DWORD code = 1;
    ASSERT_TRUE(game.WaitForExit(kGameStartMs, &code));
    EXPECT_EQ(code, 0u);
    // The editor took the game's end notice: the next test play starts without its
    // refusal of a second game.
    EXPECT_TRUE(run.NoDialogWithin(0, "エラー"));
  }

  // 10. The main editor closed: the stage is saved, so nothing is asked.
  {
    SCOPED_TRACE("step 10: the close");
    FailurePicture picture("editor_whole_step_10");
    ASSERT_NO_FATAL_FAILURE(CloseUnasked(run, main));
  }

  // 11. Reopened: a pen stroke undone, then saved; the same bytes as the first save.
  {
    SCOPED_TRACE("step 11: reopened, edited, undone and saved");
    FailurePicture picture("editor_whole_step_11");
    ASSERT_TRUE(run.Start(StartAs::Player));
    ASSERT_TRUE(run.WaitForTopWindow(kTitle, Match::Anywhere, &main, "#32770"));
    ASSERT_TRUE(e2e::WaitForPainted(::GetDlgItem(main, e2e::kEditorMap), ""));
    MapView again(main);
    const HWND blocks =
        PickFromCommonPalette(run, main, 40054, "[コモン]ブロックパレット", kGroundBlock);
    ASSERT_TRUE(ChooseTool(blocks, 40044));
    ASSERT_TRUE(again.Show(2, 3));
    EXPECT_FALSE(e2e::ReadToolButton(::GetDlgItem(main, kToolbar), kUndo).enabled);
    ASSERT_TRUE(PenStroke(again, {2, 3}, {4, 3}));
    ASSERT_TRUE(WaitForEnabled(main, kUndo));
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'Z'}));
    ASSERT_TRUE(WaitForEnabled(main, kRedo));
    // One step: nothing more to undo.
    EXPECT_FALSE(e2e::ReadToolButton(::GetDlgItem(main, kToolbar), kUndo).enabled);
    const uint64_t before = e2e::WriteTime(run, kStage);
    ASSERT_TRUE(e2e::PressChord(main, {VK_CONTROL, 'S'}));
    ASSERT_TRUE(e2e::WaitForSaved(run, kStage, before));
    ASSERT_NO_FATAL_FAILURE(CloseUnasked(run, main));
    EXPECT_TRUE(run.ReadFile(kStage) == saved) << "the stage saved again differs";
  }

  // 12. Opened and closed once more: no file under data\ or e_data\ changes.
  {
    SCOPED_TRACE("step 12: opened and closed");
    FailurePicture picture("editor_whole_step_12");
    const std::map<std::string, std::string> before = DataFiles(run);
    ASSERT_TRUE(run.Start(StartAs::Player));
    ASSERT_TRUE(run.WaitForTopWindow(kTitle, Match::Anywhere, &main, "#32770"));
    ASSERT_TRUE(e2e::WaitForPainted(::GetDlgItem(main, e2e::kEditorMap), ""));
    ASSERT_NO_FATAL_FAILURE(CloseUnasked(run, main));
    const std::map<std::string, std::string> after = DataFiles(run);
    for (const auto& [file, bytes] : before) {
      const auto found = after.find(file);
      EXPECT_TRUE(found != after.end() && found->second == bytes) << file;
    }
    for (const auto& [file, bytes] : after) EXPECT_TRUE(before.count(file)) << file;
  }

  // The files nobody edited are the ones the first start made from default\.
  {
    std::vector<std::pair<const char*, const char*>> untouched = {
        {g_szSystemPath, g_szSystemDefaultPath},
        {g_szWorldMapPath, g_szWorldMapDefaultPath},
        {g_szValInfoPath, g_szValInfoDefaultPath},
        {g_szPrjOptionPath, g_szPrjOptionDefaultPath}};
    for (int file = 0; file < kDatabaseFiles; ++file) {
      untouched.emplace_back(g_aszDatabasePaths[file], g_aszDatabaseDefaultPaths[file]);
    }
    for (const auto& [path, original] : untouched) {
      const auto bytes = run.ReadFile(path);
      ASSERT_TRUE(bytes.has_value()) << path;
      EXPECT_TRUE(*bytes == run.ReadFile(original).value_or("")) << path;
    }
  }

  // The stage read through the project's records.
  {
    SCOPED_TRACE("the saved stage");
    cEdStage stage;
    ASSERT_NO_FATAL_FAILURE(LoadSavedStage(run, &stage));
    EXPECT_EQ(stage.m_nWidth, kWidth);
    EXPECT_EQ(stage.m_nHeight, bottom + 1);
    EXPECT_EQ(stage.m_strName, "W9-1");
    const cEdCommonPalette& common = CommonPalette();
    auto expectFrom = [&](const auto& placed, int entry, int graphic,
                          const std::string& where) {
      EXPECT_EQ(placed.m_nInheritPalette, kPaletteCommon) << where;
      EXPECT_EQ(placed.m_nInheritIndex, entry) << where;
      EXPECT_EQ(placed.m_nGraphicNo, graphic) << where;
    };
    int blocks = 0, players = 0, charas = 0, items = 0;
    for (int y = 0; y < stage.m_nHeight; ++y) {
      for (int x = 0; x < stage.m_nWidth; ++x) {
        const int cell = stage.CellIndex(x, y);
        const std::string where = std::to_string(x) + "," + std::to_string(y);
        const cEdBlock& block = stage.m_vBlock[cell];
        const bool ground = y >= bottom - 1;
        const bool platform = y == platformRow_ &&
                              ((x >= platforms_[0] && x < platforms_[0] + 3) ||
                               (x >= platforms_[1] && x < platforms_[1] + 3));
        if (ground || platform) {
          const int entry = ground ? kGroundBlock : kPlatformBlock;
          expectFrom(block, entry, common.m_vBlock[entry].m_nGraphicNo, where);
        } else {
          EXPECT_EQ(block.m_nGraphicNo, 0) << where;
        }
        blocks += block.m_nGraphicNo != 0;
        charas += stage.m_vChara[cell].m_nGraphicNo != 0;
        players += IsPlayerChara(stage.m_vChara[cell]);
        items += stage.m_vItem[cell].m_nGraphicNo != 0;
      }
    }
    EXPECT_EQ(blocks, 2 * kWidth + 6);
    EXPECT_EQ(charas, 2);
    EXPECT_EQ(players, 1);
    EXPECT_EQ(items, 4);
    const cEdChara& player = stage.m_vChara[stage.CellIndex(player_.x, player_.y)];
    expectFrom(player, kPlayer, common.m_vChara[kPlayer].m_nGraphicNo, "the player");
    EXPECT_TRUE(IsPlayerChara(player));
    const cEdChara& walker = stage.m_vChara[stage.CellIndex(walker_.x, walker_.y)];
    expectFrom(walker, kWalker, common.m_vChara[kWalker].m_nGraphicNo, "the walker");
    EXPECT_EQ(StraightMovesOfSpeed20(walker), 1);
    for (const POINT& coin : coins_) {
      expectFrom(stage.m_vItem[stage.CellIndex(coin.x, coin.y)], kScoreItem,
                 common.m_vItem[kScoreItem].m_nGraphicNo, "a score item");
    }
    expectFrom(stage.m_vItem[stage.CellIndex(goal_.x, goal_.y)], kGoalItem,
               common.m_vItem[kGoalItem].m_nGraphicNo, "the goal");
  }

  // The stage played headless for 600 frames: no failure, and the walker walks.
  {
    SCOPED_TRACE("the headless play");
    GameFolder folder(run.Path(), run.Path() + ".play");
    ASSERT_EQ(folder.error(), "");
    ASSERT_EQ(LoadProjectData(), "");
    ScriptRunOptions options;
    options.maxFrames = 600;
    std::vector<double> walkerX;
    options.observer = [&walkerX](int) {
      for (const cComChara& chara : PlayGlobals().charas) {
        walkerX.push_back(chara.m_dX);
        break;
      }
    };
    const PlayRun play = PlayScript(kStage, {}, options);
    EXPECT_NE(play.end, RunEnd::kFailed) << play.error;
    EXPECT_EQ(play.error, "");
    ASSERT_FALSE(walkerX.empty());
    EXPECT_NE(*std::min_element(walkerX.begin(), walkerX.end()),
              *std::max_element(walkerX.begin(), walkerX.end()));
  }

  // The reports: no checked-container error in any; the game's show both drawing paths.
  ASSERT_NO_FATAL_FAILURE(e2e::ExpectCleanReports(run));
  ASSERT_NO_FATAL_FAILURE(e2e::ExpectCleanReports(game));
  const std::vector<std::string> plays = game.ReportCopies();
  ASSERT_EQ(plays.size(), 2u);
  const std::vector<std::string> onDirectDraw = e2e::SplitLines(FileBytes(plays[0]));
  const std::vector<std::string> onDirect3D = e2e::SplitLines(FileBytes(plays[1]));
  auto holds = [](const std::vector<std::string>& lines, const char* text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return e2e::LineMatches(line, text, Match::Start); });
  };
  EXPECT_FALSE(holds(onDirectDraw, "Device "));
  EXPECT_TRUE(holds(onDirect3D, "Device "));
  EXPECT_TRUE(holds(onDirectDraw, "Mode : Window"));
  EXPECT_TRUE(holds(onDirect3D, "Mode : Window"));
}

}  // namespace
