// The character group window in the editor started in process over the default project:
// it shows the groups the placed characters use, its boxes do not change on a click, the
// main editor's keys reach the main editor from it (Ctrl+Z through accelerator table 105,
// Space), and it opens again where it was moved.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "editor/objects/chara_group_dlg.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"
#include "project/stage.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/editor/shell/editor_fixture.h"

namespace {

using editor_fixture::EditorFixture;
using editor_fixture::Pump;

class CharaGroupTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorOpeners().newGroupWindow = NewCharaGroupWindow;
    EditorFixture::SetUp();
  }

  static cCharaGroupDlg* GroupWindow() {
    return static_cast<cCharaGroupDlg*>(Editor()->m_lpGroupWnd);
  }
  static bool Checked(int group) {
    return ::IsDlgButtonChecked(GroupWindow()->m_hWnd, CharaGroupBoxId(group)) == BST_CHECKED;
  }
  static void Place(int x, int y, int group, bool flag) {
    cEdStage& stage = CurrentStage();
    cEdChara& chara = stage.m_vChara[stage.CellIndex(x, y)];
    chara.m_nGraphicNo = 2;
    chara.m_nGroupNo = static_cast<int16_t>(group);
    chara.m_bGroup = flag ? 1 : 0;
  }
};

TEST_F(CharaGroupTest, ShowsTheGroupsAndPassesKeysOn) {
  Place(1, 1, 3, true);
  Place(2, 1, 3, true);
  Place(3, 1, 12, true);
  Place(4, 1, 5, false);
  Command(ID_LAYER_CHARA);
  ASSERT_NE(GroupWindow(), nullptr);
  HWND group = GroupWindow()->m_hWnd;
  ASSERT_TRUE(::IsWindowVisible(group));
  Editor()->RedrawLayerPalettes();
  for (int g = 0; g < kCharaGroupCount; ++g) EXPECT_EQ(Checked(g), g == 3 || g == 12) << g;
  char text[8] = "";
  ::GetDlgItemTextA(group, CharaGroupBoxId(59), text, sizeof text);
  EXPECT_STREQ(text, "59");

  // A click leaves the boxes as they are.
  for (int g : {3, 5}) {
    ::SendMessageA(::GetDlgItem(group, CharaGroupBoxId(g)), BM_CLICK, 0, 0);
    Pump();
  }
  EXPECT_TRUE(Checked(3));
  EXPECT_FALSE(Checked(5));

  // Ctrl+Z while the group window is active undoes the last edit of the map.
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  Editor()->PushUndo(kUndoBlocks);
  stage.m_vBlock[stage.CellIndex(6, 6)].m_nGraphicNo = 9;
  ::SetActiveWindow(group);
  EXPECT_EQ(FilterCtrlKey(EditorWindows(), group, 'Z'), 1);
  Pump();
  EXPECT_EQ(stage.m_vBlock[stage.CellIndex(6, 6)].m_nGraphicNo, 0);

  // Space goes on to the next layer.
  ::SendMessageA(group, WM_KEYDOWN, VK_SPACE, 0);
  Pump();
  EXPECT_EQ(state.m_nEditLayer, kLayerItem);
}

// Moved, then made anew with the main editor (the stage closed): where it was.
TEST_F(CharaGroupTest, OpensWhereItWasMoved) {
  ::SetWindowPos(GroupWindow()->m_hWnd, nullptr, 300, 200, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  HWND before = Editor()->m_hWnd;
  Command(ID_STAGE_CLOSE);
  ASSERT_TRUE(WaitForNewEditor(before));
  ASSERT_NE(GroupWindow(), nullptr);
  RECT rect;
  ::GetWindowRect(GroupWindow()->m_hWnd, &rect);
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 200);
  EXPECT_EQ(EditConfig().m_aWndPos[cEdEditConfig::kCharaGroup].m_bStored, 1);
}

}  // namespace
