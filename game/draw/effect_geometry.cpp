/*
 * Works out each picture effect as a list of EffectBlit copies, using arithmetic only, so the blit
 * layer just issues them in list order. Copy builds an unstretched copy whose source size equals
 * its destination size. Wave, interlace and split are made of such copies, the card flip is one
 * stretched copy, and the circle's spans take the stretch flag the caller passes. Wave, card flip
 * and circle return an empty list for the inputs they reject.
 */
#include "game/draw/effect_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/draw/pixel_effects_math.h"

namespace {

// The source rectangle has the destination's size, source index 0, and no stretching.
EffectBlit Copy(int x, int y, int w, int h, int sx, int sy) {
  return {x, y, w, h, sx, sy, w, h, 0, false};
}

}  // namespace

std::vector<EffectBlit> WaveBlits(int x, int y, int w, int h, int cycles, double amplitude,
                                  int phase, int band, int sx, int sy, bool columns) {
  std::vector<EffectBlit> blits;
  const int size = columns ? w : h;
  if (band <= 0 || size <= 0) return blits;
  // Example: h = 100 rows, band 10, columns false gives step = 360 / 100 × 10 = 36, so strip n
  // uses a = phase + 36 × (n + 1) degrees, scaled by cycles inside the sine.
  const double k = cycles * kRadiansPerDegree;
  const double step = 360.0 / size * band;
  double a = phase;
  for (int start = 0; start < size; start += band) {
    a += step;
    const int d = TruncToInt(amplitude * std::sin(k * a));
    // With size 95 and band 10, the tenth strip starts at 90 and is 5 rows high.
    const int n = std::min(band, size - start);
    blits.push_back(columns ? Copy(x + start, y + d, n, h, sx + start, sy)
                            : Copy(x + d, y + start, w, n, sx, sy + start));
    if (size - start <= band) break;
  }
  return blits;
}

std::vector<EffectBlit> InterlaceBlits(int x, int y, int w, int h, int band, int offset, int sx,
                                       int sy, bool columns) {
  std::vector<EffectBlit> blits;
  if (band == 0) {
    blits.push_back(Copy(x, y, w, h, sx, sy));
    return blits;
  }
  // Example: h = 25, band 10 gives count 2. Band 1 (rows 10–19) moves by −offset, band 0 (rows
  // 0–9) by +offset, and rows 20–24 are not copied. A negative band makes count negative, and
  // nothing is drawn.
  const int count = (columns ? w : h) / band;
  for (int parity : {1, 0}) {
    const int shift = parity ? -offset : offset;
    for (int n = parity; n < count; n += 2) {
      const int at = n * band;
      blits.push_back(columns ? Copy(x + at, y + shift, band, h, sx + at, sy)
                              : Copy(x + shift, y + at, w, band, sx, sy + at));
    }
  }
  return blits;
}

std::vector<EffectBlit> CardFlipBlits(int x, int y, int w, int h, int sx0, int sy0, int sx1,
                                      int sy1, int sw, int sh, int step, int direction) {
  std::vector<EffectBlit> blits;
  if (direction != 0 && direction != 1) return blits;
  const int size = direction == 0 ? w : h;
  const int u = size >> 1;
  int v = 0;
  bool second = false;
  if (u > 0) {
    // Example: w = 100, u = 50. Steps 0…49 give v = 0…49 on the first picture. Steps 50…99 give v
    // = 49…0 on the second picture, because (step + 50) / 100 is 1. Step 150 is back on the first
    // picture at v = 49, a copy 2 pixels wide.
    v = (step / u) % 2 == 0 ? step % u : u - (step % u) - 1;
    second = ((step + u) / size) % 2 != 0;
  }
  EffectBlit b = {x, y, w, h, second ? sx1 : sx0, second ? sy1 : sy0, sw, sh, second ? 1 : 0, true};
  if (direction == 0) {
    b.x += v;
    b.w -= 2 * v;
  } else {
    b.y += v;
    b.h -= 2 * v;
  }
  blits.push_back(b);
  return blits;
}

std::vector<EffectBlit> SplitBlits(int x, int y, int w, int h, int sx, int sy, int offset) {
  // An odd size drops its last column or row: w = 101 copies two halves of 50.
  const int hw = w >> 1, hh = h >> 1;
  return {Copy(x - offset, y - offset, hw, hh, sx, sy),
          Copy(x + hw + offset, y - offset, hw, hh, sx + hw, sy),
          Copy(x - offset, y + hh + offset, hw, hh, sx, sy + hh),
          Copy(x + hw + offset, y + hh + offset, hw, hh, sx + hw, sy + hh)};
}

std::vector<EffectBlit> CircleBlits(int cx, int cy, int halfWidth, int halfHeight, int radius,
                                    int band, int scx, int scy, int sourceWidth, bool stretch) {
  std::vector<EffectBlit> blits;
  if (radius <= 0 || band <= 0) return blits;
  // 64-bit values keep scx ± halfWidth and radius² from overflowing int.
  const int64_t clipLeft = std::max<int64_t>(int64_t(scx) - halfWidth, 0);
  const int64_t clipRight = std::min<int64_t>(int64_t(scx) + halfWidth, sourceWidth);
  const int64_t r2 = int64_t(radius) * radius;
  // The span of `rows` rows starting at offset i, as wide as the disc at offset m.
  auto span = [&](int i, int rows, int m) {
    const int64_t inside = std::max<int64_t>(r2 - int64_t(m) * m, 0);
    // Example: radius 5, m = 3 gives s = floor(√16) = 4, a span from scx − 4 to scx + 4, 8 pixels
    // wide. The cap at radius − 1 applies only at m = 0.
    int64_t s = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(inside))));
    if (s >= radius) s = radius - 1;
    int64_t left = int64_t(scx) - s, right = int64_t(scx) + s, to = int64_t(cx) - s;
    // Cutting the left side of the source moves the destination start by the same amount, so the
    // pixels that remain keep their places.
    if (left < clipLeft) {
      to += clipLeft - left;
      left = clipLeft;
    }
    right = std::min(right, clipRight);
    if (right <= left) return;
    const int n = static_cast<int>(right - left);
    blits.push_back({static_cast<int>(to), cy + i, n, rows, static_cast<int>(left), scy + i, n,
                     rows, 0, stretch});
  };
  // With one-row spans, each row's width is measured at that row itself.
  if (band == 1) {
    for (int i = radius - 1; i >= -radius; --i) {
      if (i >= halfHeight) continue;
      if (i < -halfHeight) break;
      span(i, 1, i);
    }
    return blits;
  }
  // Example: radius 10, band 4, halfHeight 100 gives spans starting at 6, 2, −2, −6 and −10. Each
  // span is measured at its middle row (at + 2).
  for (int64_t i = int64_t(radius) - band; i >= -int64_t(radius); i -= band) {
    if (i >= halfHeight) continue;
    if (i + band <= -int64_t(halfHeight)) break;
    // A band that would run past the box is moved back so that it ends on its edge; the loop then
    // goes on from the moved start.
    if (i + band > halfHeight) i = int64_t(halfHeight) - band;
    if (i < -int64_t(halfHeight)) i = -int64_t(halfHeight);
    const int at = static_cast<int>(i);
    span(at, band, at + (band >> 1));
  }
  return blits;
}
