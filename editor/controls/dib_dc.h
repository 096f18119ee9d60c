#pragma once
// The editor's off-screen drawing surfaces: a DIB section selected into a memory device
// context, optionally paired with a mask surface for transparent blits, plus a pen and a
// font. 8-bit surfaces use the main palette (bmp_palette.h) with entry 0 black and entry
// 255 white; transparency comes from the key index (8 bits) or the transparent colour
// (24 and 32 bits). Rows run top-down in memory.

#include <windows.h>

#include <cstdint>

#include "base/format_attr.h"

// What LoadBmp loads: the path ("E" for an empty surface of width × height), the depth
// of the surface, the mask flag, the mirror cell sizes (0 for none) and, for an empty
// surface only, its size.
struct DIBLOADPARAM {
  char path[MAX_PATH];
  int32_t bits;
  int32_t mask;
  int32_t cellWidth;
  int32_t cellHeight;
  int32_t width;
  int32_t height;
};

class cDibDC {
 public:
  cDibDC() = default;
  ~cDibDC() { Destroy(); }
  cDibDC(const cDibDC&) = delete;
  cDibDC& operator=(const cDibDC&) = delete;

  // A white surface of 8, 24 or 32 bits, with a mask surface when asked, in place of
  // any it held (the font stays); false on any failure.
  bool Create(int width, int height, int bits, bool mask);
  // Loads a BMP file (or makes an empty "E" surface), mirrors its cells and makes its
  // mask as the parameters say; false (with the error box for most failures, unless the
  // caller reports the failure itself) otherwise.
  bool LoadBmp(const DIBLOADPARAM& param, bool report = true);
  bool LoadBmpFile(const char* path, int bits, bool mask, int cellWidth, int cellHeight,
                   bool report = true);
  // Takes a window's own device context as the surface (its client size as the size);
  // Destroy gives it back.
  bool FromWindow(HWND window);
  // Releases the pen, both surfaces and the font.
  void Destroy();

  // Copies from a source surface: through its mask (SRCAND, then the image with
  // SRCPAINT) unless it has none or noMask is set, so that key-coloured source pixels
  // leave this surface as it was; otherwise a plain copy.
  void Blt(int x, int y, int w, int h, const cDibDC& source, int sx, int sy,
           bool noMask) const;
  void StretchBlt(int x, int y, int w, int h, const cDibDC& source, int sx, int sy, int sw,
                  int sh, bool noMask) const;
  // The same blit onto another device context (a window's, for instance).
  static void Blt(HDC target, int x, int y, int w, int h, const cDibDC& source, int sx,
                  int sy, bool noMask);

  void Clear(COLORREF color);
  // Clears with the colour whose blue, green and red are the three bytes in that order.
  void ClearRgb(const uint8_t* blueGreenRed);
  // Horizontal lines from x to right (not included) for rows y to y + rows - 1.
  void FillLines(int x, int y, int right, int rows, COLORREF color);

  // Replaces the pen; a dotted pen also makes the background transparent.
  bool SetPen(int style, int width, COLORREF color);
  void Line(int x1, int y1, int x2, int y2) const;
  void Box(int x, int y, int w, int h) const;
  // A grid of one-pixel lines every step pixels, with closing lines at the far edges;
  // nothing when a step is 0. The pen is released afterwards.
  void DrawGrid(int x, int y, int width, int height, int stepX, int stepY, COLORREF color);

  bool CreateFont(const char* face, int width, int height);
  // Draws the text line by line ('\n' ends a line), each line 20 pixels below the last.
  void TextOut(int x, int y, const char* text, COLORREF color, int backgroundMode) const;
  // Formats into at most 255 bytes and draws it in white on a transparent background.
  void Printf(int x, int y, const char* format, ...) const KV_PRINTF(4, 5);

  // The pixel row y of the image or of the mask (GdiFlush first after GDI drawing).
  uint8_t* Row(int y) const { return m_pBits + static_cast<size_t>(Stride()) * y; }
  uint8_t* MaskRow(int y) const { return m_pMaskBits + static_cast<size_t>(Stride()) * y; }
  int Stride() const { return ((m_nWidth * m_Bitmap.bmBitsPixel + 31) / 32) * 4; }
  int Bits() const { return m_Bitmap.bmBitsPixel; }

  HDC m_hDC = nullptr;
  HBITMAP m_hBitmap = nullptr;
  HGDIOBJ m_hOldBitmap = nullptr;
  BITMAP m_Bitmap{};
  uint8_t* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  HFONT m_hFont = nullptr;
  HDC m_hMaskDC = nullptr;
  HBITMAP m_hMask = nullptr;
  HGDIOBJ m_hOldMask = nullptr;
  uint8_t* m_pMaskBits = nullptr;
  HPEN m_hPen = nullptr;
  HGDIOBJ m_hOldPen = nullptr;
  HWND m_hWnd = nullptr;  // set while the surface is a window's own DC

 private:
  void ReleasePen();
  void ReleaseSurfaces();
  void Mirror(int cellWidth, int cellHeight);
  void MakeMask();
};
