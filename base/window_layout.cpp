/*
 * Turns a layout into numbers. GrowLayoutSize adds to a client size what ComputeView later takes
 * off it, except that a status bar of mode 2 is added but not taken off. AddScrollStyleFrame and
 * TrackSize give the tracking limits. ComputePlacement runs WantedPlacement and then
 * FitIntoWorkArea on its result.
 */
#include "base/window_layout.h"

namespace {
constexpr unsigned kStyleHScroll = 0x00100000;  // WS_HSCROLL
constexpr unsigned kStyleVScroll = 0x00200000;  // WS_VSCROLL
}  // namespace

void GrowLayoutSize(int* width, int* height, int headerRows, int statusBar, int scrollBits,
                    const ScrollMetrics& metrics) {
  if (scrollBits & kScrollVertical) *width += metrics.vScrollWidth;
  if (scrollBits & kScrollHorizontal) *height += metrics.hScrollHeight;
  if (statusBar == 1 || statusBar == 2) *height += kStatusBarHeight;
  *height += headerRows * kHeaderRowHeight;
}

LayoutRect ComputeView(int clientWidth, int clientHeight, int headerRows, int statusBar,
                       int scrollBits, const ScrollMetrics& metrics) {
  LayoutRect view;
  view.x = 0;
  view.y = headerRows * kHeaderRowHeight;
  view.width = clientWidth;
  // Example: client 640 × 480, one header row, status mode 1 and both bars 16 thick give a view at
  // y 28, 624 wide and 480 − 28 − 16 − 20 = 416 high.
  view.height = clientHeight - view.y;
  if (scrollBits & kScrollHorizontal) view.height -= metrics.hScrollHeight;
  if (scrollBits & kScrollVertical) view.width -= metrics.vScrollWidth;
  if (statusBar == 1) view.height -= kStatusBarHeight;
  return view;
}

FrameSizes AddScrollStyleFrame(FrameSizes frame, unsigned style, const ScrollMetrics& metrics) {
  if (style & kStyleVScroll) frame.right += metrics.vScrollWidth;
  if (style & kStyleHScroll) frame.bottom += metrics.hScrollHeight;
  return frame;
}

bool TrackSize(int clientWidth, int clientHeight, const FrameSizes& frame, int* width,
               int* height) {
  // On false the outputs stay as they were.
  if (clientWidth <= 0 || clientHeight <= 0) return false;
  *width = clientWidth + frame.left + frame.right;
  *height = clientHeight + frame.top + frame.bottom;
  return true;
}

void WantedPlacement(const PlacementInput& in, int* x, int* y) {
  int px = in.window.x;
  int py = in.window.y;
  if (in.hasOwner) {
    px = in.ownerWindow.x;
    py = in.ownerWindow.y;
    if (in.centreOnOwner) {
      // Each half truncates on its own: an owner client 801 wide and this client 400 wide give
      // +400 − 200 = +200.
      px += in.ownerClientWidth / 2 - in.clientWidth / 2;
      py += in.ownerClientHeight / 2 - in.clientHeight / 2;
    }
  } else if (in.initialX != kNoPosition && in.initialY != kNoPosition) {
    px = in.initialX;
    py = in.initialY;
  }
  *x = px;
  *y = py;
}

void ComputePlacement(const PlacementInput& in, int* x, int* y) {
  WantedPlacement(in, x, y);
  FitIntoWorkArea(in.window.width, in.window.height, in.workArea, x, y);
}

void FitIntoWorkArea(int width, int height, const LayoutRect& work, int* x, int* y) {
  // The right and bottom pull comes first so that the left and top clamp wins: in a work area 1024
  // wide, a window 1200 wide at x 100 goes to −176, then to 0.
  if (*x + width > work.x + work.width) *x = work.x + work.width - width;
  if (*y + height > work.y + work.height) *y = work.y + work.height - height;
  if (*x < work.x) *x = work.x;
  if (*y < work.y) *y = work.y;
}
