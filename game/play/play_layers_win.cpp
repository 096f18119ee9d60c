// The drawing of the background and block layers worked out by play_layers.cpp.

#include "game/play/play_layers_win.h"

#include <cstddef>

#include "game/draw/draw.h"

// A fill covers the whole 640 x 480 screen and everything earlier steps drew. A picture step
// copies each tile from surface 55 + layer index, keyed as the plan says.
void DrawBackgroundLayers(DDSURFACEDATA* target, const std::vector<cLayerDraw>& plan) {
  for (const cLayerDraw& step : plan) {
    if (step.nKind == cLayerDraw::kFill) {
      DDFillRectPal(target, 0, 0, kPlayScreenWidth, kPlayScreenHeight, step.nColour);
      continue;
    }
    DDSURFACEDATA* picture = &g_SurfaceData[kBackgroundSurfaceFirst + step.nLayer];
    DDBeginSpriteBatch(0);
    for (const cTile& tile : step.tiles) {
      DDBltFast(target, tile.x, tile.y, tile.w, tile.h, picture, tile.sx, tile.sy, step.bKeyed);
    }
    DDEndSpriteBatch();
  }
}

void DrawBlockChip(DDSURFACEDATA* target, int x, int y, DDSURFACEDATA* source, int sx, int sy,
                   const cEdBlock& block) {
  // The cell is always copied with the colour key; the mark is laid over it only in mark mode 1.
  DDBltFast(target, x, y, 32, 32, source, sx, sy, 1);
  if (block.m_nMarkMode == 1) {
    const cCellPos mark = MarkCellPosition(block.m_nMarkCell);
    DDBltFast(target, x, y, 32, 32, &g_SurfaceData[kMarkSurface], mark.x, mark.y, 1);
  }
}

void DrawBlockLayer(DDSURFACEDATA* target, cBlockMap& map, const std::vector<cBlockDraw>& plan,
                    const BlockGraphicChooser& choose) {
  DDBeginSpriteBatch(1);
  DDAddSpriteTexture(&g_SurfaceData[kMarkSurface]);
  // Unmarked cells of one graphic next to each other on a row go as one run; a marked cell
  // is drawn alone with its mark, so the copies keep the order of the cells.
  cBlockGraphic run;
  int runX = 0, runY = 0, runCount = 0;
  auto flush = [&] {
    if (runCount > 0)
      DDBltCellRun(target, runX, runY, 32, 32, runCount, run.source, run.sx, run.sy);
    runCount = 0;
  };
  for (const cBlockDraw& cell : plan) {
    const cEdBlock& block = map.At(cell.column, cell.row).block;
    cBlockGraphic graphic;
    if (!choose(block, &graphic) || !graphic.source) continue;
    // The pending run is drawn first, so that the copies keep the plan's order.
    if (block.m_nMarkMode == 1) {
      flush();
      DrawBlockChip(target, cell.x, cell.y, graphic.source, graphic.sx, graphic.sy, block);
      continue;
    }
    // A cell joins the run only as the next 32 pixels on the same row with the same source and
    // cell: a run at x 28 with count 2 takes a cell at x 92.
    if (runCount > 0 && cell.y == runY && cell.x == runX + 32 * runCount &&
        graphic.source == run.source && graphic.sx == run.sx && graphic.sy == run.sy) {
      ++runCount;
      continue;
    }
    flush();
    run = graphic;
    runX = cell.x, runY = cell.y, runCount = 1;
  }
  // The last run is still pending when the loop ends.
  flush();
  DDEndSpriteBatch();
}

void DrawPictureLayer(DDSURFACEDATA* target, std::vector<cPictureEntry>& pictures,
                      DDSurfaceList& surfaces, SurfaceFileVector& files, int front, int hold) {
  // Pictures and surfaces are walked in step: the surface moves on for every picture looked at,
  // whatever its side, so surface k belongs to picture k.
  auto surface = surfaces.begin();
  for (size_t i = 0; i < pictures.size() && surface != surfaces.end();) {
    DDSURFACEDATA* sd = &*surface++;
    if ((pictures[i].m_bInFront != 0) != (front != 0)) {
      ++i;
      continue;
    }
    if (DrawPicture(pictures[i], target, sd, hold)) {
      DDReleaseSurfaceInList(surfaces, files, sd);
      // The surface iterator was already moved past sd, and after the erase i names the next
      // picture, so i is not increased.
      pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}
