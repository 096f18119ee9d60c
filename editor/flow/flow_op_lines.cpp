/*
 * Formats the list lines of the flow operation, stage clear and game wait commands from their
 * parameters, reading names through the project's bounded vocab look-ups.
 */
#include "editor/flow/flow_op_lines.h"

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "project/vocab.h"

namespace {

constexpr int kFlowTargetById = 2;  // "IDで指定"

}  // namespace

std::string FlowOpCommandText(const cEdCommand& command) {
  std::string line = ZeroTimeNameLine(command);
  // The target decides whether the ID name follows; only the target by ID appends it.
  const int target = ParamOf(command, 1);
  AppendFormat(line, " %s %s", VocabName(FlowOpNames, ParamOf(command, 0)),
               VocabName(FlowOpTargetNames, target));
  if (target == kFlowTargetById) {
    // For example, a target of 2 adds "(name)" from FlowIdNames at parameter 2.
    AppendFormat(line, "(%s)", VocabName(FlowIdNames, ParamOf(command, 2)));
  }
  return line;
}

std::string StageClearCommandText(const cEdCommand& command) {
  return ZeroTimeNameLine(command);
}

std::string GameWaitCommandText(const cEdCommand& command) {
  std::string line;
  // The wait itself stands where other lines show the time.
  AppendTimeText(line, command, ParamOf(command, 0));
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}
