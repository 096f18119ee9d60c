// The blend tables of the 8-bit display in the program folder: one 65536-byte table per
// colour variant, each entry the palette colour nearest to the mix of two colours of that
// variant of the palette in Palette.bmp.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/support/test_support.h"

namespace {

struct Colour {
  int r, g, b;
};
using Colours = std::array<Colour, 256>;

std::string TablePath(int variant) {
  char name[64];
  std::snprintf(name, sizeof(name), "/bmp/hbt/hbt%02d.dat", variant);
  return std::string(KORVANE_PROGRAM_FOLDER) + name;
}

// The colour table of Palette.bmp (blue, green, red, 0 after the two headers).
Colours ProgramColours() {
  const std::string bmp =
      ReadFileBytes(std::string(KORVANE_PROGRAM_FOLDER) + "/bmp/plt/Palette.bmp");
  Colours c{};
  if (bmp.size() < 54 + 1024) return c;
  for (int i = 0; i < 256; ++i) {
    const auto* q = reinterpret_cast<const uint8_t*>(bmp.data() + 54 + i * 4);
    c[i] = {q[2], q[1], q[0]};
  }
  return c;
}

// The palette of a colour variant as the game sets it at 8 bits: variants 0-11 show entry
// i + 16 × variant in entries 16-207 (wrapping within them), variants 12-23 repeat the 16
// entries from (variant − 11) × 16 in all twelve blocks.
Colours Variant(const Colours& base, int variant) {
  Colours c = base;
  for (int i = 16; i < 208; ++i) {
    int from =
        variant < 12 ? 16 + (i - 16 + 16 * variant) % 192 : (variant - 11) * 16 + (i - 16) % 16;
    c[i] = base[from];
  }
  return c;
}

// The nearest entry to the mix, searched over every entry a mix may show (not the key
// colour 0, not the cycling entries 208-239), the first on a tie.
int NearestToMix(const Colours& c, int a, int b) {
  const double r = (c[a].r + c[b].r) / 2.0, g = (c[a].g + c[b].g) / 2.0,
               bl = (c[a].b + c[b].b) / 2.0;
  int best = -1;
  double bestDistance = 0;
  for (int i = 1; i < 256; ++i) {
    if (i >= 208 && i < 240) continue;
    const double d =
        (c[i].r - r) * (c[i].r - r) + (c[i].g - g) * (c[i].g - g) + (c[i].b - bl) * (c[i].b - bl);
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

TEST(BlendTables, EveryVariantMixesItsOwnPalette) {
  const Colours base = ProgramColours();
  ASSERT_EQ(base[0].r, 255) << "Palette.bmp is missing";
  const std::pair<int, int> pairs[] = {{16, 31},  {47, 156}, {100, 100},
                                       {20, 200}, {241, 60}, {210, 90}};
  for (int variant = 0; variant < 24; ++variant) {
    SCOPED_TRACE(variant);
    const std::string table = ReadFileBytes(TablePath(variant));
    ASSERT_EQ(table.size(), 65536u);
    const Colours c = Variant(base, variant);
    auto at = [&](int a, int b) { return int(uint8_t(table[size_t(a) * 256 + size_t(b)])); };
    for (auto [a, b] : pairs) {
      EXPECT_EQ(at(a, b), NearestToMix(c, a, b)) << a << "+" << b;
      EXPECT_EQ(at(b, a), at(a, b)) << a << "+" << b;
    }
    // The key colour mixes with nothing; no mix shows the key or a cycling colour.
    int wrong = 0;
    for (int a = 0; a < 256; ++a) {
      if (at(0, a) != a || at(a, 0) != a) ++wrong;
      for (int b = 1; a > 0 && b < 256; ++b) {
        const int m = at(a, b);
        if (m == 0 || (m >= 208 && m < 240)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
  // The variants differ: a ramp colour mixed with itself follows the variant's rotation.
  const std::string first = ReadFileBytes(TablePath(0)), second = ReadFileBytes(TablePath(1));
  EXPECT_NE(first, second);
}

}  // namespace
