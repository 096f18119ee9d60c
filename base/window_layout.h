#pragma once
// Layout arithmetic of the window base: the client area's view (header rows above, a
// status bar and scroll bars taken off), the sizes a layout asks for, the non-client
// frame that scroll-bar styles add, the track sizes and the placement of a window on
// the desktop. Pure functions; the window code feeds them the system's metrics.

struct LayoutRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct FrameSizes {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// SM_CYHSCROLL and SM_CXVSCROLL.
struct ScrollMetrics {
  int hScrollHeight = 0;
  int vScrollWidth = 0;
};

constexpr int kHeaderRowHeight = 28;
constexpr int kStatusBarHeight = 20;
constexpr int kScrollHorizontal = 1;  // scroll bits of a layout
constexpr int kScrollVertical = 2;
constexpr int kNoPosition = -1000;

// A client size of a layout grown by what the view does not get: the vertical bar's
// width, the horizontal bar's height, 20 for a status bar (mode 1 or 2) and 28 per
// header row.
void GrowLayoutSize(int* width, int* height, int headerRows, int statusBar, int scrollBits,
                    const ScrollMetrics& metrics);

// The view: from (0, header rows x 28), the client size less the header rows, the bars
// and a status bar of mode 1.
LayoutRect ComputeView(int clientWidth, int clientHeight, int headerRows, int statusBar,
                       int scrollBits, const ScrollMetrics& metrics);

// The frame that the standard scroll bars of a window style add to the one computed for
// its border, caption and menu: a vertical bar (WS_VSCROLL) on the right, a horizontal
// bar (WS_HSCROLL) at the bottom.
FrameSizes AddScrollStyleFrame(FrameSizes frame, unsigned style, const ScrollMetrics& metrics);

// A track size from a stored client size plus the frame; false when the size is not set
// (0), so that the system's own limit stays.
bool TrackSize(int clientWidth, int clientHeight, const FrameSizes& frame, int* width,
               int* height);

// Where PlaceWindow puts a window. With an owner: at the owner window's top-left, and
// when centring shifted by half the owner's client size less half this window's client
// size. Else at the initial position when neither coordinate is -1000, else where the
// window is. WantedPlacement gives that place; ComputePlacement gives it pulled into the
// work area as FitIntoWorkArea pulls it.
struct PlacementInput {
  bool hasOwner = false;
  LayoutRect ownerWindow;
  int ownerClientWidth = 0;
  int ownerClientHeight = 0;
  bool centreOnOwner = false;
  int clientWidth = 0;
  int clientHeight = 0;
  int initialX = kNoPosition;
  int initialY = kNoPosition;
  LayoutRect window;  // this window's current position and whole size
  LayoutRect workArea;
};
void WantedPlacement(const PlacementInput& in, int* x, int* y);
void ComputePlacement(const PlacementInput& in, int* x, int* y);

// The top-left corner (*x, *y) of a window of that size pulled into the work area: a
// window reaching past the right or bottom edge is moved left or up to end there, and
// the top-left corner is kept inside the work area, so that a window larger than the
// work area keeps its caption and its top-left part on the screen.
void FitIntoWorkArea(int width, int height, const LayoutRect& work, int* x, int* y);
