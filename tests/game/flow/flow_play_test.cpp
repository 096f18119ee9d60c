// The flow interpreter on live characters, over the stage harness.
#include <gtest/gtest.h>

#include "game/flow/dispatch.h"
#include "game/play/chara.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

TEST(FlowDispatch, KindOutsideTheTableActsAsNothing) {
  StageHarness h;
  StageBuilder b(20, 15);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  ASSERT_TRUE(h.Start(b.stage));
  cEdCommand command;
  cCommandState state;
  state.m_pCommand = &command;
  for (int kind : {-1, 0, 1, 37, 127}) {
    command.m_nType = static_cast<int8_t>(kind);
    const double x = P1().m_dX;
    DispatchCommand(P1(), state);
    EXPECT_EQ(P1().m_dX, x) << kind;
  }
  h.StepFrames(10);
}

}  // namespace
