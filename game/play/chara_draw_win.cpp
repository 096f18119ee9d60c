// The characters' canvas over the drawing layer.
#include "game/draw/draw.h"
#include "game/play/chara_draw.h"

namespace {

// Each override passes its arguments straight to the drawing layer's function of the matching
// name, in the same order; only TintBlt and AlphaBltHalf add the layer's global palette and blend
// tables.
class cDrawLayerCanvas : public cCharaCanvas {
 public:
  // A live Direct3D context counts as the Direct3D path; RotateThenStretch falls back to
  // RotateAtSize whenever this returns 1.
  int IsDirect3D() const override { return lpDTCon ? 1 : 0; }
  int Bpp() const override { return g_DDParam.nBpp; }
  // A null surface gives height 0, so GaugeRowsFor picks the rows at 128 every 16, since 0 is not
  // taller than 208.
  int32_t SheetHeight(const DDSURFACEDATA* sd) const override { return sd ? sd->nHeight : 0; }
  int32_t SheetWidth(const DDSURFACEDATA* sd) const override { return sd ? sd->nWidth : 0; }

  void BltFast(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
               int flags) override {
    DDBltFast(dst, x, y, w, h, src, sx, sy, flags);
  }
  void StretchBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                  int sy, int sw, int sh, int flags) override {
    DDStretchBlt(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
  }
  void BltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
             int flags, uint32_t diffuse, int colorOp) override {
    DDBltEx(dst, x, y, w, h, src, sx, sy, flags, diffuse, colorOp);
  }
  void StretchBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                    int sy, int sw, int sh, int flags, uint32_t diffuse, int colorOp) override {
    DDStretchBltEx(dst, x, y, w, h, src, sx, sy, sw, sh, flags, diffuse, colorOp);
  }
  void ClearTransparent(DDSURFACEDATA* dst, int x, int y, int w, int h) override {
    // The fill uses the Direct3D context's 32-bit transparent texel when a context exists, else
    // the global transparent colour, so a cleared scratch area drops out under the colour key when
    // it is drawn keyed.
    DDFillRect(dst, x, y, w, h, lpDTCon ? lpDTCon->dwTransTexel32 : g_dwTransparent);
  }
  // These set state on the drawing layer itself; DrawCharaEffect pairs each Set with its Reset
  // around one handler call, so a tint cannot leak into later blits.
  void SetDiffuse(uint32_t color) override { DDSetDiffuse(color); }
  void ResetDiffuse() override { DDResetDiffuse(); }
  void SetColorOp(int op) override { DDSetColorOp(op); }
  void ResetColorOp() override { DDResetColorOp(); }

  void SplitBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                int offset, int flags) override {
    DDSplitBlt(dst, x, y, w, h, src, sx, sy, offset, flags);
  }
  void InterlaceBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int band, int offset,
                    DDSURFACEDATA* src, int sx, int sy, int flags, int columns) override {
    DDInterlaceBlt(dst, x, y, w, h, band, offset, src, sx, sy, flags, columns);
  }
  void WaveBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cycles, double amplitude,
               int phase, int band, DDSURFACEDATA* src, int sx, int sy, int flags,
               int columns) override {
    // The amplitude stays a double down to the drawing layer; the effect value is not truncated
    // here.
    DDWaveBlt(dst, x, y, w, h, cycles, amplitude, phase, band, src, sx, sy, flags, columns);
  }
  void RotateBlt(DDSURFACEDATA* dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                 int angle, DDSURFACEDATA* src, int sx, int sy, int key) override {
    DDRotateBlt(dst, cx, cy, w, h, pivotX, pivotY, angle, src, sx, sy, key);
  }
  void CardFlip(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* first, int firstX,
                int firstY, DDSURFACEDATA* second, int secondX, int secondY, int sw, int sh,
                int flags, int step, int direction) override {
    // The direction is passed through; the card-flip handler always sends 0.
    DDDrawCardFlip(dst, x, y, w, h, first, firstX, firstY, second, secondX, secondY, sw, sh, flags,
                   step, direction);
  }
  void CircleBlt(DDSURFACEDATA* dst, int cx, int cy, int halfWidth, int halfHeight, int radius,
                 int band, DDSURFACEDATA* src, int scx, int scy, int flags) override {
    DDCircleBlt(dst, cx, cy, halfWidth, halfHeight, radius, band, src, scx, scy, flags);
  }
  void LensBlt(DDSURFACEDATA* dst, int cx, int cy, int radius, int depth, DDSURFACEDATA* src,
               int scx, int scy, int key, int clear) override {
    DDLensBlt(dst, cx, cy, radius, depth, src, scx, scy, key, clear);
  }
  // The play scene's palette work buffer and the global blend table, as the scene's other
  // tints use them.
  void TintBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
               int key, int colourIndex, int level) override {
    DDTintBlt(dst, x, y, w, h, src, sx, sy, key, g_DDPaletteWork, g_DDBlendTable, colourIndex,
              level);
  }
  void AlphaBltHalf(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                    int sy, int key) override {
    // The half blend reads the global blend table, the same one TintBlt uses.
    DDAlphaBltHalf(dst, x, y, w, h, src, sx, sy, key, g_DDBlendTable);
  }
  void MosaicBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cellSize, DDSURFACEDATA* src,
                 int sx, int sy, int key) override {
    DDMosaicBlt(dst, x, y, w, h, cellSize, src, sx, sy, key);
  }
  void BlurBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int radiusX, int radiusY,
               DDSURFACEDATA* src, int sx, int sy, int key) override {
    DDBlurBlt(dst, x, y, w, h, radiusX, radiusY, src, sx, sy, key);
  }
};

}  // namespace

// One canvas, built on the first call and shared by every caller; it holds no state of its own.
cCharaCanvas& DrawLayerCanvas() {
  static cDrawLayerCanvas canvas;
  return canvas;
}

// The table is indexed up to entry 70, so it must have at least 71 entries, and the returned
// pointers point into it and stay valid only while it lives.
cCharaDrawSurfaces ChooseCharaDrawSurfaces(DDSURFACEDATA* table, int direct3d, int videoStretch) {
  // Video memory only on DirectDraw with videoStretch on: direct3d 0 and videoStretch 1 give
  // scratch 67, rotation 69, marks 43; direct3d 1 gives 68, 70, 44 whatever videoStretch is.
  const bool video = !direct3d && videoStretch;
  cCharaDrawSurfaces s;
  s.pScratch = &table[video ? kTableScratchVideo : kTableScratchSystem];
  s.pRotate = &table[video ? kTableRotateVideo : kTableRotateSystem];
  s.pMark = &table[video ? kTableMarkVideo : kTableMarkSystem];
  // The accessory sheet is the same entry on both paths.
  s.pAccessory = &table[kTableAccessory];
  return s;
}
