// The GDI canvas of the Direct3D path's glyphs and their copy into textures.

#include "game/draw/glyph_canvas.h"

#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstring>

#include "game/draw/draw_internal.h"

// Reuses the canvas when it already holds the asked size, else remakes it at the larger of old and
// asked sizes, so it never shrinks: 64x16 asked for 32x24 becomes 64x24. Remaking releases the
// font too, which is why Begin selects it again after.
bool GlyphCanvas::Grow(int width, int height) {
  if (dc_ && width <= width_ && height <= height_) return true;
  const int w = std::max(width, width_), h = std::max(height, height_);
  Release();
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  // A top-down bitmap puts row y of bits_ at y * width_, the indexing that Begin's clearing and
  // Write's copy rely on.
  info.bmiHeader.biHeight = -h;  // rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc_ = ::CreateCompatibleDC(nullptr);
  if (!dc_) return false;
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_ || !bits) {
    Release();
    return false;
  }
  bits_ = static_cast<uint32_t*>(bits);
  width_ = w;
  height_ = h;
  // The bitmap that came with the device context is put back by Release before the context is
  // deleted.
  oldBitmap_ = ::SelectObject(dc_, bitmap_);
  ::SetBkMode(dc_, TRANSPARENT);
  ::SetTextColor(dc_, RGB(255, 255, 255));
  return true;
}

HDC GlyphCanvas::Begin(HFONT font, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!Grow(width, height)) return nullptr;
  // Only the first font replaced since the canvas was made is kept, so oldFont_ stays the
  // context's own font however many fonts are selected after.
  HGDIOBJ old = ::SelectObject(dc_, font);
  if (!oldFont_) oldFont_ = old;
  font_ = font;
  ::GdiFlush();
  // Only the asked width of each row is cleared; the row stride is width_, the canvas width.
  for (int y = 0; y < height; ++y)
    std::memset(bits_ + static_cast<size_t>(y) * width_, 0,
                static_cast<size_t>(width) * sizeof(uint32_t));
  return dc_;
}

bool GlyphCanvas::Write(DDSURFACEDATA* dst, int x, int y, int width, int height, uint32_t argb,
                        bool keyed) {
  DTDATA* dt = dst ? dst->lpDT : nullptr;
  if (!dc_ || !dt || !dt->lpSurface || !lpDevice) return false;
  const bool target = dt->bRenderTarget != 0;
  // A render target is written through its system-memory copy only, and not when keyed, nor for
  // BackBuffer.
  if (target && (keyed || dst == &BackBuffer || !dt->lpSystemSurface)) return false;
  ::GdiFlush();
  // The rectangle cut to the texture and to the canvas.
  const int left = std::max(x, 0), top = std::max(y, 0);
  // Cut to the texture and to the canvas: x = -5, width 20 on a 100-wide texture gives left 0 and
  // right 15, and the copy reads canvas columns from 5 (left - x).
  const int right = std::min({x + width, dst->nWidth, x + width_});
  const int bottom = std::min({y + height, dst->nHeight, y + height_});
  if (left >= right || top >= bottom) return true;
  RECT area = {left, top, right, bottom};
  IDirect3DSurface9* surface = target ? dt->lpSystemSurface : dt->lpSurface;
  D3DLOCKED_RECT locked = {};
  if (FAILED(surface->LockRect(&locked, &area, 0))) return false;
  PixelView view;
  view.bits = static_cast<uint8_t*>(locked.pBits);
  view.depth = CurrentBpp();
  // Pitch from bytes to pixels: at 32 bits a 1024-byte pitch is 256 pixels.
  view.pitch = locked.Pitch / (view.depth / 8);
  view.width = right - left;
  view.height = bottom - top;
  const uint32_t ink = ArgbToPixel(view, argb);
  for (int row = 0; row < view.height; ++row) {
    const uint32_t* from = bits_ + static_cast<size_t>(top - y + row) * width_ + (left - x);
    for (int col = 0; col < view.width; ++col) {
      // Glyphs are drawn white without smoothing, so any non-zero colour bits mark a glyph pixel.
      if (from[col] & 0xFFFFFF) PutPixel(view, col, row, ink);
      else if (!keyed) PutPixel(view, col, row, 0);
    }
  }
  surface->UnlockRect();
  // A plain texture is done once unlocked; a render target still needs the rectangle copied from
  // system memory to the device surface at the same place.
  if (!target) return true;
  POINT at = {left, top};
  return SUCCEEDED(lpDevice->UpdateSurface(dt->lpSystemSurface, &area, dt->lpSurface, &at));
}

// Does nothing unless this font is the one selected, and leaves oldFont_ for Release.
void GlyphCanvas::DropFont(HFONT font) {
  if (!dc_ || font_ != font || !oldFont_) return;
  ::SelectObject(dc_, oldFont_);
  font_ = nullptr;
}

void GlyphCanvas::Release() {
  if (dc_) {
    if (oldFont_) ::SelectObject(dc_, oldFont_);
    if (oldBitmap_) ::SelectObject(dc_, oldBitmap_);
    ::DeleteDC(dc_);
  }
  if (bitmap_) ::DeleteObject(bitmap_);
  dc_ = nullptr;
  bitmap_ = nullptr;
  oldBitmap_ = oldFont_ = nullptr;
  font_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

// One canvas for whole texts, made on first use and kept to program end.
GlyphCanvas& TextCanvas() {
  static GlyphCanvas canvas;
  return canvas;
}

GlyphCanvas& CellCanvas() {
  static GlyphCanvas canvas;
  return canvas;
}
