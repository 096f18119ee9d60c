/*
 * Composes the list lines of the two status commands from their parameters. Each line starts with
 * the time, the command name and the separator. For "ステータスの操作" it then shows the left operand, the
 * operator word and the right operand; for "ステータスの操作2" it shows the actor, the state item and the
 * state value. Variable names come from a pair of lists held in a function-local static.
 * StatusOpCommandText copies that pair and fills in the current stage's list when no stage list
 * was set. The enum below gives each field's parameter index, in the same order as the page's
 * table.
 */
#include "editor/flow/status_op_lines.h"

#include <cstdint>

#include "editor/flow/command_lines.h"
#include "editor/flow/display_rules.h"
#include "editor/objects/condition_lines.h"
#include "project/condition.h"
#include "project/expr_vocab.h"
#include "project/stage.h"
#include "project/vocab.h"

namespace {

// The parameters of a status operation.
enum : int {
  // Indices 0 to 14 in parameter order; kLeftVar holds either a variable number or a character
  // variable number, depending on the left kind and item.
  kLeftKind, kLeftVarKind, kLeftVar, kLeftActor, kLeftItem, kOperation, kRightKind,
  kConstant, kRandLow, kRandHigh, kRightVarKind, kRightVar, kRightActor, kRightItem,
  kInPercent
};

bool IsChara(int actor) { return actor == 0 || actor == 1; }

const char* StatusItemName(int actor, int item) {
  const StatusItemInfo* info = StatusItemOf(actor, item);
  return info ? info->name : "";
}

// Character variable n is the n-th name of the list, as its combo shows it; any other
// number (a stored parameter may hold any 32-bit value) names none.
const char* CharaVarName(int32_t number) {
  return number >= 1 ? VocabName(CharaVarNames, number - 1) : "";
}

const cVector<cEdValInfo>* VariableList(const StatusLineVariables& names, int kind) {
  // Kind 0 is the common list and 1 the stage's; any other kind passes null to VariableText.
  return kind == 0 ? names.common : kind == 1 ? names.stage : nullptr;
}

}  // namespace

StatusLineVariables& StatusLineVariableLists() {
  // One instance for the run of the editor, shared by every caller and changed through the
  // returned reference.
  static StatusLineVariables lists;
  return lists;
}

std::string StatusOpLineText(const cEdCommand& command, const StatusLineVariables& names) {
  std::string line;
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  const auto p = [&command](int index) { return ParamOf(command, index); };
  // Kind 1 is a variable and kind 0 a status item; any other kind adds no left operand, and the
  // operator follows directly.
  if (p(kLeftKind) == 1) {
    AppendFormat(line, " 「%s」を",
                 VariableText(VariableList(names, p(kLeftVarKind)), p(kLeftVar)).c_str());
  } else if (p(kLeftKind) == 0) {
    const int actor = p(kLeftActor);
    if (IsChara(actor)) {
      const char* actorName = VocabName(SelfTargetNames, actor);
      // Item 0 of a character stands for a character variable numbered by kLeftVar, e.g. item 0
      // with kLeftVar 3 shows the third character variable name in quotes.
      if (p(kLeftItem) == 0) {
        AppendFormat(line, " %s の 「%s」を", actorName, CharaVarName(p(kLeftVar)));
      } else {
        AppendFormat(line, " %s の %s を", actorName, StatusItemName(actor, p(kLeftItem)));
      }
    } else if (actor == 2) {
      // The system (actor 2) shows its item alone; an actor above 2 adds nothing.
      AppendFormat(line, " %s を", StatusItemName(actor, p(kLeftItem)));
    }
  }
  AppendFormat(line, " %s", VocabName(OperatorWords, p(kOperation)));
  // 0 is a constant, 1 a random range shown as low～high, 2 a status item and 3 a variable; any
  // other kind adds nothing after the operator.
  switch (p(kRightKind)) {
    case 0:
      AppendFormat(line, " %d", p(kConstant));
      break;
    case 1:
      AppendFormat(line, " %d～%d", p(kRandLow), p(kRandHigh));
      break;
    case 2: {
      const int actor = p(kRightActor);
      if (IsChara(actor)) {
        const char* actorName = VocabName(SelfTargetNames, actor);
        if (p(kRightItem) == 0) {
          AppendFormat(line, " %s の 「%s」", actorName, CharaVarName(p(kRightVar)));
        } else {
          AppendFormat(line, " %s の %s", actorName, StatusItemName(actor, p(kRightItem)));
        }
      } else if (actor == 2) {
        AppendFormat(line, " %s", StatusItemName(actor, p(kRightItem)));
      }
      break;
    }
    case 3:
      AppendFormat(line, " 「%s」",
                   VariableText(VariableList(names, p(kRightVarKind)), p(kRightVar)).c_str());
      break;
    default:
      break;
  }
  // The percent sign follows whatever right operand was written, e.g. " 10" becomes " 10%".
  if (p(kInPercent) != 0) line += "%";
  return line;
}

std::string StatusOpCommandText(const cEdCommand& command) {
  // A copy, so filling in the stage list leaves the shared lists unchanged.
  StatusLineVariables names = StatusLineVariableLists();
  if (!names.stage) names.stage = &CurrentStage().m_vValInfo;
  return StatusOpLineText(command, names);
}

std::string StatusOp2CommandText(const cEdCommand& command) {
  std::string line;
  AppendTimeText(line, command, 0);
  AppendCommandName(line, command);
  AppendSeparator(line);
  const int actor = ParamOf(command, 0);
  const StateItemInfo* info = StateItemOf(actor, ParamOf(command, 1));
  const char* item = info ? info->name : "";
  // The value names count from the item's lowest value ("巨大化" from 1).
  const char* value = StateValueName(info, ParamOf(command, 2));
  // A character gives "actor の item を value にする"; the system leaves out the actor; any other actor
  // leaves only the prefix.
  if (IsChara(actor)) {
    AppendFormat(line, " %s の %s を", VocabName(SelfTargetNames, actor), item);
    AppendFormat(line, " %s にする", value);
  } else if (actor == 2) {
    AppendFormat(line, " %s を %s にする", item, value);
  }
  return line;
}
