#include "game/play/player_chara.h"

#include <cmath>

double JumpHeightForSpeed(double speed, double fastSpeed, double fastHeight, double slowSpeed,
                          double slowHeight, double timeScale) {
  const double s = std::fabs(speed);
  const double m = fastSpeed / (10 * timeScale);
  const double n = slowSpeed / (10 * timeScale);
  if (s >= m) return fastHeight;
  if (s <= n) return slowHeight;
  return (fastHeight - slowHeight) * s / m + slowHeight;
}
