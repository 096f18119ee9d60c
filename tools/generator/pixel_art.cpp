/*
 * Implements the drawing kit. A Mask stores one byte per pixel. Ellipse, Capsule and Polygon all
 * go through Shape, which tests each pixel centre, divided by the scale, against a predicate. Rect
 * scales its corners and sets pixels directly, and Map sets pixels directly. The paint functions
 * read a mask and write palette indices into an IndexedImage. Paint derives rim light and shadow
 * from a box-blurred view of the mask, and Outline reads a snapshot so its own new pixels do not
 * spread. Hash and Noise give repeatable per-pixel values for textures.
 */
#include "tools/generator/pixel_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool Mask::Empty() const {
  // Set stores a bool, so any set pixel holds 1.
  return std::find(bits_.begin(), bits_.end(), 1) == bits_.end();
}

Mask& Mask::Ellipse(double cx, double cy, double rx, double ry, bool on) {
  return Shape(
      [=](double x, double y) {
        // The test is a normalised distance in shape units, since Shape has already divided the
        // pixel centre by the scale.
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      },
      on);
}

Mask& Mask::Rect(int x0, int y0, int x1, int y1, bool on) {
  // Unlike Shape, corners are scaled and rounded rather than tested at centres. At scale 0.5,
  // Rect(0, 0, 5, 5) rounds 2.5 up to 3 and sets pixels 0..2.
  const auto px = [this](int v) { return int(std::lround(v * scale_)); };
  for (int y = px(y0); y < px(y1); ++y) {
    for (int x = px(x0); x < px(x1); ++x) Set(x, y, on);
  }
  return *this;
}

Mask& Mask::Capsule(double x0, double y0, double x1, double y1, double r, bool on) {
  return Shape(
      [=](double x, double y) {
        const double vx = x1 - x0, vy = y1 - y0;
        const double length2 = vx * vx + vy * vy;
        // Projects the point onto the segment. Clamping t to 0..1 measures points past either end
        // to that endpoint, which gives the round caps. A zero-length segment yields a circle
        // round (x0, y0).
        double t = length2 > 0 ? ((x - x0) * vx + (y - y0) * vy) / length2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double dx = x - (x0 + t * vx), dy = y - (y0 + t * vy);
        return dx * dx + dy * dy <= r * r;
      },
      on);
}

Mask& Mask::Polygon(const std::vector<Point>& points, bool on) {
  return Shape(
      [&](double x, double y) {
        bool inside = false;
        // Even-odd ray test. j starts at the last point, so the closing edge is counted. The
        // half-open test (a.y > y) != (b.y > y) skips horizontal edges and counts a vertex shared
        // by two edges only once. Capturing the points by reference is enough because Shape calls
        // the predicate before returning.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Point& a = points[i];
          const Point& b = points[j];
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside;
      },
      on);
}

Mask& Mask::Map(int x, int y, const std::vector<const char*>& rows, bool on) {
  for (size_t r = 0; r < rows.size(); ++r) {
    // Each row ends at its terminating NUL. Map ignores scale_, and Set drops pixels that fall
    // outside the mask.
    for (int c = 0; rows[r][c]; ++c) {
      if (rows[r][c] != '.' && rows[r][c] != ' ') Set(x + c, y + int(r), on);
    }
  }
  return *this;
}

Mask& Mask::Add(const Mask& other) {
  // Add, Remove and Keep each walk this mask's own size. other.Get is false outside other's
  // bounds, so Keep clears any pixel that lies beyond the other mask.
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (other.Get(x, y)) Set(x, y);
    }
  }
  return *this;
}

Mask& Mask::Remove(const Mask& other) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (other.Get(x, y)) Set(x, y, false);
    }
  }
  return *this;
}

Mask& Mask::Keep(const Mask& other) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (!other.Get(x, y)) Set(x, y, false);
    }
  }
  return *this;
}

Mask Mask::Shifted(int dx, int dy) const {
  Mask out(w_, h_, scale_);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      // The result keeps the same size and scale, and Set drops pixels moved past an edge.
      if (Get(x, y)) out.Set(x + dx, y + dy);
    }
  }
  return out;
}

bool DitherUp(int x, int y, double fraction) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // A 4×4 ordered-dither threshold matrix. A fraction of 0 never rounds up, and 1 always does,
  // since 16 > 15.5. A fraction of 0.5 rounds up where the threshold is 0..7, which is 8 cells of
  // 16.
  return fraction * 16.0 > bayer[y & 3][x & 3] + 0.5;
}

void Paint(IndexedImage& image, const Mask& mask, const Shading& s, int ox, int oy) {
  const int w = mask.Width(), h = mask.Height();
  int top = h, bottom = -1;
  // Finds the first and last painted rows for the vertical gradient. An empty mask returns without
  // drawing.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (mask.Get(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (bottom < 0) return;
  // Box blur of the mask: its slope points out of the shape near the rim.
  const int r = std::max(1, int(std::lround(s.radius)));
  // Counts mask pixels in the (2r+1)² box round a point. Pixels outside the mask count as empty,
  // so a shape touching the mask border still gets a rim there.
  auto blurred = [&](int cx, int cy) {
    int count = 0;
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) count += mask.Get(x, y);
    }
    return count / double((2 * r + 1) * (2 * r + 1));
  };
  const double lx = -0.6, ly = -0.8;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!mask.Get(x, y)) continue;
      // The differences of the blur form a normal pointing out of the shape. Inside, away from the
      // rim, it is zero, so those pixels keep the base shade.
      const double nx = blurred(x - 1, y) - blurred(x + 1, y);
      const double ny = blurred(x, y - 1) - blurred(x, y + 1);
      const double length = std::sqrt(nx * nx + ny * ny);
      double value = 0;
      if (length > 1e-9) {
        // A shallow blur slope weakens the effect, capped at full strength.
        const double strength = std::min(1.0, length * (2 * r + 1) * 0.75);
        // The normal is dotted with the light direction (-0.6, -0.8), up and to the left. The
        // result runs -1..1: positive adds up to s.light shades and negative takes off up to
        // s.dark.
        value = (nx * lx + ny * ly) / length * strength;
      }
      double shade = s.base + (value > 0 ? value * s.light : value * s.dark);
      if (s.gradient && bottom > top) {
        // The top row gains gradient/2 shades and the bottom row loses gradient/2. For example,
        // gradient 4 gives +2 at the top, 0 midway and -2 at the bottom.
        shade += s.gradient * (0.5 - double(y - top) / double(bottom - top));
      }
      // floor keeps negative shades rounding correctly, and pal::Shade clamps the final value to
      // 0..15.
      int whole = int(std::floor(shade));
      const double fraction = shade - whole;
      if (s.dither ? DitherUp(x + ox, y + oy, fraction) : fraction >= 0.5) ++whole;
      image.Set(x + ox, y + oy, pal::Shade(s.ramp, whole));
    }
  }
}

void PaintShaded(IndexedImage& image, const Mask& mask, int ramp, int base, int light, int dark) {
  // Uses the Shading defaults otherwise: no gradient, radius 2, no dithering and offset (0, 0).
  Shading s;
  s.ramp = ramp;
  s.base = base;
  s.light = light;
  s.dark = dark;
  Paint(image, mask, s);
}

uint8_t DitheredShade(int ramp, double shade, int x, int y) {
  int whole = int(std::floor(shade));
  if (DitherUp(x, y, shade - whole)) ++whole;
  return pal::Shade(ramp, whole);
}

void PaintFlat(IndexedImage& image, const Mask& mask, uint8_t index, int ox, int oy) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (mask.Get(x, y)) image.Set(x + ox, y + oy, index);
    }
  }
}

void InnerLine(IndexedImage& image, const Mask& mask, uint8_t index, int ox, int oy) {
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      // Only pixels outside the mask but 4-adjacent to it are considered. Of those, only ones
      // already painted (not key) are recoloured.
      if (mask.Get(x, y)) continue;
      if (!(mask.Get(x - 1, y) || mask.Get(x + 1, y) || mask.Get(x, y - 1) || mask.Get(x, y + 1))) {
        continue;
      }
      if (image.Get(x + ox, y + oy) != pal::kKey) image.Set(x + ox, y + oy, index);
    }
  }
}

uint8_t OutlineColour(uint8_t index) {
  const int ramp = pal::RampOf(index);
  // Indices outside the ramps get line black. The grey ramp uses its shade 1, and any other ramp
  // uses its shade 0.
  if (ramp < 0) return pal::kLineBlack;
  if (ramp == pal::kGrey) return pal::Shade(pal::kGrey, 1);
  return pal::Shade(ramp, 0);
}

void Outline(IndexedImage& image, int x0, int y0, int w, int h, int colour) {
  // Works from a copy of the rectangle, so outline pixels written in this pass are not seen as
  // drawn neighbours and the outline stays one pixel thick.
  IndexedImage before(w, h);
  before.Blit(image, x0, y0, w, h, 0, 0, false);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (before.Get(x, y) != pal::kKey) continue;
      const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
      // Neighbours are tried left, right, up, then down. The first drawn one sets the colour, and
      // neighbours outside the rectangle are ignored.
      for (int i = 0; i < 4; ++i) {
        const int nx = x + dx[i], ny = y + dy[i];
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const uint8_t n = before.Get(nx, ny);
        if (n == pal::kKey) continue;
        image.Set(x0 + x, y0 + y, colour >= 0 ? uint8_t(colour) : OutlineColour(n));
        break;
      }
    }
  }
}

// Bresenham's line: err tracks the combined error, and both endpoints are drawn.
void Line(IndexedImage& image, int x0, int y0, int x1, int y1, uint8_t index) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    image.Set(x0, y0, index);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void DrawMap(IndexedImage& image, int x, int y, const std::vector<const char*>& rows,
             const std::vector<Legend>& legend) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; rows[r][c]; ++c) {
      // The first matching legend entry wins. A character with no entry leaves the pixel
      // untouched.
      for (const Legend& l : legend) {
        if (l.key == rows[r][c]) {
          image.Set(x + c, y + int(r), l.index);
          break;
        }
      }
    }
  }
}

double Hash(int x, int y, int seed) {
  // Unsigned arithmetic wraps modulo 2³², so any coordinates and seed hash without overflow.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by 2²⁴, giving a value in [0, 1).
  return (h & 0xFFFFFF) / double(0x1000000);
}

// Value noise on an 8-pixel lattice: hashed corner values are blended with smoothstep weights in
// x, then in y. The lattice wraps every period / 8 cells (at least one), so period 64 repeats
// every 64 pixels and period 20 every 16.
double Noise(double x, double y, int period, int seed) {
  const int cell = 8;
  const int cells = std::max(1, period / cell);
  const double fx = x / cell, fy = y / cell;
  const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
  const double tx = fx - ix, ty = fy - iy;
  auto at = [&](int cx, int cy) {
    // The double modulo maps negative cells into range. For example, -1 with 8 cells gives (-1 +
    // 8) % 8 = 7.
    return Hash(((cx % cells) + cells) % cells, ((cy % cells) + cells) % cells, seed);
  };
  auto smooth = [](double t) { return t * t * (3 - 2 * t); };
  const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  const double sx = smooth(tx), sy = smooth(ty);
  return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}
