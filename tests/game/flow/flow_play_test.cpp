// The flow interpreter on live characters, over the stage harness: the runner's timing,
// the inline run before the stage starts, triggers and groups, key-sequence flows fed by
// the input, the dispatch conventions, command animations, the status and code commands,
// condition kinds 4 to 7, and a replay of real flows played back frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/flow/formations.h"
#include "game/flow/status_commands.h"
#include "game/play/contacts.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/player_chara.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/anime_data.h"
#include "project/command.h"
#include "project/condition.h"
#include "project/database.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/system_data.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

constexpr int kNever = 19;  // the trigger started only by the flow-control command

cEdCommand Cmd(int kind, int tenths = 0, int parallel = 0) {
  cEdCommand command = BlankCommand(0, kind, tenths);
  command.m_bParallel = static_cast<int8_t>(parallel);
  return command;
}

cEdCommand Code(const std::string& text, int tenths = 0, int parallel = 0) {
  cEdCommand command = Cmd(kCmdCode, tenths, parallel);
  command.m_strText = text;
  return command;
}

// "ステータスの操作" setting (op 0) or changing a value of an actor by a constant.
cEdCommand Status(int actor, int value, int op, int operand) {
  cEdCommand command = Cmd(kCmdStatus);
  command.m_vParam[3] = actor;
  command.m_vParam[4] = value;
  command.m_vParam[5] = op;
  command.m_vParam[7] = operand;
  return command;
}

cEdFlow Flow(int trigger, std::vector<cEdCommand> commands, int group = 0) {
  cEdFlow flow;
  flow.m_nTrigger = static_cast<int8_t>(trigger);
  flow.m_nFlowGroup = static_cast<int8_t>(group);
  for (cEdCommand& command : commands) flow.m_vCommand.push_back(command);
  return flow;
}

// A key step of one slot pressed for any time ("1～∞").
cEdKeyCond Pressed(int slot, int mirror = 0) {
  cEdKeyCond step;
  step.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  step.m_vKey[slot] = 1;
  step.m_bEndless = 1;
  step.m_bMirror = static_cast<int8_t>(mirror);
  return step;
}

int32_t& Common(int index) { return PlayState().m_vnCommonVar[index]; }

// A 20 x 15 stage with a floor, the player standing at column 5 and an enemy at column 10;
// hit-test level (sub-steps) as given.
StageBuilder FloorStage(int subSteps = 1) {
  StageBuilder b(20, 15, subSteps);
  b.Floor(14, 0, 19);
  b.Player(5, 13);
  b.Chara(10, 13);
  return b;
}

cComChara& Enemy() { return PlayGlobals().charas.front(); }

// A harness started on a stage, with 256 zeroed common variables.
class FlowStage : public ::testing::Test {
 protected:
  void Start(const StageBuilder& b) {
    PlayState().m_vnCommonVar.assign(kCommonVars, 0);
    ASSERT_TRUE(h.Start(b.stage));
  }
  StageHarness h;
};

// ---------------------------------------------------------------------------------------
// Runner

struct TimingCase {
  const char* name;
  int subSteps;
  std::vector<std::pair<int, int>> commands;  // tenths of a second, parallel
  int completesAt;                            // the call whose Step returns 1
  std::vector<int> firstCall;                 // the call each command first runs in
  std::vector<int> runs;                      // how often each command ran
};

TEST_F(FlowStage, SerialAndParallelTimingTable) {
  const TimingCase cases[] = {
      {"three serial", 1, {{1, 0}, {1, 0}, {1, 0}}, 18, {1, 7, 13}, {6, 6, 6}},
      {"three serial", 2, {{1, 0}, {1, 0}, {1, 0}}, 36, {1, 13, 25}, {12, 12, 12}},
      {"parallel then serial", 1, {{3, 1}, {1, 0}, {1, 0}}, 12, {1, 1, 7}, {12, 6, 6}},
      {"parallel then serial", 2, {{3, 1}, {1, 0}, {1, 0}}, 24, {1, 1, 13}, {24, 12, 12}},
      {"last parallel of 0", 1, {{1, 0}, {0, 1}}, 7, {1, 7}, {6, 1}},
      {"last parallel of 0", 2, {{1, 0}, {0, 1}}, 13, {1, 13}, {12, 1}},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at S=" + std::to_string(c.subSteps));
    StageBuilder b = FloorStage(c.subSteps);
    std::vector<cEdCommand> commands;
    for (size_t k = 0; k < c.commands.size(); ++k) {
      const std::string v = "C" + std::to_string(k + 1);
      commands.push_back(Code(v + " = " + v + " + 1", c.commands[k].first, c.commands[k].second));
    }
    b.stage.m_vChara[0].m_vFlow.push_back(Flow(kNever, commands));
    Start(b);
    ASSERT_EQ(PlayField().settings.nSubSteps, c.subSteps);
    cFlowInstance& flow = P1().m_vFlow[0];
    SetCurrentChara(&P1());
    flow.Start(P1());
    std::vector<int> first(c.commands.size(), 0);
    int completed = 0;
    for (int call = 1; call <= 200 && !completed; ++call) {
      if (flow.Step(P1())) completed = call;
      for (size_t k = 0; k < first.size(); ++k) {
        if (first[k] == 0 && Common(static_cast<int>(k) + 1) > 0) first[k] = call;
      }
    }
    flow.Finish(P1());
    SetCurrentChara(nullptr);
    EXPECT_EQ(completed, c.completesAt);
    EXPECT_EQ(first, c.firstCall);
    std::vector<int> runs;
    for (size_t k = 0; k < c.commands.size(); ++k) runs.push_back(Common(static_cast<int>(k) + 1));
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(flow.m_bRunning, 0);
    for (const cCommandState& state : flow.m_vState) EXPECT_EQ(state.m_nCallsLeft, 0);
  }
}

TEST_F(FlowStage, BeforeStartFlowsRunTheirParallelCommandsOnceAtSetUp) {
  StageBuilder b = FloorStage();
  b.stage.m_vChara[0].m_vFlow.push_back(
      Flow(18, {Code("C1 = C1 + 1"), Code("C2 = C2 + 1", 0, 1), Code("C3 = C3 + 5", 0, 1)}));
  Start(b);
  EXPECT_EQ(Common(1), 0);  // serial: skipped
  EXPECT_EQ(Common(2), 1);
  EXPECT_EQ(Common(3), 5);
  const cFlowInstance& flow = P1().m_vFlow[0];
  EXPECT_EQ(flow.m_bRunning, 0);
  EXPECT_EQ(flow.m_vState[1].m_bDone, 1);
  EXPECT_EQ(flow.m_vState[0].m_bDone, 0);

  // Started from inside another flow's step, the inline run gives that step its flow and
  // command back.
  cFlowInstance outer;
  cCommandState outerCommand;
  SetCurrentChara(&Enemy());
  SetCurrentFlow(&outer);
  SetCurrentCommand(&outerCommand);
  P1().m_vFlow[0].Start(P1());
  EXPECT_EQ(Common(2), 2);
  EXPECT_EQ(CurrentChara(), &Enemy());
  EXPECT_EQ(CurrentFlow(), &outer);
  EXPECT_EQ(CurrentCommand(), &outerCommand);
  EXPECT_EQ(outer.m_bAbortStep, 0);
  SetCurrentChara(nullptr);
  SetCurrentFlow(nullptr);
  SetCurrentCommand(nullptr);
}

TEST_F(FlowStage, FinishAndStop) {
  StageBuilder b = FloorStage();
  b.stage.m_vChara[0].m_vFlow.push_back(Flow(0, {Code("C1 = C1 + 1", 5)}, 3));
  cEdCondition never;  // C0 = 1: false
  never.m_nKind = 1;
  never.m_nValue = 1;
  b.stage.m_vChara[0].m_vFlow[0].m_vCondition.push_back(never);
  Start(b);
  cPlayerChara& p1 = P1();
  cFlowInstance& flow = p1.m_vFlow[0];
  ASSERT_EQ(flow.m_bRunning, 0);

  // Finish on a flow that is not running changes nothing, not even the group flags.
  flow.Finish(p1);
  EXPECT_EQ(p1.m_vSwitch[2][3], 0);
  EXPECT_EQ(p1.m_bResetSwitches, 0);

  // Stop keeps the running flag, ends the commands, marks the group finished, and the
  // runner never steps the flow again.
  SetCurrentChara(&p1);
  flow.Start(p1);
  flow.Step(p1);
  ASSERT_EQ(Common(1), 1);
  flow.Stop(p1);
  EXPECT_EQ(flow.m_bRunning, 1);
  EXPECT_EQ(flow.m_bStopped, 1);
  EXPECT_EQ(flow.m_vState[0].m_nCallsLeft, 0);
  EXPECT_EQ(p1.m_vSwitch[2][3], 1);
  EXPECT_EQ(p1.m_bResetSwitches, 1);
  p1.RunFlows(0);
  EXPECT_EQ(Common(1), 1);
  h.StepFrames(3);
  EXPECT_EQ(Common(1), 1);
}

TEST_F(FlowStage, RunnerEndsAtZeroHpAndADyingCharacterRunsOnlyDeathFlows) {
  StageBuilder b = FloorStage();
  std::vector<cEdFlow>& flows = b.stage.m_vChara[0].m_vFlow;
  cEdCommand kill = Status(0, 1, 0, 0);  // my hp = 0
  flows.push_back(Flow(kNever, {Code("C1 = C1 + 1", 1)}));
  flows.push_back(Flow(kNever, {kill}));
  flows.push_back(Flow(kNever, {Code("C2 = C2 + 1", 1)}));
  flows.push_back(Flow(3, {Code("C3 = C3 + 1", 1)}));
  Start(b);
  cPlayerChara& p1 = P1();
  for (cFlowInstance& flow : p1.m_vFlow) flow.Start(p1);
  EXPECT_EQ(p1.RunFlows(0), 1);
  EXPECT_EQ(p1.m_nHp, 0);
  EXPECT_EQ(Common(1), 1);
  EXPECT_EQ(Common(2), 0);  // after the flow that took the last hit point
  EXPECT_EQ(Common(3), 0);

  p1.RunFlows(1);
  EXPECT_EQ(Common(1), 1);
  EXPECT_EQ(Common(2), 0);
  EXPECT_EQ(Common(3), 1);
}

// ---------------------------------------------------------------------------------------
// Triggers

TEST_F(FlowStage, OneFlowOfAGroupStartsAndTheGroupStaysRun) {
  StageBuilder b = FloorStage();
  std::vector<cEdFlow>& flows = b.stage.m_vChara[1].m_vFlow;  // the enemy
  flows.push_back(Flow(kNever, {Code("C1 = C1 + 1", 1)}, 2));
  flows.push_back(Flow(kNever, {Code("C2 = C2 + 1", 1)}, 2));
  flows[0].m_nTrigger = flows[1].m_nTrigger = 0;
  flows.push_back(Flow(0, {Code("C3 = C3 + 1", 1)}, 4));
  Start(b);
  cComChara& enemy = Enemy();
  enemy.ClearFlowMarks();
  enemy.StartFlowsByTrigger(0);
  EXPECT_EQ(enemy.m_vFlow[0].m_bRunning, 1);
  EXPECT_EQ(enemy.m_vFlow[1].m_bRunning, 0);
  EXPECT_EQ(enemy.m_vFlow[2].m_bRunning, 1);  // another group
  EXPECT_EQ(enemy.m_vSwitch[0][2], 1);
  EXPECT_EQ(enemy.m_vSwitch[1][2], 1);
  EXPECT_EQ(CurrentChara(), nullptr);

  // Next frame: the marks are cleared, the group's run flag is not.
  enemy.ClearFlowMarks();
  EXPECT_EQ(enemy.m_vSwitch[1][2], 0);
  enemy.m_vFlow[0].Finish(enemy);
  enemy.StartFlowsByTrigger(0);
  EXPECT_EQ(enemy.m_vFlow[0].m_bRunning, 0);
  EXPECT_EQ(enemy.m_vFlow[1].m_bRunning, 0);
}

TEST_F(FlowStage, ATriggerTestsAFlowOncePerFrame) {
  StageBuilder b = FloorStage();
  b.stage.m_vChara[1].m_vFlow.push_back(Flow(1, {Code("C1 = C1 + 1")}));
  Start(b);
  cComChara& enemy = Enemy();
  enemy.ClearFlowMarks();
  for (int i = 0; i < 3; ++i) enemy.StartFlowsByTrigger(1);
  EXPECT_EQ(Common(1), 0);  // started, not yet stepped
  EXPECT_EQ(enemy.m_vFlow[0].m_bStarted, 1);
  enemy.RunFlows(0);
  EXPECT_EQ(Common(1), 1);
  enemy.StartFlowsByTrigger(1);  // looked at this frame already
  EXPECT_EQ(enemy.m_vFlow[0].m_bRunning, 0);
  enemy.ClearFlowMarks();
  enemy.StartFlowsByTrigger(1);
  EXPECT_EQ(enemy.m_vFlow[0].m_bRunning, 1);
}

// A grouped "常時" flow holds its group while it runs; when it finishes the group is free
// again, so the first flow of the group starts anew in the next frame.
TEST_F(FlowStage, AGroupedAlwaysFlowStartsAgainOnceItHasFinished) {
  StageBuilder b = FloorStage();
  std::vector<cEdFlow>& flows = b.stage.m_vChara[1].m_vFlow;  // the enemy
  flows.push_back(Flow(0, {Code("C1 = C1 + 1", 1)}, 2));     // 6 calls, then done
  flows.push_back(Flow(0, {Code("C2 = C2 + 1", 1)}, 2));
  Start(b);
  h.StepFrames(30);
  EXPECT_EQ(Common(1), 30);  // five runs back to back, one call a frame
  EXPECT_EQ(Common(2), 0);   // never free when its turn in the order comes
}

// The direction held when a flow starts is what its "入力方向" move follows, whatever is
// held afterwards.
TEST_F(FlowStage, InputDirectionMoveFollowsTheDirectionHeldAtTheStart) {
  StageBuilder b = FloorStage();
  cEdCommand move = Cmd(kCmdLineMove, 5);
  NewMove(move);
  move.GetMove()->m_nDirMode = 0;
  move.GetMove()->m_nDirection = 12;  // "入力方向"
  move.GetMove()->m_nTimingMode = 0;
  move.GetMove()->m_nSpeed = 20;  // 2 dots a frame
  cEdFlow flow = Flow(0, {move});
  flow.m_vKeyCond.push_back(Pressed(11));
  b.stage.m_vChara[0].m_vFlow.push_back(flow);
  Start(b);
  ASSERT_EQ(P1().m_bFacingRight, 0);
  const double x = P1().m_dX;
  h.Step(FrameInput{2, 1});  // → and Z: the flow starts
  h.StepFrames(15, FrameInput{1, 0});  // ← held from then on
  EXPECT_GT(P1().m_dX, x + 16);
}

// A player standing on a platform (a block character) jumps off it when the key goes
// down, whatever the number of sub-steps a frame: the jump leaves in the last sub-step of
// the frame, and the press has lasted exactly that many sub-steps by then.
TEST_F(FlowStage, RiderJumpsOffAPlatformAtEverySubStepCount) {
  for (int subSteps : {1, 3, 10}) {
    SCOPED_TRACE(subSteps);
    StageBuilder b(20, 15, subSteps);
    cEdChara& player = b.Player(5, 8);
    cEdCommand jump = Cmd(kCmdJump);
    jump.m_vParam[0] = 1;  // held through the key sequence
    jump.m_vParam[2] = 4;  // 4 half blocks
    cEdFlow flow = Flow(0, {jump});
    flow.m_vKeyCond.push_back(Pressed(11));
    player.m_vFlow.push_back(flow);
    cEdChara& platform = b.Chara(5, 10);
    platform.m_bBlock = 1;
    platform.m_nFly = 1;
    Start(b);
    ASSERT_EQ(PlayField().settings.nSubSteps, subSteps);
    h.StepFrames(40);
    const cComChara& lift = PlayGlobals().charas.front();
    ASSERT_NE(P1().m_nRiding, 0);
    ASSERT_EQ(P1().m_dFarY + 1, lift.m_dY);
    h.Step(FrameInput{0, 1});
    EXPECT_EQ(P1().m_nRiding, 0);
    EXPECT_LT(P1().m_dVy, 0);
    h.StepFrames(8, FrameInput{0, 1});
    EXPECT_LT(P1().m_dFarY + 1, lift.m_dY - 16);
  }
}

// A line move of a platform: direction (DirectionNames: 2 left, 3 right, 6 up, 7 down) for
// tenths of a second at tenths of a dot a frame.
cEdCommand PlatformMove(int direction, int tenths, int speed) {
  cEdCommand move = Cmd(kCmdLineMove, tenths);
  NewMove(move);
  cEdMove& record = *move.GetMove();
  record.m_nDirMode = 0;
  record.m_nDirection = static_cast<int8_t>(direction);
  record.m_nTimingMode = 0;
  record.m_nSpeed = static_cast<int16_t>(speed);
  record.m_bFlipX = 0;
  return move;
}

struct RideCase {
  const char* name;
  std::vector<cEdCommand> moves;  // the platform's flow, run again and again
  bool summoned;                  // summoned by a character in place of being placed
  int turn;                       // a frame at which the platform turns
};

// A stage of the ride: the player (its only flow the jump of the default player, 7 half
// blocks while Z is held) just above a flying platform at column 10, or above the place
// where a character summons it in the first frame.
StageBuilder RideStage(const RideCase& ride, int subSteps) {
  StageBuilder b(30, 20, subSteps);
  cEdChara& player = b.Player(10, 9);
  cEdCommand jump = Cmd(kCmdJump);
  jump.m_vParam[0] = 1;  // held through the key sequence
  jump.m_vParam[2] = 7;
  cEdFlow flow = Flow(0, {jump});
  flow.m_vKeyCond.push_back(Pressed(11));
  player.m_vFlow.push_back(flow);
  cEdChara platform = b.Chara(10, 10);
  platform.m_bBlock = 1;
  platform.m_nFly = 1;
  platform.m_nActRange = 3;
  platform.m_vFlow.push_back(Flow(0, ride.moves));
  if (ride.summoned) {
    b.stage.m_vPaletteChara.resize(2);
    b.stage.m_vPaletteChara[1] = platform;
    cEdChara& summoner = b.stage.m_vChara.back();  // passes through everything, hurts none
    summoner = b.stage.m_vChara.front();
    summoner.m_vFlow.clear();
    summoner.m_nControl = 1;
    summoner.m_nCellX = 11;  // the summon lands a cell to the left
    summoner.m_nCellY = 10;
    summoner.m_nFly = 1;
    summoner.m_nBodyPower = 0;
    summoner.m_nActRange = 3;
    cEdCommand summon = Cmd(kCmdSummonChara);
    NewShot(summon);
    cEdShot& record = *summon.GetShot();
    record.m_nSummonPalette = 1;  // the stage palette
    record.m_nSummonIndex = 1;
    record.m_nCount = 1;
    record.m_nFormation = kFormationStraightA;
    record.m_nDirection = 0;
    summoner.m_vFlow.push_back(Flow(0, {summon, Cmd(kCmdWait, 9999)}));
  } else {
    b.stage.m_vChara.back() = platform;
  }
  return b;
}

// The platform of the started ride.
const cComChara& Platform() {
  for (const cComChara& chara : PlayGlobals().charas) {
    if (chara.IsBlockChara()) return chara;
  }
  ADD_FAILURE() << "no platform";
  return PlayGlobals().charas.front();
}

// A player riding a moving platform jumps at every press of the jump key: where the
// platform turns, while it moves up or down (faster than the player falls), when it was
// summoned, and when its flow moves it with several commands. The rider has jumped once
// before, so that its jump's flow ends in the frames pressed (timed to end at the turn):
// a press in the frame after it ended is a new press, not the earlier one still held (it
// was lost, held 3 frames or 10).
TEST_F(FlowStage, RiderJumpsAtEveryPressAsThePlatformMoves) {
  const RideCase rides[] = {
      {"turning", {PlatformMove(3, 20, 10), PlatformMove(2, 20, 10)}, false, 120},
      {"vertical", {PlatformMove(6, 15, 10), PlatformMove(7, 15, 10)}, false, 90},
      {"down fast", {PlatformMove(6, 20, 5), PlatformMove(7, 5, 20)}, false, 120},
      {"down faster than a fall", {PlatformMove(6, 30, 10), PlatformMove(7, 1, 120)}, false, 180},
      {"summoned", {PlatformMove(3, 20, 10), PlatformMove(2, 20, 10)}, true, 120},
      {"several commands",
       {PlatformMove(3, 10, 5), Cmd(kCmdWait, 3), PlatformMove(7, 5, 10), PlatformMove(2, 10, 5),
        PlatformMove(6, 5, 10)},
       false, 78},
  };
  constexpr int kFirstJump = 40;  // after the player has landed on the platform
  for (int subSteps : {1, 10}) {
    for (const RideCase& ride : rides) {
      SCOPED_TRACE(std::string(ride.name) + ", sub-steps " + std::to_string(subSteps));
      // The frames the flow of a jump runs.
      Start(RideStage(ride, subSteps));
      h.StepFrames(kFirstJump - 1);
      h.StepFrames(3, FrameInput{0, 1});
      int flowFrames = 3;
      while (P1().m_vFlow[0].m_bRunning && flowFrames < 200) {
        h.Step();
        ++flowFrames;
      }
      ASSERT_LT(flowFrames, 200);
      const int firstJump = ride.turn - flowFrames;  // its flow ends at the turn
      for (int hold : {3, 10}) {
        for (int press = ride.turn - 2; press <= ride.turn + 3; ++press) {
          Start(RideStage(ride, subSteps));
          h.StepFrames(firstJump - 1);
          h.StepFrames(3, FrameInput{0, 1});
          h.StepFrames(press - firstJump - 3);
          const cComChara& platform = Platform();
          ASSERT_NE(P1().m_nRiding, 0) << "press " << press;
          double gap = 0;
          for (int frame = 0; frame < 12; ++frame) {
            h.Step(frame < hold ? FrameInput{0, 1} : FrameInput{});
            gap = std::max(gap, platform.m_dY - (P1().m_dFarY + 1));
          }
          EXPECT_GT(gap, 8) << "no jump at press " << press << " held " << hold;
        }
      }
    }
  }
}

// Key-sequence flows of the player fed through the frames: how often the flow ran.
struct KeyCase {
  const char* name;
  int slot, mirror, holdRepeat;
  std::vector<std::pair<FrameInput, int>> input;  // input held for a number of frames
  int runs;
};

TEST_F(FlowStage, KeySequenceFlowsFollowTheInput) {
  const FrameInput none{0, 0}, z{0, 1}, left{1, 0}, right{2, 0};
  const KeyCase cases[] = {
      {"Z held, no repeat", 11, 0, 0, {{none, 2}, {z, 10}, {none, 2}, {z, 3}}, 2},
      {"Z held, repeat", 11, 0, 1, {{none, 2}, {z, 10}, {none, 2}, {z, 3}}, 13},
      {"mirrored right, facing left", 2, 1, 0, {{none, 2}, {left, 4}, {none, 2}, {right, 4}}, 1},
      {"right, facing left", 2, 0, 0, {{none, 2}, {left, 4}, {none, 2}, {right, 4}}, 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    StageBuilder b = FloorStage();
    cEdFlow flow = Flow(0, {Code("C1 = C1 + 1")});
    flow.m_vKeyCond.push_back(Pressed(c.slot, c.mirror));
    flow.m_bHoldRepeat = static_cast<uint8_t>(c.holdRepeat);
    b.stage.m_vChara[0].m_vFlow.push_back(flow);
    Start(b);
    ASSERT_EQ(P1().m_bFacingRight, 0);
    std::vector<int> startedAt;
    for (const auto& [input, frames] : c.input) {
      for (int i = 0; i < frames; ++i) {
        const int before = Common(1);
        h.Step(input);
        if (Common(1) != before) startedAt.push_back(static_cast<int>(h.trace.size()));
      }
    }
    EXPECT_EQ(Common(1), c.runs);
    // The mirrored step reads the left key, the plain one the right key.
    if (c.slot == 2) {
      EXPECT_EQ(startedAt, std::vector<int>{c.mirror ? 3 : 9});
    }
  }
}

// A key flow without hold-repeat that is busy for a while after its start (a wait) follows
// its key meanwhile: a press in the very frame it is free again starts it anew, while a
// press made during its run and still held then does not.
TEST_F(FlowStage, KeyFlowFollowsItsKeyWhileItRuns) {
  const FrameInput none{0, 0}, z{0, 1};
  for (const bool pressedDuringTheRun : {false, true}) {
    SCOPED_TRACE(pressedDuringTheRun ? "pressed during the run" : "pressed when free");
    StageBuilder b = FloorStage();
    cEdFlow flow = Flow(0, {Code("C1 = C1 + 1"), Cmd(kCmdWait, 2)});
    flow.m_vKeyCond.push_back(Pressed(11));
    b.stage.m_vChara[0].m_vFlow.push_back(flow);
    Start(b);
    h.StepFrames(2);
    h.StepFrames(2, z);
    ASSERT_EQ(Common(1), 1);
    int frames = 0;
    while (P1().m_vFlow[0].m_bRunning && ++frames < 100) {
      h.Step(pressedDuringTheRun && P1().m_vFlow[0].m_nElapsed > 3 ? z : none);
    }
    h.StepFrames(3, z);
    EXPECT_EQ(Common(1), pressedDuringTheRun ? 1 : 2);
  }
}

// ---------------------------------------------------------------------------------------
// Dispatch

TEST_F(FlowStage, NothingKindsAndKindsOutsideTheTableChangeNothing) {
  Start(FloorStage());
  h.StepFrames(2);
  const FrameDigest before = h.Digest();
  const cPlayerChara saved = P1();
  for (int kind : {0, 1, -1, 37, 127, -128}) {
    cEdCommand command = Cmd(0);
    command.m_nType = static_cast<int8_t>(kind);
    command.m_vParam.assign(20, 7);
    command.m_strText = "C1 = 5";
    command.m_nSound = 3;
    cCommandState state;
    state.m_pCommand = &command;
    state.m_nDuration = 6;
    state.Reset();
    SetCurrentChara(&P1());
    for (int call = 0; call < 6; ++call) state.RunFrame();
    SetCurrentChara(nullptr);
    EXPECT_EQ(h.Digest(), before) << kind;
    EXPECT_EQ(P1().m_vVar, saved.m_vVar) << kind;
    EXPECT_EQ(Common(1), 0) << kind;
    EXPECT_TRUE(h.host.sounds.empty()) << kind;
  }
}

TEST_F(FlowStage, ActionCycleActsOnTheFirstCallOfEveryTenthOfASecond) {
  Start(FloorStage(2));
  cEdCommand command = Cmd(kCmdShot, 10);
  cCommandState state;
  state.m_pCommand = &command;
  state.m_nDuration = 10 * 6 * 2;
  state.Reset();
  std::vector<int> acted;
  for (int call = 1; call <= state.m_nDuration; ++call) {
    if (ActsThisCycle(state)) acted.push_back(call);
  }
  std::vector<int> expected;
  for (int call = 1; call <= 109; call += 12) expected.push_back(call);
  EXPECT_EQ(acted, expected);

  // A command of duration 0 is called once, and acts.
  state.m_nDuration = 0;
  state.Reset();
  EXPECT_EQ(ActsThisCycle(state), 1);
}

TEST_F(FlowStage, SoundWhenVisibleIsNotPlayedOffScreen) {
  Start(FloorStage());
  cEdCommand command = Cmd(kCmdShot);
  command.m_nSound = 4;
  cComChara& enemy = Enemy();
  struct Case {
    int onScreen, whenVisible, checkVisible, played;
  };
  const Case cases[] = {{0, 1, 1, 0}, {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}};
  for (const Case& c : cases) {
    enemy.m_bOnScreen = c.onScreen;
    command.m_bSoundOffscreenMute = static_cast<uint8_t>(c.whenVisible);
    h.host.sounds.clear();
    PlayCommandSound(enemy, command, c.checkVisible != 0);
    EXPECT_EQ(h.host.sounds, c.played ? std::vector<int>{16 + 4} : std::vector<int>{})
        << c.onScreen << c.whenVisible << c.checkVisible;
  }
  command.m_nSound = 0;
  h.host.sounds.clear();
  PlayCommandSound(enemy, command, false);
  EXPECT_TRUE(h.host.sounds.empty());
}

TEST_F(FlowStage, CommandAnimationStartsSoThatItEndsWithItsCommand) {
  cVector<cEdAnime>& animes = Database().m_vAnime;
  const cVector<cEdAnime> saved = animes;
  cEdAnime anime;
  anime.m_vFrame.resize(2);
  anime.m_vFrame[0].m_nCell = 4;
  anime.m_vFrame[0].m_nTime = 1;
  anime.m_vFrame[1].m_nCell = 5;
  anime.m_vFrame[1].m_nTime = 1;
  anime.m_vFrame[1].m_bCommand = 1;
  animes.push_back(anime);
  const int index = static_cast<int>(animes.size()) - 1;

  StageBuilder b = FloorStage();
  cEdCommand timed = Code("C1 = C1 + 1", 5);
  timed.m_nAnime = static_cast<int16_t>(index);
  b.stage.m_vChara[0].m_vFlow.push_back(Flow(kNever, {Code("C2 = 1", 3), timed}));
  Start(b);
  cPlayerChara& p1 = P1();
  cFlowInstance& flow = p1.m_vFlow[0];
  ASSERT_EQ(flow.m_vAnimSchedule.size(), 1u);
  // The animation of 12 frames ends when the command starts, at call 18.
  EXPECT_EQ(flow.m_vAnimSchedule[0].nStart, 6);
  SetCurrentChara(&p1);
  flow.Start(p1);
  p1.m_lFlowAnim.clear();
  for (int call = 0; call < 6; ++call) {
    p1.ApplyFlowStepAnims();
    EXPECT_TRUE(p1.m_lFlowAnim.empty()) << call;
    flow.Step(p1);
  }
  p1.ApplyFlowStepAnims();
  SetCurrentChara(nullptr);
  ASSERT_EQ(p1.m_lFlowAnim.size(), 1u);
  const cFlowAnim& started = p1.m_lFlowAnim.front();
  EXPECT_EQ(started.nSerial, flow.m_nRunId);
  EXPECT_EQ(started.bPriority, 1);
  EXPECT_EQ(started.nFramesLeft, 12);
  const cVector<ANIMEFRAME>& frames = started.animator.m_vAnime[0];
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].nTime, 6);
  EXPECT_EQ(frames[1].nTime, 6 + 30 - 1);  // the hold frame lasts the command's time too
  EXPECT_EQ(frames[1].nImage, 5);
  animes = saved;
}

// ---------------------------------------------------------------------------------------
// Status and code commands

TEST_F(FlowStage, StatusCommandOnLiveCharacters) {
  Start(FloorStage());
  cPlayerChara& p1 = P1();
  cComChara& enemy = Enemy();
  enemy.m_pTarget = &p1;
  p1.m_Type.m_nHp = 100;

  // hp 10 of 100, plus 50 % of the maximum.
  p1.m_nHp = 10;
  cEdCommand half = Status(0, 1, 1, 50);
  half.m_vParam[15] = 1;
  CmdStatusBody(p1, half, {});
  EXPECT_EQ(p1.m_nHp, 60);

  // The target's hp set to 0 although invincible, unless parameter 17 asks otherwise.
  p1.m_Type.m_nInvincible = 1;
  cEdCommand zero = Status(1, 1, 0, 0);
  zero.m_vParam[17] = 1;
  CmdStatusBody(enemy, zero, {});
  EXPECT_EQ(p1.m_nHp, 60);
  zero.m_vParam[17] = 0;
  CmdStatusBody(enemy, zero, {});
  EXPECT_EQ(p1.m_nHp, 0);
  EXPECT_EQ(PlayGlobals().bHpCheck, 1);  // another character fell to 0
  p1.m_Type.m_nInvincible = 0;
  PlayGlobals().bHpCheck = 0;

  // "Z座標" 12 stores 7; a maximum hp of 0 takes the hp with it.
  CmdStatusBody(enemy, Status(0, 6, 0, 12), {});
  EXPECT_EQ(enemy.m_Type.m_nZ, 7);
  enemy.m_nHp = 10;
  CmdStatusBody(enemy, Status(0, 3, 0, 0), {});
  EXPECT_EQ(enemy.m_Type.m_nHp, 0);
  EXPECT_EQ(enemy.m_nHp, 0);
  EXPECT_EQ(PlayGlobals().bHpCheck, 0);  // its own flow: the runner sees it

  // Infinite lives stay; the score is the play's.
  PlayState().m_nLives = 999999;
  CmdStatusBody(enemy, Status(2, 4, 2, 1), {});
  EXPECT_EQ(PlayState().m_nLives, 999999);
  CmdStatusBody(enemy, Status(2, 3, 1, 25), {});
  EXPECT_EQ(PlayGlobals().nScore, 25);

  // "止まりやすさ" recomputes the stopping factor.
  CmdStatusBody(enemy, Status(0, 13, 0, 50), {});
  EXPECT_EQ(enemy.m_Type.m_nStopEase, 50);
  EXPECT_DOUBLE_EQ(enemy.m_dFriction, PercentSpeed(50));
}

TEST_F(FlowStage, Status2FlagsOnLiveCharacters) {
  Start(FloorStage());
  cPlayerChara& p1 = P1();
  cComChara& enemy = Enemy();
  auto run = [](cChara& chara, int actor, int flag, int value) {
    cEdCommand command = Cmd(kCmdStatus2);
    command.m_vParam[0] = actor;
    command.m_vParam[1] = flag;
    command.m_vParam[2] = value;
    CmdStatus2Body(chara, command, {});
  };
  run(enemy, 0, 1, 1);
  EXPECT_EQ(enemy.m_Type.m_bTransparent, 1);
  run(enemy, 0, 2, 0);
  EXPECT_EQ(enemy.m_Type.m_bFixDirection, 0);
  run(enemy, 0, 4, 1);
  EXPECT_EQ(enemy.m_Type.m_nInvincible, 1);
  run(enemy, 0, 6, 1);
  EXPECT_EQ(enemy.m_bScrollSync, 1);
  run(enemy, 0, 5, 2);
  EXPECT_EQ(enemy.m_Type.m_nGiant, 2);
  EXPECT_DOUBLE_EQ(enemy.Scale(), 2);

  // Flying: the player only.
  run(enemy, 0, 3, 1);
  EXPECT_EQ(enemy.m_bFlying, 0);
  run(p1, 0, 3, 1);
  EXPECT_EQ(p1.m_bFlying, 1);
  run(p1, 0, 3, 0);
  EXPECT_EQ(p1.m_bFlying, 0);

  // Vanish: the enemy is marked for removal, the player loses its hit points; another
  // character asks for the check after the flows.
  enemy.m_pTarget = &p1;
  run(enemy, 0, 0, 1);
  EXPECT_EQ(enemy.m_bRemove, 1);
  EXPECT_EQ(PlayGlobals().bHpCheck, 0);
  run(enemy, 1, 0, 1);
  EXPECT_EQ(p1.m_nHp, 0);
  EXPECT_EQ(PlayGlobals().bHpCheck, 1);

  // The system's automatic scroll.
  PlayStage().m_nAutoScrollX = 10;
  run(enemy, 2, 0, 1);
  EXPECT_EQ(PlayField().X().m_bAuto, 1);
  EXPECT_GT(PlayField().X().m_dAutoSpeed, 0);
  run(enemy, 2, 0, 0);
  EXPECT_EQ(PlayField().X().m_bAuto, 0);

  // A missing target: nothing.
  enemy.m_pTarget = nullptr;
  run(enemy, 1, 1, 1);
  EXPECT_EQ(p1.m_Type.m_bTransparent, 0);
}

TEST_F(FlowStage, CodeCommandOnLiveCharacters) {
  StageBuilder b = FloorStage();
  b.stage.m_vChara[1].m_vFlow.push_back(
      Flow(kNever, {Code("my.v1 = 5"), Code("tg.hp = tg.hp - 3"), Code("S2 = my.v1 * 2")}));
  Start(b);
  cComChara& enemy = Enemy();
  enemy.m_pTarget = &P1();
  const int hp = P1().m_nHp;
  cFlowInstance& flow = enemy.m_vFlow[0];
  SetCurrentChara(&enemy);
  flow.Start(enemy);
  while (!flow.Step(enemy)) {
  }
  flow.Finish(enemy);
  SetCurrentChara(nullptr);
  EXPECT_EQ(enemy.m_vVar[1], 5);
  EXPECT_EQ(P1().m_nHp, hp - 3);
  EXPECT_EQ(h.scene().m_vStageVar[2], 10);
}

// Assigning "scrlx" or "scrly" sets the axis's automatic scroll again: at once for a
// running axis, stored for one that is off.
TEST_F(FlowStage, ScrollPropertiesSetTheAutomaticScroll) {
  StageBuilder b = FloorStage();
  b.stage.m_nWidth = 60;
  b.stage.m_nScrollModeX = 1;
  b.stage.m_nAutoScrollX = 10;
  Start(b);
  cComChara& enemy = Enemy();
  cScrollAxis& x = PlayField().axis[0];
  cScrollAxis& y = PlayField().axis[1];
  ASSERT_DOUBLE_EQ(x.m_dAutoSpeed, 1);
  CmdRunCodeBody(enemy, Code("sys.scrlx = 30"), {});
  EXPECT_EQ(x.m_bAuto, 1);
  EXPECT_DOUBLE_EQ(x.m_dAutoSpeed, 3);
  const double before = x.m_dPos;
  h.Step();
  EXPECT_DOUBLE_EQ(x.m_dPos, before + 3);

  CmdRunCodeBody(enemy, Code("scrly = -20"), {});
  EXPECT_EQ(y.m_bAuto, 0);
  EXPECT_EQ(y.m_dAutoSpeed, 0);
  CmdRunCodeBody(enemy, Code("C1 = scrly"), {});
  EXPECT_EQ(Common(1), -20);
}

// ---------------------------------------------------------------------------------------
// Conditions 4 to 7

cEdCondition Condition(int kind, int actor, int item, int compare, int operand = 0) {
  cEdCondition c;
  c.m_nKind = static_cast<int8_t>(kind);
  c.m_nActor = static_cast<int8_t>(actor);
  c.m_nItem = static_cast<int8_t>(item);
  c.m_nCompare = static_cast<int8_t>(compare);
  c.m_nIndex = static_cast<int16_t>(operand);
  c.m_nValue = operand;
  return c;
}

TEST_F(FlowStage, ConditionKindsOnLiveCharacters) {
  Start(FloorStage());
  h.StepFrames(3);
  cPlayerChara& p1 = P1();
  cComChara& enemy = Enemy();
  enemy.m_pTarget = &p1;
  enemy.m_Type.m_nHp = 100;

  // Kind 4: hp at least 50 % of the maximum.
  cEdCondition half = Condition(4, 0, 1, 2, 50);
  half.m_bPercent = 1;
  enemy.m_nHp = 49;
  EXPECT_EQ(EvalValueCondition(half, enemy), 0);
  enemy.m_nHp = 50;
  EXPECT_EQ(EvalValueCondition(half, enemy), 1);

  // Kind 5: flag bytes of self and target, the system's scroll.
  enemy.m_Type.m_bTransparent = 1;
  EXPECT_EQ(EvalStatus2Condition(enemy, Condition(5, 0, 1, 0, 1)), 1);
  EXPECT_EQ(EvalStatus2Condition(enemy, Condition(5, 1, 1, 0, 1)), 0);
  EXPECT_EQ(EvalStatus2Condition(enemy, Condition(5, 0, 0, 0, 0)), 0);  // flag 0: false
  EXPECT_EQ(EvalStatus2Condition(enemy, Condition(5, 2, 0, 0, 0)), 1);  // no auto scroll

  // Kind 6: facing, standing, on screen; compare 1 negates.
  enemy.m_bFacingRight = 0;
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 0, 0, 0)), 1);
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 0, 1, 0)), 0);
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 0, 1, 1)), 1);
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 1, 2, 0)), 1);  // the player stands
  p1.m_bFlying = 1;
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 1, 2, 0)), 0);
  p1.m_bFlying = 0;
  enemy.m_bOnScreen = 0;
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 0, 3, 0)), 0);
  enemy.m_pTarget = nullptr;
  EXPECT_EQ(EvalStatus3Condition(enemy, Condition(6, 1, 0, 0)), 0);

  // Kind 7: "前" of 2 half blocks holds with the player 20 dots in front, not behind.
  cEdCondition front = Condition(7, 0, 0, 0, 2);
  front.m_nDirection = 1;
  enemy.m_bFacingRight = 1;
  p1.m_dX = enemy.m_dX + enemy.m_nWidth + 20 - p1.m_nWidth / 2;
  EXPECT_EQ(EvalDistanceCondition(enemy, front), 1);
  front.m_nCompare = 1;
  EXPECT_EQ(EvalDistanceCondition(enemy, front), 0);
  front.m_nCompare = 0;
  p1.m_dX = enemy.m_dX - 20 - p1.m_nWidth;
  EXPECT_EQ(EvalDistanceCondition(enemy, front), 0);
  cEdCondition toTarget = front;
  toTarget.m_nActor = 1;
  EXPECT_EQ(EvalDistanceCondition(enemy, toTarget), 0);  // no target
}

// ---------------------------------------------------------------------------------------
// Passes over the characters while a defeat runs a nested frame loop: the loop's drawing
// removes the characters whose death display ended, and the passes go on from where they
// stand.

cEdCommand GameWait(int tenths) {
  cEdCommand wait = Cmd(kCmdGameWait);
  wait.m_vParam[0] = tenths;
  return wait;
}

// A character of one hit point and the faction given at a stage cell.
cEdChara& Frail(StageBuilder& b, int column, int faction, int bodyPower = 0) {
  cEdChara& chara = b.Chara(column, 13);
  chara.m_nFaction = static_cast<int8_t>(faction);
  chara.m_nHp = 1;
  chara.m_nBodyPower = bodyPower;
  return chara;
}

cComChara& CharaByKey(int32_t key) {
  for (cComChara& chara : PlayGlobals().charas) {
    if (chara.m_nKey == key) return chara;
  }
  ADD_FAILURE() << "no character " << key;
  return PlayGlobals().charas.front();
}

bool InPlay(int32_t key) {
  for (const cComChara& chara : PlayGlobals().charas) {
    if (chara.m_nKey == key) return true;
  }
  return false;
}

// A (faction 1) meets B1 and B2 (faction 2), all of one hit point and body power 1. B1's
// death flow waits: in that wait A, already defeated by B1 and without a death display,
// leaves play, and the pass over A's pairs ends there (it read freed memory before); B1's
// display ends with the frame.
TEST_F(FlowStage, BodyContactPassSurvivesADefeatThatWaits) {
  StageBuilder b(20, 15, 1);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  Frail(b, 10, 1, 1);                                          // A, key 1
  Frail(b, 10, 2, 1).m_vFlow.push_back(Flow(3, {GameWait(3)}));  // B1, key 2
  Frail(b, 10, 2, 1);                                          // B2, key 3
  Start(b);
  h.Step();
  EXPECT_EQ(h.loops.runs.size(), 1u);
  EXPECT_FALSE(InPlay(1));
  EXPECT_FALSE(InPlay(2));
  EXPECT_TRUE(PlayGlobals().factionCharas[1].empty());
  EXPECT_EQ(CharaByKey(3).m_nHp, 1);
  EXPECT_FALSE(CharaByKey(3).IsDying());
}

// The mirror: A's death flow waits, and in that wait B1, whose hit on A defeated it, leaves
// play (defeated there as the wait starts, without a death display). B1's own hit is not
// resolved then, and B2, the character after it in its faction's list, keeps its hit
// point (it took B1's defeat before, or the pass read past the list when B1 was last).
TEST_F(FlowStage, BodyContactPassSurvivesTheOtherLeavingInAWait) {
  StageBuilder b(20, 15, 1);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  Frail(b, 10, 1, 1).m_vFlow.push_back(Flow(3, {GameWait(3)}));  // A, key 1
  Frail(b, 10, 2, 1);                                          // B1, key 2
  Frail(b, 15, 2, 1);                                          // B2, key 3, apart
  Start(b);
  h.loops.beforeRun = [](NestedLoop) { DefeatChara(CharaByKey(2)); };
  h.Step();
  h.loops.beforeRun = nullptr;
  EXPECT_EQ(h.loops.runs.size(), 1u);
  EXPECT_FALSE(InPlay(2));
  ASSERT_TRUE(InPlay(3));
  EXPECT_EQ(CharaByKey(3).m_nHp, 1);
  EXPECT_FALSE(CharaByKey(3).IsDying());
}

// A piercing shot over C1, C2 and C3 of one faction: C1 falls, then C2, whose death flow
// waits; C1 leaves play in that wait, and the shot still meets C3 (the list shrank under
// the pass before).
TEST_F(FlowStage, ShotPassMeetsEveryCharacterWhenADefeatWaits) {
  StageBuilder b(20, 15, 1);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  Frail(b, 10, 1);                                          // C1, key 1
  Frail(b, 10, 1).m_vFlow.push_back(Flow(3, {GameWait(3)}));  // C2, key 2
  Frail(b, 10, 1);                                          // C3, key 3
  Start(b);
  cShotObject shot;
  shot.m_nFaction = 0;
  shot.m_nPower = 1;
  shot.m_bTravelling = 1;
  shot.m_bPierceCharas = 1;
  shot.m_rcCharaBox = RectD{0, 0, 4000, 4000};
  shot.m_bPresent = shot.m_bOnScreen = 1;
  AddShot(shot);
  EXPECT_EQ(ResolveContacts(h.scene().m_vContactSubSteps, 1), 0);
  EXPECT_EQ(h.loops.runs.size(), 1u);
  EXPECT_FALSE(InPlay(1));
  EXPECT_TRUE(CharaByKey(2).IsDying());
  EXPECT_TRUE(CharaByKey(3).IsDying());
  EXPECT_EQ(PlayGlobals().shots.front().m_vHitKeys, (std::vector<int32_t>{1, 2, 3}));
}

// ---------------------------------------------------------------------------------------
// The hit-point check a command asks for

// An enemy's code command takes the other enemy's last hit point: the check after that
// run of its flows kills it (system sound 9 with the death-effect option on), and the
// next run of any flows clears the request, so the dying character is not killed again
// in the sub-step that follows (the frame's drawing then ends its death display).
TEST_F(FlowStage, HitPointCheckRunsOnceAfterTheFlowsThatAskedForIt) {
  const int32_t option = SystemData().m_bCommandKillEffect;
  SystemData().m_bCommandKillEffect = 1;
  StageBuilder b(20, 15, 2);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  b.Chara(10, 13).m_vFlow.push_back(Flow(0, {Code("tg.hp = 0")}, 1));  // once in its life
  b.Chara(14, 13);
  Start(b);
  cComChara& killer = CharaByKey(1);
  killer.m_pTarget = &CharaByKey(2);
  h.StepFrames(10);
  EXPECT_FALSE(InPlay(2));
  EXPECT_EQ(std::count(h.host.sounds.begin(), h.host.sounds.end(), 9), 1);
  EXPECT_EQ(PlayGlobals().bHpCheck, 0);

  // Every run of a character's flows starts with the request cleared.
  for (cChara* chara : {static_cast<cChara*>(&P1()), static_cast<cChara*>(&killer)}) {
    PlayGlobals().bHpCheck = 1;
    chara->RunFlows(0);
    EXPECT_EQ(PlayGlobals().bHpCheck, 0) << chara->m_nKey;
  }
  SystemData().m_bCommandKillEffect = option;
}

// ---------------------------------------------------------------------------------------
// The player's jump by its key

// A jump flow as the default player has: Z, not repeated while held, a jump of 7 half
// blocks whose height follows the key.
constexpr double kJumpFloorTop = (14 + 10) * 32;
StageBuilder JumpStage() {
  StageBuilder b(20, 15, 10);
  b.Floor(14, 0, 19);
  cEdChara& player = b.Player(5, 13);
  cEdCommand jump = Cmd(kCmdJump);
  jump.m_vParam[0] = 1;
  jump.m_vParam[2] = 7;
  jump.m_nSound = 3;
  cEdFlow flow = Flow(0, {jump});
  flow.m_vKeyCond.push_back(Pressed(11));
  player.m_vFlow.push_back(flow);
  return b;
}

// Every press of Z made while standing jumps, whether it is let go while the jump command
// still runs or only after its time ran out in the air; a Z still held from before the
// landing does not jump again.
TEST_F(FlowStage, EveryPressOfTheJumpKeyOnTheGroundJumps) {
  // The command lasts 24 frames; a full jump 41.
  struct Case {
    const char* name;
    int holdRepeat, hold, period, presses, jumps;
  };
  const Case cases[] = {{"let go while the command runs", 0, 4, 80, 4, 4},
                        {"let go in the air after the command", 0, 30, 80, 4, 4},
                        {"held through the landing", 0, 120, 160, 1, 1},
                        {"held through the landing, repeated", 1, 120, 160, 1, 1},
                        {"let go in the air, repeated", 1, 30, 80, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageBuilder b = JumpStage();
    b.stage.m_vChara[0].m_vFlow[0].m_bHoldRepeat = static_cast<uint8_t>(c.holdRepeat);
    Start(b);
    ASSERT_EQ(P1().m_vFlow[0].m_vState[0].m_nDuration, 24 * 10);
    h.host.sounds.clear();
    h.StepFrames(5);  // on the floor
    for (int press = 0; press < c.presses; ++press) {
      for (int frame = 0; frame < c.period; ++frame) {
        h.Step({0, static_cast<uint16_t>(frame < c.hold ? 1 : 0)});
      }
      ASSERT_GT(P1().m_dFarY, kJumpFloorTop - 2) << "press " << press;  // back down
    }
    EXPECT_EQ(std::count(h.host.sounds.begin(), h.host.sounds.end(), 16 + 3), c.jumps);
  }
}

// ---------------------------------------------------------------------------------------
// The ground-turn move at another character, through the contacts of the frame

TEST_F(FlowStage, GroundTurnMoveTurnsAtACharacterItRunsInto) {
  StageBuilder b(20, 15, 2);
  b.Floor(14, 0, 19);
  b.Player(1, 13);
  cEdChara& walker = b.Chara(6, 13);  // faction 1
  walker.m_bFaceRight = 1;
  cEdCommand walk = Cmd(kCmdGroundMove, 50);
  NewMove(walk);
  walk.GetMove()->m_nSpeed = 10;  // a dot a frame
  walker.m_vFlow.push_back(Flow(0, {walk}));
  b.Chara(10, 13).m_nFaction = 2;  // stands in its way
  Start(b);
  cComChara& mover = CharaByKey(1);
  const double wall = CharaByKey(2).m_dX;
  double furthest = mover.m_dX;
  for (int frame = 0; frame < 200; ++frame) {
    h.Step();
    furthest = std::max(furthest, mover.m_dX);
  }
  EXPECT_EQ(mover.m_bFacingRight, 0);
  EXPECT_LT(furthest, wall);
  EXPECT_LT(mover.m_dX, furthest - 50);
}

// ---------------------------------------------------------------------------------------
// Replays of real flows

// The player flies with Z and walks (falls) with X, and scores while → is held; the
// enemies add a random amount to the score and set the player's hp at random.
StageBuilder KeyFlowStage() {
  StageBuilder b(30, 15);
  b.Floor(14, 0, 29);
  cEdChara& player = b.Player(5, 5);
  player.m_nFly = 1;
  cEdCommand fly = Cmd(kCmdStatus2);
  fly.m_vParam = {0, 3, 1};
  cEdCommand walk = fly;
  walk.m_vParam[2] = 0;
  cEdFlow up = Flow(0, {fly});
  up.m_vKeyCond.push_back(Pressed(11));
  cEdFlow down = Flow(0, {walk});
  down.m_vKeyCond.push_back(Pressed(12));
  cEdFlow score = Flow(0, {Code("sys.score = sys.score + 2")});
  score.m_vKeyCond.push_back(Pressed(2));
  score.m_bHoldRepeat = 1;
  player.m_vFlow.push_back(up);
  player.m_vFlow.push_back(down);
  player.m_vFlow.push_back(score);
  for (int column : {12, 18}) {
    cEdChara& enemy = b.Chara(column, 13);
    enemy.m_vFlow.push_back(Flow(0, {Code("sys.score = sys.score + rand(0, 3)", 2)}));
    enemy.m_vFlow.push_back(Flow(0, {Code("pl.hp = 5 + rand(0, 5)", 5)}));
  }
  return b;
}

FrameInput KeyFlowInput(int frame) {
  FrameInput in;
  in.dir = static_cast<uint16_t>((frame / 29) % 3 == 1 ? 2 : 0);
  const int phase = frame % 90;
  in.buttons = static_cast<uint16_t>(phase < 5 ? 1 : (phase >= 40 && phase < 44) ? 2 : 0);
  return in;
}

class FlowReplay : public FlowStage {
 protected:
  ReplayScope replay{"flow_play_test.rplx_690"};
  const char* const kPath = replay.path;
};

TEST_F(FlowReplay, KeyFlowsAndRandomFlowsPlayBackFrameByFrame) {
  Start(KeyFlowStage());
  for (int frame = 0; frame < 1000; ++frame) h.Step(KeyFlowInput(frame));
  const std::vector<FrameDigest> recorded = h.trace;
  // The flows did act: the player fell and flew, scored, and the enemies drew.
  EXPECT_NE(recorded.front().random, recorded.back().random);
  EXPECT_GT(recorded.back().score, 0);
  double highest = recorded.front().y, lowest = recorded.front().y;
  for (const FrameDigest& d : recorded) {
    highest = std::min(highest, d.y);
    lowest = std::max(lowest, d.y);
  }
  EXPECT_GT(lowest - highest, 100);
  ASSERT_EQ(Recorder(0).Save(kPath, PlayStage(), StartStateStage(), ReplayStartState(0)), 1);

  g_nPlayMode = kModeReplay;
  PlayState().m_vnCommonVar.assign(kCommonVars, 0);
  PlayGlobals().nScore = 0;
  ASSERT_TRUE(h.Start(StartStateStage()));
  PlayStage().m_strPath = kPath;
  for (int frame = 0; frame < 1000; ++frame) h.Step(FrameInput{8, 0xFF});
  EXPECT_EQ(FirstDifference(recorded, h.trace), "");
}

}  // namespace
