#pragma once
// The glyphs of the fonts on the Direct3D path. They are drawn with GDI, as the DirectDraw
// path draws them on its surfaces' device contexts, into a 32-bit memory bitmap, and
// written into textures in the text colour wherever a glyph set a pixel; so both paths
// show the same glyph pixels. (D3DX fonts draw their own glyphs, smoothed whatever quality
// they are made with, which neither a keyed glyph sheet nor the DirectDraw path can show.)

#include <windows.h>

#include <cstdint>

#include "game/draw/draw.h"

class GlyphCanvas {
 public:
  GlyphCanvas() = default;
  GlyphCanvas(const GlyphCanvas&) = delete;
  GlyphCanvas& operator=(const GlyphCanvas&) = delete;
  ~GlyphCanvas() { Release(); }

  // The canvas's device context with the font selected, white text on a transparent
  // background and the rectangle (0, 0, width, height) cleared; the canvas grows to hold
  // it. Null when the canvas cannot be made.
  HDC Begin(HFONT font, int width, int height);
  // Writes the canvas rectangle (0, 0, width, height) into the texture of dst at (x, y),
  // cut to the texture: every pixel a glyph set becomes the colour argb; with keyed the
  // other pixels are left as they are, else they become transparent. A texture that is
  // not a render target is locked and written; a render target (not BackBuffer) only
  // without keyed, through its system-memory copy, from which the rectangle is copied to
  // the device. False when that cannot be done.
  bool Write(DDSURFACEDATA* dst, int x, int y, int width, int height, uint32_t argb,
             bool keyed);
  // Takes the font out of the canvas before it is deleted.
  void DropFont(HFONT font);
  void Release();

 private:
  bool Grow(int width, int height);

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  HGDIOBJ oldFont_ = nullptr;
  HFONT font_ = nullptr;  // the font selected now
  uint32_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

// The canvas of the texts and the canvas of the characters newly added to a glyph sheet
// while a text is laid out. Text is drawn by one thread at a time.
GlyphCanvas& TextCanvas();
GlyphCanvas& CellCanvas();
