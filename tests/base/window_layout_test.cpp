/*
 * Checks window-layout arithmetic, message naming and mouse edge detection through table-driven
 * cases. Each layout case feeds the same 640×480 size and kMetrics into ComputeView, which shrinks
 * the view for header rows, status bar and scroll bars, and into GrowLayoutSize, which enlarges
 * the layout by those same parts. Placement cases start from one base input and change a few
 * fields each. The mouse test installs FakeButtons as the button source, so g_left and g_right
 * drive cMouse only within that test.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/message_names.h"
#include "base/mouse.h"
#include "base/window_layout.h"

namespace {

const ScrollMetrics kMetrics = {17, 16};  // horizontal bar height, vertical bar width

TEST(WindowLayoutTest, ViewAndLayoutSizes) {
  struct Case {
    int headerRows, statusBar, scrollBits;
    LayoutRect view;
    int grownWidth, grownHeight;
  };
  // Rows cost 28 pixels each: two rows move the view to y 56 and grow the layout to 536. Status
  // mode 1 costs 20, mode 2 only grows the layout; scroll bit 1 takes the 17-pixel horizontal bar,
  // bit 2 the 16-pixel vertical one. The last row sums them: 480-28-20-17 = 415 and 480+28+20+17 =
  // 545.
  const Case cases[] = {
      {0, 0, 0, {0, 0, 640, 480}, 640, 480},
      {2, 0, 0, {0, 56, 640, 424}, 640, 536},
      {0, 1, 0, {0, 0, 640, 460}, 640, 500},
      {0, 2, 0, {0, 0, 640, 480}, 640, 500},  // mode 2 leaves the view alone
      {0, 0, 1, {0, 0, 640, 463}, 640, 497},
      {0, 0, 2, {0, 0, 624, 480}, 656, 480},
      {1, 1, 3, {0, 28, 624, 415}, 656, 545},
  };
  for (const Case& c : cases) {
    LayoutRect view = ComputeView(640, 480, c.headerRows, c.statusBar, c.scrollBits, kMetrics);
    EXPECT_EQ(view.x, c.view.x);
    EXPECT_EQ(view.y, c.view.y);
    EXPECT_EQ(view.width, c.view.width);
    EXPECT_EQ(view.height, c.view.height);
    int width = 640, height = 480;
    GrowLayoutSize(&width, &height, c.headerRows, c.statusBar, c.scrollBits, kMetrics);
    EXPECT_EQ(width, c.grownWidth);
    EXPECT_EQ(height, c.grownHeight);
  }
}

TEST(WindowLayoutTest, ScrollStylesWidenTheRightSideAndTheBottom) {
  FrameSizes frame = {3, 25, 3, 3};
  FrameSizes v = AddScrollStyleFrame(frame, 0x00200000, kMetrics);  // WS_VSCROLL
  EXPECT_EQ(v.right, 3 + 16);
  EXPECT_EQ(v.bottom, 3);
  FrameSizes h = AddScrollStyleFrame(frame, 0x00100000, kMetrics);  // WS_HSCROLL
  EXPECT_EQ(h.right, 3);
  EXPECT_EQ(h.bottom, 3 + 17);

  int width = 0, height = 0;
  // The frame sizes are added to the layout: 100+3+3 = 106 wide, 100+25+3 = 128 high.
  EXPECT_TRUE(TrackSize(100, 100, frame, &width, &height));
  EXPECT_EQ(width, 106);
  EXPECT_EQ(height, 128);
  EXPECT_FALSE(TrackSize(0, 0, frame, &width, &height));  // no layout: no limit
}

TEST(WindowLayoutTest, PlacementIsPulledIntoTheWorkArea) {
  const LayoutRect work = {0, 0, 1024, 738};
  struct Case {
    const char* name;
    PlacementInput in;
    int x, y;
  };
  PlacementInput base;
  base.window = {300, 200, 200, 150};
  base.clientWidth = 194;
  base.clientHeight = 122;
  base.workArea = work;
  // Copies base and applies one change, so each case differs from base only in the fields its
  // lambda sets.
  auto with = [&](auto change) {
    PlacementInput in = base;
    change(in);
    return in;
  };
  // Clamping uses the outer window size: x 1000 ends at 1024-200 = 824, y 5000 at 738-150 = 588.
  // Centring uses client sizes: x = 100 + 394/2 - 194/2 and y = 80 + 272/2 - 122/2.
  const Case cases[] = {
      {"no owner and no position: where the system put it", base, 300, 200},
      {"an initial position", with([](PlacementInput& in) { in.initialX = 40, in.initialY = 60; }),
       40, 60},
      {"-1000 in one coordinate keeps the system's position",
       with([](PlacementInput& in) { in.initialX = 40; }), 300, 200},
      {"negative coordinates become the work area's edge",
       with([](PlacementInput& in) { in.initialX = -50, in.initialY = -5; }), 0, 0},
      {"past the right and bottom edges: moved back to end there",
       with([](PlacementInput& in) { in.initialX = 1000, in.initialY = 5000; }), 824, 588},
      {"over the owner's top-left",
       with([](PlacementInput& in) {
         in.hasOwner = true;
         in.ownerWindow = {100, 80, 400, 300};
         in.ownerClientWidth = 394;
         in.ownerClientHeight = 272;
       }),
       100, 80},
      {"centred over the owner",
       with([](PlacementInput& in) {
         in.hasOwner = true;
         in.centreOnOwner = true;
         in.ownerWindow = {100, 80, 400, 300};
         in.ownerClientWidth = 394;
         in.ownerClientHeight = 272;
       }),
       100 + 197 - 97, 80 + 136 - 61},
      {"a window larger than the work area keeps its top-left inside",
       with([](PlacementInput& in) {
         in.window = {10, 10, 2000, 900};
         in.initialX = 5, in.initialY = 5;
       }),
       0, 0},
      {"a work area that does not start at 0",
       with([](PlacementInput& in) {
         in.workArea = {60, 30, 964, 738};
         in.initialX = 0, in.initialY = 0;
       }),
       60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int x = 0, y = 0;
    ComputePlacement(c.in, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(WindowLayoutTest, MessageNames) {
  EXPECT_STREQ(GetMessageName(0x0000), "WM_NULL");
  EXPECT_STREQ(GetMessageName(0x0001), "WM_CREATE");
  EXPECT_STREQ(GetMessageName(0x0111), "WM_COMMAND");
  EXPECT_STREQ(GetMessageName(0x8000), "WM_APP");
  // An unknown number comes back as its decimal text, while FindMessageName gives null for it.
  EXPECT_STREQ(GetMessageName(2024), "2024");  // not a standard message
  EXPECT_STREQ(GetMessageName(0xC123), "49443");
  EXPECT_EQ(FindMessageName(2024), nullptr);
}

bool g_left = false, g_right = false;
bool FakeButtons(int button) { return button == 0 ? g_left : g_right; }

TEST(MouseTest, PressesAndReleasesAreEdges) {
  SetMouseButtonSource(&FakeButtons);
  cMouse mouse;
  EXPECT_EQ(mouse.m_nWord, 7);
  struct Step {
    bool left, right;
    int pressedLeft, pressedRight, releasedLeft, releasedRight;
  };
  // Each flag is 1 only on the step whose button state differs from the step before: the fourth
  // adds the right button, the fifth releases the left, the sixth the right.
  const Step steps[] = {
      {false, false, 0, 0, 0, 0}, {true, false, 1, 0, 0, 0}, {true, false, 0, 0, 0, 0},
      {true, true, 0, 1, 0, 0},   {false, true, 0, 0, 1, 0}, {false, false, 0, 0, 0, 1},
      {true, false, 1, 0, 0, 0},
  };
  for (const Step& s : steps) {
    g_left = s.left;
    g_right = s.right;
    EXPECT_EQ(mouse.Update(7), 1);
    EXPECT_EQ(mouse.m_bLeftDown, s.left ? 1 : 0);
    EXPECT_EQ(mouse.m_bLeftPressed, s.pressedLeft);
    EXPECT_EQ(mouse.m_bRightPressed, s.pressedRight);
    EXPECT_EQ(mouse.m_bLeftReleased, s.releasedLeft);
    EXPECT_EQ(mouse.m_bRightReleased, s.releasedRight);
  }
  // Update(2) alone reports a press once per press, however long the button stays down.
  cMouse held;
  // The first Update(2) with the button up gives the edge test an up state to compare the later
  // held state with.
  held.m_bLeftDown = 0;
  held.Update(2);
  held.m_bLeftDown = 1;
  int presses = 0;
  for (int i = 0; i < 5; ++i) {
    held.Update(2);
    presses += held.m_bLeftPressed;
  }
  EXPECT_EQ(presses, 1);
  // Restores the default source so later tests do not read the fake globals.
  SetMouseButtonSource(nullptr);
}

}  // namespace
