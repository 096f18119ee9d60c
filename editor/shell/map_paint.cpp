/*
 * Draws the map view into the back buffer in a fixed order: the block, character and item layers
 * of the visible cells, then the grid, the centre-cell frame, the scroll-limit lines and the tool
 * cursor, so each later part lies over the earlier ones. DrawLayer is one template over the layer
 * tags, and the DrawRecord overloads pick the graphic call for each record type. The cursor reads
 * the mode, the drag flag and the start cells that map_view.cpp records, and builds its line and
 * rectangle previews with WalkLine and WalkRect from map_edit.h.
 */
#include "editor/shell/map_paint.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/map_edit.h"
#include "editor/shell/map_view.h"
#include "editor/shell/object_graphic.h"
#include "project/stage.h"

namespace {

// The lines that frame the centre cell of a 640 × 480 screen.
constexpr int kCentreLeft = 304, kCentreRight = 336, kCentreTop = 224, kCentreBottom = 256;
constexpr int kScreenWidth = 640, kScreenHeight = 480;

void DrawRecord(cDibDC& back, int x, int y, const cEdBlock& block) {
  DrawBlockGraphic(back, x, y, block, 0);
}
void DrawRecord(cDibDC& back, int x, int y, const cEdChara& chara) {
  DrawCharaGraphic(back, x, y, chara, 0);
}
// Items alone pass 1 as the graphic call's last argument, where blocks and characters pass 0.
void DrawRecord(cDibDC& back, int x, int y, const cEdItem& item) {
  DrawItemGraphic(back, x, y, item, 1);
}

// The visible cells of one layer, empty cells skipped.
template <class Tag>
void DrawLayer(const cEdStage& stage, const cMapView& view, cDibDC& back, Tag tag) {
  const auto& layer = StageLayer(stage, tag);
  // The loops run up to and including width / 32, so a partly shown column or row at the edge is
  // drawn too; a 640-pixel view gives columns 0 to 20. CellIndex is negative for cells outside the
  // stage, and those cells, like records with graphic number 0, are skipped.
  for (int row = 0; row <= view.m_nHeight / kCellPixels; ++row) {
    for (int column = 0; column <= view.m_nWidth / kCellPixels; ++column) {
      const int index = stage.CellIndex(view.m_nScrollX + column, view.m_nScrollY + row);
      if (index < 0 || layer[index].m_nGraphicNo == 0) continue;
      DrawRecord(back, column * kCellPixels, row * kCellPixels, layer[index]);
    }
  }
}

// The pattern cell a preview shows: with Shift the block and character records and the
// item, else the edit layer's record.
void DrawPatternCell(cStageEditState& state, cDibDC& back, int x, int y, int patternIndex,
                     bool shift) {
  // With Shift the mask is kUndoAll, so every layer it covers is visited; otherwise only the edit
  // layer's bit is set. An index outside a layer's pattern vector draws nothing for that layer.
  const int flags = shift ? kUndoAll : LayerBit(state.m_nEditLayer);
  ForEachFlaggedLayer(flags, [&](auto tag) {
    const auto& pattern = PatternLayer(state, tag);
    if (patternIndex < 0 || patternIndex >= static_cast<int>(pattern.size())) return;
    DrawRecord(back, x, y, pattern[patternIndex]);
  });
}

void DrawLimitLines(const cEdStage& stage, const cMapView& view, cDibDC& back) {
  // If the pen cannot be set, no limit line is drawn.
  if (!back.SetPen(PS_SOLID, 1, kLimitLineColor)) return;
  auto vertical = [&](int x) { back.Line(x, 0, x, kScreenHeight); };
  auto horizontal = [&](int y) { back.Line(0, y, kScreenWidth, y); };
  // The left and top lines sit one pixel before the limit cell's edge, and the right and bottom
  // lines one pixel past its far edge: right limit 10 with scroll 4 gives (10 - 4 + 1) × 32 + 1 =
  // 225, just past column 10's edge at 224.
  if (stage.m_bLimitLeft) vertical((stage.m_nLimitLeft - view.m_nScrollX) * kCellPixels - 1);
  if (stage.m_bLimitRight) {
    vertical((stage.m_nLimitRight - view.m_nScrollX + 1) * kCellPixels + 1);
  }
  if (stage.m_bLimitTop) horizontal((stage.m_nLimitTop - view.m_nScrollY) * kCellPixels - 1);
  if (stage.m_bLimitBottom) {
    horizontal((stage.m_nLimitBottom - view.m_nScrollY + 1) * kCellPixels + 1);
  }
}

void DrawCursor(const cEdStage& stage, cStageEditState& state, const cMapView& view,
                cDibDC& back, bool shift) {
  const MouseCell& mouse = state.Mouse();
  const int x = (mouse.nCellX - view.m_nScrollX) * kCellPixels;
  const int y = (mouse.nCellY - view.m_nScrollY) * kCellPixels;
  const bool selecting = state.m_nMode == kModeSelect;
  auto pen = [&] {
    back.SetPen(PS_SOLID, 2, selecting ? kSelectionCursorColor : kCursorColor);
  };
  auto cellX = [&](int cell) { return (cell - view.m_nScrollX) * kCellPixels; };
  auto cellY = [&](int cell) { return (cell - view.m_nScrollY) * kCellPixels; };
  // The previews need both the state's drag flag and a held left button in the view; otherwise
  // only the one-cell cursor is framed.
  const bool dragging = state.m_bDragging && view.m_Mouse.m_bLeftDown;
  switch (state.m_nMode) {
    case 0:
      pen();
      back.Box(x, y, state.m_nPatternWidth * kCellPixels, state.m_nPatternHeight * kCellPixels);
      break;
    case 1:
      if (!dragging) {
        pen();
        back.Box(x, y, kCellPixels, kCellPixels);
        break;
      }
      // The column is the only pattern index a line cell gets, so a line shows only the first row
      // of the pattern, repeated every pattern width along the line.
      WalkLine(stage, state.m_nLineStartX, state.m_nLineStartY, mouse.nCellX, mouse.nCellY,
               state.m_nPatternWidth, [&](int cx, int cy, int column) {
                 DrawPatternCell(state, back, cellX(cx), cellY(cy), column, shift);
                 pen();
                 back.Box(cellX(cx), cellY(cy), kCellPixels, kCellPixels);
               });
      break;
    case 2: {
      if (!dragging) {
        pen();
        back.Box(x, y, kCellPixels, kCellPixels);
        break;
      }
      WalkRect(stage, state.m_nRectStartX, state.m_nRectStartY, mouse.nCellX, mouse.nCellY,
               state.m_nPatternWidth, state.m_nPatternHeight,
               [&](int cx, int cy, int row, int column) {
                 // The index is row-major within the pattern, matching the map_edit.h layout of
                 // width × height records per layer.
                 DrawPatternCell(state, back, cellX(cx), cellY(cy),
                                 row * state.m_nPatternWidth + column, shift);
               });
      // The frame covers the whole drag from its top-left corner: start (3,5) with the mouse at
      // (1,7) gives left 1, top 5 and a 3 × 3 frame. Unlike WalkRect, the frame is not clipped at
      // the stage edges.
      const int left = std::min(state.m_nRectStartX, mouse.nCellX);
      const int top = std::min(state.m_nRectStartY, mouse.nCellY);
      pen();
      back.Box(cellX(left), cellY(top),
               (std::abs(mouse.nCellX - state.m_nRectStartX) + 1) * kCellPixels,
               (std::abs(mouse.nCellY - state.m_nRectStartY) + 1) * kCellPixels);
      break;
    }
    case 3:
      pen();
      back.Box(x, y, kCellPixels, kCellPixels);
      break;
    // During a selection, SizeSelection keeps the pattern size equal to the selection's size, so
    // the box tracks the dragged area.
    case kModeSelect:
      if (state.m_bDragging) {
        pen();
        back.Box(cellX(std::min(state.m_nAnchorX, mouse.nCellX)),
                 cellY(std::min(state.m_nAnchorY, mouse.nCellY)),
                 state.m_nPatternWidth * kCellPixels, state.m_nPatternHeight * kCellPixels);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void PaintMap(const cEdStage& stage, cStageEditState& state, const cMapView& view,
              cDibDC& back, bool shift) {
  back.Clear(0);
  if (!state.m_bStageOpen) return;
  DrawLayer(stage, view, back, BlockLayer{});
  DrawLayer(stage, view, back, CharaLayer{});
  DrawLayer(stage, view, back, ItemLayer{});
  back.DrawGrid(0, 0, view.m_nWidth, view.m_nHeight, kCellPixels, kCellPixels, kGridColor);
  if (back.SetPen(PS_SOLID, 1, kCentreMarkColor)) {
    for (int x : {kCentreLeft, kCentreRight}) back.Line(x, 0, x, kScreenHeight);
    for (int y : {kCentreTop, kCentreBottom}) back.Line(0, y, kScreenWidth, y);
  }
  DrawLimitLines(stage, view, back);
  DrawCursor(stage, state, view, back, shift);
  // snprintf cuts the text to the 64-byte buffer, and the status bar is updated on every paint.
  char text[64];
  std::snprintf(text, sizeof text, "座標 (%d,%d)", state.Mouse().nCellX, state.Mouse().nCellY);
  state.Listener().SetStatusText(text);
}
