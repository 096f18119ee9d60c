// Flow control and the game wait on a stage of the harness, with the real flow runner.
#include <gtest/gtest.h>

#include <vector>

#include "game/flow/flow_context.h"
#include "game/flow/scene_commands.h"
#include "game/play/chara.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "project/flow.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

cEdCommand Command(int kind, std::vector<int32_t> params = {}, int time = 0) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(kind);
  command.m_nTime = static_cast<int16_t>(time);
  command.m_vParam.clear();
  for (int32_t p : params) command.m_vParam.push_back(p);
  return command;
}

cEdFlow Flow(int id, std::vector<cEdCommand> commands) {
  cEdFlow flow;
  flow.m_nFlowId = static_cast<int8_t>(id);
  flow.m_nTrigger = 0;
  flow.m_vCommand.clear();
  for (cEdCommand& command : commands) flow.m_vCommand.push_back(command);
  return flow;
}

class FlowControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StageBuilder b(20, 15);
    b.Floor(14, 0, 19);
    b.Player(2, 13);
    ASSERT_TRUE(h_.Start(b.stage));
    chara_ = &P1();
  }
  // Gives the player these flows (replacing its own) and starts them all.
  void GiveFlows(std::vector<cEdFlow> flows) {
    cVector<cEdFlow> list;
    for (cEdFlow& flow : flows) list.push_back(flow);
    chara_->RemoveFlows(0);
    chara_->m_Type.m_vFlow.clear();
    chara_->AddFlows(list, 0, 1, -1);
    for (cFlowInstance& flow : chara_->m_vFlow) flow.Start(*chara_);
    SetCurrentChara(chara_);
  }
  cFlowInstance& FlowAt(int i) { return chara_->m_vFlow[i]; }

  StageHarness h_;
  cChara* chara_ = nullptr;
};

// "開始" on its own flow ends the step; the next call begins again from the first command.
TEST_F(FlowControlTest, StartOnItsOwnFlowRestartsFromTheFirstCommand) {
  GiveFlows({Flow(1, {Command(kCmdWait), Command(kCmdFlowOp, {0, 0, 0}),
                      Command(kCmdWait, {}, 1)})});
  cFlowInstance& flow = FlowAt(0);
  EXPECT_EQ(flow.Step(*chara_), 0);
  EXPECT_EQ(flow.m_nCurrent, 1);
  EXPECT_EQ(flow.Step(*chara_), 0);  // the start: the step ends here
  EXPECT_EQ(flow.m_bRunning, 1);
  EXPECT_EQ(flow.m_nCurrent, 0);
  EXPECT_EQ(flow.m_vState[0].m_bDone, 0);
  EXPECT_EQ(flow.Step(*chara_), 0);  // the first command again
  EXPECT_EQ(flow.m_vState[0].m_bDone, 1);
  EXPECT_EQ(flow.m_nCurrent, 1);
}

// Each operation on a selection of the character's flows: the running flow (0), the
// others, and the flows of id 2 (two of them); id 0 never matches.
TEST_F(FlowControlTest, OperationsOnTheSelectedFlows) {
  struct Case {
    const char* name;
    int operation, selection, id;
    // Per flow (running, id 2, id 2, id 3): running, paused, stopped, deleted.
    int running[4], paused[4], stopped[4], deleted[4];
  };
  const Case cases[] = {
      {"end the others", 1, 1, 0, {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"end this one", 1, 0, 0, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"pause by id", 2, 2, 2, {1, 1, 1, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"id 0 matches nothing", 2, 2, 0, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"delete by id", 4, 2, 3, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}},
      {"stop by id", 5, 2, 2, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    GiveFlows({Flow(1, {Command(kCmdWait, {}, 1)}), Flow(2, {Command(kCmdWait, {}, 1)}),
               Flow(2, {Command(kCmdWait, {}, 1)}), Flow(3, {Command(kCmdWait, {}, 1)})});
    ControlFlows(*chara_, &FlowAt(0), c.operation, c.selection, c.id);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(FlowAt(i).m_bRunning, c.running[i]) << c.name << " flow " << i;
      EXPECT_EQ(FlowAt(i).m_bPaused, c.paused[i]) << c.name << " flow " << i;
      EXPECT_EQ(FlowAt(i).m_bStopped, c.stopped[i]) << c.name << " flow " << i;
      EXPECT_EQ(FlowAt(i).m_bDeleted, c.deleted[i]) << c.name << " flow " << i;
    }
    EXPECT_EQ(chara_->m_bRemoveFlows, c.operation == 4 ? 1 : 0) << c.name;
    chara_->m_bRemoveFlows = 0;
  }
}

// A flow paused by another one and resumed later goes on from the command it had reached.
TEST_F(FlowControlTest, PausedFlowResumesWhereItStopped) {
  GiveFlows({Flow(1, {Command(kCmdFlowOp, {2, 2, 2}), Command(kCmdWait, {}, 1),
                      Command(kCmdFlowOp, {3, 2, 2}), Command(kCmdWait, {}, 1)}),
             Flow(2, {Command(kCmdWait), Command(kCmdWait), Command(kCmdWait, {}, 1)})});
  cFlowInstance& other = FlowAt(1);
  other.Step(*chara_);
  other.Step(*chara_);
  ASSERT_EQ(other.m_nCurrent, 2);
  FlowAt(0).Step(*chara_);  // pauses flow 2
  EXPECT_EQ(other.m_bPaused, 1);
  EXPECT_EQ(FlowAt(0).m_bRunning, 1);
  // The wait, then the resume.
  for (int i = 0; i < 1000 && other.m_bPaused; ++i) FlowAt(0).Step(*chara_);
  EXPECT_EQ(other.m_bPaused, 0);
  EXPECT_EQ(FlowAt(0).m_nCurrent, 3);
  EXPECT_EQ(other.m_nCurrent, 2);
  EXPECT_EQ(other.m_vState[1].m_bDone, 1);
  EXPECT_EQ(other.m_vState[2].m_bDone, 0);
}

// The game wait: a wait entry in the modal list while the nested loop runs with the wait
// record of n frames, removed afterwards; a wait of 0 returns at once.
TEST_F(FlowControlTest, GameWaitRunsTheNestedLoopWithItsEntry) {
  size_t entriesDuringLoop = 0;
  int32_t framesOfEntry = -1;
  std::vector<ModalWait> waits;  // the scene's wait record as each loop starts
  h_.loops.beforeRun = [&](NestedLoop) {
    entriesDuringLoop = PlayGlobals().modals.size();
    framesOfEntry = PlayGlobals().modals.back().m_nFramesLeft;
    waits.push_back(h_.scene().m_ModalWait);
  };
  const size_t runsBefore = h_.loops.runs.size();
  cCommandBodyArgs args;
  CmdGameWaitBody(*chara_, Command(kCmdGameWait, {0}), args);
  CmdGameWaitBody(*chara_, Command(kCmdGameWait, {3}), args);
  ASSERT_EQ(h_.loops.runs.size(), runsBefore + 2);
  EXPECT_EQ(h_.loops.runs.back(), NestedLoop::Pause);
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].nFramesLeft, 0);
  EXPECT_EQ(waits[1].nKind, 0);
  EXPECT_EQ(waits[1].bWaitKey, 0);
  EXPECT_EQ(waits[1].nFramesLeft, 18);
  EXPECT_EQ(entriesDuringLoop, 1u);
  EXPECT_EQ(framesOfEntry, 18);
  EXPECT_TRUE(PlayGlobals().modals.empty());
}

}  // namespace
