/*
 * Turns the values shown on the warp and target pages into lists of control id and enabled flag,
 * which the pages then apply. The constants are the combo indices the rules test.
 */
#include "editor/flow/warp_rules.h"

#include "editor/flow/warp_pages_rc.h"

namespace {
constexpr int kWarpToCoordinates = 2;  // "目標座標で指定"
constexpr int kAbsolute = 1;           // "絶対座標"
constexpr int kScreen = 2;             // "画面座標"
constexpr int kNearestChara = 2;       // "最も近いキャラ"
constexpr int kCharaById = 3;          // "キャラ(キャラIDで指定)"
}  // namespace

WarpView WarpEnables(int dirMode, int targetMode) {
  const bool toCoordinates = dirMode == kWarpToCoordinates;
  WarpView view;
  for (int id : {IDC_MOVE_DIRECTION, IDC_MOVE_DISTANCE, IDC_MOVE_CLONE_DISTANCE}) {
    view.enables.emplace_back(static_cast<uint16_t>(id), !toCoordinates);
  }
  for (int id : {IDC_MOVE_TARGET_MODE, IDC_MOVE_TARGET_X, IDC_MOVE_TARGET_X_DOTS,
                 IDC_MOVE_TARGET_Y, IDC_MOVE_TARGET_Y_DOTS}) {
    view.enables.emplace_back(static_cast<uint16_t>(id), toCoordinates);
  }
  // Absolute and screen coordinates have no facing to mirror by.
  const bool flips = toCoordinates && targetMode != kAbsolute && targetMode != kScreen;
  view.enables.emplace_back(static_cast<uint16_t>(IDC_MOVE_FLIP_X), flips);
  view.enables.emplace_back(static_cast<uint16_t>(IDC_MOVE_FLIP_Y), flips);
  // Ticks are cleared only in coordinate mode. With dirMode 0 or 1 the flips are disabled but keep
  // their ticks; dirMode 2 with targetMode 1 gives flips false and clearFlips true.
  view.clearFlips = toCoordinates && !flips;
  return view;
}

std::vector<std::pair<uint16_t, bool>> TargetEnables(const TargetShown& shown) {
  // Filtering applies to target values 2 and 3. For example, target 3 with byId ticked and
  // allForces unticked enables the force edit, the ID edit and the six checks, but not the range.
  const bool filtered = shown.target == kNearestChara || shown.target == kCharaById;
  std::vector<std::pair<uint16_t, bool>> enables = {
      {IDC_TARGET_RANGE, shown.target == kNearestChara},
      {IDC_TARGET_FORCE, filtered && !shown.allForces},
      {IDC_TARGET_ID, filtered && shown.byId},
  };
  for (int id : {IDC_TARGET_ALL_FORCES, IDC_TARGET_BY_ID, IDC_TARGET_NOT_SELF,
                 IDC_TARGET_NOT_HIT_INVINCIBLE, IDC_TARGET_NOT_PASS_INVINCIBLE,
                 IDC_TARGET_NOT_BLOCK}) {
    enables.emplace_back(static_cast<uint16_t>(id), filtered);
  }
  return enables;
}
