// The speed or duration of a movement command from its distance.
#include <gtest/gtest.h>

#include "game/flow/command_timing.h"
#include "game/play/flow_services.h"
#include "project/command.h"
#include "project/move_shot.h"

namespace {

// Each case runs CalcMoveTiming on a move record and checks the duration and speed it writes back.
// One distance step is 16, so 3 steps at speed 0.5 give 48 / 0.5 = 96 ticks, and 48 with unit 1
// gives the same 96. In the per-clone case, 1 + 2 × clone 1 = 3 also gives 96. In the truncated
// case, 16 / 0.3 = 53.3 becomes 53.
TEST(CommandTimingTest, SpeedOrDurationFromTheDistance) {
  struct Case {
    const char* name;
    int mode, distance, perClone, unit;
    int16_t clone;
    int32_t duration;
    double speed;
    int32_t expectedDuration;
    double expectedSpeed;
  } cases[] = {
      {"speed and 3 half blocks", 2, 3, 0, 0, 0, 7, 0.5, 96, 0.5},
      {"time and 3 half blocks", 1, 3, 0, 0, 0, 96, 7.0, 96, 0.5},
      {"speed and 48 dots", 2, 48, 0, 1, 0, 7, 0.5, 96, 0.5},
      {"per clone step", 2, 1, 2, 0, 1, 7, 0.5, 96, 0.5},
      {"truncated towards zero", 2, 1, 0, 0, 0, 7, 0.3, 53, 0.3},
      {"backwards", 2, -1, 0, 0, 0, 7, 0.3, -53, 0.3},
      // 16 / 0.7 = 22.86: truncated, where rounding would give 23 (and -23 backwards).
      {"truncated, not rounded", 2, 1, 0, 0, 0, 7, 0.7, 22, 0.7},
      {"backwards, truncated, not rounded", 2, -1, 0, 0, 0, 7, 0.7, -22, 0.7},
      {"speed 0: no motion, complete now", 2, 3, 0, 0, 0, 7, 0.0, 0, 0.0},
      {"duration 0: no motion, complete now", 1, 3, 0, 0, 0, 0, 2.0, 0, 0.0},
      {"time and speed given", 0, 3, 0, 0, 0, 7, 2.0, 7, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cEdMove move;
    move.m_nTimingMode = static_cast<int8_t>(c.mode);
    move.m_nDistance = static_cast<int16_t>(c.distance);
    move.m_nDistancePerClone = static_cast<int16_t>(c.perClone);
    move.m_nDistanceUnit = static_cast<int8_t>(c.unit);
    // Duration and speed are in-out values. Mode 2 keeps the speed and derives the duration, mode
    // 1 keeps the duration and derives the speed, and mode 0 keeps both. A zero speed or duration
    // leaves both at 0.
    int32_t duration = c.duration;
    double speed = c.speed;
    CalcMoveTiming(move, c.clone, duration, speed);
    EXPECT_EQ(duration, c.expectedDuration);
    EXPECT_DOUBLE_EQ(speed, c.expectedSpeed);
  }
}

TEST(CommandTimingTest, CommandStateTakesItsMovementRecord) {
  cEdCommand command;
  NewMove(command);
  command.GetMove()->m_nTimingMode = 2;
  command.GetMove()->m_nDistance = 3;
  command.GetMove()->m_nDistanceUnit = 0;
  cCommandState state;
  state.m_dSpeed = 0.5;
  // CalcDuration takes the speed from the state and the move from the command, so 3 steps at 0.5
  // give 96.
  state.CalcDuration(command, 0);
  EXPECT_EQ(state.m_nDuration, 96);

  cEdCommand still;  // no movement record: nothing changes
  // m_nDuration still holds the 96 from the previous call, which shows that a command without a
  // move record leaves it unchanged.
  state.CalcDuration(still, 0);
  EXPECT_EQ(state.m_nDuration, 96);
}

}  // namespace
