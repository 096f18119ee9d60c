// The lines of the flow operation, stage clear, game wait, warp, target, sound-effect and
// BGM commands (hostile stored values and missing records included), and the enable rules
// of their pages as functions of the values shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/flow/command_lines.h"
#include "editor/flow/flow_op_pages_rc.h"
#include "editor/flow/flow_op_rules.h"
#include "editor/flow/warp_pages_rc.h"
#include "editor/flow/warp_rules.h"
#include "project/database.h"
#include "project/move_shot.h"

namespace {

using Enables = std::vector<std::pair<uint16_t, bool>>;

// A command of the type with its parameters set from the list (the rest 0).
cEdCommand Command(int type, int parallel, std::initializer_list<int32_t> params) {
  cEdCommand command = BlankCommand(0, type, 55);  // a stored time none of them shows
  command.m_bParallel = static_cast<int8_t>(parallel);
  size_t i = 0;
  for (int32_t value : params) {
    if (i < command.m_vParam.size()) command.m_vParam[i] = value;
    ++i;
  }
  return command;
}

cEdCommand Warp(int parallel, const std::function<void(cEdMove&)>& set) {
  cEdCommand command = Command(kCmdWarp, parallel, {});
  NewMove(command);
  command.GetMove()->m_nDistance = 2;
  if (set) set(*command.GetMove());
  return command;
}

class FlowOpWarpSoundLines : public ::testing::Test {
 protected:
  void SetUp() override {
    database_.m_vSound.resize(3);
    database_.m_vSound[0].m_strName = "";
    database_.m_vSound[2].m_strName = "爆発音";
    database_.m_vBgm.resize(2);
    database_.m_vBgm[0].m_strName = "停止";
    database_.m_vBgm[1].m_strName = "草原";
    previous_ = SetDatabase(&database_);
  }
  void TearDown() override { SetDatabase(previous_); }

  cEdDatabase database_;
  cEdDatabase* previous_ = nullptr;
};

TEST_F(FlowOpWarpSoundLines, LineOfEachCommand) {
  cEdCommand shortFlowOp = Command(kCmdFlowOp, 1, {});
  shortFlowOp.m_vParam.resize(1);
  cEdCommand emptyWait = Command(kCmdGameWait, 0, {});
  emptyWait.m_vParam.clear();
  cEdCommand noRecord = Command(kCmdWarp, 1, {});
  cEdCommand emptySound = Command(kCmdSound, 1, {});
  emptySound.m_vParam.clear();
  struct Case {
    const char* what;
    cEdCommand command;
    std::string line;
  } cases[] = {
      // The flow operation: time 0, then the operation and the target, the ID for target 2.
      {"new flow operation", Command(kCmdFlowOp, 1, {0, 0, 0}),
       "P-0 ◆ フローの操作 ◆ 開始 このフロー"},
      {"not parallel", Command(kCmdFlowOp, 0, {5, 1, 3}),
       "0 ◆ フローの操作 ◆ 永久停止 このフロー以外全て"},
      {"by ID", Command(kCmdFlowOp, 1, {2, 2, 3}), "P-0 ◆ フローの操作 ◆ 一時停止 IDで指定(C)"},
      {"by ID 0", Command(kCmdFlowOp, 1, {4, 2, 0}), "P-0 ◆ フローの操作 ◆ 削除 IDで指定(-)"},
      {"by ID Z", Command(kCmdFlowOp, 1, {1, 2, 26}), "P-0 ◆ フローの操作 ◆ 終了 IDで指定(Z)"},
      {"hostile operation, target and ID", Command(kCmdFlowOp, 1, {6, 3, 27}),
       "P-0 ◆ フローの操作 ◆  "},
      {"negative values", Command(kCmdFlowOp, 1, {-1, 2, -5}),
       "P-0 ◆ フローの操作 ◆  IDで指定()"},
      {"short list", shortFlowOp, "P-0 ◆ フローの操作 ◆ 開始 このフロー"},
      // The stage clear shows no details.
      {"stage clear", Command(kCmdStageClear, 0, {1, 5, 1, 3, 4}), "0 ◆ ステージクリア ◆"},
      {"parallel stage clear", Command(kCmdStageClear, 1, {}), "P-0 ◆ ステージクリア ◆"},
      // The game wait shows its wait time as a 16-bit value.
      {"new game wait", Command(kCmdGameWait, 0, {20}), "20 ◆ ゲームウエイト ◆"},
      {"parallel game wait", Command(kCmdGameWait, 1, {999}), "P-999 ◆ ゲームウエイト ◆"},
      {"16-bit wait", Command(kCmdGameWait, 0, {70000}), "4464 ◆ ゲームウエイト ◆"},
      {"no wait parameter", emptyWait, "0 ◆ ゲームウエイト ◆"},
      // The warp: by direction and distance, or by target coordinates without the dots.
      {"new warp", Warp(1, nullptr), "P-0 ◆ ワープ ◆ 方向と距離で指定 前 距2"},
      {"from the target",
       Warp(0, [](cEdMove& m) { m.m_nDirMode = 1, m.m_nDirection = 12, m.m_nDistance = 64; }),
       "0 ◆ ワープ ◆ ターゲットからの方向と距離で指定 入力方向 距64"},
      {"to coordinates",
       Warp(1,
            [](cEdMove& m) {
              m.m_nDirMode = 2, m.m_nTargetMode = 1, m.m_nTargetX = -640, m.m_nTargetY = 12;
              m.m_nTargetXDots = 7;
            }),
       "P-0 ◆ ワープ ◆ 目標座標で指定 絶対座標 (-640,12)"},
      {"hostile direction and target type",
       Warp(1, [](cEdMove& m) { m.m_nDirection = 14, m.m_nDistance = 3; }),
       "P-0 ◆ ワープ ◆ 方向と距離で指定  距3"},
      {"hostile target type",
       Warp(1, [](cEdMove& m) { m.m_nDirMode = 2, m.m_nTargetMode = -1; }),
       "P-0 ◆ ワープ ◆ 目標座標で指定  (0,0)"},
      {"hostile setting type", Warp(1, [](cEdMove& m) { m.m_nDirMode = 3; }),
       "P-0 ◆ ワープ ◆ "},
      {"warp without its movement record", noRecord, "P-0 ◆ ワープ ◆"},
      // The target.
      {"new target", Command(kCmdTarget, 1, {0, 0, 0, 0, 1, 0, 1}),
       "P-0 ◆ ターゲットの設定 ◆ 主人公"},
      {"by character ID", Command(kCmdTarget, 0, {3}),
       "0 ◆ ターゲットの設定 ◆ キャラ(キャラIDで指定)"},
      {"hostile target", Command(kCmdTarget, 1, {4}), "P-0 ◆ ターゲットの設定 ◆ "},
      // The sound and the BGM name their entries.
      {"sound", Command(kCmdSound, 1, {2}), "P-0 ◆ 効果音の再生 ◆ 爆発音"},
      {"sound past the database", Command(kCmdSound, 1, {3}), "P-0 ◆ 効果音の再生 ◆ "},
      {"no sound parameter", emptySound, "P-0 ◆ 効果音の再生 ◆ "},
      {"BGM", Command(kCmdBgm, 1, {1, 1}), "P-0 ◆ BGMの再生 ◆ 草原"},
      {"BGM stop names entry 0", Command(kCmdBgm, 1, {0, 0}), "P-0 ◆ BGMの再生 ◆ 停止"},
      {"negative BGM", Command(kCmdBgm, 0, {-2, 0}), "0 ◆ BGMの再生 ◆ "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommandLineText(c.command), c.line) << c.what;
  }
}

TEST_F(FlowOpWarpSoundLines, ItemEffectsShareTheLines) {
  // Item types 2, 3 and 5 are the stage clear, the game wait and the warp; 19 and 20 the
  // sound and the BGM.
  cEdCommand wait = BlankCommand(1, 3, 0);
  wait.m_vParam.assign(1, 20);
  EXPECT_EQ(CommandLineText(wait), "20 ◆ ゲームウエイト ◆");
  cEdCommand warp = BlankCommand(1, 5, 0);
  EXPECT_EQ(CommandLineText(warp), "0 ◆ ワープ ◆");
  cEdCommand bgm = BlankCommand(1, 20, 0);
  bgm.m_vParam.assign(2, 0);
  EXPECT_EQ(CommandLineText(bgm), "0 ◆ BGMの再生 ◆ 停止");
}

// The enable state a rule gives a control; -1 when it does not govern it.
int EnabledOf(const Enables& enables, int id) {
  for (const auto& [control, on] : enables) {
    if (control == id) return on ? 1 : 0;
  }
  return -1;
}

TEST(FlowOpRules, TheIdOnlyForTheTargetById) {
  for (int target : {-1, 0, 1, 2, 3}) {
    EXPECT_EQ(EnabledOf(FlowOpEnables(target), IDC_FLOWOP_ID), target == 2 ? 1 : 0) << target;
  }
}

TEST(FlowOpRules, StageClearGroupsFollowTheirChecks) {
  struct Case {
    StageClearShown shown;
    int stage, start, map;  // enable of 1314, of 1320/1322/1324, of 1316/1318
  } cases[] = {
      {{0, false, false}, 0, 0, 0},  // "次のステージへ"
      {{1, false, false}, 1, 0, 0},  // "番号で指定"
      {{2, true, false}, 0, 1, 0},   // "ワールドクリア", forced start
      {{1, false, true}, 1, 0, 1},
      {{-1, true, true}, 0, 1, 1},  // no transition shown
  };
  for (const Case& c : cases) {
    const Enables enables = StageClearEnables(c.shown);
    const std::string what = std::to_string(c.shown.transition) + " " +
                             std::to_string(c.shown.forceStart) + " " +
                             std::to_string(c.shown.moveOnMap);
    EXPECT_EQ(EnabledOf(enables, IDC_CLEAR_STAGE), c.stage) << what;
    for (int id : {IDC_CLEAR_START_X, IDC_CLEAR_START_Y, IDC_CLEAR_FACING}) {
      EXPECT_EQ(EnabledOf(enables, id), c.start) << what << " " << id;
    }
    for (int id : {IDC_CLEAR_MAP_X, IDC_CLEAR_MAP_Y}) {
      EXPECT_EQ(EnabledOf(enables, id), c.map) << what << " " << id;
    }
  }
}

TEST(WarpRules, DirectionOrCoordinatesAndTheFlips) {
  struct Case {
    int dirMode, targetMode;
    int byDirection, byCoordinates, flips;
    bool clear;
  } cases[] = {
      {0, 0, 1, 0, 0, false},  // the flips are off with the coordinates, not cleared
      {1, 2, 1, 0, 0, false},
      {2, 0, 0, 1, 1, false},  // relative coordinates keep the flips
      {2, 1, 0, 1, 0, true},   // absolute: disabled and cleared
      {2, 2, 0, 1, 0, true},   // screen
      {-1, 0, 1, 0, 0, false},  // no setting shown: as by direction
  };
  for (const Case& c : cases) {
    const WarpView view = WarpEnables(c.dirMode, c.targetMode);
    const std::string what = std::to_string(c.dirMode) + "/" + std::to_string(c.targetMode);
    for (int id : {IDC_MOVE_DIRECTION, IDC_MOVE_DISTANCE, IDC_MOVE_CLONE_DISTANCE}) {
      EXPECT_EQ(EnabledOf(view.enables, id), c.byDirection) << what << " " << id;
    }
    for (int id : {IDC_MOVE_TARGET_MODE, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOTS,
                   IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOTS}) {
      EXPECT_EQ(EnabledOf(view.enables, id), c.byCoordinates) << what << " " << id;
    }
    for (int id : {IDC_MOVE_FLIP_X, IDC_MOVE_FLIP_Y}) {
      EXPECT_EQ(EnabledOf(view.enables, id), c.flips) << what << " " << id;
    }
    EXPECT_EQ(view.clearFlips, c.clear) << what;
  }
}

TEST(WarpRules, TargetFiltersByTheChoice) {
  struct Case {
    TargetShown shown;
    int range, force, id, checks;
  } cases[] = {
      {{0, false, false}, 0, 0, 0, 0},  // "主人公"
      {{1, false, true}, 0, 0, 0, 0},   // "自分"
      {{2, false, false}, 1, 1, 0, 1},  // "最も近いキャラ"
      {{2, true, true}, 1, 0, 1, 1},    // "全勢力" takes the force edit
      {{3, false, true}, 0, 1, 1, 1},   // by ID: no range
      {{3, true, false}, 0, 0, 0, 1},
      {{4, false, true}, 0, 0, 0, 0},   // a stored value outside the table
  };
  for (const Case& c : cases) {
    const Enables enables = TargetEnables(c.shown);
    const std::string what = std::to_string(c.shown.target) + " " +
                             std::to_string(c.shown.allForces) + " " +
                             std::to_string(c.shown.byId);
    EXPECT_EQ(EnabledOf(enables, IDC_TARGET_RANGE), c.range) << what;
    EXPECT_EQ(EnabledOf(enables, IDC_TARGET_FORCE), c.force) << what;
    EXPECT_EQ(EnabledOf(enables, IDC_TARGET_ID), c.id) << what;
    for (int id : {IDC_TARGET_ALL_FORCES, IDC_TARGET_BY_ID, IDC_TARGET_NOT_SELF,
                   IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
                   IDC_TARGET_NOT_BLOCK}) {
      EXPECT_EQ(EnabledOf(enables, id), c.checks) << what << " " << id;
    }
  }
}

}  // namespace
