/*
 * Builds the 256-entry program palette in the layout palette.h declares, and hands out one shared
 * copy of it. The key colour, the spare greys, the line colours and the grey ramp are set
 * directly. The eleven coloured ramps are computed from a hue, a saturation and a hue drift
 * through an HSL conversion. The colour-cycling groups and the window blues come from hand-set
 * tables.
 */
#include "tools/generator/palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Converts HSL to RGB with components in 0..1. The sector h (0 to under 6) picks which two
// channels get the chroma and the intermediate x, and m lifts all three to the lightness. For
// example, hue 0, saturation 1 and lightness 0.5 give chroma 1, x 0 and m 0, so (255, 0, 0).
Rgb FromHsl(double hue, double saturation, double lightness) {
  // fmod keeps the sign of the dividend, so a negative hue stays negative until the next line adds
  // 360. A hue of 363 wraps to 3.
  hue = std::fmod(hue, 360.0);
  if (hue < 0) hue += 360.0;
  const double chroma = (1.0 - std::fabs(2.0 * lightness - 1.0)) * saturation;
  const double h = hue / 60.0;
  const double x = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
  double r = 0, g = 0, b = 0;
  if (h < 1) r = chroma, g = x;
  else if (h < 2) r = x, g = chroma;
  else if (h < 3) g = chroma, b = x;
  else if (h < 4) g = x, b = chroma;
  else if (h < 5) r = x, b = chroma;
  else r = chroma, b = x;
  const double m = lightness - chroma / 2.0;
  auto byte = [](double v) {
    // Rounds to the nearest byte and clamps to 0..255.
    return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * 255.0)), 0, 255));
  };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

struct RampSpec {
  double hue;         // degrees
  double saturation;  // at mid lightness
  double drift;       // hue change from the darkest to the lightest shade
};

// Ramps 1-11 roughly walk round the colour wheel, so that the rotating colour variants
// read as hue shifts. Dark shades lean to cool hues and light shades to warm ones.
constexpr RampSpec kRamps[pal::kRampCount] = {
    {0, 0, 0},           // grey (built separately)
    {356, 0.78, 14},     // red
    {24, 0.50, 14},      // brown: earth, wood, tan
    {46, 0.86, 12},      // gold
    {84, 0.62, -16},     // lime
    {132, 0.55, -20},    // green
    {172, 0.55, -14},    // teal
    {196, 0.78, -12},    // sky
    {224, 0.72, -16},    // blue
    {266, 0.55, 16},     // violet
    {322, 0.62, 14},     // pink
    {18, 0.72, 12},      // skin
};

Palette Build() {
  Palette p{};
  p[pal::kKey] = {255, 0, 255};
  // Spare greys run in steps of 25, from 25 at index 1 to 225 at index 9.
  for (int i = 1; i <= 9; ++i) {
    const uint8_t v = static_cast<uint8_t>(i * 25);
    p[i] = {v, v, v};
  }
  p[pal::kLineBlack] = {0, 0, 0};
  p[pal::kLineBrown] = {44, 26, 18};
  p[pal::kLineNavy] = {18, 22, 52};
  p[pal::kLineGreen] = {18, 44, 22};
  p[pal::kLineRed] = {70, 14, 24};
  p[pal::kLineWhite] = {255, 255, 255};
  // Steps of 17 make shade 0 black and shade 15 exactly 255, which puts black at index 16 and
  // white at 31.
  for (int s = 0; s < pal::kShades; ++s) {
    const uint8_t v = static_cast<uint8_t>(s * 17);
    p[pal::Shade(pal::kGrey, s)] = {v, v, v};
  }
  for (int r = 1; r < pal::kRampCount; ++r) {
    const RampSpec& spec = kRamps[r];
    for (int s = 0; s < pal::kShades; ++s) {
      // For each shade, t runs from 0 to 1. Lightness spans 0.07 to 0.91. Saturation is full at
      // mid ramp and falls to 65% at both ends. Hue moves from hue - drift/2 to hue + drift/2. For
      // red, shade 0 has hue 349 and saturation 0.507, and shade 15 has hue 363, which FromHsl
      // wraps to 3.
      const double t = s / double(pal::kShades - 1);
      const double lightness = 0.07 + 0.84 * t;
      const double edge = 2.0 * t - 1.0;
      const double saturation = spec.saturation * (1.0 - 0.35 * edge * edge);
      const double hue = spec.hue + spec.drift * (t - 0.5);
      p[pal::Shade(r, s)] = FromHsl(hue, saturation, lightness);
    }
  }
  // Colour-cycling groups: each pulses bright, mid, dark, mid as it rotates.
  const Rgb groups[8][4] = {
      {{255, 96, 96}, {224, 40, 40}, {150, 16, 20}, {224, 40, 40}},
      {{120, 255, 120}, {40, 208, 56}, {16, 128, 32}, {40, 208, 56}},
      {{128, 156, 255}, {64, 96, 240}, {24, 40, 168}, {64, 96, 240}},
      {{255, 250, 136}, {240, 216, 40}, {176, 140, 0}, {240, 216, 40}},
      {{255, 128, 224}, {224, 56, 176}, {150, 24, 116}, {224, 56, 176}},
      {{184, 128, 255}, {136, 72, 240}, {84, 32, 168}, {136, 72, 240}},
      {{104, 104, 104}, {52, 52, 52}, {8, 8, 8}, {52, 52, 52}},
      {{255, 64, 64}, {255, 224, 48}, {56, 216, 72}, {64, 120, 255}},
  };
  // Group g occupies kCycle + 4g to kCycle + 4g + 3, so the eight groups fill 208..239.
  for (int g = 0; g < 8; ++g) {
    for (int i = 0; i < 4; ++i) p[pal::kCycle + g * 4 + i] = groups[g][i];
  }
  p[pal::kFrame] = {236, 240, 255};
  p[pal::kText] = {255, 255, 255};
  const Rgb ui[pal::kUiShades] = {{6, 8, 24},     {10, 14, 40},   {14, 22, 58},
                                  {20, 32, 78},   {28, 44, 100},  {38, 58, 124},
                                  {52, 76, 148},  {70, 98, 172},  {94, 124, 196},
                                  {124, 152, 214}, {160, 184, 230}, {198, 214, 242},
                                  {232, 240, 252}};
  // The thirteen UI blues fill 242..254, which leaves 255 for kPureWhite.
  for (int i = 0; i < pal::kUiShades; ++i) p[pal::kUi + i] = ui[i];
  p[pal::kPureWhite] = {255, 255, 255};
  return p;
}

}  // namespace

// The palette is built on the first call, through a function-local static whose initialisation C++
// guarantees runs once. Every call returns a reference to that same table.
const Palette& ProgramPalette() {
  static const Palette palette = Build();
  return palette;
}
