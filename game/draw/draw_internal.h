#pragma once
// Shared state and helpers of the drawing layer's own files (not for its callers).

#include <functional>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/pixel_effects_math.h"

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
// A managed, write-only vertex buffer of the given size; null on failure, with the
// failing result in *result when given (E_POINTER without a device).
IDirect3DVertexBuffer9* CreateQuadBuffer(UINT bytes, HRESULT* result = nullptr);
// Draws n quads (four vertices each, as MakeQuad makes them) on the current render target
// with the bound texture and stages, from the kept quad buffers (quad_buffers.cpp), in as
// few draw calls as the buffers allow; false when the buffers cannot be made or written.
constexpr int kQuadBufferQuads = 16384;  // 4 x n 16-bit vertex indices stay below 65536
bool DrawQuads(const DTVERTEX* vertices, int n);
// Releases the kept quad buffers (before a device reset and at shutdown); they are made
// again on the next draw.
void ReleaseQuadBuffers();
// Copies vertices into a vertex buffer; false when it cannot be locked.
bool FillVertexBuffer(IDirect3DVertexBuffer9* vb, const void* data, UINT bytes);
// Texture stage 0 with a colour and an alpha operation, argument 1 the texture and
// argument 2 the vertex colour.
void SetTextureStage(int colorOp, int alphaOp);
// Texture stage 0 taking colour and alpha from the vertex colour alone.
void SetVertexColourStage();

// How one quad drawn with DrawQuadStrip ended.
enum class QuadResult {
  kNoBuffer,           // the vertex buffer could not be filled: nothing drawn
  kNoTarget,           // the scene or the render target could not be set: nothing drawn
  kDrawn,              // drawn, and the resting render target set back
  kTargetNotRestored,  // drawn, but the resting render target could not be set back
};
// Draws four vertices as a two-triangle strip into a render-target descriptor: the vertices
// go into vb, the scene is opened, dst becomes the render target, setStage sets texture
// stage 0, the texture (null: none) is bound for the draw, and the resting render target is
// set back.
QuadResult DrawQuadStrip(DDSURFACEDATA* dst, IDirect3DVertexBuffer9* vb, const DTVERTEX* v,
                         IDirect3DTexture9* texture, const std::function<void()>& setStage);

// The device render target becomes the resting render target again; false when it could
// not be set.
bool RestoreRestTarget();
// Clears a rectangle of a render-target descriptor (the scene is opened and the target
// set and restored); the rectangle is cut to the surface.
void ClearTargetRect(DDSURFACEDATA* dst, int x, int y, int w, int h, D3DCOLOR color);

// Depth and path helpers.
inline bool IsD3D() { return lpDTCon != nullptr; }
inline int CurrentBpp() { return g_DDParam.nBpp; }
// A surface that can be drawn into or read (no texture or no DirectDraw
// surface means an empty descriptor that draws nothing).
bool HasPixels(const DDSURFACEDATA* sd);

// The pixel rules of the active path: its channel layouts and transparent pixel value.
PixelRules CurrentPixelRules();
// A descriptor whose texture a Direct3D quad can draw from into a render target: a
// render-target destination and a source with a texture outside system memory.
bool CanDrawQuad(const DDSURFACEDATA* dst, const DDSURFACEDATA* src);

// Locks the destination, then the source, and runs fn(destination view, source view) when
// both locks hold; false when a lock failed. Both are unlocked on every way out.
template <typename Fn>
bool WithLockedPair(DDSURFACEDATA* dst, DDSURFACEDATA* src, Fn fn) {
  DDSurfaceLock dstLock;
  if (!dstLock.Lock(dst)) return false;
  DDSurfaceLock srcLock;
  if (!srcLock.Lock(src)) return false;
  fn(dstLock.View(), srcLock.View());
  return true;
}
// The rectangle of a locked blend or effect; a negative source width or height (a mirrored
// view mapped onto its sheet) reads that axis backwards.
PixelBlit MakePixelBlit(int x, int y, int w, int h, int sx, int sy, int sw, int sh, int key);

// The program palette entry n as a DirectDraw fill value of the current depth.
uint32_t PaletteFillValue(uint32_t n);

// Draws the quads recorded so far in the open sprite batch and keeps the batch open, so
// that a texture they read can be written again, or a draw outside the batch comes after
// them (every draw that opens the scene or locks a surface calls it).
void FlushSpriteBatch();

// DirectDraw: a surface the calling thread has drawn into with a blit or a fill since its
// last present, for DDCommitDrawing (display.cpp).
void NoteDrawnSurface(IDirectDrawSurface7* surface);

// Fonts and digit sheets restored after a lost device (font.cpp).
void RestoreAllFonts();
void RedrawLostDigitSheets();
void LostAllFonts();

// A bounded copy of a path into a descriptor field; false when it did not fit.
bool CopyPath(char* target, size_t size, const char* source);

// The kept strips of DDBltCellRun: those made from one source, dropped when its pixels may
// change; all of them at a restore or shutdown.
void DropCellStrips(const DDSURFACEDATA* source);
void DropAllCellStrips();
