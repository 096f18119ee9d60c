#pragma once
// Scrolling while the author drags past a dialog's edge: one step per mouse move when
// the pointer is more than 32 pixels outside, one step every 8 moves when it is closer.
// Each edge (left, right, top, bottom) counts its own moves.

class cEdgeScroll {
 public:
  enum { kFar = 32, kSlowMoves = 8 };
  enum Edge { kLeft, kRight, kTop, kBottom };

  // The step for a position on one axis of a client extent: -1, 0 or +1.
  int Step(int pos, int extent, Edge before, Edge after) {
    if (pos < 0) return Count(before, -pos) ? -1 : 0;
    if (pos >= extent) return Count(after, pos - extent + 1) ? 1 : 0;
    return 0;
  }
  int StepX(int x, int width) { return Step(x, width, kLeft, kRight); }
  int StepY(int y, int height) { return Step(y, height, kTop, kBottom); }

 private:
  int Count(Edge edge, int outside) {
    int& counter = m_Counters[edge];
    ++counter;
    if (outside <= kFar && counter < kSlowMoves) return 0;
    counter = 0;
    return 1;
  }
  int m_Counters[4] = {};
};
