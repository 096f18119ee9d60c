#include <gtest/gtest.h>

#include "base/menu_cursor.h"
#include "base/report.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kLeft = 1, kRight = 2, kUp = 4, kDown = 8;

TEST(MenuCursorTest, GridWrapsAtItsEdges) {
  cMenuCursor cursor;
  cursor.Push(0);
  struct Step {
    int input;
    int column, row, px, py;
  };
  // A grid of 2 columns and 3 rows at (100, 50), steps 40 x 20.
  const Step steps[] = {
      {kUp, 0, 2, 100, 90},   {kDown, 0, 0, 100, 50},    {kDown, 0, 1, 100, 70},
      {kLeft, 1, 1, 140, 70}, {kRight, 0, 1, 100, 70},   {kRight | kDown, 1, 2, 140, 90},
      {0, 1, 2, 140, 90},
  };
  for (const Step& s : steps) {
    cursor.MoveGrid(s.input, 100, 50, 40, 20, 2, 3);
    EXPECT_EQ(cursor.Current().column, s.column);
    EXPECT_EQ(cursor.Current().row, s.row);
    EXPECT_EQ(cursor.Current().px, s.px);
    EXPECT_EQ(cursor.Current().py, s.py);
  }
  // One-column menus pass 0 columns and step 0: left leaves the column at -1 and the
  // pixel x at the origin.
  cursor.Current() = CursorState();
  cursor.MoveGrid(kLeft, 64, 10, 0, 16, 0, 5);
  EXPECT_EQ(cursor.Current().column, -1);
  EXPECT_EQ(cursor.Current().px, 64);
  // Negative counts change nothing.
  CursorState before = cursor.Current();
  cursor.MoveGrid(kDown, 0, 0, 10, 10, -1, 5);
  EXPECT_EQ(cursor.Current().row, before.row);
}

TEST(MenuCursorTest, ListScrollsPagesAndClamps) {
  struct Case {
    const char* name;
    int input, index, top, paging, total, visible;
    int wantIndex, wantTop;
  };
  const Case cases[] = {
      {"down at the window's bottom scrolls", kDown, 3, 0, 0, 10, 4, 4, 1},
      {"down inside the window", kDown, 1, 0, 0, 10, 4, 2, 0},
      {"up at the window's top scrolls", kUp, 5, 5, 0, 10, 4, 4, 4},
      {"up at 0 stays", kUp, 0, 0, 0, 10, 4, 0, 0},
      {"down at the end stays", kDown, 9, 6, 0, 10, 4, 9, 6},
      {"page right", kRight, 1, 0, 1, 10, 4, 4, 3},
      {"page right on the last page", kRight, 7, 6, 1, 10, 4, 9, 6},
      {"page left", kLeft, 5, 3, 1, 10, 4, 2, 0},
      {"page left on the first page", kLeft, 2, 0, 1, 10, 4, 0, 0},
      {"no paging without the flag", kRight, 1, 0, 0, 10, 4, 1, 0},
      {"a list shorter than its window", kRight, 0, 0, 1, 3, 4, 2, 0},
      {"an empty list", kDown, 0, 0, 1, 0, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMenuCursor cursor;
    cursor.Push(0);
    cursor.Current().row = c.index;
    int top = c.top;
    cursor.MoveList(c.input, 1, &top, 100, 24, 320, c.visible, c.total, c.paging);
    EXPECT_EQ(cursor.Current().row, c.wantIndex);
    EXPECT_EQ(top, c.wantTop);
    EXPECT_EQ(cursor.Current().py, 100 + 24 * (c.wantIndex - c.wantTop));
    EXPECT_EQ(cursor.Current().px, 320);
  }
  // A horizontal list moves the column and the pixel x.
  cMenuCursor cursor;
  cursor.Push(0);
  int top = 0;
  cursor.MoveList(kDown, 0, &top, 8, 50, 200, 4, 10, 0);
  EXPECT_EQ(cursor.Current().column, 1);
  EXPECT_EQ(cursor.Current().px, 58);
  EXPECT_EQ(cursor.Current().py, 200);
}

TEST(MenuCursorTest, PushAndPopKeepThePreviousLevel) {
  cMenuCursor cursor;
  EXPECT_EQ(cursor.Push(1), nullptr);  // nothing below the first level to copy
  EXPECT_EQ(cursor.Current().row, 0);
  cursor.Current().row = 3;
  cursor.Current().px = 77;

  CursorState* previous = cursor.Push(1);  // starts as a copy of the level below
  ASSERT_NE(previous, nullptr);
  EXPECT_EQ(previous->row, 3);
  EXPECT_EQ(cursor.Current().row, 3);
  EXPECT_EQ(cursor.Current().px, 77);
  cursor.Current().row = 5;

  cursor.Push(0);  // a zero level; many pushes keep earlier levels intact
  for (int i = 0; i < 20; ++i) cursor.Push(1);
  for (int i = 0; i < 20; ++i) cursor.Pop(1);
  EXPECT_EQ(cursor.Current().row, 0);
  EXPECT_EQ(cursor.Previous()->row, 5);

  EXPECT_EQ(cursor.Pop(2)->row, 3);  // hands the sub-menu's position back
  EXPECT_EQ(cursor.Current().row, 0);
  cursor.Current().row = 9;
  cursor.Pop(0);  // the parent is cleared
  EXPECT_EQ(cursor.Levels(), 1);
  EXPECT_EQ(cursor.Current().row, 0);
  EXPECT_EQ(cursor.Previous(), nullptr);

  cursor.Current().row = 4;
  EXPECT_EQ(cursor.Pop(0), nullptr);  // a single level is never popped
  EXPECT_EQ(cursor.Levels(), 1);
  EXPECT_EQ(cursor.Current().row, 4);
}

TEST(MenuCursorTest, AnEmptyStackIsACheckedError) {
  ResetReportState();
  CloseProbe probe;
  cMenuCursor cursor;
  CursorState& state = cursor.Current();
  EXPECT_EQ(state.row, 0);
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

}  // namespace
