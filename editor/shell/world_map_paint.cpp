/*
 * Draws the world map view into its back buffer in layers: the palette background colour, the
 * background picture shifted by the scroll, the map chips, the events' first pages as half-size
 * icons with frames and world numbers, the grid, and last the cursor frame, so each layer covers
 * the ones before it. Every cell helper works in 32-pixel cells and counts view cells from the
 * scroll position. Each sheet-based layer is skipped when its slot holds no surface.
 */
#include "editor/shell/world_map_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/controls/bmp_palette.h"
#include "editor/controls/value_helpers.h"
#include "editor/shell/map_paint.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/world_map_edit.h"
#include "editor/shell/world_map_state.h"
#include "project/world_map.h"

namespace {

constexpr int kCell = kWorldCellPixels;
constexpr int kIcon = 16;
// The icon sits in the top-right quarter of its cell.
constexpr int kIconX = 15;
constexpr int kIconY = 1;
// The chip sheet holds five chips per row.
constexpr int kChipsPerRow = 5;

void DrawChips(const cEdWorldMap& map, const WorldMapView& view, cDibDC& back,
               const cDibDC& sheet) {
  const int chips = static_cast<int>(map.m_vChip.size());
  // The bound is inclusive, so the partly visible cell at the right and bottom edges is drawn too:
  // a 100-pixel width draws columns 0 to 3.
  for (int row = 0; row <= view.height / kCell; ++row) {
    for (int column = 0; column <= view.width / kCell; ++column) {
      const int cell = map.CellIndex(column + view.scrollX, row + view.scrollY);
      // A negative index is a cell outside the map.
      if (cell < 0) continue;
      const int chip = map.m_vGrid[cell];
      if (chip < 0 || chip >= chips) continue;  // a damaged grid value shows no chip
      const int graphic = map.m_vChip[chip].m_nGraphic;
      if (graphic < 0) continue;
      // Five chips per sheet row: graphic 7 comes from column 2, row 1.
      DrawSheetCell(back, sheet, column * kCell, row * kCell, graphic % kChipsPerRow,
                    graphic / kChipsPerRow);
    }
  }
}

void DrawEvents(const cEdWorldMap& map, const WorldMapView& view, cDibDC& back,
                const cDibDC& sheet) {
  // Same one-cell overhang as the chip loop, so an event in a partly visible cell still shows.
  const int columns = view.width / kCell + 1;
  const int rows = view.height / kCell + 1;
  for (const cEdEvent& event : map.m_vEvent) {
    if (event.m_vPage.empty()) continue;
    const int column = event.m_nX - view.scrollX;
    const int row = event.m_nY - view.scrollY;
    if (column < 0 || row < 0 || column >= columns || row >= rows) continue;
    // Only the first page decides the icon and the number.
    const cEdEventPage& page = event.m_vPage[0];
    const int x = column * kCell + kIconX;
    const int y = row * kCell + kIconY;
    // The 32 × 32 sheet cell is shrunk to the 16 × 16 icon; the sheet's column comes from the
    // world number, its row from the page's graphic.
    if (sheet.m_hDC && page.m_nGraphic >= 0) {
      back.StretchBlt(x, y, kIcon, kIcon, sheet, EventIconColumn(page.m_nWorld),
                      page.m_nGraphic * kCell, kCell, kCell, false);
    }
    // The frame is drawn even when the sheet or graphic is missing, so the event stays visible.
    if (back.SetPen(PS_SOLID, 1, kEventFrameColor)) back.Box(x, y, kIcon, kIcon);
    if (page.m_nType == cEdEventPage::kWorld && page.m_nWorld != 0) {
      // Number 7 starts 4 pixels into the icon, 12 at its edge, 123 at 8 pixels to its left.
      back.Printf(x + WorldNumberOffset(page.m_nWorld), y, "%d", page.m_nWorld);
    }
  }
}

void DrawCursor(cWorldMapEditState& state, const WorldMapView& view, cDibDC& back) {
  if (!back.SetPen(PS_SOLID, 2, state.m_bSelecting ? kWorldSelectingColor : kWorldCursorColor)) {
    return;
  }
  const int cx = state.CursorX();
  const int cy = state.CursorY();
  auto px = [&](int column) { return (column - view.scrollX) * kCell; };
  auto py = [&](int row) { return (row - view.scrollY) * kCell; };
  // Outside a selection the frame covers the pick's size from the cursor cell. While selecting but
  // not dragging, no frame is drawn.
  if (!state.m_bSelecting) {
    back.Box(px(cx), py(cy), state.m_nPickWidth * kCell, state.m_nPickHeight * kCell);
  } else if (state.m_bDragging) {
    // The rectangle spans anchor and cursor inclusively: anchor (2,3) with cursor (5,1) gives left
    // 2, top 1, four cells wide and three high.
    const int left = std::min(state.m_nAnchorX, cx);
    const int top = std::min(state.m_nAnchorY, cy);
    back.Box(px(left), py(top), (std::abs(cx - state.m_nAnchorX) + 1) * kCell,
             (std::abs(cy - state.m_nAnchorY) + 1) * kCell);
  }
}

}  // namespace

COLORREF MainPaletteRgb(int n) {
  const PaletteColor colour = SurfaceColor(n);
  return RGB(colour.red, colour.green, colour.blue);
}

int EventIconColumn(int worldNumber) { return worldNumber != 0 ? 0 : kCell; }

int WorldNumberOffset(int number) {
  switch (DigitCount(number)) {
    case 1:
      return 4;
    case 2:
      return 0;
    default:
      return -8;
  }
}

void DrawSheetCell(cDibDC& target, const cDibDC& sheet, int x, int y, int column, int row) {
  if (!sheet.m_hDC) return;
  target.Blt(x, y, kCell, kCell, sheet, column * kCell, row * kCell, false);
}

void PaintWorldMap(const cEdWorldMap& map, cWorldMapEditState& state, const WorldMapView& view,
                   cDibDC& back, const cPictureSlots& slots) {
  // Without a back buffer nothing is drawn, not even the font.
  if (!back.m_hDC) return;
  if (!back.m_hFont) back.CreateFont("ＭＳ ゴシック", 8, 16);
  back.Clear(MainPaletteRgb(map.m_nBackColor));
  const cDibDC& picture = slots.m_aSurface[kSlotWorldBack];
  if (map.m_bUseBackImage && picture.m_hDC) {
    // The picture is offset by the scroll in pixels, so it moves with the map.
    back.Blt(0, 0, view.width, view.height, picture, view.scrollX * kCell, view.scrollY * kCell,
             true);
  }
  DrawChips(map, view, back, slots.m_aSurface[kSlotWorldMapChip]);
  DrawEvents(map, view, back, slots.m_aSurface[kSlotWorldEvent]);
  back.DrawGrid(0, 0, view.width, view.height, kCell, kCell, kGridColor);
  DrawCursor(state, view, back);
}

std::string WorldMapStatusText(cWorldMapEditState& state) {
  char text[64];
  std::snprintf(text, sizeof text, "座標 (%d,%d)", state.CursorX(), state.CursorY());
  return text;
}
