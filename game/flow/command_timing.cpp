/*
 * Derives the missing half of a movement command's timing from its move record, writing the result
 * straight into the command state's duration and speed.
 */
#include "game/flow/command_timing.h"

#include <cmath>

#include "game/play/flow_services.h"
#include "project/command.h"
#include "project/move_shot.h"

void CalcMoveTiming(const cEdMove& move, int16_t clone, int32_t& duration, double& speed) {
  double distance = move.m_nDistance;
  if (move.m_nDistancePerClone != 0) distance += static_cast<double>(clone) * move.m_nDistancePerClone;
  if (move.m_nDistanceUnit != 1) distance *= 16;
  switch (move.m_nTimingMode) {
    case 1:
      speed = duration != 0 ? distance / duration : 0;
      break;
    case 2: {
      if (speed == 0) {
        duration = 0;
        break;
      }
      const double frames = std::trunc(distance / speed);
      // The frame count is clamped before the cast because a tiny speed can give more frames than
      // int32 holds; for example, distance 160 at speed 0.5 gives 320.
      duration = frames >= INT32_MAX ? INT32_MAX
                 : frames <= INT32_MIN ? INT32_MIN
                                       : static_cast<int32_t>(frames);
      break;
    }
  }
}

void cCommandState::CalcDuration(const cEdCommand& command, int16_t clone) {
  if (const cEdMove* move = command.GetMove()) CalcMoveTiming(*move, clone, m_nDuration, m_dSpeed);
}
