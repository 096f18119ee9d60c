// The data move on the editor's palettes, stage and editing state: the follow-up after
// OK (the edited index kept inside the list, the inheritance re-applied, the undo store
// emptied, the palette marked modified), and the dialog, whose destination is asked for
// the move and the copy only.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/controls/file_helpers.h"
#include "editor/objects/data_move_dlg.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/undo_store.h"
#include "editor/shell/project_load.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/editor/objects/objects_window_support.h"

namespace {

uint64_t PlentyOfMemory() { return uint64_t{1} << 40; }

std::string Names(const cVector<cEdBlock>& list) {
  std::string names;
  for (const cEdBlock& block : list) names += (names.empty() ? "" : " ") + block.m_strName;
  return names;
}

class DataMoveFollowUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousMemory_ = SetFreeMemorySource(&PlentyOfMemory);
    Fill(CommonPalette().m_vBlock, "c", 6);
    cEdStage& stage = CurrentStage();
    stage.SetDefault();
    stage.m_nUndoLevels = 3;
    Fill(stage.m_vPaletteBlock, "s", 4);
    // A placed block that takes its graphic from common entry 2.
    cVector<uint8_t> flags(cEdBlock::kInheritFlags, 0);
    flags[cEdBlock::kInheritGraphic] = 1;
    SetBlockInheritSource(stage.m_vBlock[stage.CellIndex(1, 1)], kPaletteCommon, 2, flags);
    cStageEditState& state = StageEditState();
    state.Reset();
    state.RemakeUndo(stage);
  }
  void TearDown() override {
    StageEditState().Reset();
    StageEditState().m_UndoStore.Clear();
    CurrentStage().SetDefault();
    CommonPalette().SetDefault();
    SetFreeMemorySource(previousMemory_);
  }

  static void Fill(cVector<cEdBlock>& list, const char* prefix, int count) {
    list.assign(count, cEdBlock());
    for (int i = 0; i < count; ++i) {
      list[i].m_strName = prefix + std::to_string(i);
      list[i].m_nGraphicNo = static_cast<int16_t>(10 + i);
    }
  }

  static DataMoveTarget Target(int stage) {
    DataMoveTarget target;
    target.stage = stage;
    target.kind = 0;
    target.blocks = stage ? &CurrentStage().m_vPaletteBlock : &CommonPalette().m_vBlock;
    return target;
  }

  FreeMemorySource previousMemory_ = nullptr;
};

TEST_F(DataMoveFollowUpTest, CommonListMoved) {
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  EXPECT_EQ(stage.m_vBlock[stage.CellIndex(1, 1)].m_nGraphicNo, 12);
  state.m_nEditPaletteIndex = 5;
  ApplyDataMove(Target(0), 2, 3, 5, kDataMove, stage, state);
  EXPECT_EQ(Names(CommonPalette().m_vBlock), "c0 c1 c4 c2 c3 c5");
  // Not renumbered: the placed block now takes the graphic of the entry numbered 2.
  EXPECT_EQ(stage.m_vBlock[stage.CellIndex(1, 1)].m_nGraphicNo, 14);
  EXPECT_EQ(state.m_nEditPaletteIndex, 5);
  EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), 0);
  EXPECT_EQ(state.m_bCommonPaletteModified, 1);
  EXPECT_EQ(state.m_bStageModified, 0);
}

TEST_F(DataMoveFollowUpTest, StageListShortened) {
  cStageEditState& state = StageEditState();
  state.m_nEditPaletteIndex = 3;
  ApplyDataMove(Target(1), 2, 3, 1, kDataDelete, CurrentStage(), state);
  EXPECT_EQ(Names(CurrentStage().m_vPaletteBlock), "s0 s1");
  EXPECT_EQ(state.m_nEditPaletteIndex, 1);
  EXPECT_EQ(state.m_bStageModified, 1);
  EXPECT_EQ(state.m_bCommonPaletteModified, 0);
}

TEST_F(DataMoveFollowUpTest, TheDialog) {
  DataMoveTarget target = Target(0);
  target.x = 40;
  target.y = 30;
  cDataMoveDlg dialog(nullptr, nullptr, target);
  ASSERT_EQ(dialog.CreateModeless(0, 1), 1);
  HWND wnd = dialog.m_hWnd;
  HWND destination = ::GetDlgItem(wnd, kIdMoveDestination);
  EXPECT_TRUE(::IsWindowEnabled(destination));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(wnd, kIdMoveCanvas)));
  auto choose = [&](int operation) {
    ::SendDlgItemMessageA(wnd, kIdMoveOperation, CB_SETCURSEL, operation, 0);
    ::SendMessageA(wnd, WM_COMMAND, MAKEWPARAM(kIdMoveOperation, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(wnd, kIdMoveOperation)));
  };
  choose(kDataDelete);
  EXPECT_FALSE(::IsWindowEnabled(destination));
  choose(kDataCopyInsert);
  EXPECT_TRUE(::IsWindowEnabled(destination));
  ::SetDlgItemTextA(wnd, kIdMoveFrom, "4");
  ::SetDlgItemTextA(wnd, kIdMoveTo, "5");
  ::SetDlgItemTextA(wnd, kIdMoveDestination, "1");
  ::SendMessageA(wnd, WM_COMMAND, kIdOk, 0);
  EXPECT_EQ(dialog.m_nResult, 1);
  EXPECT_FALSE(::IsWindow(wnd));
  EXPECT_EQ(Names(CommonPalette().m_vBlock), "c0 c4 c5 c1 c2 c3 c4 c5");
}

// The dialog as a palette window runs it, modally: the numbers typed and OK, for each
// operation, a move to after the last entry among them (destination n).
TEST_F(DataMoveFollowUpTest, TheDialogRunsEachOperationOnTheNumbersTyped) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* destination;
    int operation;
    const char* names;
  };
  const Case cases[] = {
      {"a range moved down", "2", "3", "5", kDataMove, "c0 c1 c4 c2 c3 c5"},
      {"a range moved up", "4", "5", "1", kDataMove, "c0 c4 c5 c1 c2 c3"},
      {"a range moved to the end", "2", "3", "6", kDataMove, "c0 c1 c4 c5 c2 c3"},
      {"copies appended", "1", "2", "6", kDataCopyInsert, "c0 c1 c2 c3 c4 c5 c1 c2"},
      {"a range deleted", "4", "5", "1", kDataDelete, "c0 c1 c2 c3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(CommonPalette().m_vBlock, "c", 6);
    cDataMoveDlg dialog(nullptr, nullptr, Target(0));
    WhenShown("データの移動", [&](HWND wnd) {
      SelectItem(wnd, kIdMoveOperation, c.operation);
      SetItemText(wnd, kIdMoveFrom, c.from);
      SetItemText(wnd, kIdMoveTo, c.to);
      SetItemText(wnd, kIdMoveDestination, c.destination);
      Command(wnd, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(0), 1);
    ForgetPendingActions();
    EXPECT_EQ(Names(CommonPalette().m_vBlock), c.names);
    EXPECT_EQ(StageEditState().m_bCommonPaletteModified, 1);
  }
}

// "ｷｬﾝｾﾙ" and the close box end the dialog with 0, with a range and a destination typed:
// the list stays as it was and nothing after it runs (no index kept inside the list, no
// inheritance applied again, the undo store and the modified flags as they were).
TEST_F(DataMoveFollowUpTest, CancelAndTheCloseBoxChangeNothing) {
  for (const char* how : {"cancel", "close box"}) {
    SCOPED_TRACE(how);
    cStageEditState& state = StageEditState();
    cEdStage& stage = CurrentStage();
    const int placed = stage.CellIndex(1, 1);
    state.RemakeUndo(stage);
    state.PushUndo(stage, kUndoBlocks);
    const int levels = state.m_UndoStore.m_Undo.Levels();
    ASSERT_GT(levels, 0);
    state.m_nEditPaletteIndex = 9;  // past the list: the follow-up would lower it
    CommonPalette().m_vBlock[2].m_nGraphicNo = 99;  // the follow-up would copy it
    cDataMoveDlg dialog(nullptr, nullptr, Target(0));
    WhenShown("データの移動", [&](HWND wnd) {
      SetItemText(wnd, kIdMoveFrom, "1");
      SetItemText(wnd, kIdMoveTo, "2");
      SetItemText(wnd, kIdMoveDestination, "6");
      if (std::string(how) == "cancel") {
        Command(wnd, kIdCancel);
      } else {
        ::PostMessageA(wnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
    });
    EXPECT_EQ(dialog.DoModal(0), 0);
    ForgetPendingActions();
    EXPECT_EQ(Names(CommonPalette().m_vBlock), "c0 c1 c2 c3 c4 c5");
    EXPECT_EQ(state.m_nEditPaletteIndex, 9);
    EXPECT_EQ(stage.m_vBlock[placed].m_nGraphicNo, 12);
    EXPECT_EQ(state.m_UndoStore.m_Undo.Levels(), levels);
    EXPECT_EQ(state.m_bCommonPaletteModified, 0);
    EXPECT_EQ(state.m_bStageModified, 0);
    CommonPalette().m_vBlock[2].m_nGraphicNo = 12;
  }
}

}  // namespace
