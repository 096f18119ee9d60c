#pragma once
// Rearranging one palette list by numbered ranges: a range of entries moved to another
// place, copies of it inserted at a place, or the range deleted. One algorithm serves the
// block, character and item lists. The dialog's numbers start at 1, so entry 0 (the empty
// type) is never touched. References to entries are not renumbered: a stored index keeps
// its number and afterwards names whatever entry holds it.

#include <vector>

#include "base/checked.h"
#include "project/record_ops.h"

enum DataMoveOperation { kDataMove = 0, kDataCopyInsert = 1, kDataDelete = 2 };

// The operation on the entries from..to (both included): nothing when the range is empty
// (to below from) or starts outside the list; a range reaching past the end is cut there.
//   move: nothing when the destination lies from `from` to one past `to` (the range would
//     stay where it is); otherwise the range is taken out and put back so that its first
//     entry gets the number destination (a destination before the range) or so that it
//     ends just before the entry that had the number destination (a destination after it);
//   copy and insert: copies of the range inserted from the destination on;
//   delete: the range erased.
// An insertion at or past the end of the list appends.
template <class T>
void MoveRange(cVector<T>& list, int from, int to, int destination, int operation) {
  const int size = static_cast<int>(list.size());
  if (from < 0 || from >= size) return;
  if (to >= size) to = size - 1;
  const int count = to - from + 1;
  if (count <= 0) return;
  const std::vector<T> range(list.begin() + from, list.begin() + from + count);
  switch (operation) {
    case kDataMove: {
      if (destination >= from && destination <= to + 1) return;
      EraseAt(list, from, count);
      const int first = destination < from ? destination : destination - count;
      for (int i = 0; i < count; ++i) InsertAt(list, first + i, range[i]);
      break;
    }
    case kDataCopyInsert:
      for (int i = 0; i < count; ++i) InsertAt(list, destination + i, range[i]);
      break;
    case kDataDelete:
      EraseAt(list, from, count);
      break;
    default:
      break;
  }
}

// The edited palette index after a list changed: lowered to the last entry when it is no
// longer below the count.
inline int ClampEditIndex(int index, int count) { return index >= count ? count - 1 : index; }
