/*
 * Implements the display rules as functions of plain values and command parameters, so each result
 * can be checked without a window.
 */
#include "editor/flow/display_rules.h"

#include "editor/flow/command_lines.h"

// Example: for an effect, positions 3 and 4 take coordinates and 5 does not; for a message, the
// coordinate positions are 7 and 8.
bool PlacementTakesCoordinates(Placement placement, int position) {
  const int first = placement == Placement::kMessage ? 7 : 3;
  return position == first || position == first + 1;
}

// Scans every pair without stopping, so a rule added later overrides an earlier one for the same
// control.
int PageView::EnabledOf(uint16_t id) const {
  int state = -1;
  for (const auto& [control, on] : enables) {
    if (control == id) state = on ? 1 : 0;  // the last word holds
  }
  return state;
}

// Appends to the view rather than replacing it. The default case leaves the pause setting at
// kKeep.
void AddDisplayTimeRule(PageView& view, const DisplayTimeIds& ids, int mode) {
  switch (mode) {
    case kShowUntilKey:
      view.enables.insert(view.enables.end(),
                          {{ids.follow, false}, {ids.time, false}, {ids.pause, false}});
      view.pause = PauseCheck::kTick;
      break;
    case kShowUntilStage:
      view.enables.insert(view.enables.end(),
                          {{ids.follow, true}, {ids.time, false}, {ids.pause, false}});
      view.pause = PauseCheck::kClear;
      break;
    default:
      view.enables.insert(view.enables.end(),
                          {{ids.follow, true}, {ids.time, true}, {ids.pause, true}});
      break;
  }
}

// A missing parameter leaves m_bParallel unchanged; a pause of 0 sets it to 1, any other value to
// 0.
void ParallelFromPause(cEdCommand& command, int pauseParam) {
  if (pauseParam < 0 || static_cast<size_t>(pauseParam) >= command.m_vParam.size()) return;
  command.m_bParallel = command.m_vParam[static_cast<size_t>(pauseParam)] == 0 ? 1 : 0;
}

void AppendDisplayTimeText(std::string& line, const cEdCommand& command, int mode, int tenths) {
  if (mode == kShowUntilKey) {
    line += "?";
  } else if (mode == kShowUntilStage) {
    line += "P-∞";
  } else {
    AppendTimeText(line, command, tenths);
  }
}

// Both a negative index and one past the end give 0.
int32_t ParamOf(const cEdCommand& command, int index) {
  return index >= 0 && static_cast<size_t>(index) < command.m_vParam.size()
             ? command.m_vParam[static_cast<size_t>(index)]
             : 0;
}
