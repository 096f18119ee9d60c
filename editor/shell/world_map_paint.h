#pragma once
// The drawing of the world map view into its back buffer: the background colour of the
// main palette with the background picture (slot 23) over it, the map chips (slot 24), the
// placed events as 16 × 16 icons (slot 25) in yellow frames with their world numbers, a
// white grid and the cursor frame. The window copies the buffer to the screen and shows
// the status text afterwards. The chip palette and the dialogs draw their cells with the
// same helpers.

#include <windows.h>

#include <string>

#include "editor/controls/dib_dc.h"

class cEdEventPage;
class cEdWorldMap;
class cWorldMapEditState;
struct cPictureSlots;
struct WorldMapView;

// The colours of the view (GDI COLORREF values).
constexpr COLORREF kEventFrameColor = RGB(255, 255, 0);
constexpr COLORREF kWorldCursorColor = RGB(128, 0, 255);
constexpr COLORREF kWorldSelectingColor = RGB(255, 0, 128);

// Colour n of the editor's main palette as its surfaces show it (SurfaceColor); a number
// outside the palette gives colour 0.
COLORREF MainPaletteRgb(int n);

// The column of the event sheet an event shows: 0 for a world number, 32 for number 0
// (no number: cleared from the start).
int EventIconColumn(int worldNumber);
// Where a world number starts, from the icon's left edge: 4 pixels for one digit, 0 for
// two, -8 for three (and more).
int WorldNumberOffset(int number);

// Draws the 32 × 32 cell (column, row) of a sheet of 32-pixel cells at (x, y), through
// its mask; nothing for a sheet that holds no surface.
void DrawSheetCell(cDibDC& target, const cDibDC& sheet, int x, int y, int column, int row);

// Draws the view; the font of the world numbers is made on the back buffer at its first
// use.
void PaintWorldMap(const cEdWorldMap& map, cWorldMapEditState& state, const WorldMapView& view,
                   cDibDC& back, const cPictureSlots& slots);
// "座標 (%d,%d)" of the cursor cell.
std::string WorldMapStatusText(cWorldMapEditState& state);
