#pragma once
// The drawing of the stage map view into its back buffer: the three placement layers of
// the visible cells (blocks and characters at full size, items in the small form), a
// white grid, the marks that frame the centre cell of a 640 × 480 screen whose top-left
// is the scroll position, the stage's scroll limits, and the cursor of the tool with the
// line and rectangle previews. The status bar gets the mouse cell ("座標 (%d,%d)"). The
// window copies the buffer to the screen afterwards.

#include "editor/controls/dib_dc.h"

class cEdStage;
class cStageEditState;
class cMapView;

// The colours of the view (GDI COLORREF values).
constexpr COLORREF kGridColor = 0xFFFFFF;
constexpr COLORREF kCentreMarkColor = 0x2040FF;
constexpr COLORREF kLimitLineColor = 0x40FF20;
constexpr COLORREF kCursorColor = 0xFF0080;
constexpr COLORREF kSelectionCursorColor = 0x8000FF;

// Draws the view; without an open stage the buffer is only cleared to black.
void PaintMap(const cEdStage& stage, cStageEditState& state, const cMapView& view,
              cDibDC& back, bool shift);
