// Picture effects worked out pixel by pixel on locked surfaces: blur, mosaic, lens and
// rotation (the rotation draws a turned quad instead where Direct3D can). Also the pixel
// rules every locked pixel routine of the layer reads.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <cmath>

#include "base/report.h"
#include "game/draw/draw_internal.h"

// Wraps the locked pixel routines of pixel_effects_math as entry points on DDSURFACEDATA surfaces,
// and builds the PixelRules those routines read. Each DD*Blt checks its arguments and returns true
// without drawing when a value cannot be used. Otherwise it packs the rectangle with MakePixelBlit
// and runs the routine inside WithLockedPair, returning that call's result. The rules are taken
// fresh from the globals inside each lambda. DDRotateBlt first tries a turned textured quad when a
// Direct3D context exists, and falls back to the locked path when it cannot draw one.
PixelRules CurrentPixelRules() {
  PixelRules rules;
  rules.direct3d = lpDTCon != nullptr;
  rules.channels = SurfaceChannels;
  rules.backChannels = BackBufferChannels;
  rules.transparent = g_dwTransparent;
  return rules;
}

// A negative source width or height becomes a mirrored axis, and any non-zero key means keyed.
PixelBlit MakePixelBlit(int x, int y, int w, int h, int sx, int sy, int sw, int sh, int key) {
  PixelBlit blit;
  blit.x = x, blit.y = y, blit.w = w, blit.h = h;
  blit.sx = sx, blit.sy = sy;
  blit.mirrorX = sw < 0, blit.mirrorY = sh < 0;
  blit.keyed = key != 0;
  return blit;
}

bool DDBlurBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int radiusX, int radiusY,
               DDSURFACEDATA* src, int sx, int sy, int key) {
  if (CurrentBpp() == 8) {
    WriteErrorLog("8ビットぼかしは不可能！");
    return true;
  }
  // A zero radius in either axis averages nothing, so the call ends before anything is locked.
  if (radiusX == 0 || radiusY == 0) return true;
  // The blit takes w and h as its own source size, so an axis mirrors only when w or h itself is
  // negative.
  const PixelBlit blit = MakePixelBlit(x, y, w, h, sx, sy, w, h, key);
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    BlurPixels(d, s, blit, radiusX, radiusY, CurrentPixelRules());
  });
}

bool DDMosaicBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cellSize, DDSURFACEDATA* src,
                 int sx, int sy, int key) {
  if (cellSize <= 0) return true;
  const PixelBlit blit = MakePixelBlit(x, y, w, h, sx, sy, w, h, key);
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    MosaicPixels(d, s, blit, cellSize, CurrentPixelRules());
  });
}

bool DDLensBlt(DDSURFACEDATA* dst, int cx, int cy, int radius, int depth, DDSURFACEDATA* src,
               int scx, int scy, int key, int clear) {
  if (depth < 0 || radius < 0) return true;
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    LensPixels(d, cx, cy, radius, depth, s, scx, scy, key != 0, clear != 0, CurrentPixelRules());
  });
}

bool DDRotateBlt(DDSURFACEDATA* dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                 int angle, DDSURFACEDATA* src, int sx, int sy, int key) {
  int sw = w, sh = h;
  if (lpDTCon) {
    if (!dst || !src) return true;
    // The sx, sy, sw and sh it leaves are used by both the quad and the locked path; a negative sw
    // or sh there means a mirrored axis.
    DDMirrorSharedSource(src, &sx, &sy, &sw, &sh);
    ResolveSharedSurface(&dst);
    ResolveSharedSurface(&src);
    DDRedirectBackBuffer(&dst);
    DDRedirectBackBuffer(&src);
    if (CanDrawQuad(dst, src)) {
      // The corners turned about the pivot in single precision; the unturned picture is
      // centred on the centre point.
      const float theta = static_cast<float>(angle * 0.017453292519943278);
      const float c = std::cos(theta), s = std::sin(theta);
      const float baseX = cx - 0.5f + float(pivotX - (w >> 1));
      const float baseY = cy - 0.5f + float(pivotY - (h >> 1));
      const float texW = float(src->nTexWidth), texH = float(src->nTexHeight);
      // A negative sw makes u1 lower than u0, so the strip samples the sheet backwards.
      const float u0 = sx / texW, u1 = (sx + sw) / texW, v0 = sy / texH, v1 = (sy + sh) / texH;
      const float left = float(-pivotX), right = float(w - pivotX);
      const float top = float(-pivotY), bottom = float(h - pivotY);
      const D3DCOLOR diffuse = lpDTCon->dwDiffuse;
      auto corner = [&](float px, float py, float u, float v) {
        return DTVERTEX{
            baseX + px * c - py * s, baseY + px * s + py * c, 0.0f, 1.0f, diffuse, u, v};
      };
      // Top-left, bottom-left, top-right, bottom-right: the order a two-triangle strip needs.
      const DTVERTEX v[4] = {corner(left, top, u0, v0), corner(left, bottom, u0, v1),
                             corner(right, top, u1, v0), corner(right, bottom, u1, v1)};
      const int colorOp = lpDTCon->nColorOp, alphaOp = lpDTCon->nAlphaOp;
      DrawQuadStrip(dst, src->lpDT->lpVB, v, src->lpDT->lpTexture,
                    [colorOp, alphaOp] { SetTextureStage(colorOp, alphaOp); });
      return true;
    }
  }
  // The locked fallback turns only 16- and 32-bit pixels; other depths return true with nothing
  // drawn.
  const int bpp = CurrentBpp();
  if (bpp != 16 && bpp != 32) return true;
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    RotatePixels(d, cx, cy, w, h, pivotX, pivotY, angle, s, sx, sy, sw < 0, sh < 0, key != 0,
                 CurrentPixelRules());
  });
}
