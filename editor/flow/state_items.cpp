/*
 * Fills combo rows for the state items of an actor and for the named values of one item, each with
 * the value its first row stores, so that row i stores offset plus i.
 */
#include "editor/flow/state_items.h"

#include <iterator>

#include "editor/objects/condition_lines.h"
#include "project/condition.h"

bool StateItemRows(int actor, int firstCharaState, std::vector<std::string>& rows,
                   int* offset) {
  if (actor == 0 || actor == 1) {
    rows.clear();
    // E.g. with firstCharaState 1, row 0 is StateItems[1] and stores 1.
    for (int i = firstCharaState; i < static_cast<int>(std::size(StateItems)); ++i) {
      rows.emplace_back(StateItems[i].name);
    }
    *offset = firstCharaState;
    return true;
  }
  if (actor == 2) {
    rows.clear();
    for (const StateItemInfo& info : ScrollItems) rows.emplace_back(info.name);
    *offset = 0;
    return true;
  }
  return false;
}

bool StateValueRows(int actor, int item, std::vector<std::string>& rows, int* offset) {
  const StateItemInfo* info = StateItemOf(actor, item);
  if (!info) return false;
  rows.clear();
  // Row i names value nMin plus i.
  for (int i = 0; i < StateValueCount(*info); ++i) rows.emplace_back(info->options[i]);
  *offset = info->nMin;
  return true;
}
