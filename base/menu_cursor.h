#pragma once
// The menu cursor shared by every menu of the game: a stack of cursor states, one per
// open menu level, and the two movements that turn the direction bits of an input word
// (1 left, 2 right, 4 up, 8 down) into cursor moves and the pixel position at which the
// menu draws its cursor.

#include <cstdint>

#include "base/checked.h"

struct CursorState {
  int32_t column = 0;
  int32_t row = 0;
  int32_t px = 0;
  int32_t py = 0;
};

class cMenuCursor {
 public:
  // Adds a level whose state is zero, or, with copy 1 when a level lies below it, a copy
  // of that level; the new level becomes current. Returns the previous state.
  CursorState* Push(int copy);
  // With at least two levels removes the top; the new top is cleared (mode 0), kept
  // (mode 1) or given the state of the removed level (mode 2). With fewer levels
  // nothing happens. Returns the previous state.
  CursorState* Pop(int mode);

  // A grid that wraps at its edges: the column and row move by one, and the pixel
  // position becomes (x0 + dx * column, y0 + dy * row). Nothing when columns or rows is
  // negative.
  void MoveGrid(int input, int x0, int y0, int dx, int dy, int columns, int rows);
  // A list with a window of `visible` entries beginning at *top: up and down move by
  // one and scroll the window at its edges; with paging, right and left move by a page
  // (visible - 1). No wrap. The moving pixel coordinate (y when vertical) becomes
  // origin + step * (index - *top), the other one `fixed`.
  void MoveList(int input, int vertical, int* top, int origin, int step, int fixed,
                int visible, int total, int paging);

  // The top state (a checked access: an empty stack is a broken invariant).
  CursorState& Current();
  // The state one level below the top, or null with a single level.
  CursorState* Previous();
  int Levels() const { return static_cast<int>(levels_.size()); }

 private:
  cVector<CursorState> levels_;
};
