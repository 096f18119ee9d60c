#pragma once
// The line of a condition in the editor's condition lists (the appearance conditions of
// blocks, characters and items, and the start conditions of flows): the kind's name, then
// by kind the variable, the status operands, the state or the distance it tests, in the
// words of the condition pages. Every name is a bounded look-up: a stored value that
// names nothing shows as "" (a variable as its number and an empty name), so the line of
// any stored condition can be drawn. No window code: the line takes the names it needs.

#include <string>
#include <vector>

#include "base/checked.h"
#include "project/condition.h"
#include "project/val_info.h"

// The names a line takes besides the condition.
struct ConditionLineNames {
  // The actor names of the status kinds, with the system entry: the list the condition
  // pages show for the open data window (actor_lists.h); empty while none is open.
  const std::vector<std::string>* actors = nullptr;
  const cVector<cEdValInfo>* common = nullptr;  // the common variable names
  const cVector<cEdValInfo>* stage = nullptr;   // the current stage's variable names
};

// Writes the line of the condition into text; a kind outside 1 to 7 gives "".
void FormatConditionLine(std::string& text, const cEdCondition& condition,
                         const ConditionLineNames& names);

// ---- the look-ups the lines and the condition pages share ----

// The status item of an actor's item code: CharaStatusItems for actors 0 and 1,
// SystemStatusItems for actor 2; null for any other actor or item.
const StatusItemInfo* StatusItemOf(int actor, int item);
// The state item of a status-2 condition: StateItems for actors 0 and 1, ScrollItems for
// actor 2; null for any other actor or item.
const StateItemInfo* StateItemOf(int actor, int item);
// The number of value names of a state item.
int StateValueCount(const StateItemInfo& info);
// The name of a state value (the names count from the item's lowest value); "" for a
// value the item does not name.
const char* StateValueName(const StateItemInfo* info, int value);
// A variable as its rows show it: the number over at least three digits, a blank and
// the name of element number of the list ("" for a number outside the list).
std::string VariableText(const cVector<cEdValInfo>* list, int number);
// Entry index of a list of names, "" outside it.
const char* NameAt(const std::vector<std::string>* names, int index);
