#pragma once
// The stage map view apart from its window: the mouse messages of the view, the drag
// tracking of the editor's idle pass, the keys of a selection and the wheel. The main
// editor window hands these functions its view (scroll position, size, mouse buttons) and
// repaints after a handled message; what they do to other windows goes through the
// editing state's listener.
//
// Cells are 32 pixels square; the view shows the cells from its scroll position on.

#include <windows.h>

#include <cstdint>

#include "base/mouse.h"

class cEdStage;
class cStageEditState;

constexpr int kCellPixels = 32;

class cMapView {
 public:
  int32_t m_nScrollX = 0;  // the first column and row shown, in cells
  int32_t m_nScrollY = 0;
  int32_t m_nWidth = 640;  // the view in pixels (at most 640 × 480)
  int32_t m_nHeight = 480;
  // The buttons: held, newly pressed and released (the window updates them).
  cMouse m_Mouse;
};

// The mouse cell from a point of the view: updated only for a point inside the view whose
// cell lies inside the stage; true when it was.
bool UpdateMouseCell(const cEdStage& stage, cStageEditState& state, const cMapView& view, int x,
                     int y);
// The same for a point anywhere (drag tracking): the point is first brought into the
// view and the cell into the stage.
void TrackMouseCell(const cEdStage& stage, cStageEditState& state, const cMapView& view, int x,
                    int y);

// A mouse message of the view (WM_MOUSEMOVE to WM_RBUTTONDBLCLK) at a point of the view;
// nothing without an open stage. The mouse cell is updated; a left press marks the stage
// modified; the tool gets the message unless a selection runs; a right double click opens
// the cell's data sheet and every other message goes to the right-button selection; a
// press gives the focus to the main editor.
void OnMapMouse(cEdStage& stage, cStageEditState& state, const cMapView& view, UINT message,
                int x, int y, bool shift);

// One idle step of a drag that left the view, given the pointer (view pixels, anywhere)
// and the view's buttons: a selection ends on a new right press (without copying), grows
// while the right button is held and is lifted at its release; a line or rectangle drag
// ends on a new left press (placing nothing), follows a held left button and is placed at
// its release. While a button is held the view scrolls toward the pointer. Nothing while
// the pointer is inside the view or nothing is dragged; else the view is repainted.
void TrackDrag(cEdStage& stage, cStageEditState& state, cMapView& view, int x, int y,
               bool shift);

// The keys of a running selection: D cuts it (lifted into the pattern, then emptied; the
// selection ends), Q empties it, R turns its characters around; each pushes its undo
// snapshot first and marks the stage modified. True when the key acted.
bool OnMapKey(cEdStage& stage, cStageEditState& state, UINT key, bool shift);

// The wheel: -(delta / 120) cells along the horizontal scroll bar when the stage's wheel
// option is 0, the vertical one when it is 1, kept inside the scroll range (0 to the
// stage's size less the cells the view shows). True when the position changed.
bool ScrollByWheel(const cEdStage& stage, cMapView& view, int delta);
