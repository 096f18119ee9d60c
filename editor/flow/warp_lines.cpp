/*
 * Builds the list lines of the warp and target commands; both start from ZeroTimeNameLine and
 * append names looked up in vocabulary tables.
 */
#include "editor/flow/warp_lines.h"

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "project/move_shot.h"
#include "project/vocab.h"

namespace {
constexpr int kWarpDirToCoordinates = 2;  // "目標座標で指定"
}  // namespace

std::string WarpCommandText(const cEdCommand& command) {
  std::string line = ZeroTimeNameLine(command);
  const cEdMove* move = command.GetMove();
  if (!move) return line;
  AppendFormat(line, " %s", VocabName(WarpDirModeNames, move->m_nDirMode));
  // Mode 2 shows the target type and the block coordinates, and modes 0 and 1 show the direction
  // and distance. Any other mode stops after its own name.
  if (move->m_nDirMode == kWarpDirToCoordinates) {
    // The dot offsets are not shown.
    AppendFormat(line, " %s (%d,%d)", VocabName(WarpTargetModeNames, move->m_nTargetMode),
                 move->m_nTargetX, move->m_nTargetY);
  } else if (move->m_nDirMode >= 0 && move->m_nDirMode < kWarpDirToCoordinates) {
    AppendFormat(line, " %s 距%d", VocabName(DirectionNames, move->m_nDirection),
                 move->m_nDistance);
  }
  return line;
}

std::string TargetCommandText(const cEdCommand& command) {
  std::string line = ZeroTimeNameLine(command);
  // Only parameter 0, the target choice, reaches the line; the filters are not shown.
  const int target = ParamOf(command, 0);
  AppendFormat(line, " %s", VocabName(TargetSelectNames, target));
  return line;
}
