/*
 * Turns what the flow operation and stage clear pages show into control-enable pairs for
 * EnableBound.
 */
#include "editor/flow/flow_op_rules.h"

#include "editor/flow/flow_op_pages_rc.h"

namespace {
constexpr int kTargetById = 2;      // "IDで指定"
constexpr int kStageByNumber = 1;   // "番号で指定"
}  // namespace

std::vector<std::pair<uint16_t, bool>> FlowOpEnables(int target) {
  // Only the ID combo is governed; the operation and target stay enabled.
  return {{IDC_FLOWOP_ID, target == kTargetById}};
}

std::vector<std::pair<uint16_t, bool>> StageClearEnables(const StageClearShown& shown) {
  // For example, transition 0 with only forceStart ticked enables the start X, Y and facing and
  // disables the stage number and map position.
  return {
      {IDC_CLEAR_STAGE, shown.transition == kStageByNumber},
      {IDC_CLEAR_START_X, shown.forceStart},
      {IDC_CLEAR_START_Y, shown.forceStart},
      {IDC_CLEAR_FACING, shown.forceStart},
      {IDC_CLEAR_MAP_X, shown.moveOnMap},
      {IDC_CLEAR_MAP_Y, shown.moveOnMap},
  };
}
