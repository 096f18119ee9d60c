// The frame and the main editor started in process over a project folder: the title, the
// menu and toolbar states, the main editor made anew after a stage change (what is
// modified and each layer's pick kept whole), the save questions before a modified stage
// is replaced and for a common palette edited before it, the openers of later windows
// (and the windows given back when a sheet cannot be made) with the idle pass, the game's
// notices, minimising and restoring the editor, and a click and a layer change drawn
// without an idle pass.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "base/timing.h"
#include "editor/controls/prop_sheet.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/palette_ops.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/settings_opening.h"
#include "editor/shell/window_openers.h"
#include "project/palette.h"
#include "project/stage.h"
#include "tests/editor/shell/editor_app_test_rc.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor_fixture::EditorFixture;
using editor_fixture::kStagePath;
using editor_fixture::Pump;
using editor_fixture::PumpUntil;

class MainEditorTest : public EditorFixture {};

// The common palette's list of a layer.
const cVector<cEdBlock>& CommonList(BlockLayer) { return CommonPalette().m_vBlock; }
const cVector<cEdChara>& CommonList(CharaLayer) { return CommonPalette().m_vChara; }
const cVector<cEdItem>& CommonList(ItemLayer) { return CommonPalette().m_vItem; }

TEST_F(MainEditorTest, StartsWithTheLastStage) {
  EXPECT_EQ(Title(Frame()), "Korvane");
  EXPECT_EQ(Title(Editor()->m_hWnd), std::string("Korvane  ") + kStagePath);
  EXPECT_TRUE(::IsWindowVisible(Editor()->m_hWnd));
  EXPECT_EQ(::GetParent(Editor()->m_hWnd), Frame());
  EXPECT_EQ(StageEditState().m_bStageOpen, 1);
  for (const RecordedBox& box : RecordedBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
  // The view opens around the player at (3, 4): the scroll stays at the stage's corner.
  EXPECT_EQ(Editor()->m_MapView.m_nScrollX, 0);
  EXPECT_EQ(Editor()->m_MapView.m_nScrollY, 0);
}

// The states read from the real menu 128 and toolbar 124.
TEST_F(MainEditorTest, MenuAndToolbarStates) {
  struct Case {
    const char* name;
    bool stage;
    int undos, redos;
  };
  const Case cases[] = {{"a stage, nothing to undo", true, 0, 0},
                        {"a stage, two steps to undo and one to redo", true, 2, 1},
                        {"no stage", false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cStageEditState& state = StageEditState();
    if (!c.stage) {
      HWND before = Editor()->m_hWnd;
      Command(ID_STAGE_CLOSE);
      ASSERT_TRUE(WaitForNewEditor(before));
    }
    for (int i = 0; i < c.undos + c.redos; ++i) state.PushUndo(CurrentStage(), kUndoBlocks);
    for (int i = 0; i < c.redos; ++i) state.Undo(CurrentStage());
    HMENU menu = ::GetMenu(Editor()->m_hWnd);
    HWND toolbar = ::GetDlgItem(Editor()->m_hWnd, IDC_MAIN_TOOLBAR);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(toolbar, nullptr);
    auto enabled = [&](int id) {
      return (::GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    };
    auto checked = [&](int id) { return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    auto button = [&](int id) { return ::SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0; };
    auto pressed = [&](int id) { return ::SendMessageA(toolbar, TB_ISBUTTONCHECKED, id, 0) != 0; };
    EXPECT_EQ(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 13);  // 10 buttons, 3 separators
    EXPECT_TRUE(enabled(ID_STAGE_NEW));
    EXPECT_TRUE(enabled(ID_SAVE_COMMON));
    EXPECT_TRUE(enabled(ID_DATABASE));
    EXPECT_EQ(enabled(ID_STAGE_CLOSE), c.stage);
    EXPECT_EQ(enabled(ID_SAVE), c.stage);
    EXPECT_EQ(enabled(ID_CLEAR_BLOCKS), c.stage);
    EXPECT_EQ(enabled(ID_TEST_PLAY), c.stage);
    EXPECT_EQ(enabled(ID_UNDO), c.undos > 0);
    EXPECT_EQ(enabled(ID_REDO), c.redos > 0);
    EXPECT_EQ(checked(ID_LAYER_BLOCK), true);
    EXPECT_EQ(checked(ID_LAYER_CHARA), false);
    EXPECT_TRUE(button(ID_STAGE_NEW));
    EXPECT_TRUE(button(ID_STAGE_OPEN));
    EXPECT_TRUE(button(ID_TEST_GAME_BUTTON));
    EXPECT_EQ(button(ID_SAVE), c.stage);
    EXPECT_EQ(button(ID_TEST_PLAY_BUTTON), c.stage);
    EXPECT_EQ(button(ID_LAYER_CHARA_BUTTON), c.stage);
    EXPECT_EQ(pressed(ID_LAYER_BLOCK_BUTTON), c.stage);
    EXPECT_EQ(button(ID_UNDO), c.undos > 0);
    EXPECT_EQ(button(ID_REDO), c.redos > 0);
    if (!c.stage) {
      EXPECT_EQ(Title(Editor()->m_hWnd), "Korvane");
    }
  }
}

// WM_USER 1: a new main editor at the stored placement, the tool and picks back to their
// start, the stage path, the open flag and every modified flag kept, the project options
// written. Every layer then places what its palettes frame.
TEST_F(MainEditorTest, MadeAnewAfterAStageChange) {
  HWND before = Editor()->m_hWnd;
  ::SetWindowPos(before, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  cStageEditState& state = StageEditState();
  const PaletteContext palettes = EditorPalettes();
  state.SetTool(kToolRect);
  // Common character 2 picked on the character layer, common block 3 on the block layer.
  state.ChooseLayer(kLayerChara);
  ASSERT_TRUE(PickCell(palettes, {kPickCommon, kLayerChara}, 2));
  state.ChooseLayer(kLayerBlock);
  ASSERT_TRUE(PickCell(palettes, {kPickCommon, kLayerBlock}, 3));
  state.m_MouseCell.m_vEntry.resize(3);
  state.m_MouseCell.m_nCount = 3;
  state.m_bStageModified = 1;
  state.m_bCommonPaletteModified = 1;
  state.m_bWorldMapModified = 1;
  fs::remove("data/PrjOption.dat");
  ::PostMessageA(Frame(), WM_USER, 1, 0);
  ASSERT_TRUE(WaitForNewEditor(before));
  EXPECT_FALSE(::IsWindow(before));
  RECT rect;
  ::GetWindowRect(Editor()->m_hWnd, &rect);
  EXPECT_EQ(rect.left, 120);
  EXPECT_EQ(rect.top, 90);
  EXPECT_EQ(state.m_nTool, kToolPen);
  EXPECT_EQ(state.m_nEditLayer, kLayerBlock);
  EXPECT_EQ(state.m_nPickIndex, 0);
  EXPECT_EQ(state.m_MouseCell.m_vEntry.size(), 1u);
  EXPECT_EQ(state.m_MouseCell.m_nCount, 1);
  EXPECT_EQ(state.m_bStageOpen, 1);
  EXPECT_EQ(state.m_strStagePath, kStagePath);
  EXPECT_EQ(state.m_bStageModified, 1);
  EXPECT_EQ(state.m_bCommonPaletteModified, 1);
  EXPECT_EQ(state.m_bWorldMapModified, 1);
  EXPECT_TRUE(fs::exists("data/PrjOption.dat"));
  // Each layer frames the entry whose picture the pen places.
  for (int layer : {kLayerChara, kLayerItem, kLayerBlock}) {
    SCOPED_TRACE(layer);
    state.ChooseLayer(layer);
    ASSERT_GE(state.m_nPickIndex, 0);
    WithLayer(layer, [&](auto tag) {
      const auto& list = CommonList(tag);
      ASSERT_EQ(state.m_nPickSource, kPickCommon);
      ASSERT_LT(state.m_nPickIndex, static_cast<int>(list.size()));
      EXPECT_EQ(PatternLayer(state, tag)[0].m_nGraphicNo, list[state.m_nPickIndex].m_nGraphicNo);
    });
  }
}

// A modified stage is not closed or replaced without the question; Cancel keeps it. A
// stage closed takes its own flag with it, but an edited common palette stays to be
// saved, and the editor's close asks for it.
TEST_F(MainEditorTest, SaveQuestionBeforeClosingOrOpening) {
  cStageEditState& state = StageEditState();
  for (int command : {ID_STAGE_CLOSE, ID_STAGE_OPEN}) {
    SCOPED_TRACE(command);
    ClearRecordedBoxes();
    state.m_bStageModified = 1;
    SetRecordedBoxAnswer(IDCANCEL);
    HWND before = Editor()->m_hWnd;
    Command(command);
    const auto boxes = RecordedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "保存確認");
    EXPECT_EQ(state.m_bStageOpen, 1);
    EXPECT_EQ(state.m_bStageModified, 1);
    EXPECT_EQ(Editor()->m_hWnd, before);
  }

  SetRecordedBoxAnswer(IDNO);
  state.m_bCommonPaletteModified = 1;
  HWND before = Editor()->m_hWnd;
  Command(ID_STAGE_CLOSE);
  ASSERT_TRUE(WaitForNewEditor(before));
  EXPECT_EQ(state.m_bStageOpen, 0);
  EXPECT_EQ(state.m_bStageModified, 0);
  EXPECT_EQ(state.m_bCommonPaletteModified, 1);
  ClearRecordedBoxes();
  SetRecordedBoxAnswer(IDCANCEL);
  ::SendMessageA(Editor()->m_hWnd, WM_CLOSE, 0, 0);
  const auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "保存確認");
  EXPECT_NE(boxes[0].text.find("コモンパレット"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(::IsWindow(Frame()));
  SetRecordedBoxAnswer(IDOK);
}

// A database sheet of the test's own whose only page counts the idle passes it sees.
class CountingPage : public cPropPage {
 public:
  void OnIdle() override { ++idles; }
  int idles = 0;
};

class PreviewSheet : public cPropSheet {
 public:
  PreviewSheet(cDialog* owner, cWndManager* manager) : cPropSheet(owner, manager) {
    AddPage(&page, IDD_TEST_PAGE);
  }
  CountingPage page;
};

cPropSheet* OpenPreviewSheet(cDialog* owner, cWndManager* manager, cPropSheet** slot) {
  auto* sheet = new PreviewSheet(owner, manager);
  *slot = sheet;
  manager->RegisterSheet<cPropSheet>(sheet, slot);
  sheet->Create("データベース");
  return sheet;
}

bool ShowsPreview(cPropSheet*) { return true; }

// A settings sheet whose window cannot be made.
class UnmadeSheet : public cSettingsSheet {
 public:
  UnmadeSheet(cDialog* parent, cWndManager* manager, const cSettingsContext& context)
      : cSettingsSheet(parent, manager, context) {}
  int Create() { return 0; }
  void Apply() override {}
};

cPropSheet* FailToOpen(cDialog*, cWndManager*, cPropSheet**) { return nullptr; }

// Which of the main editor, its palettes and its group window are shown and enabled.
std::string WindowStates(cMainEditor* editor) {
  std::string states;
  auto add = [&states](const cDialog* window) {
    HWND wnd = window ? window->m_hWnd : nullptr;
    states += wnd && ::IsWindowVisible(wnd) ? 'v' : '-';
    states += wnd && ::IsWindowEnabled(wnd) ? 'e' : '-';
    states += ' ';
  };
  add(editor);
  for (const cPaletteWindow* palette : editor->m_apPalette) add(palette);
  add(editor->m_lpGroupWnd);
  return states;
}

TEST_F(MainEditorTest, OpenersOfLaterWindows) {
  // Without an opener the command hides and disables nothing; with one that fails, and
  // with a settings sheet that cannot be made, the windows hidden for the sheet come back
  // at once.
  const std::string shown = WindowStates(Editor());
  ASSERT_EQ(shown.substr(0, 3), "ve ");
  Command(ID_DATABASE);
  EXPECT_EQ(Editor()->m_lpDatabaseSheet, nullptr);
  EXPECT_EQ(WindowStates(Editor()), shown);
  EditorOpeners().openDatabaseSheet = FailToOpen;
  Command(ID_DATABASE);
  EXPECT_EQ(Editor()->m_lpDatabaseSheet, nullptr);
  EXPECT_EQ(WindowStates(Editor()), shown);
  UnmadeSheet* unmade = nullptr;
  OpenSettingsSheet(Editor(), unmade);
  Pump();
  EXPECT_EQ(unmade, nullptr);
  EXPECT_EQ(WindowStates(Editor()), shown);
  EXPECT_TRUE(RecordedBoxes().empty());

  // With one: the managed windows hidden and disabled, the sheet open; its animated
  // preview makes the idle pass run at once (no wait for a message) and reach the page.
  EditorOpeners().openDatabaseSheet = OpenPreviewSheet;
  EditorOpeners().showsAnimatedPreview = ShowsPreview;
  Command(ID_DATABASE);
  auto* sheet = static_cast<PreviewSheet*>(Editor()->m_lpDatabaseSheet);
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(::IsWindowVisible(Editor()->m_hWnd));
  EXPECT_FALSE(::IsWindowEnabled(Editor()->m_hWnd));
  Pump();
  // A pass that waited for a message would be woken by this one only after a minute.
  std::atomic<bool> woken{false};
  const DWORD thread = ::GetCurrentThreadId();
  std::thread watchdog([&] {
    for (int i = 0; i < 600 && !woken; ++i) ::Sleep(100);
    if (!woken) ::PostThreadMessageA(thread, WM_NULL, 0, 0);
  });
  EditorApp().m_bActive = 0;
  const int passes = EditorApp().m_nIdlePasses;
  EditorIdle();
  EditorIdle();
  woken = true;
  watchdog.join();
  EXPECT_EQ(EditorApp().m_nIdlePasses, static_cast<unsigned>(passes + 2));
  EXPECT_EQ(sheet->page.idles, 2);
}

TEST_F(MainEditorTest, GameNotices) {
  cStageEditState& state = StageEditState();
  auto notice = [&](ULONG_PTR kind, const void* data, DWORD size) {
    COPYDATASTRUCT copy = {kind, size, const_cast<void*>(data)};
    state.m_bGameRunning = 1;
    ::SendMessageA(Frame(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
  };
  const int32_t one = 1;
  // The end notice with a stage path: the undo store made anew, the flag cleared.
  state.DropUndo();
  notice(0, &one, sizeof one);
  EXPECT_EQ(state.m_bGameRunning, 0);
  EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), CurrentStage().m_nUndoLevels);
  // Without a stage path the store stays as it is.
  state.DropUndo();
  state.m_strStagePath.clear();
  notice(0, &one, sizeof one);
  EXPECT_EQ(state.m_bGameRunning, 0);
  EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), 0);
  // A notice without its value (no bytes, or none given) is taken without reading one.
  notice(0, nullptr, 0);
  EXPECT_EQ(state.m_bGameRunning, 0);
  notice(0, nullptr, 4);
  EXPECT_EQ(state.m_bGameRunning, 0);
  // The start notice changes nothing.
  notice(1, &one, sizeof one);
  EXPECT_EQ(state.m_bGameRunning, 1);
  EXPECT_TRUE(::IsWindow(Frame()));
}

TEST_F(MainEditorTest, MinimisedAndRestoredTogether) {
  HWND editor = Editor()->m_hWnd;
  ::PostMessageA(editor, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindowVisible(editor); }));
  EXPECT_TRUE(::IsIconic(Frame()));
  EXPECT_EQ(Editor()->m_bMinimizedTogether, 1);
  ::PostMessageA(Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(PumpUntil([&] { return ::IsWindowVisible(editor) != 0; }));
  EXPECT_FALSE(::IsIconic(Frame()));
  EXPECT_EQ(Editor()->m_bMinimizedTogether, 0);
  EXPECT_EQ(EditorApp().m_bFocusRepair, 1);
  // Any other system command of the frame is swallowed.
  ::SendMessageA(Frame(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(::IsWindow(Frame()));
}

}  // namespace

// The new stage dialog answered by its OK button as a click sends it (a posted BN_CLICKED
// while the dialog runs): the question answered Yes, the dialog closes, the new stage
// has no path and the main editor is made anew for it.
TEST_F(MainEditorTest, NewStageDialogsOkMakesTheStage) {
  struct Clicker {
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
      int& ticks = Ticks();
      bool& posted = Posted();
      ++ticks;
      HWND dialog = ::FindWindowA("#32770", "ステージの新規作成");
      if (!dialog) return;
      if (ticks < 100) {
        if (!posted) {
          ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED),
                         reinterpret_cast<LPARAM>(::GetDlgItem(dialog, 1000)));
          posted = true;
        }
      } else {
        ::EndDialog(dialog, 0);  // the click was lost: end the test's wait
      }
    }
    static int& Ticks() {
      static int ticks = 0;
      return ticks;
    }
    static bool& Posted() {
      static bool posted = false;
      return posted;
    }
  };
  SetRecordedBoxAnswer(IDYES);
  HWND before = Editor()->m_hWnd;
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &Clicker::Tick);
  Command(ID_STAGE_NEW);
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(Clicker::Posted());
  EXPECT_LT(Clicker::Ticks(), 100) << "the dialog did not take its OK";
  EXPECT_EQ(::FindWindowA("#32770", "ステージの新規作成"), nullptr);
  cStageEditState& state = StageEditState();
  EXPECT_EQ(state.m_bStageOpen, 1);
  EXPECT_EQ(state.m_strStagePath, "");
  EXPECT_TRUE(WaitForNewEditor(before));
  SetRecordedBoxAnswer(IDOK);
}

// A click of the pen and a layer change are drawn once the messages waiting have been
// taken, without an idle pass: the stamped cell shows in the view's picture and the status
// bar names the cell; the palette window a layer change shows draws its entries (entry 1
// of the common character palette in its first row).
TEST_F(MainEditorTest, ClickAndLayerChangeDrawnWithoutAnIdlePass) {
  cStageEditState& state = StageEditState();
  state.SetTool(kToolPen);
  state.ChooseLayer(kLayerBlock);
  state.m_nPickIndex = -1;
  state.m_vPatternBlock.assign(1, cEdBlock());
  state.m_vPatternBlock[0].m_nGraphicNo = 5;
  cMainEditor* editor = Editor();
  ASSERT_EQ(editor->m_MapView.m_nScrollX, 0);
  // The colours of a 32 × 32 cell of a picture, inside its frame of 4 pixels.
  auto colours = [](const cDibDC& picture, int column, int row) {
    ::GdiFlush();
    std::set<uint32_t> seen;
    for (int y = row * 32 + 4; y < row * 32 + 28; ++y) {
      const uint8_t* pixels = picture.Row(y);
      for (int x = column * 32 + 4; x < column * 32 + 28; ++x) {
        seen.insert(pixels[4 * x] | pixels[4 * x + 1] << 8 | pixels[4 * x + 2] << 16);
      }
    }
    return seen;
  };
  Pump();
  ASSERT_EQ(colours(editor->m_Canvas.m_Back, 6, 2), std::set<uint32_t>{0});  // an empty cell
  const LPARAM at = MAKELPARAM(editor->m_View.x + 6 * 32 + 16, editor->m_View.y + 2 * 32 + 16);
  ::SendMessageA(editor->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageA(editor->m_hWnd, WM_LBUTTONUP, 0, at);
  EXPECT_EQ(CurrentStage().m_vBlock[CurrentStage().CellIndex(6, 2)].m_nGraphicNo, 5);
  Pump();
  EXPECT_GT(colours(editor->m_Canvas.m_Back, 6, 2).size(), 1u);
  char status[64] = "";
  ::SendMessageA(editor->m_hStatusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(status));
  EXPECT_STREQ(status, "座標 (6,2)");

  auto* palette = static_cast<cPaletteWnd*>(editor->m_apPalette[kCommonCharaPalette]);
  ASSERT_NE(palette, nullptr);
  ASSERT_FALSE(::IsWindowVisible(palette->m_hWnd));
  ASSERT_NE(CommonPalette().m_vChara.at(1).m_nGraphicNo, 0);
  state.ChooseLayer(kLayerChara);
  Pump();
  ASSERT_TRUE(::IsWindowVisible(palette->m_hWnd));
  EXPECT_GT(colours(palette->m_Canvas.m_Back, 1, 0).size(), 1u);
}

// The pen stamps on a mouse move only when the move itself says the left button was held
// (a move queued before a press stamps nothing ahead of the press's undo snapshot).
TEST_F(MainEditorTest, ThePenTakesTheHeldButtonFromTheMoveMessage) {
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  state.SetTool(kToolPen);
  state.ChooseLayer(kLayerBlock);
  state.m_nPatternWidth = 1;
  state.m_nPatternHeight = 1;
  state.m_vPatternBlock.assign(1, cEdBlock());
  state.m_vPatternBlock[0].m_nGraphicNo = 5;
  cMainEditor* editor = Editor();
  auto move = [&](int column, WPARAM keys) {
    const int x = editor->m_View.x + column * 32 + 16, y = editor->m_View.y + 16;
    ::SendMessageA(editor->m_hWnd, WM_MOUSEMOVE, keys, MAKELPARAM(x, y));
    return &stage.m_vBlock[stage.CellIndex(editor->m_MapView.m_nScrollX + column,
                                           editor->m_MapView.m_nScrollY)];
  };
  for (int column : {1, 2}) move(column, 0)->m_nGraphicNo = 0;
  EXPECT_EQ(move(1, MK_LBUTTON)->m_nGraphicNo, 5);
  EXPECT_EQ(move(2, 0)->m_nGraphicNo, 0);
}
