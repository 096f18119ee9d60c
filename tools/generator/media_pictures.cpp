// The drawn media the default data files name: the explosion effect frames
// (bmp\effect\Explosion.bmp), the stage background (bmp\back\Field.bmp) and the editor's
// background behind a stage without one (bmp\Back.bmp).

#include <algorithm>
#include <cmath>

#include "tools/generator/bitmaps.h"
#include "tools/generator/generator.h"
#include "tools/generator/media.h"
#include "tools/generator/pixel_art.h"

namespace {

constexpr int kExplosionFrames = 8;
constexpr int kExplosionCell = 32;

// ---------------------------------------------------------------------------------------
// Explosion: a white flash that swells into a ragged fireball, cools from the middle out
// into a ring of flame and breaks up into smoke.

uint8_t FireColour(double heat, int x, int y) {
  if (heat > 0.92) return pal::Shade(pal::kGold, 15);
  if (heat > 0.74) return DitheredShade(pal::kGold, 11 + (heat - 0.74) * 18, x, y);
  if (heat > 0.52) return DitheredShade(pal::kGold, 6 + (heat - 0.52) * 20, x, y);
  if (heat > 0.34) return DitheredShade(pal::kRed, 8 + (heat - 0.34) * 16, x, y);
  return DitheredShade(pal::kRed, 4 + heat * 10, x, y);
}

void DrawExplosionFrame(IndexedImage& sheet, int frame) {
  const double t = (frame + 0.5) / kExplosionFrames;      // 0..1 over the effect
  const double radius = 3.0 + 12.5 * (1.0 - (1.0 - t) * (1.0 - t));
  const double hollow = t > 0.45 ? (t - 0.45) * 1.5 : 0.0;  // the burnt-out middle
  const double smoke = std::clamp((t - 0.4) * 1.8, 0.0, 1.0);  // share of smoke
  const int ox = frame * kExplosionCell;
  for (int y = 0; y < kExplosionCell; ++y) {
    for (int x = 0; x < kExplosionCell; ++x) {
      const double dx = x + 0.5 - kExplosionCell / 2.0, dy = y + 0.5 - kExplosionCell / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double angle = std::atan2(dy, dx);
      // A ragged rim: lobes round the edge that change from frame to frame.
      const double lobes = 0.5 + 0.5 * std::sin(angle * 5.0 + frame * 1.3) * std::cos(angle * 3.0 - frame);
      const double edge = radius * (0.8 + 0.3 * lobes);
      if (d > edge) continue;
      const double u = d / edge;
      const double grain = Noise(x * 2.0 + frame * 40, y * 2.0, 256, 61 + frame);
      if (u < hollow * (0.7 + 0.6 * grain)) continue;
      if (smoke > 0 && grain < smoke * 0.45) continue;  // smoke thins into wisps
      double heat = (1.0 - u) * (1.35 - 1.3 * t) + 0.35 * (grain - 0.5) + (frame == 0 ? 0.5 : 0.0);
      heat = std::clamp(heat, 0.0, 1.0);
      uint8_t colour;
      if (smoke > 0 && heat < 0.4 * smoke + 0.05) {
        colour = DitheredShade(pal::kGrey, 5 + 5 * grain + 2 * (1 - t), x, y);
      } else {
        colour = FireColour(heat, x, y);
      }
      sheet.Set(ox + x, y, colour);
    }
  }
  // Sparks thrown out of the early fireball.
  if (frame >= 1 && frame <= 4) {
    for (int i = 0; i < 7; ++i) {
      const double a = i * 0.9 + frame * 0.4;
      const double r = radius + 2.0 + frame;
      const int sx = int(kExplosionCell / 2.0 + std::cos(a) * r);
      const int sy = int(kExplosionCell / 2.0 + std::sin(a) * r);
      if (sx >= 0 && sy >= 0 && sx < kExplosionCell && sy < kExplosionCell) {
        sheet.Set(ox + sx, sy, pal::Shade(pal::kGold, 14 - frame));
      }
    }
  }
}

IndexedImage ExplosionSheet() {
  IndexedImage sheet(kExplosionCell * kExplosionFrames, kExplosionCell);
  for (int frame = 0; frame < kExplosionFrames; ++frame) DrawExplosionFrame(sheet, frame);
  return sheet;
}

// ---------------------------------------------------------------------------------------
// Landscapes: sky, clouds and rows of hills, repeating every 640 pixels across so that a
// scrolling layer joins up.

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct HillRow {
  int ramp;
  double shade;   // at the crest
  double base;    // the crest line's mean height (pixels from the top)
  double swell;   // how far the crests rise above it
  int waves;      // long hills across the picture
  int seed;
};

void DrawHills(IndexedImage& image, const HillRow& row, double paleness) {
  for (int x = 0; x < kWidth; ++x) {
    const double phase = 2 * kPi * x * row.waves / kWidth;
    const double top = row.base - row.swell * (0.55 + 0.3 * std::sin(phase + row.seed) +
                                               0.15 * std::sin(2 * phase + row.seed * 2.0) +
                                               0.25 * (Noise(x / 4.0, 0, kWidth / 4, row.seed) - 0.5));
    for (int y = std::max(0, int(top)); y < kHeight; ++y) {
      const double depth = y - top;
      double shade = row.shade - depth * 0.02 + paleness;
      if (depth < 2) shade += 2;  // the lit crest
      shade += 0.8 * (Noise(x / 2.0, y / 2.0, kWidth / 2, row.seed + 5) - 0.5);
      image.Set(x, y, DitheredShade(row.ramp, shade, x, y));
    }
  }
}

void DrawCloud(IndexedImage& image, double cx, double cy, double size, double paleness) {
  Mask cloud(kWidth, kHeight);
  // Drawn three times side by side, so a cloud at an edge carries on at the other.
  for (double shift : {-double(kWidth), 0.0, double(kWidth)}) {
    const double x = cx + shift;
    cloud.Ellipse(x, cy, 44 * size, 13 * size)
        .Circle(x - 18 * size, cy - 7 * size, 15 * size)
        .Circle(x + 12 * size, cy - 11 * size, 19 * size)
        .Circle(x + 32 * size, cy - 2 * size, 11 * size);
  }
  cloud.Rect(0, int(cy + 9 * size), kWidth, kHeight, false);  // flat bottoms
  Shading s;
  s.ramp = pal::kGrey;
  s.base = 14 + int(paleness > 0);
  s.light = 1;
  s.dark = 3 - int(paleness > 0);
  s.radius = 3;
  Paint(image, cloud, s);
}

IndexedImage Landscape(bool nearHills, double paleness) {
  IndexedImage image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      image.Set(x, y, DitheredShade(pal::kSky, 6.5 + y / 48.0 + paleness, x, y));
    }
  }
  DrawCloud(image, 96, 92, 1.0, paleness);
  DrawCloud(image, 360, 60, 0.7, paleness);
  DrawCloud(image, 520, 138, 1.2, paleness);
  DrawCloud(image, 250, 190, 0.6, paleness);
  DrawHills(image, {pal::kBlue, 11.5, 300, 90, 3, 3}, paleness);
  DrawHills(image, {pal::kTeal, 9.5, 350, 60, 4, 7}, paleness);
  if (nearHills) {
    DrawHills(image, {pal::kGreen, 9, 400, 45, 2, 11}, paleness);
    DrawHills(image, {pal::kLime, 10, 446, 24, 5, 17}, paleness);
  }
  return image;
}

bool WriteMediaPictures(const GeneratorOutput& out) {
  return WriteIndexedBmp(out.Path(kExplosionBitmap), ExplosionSheet()) &&
         WriteIndexedBmp(out.Path(kStageBackBitmap), Landscape(true, 0)) &&
         WriteIndexedBmp(out.Path("bmp\\Back.bmp"), Landscape(false, 2.5));
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: explosion and backgrounds", WriteMediaPictures);
