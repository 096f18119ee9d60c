// The shot page on real dialogs over a small database and palettes of the test's own: the
// new command's defaults, the formation and move-type relabelling with its rules, the
// enables, the item sources (fewer for a common palette entry), a stored shot clamped
// into its formation's ranges, a command stored without its shot record, the picker and
// the preview cut to the shot sheet.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/shot_page.h"
#include "editor/flow/shot_page_rc.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"
#include "tests/e2e/driver.h"
#include "tests/editor/flow/condition_window_support.h"

namespace {

using namespace flow_test;

constexpr int kParamEdits[] = {IDC_SHOT_FORMATION_P1, IDC_SHOT_FORMATION_P2,
                               IDC_SHOT_FORMATION_P3};
constexpr int kParamLabels[] = {IDC_SHOT_LABEL_1, IDC_SHOT_LABEL_2, IDC_SHOT_LABEL_3};
constexpr int kMoveEdits[] = {IDC_SHOT_MOVE_P1, IDC_SHOT_MOVE_P2, IDC_SHOT_MOVE_P3};
constexpr int kMoveLabels[] = {IDC_SHOT_LABEL_4, IDC_SHOT_LABEL_5, IDC_SHOT_LABEL_6};

class ShotPage : public ::testing::Test {
 protected:
  void SetUp() override {
    database_.m_vEffect[1].m_strName = "爆発";
    previousDatabase_ = SetDatabase(&database_);
    commonItems_.resize(3);
    commonItems_[1].m_strName = "コイン";
    commonItems_[2].m_strName = "鍵";
    stageItems_.resize(2);
    stageItems_[1].m_strName = "宝石";
    context_.common.pItems = &commonItems_;
    context_.stage.pItems = &stageItems_;
    previousContext_ = SetDataContext(&context_);
    editKind_ = StageEditState().m_nDataEditKind;
    StageEditState().m_nDataEditKind = kEditMapCell;
  }
  void TearDown() override {
    StageEditState().m_nDataEditKind = editKind_;
    SetDataContext(previousContext_);
    SetDatabase(previousDatabase_);
  }

  int Run(cEdCommand& command, int newRow, std::vector<Step> steps) {
    return RunCommandPage<cShotPage>(command, newRow, std::move(steps));
  }

  static std::vector<std::string> Labels(HWND page, const int (&ids)[3]) {
    return {Text(page, ids[0]), Text(page, ids[1]), Text(page, ids[2])};
  }
  static std::vector<std::string> Values(HWND page, const int (&ids)[3]) {
    return {Text(page, ids[0]), Text(page, ids[1]), Text(page, ids[2])};
  }

  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
  cVector<cEdItem> commonItems_;
  cVector<cEdItem> stageItems_;
  cDataContext context_;
  cDataContext* previousContext_ = nullptr;
  int32_t editKind_ = 0;
};

using Strings = std::vector<std::string>;

TEST_F(ShotPage, NewShotDefaultsRelabelAndEnables) {
  cEdCommand command = BlankCommand(0, kCmdShot, 0);
  const int result = Run(command, 1, {{"ショット", [](HWND page) {
    EXPECT_EQ(Text(page, IDC_CMD_TIME), "1");
    EXPECT_EQ(Text(page, IDC_SHOT_GRAPHIC), "1");
    EXPECT_EQ(Text(page, IDC_SHOT_Z), "3");
    EXPECT_EQ(Text(page, IDC_SHOT_SPEED), "20");
    EXPECT_EQ(Text(page, IDC_SHOT_POWER), "1");
    EXPECT_EQ(Text(page, IDC_SHOT_COUNT), "1");  // stored 0, shown and stored as 1
    EXPECT_EQ(Checked(page, IDC_SHOT_PIERCE_BLOCKS), BST_CHECKED);
    EXPECT_EQ(Checked(page, IDC_SHOT_MIRROR_ROTATION), BST_CHECKED);
    EXPECT_EQ(Checked(page, IDC_SHOT_FLIP_X), BST_CHECKED);
    EXPECT_EQ(SelectionText(page, IDC_SHOT_GIANT), "しない");
    EXPECT_EQ(SelectionText(page, IDC_SHOT_EFFECT), "01 爆発");
    EXPECT_EQ(Selection(page, IDC_CMD_ANIME), 1);
    EXPECT_EQ(Selection(page, IDC_CMD_SOUND), 1);
    // "直進A": one parameter; the aim and the launch shift enabled, the target not.
    EXPECT_EQ(SelectionText(page, IDC_SHOT_FORMATION), "直進A");
    EXPECT_EQ(Labels(page, kParamLabels), (Strings{"間隔(hbl)", "", ""}));
    EXPECT_TRUE(Enabled(page, IDC_SHOT_FORMATION_P1));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_FORMATION_P2));
    EXPECT_TRUE(Enabled(page, IDC_SHOT_AIM));
    EXPECT_TRUE(Enabled(page, IDC_SHOT_SHIFT_BY_ANGLE));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_TARGET));
    EXPECT_EQ(Labels(page, kMoveLabels), (Strings{"", "", ""}));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_MOVE_P1));
    // The enables of the shown values.
    EXPECT_FALSE(Enabled(page, IDC_SHOT_FORCE));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_ACCEL));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_CLONE_ACCEL));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_RANGE));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_KEEP_AT_END));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_LIFE));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_VANISH_VALUE));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_ITEM));
    EXPECT_EQ(ComboRows(page, IDC_SHOT_ITEM_SOURCE),
              (Strings{"なし", "コモンパレット", "ステージパレット"}));

    // "落雷": three parameters at their defaults, the target on, the aim checked and off.
    Choose(page, IDC_SHOT_FORMATION, 3);
    EXPECT_EQ(Labels(page, kParamLabels), (Strings{"間隔(hbl)", "列の数", "列の間隔(hbl)"}));
    EXPECT_EQ(Values(page, kParamEdits), (Strings{"0", "1", "0"}));
    for (int id : kParamEdits) EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, IDC_SHOT_TARGET));
    EXPECT_FALSE(Enabled(page, IDC_SHOT_AIM));
    EXPECT_EQ(Checked(page, IDC_SHOT_AIM), BST_CHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOT_SHIFT_BY_ANGLE));
    Type(page, IDC_SHOT_FORMATION_P2, "99");  // clamped to 50
    EXPECT_EQ(Text(page, IDC_SHOT_FORMATION_P2), "50");
    Choose(page, IDC_SHOT_FORMATION, 3);  // the formation shown: nothing changes
    EXPECT_EQ(Text(page, IDC_SHOT_FORMATION_P2), "50");
    // "爆発": nothing to set, the aim cleared.
    Choose(page, IDC_SHOT_FORMATION, 4);
    EXPECT_EQ(Labels(page, kParamLabels), (Strings{"", "", ""}));
    EXPECT_EQ(Values(page, kParamEdits), (Strings{"0", "0", "0"}));
    for (int id : kParamEdits) EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_EQ(Checked(page, IDC_SHOT_AIM), BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOT_AIM));
    // "ウェーブ" relabels the move parameters with their ranges.
    Choose(page, IDC_SHOT_MOVE_TYPE, 8);
    EXPECT_EQ(Labels(page, kMoveLabels), (Strings{"波の最大(hbl)", "波の速度", "開始角度"}));
    EXPECT_EQ(Values(page, kMoveEdits), (Strings{"4", "4", "0"}));
    Type(page, IDC_SHOT_MOVE_P2, "500");
    Type(page, IDC_SHOT_MOVE_P3, "500");
    EXPECT_EQ(Values(page, kMoveEdits), (Strings{"4", "100", "359"}));
    // The checks enable their edits, which keep their values.
    Click(page, IDC_SHOT_ACCEL_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_ACCEL));
    EXPECT_TRUE(Enabled(page, IDC_SHOT_CLONE_ACCEL));
    Type(page, IDC_SHOT_ACCEL, "5");
    Click(page, IDC_SHOT_ACCEL_ON, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, IDC_SHOT_ACCEL));
    EXPECT_EQ(Text(page, IDC_SHOT_ACCEL), "5");
    Click(page, IDC_SHOT_SAME_FORCE, BST_UNCHECKED);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_FORCE));
    Click(page, IDC_SHOT_RANGE_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_KEEP_AT_END));
    Click(page, IDC_SHOT_LIFE_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_CLONE_LIFE));
    Click(page, IDC_SHOT_VANISH_ON_SHOT, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_VANISH_VALUE));
    // The item sources refill the item combo.
    Choose(page, IDC_SHOT_ITEM_SOURCE, 1);
    EXPECT_TRUE(Enabled(page, IDC_SHOT_ITEM));
    EXPECT_EQ(ComboRows(page, IDC_SHOT_ITEM), (Strings{"001 コイン", "002 鍵"}));
    Choose(page, IDC_SHOT_ITEM, 1);
    Choose(page, IDC_SHOT_ITEM_SOURCE, 2);
    EXPECT_EQ(ComboRows(page, IDC_SHOT_ITEM), (Strings{"001 宝石"}));
    EXPECT_EQ(SelectionText(page, IDC_SHOT_ITEM), "001 宝石");  // kept inside the rows
    Choose(page, IDC_SHOT_ITEM_SOURCE, 0);
    EXPECT_FALSE(Enabled(page, IDC_SHOT_ITEM));
    Choose(page, IDC_SHOT_ITEM_SOURCE, 1);
    Choose(page, IDC_SHOT_ITEM, 1);
    Choose(page, IDC_SHOT_GIANT, 2);  // "×9"
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  const cEdShot* shot = command.GetShot();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->m_nCount, 1);
  EXPECT_EQ(shot->m_nFormation, 4);
  EXPECT_EQ(shot->m_anFormationParam[1], 0);
  EXPECT_EQ(shot->m_bAimAtTarget, 0);
  EXPECT_EQ(shot->m_nMoveType, 8);
  EXPECT_EQ(shot->m_anMoveParam[1], 100);
  EXPECT_EQ(shot->m_anMoveParam[2], 359);
  EXPECT_EQ(shot->m_bAccelOn, 0);
  EXPECT_EQ(shot->m_nAccel, 5);
  EXPECT_EQ(shot->m_nItemPalette, kPaletteCommon);
  EXPECT_EQ(shot->m_nItemIndex, 2);
  EXPECT_EQ(shot->m_nGiant, 3);
  EXPECT_EQ(shot->m_nEffect, 1);
  EXPECT_EQ(CommandLineText(command), "1 ◆ ショット ◆ 爆発 数1(0) 前 速20 威1 ウェーブ");
}

TEST_F(ShotPage, StoredShotsAndTheCommonPalette) {
  // A stored "拡散" with parameter 1 at 500 shows 180 and keeps it; OK stores 180.
  cEdCommand command = BlankCommand(0, kCmdShot, 10);
  NewShot(command);
  command.GetShot()->m_nFormation = 2;
  command.GetShot()->m_anFormationParam[0] = 500;
  command.GetShot()->m_nCount = 5;
  command.GetShot()->m_nGraphicNo = 7;
  int result = Run(command, 0, {{"ショット", [](HWND page) {
    EXPECT_EQ(Text(page, IDC_SHOT_FORMATION_P1), "180");
    EXPECT_EQ(Text(page, IDC_SHOT_GRAPHIC), "7");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.GetShot()->m_anFormationParam[0], 180);

  // A command stored without its shot record opens with the default one; its line shows
  // the time and name only until then.
  cEdCommand bare = BlankCommand(0, kCmdShot, 10);
  ASSERT_EQ(bare.GetShot(), nullptr);
  EXPECT_EQ(CommandLineText(bare), "10 ◆ ショット ◆");
  // While a common palette entry is edited, the items come from the common palette only.
  StageEditState().m_nDataEditKind = kEditCommonPalette;
  result = Run(bare, 0, {{"ショット", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_SHOT_GIANT), "しない");
    EXPECT_EQ(Checked(page, IDC_SHOT_SAME_FORCE), BST_CHECKED);
    EXPECT_EQ(ComboRows(page, IDC_SHOT_ITEM_SOURCE), (Strings{"なし", "コモンパレット"}));
    Press(page, IDC_CMD_CANCEL);
  }}});
  EXPECT_EQ(result, 0);
  ASSERT_NE(bare.GetShot(), nullptr);
  EXPECT_EQ(bare.GetShot()->m_nGiant, 1);
}

TEST_F(ShotPage, PickerAndPreviewStayOnTheShotSheet) {
  // A shot sheet of the test's own: green, with picture 31 (at 32, 16) red.
  cDibDC& sheet = PictureSlots().m_aSurface[kSlotShot];
  ASSERT_TRUE(sheet.Create(128, 480, 32, false));
  sheet.FillLines(0, 0, 128, 480, RGB(0, 255, 0));
  sheet.FillLines(32, 16, 48, 16, RGB(255, 0, 0));
  auto previewPixel = [](HWND page) {
    ShowModalNow(page);
    HWND preview = ::GetDlgItem(page, IDC_SHOT_PREVIEW);
    e2e::Picture picture;
    EXPECT_TRUE(e2e::Screenshot(preview, "", &picture));
    return picture.Pixel(8, 8);
  };
  cEdCommand command = BlankCommand(0, kCmdShot, 0);
  const int result = Run(command, 1, {
      {"ショット", [&](HWND page) {
         EXPECT_EQ(previewPixel(page), 0x00FF00u);  // picture 1
         Type(page, IDC_SHOT_GRAPHIC, "31");
         EXPECT_EQ(previewPixel(page), 0xFF0000u);
         Type(page, IDC_SHOT_GRAPHIC, "120");  // beyond the sheet: nothing drawn
         EXPECT_EQ(previewPixel(page), 0x000000u);
         Press(page, IDC_SHOT_PICK);  // the picker's step chooses the top-left cell
         EXPECT_EQ(Text(page, IDC_SHOT_GRAPHIC), "1");
         Press(page, IDC_SHOT_PICK);
         EXPECT_EQ(Text(page, IDC_SHOT_GRAPHIC), "16");
         Press(page, IDC_CMD_OK);
       }},
      {"グラフィック", [](HWND picker) {
         ::SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
       }},
      {"グラフィック", [](HWND picker) {
         ::SendMessageA(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));  // cell 16
       }},
  });
  sheet.Destroy();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.GetShot()->m_nGraphicNo, 16);
}

}  // namespace
