// The flow operation, stage clear, game wait, warp, target, sound-effect and BGM pages on
// real dialogs over a small database of the test's own: what a new command shows, the
// enable rules as the author changes the controls, what OK stores and the line it gives,
// and the music "再生" starts on the recording stand-in of the ogg player library, stopped
// by every way the page closes.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/bgm.h"
#include "editor/controls/mci_sound.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_op_pages.h"
#include "editor/flow/flow_op_pages_rc.h"
#include "editor/flow/sound_pages.h"
#include "editor/flow/sound_pages_rc.h"
#include "editor/flow/warp_pages.h"
#include "editor/flow/warp_pages_rc.h"
#include "editor/shell/editor_app.h"
#include "project/database.h"
#include "project/move_shot.h"
#include "tests/editor/flow/condition_window_support.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_support.h"

namespace {

using namespace flow_test;

// The stand-in is loaded from the run folder when the program starts, before a test
// enters a folder of its own: the music manager's later load by name finds it.
const HMODULE g_voxStandIn = ::LoadLibraryA("Vox.dll");

// Gives each test a fresh temporary folder as the current folder and a small database for the
// pages and lines to read, with the previous database restored afterwards; entry 0 of both lists
// stays unnamed, so the sound combo lists only entries 1 and 2, and the BGM combo puts its stop
// row before them.
class FlowOpWarpSoundPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // Empties the record of message boxes so that the counts checked later, one in the sound test
    // and none in the BGM test, hold only boxes raised by this test.
    ClearRecordedBoxes();
    dir_ = std::make_unique<TempDir>("flow_op_warp_sound");
    // The folder is created before it becomes the current one; TearDown releases them in the
    // reverse order, leaving the folder before it is removed.
    here_ = std::make_unique<CurrentFolder>(dir_->Path());
    database_.m_vSound.resize(3);
    database_.m_vSound[1].m_strName = "足音";
    database_.m_vSound[2].m_strName = "爆発音";
    database_.m_vSound[2].m_strPath = "wave\\boom.ogg";  // no sound device plays ogg
    database_.m_vBgm.resize(3);
    database_.m_vBgm[1].m_strName = "草原";
    // The BGM paths are relative to the current folder, which the BGM test fills with empty files
    // of these names; on Windows the backslash here and the slash used there name the same file.
    database_.m_vBgm[1].m_strPath = "bgm\\field.ogg";
    database_.m_vBgm[2].m_strName = "洞窟";
    database_.m_vBgm[2].m_strPath = "bgm\\cave.ogg";
    // SetDatabase hands back the database it replaces; TearDown puts it back so later tests see
    // what they had before.
    previous_ = SetDatabase(&database_);
  }
  void TearDown() override {
    SetDatabase(previous_);
    here_.reset();
    dir_.reset();
  }

  // Runs the page over the command as the launcher does; the steps act on its window.
  template <class Page>
  int Run(cEdCommand& command, int newRow, std::vector<Step> steps) {
    // RunCommandPage shows the page over the command and runs each step against its window; it
    // returns 1 when the page ends by OK and 0 by the other endings the tests check. A newRow of 1
    // applies the values of a new row before the page shows, which is why a stored time of 40 or
    // 30 comes back as 0.
    return RunCommandPage<Page>(command, newRow, std::move(steps));
  }

  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<CurrentFolder> here_;
};

TEST_F(FlowOpWarpSoundPages, FlowOperationNewRowAndTheIdCombo) {
  // The operation, target and ID combos store their row indexes in that order: rows 5, 2 and 3
  // become {5, 2, 3}, and ID row 3 is shown as (C) in the line.
  cEdCommand command = BlankCommand(0, kCmdFlowOp, 40);
  const int result = Run<cFlowOpPage>(command, 1, {{"フローの操作", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_FLOWOP_OPERATION), "開始");
    EXPECT_EQ(SelectionText(page, IDC_FLOWOP_TARGET), "このフロー");
    EXPECT_EQ(SelectionText(page, IDC_FLOWOP_ID), "-");
    EXPECT_FALSE(Enabled(page, IDC_FLOWOP_ID));
    Choose(page, IDC_FLOWOP_TARGET, 2);  // "IDで指定"
    EXPECT_TRUE(Enabled(page, IDC_FLOWOP_ID));
    Choose(page, IDC_FLOWOP_ID, 3);
    Choose(page, IDC_FLOWOP_OPERATION, 5);
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(command.m_nTime, 0);
  EXPECT_EQ(command.m_bParallel, 1);
  EXPECT_EQ(command.m_vParam, (cVector<int32_t>{5, 2, 3}));
  EXPECT_EQ(CommandLineText(command), "P-0 ◆ フローの操作 ◆ 永久停止 IDで指定(C)");

  // An existing command keeps its time and parallel flag; leaving "IDで指定" disables the
  // ID but keeps it.
  command.m_bParallel = 0;
  // Opened as an existing row (newRow 0), the parallel flag of 0 set just above survives OK; the
  // ID stays 3 although its combo was disabled when OK was pressed.
  Run<cFlowOpPage>(command, 0, {{"フローの操作", [](HWND page) {
    EXPECT_TRUE(Enabled(page, IDC_FLOWOP_ID));
    Choose(page, IDC_FLOWOP_TARGET, 1);
    EXPECT_FALSE(Enabled(page, IDC_FLOWOP_ID));
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(command.m_bParallel, 0);
  EXPECT_EQ(command.m_vParam, (cVector<int32_t>{5, 1, 3}));
}

TEST_F(FlowOpWarpSoundPages, StageClearGroupsAndGameWait) {
  cEdCommand clear = BlankCommand(0, kCmdStageClear, 30);
  clear.m_bParallel = 1;
  // Although the command was marked parallel, the new row's values set the flag to 0 for a stage
  // clear, as checked after OK.
  const int result = Run<cStageClearPage>(clear, 1, {{"ステージクリア", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_CLEAR_TRANSITION), "次のステージへ");
    EXPECT_EQ(Text(page, IDC_CLEAR_STAGE), "1");
    EXPECT_EQ(SelectionText(page, IDC_CLEAR_FACING), "右向き");
    EXPECT_FALSE(Enabled(page, IDC_CLEAR_STAGE));
    for (int id : {IDC_CLEAR_START_X, IDC_CLEAR_START_Y, IDC_CLEAR_FACING, IDC_CLEAR_MAP_X,
                   IDC_CLEAR_MAP_Y, IDC_CLEAR_MAP_Y_SPIN}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    Choose(page, IDC_CLEAR_TRANSITION, 1);  // "番号で指定"
    EXPECT_TRUE(Enabled(page, IDC_CLEAR_STAGE));
    // 150 is typed here, but OK stores 99 in its place.
    Type(page, IDC_CLEAR_STAGE, "150");
    Click(page, IDC_CLEAR_START_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_CLEAR_START_X));
    EXPECT_TRUE(Enabled(page, IDC_CLEAR_FACING));
    EXPECT_FALSE(Enabled(page, IDC_CLEAR_MAP_X));
    Type(page, IDC_CLEAR_START_X, "12");
    Click(page, IDC_CLEAR_MAP_ON, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_CLEAR_MAP_Y));
    Type(page, IDC_CLEAR_MAP_Y, "7");
    // Unticked again the start group is disabled and keeps what it shows.
    Click(page, IDC_CLEAR_START_ON, BST_UNCHECKED);
    EXPECT_FALSE(Enabled(page, IDC_CLEAR_START_X));
    EXPECT_EQ(Text(page, IDC_CLEAR_START_X), "12");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(clear.m_nTime, 0);
  EXPECT_EQ(clear.m_bParallel, 0);
  // Values typed into a group are stored even when its check is off at OK: the start X of 12 is in
  // the list, as is the map Y of 7.
  EXPECT_EQ(clear.m_vParam, (cVector<int32_t>{1, 99, 1, 0, 7, 0, 12, 0, 1}));
  EXPECT_EQ(CommandLineText(clear), "0 ◆ ステージクリア ◆");

  cEdCommand wait = BlankCommand(0, kCmdGameWait, 30);
  Run<cGameWaitPage>(wait, 1, {{"ゲームウエイト", [](HWND page) {
    // A new game wait row already holds a wait of 20 when the page opens, so Cancel leaves 20 in
    // the command.
    EXPECT_EQ(Text(page, IDC_CMD_TIME), "20");
    Press(page, IDC_CMD_CANCEL);
  }}});
  // The new values stay after Cancel.
  EXPECT_EQ(wait.m_vParam, (cVector<int32_t>{20}));
  EXPECT_EQ(CommandLineText(wait), "20 ◆ ゲームウエイト ◆");
  Run<cGameWaitPage>(wait, 0, {{"ゲームウエイト", [](HWND page) {
    // 5000 is typed, but the line afterwards shows 999, the value OK stores in its place.
    Type(page, IDC_CMD_TIME, "5000");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(CommandLineText(wait), "999 ◆ ゲームウエイト ◆");
}

TEST_F(FlowOpWarpSoundPages, WarpSettingTypesAndFlips) {
  cEdCommand warp = BlankCommand(0, kCmdWarp, 30);
  const int result = Run<cWarpPage>(warp, 1, {{"ワープ", [](HWND page) {
    // A new warp gets a movement record set by direction and distance, facing forward at distance
    // 2, with the coordinate controls and the flips disabled.
    EXPECT_EQ(SelectionText(page, IDC_MOVE_DIR_MODE), "方向と距離で指定");
    EXPECT_EQ(SelectionText(page, IDC_MOVE_DIRECTION), "前");
    EXPECT_EQ(Text(page, IDC_MOVE_DISTANCE), "2");
    EXPECT_FALSE(Enabled(page, IDC_MOVE_TARGET_MODE));
    EXPECT_FALSE(Enabled(page, IDC_MOVE_FLIP_X));
    EXPECT_EQ(Checked(page, IDC_MOVE_FLIP_X), BST_UNCHECKED);

    Choose(page, IDC_MOVE_DIR_MODE, 2);  // "目標座標で指定", relative
    EXPECT_FALSE(Enabled(page, IDC_MOVE_DISTANCE));
    EXPECT_FALSE(Enabled(page, IDC_MOVE_DISTANCE_SPIN));
    EXPECT_TRUE(Enabled(page, IDC_MOVE_TARGET_X));
    EXPECT_TRUE(Enabled(page, IDC_MOVE_FLIP_X));
    Click(page, IDC_MOVE_FLIP_X, BST_CHECKED);
    Click(page, IDC_MOVE_FLIP_Y, BST_CHECKED);
    // Choosing absolute coordinates disables both flips and clears their checks; going back to
    // relative enables them again but does not restore the checks.
    Choose(page, IDC_MOVE_TARGET_MODE, 1);  // "絶対座標"
    for (int id : {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
      EXPECT_EQ(Checked(page, id), BST_UNCHECKED) << id;
    }
    Choose(page, IDC_MOVE_TARGET_MODE, 0);  // back to relative: enabled, unchecked
    EXPECT_TRUE(Enabled(page, IDC_MOVE_FLIP_Y));
    EXPECT_EQ(Checked(page, IDC_MOVE_FLIP_Y), BST_UNCHECKED);
    Choose(page, IDC_MOVE_TARGET_MODE, 2);
    // -700 is typed for X and the record afterwards holds -640; Y takes 9 as typed.
    Type(page, IDC_MOVE_TARGET_X, "-700");
    Type(page, IDC_MOVE_TARGET_Y, "9");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  ASSERT_NE(warp.GetMove(), nullptr);
  EXPECT_EQ(warp.GetMove()->m_nTargetX, -640);
  EXPECT_EQ(warp.GetMove()->m_bFlipX, 0);
  // Target mode row 2 is named 画面座標 in the line.
  EXPECT_EQ(CommandLineText(warp), "P-0 ◆ ワープ ◆ 目標座標で指定 画面座標 (-640,9)");

  // A stored warp without its movement record opens with the default record.
  cEdCommand bare = BlankCommand(0, kCmdWarp, 0);
  EXPECT_EQ(CommandLineText(bare), "0 ◆ ワープ ◆");
  // The page adds the default movement record to a warp stored without one, so OK leaves a record;
  // being an existing row, it keeps its parallel flag of 0.
  Run<cWarpPage>(bare, 0, {{"ワープ", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_MOVE_DIR_MODE), "方向と距離で指定");
    Press(page, IDC_CMD_OK);
  }}});
  ASSERT_NE(bare.GetMove(), nullptr);
  EXPECT_EQ(bare.m_bParallel, 0);
}

TEST_F(FlowOpWarpSoundPages, TargetFilters) {
  cEdCommand target = BlankCommand(0, kCmdTarget, 30);
  const int result = Run<cTargetPage>(target, 1, {{"ターゲットの設定", [](HWND page) {
    EXPECT_EQ(SelectionText(page, IDC_TARGET_CHOICE), "主人公");
    // A new target row opens on the first choice with the not-self and not-pass-invincible checks
    // ticked, and with the filter controls listed below disabled until a choice that uses them.
    EXPECT_EQ(Checked(page, IDC_TARGET_NOT_SELF), BST_CHECKED);
    EXPECT_EQ(Checked(page, IDC_TARGET_NOT_PASS_INVINCIBLE), BST_CHECKED);
    for (int id : {IDC_TARGET_RANGE, IDC_TARGET_FORCE, IDC_TARGET_ALL_FORCES, IDC_TARGET_BY_ID,
                   IDC_TARGET_ID, IDC_TARGET_NOT_SELF, IDC_TARGET_NOT_BLOCK}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
    Choose(page, IDC_TARGET_CHOICE, 2);  // "最も近いキャラ"
    EXPECT_TRUE(Enabled(page, IDC_TARGET_RANGE));
    EXPECT_TRUE(Enabled(page, IDC_TARGET_FORCE));
    EXPECT_FALSE(Enabled(page, IDC_TARGET_ID));
    // Ticking all forces disables the force edit; unticking it gives back the edit and its spin
    // control.
    Click(page, IDC_TARGET_ALL_FORCES, BST_CHECKED);
    EXPECT_FALSE(Enabled(page, IDC_TARGET_FORCE));
    Click(page, IDC_TARGET_ALL_FORCES, BST_UNCHECKED);
    EXPECT_TRUE(Enabled(page, IDC_TARGET_FORCE_SPIN));
    Choose(page, IDC_TARGET_CHOICE, 3);  // by ID: no range; the ID follows its check
    EXPECT_FALSE(Enabled(page, IDC_TARGET_RANGE));
    Click(page, IDC_TARGET_BY_ID, BST_CHECKED);
    EXPECT_TRUE(Enabled(page, IDC_TARGET_ID));
    Type(page, IDC_TARGET_ID, "42");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  // OK stores the choice 3 first and the typed ID 42 last, with the other values in between.
  EXPECT_EQ(target.m_vParam, (cVector<int32_t>{3, 0, 0, 0, 1, 0, 1, 0, 1, 42}));
  EXPECT_EQ(CommandLineText(target), "P-0 ◆ ターゲットの設定 ◆ キャラ(キャラIDで指定)");
}

TEST_F(FlowOpWarpSoundPages, SoundPlaysTheEntryChosen) {
  cEdCommand sound = BlankCommand(0, kCmdSound, 30);
  const int result = Run<cSoundPlayPage>(sound, 1, {{"効果音の再生", [](HWND page) {
    // The combo lists only the named entries 1 and 2, each prefixed by its number in three digits;
    // combo row 1 is therefore entry 2, the value OK stores.
    EXPECT_EQ(ComboRows(page, IDC_CMD_SOUND),
              (std::vector<std::string>{"001 足音", "002 爆発音"}));
    EXPECT_EQ(SelectionText(page, IDC_CMD_SOUND), "001 足音");
    EXPECT_EQ(Checked(page, IDC_CMD_OFFSCREEN_MUTE), BST_CHECKED);
    // Choosing plays at once: the ogg file is one no sound device opens.
    Choose(page, IDC_CMD_SOUND, 1);
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, "読み込み失敗！");
    Press(page, IDC_CMD_OK);
  }}});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(sound.m_vParam, (cVector<int32_t>{2}));
  EXPECT_EQ(sound.m_bParallel, 1);
  EXPECT_EQ(CommandLineText(sound), "P-0 ◆ 効果音の再生 ◆ 爆発音");
}

TEST_F(FlowOpWarpSoundPages, BgmPlaysUntilThePageCloses) {
  ASSERT_NE(g_voxStandIn, nullptr);
  // The manager is initialised only when no earlier test has done so, and it may outlive this
  // test, so the path arrays it is given are static.
  static BgmOggPath ogg[1];
  static BgmMidiPath midi[1];
  cBgm& music = EditorBgm();
  if (!music.IsInitialised()) {
    ASSERT_TRUE(music.Init(1, ogg, midi, 1));
  }
  std::filesystem::create_directories("bgm");
  WriteFileBytes("bgm/field.ogg", "", 0);  // the stand-in opens files that exist
  WriteFileBytes("bgm/cave.ogg", "", 0);

  struct Case {
    const char* end;
    int result;
    int playingAfter;  // the ogg player still playing once the page has closed
  } cases[] = {{"OK", 1, -1},
               {"Cancel", 0, -1},
               {"Escape", 0, -1},
               {"close box", 0, -1},
               {"window destroyed, as by its owner closing", 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    cEdCommand bgm = BlankCommand(0, kCmdBgm, 30);
    const int result = Run<cBgmPlayPage>(bgm, 1, {{"BGMの再生", [&](HWND page) {
      EXPECT_EQ(ComboRows(page, IDC_BGM_CHOICE),
                (std::vector<std::string>{"BGMの停止", "001 草原", "002 洞窟"}));
      EXPECT_EQ(SelectionText(page, IDC_BGM_CHOICE), "001 草原");
      EXPECT_EQ(Checked(page, IDC_BGM_LOOP), BST_UNCHECKED);
      // Row 0 is the stop row: pressing 再生 with it chosen starts no player (-1), while row 2
      // starts one (0).
      Choose(page, IDC_BGM_CHOICE, 0);  // "BGMの停止": nothing plays
      Press(page, IDC_BGM_PLAY);
      EXPECT_EQ(music.OggPlayers().Playing(), -1);
      Choose(page, IDC_BGM_CHOICE, 2);
      Press(page, IDC_BGM_PLAY);
      EXPECT_EQ(music.OggPlayers().Playing(), 0);
      const std::string end = c.end;
      if (end == "OK") {
        Press(page, IDC_CMD_OK);
      } else if (end == "Cancel") {
        Press(page, IDC_CMD_CANCEL);
      } else if (end == "Escape") {
        Press(page, IDCANCEL);
      } else if (end == "close box") {
        Close(page);
      } else {
        ::DestroyWindow(page);
      }
    }}});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(music.OggPlayers().Playing(), c.playingAfter);
    // OK stores the chosen row 2; the other endings keep the new row's entry 1, which was already
    // in the command before the page showed.
    EXPECT_EQ(bgm.m_vParam, (cVector<int32_t>{c.result == 1 ? 2 : 1, 0}));
    // Stopped here so each case begins with nothing playing, even when its checks failed.
    music.Stop();
  }
  EXPECT_TRUE(RecordedBoxes().empty());

  cEdCommand stop = BlankCommand(0, kCmdBgm, 0);
  EXPECT_EQ(CommandLineText(stop), "0 ◆ BGMの再生 ◆ ");  // entry 0 has no name here
}

}  // namespace
