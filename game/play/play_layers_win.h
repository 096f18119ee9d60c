#pragma once
// The drawing of the play screen's layers (Windows build): the background steps and the
// block layers that play_layers.h works out, with the blits of the drawing layer.

#include <functional>
#include <vector>

#include "game/draw/draw.h"
#include "game/play/flow_services.h"
#include "game/play/play_layers.h"

// The background steps of one side, each picture layer's tiles in one unsorted sprite
// batch; colour fills cover the whole screen.
void DrawBackgroundLayers(DDSURFACEDATA* target, const std::vector<cLayerDraw>& plan);

// Where a block's graphic comes from (the play scene's graphic choice for the block's
// source, cell and animation frame).
struct cBlockGraphic {
  DDSURFACEDATA* source = nullptr;
  int sx = 0, sy = 0;
};
using BlockGraphicChooser = std::function<bool(const cEdBlock& block, cBlockGraphic* graphic)>;

// One block cell (32 x 32 with the colour key) and, when its mark is shown, its mark from
// the mark sheet over it.
void DrawBlockChip(DDSURFACEDATA* target, int x, int y, DDSURFACEDATA* source, int sx, int sy,
                   const cEdBlock& block);
// The planned blocks in one sorted sprite batch whose only registered texture is the mark
// sheet: on Direct3D every mark comes after all block cells, which keep their order. Runs
// of unmarked cells with one graphic side by side on a row are drawn as cell runs.
void DrawBlockLayer(DDSURFACEDATA* target, cBlockMap& map, const std::vector<cBlockDraw>& plan,
                    const BlockGraphicChooser& choose);

// The pictures of one side (front 0: behind the characters, 1: in front): the picture
// list runs in step with the list of their surfaces and the list of those surfaces'
// records. Each picture of that side is drawn with its surface; a picture that reports
// itself finished gives up its surface and leaves all three lists.
void DrawPictureLayer(DDSURFACEDATA* target, std::vector<cPictureEntry>& pictures,
                      DDSurfaceList& surfaces, SurfaceFileVector& files, int front, int hold);
