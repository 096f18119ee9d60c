#pragma once
// After a paste into a list of records that name palette and database entries by number
// (a character's flows, an item's effect commands): every record the paste put in has
// the references past the ends of the project's lists reset at once. A paste inserts the
// list's clipboard from its current row on.

#include <cstddef>

#include "base/checked.h"
#include "editor/controls/list.h"

// countBefore: the records before the paste; nothing when the paste was refused.
template <class R>
void CheckPastedRefs(const cList<R>& list, cVector<R>& records, size_t countBefore) {
  const size_t pasted = list.m_Model.m_Clipboard.size();
  const int first = list.GetDataIndex();
  if (first < 0 || records.size() != countBefore + pasted) return;
  for (size_t i = 0; i < pasted; ++i) {
    const size_t index = static_cast<size_t>(first) + i;
    if (index < records.size()) records[index].CheckRefs();
  }
}
