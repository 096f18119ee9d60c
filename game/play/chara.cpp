#include "game/play/chara.h"

#include <algorithm>
#include <cmath>

#include "game/play/play_field.h"

int32_t CommandFrames(int32_t timePerClone, int16_t clone, int32_t time, int subSteps) {
  return (timePerClone * clone + time) * subSteps * 6;
}

double CommandSpeed(double speedPerClone, int16_t clone, double speed, double timeScale) {
  return (speedPerClone * clone + speed) * 0.1 / timeScale;
}

double JumpSpeedFor(double height, int computer) {
  const cPlaySettings& s = PlayField().settings;
  const double g = s.dGravity;
  double v = (-g - std::sqrt(g * (g + 8 * height))) / 2;
  if (computer == 0) v *= 0.99 - 0.025 * s.dGravitySetting;
  return v;
}

int32_t JumpFrames(int32_t height16, int computer) {
  const cPlaySettings& s = PlayField().settings;
  const double v = JumpSpeedFor(16.0 * height16, computer);
  const int32_t subSteps = std::max(1, s.nSubSteps);
  const int32_t steps = static_cast<int32_t>(s.dTime - v / s.dGravity);
  return steps / subSteps / 6 + 1;
}

cAnimScheduleEntry ScheduleAnimation(int32_t commandStart, int32_t frames, int subSteps) {
  cAnimScheduleEntry entry;
  const int32_t length = frames * subSteps;
  if (commandStart >= length) {
    entry.nStart = commandStart - length;
    entry.nSkipped = 0;
    entry.nShown = frames;
  } else {
    entry.nStart = 0;
    entry.nSkipped = std::min((length - commandStart) / std::max(1, subSteps), frames);
    entry.nShown = frames - entry.nSkipped;
  }
  return entry;
}

cHitBox HitBoxFor(int bottomAligned, int32_t w, int32_t h, int32_t graphicOffsetX,
                  int32_t graphicOffsetY) {
  cHitBox box;
  box.x = 16 - graphicOffsetX - w / 2;
  box.y = bottomAligned ? 32 - graphicOffsetY - h : 16 - graphicOffsetY - h / 2;
  box.w = w;
  box.h = h;
  return box;
}

int ChooseFlowAnim(const std::vector<cFlowAnimChoice>& entries) {
  int chosen = -1;
  bool ranOut = false;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const cFlowAnimChoice& e = entries[static_cast<size_t>(i)];
    if (e.bPaused) continue;
    if (chosen < 0) {
      chosen = i;
    } else if (ranOut) {
      if (e.nFramesLeft <= 0 && e.nFramesLeft > entries[static_cast<size_t>(chosen)].nFramesLeft) {
        chosen = i;
      }
      continue;
    } else if (e.bPriority && e.nFramesLeft > 0 &&
               entries[static_cast<size_t>(chosen)].nFramesLeft > e.nFramesLeft) {
      chosen = i;
    }
    if (e.bPriority && e.nFramesLeft <= 0) {
      ranOut = true;
      chosen = i;
    }
  }
  return chosen;
}
