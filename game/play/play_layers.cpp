/*
 * Works out, from plain values, what the play screen's background and block layers put on screen,
 * and draws nothing itself. Automatic-scroll offsets advance once per frame. Each picture layer's
 * source origin comes from the view and its scroll settings, and that origin is cut into screen
 * tiles. PlanBackgrounds strings fills and tiled pictures into the steps of one side. PlanBlocks
 * keeps the block cells of one layer that fall in the on-screen window and pass their conditions.
 */
#include "game/play/play_layers.h"

#include <cmath>

namespace {

// The picture of layer i, or none (beyond the list or the background slots).
cLayerPicture PictureOf(const std::vector<cLayerPicture>& pictures, size_t i) {
  // Layers from index 8 on have no surface slot, so they count as having no picture even when a
  // size was given.
  if (i >= static_cast<size_t>(kBackgroundSlots) || i >= pictures.size()) return cLayerPicture();
  return pictures[i];
}

// An automatic-scroll offset moved by one frame and brought into [0, size) once.
void StepOffset(double& offset, double speed, int32_t size) {
  // Only one wrap is applied: offset 3, speed 5, size 100 gives -2, then 98.
  offset -= speed;
  if (offset < 0) {
    offset += size;
  } else if (offset >= size) {
    offset -= size;
  }
}

int32_t PositiveMod(int32_t value, int32_t size) {
  // C++ % keeps the dividend's sign, so -5 with size 32 gives -5 and is lifted to 27; size must
  // not be 0.
  const int32_t m = value % size;
  return m < 0 ? m + size : m;
}

}  // namespace

void ScrollBackgrounds(cVector<cEdBackground>& layers, const std::vector<cLayerPicture>& pictures) {
  for (size_t i = 0; i < layers.size(); ++i) {
    const cLayerPicture picture = PictureOf(pictures, i);
    if (!picture.Exists()) continue;
    cEdBackground& layer = layers[i];
    if (layer.m_bAutoScrollX) StepOffset(layer.m_dOffsetX, layer.m_dScrollX, picture.w);
    if (layer.m_bAutoScrollY) StepOffset(layer.m_dOffsetY, layer.m_dScrollY, picture.h);
  }
}

cLayerOrigin BackgroundOrigin(const cEdBackground& layer, double viewX, double viewY,
                              int marginPixels) {
  cLayerOrigin origin;
  // Automatic scroll uses the stored offset and ignores the speed factor. Otherwise the view is
  // scaled: view x 100.6, margin 32, speed 0.5 gives (101 - 32) x 0.5 = 34.5, cast to 34.
  if (layer.m_bAutoScrollX) {
    origin.x = static_cast<int32_t>(viewX + layer.m_dOffsetX - marginPixels);
  } else {
    const double start = std::trunc(viewX + 0.5) - marginPixels;
    origin.x = static_cast<int32_t>(start * layer.m_dScrollX);
  }
  if (layer.m_bAutoScrollY) {
    origin.y = static_cast<int32_t>(viewY + layer.m_dOffsetY - marginPixels);
  } else {
    const double start = std::trunc(viewY) - marginPixels;
    origin.y = static_cast<int32_t>(start * layer.m_dScrollY);
  }
  return origin;
}

std::vector<cTile> TileScreen(int32_t x, int32_t y, int32_t w, int32_t h) {
  std::vector<cTile> tiles;
  // An empty picture gives no tiles, which also keeps PositiveMod from dividing by zero.
  if (w <= 0 || h <= 0) return tiles;
  const int32_t firstColumn = PositiveMod(x, w);
  const int32_t firstRow = PositiveMod(y, h);
  int32_t screenY = 0;
  // Example: h 100, y 250 gives firstRow 50. The first row is 50 tall, and later rows start at
  // screen y 50, 150, 250, 350 and 450, ending once screen y reaches 480.
  for (int row = 0; row < 1000 && screenY < kPlayScreenHeight; ++row) {
    const int32_t sy = row == 0 ? firstRow : 0;
    const int32_t th = h - sy;
    int32_t screenX = 0;
    for (int column = 0; column < 1000 && screenX <= kPlayScreenWidth - 1; ++column) {
      const int32_t sx = column == 0 ? firstColumn : 0;
      const int32_t tw = w - sx;
      tiles.push_back({screenX, screenY, sx, sy, tw, th});
      screenX += tw;
    }
    screenY += th;
  }
  return tiles;
}

std::vector<cLayerDraw> PlanBackgrounds(const cVector<cEdBackground>& layers,
                                        const std::vector<cLayerPicture>& pictures, int front,
                                        double viewX, double viewY, int marginPixels) {
  std::vector<cLayerDraw> plan;
  cLayerDraw empty;
  empty.nKind = cLayerDraw::kFill;
  empty.nColour = kEmptyScreenColour;
  // On the back side, a list with no shown layer on either side becomes one fill of the empty
  // colour.
  if (!front) {
    bool anyShown = false;
    for (const cEdBackground& layer : layers) anyShown = anyShown || layer.m_bShow;
    if (!anyShown) {
      plan.push_back(empty);
      return plan;
    }
  }
  int drawn = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    const cEdBackground& layer = layers[i];
    // Hidden layers and layers of the other side do not count toward drawn.
    if (!layer.m_bShow || (layer.m_bFront != 0) != (front != 0)) continue;
    cLayerDraw step;
    step.nLayer = static_cast<int32_t>(i);
    // A colour layer needs no picture, so one beyond the eight slots still fills the screen.
    if (layer.m_bFillColor) {
      step.nKind = cLayerDraw::kFill;
      step.nColour = static_cast<uint32_t>(layer.m_nColor);
    } else {
      const cLayerPicture picture = PictureOf(pictures, i);
      if (!picture.Exists()) continue;
      const cLayerOrigin origin = BackgroundOrigin(layer, viewX, viewY, marginPixels);
      step.nKind = cLayerDraw::kPicture;
      // Only the first drawn back layer is copied without the colour key. drawn also counts fills,
      // so after a colour layer every later picture is keyed.
      step.bKeyed = (!front && drawn == 0) ? 0 : 1;
      step.tiles = TileScreen(origin.x, origin.y, picture.w, picture.h);
    }
    plan.push_back(std::move(step));
    ++drawn;
  }
  // Shown back layers that were all skipped for lack of a picture still leave the screen filled.
  if (!front && drawn == 0) plan.push_back(empty);
  return plan;
}

cBlockRange VisibleBlockRange(double viewX, double viewY) {
  // Example: view x 100.7 gives x 100, first column 3 and shift 4, so offset column 2 is drawn at
  // screen x 60.
  const int32_t x = static_cast<int32_t>(viewX);
  const int32_t y = static_cast<int32_t>(viewY);
  cBlockRange range;
  range.firstColumn = x / 32;
  range.firstRow = y / 32;
  range.shiftX = x % 32;
  range.shiftY = y % 32;
  return range;
}

std::vector<cBlockDraw> PlanBlocks(cBlockMap& map, int layer, double viewX, double viewY,
                                   const cConditionSubject& subject) {
  std::vector<cBlockDraw> plan;
  const cBlockRange range = VisibleBlockRange(viewX, viewY);
  // The map has kMarginCells extra cells on each side; window cells outside that range are
  // skipped, not clamped.
  const int32_t columns = map.m_nWidth + 2 * cBlockMap::kMarginCells;
  const int32_t rows = map.m_nHeight + 2 * cBlockMap::kMarginCells;
  for (int r = 0; r < cBlockRange::kRows; ++r) {
    const int32_t row = range.firstRow + r;
    if (row < 0 || row >= rows) continue;
    for (int c = 0; c < cBlockRange::kColumns; ++c) {
      const int32_t column = range.firstColumn + c;
      if (column < 0 || column >= columns) continue;
      cFieldCell& cell = map.At(column, row);
      const cEdBlock& block = cell.block;
      if (block.m_nGraphicNo == 0 || (block.m_bFront != 0) != (layer != 0)) continue;
      if (!CheckOwnerConditions(block.m_vCondition, block.m_nJudgeType, block.m_bLatch,
                                cell.bCondHeld, subject)) {
        continue;
      }
      if (block.m_bTransparent) continue;
      plan.push_back({column, row, c * 32 - range.shiftX, r * 32 - range.shiftY});
    }
  }
  return plan;
}

// Marks go down columns of 15: mark 17 is column 1, row 2, at (32, 64).
cCellPos MarkCellPosition(int32_t mark) { return {(mark / 15) * 32, (mark % 15) * 32}; }
