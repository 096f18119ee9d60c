#pragma once
// Shared state and helpers of the drawing layer's own files (not for its callers).

#include <vector>

#include "game/draw/draw.h"

// The platform objects of the active path.
extern IDirect3D9* lpD3D;
extern IDirect3DDevice9* lpDevice;
extern IDirectDraw7* lpDD;
extern IDirectDrawSurface7* lpDDSPrimary;
extern IDirectDrawClipper* lpDDClipper;
extern IDirectDrawPalette* lpDDPalette;

// Descriptors with their own texture created in normal mode (Direct3D).
extern std::vector<DDSURFACEDATA*> g_CreatedSurfaces;

// The pre-transformed, coloured, textured vertex of every quad.
struct DTVERTEX {
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  float u, v;
};
constexpr DWORD kVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr UINT kQuadBytes = 4 * sizeof(DTVERTEX);  // 112

// The four vertices of a quad (top-left, bottom-left, top-right, bottom-right) for a
// destination rectangle and a source rectangle on a texture of the given size.
void MakeQuad(DTVERTEX* v, int x, int y, int w, int h, float sx, float sy, float sw,
              float sh, float texWidth, float texHeight, D3DCOLOR diffuse);
// A managed, write-only vertex buffer of the given size; null on failure.
IDirect3DVertexBuffer9* CreateQuadBuffer(UINT bytes);

// The device render target becomes the resting render target again.
void RestoreRestTarget();
// Clears a rectangle of a render-target descriptor (the scene is opened and the target
// set and restored); the rectangle is cut to the surface.
void ClearTargetRect(DDSURFACEDATA* dst, int x, int y, int w, int h, D3DCOLOR color);

// Depth and path helpers.
inline bool IsD3D() { return lpDTCon != nullptr; }
inline int CurrentBpp() { return g_DDParam.nBpp; }
// A surface that can be drawn into or read (no texture or no DirectDraw
// surface means an empty descriptor that draws nothing).
bool HasPixels(const DDSURFACEDATA* sd);

// The program palette entry n as a DirectDraw fill value of the current depth.
uint32_t PaletteFillValue(uint32_t n);

// Fonts and digit sheets restored after a lost device (font.cpp).
void RestoreAllFonts();
void RedrawLostDigitSheets();
void LostAllFonts();

// A bounded copy of a path into a descriptor field; false when it did not fit.
bool CopyPath(char* target, size_t size, const char* source);
