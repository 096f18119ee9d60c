// Picture effects made of ordinary blits: wave, interlace, card flip, split and circle.
// All but the card flip gather their copies in one unsorted sprite batch.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include "game/draw/draw_internal.h"
#include "game/draw/effect_geometry.h"

namespace {

// A stretching copy reads the source rectangle sw × sh; a plain copy reads a w × h rectangle from
// (sx, sy) and does not use sw and sh.
void DrawEffectBlit(DDSURFACEDATA* dst, DDSURFACEDATA* src, const EffectBlit& b, int flags) {
  if (b.stretch)
    DDStretchBlt(dst, b.x, b.y, b.w, b.h, src, b.sx, b.sy, b.sw, b.sh, flags);
  else
    DDBltFast(dst, b.x, b.y, b.w, b.h, src, b.sx, b.sy, flags);
}

// The batch is opened unsorted (0) and is closed only when this call opened it, so a caller's
// batch stays open and keeps its order.
void DrawBatched(DDSURFACEDATA* dst, DDSURFACEDATA* src, const std::vector<EffectBlit>& blits,
                 int flags) {
  // Inside a caller's open batch the copies join it.
  const bool opened = !DDIsSpriteBatchOpen();
  if (opened) DDBeginSpriteBatch(0);
  for (const EffectBlit& b : blits) DrawEffectBlit(dst, src, b, flags);
  if (opened) DDEndSpriteBatch();
}

}  // namespace

void DDWaveBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cycles, double amplitude,
               int phase, int band, DDSURFACEDATA* src, int sx, int sy, int flags, int columns) {
  // Returns before any batch is opened, so a rejected band draws nothing.
  if (band <= 0) return;
  DrawBatched(dst, src, WaveBlits(x, y, w, h, cycles, amplitude, phase, band, sx, sy, columns != 0),
              flags);
}

int DDInterlaceBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int band, int offset,
                   DDSURFACEDATA* src, int sx, int sy, int flags, int columns) {
  // Band 0 is a single plain copy, drawn without a batch.
  if (band == 0) {
    DDBltFast(dst, x, y, w, h, src, sx, sy, flags);
    return 1;
  }
  DrawBatched(dst, src, InterlaceBlits(x, y, w, h, band, offset, sx, sy, columns != 0), flags);
  return 1;
}

// Each copy reads from the second picture when its source is 1. Returns 0 only when the direction
// is not 0 or 1, because that is the only case with an empty list. The copy is not batched.
int DDDrawCardFlip(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* first, int firstX,
                   int firstY, DDSURFACEDATA* second, int secondX, int secondY, int sw, int sh,
                   int flags, int step, int direction) {
  std::vector<EffectBlit> blits =
      CardFlipBlits(x, y, w, h, firstX, firstY, secondX, secondY, sw, sh, step, direction);
  for (const EffectBlit& b : blits) DrawEffectBlit(dst, b.source ? second : first, b, flags);
  return blits.empty() ? 0 : 1;
}

void DDSplitBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                int offset, int flags) {
  DrawBatched(dst, src, SplitBlits(x, y, w, h, sx, sy, offset), flags);
}

int DDCircleBlt(DDSURFACEDATA* dst, int cx, int cy, int halfWidth, int halfHeight, int radius,
                int band, DDSURFACEDATA* src, int scx, int scy, int flags) {
  // Both descriptors are resolved first, so the clip uses the width of the source surface that is
  // actually read.
  ResolveSharedSurface(&dst);
  ResolveSharedSurface(&src);
  if (radius <= 0 || band <= 0 || !src) return 0;
  // Direct3D draws each span as a stretch of equal sizes, DirectDraw as a plain copy.
  DrawBatched(dst, src,
              CircleBlits(cx, cy, halfWidth, halfHeight, radius, band, scx, scy, src->nWidth,
                          lpDTCon != nullptr),
              flags);
  return 1;
}
