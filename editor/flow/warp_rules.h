#pragma once
// The enable rules of the warp and target pages, as functions of the values their
// controls show.

#include <cstdint>
#include <utility>
#include <vector>

// The warp page: by direction and distance (from itself or from its target) the
// direction, the distance and its clone factor; by target coordinates the target type,
// the coordinates, the offsets and the two flip checks, which only relative coordinates
// keep: absolute and screen coordinates disable them and clear their ticks.
struct WarpView {
  std::vector<std::pair<uint16_t, bool>> enables;
  bool clearFlips = false;
};
WarpView WarpEnables(int dirMode, int targetMode);

// What the target page shows that its rule reads.
struct TargetShown {
  int target = 0;          // 1390
  bool allForces = false;  // 1397 "全勢力"
  bool byId = false;       // 1395 "対象キャラID"
};
// The player and the character itself disable every filter. The nearest character
// enables the range and the six checks, a character by ID the six checks only; for both
// the force edit follows "全勢力" unticked and the ID edit follows "対象キャラID".
std::vector<std::pair<uint16_t, bool>> TargetEnables(const TargetShown& shown);
