/*
 * Builds the list line of the flow change command and maps its operation choice to the two enable
 * states of its page.
 */
#include "editor/flow/flow_change_lines.h"

#include "editor/flow/command_lines.h"

std::string FlowChangeLineText(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  return line;
}

FlowChangeEnables FlowChangeEnablesFor(int operation) {
  FlowChangeEnables enables;
  // Both flags stay false for -1 or any value that is not one of the three operations.
  enables.targetId = operation == kFlowChangeReplace || operation == kFlowChangeDelete;
  enables.flows = operation == kFlowChangeAdd || operation == kFlowChangeReplace;
  return enables;
}
