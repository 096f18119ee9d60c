#include "editor/flow/flow_op_lines.h"

#include <cstdint>

#include "base/string_format.h"
#include "editor/flow/command_lines.h"
#include "project/vocab.h"

namespace {

constexpr int kTargetById = 2;  // "IDで指定"

// Parameter i of a command; 0 when its list is shorter.
int32_t Param(const cEdCommand& command, int index) {
  return static_cast<size_t>(index) < command.m_vParam.size()
             ? command.m_vParam[static_cast<size_t>(index)]
             : 0;
}

}  // namespace

std::string FlowOpCommandText(const cEdCommand& command) {
  std::string line = ZeroTimeNameLine(command);
  const int target = Param(command, 1);
  AppendFormat(line, " %s %s", VocabName(FlowOpNames, Param(command, 0)),
               VocabName(FlowOpTargetNames, target));
  if (target == kTargetById) AppendFormat(line, "(%s)", VocabName(FlowIdNames, Param(command, 2)));
  return line;
}

std::string StageClearCommandText(const cEdCommand& command) { return ZeroTimeNameLine(command); }

std::string GameWaitCommandText(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, Param(command, 0));
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}
