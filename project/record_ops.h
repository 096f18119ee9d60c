#pragma once
// Operations on the ordered record lists (palettes, stage grids, a character's flows, a
// flow's commands) that palette editing and the data-move tool use. Lists own their
// records by value, and every record class copies deeply (its lists and sub-records), so
// a copy never shares anything with its source. Two lists compare with == : equal when
// they have the same length and equal elements in order.
// Renumbering the references to moved entries is the callers' business.

#include <cstddef>

#include "project/record_list.h"

// Inserts a copy of the record before element index; an index at or past the end
// (compared unsigned, so a negative one too) appends it.
template <class Vec, class T>
void InsertAt(Vec& list, int index, const T& record) {
  size_t at = static_cast<unsigned>(index);
  if (at >= list.size()) {
    list.push_back(record);
  } else {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), record);
  }
}

// Removes count elements from index on, one at a time at the same place. 0 when the list
// ran out before count elements were removed, else 1.
template <class Vec>
int EraseAt(Vec& list, int index, int count) {
  size_t at = static_cast<unsigned>(index);
  for (int i = 0; i < count; ++i) {
    if (at >= list.size()) return 0;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return 1;
}

// Makes dest a list of the same length as source whose elements are assigned from
// source's.
template <class Vec>
void CopyRecordList(Vec& dest, const Vec& source) {
  Assign(dest, source);
}
