#pragma once
// The layers of the play screen that sit behind and between the characters: the stage's
// background layers (colour fills and tiled pictures with parallax or automatic scroll)
// and the block layers of the block map with their marks. What is drawn is worked out
// here from values (the layer list, the view position, the picture sizes); the drawing
// itself (play_layers_win.cpp) only issues the blits of the result.

#include <cstdint>
#include <vector>

#include "base/checked.h"
#include "game/play/block_map.h"
#include "project/stage.h"

// The play screen.
constexpr int kPlayScreenWidth = 640;
constexpr int kPlayScreenHeight = 480;
// Surface-table entries the layers use: the background pictures (one per layer, eight
// slots), the mark sheet.
constexpr int kBackgroundSurfaceFirst = 55;
constexpr int kBackgroundSlots = 8;
constexpr int kMarkSurface = 43;
// The empty screen's palette colour.
constexpr uint32_t kEmptyScreenColour = 16;

// The size of the picture loaded for a background layer; 0 x 0 when it has none.
struct cLayerPicture {
  int32_t w = 0, h = 0;
  bool Exists() const { return w > 0 && h > 0; }
};

// One frame of automatic background scroll: for every layer with automatic scroll on an
// axis, offset -= speed, then brought into [0, size) by adding or taking the picture's
// size once (size is the width for x, the height for y). A layer without a picture, or
// beyond the background slots, keeps its offsets. pictures[i] is layer i's picture.
void ScrollBackgrounds(cVector<cEdBackground>& layers, const std::vector<cLayerPicture>& pictures);

// The source position of a picture layer for the view (field pixels, margin in pixels):
// automatic scroll: trunc(view + offset - margin); else x = trunc((trunc(view x + 0.5) -
// margin) x speed x), y = trunc((trunc(view y) - margin) x speed y).
struct cLayerOrigin {
  int32_t x = 0, y = 0;
};
cLayerOrigin BackgroundOrigin(const cEdBackground& layer, double viewX, double viewY,
                              int marginPixels);

// One tile of a tiled picture: a copy of w x h from (sx, sy) of the picture to (x, y) of
// the screen.
struct cTile {
  int32_t x = 0, y = 0, sx = 0, sy = 0, w = 0, h = 0;
  bool operator==(const cTile& o) const {
    return x == o.x && y == o.y && sx == o.sx && sy == o.sy && w == o.w && h == o.h;
  }
};
// The tiles that cover the screen with a w x h picture whose origin is (x, y): the first
// row starts at source row y mod h (made non-negative) and is h minus that tall, later
// rows are whole; in each row the first tile starts at source column x mod w and is w
// minus that wide, later tiles are whole. Tiles go right while the screen x is at most
// 639 and rows down while the screen y is below 480, at most 1000 of each.
std::vector<cTile> TileScreen(int32_t x, int32_t y, int32_t w, int32_t h);

// One step of drawing the background layers of one side.
struct cLayerDraw {
  enum Kind { kFill, kPicture };
  int32_t nKind = kFill;
  uint32_t nColour = 0;    // kFill: palette colour of the whole screen
  int32_t nLayer = 0;      // kPicture: layer index; its picture is surface 55 + index
  int32_t bKeyed = 0;      // kPicture: colour key (off for the first back layer drawn)
  std::vector<cTile> tiles;  // kPicture
};
// The drawing of the shown layers whose in-front value is `front`, in list order. On the
// back side, colour 16 fills the screen when no layer of the list is shown at all, and
// when no layer was drawn. Colour layers fill the screen; picture layers are tiled from
// their origin, without colour key for the first layer drawn on the back side. A picture
// layer without a picture is skipped, and so is every picture layer from the ninth on:
// only eight surface slots hold background pictures (colour layers there still fill).
std::vector<cLayerDraw> PlanBackgrounds(const cVector<cEdBackground>& layers,
                                        const std::vector<cLayerPicture>& pictures, int front,
                                        double viewX, double viewY, int marginPixels);

// The block cells that can be on screen: 21 columns and 16 rows from the cell of the
// truncated view position, each drawn at (column offset x 32 - view x mod 32, row offset
// x 32 - view y mod 32).
struct cBlockRange {
  int32_t firstColumn = 0, firstRow = 0;
  int32_t shiftX = 0, shiftY = 0;  // view x mod 32, view y mod 32
  static constexpr int kColumns = 21;
  static constexpr int kRows = 16;
};
cBlockRange VisibleBlockRange(double viewX, double viewY);

// One block to draw: its field cell and its screen position.
struct cBlockDraw {
  int32_t column = 0, row = 0;  // field cell
  int32_t x = 0, y = 0;         // screen
};
// The visible blocks of one layer (the in-front value), row by row: cells inside the
// field whose block has a graphic, that in-front value, transparent off and appearance
// conditions that hold (for the subject, with the cell's held flag).
std::vector<cBlockDraw> PlanBlocks(cBlockMap& map, int layer, double viewX, double viewY,
                                   const cConditionSubject& subject);

// Where mark m lies on the mark sheet: marks go down the columns, 15 to a column.
struct cCellPos {
  int32_t x = 0, y = 0;
};
cCellPos MarkCellPosition(int32_t mark);
