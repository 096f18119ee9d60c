// Blending blits: the tint toward a palette colour, the half-transparent blit, the colour
// wash of the Direct3D path, and the blend table of the 8-bit display.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include <cstdio>

#include "base/report.h"
#include "game/draw/draw_internal.h"

namespace {

// The Direct3D preparation of the tint and the half-transparent blit: the source rectangle
// of a mirrored view mapped onto its sheet, both descriptors resolved to their shared
// descriptors and redirected to the virtual back buffer.
void ResolveForBlend(DDSURFACEDATA** dst, DDSURFACEDATA** src, int* sx, int* sy, int* sw, int* sh) {
  DDMirrorSharedSource(*src, sx, sy, sw, sh);
  ResolveSharedSurface(dst);
  ResolveSharedSurface(src);
  DDRedirectBackBuffer(dst);
  DDRedirectBackBuffer(src);
}

// The textured quad of a blend: the mapped source rectangle into (x, y, w, h) through the
// source's vertex buffer.
QuadResult DrawBlendQuad(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                         int sy, int sw, int sh, D3DCOLOR diffuse,
                         const std::function<void()>& setStage) {
  DTVERTEX v[4];
  MakeQuad(v, x, y, w, h, float(sx), float(sy), float(sw), float(sh), float(src->nTexWidth),
           float(src->nTexHeight), diffuse);
  return DrawQuadStrip(dst, src->lpDT->lpVB, v, src->lpDT->lpTexture, setStage);
}

}  // namespace

bool DDLoadBlendTable(uint8_t* table, const char* path) {
  if (lpDTCon) return true;
  if (!table || !path) return false;
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  const size_t read = std::fread(table, 1, kBlendTableSize, file);
  std::fclose(file);
  if (read < static_cast<size_t>(kBlendTableSize)) {
    // The entries past the end of a short file keep what the table held.
    WriteReport("DDLoadBlendTable %s : %u / %d bytes", path, static_cast<unsigned>(read),
                kBlendTableSize);
    WriteErrorLogF("DDLoadBlendTable %s : %u / %d bytes", path, static_cast<unsigned>(read),
                   kBlendTableSize);
  }
  return true;
}

bool DDTintBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
               int key, const PalEntry* palette, const uint8_t*, int colourIndex, int level) {
  if (level <= 0 || !dst || !src || !palette) return true;
  // A colour index from data may lie outside the palette.
  if (colourIndex < 0) colourIndex = 0;
  if (colourIndex > 255) colourIndex = 255;
  int sw = w, sh = h;
  if (lpDTCon) {
    ResolveForBlend(&dst, &src, &sx, &sy, &sw, &sh);
    if (CanDrawQuad(dst, src)) {
      static const int kKeep[5] = {0, 128, 80, 48, 16};
      const int e = level <= 4 ? kKeep[level] : 0;
      const PalEntry& k = palette[colourIndex];
      const D3DCOLOR factor = D3DCOLOR_ARGB(e, k.red, k.green, k.blue);
      DrawBlendQuad(dst, x, y, w, h, src, sx, sy, sw, sh, 0xFFFFFFFF, [factor] {
        lpDevice->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
        lpDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
        lpDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        lpDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      });
      return true;
    }
  }
  // The 8-bit lookups always use the global blend table.
  const PixelBlit blit = MakePixelBlit(x, y, w, h, sx, sy, sw, sh, key);
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    TintPixels(d, s, blit, CurrentPixelRules(), palette, colourIndex, level, g_DDBlendTable);
  });
}

bool DDAlphaBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy,
                int key, const uint8_t* table, int alpha) {
  if (!dst || !src) return true;
  int sw = w, sh = h;
  if (lpDTCon) {
    ResolveForBlend(&dst, &src, &sx, &sy, &sw, &sh);
    if (CanDrawQuad(dst, src)) {
      QuadResult result = DrawBlendQuad(dst, x, y, w, h, src, sx, sy, sw, sh,
                                        D3DCOLOR_ARGB(255 - alpha, 255, 255, 255),
                                        [] { SetTextureStage(D3DTOP_MODULATE, D3DTOP_MODULATE); });
      if (result == QuadResult::kDrawn) {
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        lpDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
      }
      return true;
    }
  }
  const PixelBlit blit = MakePixelBlit(x, y, w, h, sx, sy, sw, sh, key);
  return WithLockedPair(dst, src, [&](const PixelView& d, const PixelView& s) {
    AlphaPixels(d, s, blit, CurrentPixelRules(), table);
  });
}

bool DDAlphaBltHalf(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                    int sy, int key, const uint8_t* table) {
  return DDAlphaBlt(dst, x, y, w, h, src, sx, sy, key, table, 128);
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha,
                  BYTE bRed, BYTE bGreen, BYTE bBlue) {
  return DDChangeColor(lpDstSD, x, y, nWidth, nHeight, lpDstSD, nAlpha, bRed, bGreen, bBlue);
}

int DDChangeColor(DDSURFACEDATA* lpDstSD, int, int, int, int, DDSURFACEDATA* texture, int nAlpha,
                  BYTE bRed, BYTE bGreen, BYTE bBlue) {
  if (!lpDTCon) {
    WriteErrorLog(
        "DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int "
        "nAlpha,BYTE bRed,BYTE bGreen,BYTE bBlue) は未対応");
    return 1;
  }
  if (!lpDstSD || !texture) return 1;
  ResolveSharedSurface(&lpDstSD);
  ResolveSharedSurface(&texture);
  DDRedirectBackBuffer(&lpDstSD);
  DDRedirectBackBuffer(&texture);
  if (!texture->lpDT || !texture->nTexWidth || !texture->nTexHeight) return 1;
  const int w = lpDstSD->nWidth, h = lpDstSD->nHeight;
  DTVERTEX v[4];
  MakeQuad(v, 0, 0, w, h, 0, 0, float(w), float(h), float(texture->nTexWidth),
           float(texture->nTexHeight), D3DCOLOR_ARGB(255 - nAlpha, bRed, bGreen, bBlue));
  IDirect3DTexture9* picture = texture->lpDT->lpTexture;
  DrawQuadStrip(lpDstSD, texture->lpDT->lpVB, v, picture, [picture] {
    // Without a texture (the back buffer) the wash is the vertex colour itself.
    if (picture)
      SetTextureStage(D3DTOP_MODULATE, D3DTOP_MODULATE);
    else
      SetVertexColourStage();
  });
  return 1;
}
