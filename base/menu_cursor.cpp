/*
 * One CursorState is kept per open menu level, and every movement changes only the top state.
 * MoveGrid wraps around a grid, and MoveList scrolls a window over a list; both then write the
 * pixel position the menu draws its cursor at. Push and Pop return the level below the new top, so
 * a submenu can still read its parent's cursor.
 */
#include "base/menu_cursor.h"

#include <algorithm>

namespace {
constexpr int kLeft = 1, kRight = 2, kUp = 4, kDown = 8;

// Wraps a grid coordinate: below 0 gives count - 1, count or more gives 0.
int Wrap(int value, int count) {
  // Wraps by one step only: with count 5, -1 becomes 4 and 5 becomes 0.
  if (value < 0) return count - 1;
  if (value >= count) return 0;
  return value;
}
}  // namespace

CursorState& cMenuCursor::Current() { return levels_[Levels() - 1]; }

CursorState* cMenuCursor::Previous() {
  return Levels() >= 2 ? &levels_[Levels() - 2] : nullptr;
}

CursorState* cMenuCursor::Push(int copy) {
  levels_.push_back(CursorState());
  // The copy is made after push_back, when the former top sits at Levels() - 2.
  if (copy == 1 && Levels() >= 2) Current() = levels_[Levels() - 2];
  return Previous();
}

CursorState* cMenuCursor::Pop(int mode) {
  if (Levels() < 2) return Previous();
  CursorState removed = Current();
  levels_.pop_back();
  // Mode 1 leaves the new top exactly as it was before the push.
  if (mode == 0) {
    Current() = CursorState();
  } else if (mode == 2) {
    Current() = removed;
  }
  return Previous();
}

void cMenuCursor::MoveGrid(int input, int x0, int y0, int dx, int dy, int columns, int rows) {
  if (columns < 0 || rows < 0) return;
  CursorState& cur = Current();
  if (input & kLeft) {
    --cur.column;
  } else if (input & kRight) {
    ++cur.column;
  }
  if (input & kUp) {
    --cur.row;
  } else if (input & kDown) {
    ++cur.row;
  }
  // Example: with 3 columns at column 2, input 2 (right) gives column 3, which wraps to 0, so px
  // becomes x0.
  cur.row = Wrap(cur.row, rows);
  cur.column = Wrap(cur.column, columns);
  cur.px = x0 + dx * cur.column;
  cur.py = y0 + dy * cur.row;
}

void cMenuCursor::MoveList(int input, int vertical, int* top, int origin, int step, int fixed,
                           int visible, int total, int paging) {
  CursorState& cur = Current();
  int32_t& index = vertical ? cur.row : cur.column;
  if (input & kUp) {
    // The window scrolls before the index moves: at index 5 with *top 5, up gives *top 4 and index
    // 4, so the cursor stays on the first visible row.
    if (index - *top < 1) --*top;
    --index;
  } else if (input & kDown) {
    if (index - *top >= visible - 1) ++*top;
    ++index;
  }
  if (paging) {
    if (input & kRight) {
      // Example: total 20, visible 5, *top 3, index 4; right gives *top 7 and index 8, a page of 4
      // entries, and the clamps below leave both values as they are.
      if (*top == total - visible) {
        index = total - 1;
      } else {
        *top += visible - 1;
        index += visible - 1;
      }
    } else if (input & kLeft) {
      if (*top != 0) {
        *top -= visible - 1;
        index -= visible - 1;
      } else {
        index = 0;
      }
    }
  }
  // With no entries the range is empty: the index stays at 0.
  index = std::clamp(index, 0, std::max(total - 1, 0));
  *top = std::clamp(*top, 0, std::max(total - visible, 0));
  // Example: origin 40, step 16, index 8, *top 7 gives 56, the second visible row.
  int moving = origin + step * (index - *top);
  if (vertical) {
    cur.py = moving;
    cur.px = fixed;
  } else {
    cur.px = moving;
    cur.py = fixed;
  }
}
