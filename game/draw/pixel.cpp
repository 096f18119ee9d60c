/*
 * Turns colours into packed pixels through PIXELCHANNELS layouts, and reads and writes single
 * pixels of a PixelView by depth; the copy, fill, mirror and palette loops all reach memory
 * through GetPixel and PutPixel. ClipBlt trims a BltRect before a copy, while SoftwareCopy still
 * skips anything outside either view, so the copy works whether or not clipping ran. The palette
 * helpers fill 256-entry PalEntry arrays from colour tables or pixels, and the text helpers
 * measure fixed-cell layouts. No state is shared; each function works only on its arguments.
 */
#include "game/draw/pixel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/sjis.h"

const PIXELCHANNELS kChannels16Texture = {10, 5, 0, 15, 31, 31, 31, 1};
const PIXELCHANNELS kChannels16FullScreen = {11, 5, 0, 16, 31, 63, 31, 0};
const PIXELCHANNELS kChannels32 = {16, 8, 0, 24, 255, 255, 255, 255};

// Fields are masked, not compressed, so an oversized value is cut rather than spilling into a
// neighbour: with kChannels16Texture, r 31 gives 31 << 10 = 0x7C00.
uint32_t PackFields(const PIXELCHANNELS& ch, uint32_t r, uint32_t g, uint32_t b) {
  return ((r & ch.dwMaskR) << ch.nShiftR) | ((g & ch.dwMaskG) << ch.nShiftG) |
         ((b & ch.dwMaskB) << ch.nShiftB);
}

// Bytes are compressed first, so 255 becomes 31 for a 5-bit field; alpha bits stay zero.
uint32_t PackRgb(const PIXELCHANNELS& ch, uint8_t r, uint8_t g, uint8_t b) {
  return PackFields(ch, CompressChannel(r, ch.dwMaskR), CompressChannel(g, ch.dwMaskG),
                    CompressChannel(b, ch.dwMaskB));
}

// A shift of 32 or more gives 0, because shifting a 32-bit value that far is undefined; any
// channel number other than 0-2 reads alpha.
uint32_t FieldOf(const PIXELCHANNELS& ch, uint32_t pixel, int channel) {
  switch (channel) {
    case 0: return (pixel >> ch.nShiftR) & ch.dwMaskR;
    case 1: return (pixel >> ch.nShiftG) & ch.dwMaskG;
    case 2: return (pixel >> ch.nShiftB) & ch.dwMaskB;
    default: return ch.nShiftA >= 32 ? 0 : (pixel >> ch.nShiftA) & ch.dwMaskA;
  }
}

namespace {

// Counts the zero bits below the mask, stopping at bitCount: mask 0x07E0 with 16 bits gives shift
// 5 and mask 0x3F. A zero mask runs to bitCount and yields mask 0.
void ShiftAndMask(uint32_t mask, int bitCount, int32_t* shift, uint32_t* out) {
  int s = 0;
  while (s < bitCount && s < 32 && !(mask & (1u << s))) ++s;
  *shift = s;
  *out = s < 32 ? mask >> s : 0;
}

}  // namespace

PIXELCHANNELS ChannelsFromMasks(uint32_t maskR, uint32_t maskG, uint32_t maskB,
                                int bitCount) {
  PIXELCHANNELS ch = {};
  ShiftAndMask(maskR, bitCount, &ch.nShiftR, &ch.dwMaskR);
  ShiftAndMask(maskG, bitCount, &ch.nShiftG, &ch.dwMaskG);
  ShiftAndMask(maskB, bitCount, &ch.nShiftB, &ch.dwMaskB);
  return ch;
}

// Doubling maps green 0..31 onto the even values 0..62, and the alpha bit is dropped: 0x7FFF gives
// (31 << 11) | (62 << 5) | 31 = 0xFFDF.
uint16_t TextureToFullScreen16(uint16_t p) {
  uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
  return static_cast<uint16_t>((r << 11) | ((g * 2) << 5) | b);
}

// The index counts pixels and is scaled by the bytes of the depth; memcpy avoids unaligned reads,
// 24 bits are read low byte first, and any depth other than 8, 16 or 24 is read as 32. Nothing is
// bounds-checked, so x and y must lie inside the view.
uint32_t GetPixel(const PixelView& v, int x, int y) {
  size_t index = static_cast<size_t>(y) * v.pitch + x;
  switch (v.depth) {
    case 8: return v.bits[index];
    case 16: {
      uint16_t p;
      std::memcpy(&p, v.bits + index * 2, 2);
      return p;
    }
    case 24: {
      const uint8_t* q = v.bits + index * 3;
      return q[0] | (q[1] << 8) | (uint32_t(q[2]) << 16);
    }
    default: {
      uint32_t p;
      std::memcpy(&p, v.bits + index * 4, 4);
      return p;
    }
  }
}

// Mirrors GetPixel's layout; the value is truncated to the depth.
void PutPixel(const PixelView& v, int x, int y, uint32_t value) {
  size_t index = static_cast<size_t>(y) * v.pitch + x;
  switch (v.depth) {
    case 8: v.bits[index] = static_cast<uint8_t>(value); break;
    case 16: {
      uint16_t p = static_cast<uint16_t>(value);
      std::memcpy(v.bits + index * 2, &p, 2);
      break;
    }
    case 24: {
      uint8_t* q = v.bits + index * 3;
      q[0] = value & 0xFF;
      q[1] = (value >> 8) & 0xFF;
      q[2] = (value >> 16) & 0xFF;
      break;
    }
    default: std::memcpy(v.bits + index * 4, &value, 4); break;
  }
}

namespace {

bool Inside(const PixelView& v, int x, int y) {
  return x >= 0 && y >= 0 && x < v.width && y < v.height;
}

// The source index of destination offset k of a copy of n pixels from s over span.
int SourceOffset(int k, int n, int span) {
  // The product is taken in 64 bits. Division truncates toward zero, so a negative span gives 0,
  // -1, ... and the extra -1 makes a mirrored copy read sx-1 down to sx-4 for span -4: sx is the
  // edge just past the first pixel read.
  int offset = static_cast<int>(static_cast<int64_t>(k) * span / n);
  return span < 0 ? offset - 1 : offset;
}

}  // namespace

void SoftwareCopy(const PixelView& dst, int x, int y, int w, int h, const PixelView& src,
                  int sx, int sy, int sw, int sh, bool keyed) {
  // Positive w and h also keep SourceOffset from dividing by zero.
  if (!dst.bits || !src.bits || w <= 0 || h <= 0 || sw == 0 || sh == 0) return;
  // A mirrored copy of equal size (sw == -w) counts as scaled, because only SourceOffset handles
  // negative spans.
  const bool scaled = sw != w || sh != h;
  // The source pixel is taken as A1R5G5B5 and repacked only for the 16-bit full-screen back
  // buffer.
  const bool repack = dst.depth == 16 && dst.fullScreenBackBuffer;
  for (int j = 0; j < h; ++j) {
    int dy = y + j;
    if (dy < 0 || dy >= dst.height) continue;
    int syy = sy + (scaled ? SourceOffset(j, h, sh) : j);
    if (syy < 0 || syy >= src.height) continue;
    for (int k = 0; k < w; ++k) {
      int dx = x + k;
      int sxx = sx + (scaled ? SourceOffset(k, w, sw) : k);
      if (!Inside(dst, dx, dy) || sxx < 0 || sxx >= src.width) continue;
      uint32_t p = GetPixel(src, sxx, syy);
      if (keyed) {
        // Keying covers 16- and 32-bit sources only; 8- and 24-bit pixels are always written.
        if (src.depth == 16 && IsTransparent16(static_cast<uint16_t>(p))) continue;
        if (src.depth == 32 && IsTransparent32(p)) continue;
      }
      if (repack) p = TextureToFullScreen16(static_cast<uint16_t>(p));
      PutPixel(dst, dx, dy, p);
    }
  }
}

void SoftwareFill(const PixelView& dst, int x, int y, int w, int h, uint32_t value) {
  if (!dst.bits) return;
  // The right and bottom sums are taken in 64 bits so x + w cannot overflow; a negative w or h
  // leaves right below left and writes nothing.
  int left = std::max(x, 0), top = std::max(y, 0);
  int right = std::min<int64_t>(int64_t(x) + w, dst.width);
  int bottom = std::min<int64_t>(int64_t(y) + h, dst.height);
  for (int j = top; j < bottom; ++j)
    for (int i = left; i < right; ++i) PutPixel(dst, i, j, value);
}

uint32_t ArgbToPixel(const PixelView& v, uint32_t argb) {
  // Depths other than 16, including 8 and 24, get the ARGB value unchanged.
  if (v.depth != 16) return argb;
  uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  // Example 0xFF808080 on the back buffer: 128 compresses to 15, green is doubled to 30, giving
  // (15 << 11) | (30 << 5) | 15.
  if (v.fullScreenBackBuffer)
    return (CompressChannel(r, 31) << 11) | ((CompressChannel(g, 31) * 2) << 5) |
           CompressChannel(b, 31);
  // The alpha bit is set only for alpha 255, since 254 × 1 / 255 is 0.
  return (CompressChannel(a, 1) << 15) | (CompressChannel(r, 31) << 10) |
         (CompressChannel(g, 31) << 5) | CompressChannel(b, 31);
}

uint32_t ConvertTo16WithKey(const PIXELCHANNELS& ch, uint8_t r, uint8_t g, uint8_t b,
                            uint8_t keyR, uint8_t keyG, uint8_t keyB, uint32_t transparent) {
  // The key is compared on the bytes before compression, so only the exact key colour becomes
  // transparent.
  if (r == keyR && g == keyG && b == keyB) return transparent;
  uint32_t p = PackRgb(ch, r, g, b);
  // Example with transparent 0 in the texture layout: bytes 8, 8, 8 compress to 0, so blue becomes
  // 1 and the pixel stays visible.
  if (p == transparent) {
    uint32_t blue = (p >> ch.nShiftB) & ch.dwMaskB;
    uint32_t moved = blue == ch.dwMaskB ? blue - 1 : blue + 1;
    p = (p & ~(ch.dwMaskB << ch.nShiftB)) | ((moved & ch.dwMaskB) << ch.nShiftB);
  }
  return p;
}

int MirrorColumn(int i, int step, int width) {
  // Step 4 on width 10: i 1 maps to 2, and i 9 lies in the partial cell 8..9 and maps to 8. A
  // non-positive step or an i out of range is returned unchanged.
  if (step <= 0 || i < 0 || i >= width) return i;
  int start = i / step * step;
  int end = std::min(start + step, width);
  return start + (end - 1 - i);
}

void MirrorCells(const PixelView& v, int stepX, int stepY) {
  if (!v.bits) return;
  if (stepX > 0) {
    for (int y = 0; y < v.height; ++y) {
      for (int x = 0; x < v.width; ++x) {
        int to = MirrorColumn(x, stepX, v.width);
        // Swapping only when the target is to the right swaps each pair once; a middle pixel that
        // maps to itself is skipped.
        if (to <= x) continue;
        uint32_t a = GetPixel(v, x, y), b = GetPixel(v, to, y);
        PutPixel(v, x, y, b);
        PutPixel(v, to, y, a);
      }
    }
  }
  // The vertical pass runs on the result of the horizontal one, so giving both steps flips both
  // axes.
  if (stepY > 0) {
    for (int y = 0; y < v.height; ++y) {
      int to = MirrorColumn(y, stepY, v.height);
      if (to <= y) continue;
      for (int x = 0; x < v.width; ++x) {
        uint32_t a = GetPixel(v, x, y), b = GetPixel(v, x, to);
        PutPixel(v, x, y, b);
        PutPixel(v, x, to, a);
      }
    }
  }
}

namespace {

// Cuts a scaled source span [start, start + span) (span may be negative) to 0..size; the
// start stays the edge the copy begins at. Returns the kept length (0 when none).
int CutSpan(int& start, int& span, int size) {
  // Example: start 10, span -6 on size 8 gives lo 4, hi 8, kept 4, start 8 and span -4.
  int lo = std::min(start, start + span), hi = std::max(start, start + span);
  lo = std::max(lo, 0);
  hi = std::min(hi, size);
  int kept = std::max(hi - lo, 0);
  if (span < 0) {
    start = hi;
    span = -kept;
  } else {
    start = lo;
    span = kept;
  }
  return kept;
}

// The unscaled cut of one axis: source start s and length n on a source of size ssize,
// destination start d on a destination of size dsize.
void ClipUnscaled(int& d, int& s, int& n, int dsize, int ssize) {
  // Example: d -3, s 2, n 10, dsize 8, ssize 20 gives s 5, n 7, d 0. n can end zero or negative,
  // which ClipBlt reports as false.
  int end = s + n;
  if (s < 0) s = 0;  // the destination position stays
  end = std::min(end, ssize);
  n = end - s;
  if (d < 0) {
    s -= d;
    n += d;
    d = 0;
  }
  if (d + n > dsize) n = dsize - d;
}

// The DirectDraw cut of a scaled destination axis, cutting the source in proportion.
void ClipScaledDestination(int& d, int& n, int& s, int& span, int dsize) {
  // The source is cut in proportion: d -10, n 40, span 20 cuts 10 and 5, leaving d 0, n 30, s + 5
  // and span 15. On the right only the span shrinks, as s is the start edge.
  if (n <= 0 || span == 0) return;
  if (d < 0) {
    int cut = std::min(-d, n);
    int srcCut = static_cast<int>(int64_t(cut) * std::abs(span) / n);
    d = 0;
    n -= cut;
    s += span > 0 ? srcCut : -srcCut;
    span += span > 0 ? -srcCut : srcCut;
  }
  if (n > 0 && d + n > dsize) {
    int cut = std::min(d + n - dsize, n);
    int srcCut = static_cast<int>(int64_t(cut) * std::abs(span) / n);
    n -= cut;
    span += span > 0 ? -srcCut : srcCut;
  }
}

}  // namespace

bool ClipBlt(BltRect& r, int dstWidth, int dstHeight, int srcWidth, int srcHeight,
             bool direct3d) {
  // w and h are positive past this line, so an equal-size copy with a negative sw or sh never
  // takes the unscaled branch.
  if (r.w <= 0 || r.h <= 0 || r.sw == 0 || r.sh == 0) return false;
  const bool mirroredX = r.sw < 0, mirroredY = r.sh < 0;
  if (r.sw == r.w && r.sh == r.h) {
    int nx = r.w, ny = r.h;
    ClipUnscaled(r.x, r.sx, nx, dstWidth, srcWidth);
    ClipUnscaled(r.y, r.sy, ny, dstHeight, srcHeight);
    r.w = r.sw = nx;
    r.h = r.sh = ny;
    return r.w > 0 && r.h > 0;
  }
  // Full source sizes are kept before CutSpan so the destination shrinks in proportion: sw 20 on a
  // 10-wide source with w 40 keeps 10 and gives w 20.
  const int fullW = std::abs(r.sw), fullH = std::abs(r.sh);
  int keptW = CutSpan(r.sx, r.sw, srcWidth);
  int keptH = CutSpan(r.sy, r.sh, srcHeight);
  r.w = static_cast<int>(static_cast<int64_t>(r.w) * keptW / fullW);
  r.h = static_cast<int>(static_cast<int64_t>(r.h) * keptH / fullH);
  // On Direct3D only the source is cut and the device clips the destination.
  if (!direct3d) {
    ClipScaledDestination(r.x, r.w, r.sx, r.sw, dstWidth);
    ClipScaledDestination(r.y, r.h, r.sy, r.sh, dstHeight);
  }
  // A source span cut to zero loses its sign, and this rejects it.
  bool directionKept = (mirroredX ? r.sw < 0 : r.sw > 0) && (mirroredY ? r.sh < 0 : r.sh > 0);
  return directionKept && r.w > 0 && r.h > 0;
}

namespace {

void MirrorAxis(int step, int& s, int& n) {
  // Step 16: s 32, n 16 becomes s 48, n -16; s 35, n 4 becomes s 45, n -4, reading 44 down to 41,
  // the mirrored places of 35 to 38. The double modulo keeps a negative s correct.
  if (step <= 0 || n <= 0) return;
  if (n == step) {
    s += step;
    n = -n;
  } else if (n < step) {
    s = s + step - 2 * (((s % step) + step) % step);
    n = -n;
  }
}

}  // namespace

void MirrorSharedSource(int mirrorX, int mirrorY, int& sx, int& sy, int& sw, int& sh) {
  MirrorAxis(mirrorX, sx, sw);
  MirrorAxis(mirrorY, sy, sh);
}

namespace {

int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

}  // namespace

void AdjustTextureSize(int& width, int& height, bool pow2, bool square) {
  if (pow2) {
    width = NextPowerOfTwo(width);
    height = NextPowerOfTwo(height);
  }
  // Squaring runs after rounding: 100 × 300 with both flags gives 128 × 512, then 512 × 512.
  if (square) width = height = std::max(width, height);
}

const char* InitResultName(int code) {
  // Codes not listed, including 0, give null.
  switch (code) {
    case 1: return "CREATEEX_ERR";
    case 2: return "SETCOOPLEVEL_ERR";
    case 3: return "SETDISPLAYMODE_ERR";
    case 4: return "CREATESURFACE_ERR";
    case 5: return "GETATTACHEDSURFACE_ERR";
    case 6: return "CREATEPALETTE_ERR";
    case 7: return "SETPALETTE_ERR";
    case 10: return "CLIPPER_ERR";
    case 11: return "SETHWND_ERR";
    case 12: return "SETCLIPPER_ERR";
    default: return nullptr;
  }
}

const char* SurfaceResultName(int code) {
  switch (code) {
    case 4: return "CREATESURFACE_ERR";
    case 8: return "LOADIMAGE_ERR";
    case 9: return "SETCOLORKEY_ERR";
    default: return nullptr;
  }
}

namespace {

bool IsSystemColourEntry(int i) { return i <= 9 || i >= 246; }

}  // namespace

// pal must hold 256 entries; entry 0 is set after the loop so it overrides the ramp.
void MakeFullScreenPlaceholderPalette(PalEntry* pal) {
  for (int i = 0; i < 256; ++i)
    pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0, 1};
  pal[0] = {0, 0, 255, 1};
}

void MakeWindowPlaceholderPalette(PalEntry* pal) {
  for (int i = 0; i < 256; ++i) {
    uint8_t v = static_cast<uint8_t>(i);
    pal[i] = IsSystemColourEntry(i) ? PalEntry{v, 0, 0, 2} : PalEntry{v, v, 0, 1};
  }
}

void ColourTableToDirectDrawPalette(const uint8_t* table, PalEntry* pal) {
  for (int i = 0; i < 256; ++i) {
    // Each table entry is 4 bytes in blue, green, red order; the fourth byte is ignored.
    const uint8_t* q = table + i * 4;
    pal[i] = {q[2], q[1], q[0], static_cast<uint8_t>(IsSystemColourEntry(i) ? 2 : 1)};
  }
}

void ColourTableToPalette(const uint8_t* table, PalEntry* pal) {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* q = table + i * 4;
    pal[i] = {q[2], q[1], q[0], 255};
  }
}

uint32_t PalToRgb16(const PIXELCHANNELS& ch, const PalEntry& e) {
  // Bits above each mask are cut by PackFields, not compressed.
  return PackFields(ch, e.red, e.green, e.blue);
}

int FindPaletteIndex(const PalEntry* pal, uint8_t r, uint8_t g, uint8_t b) {
  for (int i = 0; i < 256; ++i)
    if (pal[i].red == r && pal[i].green == g && pal[i].blue == b) return i;
  // A match at entry 0 and no match both return 0.
  return 0;
}

bool PaletteFromPixels(PalEntry* pal, const PixelView& v, const PIXELCHANNELS& ch,
                       bool direct3d) {
  // Rows 8 to 23 hold the 256 entries, hence the 16 × 24 minimum; an 8- or 24-bit picture of that
  // size returns true without writing anything.
  if (!v.bits || v.width < 16 || v.height < 24) return false;
  if (v.depth != 16 && v.depth != 32) return true;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      uint32_t p = GetPixel(v, c, 8 + r);
      PalEntry& e = pal[r * 16 + c];
      if (v.depth == 32) {
        uint8_t alpha = static_cast<uint8_t>(p >> 24);
        // A transparent pixel leaves its entry as it was on Direct3D.
        if (direct3d && alpha == 0) continue;
        e = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
             static_cast<uint8_t>(p), alpha};
      } else if (direct3d) {
        if (!FieldOf(ch, p, 3)) continue;
        e.red = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR));
        e.green = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG));
        e.blue = static_cast<uint8_t>(ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB));
      } else {
        // DirectDraw keeps raw fields, so red 31 stays 31, which PalToRgb16 packs back unchanged.
        e.red = static_cast<uint8_t>(FieldOf(ch, p, 0));
        e.green = static_cast<uint8_t>(FieldOf(ch, p, 1));
        e.blue = static_cast<uint8_t>(FieldOf(ch, p, 2));
      }
    }
  }
  return true;
}

void DebugTextCell(uint8_t byte, int* column, int* row) {
  *column = byte % 16;
  int r = byte / 16;
  // 0xA6 lands on row 0 and 0xBF on row 1; 0xC0 lands on row 8 and 0xDD on row 9.
  if (byte >= 0xA6 && byte <= 0xBF) r -= 10;
  else if (byte >= 0xC0 && byte <= 0xDD) r -= 4;
  *row = r;
}

int CountDigits(uint32_t number) {
  // Zero has one digit.
  int n = 1;
  while (number >= 10) {
    number /= 10;
    ++n;
  }
  return n;
}

// x 100, cell 8, number 42, count 5 gives 124, or 112 centred; a number wider than the field
// starts at x and runs past it.
int NumberStartX(int x, int cellWidth, uint32_t number, int count, bool centre) {
  int n = CountDigits(number);
  if (n >= count) return x;
  int offset = (count - n) * cellWidth;
  return x + (centre ? offset / 2 : offset);
}

void TextExtentMultiline(const char* text, int spacingX, int spacingY, int* width,
                         int* height) {
  int lines = 0, widest = 0, chars = 0;
  bool open = false;  // a line has begun and is not yet ended by a line feed
  // A null text measures 0 × 0; empty lines count as lines.
  for (const char* p = text; p && *p;) {
    if (*p == '\n') {
      widest = std::max(widest, chars);
      chars = 0;
      ++lines;
      open = false;
      ++p;
      continue;
    }
    open = true;
    ++chars;
    p += IsSjisPair(p) ? 2 : 1;
  }
  if (open) {
    widest = std::max(widest, chars);
    ++lines;
  }
  *width = widest * spacingX;
  *height = lines * spacingY;
}
