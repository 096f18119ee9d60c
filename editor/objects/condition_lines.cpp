/*
 * Turns a stored condition into its one-line text. FormatConditionLine starts with the kind's name
 * and, by kind, appends the variable, status, state, situation or distance wording through Append,
 * a printf-style helper that adds to the line. The look-ups shown here (StatusItemOf, StateItemOf,
 * StateValueName, VariableText, NameAt) return "" or null for a value outside their table. The
 * status and state look-ups pick their table by actor: the two character actors share one table
 * and the system actor has another. The condition pages use the same look-ups, so a line reads the
 * same as the page does.
 */
#include "editor/objects/condition_lines.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "base/string_format.h"
#include "editor/controls/value_helpers.h"
#include "project/expr_vocab.h"
#include "project/vocab.h"

namespace {

void Append(std::string& text, const char* format, ...) KV_PRINTF(2, 3);
// Formats through FormatString's va_list form and appends the result, so each call adds to what
// the line already holds.
void Append(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  text += FormatString(format, args);
  va_end(args);
}

// Character variable n (1 to 8) is the n-th name; any other number names none.
const char* CharaVarName(int number) {
  // number - 1 turns the 1-based variable number into the 0-based name index; for example,
  // variable 3 reads name index 2.
  return number >= 1 ? VocabName(CharaVarNames, number - 1) : "";
}

// A null item gives "", so an unknown actor or item code still leaves a line that can be drawn.
const char* StatusItemName(int actor, int item) {
  const StatusItemInfo* info = StatusItemOf(actor, item);
  return info ? info->name : "";
}

// The variable list of a scope: 0 the common variables, 1 the stage's; null for another.
const cVector<cEdValInfo>* ScopeList(const ConditionLineNames& names, int scope) {
  if (scope == 0) return names.common;
  if (scope == 1) return names.stage;
  return nullptr;
}

// kActorPlayer and kActorTarget are the two character actors. Callers handle kActorSystem in a
// separate branch.
bool IsCharaActor(int actor) {
  return actor == cEdCondition::kActorPlayer || actor == cEdCondition::kActorTarget;
}

// The left operand depends on m_nLeftType: 0 is an actor's status and 1 is a variable of scope
// m_nLeftVarKind. The right operand depends on m_nRightType: 0 is a constant, 1 a random range, 2
// an actor's status and 3 a variable. An operand of another type or actor adds nothing, but the
// percent sign and the comparison word are still appended.
void AppendStatus(std::string& text, const cEdCondition& c, const ConditionLineNames& names) {
  text += " ：";
  if (c.m_nLeftType == 0) {
    if (IsCharaActor(c.m_nActor)) {
      const char* actor = NameAt(names.actors, c.m_nActor);
      // Item 0 is the character variable slot, and m_nIndex then picks which variable is meant.
      // Any other item is looked up in the actor's status table.
      if (c.m_nItem == 0) {
        Append(text, " %s の 「%s」 が", actor, CharaVarName(c.m_nIndex));
      } else {
        Append(text, " %s の %s が", actor, StatusItemName(c.m_nActor, c.m_nItem));
      }
    } else if (c.m_nActor == cEdCondition::kActorSystem) {
      Append(text, " %s が", StatusItemName(c.m_nActor, c.m_nItem));
    }
  } else if (c.m_nLeftType == 1) {
    // A scope other than 0 or 1 has no list, so the left operand adds no text.
    if (const cVector<cEdValInfo>* list = ScopeList(names, c.m_nLeftVarKind)) {
      Append(text, " 「%s」が", VariableText(list, c.m_nIndex).c_str());
    }
  }
  switch (c.m_nRightType) {
    case 0:
      Append(text, " %d", c.m_nValue);
      break;
    case 1:
      // For example, min 1 and max 6 append " 1～6".
      Append(text, " %d～%d", c.m_nRandMin, c.m_nRandMax);
      break;
    case 2:
      if (IsCharaActor(c.m_nRightActor)) {
        const char* actor = NameAt(names.actors, c.m_nRightActor);
        if (c.m_nRightItem == 0) {
          Append(text, " %s の 「%s」", actor, CharaVarName(c.m_nRightIndex));
        } else {
          Append(text, " %s の %s", actor, StatusItemName(c.m_nRightActor, c.m_nRightItem));
        }
      } else if (c.m_nRightActor == cEdCondition::kActorSystem) {
        Append(text, " %s", StatusItemName(c.m_nRightActor, c.m_nRightItem));
      }
      break;
    case 3:
      if (const cVector<cEdValInfo>* list = ScopeList(names, c.m_nRightVarKind)) {
        Append(text, " 「%s」", VariableText(list, c.m_nRightIndex).c_str());
      }
      break;
    default:
      break;
  }
  // The percent sign goes directly after the right operand and before the comparison word.
  if (c.m_bPercent) text += "%";
  Append(text, " %s", VocabName(CompareWords, c.m_nCompare));
}

// m_nIndex is the state value, named relative to the item's nMin by StateValueName. An actor that
// is neither a character nor the system adds only the comparison word.
void AppendStatus2(std::string& text, const cEdCondition& c, const ConditionLineNames& names) {
  text += " ：";
  const StateItemInfo* info = StateItemOf(c.m_nActor, c.m_nItem);
  const char* item = info ? info->name : "";
  const char* value = StateValueName(info, c.m_nIndex);
  if (IsCharaActor(c.m_nActor)) {
    Append(text, " %s の %s が %s", NameAt(names.actors, c.m_nActor), item, value);
  } else if (c.m_nActor == cEdCondition::kActorSystem) {
    Append(text, " %s が %s", item, value);
  }
  Append(text, " %s", VocabName(CompareWords, c.m_nCompare));
}

}  // namespace

// The bounds come from std::size of each table, so the check follows the table's length.
const StatusItemInfo* StatusItemOf(int actor, int item) {
  if (IsCharaActor(actor) && item >= 0 && item < static_cast<int>(std::size(CharaStatusItems))) {
    return &CharaStatusItems[item];
  }
  if (actor == cEdCondition::kActorSystem && item >= 0 &&
      item < static_cast<int>(std::size(SystemStatusItems))) {
    return &SystemStatusItems[item];
  }
  return nullptr;
}

// Works like StatusItemOf but over the state tables, with ScrollItems for the system actor.
const StateItemInfo* StateItemOf(int actor, int item) {
  if (IsCharaActor(actor) && item >= 0 && item < static_cast<int>(std::size(StateItems))) {
    return &StateItems[item];
  }
  if (actor == cEdCondition::kActorSystem && item >= 0 &&
      item < static_cast<int>(std::size(ScrollItems))) {
    return &ScrollItems[item];
  }
  return nullptr;
}

int StateValueCount(const StateItemInfo& info) { return ItemArrayCount(info.options); }

const char* StateValueName(const StateItemInfo* info, int value) {
  if (!info) return "";
  // Wide, so that any stored value (the 32-bit parameters of a command too) has a place.
  const int64_t position = static_cast<int64_t>(value) - info->nMin;
  // For example, with nMin -1, value 1 gives position 2, the third option. Value -2 gives position
  // -1 and so "".
  return position >= 0 && position < StateValueCount(*info)
             ? info->options[static_cast<size_t>(position)]
             : "";
}

// The number is padded to three places and followed by a blank, then the name. A null list or a
// number outside it leaves only the padded number and the blank; for example, 12 against a
// 10-entry list.
std::string VariableText(const cVector<cEdValInfo>* list, int number) {
  std::string text;
  IntToStrPad(text, number, 3);
  text += " ";
  if (list && number >= 0 && static_cast<size_t>(number) < list->size()) {
    text += (*list)[number].m_strName;
  }
  return text;
}

// A null list is allowed, so callers can pass names.actors while no data window is open.
const char* NameAt(const std::vector<std::string>* names, int index) {
  if (!names || index < 0 || static_cast<size_t>(index) >= names->size()) return "";
  return (*names)[static_cast<size_t>(index)].c_str();
}

void FormatConditionLine(std::string& text, const cEdCondition& c,
                         const ConditionLineNames& names) {
  // The text is cleared first, so a kind outside kCommonVar to kDistance leaves it empty instead
  // of keeping an earlier line.
  text.clear();
  if (c.m_nKind < cEdCondition::kCommonVar || c.m_nKind > cEdCondition::kDistance) return;
  text = ConditionKindNames[c.m_nKind];
  switch (c.m_nKind) {
    case cEdCondition::kCommonVar:
    case cEdCondition::kStageVar: {
      // Common and stage variables share one format and differ only in the name list used.
      const cVector<cEdValInfo>* list =
          c.m_nKind == cEdCondition::kCommonVar ? names.common : names.stage;
      Append(text, " ： 「%s」 が %d %s", VariableText(list, c.m_nIndex).c_str(), c.m_nValue,
             VocabName(CompareWords, c.m_nCompare));
      break;
    }
    case cEdCondition::kCharaVar:
      Append(text, " ： キャラ変数 「%s」が %d %s", CharaVarName(c.m_nIndex), c.m_nValue,
             VocabName(CompareWords, c.m_nCompare));
      break;
    case cEdCondition::kStatus:
      AppendStatus(text, c, names);
      break;
    case cEdCondition::kStatus2:
      AppendStatus2(text, c, names);
      break;
    case cEdCondition::kStatus3:
      // m_nItem is read as the situation here, and the comparison uses StateCompareWords instead
      // of CompareWords.
      Append(text, " ： %s が %s %s", NameAt(names.actors, c.m_nActor),
             VocabName(SituationNames, c.m_nItem), VocabName(StateCompareWords, c.m_nCompare));
      break;
    case cEdCondition::kDistance:
      // The actor name comes from the ActorNames vocabulary, not names.actors. m_nDirection
      // chooses the distance kind.
      Append(text, " ： %s が %s %d %s", VocabName(ActorNames, c.m_nActor),
             VocabName(DistanceKindNames, c.m_nDirection), c.m_nValue,
             VocabName(WithinNames, c.m_nCompare));
      break;
    default:
      break;
  }
}
