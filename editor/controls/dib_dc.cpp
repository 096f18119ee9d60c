/*
 * Builds and drives cDibDC surfaces. MakeSurface creates a top-down DIB section in a fresh memory
 * context, and Create pairs an image surface with an optional mask of the same size and depth.
 * LoadBmp fills the image from a decoded BMP, flips its cells, and then derives the mask. That
 * mask lets the two-pass blits (AND through the mask, then OR of the image) leave key pixels
 * transparent. Drawing goes through one owned pen and an optional font. ReleaseSurfaces releases
 * the pen before the contexts go away, and it releases a window's context rather than deleting it.
 */
#include "editor/controls/dib_dc.h"

#include <cstdarg>
#include <cstring>
#include <utility>
#include <vector>

#include "base/error_box.h"
#include "base/string_format.h"
#include "editor/controls/bmp_palette.h"
#include "editor/controls/bmp_reader.h"

namespace {

constexpr int kTextLineStep = 20;
constexpr size_t kPrintfBuffer = 256;

const char* const kCannotLoad = "%s が読み込めません！";
const char* const kUnsupportedDepth =
    "%s の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。";

// A top-down DIB section of the depth selected into a new memory context.
bool MakeSurface(int width, int height, int bits, HDC* dc, HBITMAP* bitmap, HGDIOBJ* old,
                 uint8_t** pixels) {
  // Holds the header plus, for 8 bits only, a 256-entry colour table, kept in a vector so the
  // variable-length BITMAPINFO has room for it.
  std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + (bits == 8 ? 256 * sizeof(RGBQUAD) : 0));
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so Row(0) is the top row.
  info->bmiHeader.biHeight = -height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bits);
  info->bmiHeader.biCompression = BI_RGB;
  if (bits == 8) {
    info->bmiHeader.biClrUsed = 256;
    for (int n = 0; n < 256; ++n) {
      // Each table entry comes from SurfaceColor, so an 8-bit pixel value indexes the editor's
      // palette.
      const PaletteColor colour = SurfaceColor(n);
      info->bmiColors[n] = RGBQUAD{colour.blue, colour.green, colour.red, 0};
    }
  }
  void* bits_ = nullptr;
  HBITMAP made = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  // The outputs are written only on success; if the context cannot be made, the bitmap is deleted
  // so nothing is left behind.
  if (!made) return false;
  HDC madeDc = ::CreateCompatibleDC(nullptr);
  if (!madeDc) {
    ::DeleteObject(made);
    return false;
  }
  *old = ::SelectObject(madeDc, made);
  *dc = madeDc;
  *bitmap = made;
  *pixels = static_cast<uint8_t*>(bits_);
  return true;
}

// Selects the saved object back before deleting the context, so the DIB is no longer selected when
// it is deleted. All four handles end up null, so a second call does nothing.
void FreeSurface(HDC* dc, HBITMAP* bitmap, HGDIOBJ* old, uint8_t** pixels) {
  if (*dc) {
    if (*old) ::SelectObject(*dc, *old);
    ::DeleteDC(*dc);
  }
  if (*bitmap) ::DeleteObject(*bitmap);
  *dc = nullptr;
  *bitmap = nullptr;
  *old = nullptr;
  *pixels = nullptr;
}

// Reverses the order of count pixels of size bytes from p.
void ReversePixels(uint8_t* p, int count, int size) {
  // Swaps from both ends inward, byte by byte: with count 4 and size 3, pixels 0 and 3 swap, then
  // 1 and 2.
  for (int a = 0, b = count - 1; a < b; ++a, --b) {
    for (int i = 0; i < size; ++i) std::swap(p[a * size + i], p[b * size + i]);
  }
}

}  // namespace

bool cDibDC::Create(int width, int height, int bits, bool mask) {
  // Releasing first means any failure below leaves no surface at all rather than the old one.
  ReleaseSurfaces();
  if ((bits != 8 && bits != 24 && bits != 32) || width <= 0 || height <= 0) return false;
  if (!MakeSurface(width, height, bits, &m_hDC, &m_hBitmap, &m_hOldBitmap, &m_pBits)) {
    return false;
  }
  if (mask && !MakeSurface(width, height, bits, &m_hMaskDC, &m_hMask, &m_hOldMask,
                           &m_pMaskBits)) {
    // A failed mask also drops the image surface, so Create gives either both surfaces or neither.
    ReleaseSurfaces();
    return false;
  }
  ::GetObjectA(m_hBitmap, sizeof m_Bitmap, &m_Bitmap);
  m_nWidth = width;
  m_nHeight = height;
  ::BitBlt(m_hDC, 0, 0, width, height, nullptr, 0, 0, WHITENESS);
  return true;
}

bool cDibDC::LoadBmpFile(const char* path, int bits, bool mask, int cellWidth, int cellHeight,
                         bool report) {
  DIBLOADPARAM param{};
  // param.path is a fixed buffer filled with strcpy, so a path too long for it is refused and
  // reported as unreadable.
  if (std::strlen(path) >= sizeof param.path) {
    if (report) ShowErrorF(kCannotLoad, path);
    return false;
  }
  std::strcpy(param.path, path);
  param.bits = bits;
  param.mask = mask;
  param.cellWidth = cellWidth;
  param.cellHeight = cellHeight;
  return LoadBmp(param, report);
}

bool cDibDC::LoadBmp(const DIBLOADPARAM& param, bool report) {
  // The path "E" names no file: it makes an empty surface from param's width and height, with no
  // mirroring and no mask pass.
  if (std::strcmp(param.path, "E") == 0) {
    if (!Create(param.width, param.height, param.bits, param.mask != 0)) {
      if (report) ShowErrorF(kCannotLoad, param.path);
      return false;
    }
    return true;
  }
  BmpImage image;
  switch (ReadBmpFile(param.path, &image)) {
    case BmpResult::kOk:
      break;
    case BmpResult::kUnsupportedDepth:
      if (report) ShowErrorF(kUnsupportedDepth, param.path);
      return false;
    default:
      if (report) ShowErrorF(kCannotLoad, param.path);
      return false;
  }
  // The surface takes the depth of the decoded image; param.bits plays no part when loading a
  // file.
  if (!Create(image.width, image.height, image.bits, param.mask != 0)) {
    if (image.bits == 8 && report) ShowErrorF(kCannotLoad, param.path);
    return false;
  }
  ::GdiFlush();
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(Row(y), image.Row(y), image.RowBytes());
  }
  // Mirroring runs before the mask is made, so the mask matches the flipped image.
  Mirror(param.cellWidth, param.cellHeight);
  if (m_hMaskDC) MakeMask();
  return true;
}

void cDibDC::Mirror(int cellWidth, int cellHeight) {
  // A size of 0 or less on one axis makes one cell span that axis without flipping along it; with
  // both at 0, nothing happens.
  if (cellWidth <= 0 && cellHeight <= 0) return;
  const int size = Bits() / 8;
  const int cw = cellWidth > 0 ? cellWidth : m_nWidth;
  const int ch = cellHeight > 0 ? cellHeight : m_nHeight;
  std::vector<uint8_t> rowCopy(static_cast<size_t>(cw) * size);
  // Only whole cells are visited: width 100 with cellWidth 32 flips columns 0–31, 32–63 and 64–95
  // and leaves 96–99 as they are.
  for (int top = 0; top + ch <= m_nHeight; top += ch) {
    for (int left = 0; left + cw <= m_nWidth; left += cw) {
      if (cellWidth > 0) {
        for (int y = top; y < top + ch; ++y) ReversePixels(Row(y) + left * size, cw, size);
      }
      if (cellHeight > 0) {
        for (int a = top, b = top + ch - 1; a < b; ++a, --b) {
          uint8_t* rowA = Row(a) + left * size;
          uint8_t* rowB = Row(b) + left * size;
          std::memcpy(rowCopy.data(), rowA, rowCopy.size());
          std::memcpy(rowA, rowB, rowCopy.size());
          std::memcpy(rowB, rowCopy.data(), rowCopy.size());
        }
      }
    }
  }
}

void cDibDC::MakeMask() {
  const MainPalette& palette = GetMainPalette();
  const int size = Bits() / 8;
  for (int y = 0; y < m_nHeight; ++y) {
    uint8_t* image = Row(y);
    uint8_t* mask = MaskRow(y);
    for (int x = 0; x < m_nWidth; ++x) {
      if (size == 1) {
        // At 8 bits, the mask is 255 at the key index and maskIndex elsewhere, and the image pixel
        // itself is left unchanged.
        mask[x] = image[x] == palette.keyIndex ? 255 : static_cast<uint8_t>(palette.maskIndex);
        continue;
      }
      uint8_t* pixel = image + x * size;
      bool key = pixel[0] == palette.transparent.blue &&
                 pixel[1] == palette.transparent.green && pixel[2] == palette.transparent.red;
      // A key pixel gets an all-ones mask and a zeroed image pixel, so SRCAND keeps the target and
      // SRCPAINT adds nothing. Any other pixel gets a zero mask, which clears the target for the
      // image. Only three bytes are compared.
      std::memset(mask + x * size, key ? 0xFF : 0, static_cast<size_t>(size));
      if (key) std::memset(pixel, 0, static_cast<size_t>(size));
    }
  }
}

bool cDibDC::FromWindow(HWND window) {
  ReleaseSurfaces();
  if (!window) return false;
  m_hDC = ::GetDC(window);
  if (!m_hDC) return false;
  // m_hWnd marks the context as borrowed, so ReleaseSurfaces gives it back with ReleaseDC. No DIB
  // exists, so m_pBits stays null and Bits() reads 0.
  m_hWnd = window;
  RECT client{};
  ::GetClientRect(window, &client);
  m_nWidth = client.right - client.left;
  m_nHeight = client.bottom - client.top;
  return true;
}

void cDibDC::ReleaseSurfaces() {
  // The pen goes first, while m_hDC is still valid for selecting the old pen back.
  ReleasePen();
  if (m_hWnd) {
    ::ReleaseDC(m_hWnd, m_hDC);
    // Clearing m_hDC here keeps FreeSurface from calling DeleteDC on the window's context.
    m_hDC = nullptr;
    m_hWnd = nullptr;
  }
  FreeSurface(&m_hDC, &m_hBitmap, &m_hOldBitmap, &m_pBits);
  FreeSurface(&m_hMaskDC, &m_hMask, &m_hOldMask, &m_pMaskBits);
  m_Bitmap = BITMAP{};
  m_nWidth = 0;
  m_nHeight = 0;
}

void cDibDC::Destroy() {
  ReleaseSurfaces();
  // Only Destroy deletes the font; Create and FromWindow keep it across surfaces.
  if (m_hFont) ::DeleteObject(m_hFont);
  m_hFont = nullptr;
}

void cDibDC::Blt(HDC target, int x, int y, int w, int h, const cDibDC& source, int sx,
                 int sy, bool noMask) {
  if (source.m_hMaskDC && !noMask) {
    ::BitBlt(target, x, y, w, h, source.m_hMaskDC, sx, sy, SRCAND);
    ::BitBlt(target, x, y, w, h, source.m_hDC, sx, sy, SRCPAINT);
  } else {
    ::BitBlt(target, x, y, w, h, source.m_hDC, sx, sy, SRCCOPY);
  }
}

void cDibDC::Blt(int x, int y, int w, int h, const cDibDC& source, int sx, int sy,
                 bool noMask) const {
  Blt(m_hDC, x, y, w, h, source, sx, sy, noMask);
}

void cDibDC::StretchBlt(int x, int y, int w, int h, const cDibDC& source, int sx, int sy,
                        int sw, int sh, bool noMask) const {
  if (source.m_hMaskDC && !noMask) {
    ::StretchBlt(m_hDC, x, y, w, h, source.m_hMaskDC, sx, sy, sw, sh, SRCAND);
    ::StretchBlt(m_hDC, x, y, w, h, source.m_hDC, sx, sy, sw, sh, SRCPAINT);
  } else {
    ::StretchBlt(m_hDC, x, y, w, h, source.m_hDC, sx, sy, sw, sh, SRCCOPY);
  }
}

// Draws one pen line per row and leaves that pen selected until the next SetPen or release.
void cDibDC::Clear(COLORREF color) { FillLines(0, 0, m_nWidth, m_nHeight, color); }

void cDibDC::ClearRgb(const uint8_t* blueGreenRed) {
  // RGB takes red first, so the bytes go in reverse: {0x10, 0x20, 0x30} clears to red 0x30, green
  // 0x20, blue 0x10.
  Clear(RGB(blueGreenRed[2], blueGreenRed[1], blueGreenRed[0]));
}

void cDibDC::FillLines(int x, int y, int right, int rows, COLORREF color) {
  if (!SetPen(PS_SOLID, 1, color)) return;
  // LineTo stops short of its end point, which makes right exclusive.
  for (int i = 0; i < rows; ++i) Line(x, y + i, right, y + i);
}

void cDibDC::ReleasePen() {
  if (m_hPen) {
    if (m_hDC && m_hOldPen) ::SelectObject(m_hDC, m_hOldPen);
    ::DeleteObject(m_hPen);
  }
  m_hPen = nullptr;
  m_hOldPen = nullptr;
}

bool cDibDC::SetPen(int style, int width, COLORREF color) {
  ReleasePen();
  if (!m_hDC) return false;
  HPEN pen = ::CreatePen(style, width, color);
  if (!pen) return false;
  m_hPen = pen;
  m_hOldPen = ::SelectObject(m_hDC, pen);
  // TRANSPARENT keeps the gaps of a dotted line from being filled with the background colour.
  if (style == PS_DOT) ::SetBkMode(m_hDC, TRANSPARENT);
  return true;
}

void cDibDC::Line(int x1, int y1, int x2, int y2) const {
  ::MoveToEx(m_hDC, x1, y1, nullptr);
  ::LineTo(m_hDC, x2, y2);
}

void cDibDC::Box(int x, int y, int w, int h) const {
  ::MoveToEx(m_hDC, x, y, nullptr);
  ::LineTo(m_hDC, x + w, y);
  ::LineTo(m_hDC, x + w, y + h);
  ::LineTo(m_hDC, x, y + h);
  ::LineTo(m_hDC, x, y);
}

void cDibDC::DrawGrid(int x, int y, int width, int height, int stepX, int stepY,
                      COLORREF color) {
  if (stepX == 0 || stepY == 0) return;
  if (!SetPen(PS_SOLID, 1, color)) return;
  // Lines fall at every step up to width: width 100 with stepX 32 gives x + 0, 32, 64 and 96, then
  // the closing line at x + 99.
  for (int i = 0; i <= width / stepX; ++i) Line(x + i * stepX, y, x + i * stepX, y + height);
  Line(x + width - 1, y, x + width - 1, y + height);
  for (int i = 0; i <= height / stepY; ++i) Line(x, y + i * stepY, x + width, y + i * stepY);
  Line(x, y + height - 1, x + width, y + height - 1);
  ReleasePen();
}

bool cDibDC::CreateFont(const char* face, int width, int height) {
  // The new font is made before the old one is deleted, so a failure keeps the current font.
  HFONT font = ::CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, face);
  if (!font) return false;
  if (m_hFont) ::DeleteObject(m_hFont);
  m_hFont = font;
  return true;
}

void cDibDC::TextOut(int x, int y, const char* text, COLORREF color,
                     int backgroundMode) const {
  ::SetTextColor(m_hDC, color);
  ::SetBkMode(m_hDC, backgroundMode);
  // The font is selected only for this call and the previous one is restored afterwards; without a
  // font, the context's current font draws.
  HGDIOBJ oldFont = m_hFont ? ::SelectObject(m_hDC, m_hFont) : nullptr;
  for (const char* line = text;; y += kTextLineStep) {
    // A trailing '\n' ends in an empty last line, drawn with length 0.
    const char* end = std::strchr(line, '\n');
    size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
    ::TextOutA(m_hDC, x, y, line, static_cast<int>(length));
    if (!end) break;
    line = end + 1;
  }
  if (oldFont) ::SelectObject(m_hDC, oldFont);
}

void cDibDC::Printf(int x, int y, const char* format, ...) const {
  char text[kPrintfBuffer];
  va_list args;
  va_start(args, format);
  FormatBounded(text, sizeof text, format, args);
  va_end(args);
  TextOut(x, y, text, RGB(255, 255, 255), TRANSPARENT);
}
