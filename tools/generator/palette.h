#pragma once
// The program palette: the colour table every default bitmap is drawn against, and the
// layout the programs rely on.
//
//   0        the key colour (255, 0, 255): transparent in every keyed sheet
//   1-9      spare greys (system colours of 8-bit windows)
//   10-15    line colours: outlines that the 8-bit colour variants leave alone
//   16-207   twelve ramps of 16 shades, darkest first; the 8-bit colour variants rotate
//            or repeat these blocks. Ramp 0 is grey, so 16 is black and 31 white.
//   208-239  eight 4-entry colour-cycling groups (the hit-box colours: red, green, blue,
//            yellow, red-purple, blue-purple, black, rainbow)
//   240      window frame colour; 241 text colour
//   242-254  window and status-bar blues, not part of any variant ramp
//   255      white

#include <array>
#include <cstdint>

struct Rgb {
  uint8_t r, g, b;
};
using Palette = std::array<Rgb, 256>;

namespace pal {

constexpr uint8_t kKey = 0;
constexpr uint8_t kLineBlack = 10;
constexpr uint8_t kLineBrown = 11;
constexpr uint8_t kLineNavy = 12;
constexpr uint8_t kLineGreen = 13;
constexpr uint8_t kLineRed = 14;
constexpr uint8_t kLineWhite = 15;
constexpr uint8_t kBlack = 16;
constexpr uint8_t kWhite = 31;
constexpr uint8_t kCycle = 208;
constexpr uint8_t kFrame = 240;
constexpr uint8_t kText = 241;
constexpr uint8_t kUi = 242;  // 13 shades, darkest first
constexpr int kUiShades = 13;
constexpr uint8_t kPureWhite = 255;

// The twelve ramps of 16 shades.
enum Ramp {
  kGrey,
  kRed,
  kBrown,
  kGold,
  kLime,
  kGreen,
  kTeal,
  kSky,
  kBlue,
  kViolet,
  kPink,
  kSkin,
  kRampCount
};
constexpr int kShades = 16;

// Shade 0 (darkest) to 15 (lightest) of a ramp; shades outside are clamped.
constexpr uint8_t Shade(int ramp, int shade) {
  return static_cast<uint8_t>(16 + ramp * kShades +
                              (shade < 0 ? 0 : shade > kShades - 1 ? kShades - 1 : shade));
}
// The ramp of a ramp index, or -1 for the other entries.
constexpr int RampOf(uint8_t index) { return index >= 16 && index < 208 ? (index - 16) / 16 : -1; }
constexpr int ShadeOf(uint8_t index) { return (index - 16) % 16; }
// The same shade moved by a number of steps along its ramp (other entries unchanged).
constexpr uint8_t Lighter(uint8_t index, int steps) {
  return RampOf(index) < 0 ? index : Shade(RampOf(index), ShadeOf(index) + steps);
}
constexpr uint8_t Ui(int shade) {
  return static_cast<uint8_t>(kUi + (shade < 0 ? 0 : shade > kUiShades - 1 ? kUiShades - 1 : shade));
}

}  // namespace pal

const Palette& ProgramPalette();
