/*
 * Holds the pixel and palette arithmetic for fades, palette blends and palette rotation, tints and
 * half mixes, and the blur, mosaic, lens and rotation effects, all on PixelView buffers through
 * GetPixel and PutPixel. Each routine first drops missing bits, mismatched depths and unsupported
 * depths. The blit-shaped routines then walk the clipped destination and map each pixel back to a
 * source pixel through SourceAt, so mirrored reads and clipping follow one rule. PixelRules choose
 * the path. Direct3D writes alpha 255 or the 16-bit alpha bit, and may write the full-screen back
 * buffer in its own layout with doubled green. DirectDraw compares against one transparent value
 * and mostly keeps byte 3 of 32-bit destinations.
 */
#include "game/draw/pixel_effects_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Radians per degree of the rotation.
constexpr double kRotationRadiansPerDegree = 0.017453292519943278;

bool InsideView(const PixelView& v, int x, int y) {
  return x >= 0 && y >= 0 && x < v.width && y < v.height;
}

// Column (or row) k of a picture read from s, forwards or backwards.
int SourceAt(int s, int k, bool mirrored) { return mirrored ? s - 1 - k : s + k; }

// Byte n is counted from the lowest; as Rgb32 shows, bytes 2, 1 and 0 are red, green and blue of a
// 32-bit pixel.
uint32_t ByteOf(uint32_t pixel, int n) { return (pixel >> (8 * n)) & 0xFF; }

// Each channel is masked to 8 bits so it cannot spill into its neighbour; byte 3 is left 0 for
// callers to fill.
uint32_t Rgb32(uint32_t r, uint32_t g, uint32_t b) {
  return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// The alpha bit of a 16-bit texture layout (none where the layout has no alpha).
uint32_t AlphaBit(const PIXELCHANNELS& ch) {
  // Shifting a 32-bit value by 32 or more is undefined in C++, so such a shift gives 0 instead.
  return ch.nShiftA < 32 ? (ch.dwMaskA & 1u) << ch.nShiftA : 0;
}

// Fields placed into a layout without masking them to the channel's width first (the
// full-screen back buffer takes a doubled 5-bit green in its 6-bit field).
uint32_t PlaceFields(const PIXELCHANNELS& ch, uint32_t r, uint32_t g, uint32_t b) {
  return PackFields(ch, r, g, b);
}

// A 16-bit texture pixel repacked for the full-screen back buffer: the same fields, green
// doubled into its wider field, no alpha.
uint32_t RepackForBackBuffer(const PixelRules& rules, uint32_t p) {
  const PIXELCHANNELS& ch = rules.channels;
  // Example: a 5-bit green of 17 becomes 34 in the back buffer's 6-bit green field, while red and
  // blue go over unchanged.
  return PlaceFields(rules.backChannels, FieldOf(ch, p, 0), FieldOf(ch, p, 1) * 2,
                     FieldOf(ch, p, 2));
}

bool WritesFullScreenBackBuffer(const PixelRules& rules, const PixelView& dst) {
  // Only a 16-bit full-screen back buffer on the Direct3D path has its own layout; every other
  // destination is written in rules.channels.
  return rules.direct3d && dst.depth == 16 && dst.fullScreenBackBuffer;
}

// Calls fn(dx, dy, sx, sy) for every pixel of a blit rectangle that lies inside both
// surfaces.
template <typename Fn>
void ForEachBlitPixel(const PixelView& dst, const PixelView& src, const PixelBlit& b, Fn fn) {
  if (!dst.bits || !src.bits || b.w <= 0 || b.h <= 0) return;
  // The rectangle is cut to the destination in 64-bit so a huge x or y cannot overflow. Example: x
  // −3, w 10 and destination width 5 give columns 3..7, written at x 0..4.
  const int top = static_cast<int>(std::max<int64_t>(0, -int64_t(b.y)));
  const int bottom = static_cast<int>(std::min<int64_t>(b.h, int64_t(dst.height) - b.y));
  const int left = static_cast<int>(std::max<int64_t>(0, -int64_t(b.x)));
  const int right = static_cast<int>(std::min<int64_t>(b.w, int64_t(dst.width) - b.x));
  for (int i = top; i < bottom; ++i) {
    const int sy = SourceAt(b.sy, i, b.mirrorY);
    // Source rows and columns are checked one by one rather than clipped as a range, since a
    // mirrored axis walks the source backwards.
    if (sy < 0 || sy >= src.height) continue;
    for (int j = left; j < right; ++j) {
      const int sx = SourceAt(b.sx, j, b.mirrorX);
      if (sx < 0 || sx >= src.width) continue;
      fn(b.x + j, b.y + i, sx, sy);
    }
  }
}

}  // namespace

int TruncToInt(double v) {
  // NaN is the only value that is not equal to itself.
  if (!(v == v)) return 0;
  constexpr double kLimit = 1 << 30;
  // Clamping before the cast keeps huge values and infinities out of an undefined conversion; the
  // cast then truncates toward zero.
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

// ---- Fades and palettes ----

int FadeLevel(double angle) { return static_cast<int>(std::sin(angle * kRadiansPerDegree) * 256); }

// Example: angle 0 gives alpha 255, a fully opaque quad, and a growing sine makes the quad more
// see-through.
int FadeQuadAlpha(double angle) {
  return 255 - static_cast<int>(std::sin(angle * kRadiansPerDegree) * 255);
}

// Example: from 10 with step 4 the angle goes 6, 2, then 0 (clamped), each call returning false;
// the next call at 0 sets 90 and returns true.
bool StepFadeOutAngle(double& angle, double step) {
  if (angle > 0) {
    angle -= step;
    if (angle < 0) angle = 0;
    return false;
  }
  angle = 90;
  return true;
}

// The same cycle upward: the angle climbs to 90 (clamped), then a call at 90 resets it to 0 and
// reports the end.
bool StepFadeInAngle(double& angle, double step) {
  if (angle < 90) {
    angle += step;
    if (angle > 90) angle = 90;
    return false;
  }
  angle = 0;
  return true;
}

void BlendPalette(PalEntry* dst, int first, int last, int level, uint8_t red, uint8_t green,
                  uint8_t blue, const PalEntry* src) {
  // Clamping the ends keeps every index inside a 256-entry palette; first above last leaves the
  // loop empty.
  first = std::max(first, 0);
  last = std::min(last, 255);
  // Example: level 128 mixes 200 toward 0 as (200 × 128) >> 8 = 100; level 256 keeps 200, and
  // level 0 gives the colour.
  const int keep = level, toward = 256 - level;
  auto mix = [&](uint8_t c, uint8_t colour) {
    return static_cast<uint8_t>((c * keep + colour * toward) >> 8);
  };
  for (int i = first; i <= last; ++i) {
    const PalEntry s = src[i];
    dst[i] = {mix(s.red, red), mix(s.green, green), mix(s.blue, blue), 1};
  }
}

void RotatePalette(PalEntry* dst, int first, int last, int count, int direction,
                   const PalEntry* src) {
  // The source passes through a local copy so that dst and src may be the same array; the second
  // copy leaves entries outside the range unchanged.
  PalEntry from[256];
  std::memcpy(from, src, sizeof(from));
  std::memcpy(dst, from, sizeof(from));
  // A bad range or direction ends here after the plain copy.
  if ((direction != 0 && direction != 1) || first < 0 || last > 255 || first > last) return;
  const int n = last - first + 1;
  // Example: first 10, last 13, n 4 and count 5 give shift 1, so entry 10 lands on 11 and entry 13
  // on 10. Count −1 gives shift 3, and direction 1 turns shift 1 into 3.
  int shift = count % n;
  if (shift < 0) shift += n;
  if (direction == 1) shift = (n - shift) % n;
  for (int i = first; i <= last; ++i) dst[first + (i - first + shift) % n] = from[i];
}

void FadePixels(const PixelView& dst, int level, uint8_t red, uint8_t green, uint8_t blue,
                const PixelView& src, const PIXELCHANNELS& ch) {
  if (!dst.bits || !src.bits || dst.depth != src.depth) return;
  if (dst.depth != 16 && dst.depth != 32) return;
  // Only what both surfaces hold.
  const int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
  const int toward = 256 - level;
  auto mix = [&](uint32_t c, uint8_t colour) {
    return static_cast<uint32_t>((static_cast<int>(c) * level + colour * toward) >> 8);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t s = GetPixel(src, x, y);
      uint32_t out;
      if (dst.depth == 32) {
        // Byte 3 of the destination is kept; only bytes 2, 1 and 0 come from the mixed source.
        out = (GetPixel(dst, x, y) & 0xFF000000u) |
              Rgb32(mix(ByteOf(s, 2), red), mix(ByteOf(s, 1), green), mix(ByteOf(s, 0), blue));
      } else {
        auto channel = [&](int n, uint32_t mask, uint8_t colour) {
          // Each field is widened to 0..255, mixed, cut to 8 bits and narrowed back, so 5- and
          // 6-bit fields mix on the same scale as the colour.
          return CompressChannel(mix(ExpandChannel(FieldOf(ch, s, n), mask), colour) & 0xFF, mask);
        };
        out = PackFields(ch, channel(0, ch.dwMaskR, red), channel(1, ch.dwMaskG, green),
                         channel(2, ch.dwMaskB, blue));
      }
      PutPixel(dst, x, y, out);
    }
  }
}

// ---- The rules of the active path ----

bool IsTransparentPixel(const PixelRules& rules, int depth, uint32_t p) {
  // DirectDraw compares the whole pixel value against the single transparent value.
  if (!rules.direct3d) return p == rules.transparent;
  if (depth == 16) return IsTransparent16(static_cast<uint16_t>(p));
  if (depth == 32) return IsTransparent32(p);
  // On Direct3D, pixels of any other depth never count as transparent.
  return false;
}

// ---- Blending blits ----

namespace {

// The Direct3D tint of one pixel; the colour's channels are already at the field scale.
uint32_t TintDirect3D(const PixelView& dst, const PixelRules& rules, uint32_t s,
                      const uint32_t colour[3], int level) {
  // Keep weights out of 255 for levels 1 to 4. Level 1 averages instead of reading its entry;
  // above 4, f is 0 and the pixel takes the colour.
  static const int kKeep[5] = {0, 128, 64, 32, 16};
  const double f = (level >= 1 && level <= 4 ? kKeep[level] : 0) / 255.0;
  auto mix = [&](uint32_t c, uint32_t k, uint32_t mask) -> uint32_t {
    // Example at level 2: f = 64/255, source 200 and colour 0 give trunc(50.2) = 50.
    if (level == 1) return ((c + k) >> 1) & mask;
    return mask & static_cast<uint32_t>(c * f + k * (1 - f));
  };
  if (dst.depth == 32)
    return 0xFF000000u | Rgb32(mix(ByteOf(s, 2), colour[0], 255), mix(ByteOf(s, 1), colour[1], 255),
                               mix(ByteOf(s, 0), colour[2], 255));
  const PIXELCHANNELS& ch = rules.channels;
  const uint32_t r = mix(FieldOf(ch, s, 0), colour[0], ch.dwMaskR);
  const uint32_t b = mix(FieldOf(ch, s, 2), colour[2], ch.dwMaskB);
  // The back buffer's green field is one bit wider. Level 1 sums the two 5-bit greens instead of
  // halving, and the other levels double the mix; source 20 and colour 10 give 30 at level 1.
  if (WritesFullScreenBackBuffer(rules, dst)) {
    const uint32_t sg = FieldOf(ch, s, 1);
    const uint32_t g = level == 1 ? sg + colour[1] : 2 * mix(sg, colour[1], ch.dwMaskG);
    return PlaceFields(rules.backChannels, r, g, b);
  }
  // Every tinted texture pixel gets the layout's alpha bit.
  return PackFields(ch, r, mix(FieldOf(ch, s, 1), colour[1], ch.dwMaskG), b) | AlphaBit(ch);
}

}  // namespace

void TintPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit,
                const PixelRules& rules, const PalEntry* palette, int colourIndex, int level,
                const uint8_t* table) {
  if (level <= 0 || !palette || dst.depth != src.depth) return;
  const int depth = dst.depth;
  // 8-bit pixels are tinted only through the DirectDraw lookup table, so they need a table;
  // Direct3D has no 8-bit path here.
  const bool supported = rules.direct3d ? depth == 16 || depth == 32
                                        : depth == 16 || depth == 32 || (depth == 8 && table);
  if (!supported) return;
  // A colour index from data may lie outside the palette.
  const int index = std::clamp(colourIndex, 0, 255);
  const PalEntry k = palette[index];
  const PIXELCHANNELS& ch = rules.channels;
  uint32_t colour[3] = {k.red, k.green, k.blue};
  // Direct3D mixes raw fields, so the colour is first narrowed to each field's width; DirectDraw
  // at 32 bits uses the palette bytes as they stand.
  if (rules.direct3d) {
    colour[0] = CompressChannel(k.red, ch.dwMaskR);
    colour[1] = CompressChannel(k.green, ch.dwMaskG);
    colour[2] = CompressChannel(k.blue, ch.dwMaskB);
  } else if (depth == 16) {
    // The palette holds raw field values in this mode.
    colour[0] = ExpandChannel(k.red, ch.dwMaskR);
    colour[1] = ExpandChannel(k.green, ch.dwMaskG);
    colour[2] = ExpandChannel(k.blue, ch.dwMaskB);
  }
  ForEachBlitPixel(dst, src, blit, [&](int dx, int dy, int sx, int sy) {
    const uint32_t s = GetPixel(src, sx, sy);
    // A keyed transparent source pixel leaves the destination as it is.
    if (blit.keyed && IsTransparentPixel(rules, depth, s)) return;
    uint32_t out;
    if (rules.direct3d) {
      out = TintDirect3D(dst, rules, s, colour, level);
    } else if (depth == 8) {
      uint32_t i = s & 0xFF;
      // Each lookup moves the current index one step further toward the colour index, so level 3
      // applies the table three times.
      for (int n = 0; n < level; ++n) i = table[i * 256 + static_cast<uint32_t>(index)];
      out = i;
    } else {
      uint32_t c[3];
      if (depth == 16) {
        c[0] = ExpandChannel(FieldOf(ch, s, 0), ch.dwMaskR);
        c[1] = ExpandChannel(FieldOf(ch, s, 1), ch.dwMaskG);
        c[2] = ExpandChannel(FieldOf(ch, s, 2), ch.dwMaskB);
      } else {
        c[0] = ByteOf(s, 2), c[1] = ByteOf(s, 1), c[2] = ByteOf(s, 0);
      }
      // Each round halves the distance to the colour. Example: level 2, channel 200 and colour 0
      // give 100, then 50.
      for (int n = 0; n < level; ++n)
        for (int m = 0; m < 3; ++m) c[m] = (c[m] + colour[m]) >> 1;
      if (depth == 16)
        out = PackFields(ch, CompressChannel(c[0], ch.dwMaskR), CompressChannel(c[1], ch.dwMaskG),
                         CompressChannel(c[2], ch.dwMaskB));
      else
        out = (GetPixel(dst, dx, dy) & 0xFF000000u) | Rgb32(c[0], c[1], c[2]);
    }
    PutPixel(dst, dx, dy, out);
  });
}

void AlphaPixels(const PixelView& dst, const PixelView& src, const PixelBlit& blit,
                 const PixelRules& rules, const uint8_t* table) {
  if (dst.depth != src.depth) return;
  const int depth = dst.depth;
  const bool supported = rules.direct3d ? depth == 16 || depth == 32
                                        : depth == 16 || depth == 32 || (depth == 8 && table);
  if (!supported) return;
  const PIXELCHANNELS& ch = rules.channels;
  const bool fullBack = WritesFullScreenBackBuffer(rules, dst);
  ForEachBlitPixel(dst, src, blit, [&](int dx, int dy, int sx, int sy) {
    const uint32_t s = GetPixel(src, sx, sy);
    const uint32_t d = GetPixel(dst, dx, dy);
    uint32_t out;
    if (depth == 8) {
      // Only the DirectDraw path runs at 8 bits.
      if (blit.keyed && s == 0) return;
      out = d != 0 ? table[(d & 0xFF) * 256 + (s & 0xFF)] : s;
    } else {
      if (blit.keyed && IsTransparentPixel(rules, depth, s)) return;
      // A destination still at the DirectDraw transparent value has nothing to mix with, so the
      // source goes in as it is, with byte 3 of a 32-bit destination kept.
      if (!rules.direct3d && d == rules.transparent) {
        out = depth == 32 ? (d & 0xFF000000u) | (s & 0xFFFFFFu) : s;
      } else if (depth == 32) {
        out = Rgb32((ByteOf(s, 2) + ByteOf(d, 2)) >> 1, (ByteOf(s, 1) + ByteOf(d, 1)) >> 1,
                    (ByteOf(s, 0) + ByteOf(d, 0)) >> 1) |
              (rules.direct3d ? 0xFF000000u : d & 0xFF000000u);
      } else if (!rules.direct3d) {
        auto channel = [&](int n, uint32_t mask) {
          // DirectDraw at 16 bits averages on the 0..255 scale; the Direct3D branches below
          // average raw fields.
          return CompressChannel(
              (ExpandChannel(FieldOf(ch, s, n), mask) + ExpandChannel(FieldOf(ch, d, n), mask)) >>
                  1,
              mask);
        };
        out =
            PackFields(ch, channel(0, ch.dwMaskR), channel(1, ch.dwMaskG), channel(2, ch.dwMaskB));
      } else if (fullBack) {
        const PIXELCHANNELS& back = rules.backChannels;
        // The destination green is already 6 bits wide, so the 5-bit source green is doubled
        // before averaging. Example: source 10 and destination 40 give (20 + 40) >> 1 = 30.
        out = PlaceFields(back, (FieldOf(ch, s, 0) + FieldOf(back, d, 0)) >> 1,
                          (2 * FieldOf(ch, s, 1) + FieldOf(back, d, 1)) >> 1,
                          (FieldOf(ch, s, 2) + FieldOf(back, d, 2)) >> 1);
      } else {
        out = PackFields(ch, (FieldOf(ch, s, 0) + FieldOf(ch, d, 0)) >> 1,
                         (FieldOf(ch, s, 1) + FieldOf(ch, d, 1)) >> 1,
                         (FieldOf(ch, s, 2) + FieldOf(ch, d, 2)) >> 1) |
              AlphaBit(ch);
      }
    }
    PutPixel(dst, dx, dy, out);
  });
}

// ---- Locked picture effects ----

void BlurPixels(const PixelView& dst, const PixelView& src, const PixelBlit& b, int radiusX,
                int radiusY, const PixelRules& rules) {
  // A zero radius empties the window. A negative radius also leaves n at 0 below, so those pixels
  // are skipped.
  if (radiusX == 0 || radiusY == 0 || !dst.bits || !src.bits || b.w <= 0 || b.h <= 0) return;
  if (dst.depth != src.depth || (dst.depth != 16 && dst.depth != 32)) return;
  const int depth = dst.depth;
  const PIXELCHANNELS& ch = rules.channels;
  const bool fullBack = WritesFullScreenBackBuffer(rules, dst);
  auto sourceInside = [&](int c, int r, int* sx, int* sy) {
    *sx = SourceAt(b.sx, c, b.mirrorX);
    *sy = SourceAt(b.sy, r, b.mirrorY);
    return InsideView(src, *sx, *sy);
  };
  // This is the same 64-bit clipping as ForEachBlitPixel, done inline because the window needs the
  // rectangle-relative c and r.
  const int top = static_cast<int>(std::max<int64_t>(0, -int64_t(b.y)));
  const int bottom = static_cast<int>(std::min<int64_t>(b.h, int64_t(dst.height) - b.y));
  const int left = static_cast<int>(std::max<int64_t>(0, -int64_t(b.x)));
  const int right = static_cast<int>(std::min<int64_t>(b.w, int64_t(dst.width) - b.x));
  for (int r = top; r < bottom; ++r) {
    for (int c = left; c < right; ++c) {
      int sx, sy;
      // With keyed, a centre that lies outside the source or is transparent leaves the destination
      // pixel alone.
      if (b.keyed && (!sourceInside(c, r, &sx, &sy) ||
                      IsTransparentPixel(rules, depth, GetPixel(src, sx, sy))))
        continue;
      uint32_t sum[3] = {0, 0, 0}, n = 0;
      // The window runs from −radius to radius − 1, so radius 1 averages the 2 × 2 block at c−1..c
      // and r−1..r rather than one centred on the pixel.
      for (int j = -radiusY; j < radiusY; ++j) {
        // Neighbours are cut to the rectangle as well as the source, so pixels near an edge
        // average fewer samples.
        if (r + j < 0 || r + j >= b.h) continue;
        for (int i = -radiusX; i < radiusX; ++i) {
          if (c + i < 0 || c + i >= b.w || !sourceInside(c + i, r + j, &sx, &sy)) continue;
          const uint32_t p = GetPixel(src, sx, sy);
          if (b.keyed && IsTransparentPixel(rules, depth, p)) continue;
          if (depth == 16) {
            sum[0] += FieldOf(ch, p, 0), sum[1] += FieldOf(ch, p, 1), sum[2] += FieldOf(ch, p, 2);
          } else {
            sum[0] += ByteOf(p, 2), sum[1] += ByteOf(p, 1), sum[2] += ByteOf(p, 0);
          }
          ++n;
        }
      }
      if (n == 0) continue;
      // The averages truncate; 16-bit sums stay in raw field units, so each result fits the same
      // field.
      const uint32_t red = sum[0] / n, green = sum[1] / n, blue = sum[2] / n;
      const int dx = b.x + c, dy = b.y + r;
      uint32_t out;
      if (depth == 32) {
        out = Rgb32(red, green, blue) |
              (rules.direct3d ? 0xFF000000u : GetPixel(dst, dx, dy) & 0xFF000000u);
      } else if (fullBack) {
        // The back buffer's green field is one bit wider, so the 5-bit average is doubled.
        out = PlaceFields(rules.backChannels, red, green * 2, blue);
      } else {
        out = PackFields(ch, red, green, blue) | (rules.direct3d ? AlphaBit(ch) : 0);
      }
      PutPixel(dst, dx, dy, out);
    }
  }
}

void MosaicPixels(const PixelView& dst, const PixelView& src, const PixelBlit& b, int cellSize,
                  const PixelRules& rules) {
  if (cellSize <= 0 || !dst.bits || !src.bits || b.w <= 0 || b.h <= 0) return;
  if (dst.depth != src.depth) return;
  const int depth = dst.depth;
  // Direct3D 16 and DirectDraw 8 copy the cell's top-left pixel, while 32 bits and DirectDraw 16
  // average; every other depth draws nothing.
  const bool topLeft = rules.direct3d ? depth == 16 : depth == 8;
  const bool average = depth == 32 || (!rules.direct3d && depth == 16);
  if (!topLeft && !average) return;
  const PIXELCHANNELS& ch = rules.channels;
  const bool fullBack = WritesFullScreenBackBuffer(rules, dst);
  // The counters are 64-bit so adding cellSize near the int limit cannot overflow. Example: w 10
  // and cell size 4 give cells at 0, 4 and 8 with widths 4, 4 and 2.
  for (int64_t y0 = 0; y0 < b.h; y0 += cellSize) {
    const int cellH = static_cast<int>(std::min<int64_t>(cellSize, b.h - y0));
    for (int64_t x0 = 0; x0 < b.w; x0 += cellSize) {
      const int cellW = static_cast<int>(std::min<int64_t>(cellSize, b.w - x0));
      const int cx = static_cast<int>(x0), cy = static_cast<int>(y0);
      uint32_t colour = 0;
      if (topLeft) {
        const int sx = SourceAt(b.sx, cx, b.mirrorX), sy = SourceAt(b.sy, cy, b.mirrorY);
        // A top-left corner outside the source skips the whole cell.
        if (!InsideView(src, sx, sy)) continue;
        colour = GetPixel(src, sx, sy);
        if (b.keyed && IsTransparentPixel(rules, depth, colour)) continue;
        // The pixel is repacked for the back buffer once per cell rather than once per pixel.
        if (fullBack) colour = RepackForBackBuffer(rules, colour);
      } else {
        uint32_t sum[3] = {0, 0, 0}, n = 0;
        for (int j = 0; j < cellH; ++j) {
          for (int i = 0; i < cellW; ++i) {
            const int sx = SourceAt(b.sx, cx + i, b.mirrorX),
                      sy = SourceAt(b.sy, cy + j, b.mirrorY);
            if (!InsideView(src, sx, sy)) continue;
            const uint32_t p = GetPixel(src, sx, sy);
            if (b.keyed && IsTransparentPixel(rules, depth, p)) continue;
            if (depth == 16) {
              sum[0] += ExpandChannel(FieldOf(ch, p, 0), ch.dwMaskR);
              sum[1] += ExpandChannel(FieldOf(ch, p, 1), ch.dwMaskG);
              sum[2] += ExpandChannel(FieldOf(ch, p, 2), ch.dwMaskB);
            } else {
              sum[0] += ByteOf(p, 2), sum[1] += ByteOf(p, 1), sum[2] += ByteOf(p, 0);
            }
            ++n;
          }
        }
        if (n == 0) continue;
        if (depth == 16) {
          colour = PackFields(ch, CompressChannel(sum[0] / n, ch.dwMaskR),
                              CompressChannel(sum[1] / n, ch.dwMaskG),
                              CompressChannel(sum[2] / n, ch.dwMaskB));
          // The comparison happens after packing, so an average that lands on the transparent
          // value is not drawn.
          if (b.keyed && colour == rules.transparent) continue;
        } else {
          colour = Rgb32(sum[0] / n, sum[1] / n, sum[2] / n);
          if (!rules.direct3d && b.keyed && colour == (rules.transparent & 0xFFFFFFu)) continue;
          // Direct3D 32-bit cells are made opaque, while DirectDraw keeps each destination's byte
          // 3 below.
          if (rules.direct3d) colour |= 0xFF000000u;
        }
      }
      const bool keepByte3 = !rules.direct3d && depth == 32;
      for (int j = 0; j < cellH; ++j) {
        // Cell pixels are clipped to the destination one by one, in 64-bit.
        const int64_t dy = int64_t(b.y) + cy + j;
        if (dy < 0 || dy >= dst.height) continue;
        for (int i = 0; i < cellW; ++i) {
          const int64_t dx = int64_t(b.x) + cx + i;
          if (dx < 0 || dx >= dst.width) continue;
          const int px = static_cast<int>(dx), py = static_cast<int>(dy);
          PutPixel(dst, px, py,
                   keepByte3 ? (GetPixel(dst, px, py) & 0xFF000000u) | colour : colour);
        }
      }
    }
  }
}

void LensPixels(const PixelView& dst, int cx, int cy, int radius, int depth, const PixelView& src,
                int scx, int scy, bool keyed, bool clear, const PixelRules& rules) {
  if (depth < 0 || radius < 0 || !dst.bits || !src.bits || dst.depth != src.depth) return;
  const int64_t r2 = int64_t(radius) * radius;
  // Returns when the truncated g is not above depth, as with radius 0. Example: radius 3 and depth
  // 4 give g 5 and e 25.
  const int64_t g =
      static_cast<int64_t>(std::sqrt(static_cast<double>(r2 + int64_t(depth) * depth)));
  if (!(depth < g)) return;
  const int64_t e = g * g;
  const int bits = dst.depth;
  const bool clearing = rules.direct3d && bits == 32 && clear;
  const bool fullBack = WritesFullScreenBackBuffer(rules, dst);
  for (int v = -radius; v <= radius; ++v) {
    const int64_t dy = int64_t(cy) + v;
    // Rows outside the destination are skipped whole, clearing included.
    if (dy < 0 || dy >= dst.height) continue;
    for (int u = -radius; u <= radius; ++u) {
      const int64_t dx = int64_t(cx) + u;
      const bool destInside = dx >= 0 && dx < dst.width;
      const int px = static_cast<int>(dx), py = static_cast<int>(dy);
      const int64_t dist = int64_t(u) * u + int64_t(v) * v;
      // Outside the disc only the clearing mode writes, and it writes 0.
      if (dist > r2) {
        if (clearing && destInside) PutPixel(dst, px, py, 0);
        continue;
      }
      if (!destInside) continue;
      // g is never below radius, so e never falls below dist and the root is real; z is 0 only
      // where dist equals e.
      const double z = std::sqrt(static_cast<double>(e - dist));
      int su = u, sv = v;
      if (z != 0) {
        // Example with radius 3 and depth 4: offset (2, 0) has z = √21 ≈ 4.58 and reads
        // trunc(8/4.58 + 0.5) = 2, while the rim (3, 0) has z 4 and reads 3.
        su = TruncToInt(u * static_cast<double>(depth) / z + 0.5);
        sv = TruncToInt(v * static_cast<double>(depth) / z + 0.5);
      }
      const int64_t sx = int64_t(scx) + su, sy = int64_t(scy) + sv;
      // A source read outside the picture writes 0 in clearing mode and otherwise leaves the
      // pixel.
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) {
        if (clearing) PutPixel(dst, px, py, 0);
        continue;
      }
      const uint32_t p = GetPixel(src, static_cast<int>(sx), static_cast<int>(sy));
      if (rules.direct3d) {
        if (bits == 16) {
          // Only Direct3D 16 bits honour keyed. The 32-bit branch always skips alpha-0 pixels, or
          // writes 0 for them when clear is set.
          if (!keyed || !IsTransparent16(static_cast<uint16_t>(p)))
            PutPixel(dst, px, py, fullBack ? RepackForBackBuffer(rules, p) : p);
        } else if (bits == 32) {
          if (!IsTransparent32(p))
            PutPixel(dst, px, py, p);
          else if (clear)
            PutPixel(dst, px, py, 0);
        }
      } else if (p != rules.transparent) {
        PutPixel(dst, px, py, p);
      }
    }
  }
}

void RotatePixels(const PixelView& dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                  int angle, const PixelView& src, int sx, int sy, bool mirrorX, bool mirrorY,
                  bool keyed, const PixelRules& rules) {
  if (!dst.bits || !src.bits || dst.depth != src.depth || w <= 0 || h <= 0) return;
  if (dst.depth != 16 && dst.depth != 32) return;
  const double theta = angle * kRotationRadiansPerDegree;
  // The sines are scaled by 1024 and truncated; each >> 10 below brings a product back to whole
  // pixels.
  const int64_t ks = static_cast<int64_t>(std::sin(theta) * 1024);
  const int64_t kc = static_cast<int64_t>(std::cos(theta) * 1024);
  // The scan area: the turned corners' box, widened by 2 before and 1 after.
  const int64_t left = -int64_t(pivotX), right = int64_t(w) - pivotX - 1;
  const int64_t top = -int64_t(pivotY), bottom = int64_t(h) - pivotY - 1;
  const int64_t cornersX[4] = {left, right, left, right};
  const int64_t cornersY[4] = {top, top, bottom, bottom};
  int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
  for (int n = 0; n < 4; ++n) {
    // Each corner is turned forward about the pivot, and the box of the four results bounds the
    // scan.
    const int64_t tx = pivotX + ((kc * cornersX[n] - ks * cornersY[n]) >> 10);
    const int64_t ty = pivotY + ((ks * cornersX[n] + kc * cornersY[n]) >> 10);
    minX = std::min(minX, tx), maxX = std::max(maxX, tx);
    minY = std::min(minY, ty), maxY = std::max(maxY, ty);
  }
  // The scan maps each destination offset back with the opposite angle, so each covered pixel
  // reads exactly one source pixel.
  const int64_t ksBack = static_cast<int64_t>(std::sin(-theta) * 1024);
  const int64_t kcBack = static_cast<int64_t>(std::cos(-theta) * 1024);
  // Example: angle 90, w 4, h 2 and pivot (0, 0) give ks 1024 and kc 0, and a box x −1..0 by y
  // 0..3. Offset (−1, 2) maps back to picture pixel (2, 1).
  for (int64_t syp = minY - 2; syp <= maxY + 1; ++syp) {
    const int64_t py = syp - pivotY;
    const int64_t dy = cy + py;
    if (dy < 0 || dy >= dst.height) continue;
    for (int64_t sxp = minX - 2; sxp <= maxX + 1; ++sxp) {
      const int64_t px = sxp - pivotX;
      const int64_t dx = cx + px;
      if (dx < 0 || dx >= dst.width) continue;
      // Arithmetic >> floors, so negative products round toward minus infinity.
      const int64_t qx = pivotX + ((kcBack * px - ksBack * py) >> 10);
      const int64_t qy = pivotY + ((ksBack * px + kcBack * py) >> 10);
      if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
      // Picture pixel (qx, qy) is read through SourceAt, so a mirrored picture is flipped first
      // and then turned.
      const int fromX = SourceAt(sx, static_cast<int>(qx), mirrorX);
      const int fromY = SourceAt(sy, static_cast<int>(qy), mirrorY);
      if (!InsideView(src, fromX, fromY)) continue;
      const uint32_t p = GetPixel(src, fromX, fromY);
      if (keyed && IsTransparentPixel(rules, dst.depth, p)) continue;
      PutPixel(dst, static_cast<int>(dx), static_cast<int>(dy), p);
    }
  }
}
