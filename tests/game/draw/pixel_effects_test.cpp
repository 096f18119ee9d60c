// The arithmetic of the fades, palette operations, blending blits and locked picture
// effects on memory buffers, with the rules of each path and depth.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/draw/pixel_effects_math.h"
#include "tests/game/draw/memory_surface.h"

namespace {

// DirectDraw 16-bit layouts built from masks: 5-6-5 with red at the top, and 5-5-5, whose bit 15
// lies outside every channel.
const PIXELCHANNELS kDD565 = ChannelsFromMasks(0xF800, 0x07E0, 0x001F, 16);
const PIXELCHANNELS kDD555 = ChannelsFromMasks(0x7C00, 0x03E0, 0x001F, 16);

// On 16 bits, Direct3D sources use the texture layout that D3D16 builds. A destination flagged
// fullScreenBackBuffer is written in the full-screen layout, which the expectations below show as
// 5-6-5 with no alpha bit.
PixelRules Direct3D(int depth) {
  PixelRules r;
  r.direct3d = true;
  r.channels = depth == 16 ? kChannels16Texture : kChannels32;
  r.backChannels = depth == 16 ? kChannels16FullScreen : kChannels32;
  return r;
}

// DirectDraw rules leave direct3d unset. transparent is the exact pixel value that pixels are
// compared with to find transparency.
PixelRules DirectDraw(int depth, uint32_t transparent) {
  PixelRules r;
  r.channels = depth == 16 ? kDD565 : kChannels32;
  r.transparent = transparent;
  return r;
}

PixelBlit Rect(int x, int y, int w, int h, int sx = 0, int sy = 0, bool keyed = false) {
  PixelBlit b;
  b.x = x, b.y = y, b.w = w, b.h = h, b.sx = sx, b.sy = sy, b.keyed = keyed;
  return b;
}

// Bit 15 set marks the pixel opaque, and fields of 0 to 31 go at bits 10, 5 and 0. Grey32 builds
// an opaque grey with all three colour bytes equal.
uint32_t D3D16(uint32_t r, uint32_t g, uint32_t b) { return 0x8000 | (r << 10) | (g << 5) | b; }
uint32_t Grey32(uint32_t v) { return 0xFF000000u | (v << 16) | (v << 8) | v; }

// ---- Fades and palettes ----

TEST(Fade, LevelsAndQuadAlphaFollowTheQuarterSine) {
  // The level runs from 0 at angle 0 to 256 at 90, and the quad alpha runs the other way, from 255
  // to 0. The 80, 30 and 10 degree rows pin the rounding of each.
  const struct {
    double angle;
    int level, alpha;
  } cases[] = {{90, 256, 0}, {80, 252, 4}, {30, 127, 128}, {10, 44, 211}, {0, 0, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(FadeLevel(c.angle), c.level) << c.angle;
    EXPECT_EQ(FadeQuadAlpha(c.angle), c.alpha) << c.angle;
  }
}

// The angles a fade draws, call by call, until the call that reports it finished.
std::vector<double> FadeCalls(bool out, double step) {
  // A fade out draws from 90 down to 0 and a fade in draws the reverse. The 100-call cap ends the
  // loop if the step never reports the end.
  double angle = out ? 90 : 0;
  std::vector<double> drawn;
  for (int call = 0; call < 100; ++call) {
    drawn.push_back(angle);
    if (out ? StepFadeOutAngle(angle, step) : StepFadeInAngle(angle, step)) break;
  }
  // Once the step functions report the end, they put the angle back at the fade's starting value,
  // so this checks the start angle and not the end one.
  EXPECT_EQ(angle, out ? 90 : 0) << "the angle is ready for the next fade";
  return drawn;
}

TEST(Fade, StepsUntilTheEndAngleIsDrawn) {
  // The call that draws the end angle is the one that reports the end, so a step of 10 draws ten
  // angles with both ends included.
  EXPECT_EQ(FadeCalls(true, 10), (std::vector<double>{90, 80, 70, 60, 50, 40, 30, 20, 10, 0}));
  EXPECT_EQ(FadeCalls(false, 10), (std::vector<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
  // A step that does not divide 90 clamps at the end angle.
  std::vector<double> out = FadeCalls(true, 40);
  // 90 − 40 − 40 = 10. The next step would reach −30, so it stops at 0, and that fourth call ends
  // the fade.
  EXPECT_EQ(out, (std::vector<double>{90, 50, 10, 0}));
  EXPECT_EQ(FadeCalls(false, 40), (std::vector<double>{0, 40, 80, 90}));
}

// Entry i is (i, 255 − i, i / 2) with flags 7, so entry 200 is (200, 55, 100), and any flags
// written by the blend stand out.
std::vector<PalEntry> Ramp() {
  std::vector<PalEntry> p(256);
  for (int i = 0; i < 256; ++i) p[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 7};
  return p;
}

TEST(Palette, BlendTowardAColour) {
  const std::vector<PalEntry> src = Ramp();
  const struct {
    int first, last, level;
    int entry;
    PalEntry expected;
  } cases[] = {
      {0, 255, 256, 200, {200, 55, 100, 1}},  // the source itself, flags 1
      {0, 255, 0, 200, {10, 20, 30, 1}},      // the colour
      {0, 255, 128, 200, {105, 37, 65, 1}},   // (c × 128 + colour × 128) >> 8
      {-5, 3, 0, 3, {10, 20, 30, 1}},         // the range cut to the palette
  };
  for (const auto& c : cases) {
    std::vector<PalEntry> dst(256, PalEntry{9, 9, 9, 9});
    // The arguments are first, last and level, then the red, green and blue of the colour. Level
    // 128 on entry 200 gives (200·128 + 10·128) >> 8 = 105, (55 + 20)·128 >> 8 = 37 and (100 +
    // 30)·128 >> 8 = 65.
    BlendPalette(dst.data(), c.first, c.last, c.level, 10, 20, 30, src.data());
    const PalEntry& e = dst[c.entry];
    EXPECT_EQ(
        std::vector<int>({e.red, e.green, e.blue, e.flags}),
        std::vector<int>({c.expected.red, c.expected.green, c.expected.blue, c.expected.flags}))
        << c.first << ".." << c.last << " level " << c.level;
    // The entry after the range keeps its 9. For ranges ending at 255 there is no next entry, and
    // the check compares entry 255 with itself.
    EXPECT_EQ(dst[std::min(c.last + 1, 255)].red, c.last >= 255 ? dst[255].red : 9);
  }
  std::vector<PalEntry> dst(256, PalEntry{9, 9, 9, 9});
  BlendPalette(dst.data(), 10, 5, 0, 1, 2, 3, src.data());
  EXPECT_EQ(dst[7].red, 9) << "first above last blends nothing";
}

// Entries 208-211 as a, b, c, d after a rotation.
std::string Rotated(int first, int last, int count, int direction, bool inPlace = false) {
  // Filler entries are '.' in the source and '?' in the destination. Every expected string has '.'
  // at 207 and 212, so entries outside the range are copied from the source.
  std::vector<PalEntry> src(256, PalEntry{'.', 0, 0, 0});
  const char* abcd = "abcd";
  for (int i = 0; i < 4; ++i) src[208 + i].red = uint8_t(abcd[i]);
  std::vector<PalEntry> dst(256, PalEntry{'?', 0, 0, 0});
  // When inPlace is set, out and the source are one array, so a correct result shows that the
  // rotation copes with the two overlapping.
  PalEntry* out = inPlace ? src.data() : dst.data();
  RotatePalette(out, first, last, count, direction, src.data());
  std::string s;
  for (int i = 207; i <= 212; ++i) s += char(out[i].red);
  return s;
}

TEST(Palette, RotationOfARange) {
  // Direction 1 moves each value one place toward lower entries (208 takes 209's b), and direction
  // 0 moves it toward higher ones. A count of 4 on a four-entry range comes back to the start.
  const struct {
    int first, last, count, direction;
    const char* expected;  // entries 207-212
  } cases[] = {
      {208, 211, 1, 1, ".bcda."},
      {208, 211, 1, 0, ".dabc."},
      {208, 211, 0, 1, ".abcd."},
      {208, 211, 4, 0, ".abcd."},
      // Any count is safe: taken modulo the range, negative counts turn the other way.
      {208, 211, 5, 1, ".bcda."},
      {208, 211, 6, 0, ".cdab."},
      {208, 211, -1, 1, ".dabc."},
      {208, 211, -2147483647 - 1, 0, ".abcd."},
      // Another direction, an empty range or one outside the palette only copies.
      {208, 211, 1, 2, ".abcd."},
      {211, 208, 1, 1, ".abcd."},
      {208, 300, 1, 1, ".abcd."},
      {-1, 211, 1, 1, ".abcd."},
      {210, 210, 3, 0, ".abcd."},
  };
  // The lowest int is written as −2147483647 − 1 because 2147483648 is not an int literal. It is a
  // multiple of 4, so it turns nothing.
  for (const auto& c : cases)
    EXPECT_EQ(Rotated(c.first, c.last, c.count, c.direction), c.expected)
        << c.first << ".." << c.last << " by " << c.count << " direction " << c.direction;
  EXPECT_EQ(Rotated(208, 211, 1, 1, true), ".bcda.") << "source and destination the same";
}

TEST(Palette, ColourVariantRotationOfTheRamps) {
  // The 8-bit colour variant 3 turns entries 16-207 by 48 toward lower entries.
  std::vector<PalEntry> src(256), dst(256);
  for (int i = 0; i < 256; ++i) src[i] = {uint8_t(i), 0, 0, 0};
  // The range 16..207 holds 192 entries. With a count of 48, entry 16 takes 16 + 48 = 64, entry
  // 160 wraps to 160 + 48 − 192 = 16 and entry 207 wraps to 63. Entries 15 and 208 lie outside and
  // are copied.
  RotatePalette(dst.data(), 16, 207, 48, 1, src.data());
  EXPECT_EQ(dst[16].red, 64);
  EXPECT_EQ(dst[159].red, 207);
  EXPECT_EQ(dst[160].red, 16);
  EXPECT_EQ(dst[207].red, 63);
  EXPECT_EQ(dst[15].red, 15);
  EXPECT_EQ(dst[208].red, 208);
}

TEST(Fade, PixelsBlendFromTheSnapshot) {
  const struct {
    const char* name;
    int depth;
    PIXELCHANNELS channels;
    uint32_t src, dst;
    int level;
    uint8_t r, g, b;
    uint32_t expected;
  } cases[] = {
      // 32 bits: bytes 2, 1, 0 blended, byte 3 of the destination kept.
      {"32 half to black", 32, kChannels32, 0x00C86432, 0x7F000000, 128, 0, 0, 0, 0x7F643219},
      {"32 all white", 32, kChannels32, 0x00C86432, 0x7F000000, 0, 255, 255, 255, 0x7FFFFFFF},
      // 16 bits: expanded, blended, compressed; bits outside the channels cleared.
      {"16 unchanged", 16, kDD555, 0xFFFF, 0, 256, 0, 0, 0, 0x7FFF},
      {"16 half to black", 16, kDD565, 0xFFFF, 0, 128, 0, 0, 0, (15u << 11) | (31u << 5) | 15u},
      {"16 all red", 16, kDD565, 0xFFFF, 0, 0, 255, 0, 0, 0xF800},
      // 24 bits are left alone.
      {"24", 24, kChannels32, 0x102030, 0, 256, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    MemorySurface src(1, 1, c.depth), dst(1, 1, c.depth);
    src.Set(0, 0, c.src);
    dst.Set(0, 0, c.dst);
    // Level 256 keeps the source and 0 gives the colour, as in the palette blend. Half to black
    // turns 0xC8, 0x64 and 0x32 into 0x64, 0x32 and 0x19. In 5-6-5, full fields come out as 15
    // red, 31 green and 15 blue.
    FadePixels(dst.view, c.level, c.r, c.g, c.b, src.view, c.channels);
    EXPECT_EQ(dst.At(0, 0), c.expected) << c.name;
  }
}

TEST(Fade, OnlyPixelsBothSurfacesHold) {
  // The source is 2 × 2 and the destination 3 × 3. Only the 2 × 2 overlap at the top left takes
  // the source, and the right column and bottom row keep their fill.
  MemorySurface src(2, 2, 32), dst(3, 3, 32);
  src.Fill(0x00808080);
  dst.Fill(0x00123456);
  FadePixels(dst.view, 256, 0, 0, 0, src.view, kChannels32);
  EXPECT_EQ(dst.At(1, 1), 0x00808080u);
  EXPECT_EQ(dst.At(2, 0), 0x00123456u);
  EXPECT_EQ(dst.At(0, 2), 0x00123456u);
}

// ---- Blending blits ----

struct OnePixel {
  const char* name;
  PixelRules rules;
  int depth;
  bool fullBack;
  uint32_t src, dst;
  bool keyed;
  uint32_t expected;
};

// Builds a 1 × 1 source and destination of the case's depth, hands the kernel a 1 × 1 blit at the
// origin, and returns the destination pixel afterwards.
template <typename Kernel>
uint32_t RunOnePixel(const OnePixel& c, Kernel kernel) {
  MemorySurface src(1, 1, c.depth), dst(1, 1, c.depth);
  dst.view.fullScreenBackBuffer = c.fullBack;
  src.Set(0, 0, c.src);
  dst.Set(0, 0, c.dst);
  kernel(dst.view, src.view, Rect(0, 0, 1, 1, 0, 0, c.keyed));
  return dst.At(0, 0);
}

// An 8-bit table whose lookups are easy to follow: column c moves an index up by 2c + 1.
std::vector<uint8_t> CountingTable() {
  // The row index is the destination pixel and the column is the source pixel or tint colour
  // index, as the 8-bit alpha cases show. Sums above 255 wrap through uint8_t.
  std::vector<uint8_t> table(65536);
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) table[a * 256 + b] = uint8_t(a + 2 * b + 1);
  return table;
}

TEST(Tint, EveryPathAndDepth) {
  const std::vector<uint8_t> table = CountingTable();
  struct Case {
    OnePixel pixel;
    int level;
    PalEntry colour;
  };
  // Level 1 averages source and colour: 100, 150 and 200 with 50 give 75, 100 and 125. Level 2
  // with black keeps a quarter (200 → 50) and sets alpha to 0xFF even from 0x80. Level 5 gives the
  // colour itself.
  const Case cases[] = {
      // Direct3D: the average at level 1, the weighted mix above, alpha set.
      {{"D3D 32 level 1", Direct3D(32), 32, false, 0xFF6496C8, 0, false, 0xFF4B647D},
       1,
       {50, 50, 50, 0}},
      {{"D3D 32 level 2", Direct3D(32), 32, false, 0x80C86428, 0, false, 0xFF32190A},
       2,
       {0, 0, 0, 0}},
      {{"D3D 32 level 5 is the colour", Direct3D(32), 32, false, 0xFFFFFFFF, 0, false, 0xFF010203},
       5,
       {1, 2, 3, 0}},
      {{"D3D 16 level 1", Direct3D(16), 16, false, D3D16(31, 10, 0), 0, false, D3D16(31, 5, 15)},
       1,
       {255, 0, 255, 0}},
      {{"D3D 16 back buffer level 1", Direct3D(16), 16, true, D3D16(31, 10, 0), 0, false,
        (31u << 11) | (10u << 5) | 15u},
       1,
       {255, 0, 255, 0}},
      {{"D3D 16 back buffer level 2", Direct3D(16), 16, true, D3D16(31, 10, 0), 0, false,
        (7u << 11) | (4u << 5)},
       2,
       {0, 0, 0, 0}},
      // DirectDraw: repeated halving; the 16-bit palette holds field values.
      {{"DD 32 level 2", DirectDraw(32, 1), 32, false, 0x00C8C8C8, 0xAB000000, false, 0xAB323232},
       2,
       {0, 0, 0, 0}},
      {{"DD 16 level 1", DirectDraw(16, 1), 16, false, 0xFFE0, 0, false, 0xFBEF},
       1,
       {31, 0, 31, 0}},
      {{"DD 8 level 2", DirectDraw(8, 0), 8, false, 5, 0, false, 5 + 2 * 21}, 2, {0, 0, 0, 0}},
      // Transparent sources with the key flag and level 0 leave the destination.
      {{"D3D 32 keyed", Direct3D(32), 32, false, 0x00FFFFFF, 0x11, true, 0x11}, 1, {0, 0, 0, 0}},
      {{"D3D 16 keyed", Direct3D(16), 16, false, 0x5FFF, 0x11, true, 0x11}, 1, {0, 0, 0, 0}},
      {{"DD 32 keyed", DirectDraw(32, 0x00FF00FF), 32, false, 0x00FF00FF, 0x11, true, 0x11},
       1,
       {0, 0, 0, 0}},
      {{"DD 8 keyed", DirectDraw(8, 3), 8, false, 3, 0x11, true, 0x11}, 1, {0, 0, 0, 0}},
      {{"level 0", DirectDraw(32, 1), 32, false, 0x00C8C8C8, 0x11, false, 0x11}, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<PalEntry> palette(256, PalEntry{0, 0, 0, 0});
    // Only entry 10 holds the colour, and every case tints with index 10. On 8 bits, level 2 from
    // index 5 matches two lookups with 10 as the column: 5 → 26 → 47.
    palette[10] = c.colour;
    uint32_t got =
        RunOnePixel(c.pixel, [&](const PixelView& d, const PixelView& s, const PixelBlit& b) {
          // On Direct3D 16 bits the palette's 255 acts as 31, so (31, 10, 0) with (255, 0, 255)
          // averages to (31, 5, 15). The DirectDraw palette holds field values, so 0xFFE0 with
          // (31, 0, 31) gives 0xFBEF.
          TintPixels(d, s, b, c.pixel.rules, palette.data(), 10, c.level, table.data());
        });
    EXPECT_EQ(got, c.pixel.expected) << c.pixel.name;
  }
}

TEST(Tint, ColourIndexBeyondThePaletteIsCut) {
  // A colour index of 300 from a damaged effect record uses entry 255, not 300 & 255.
  const std::vector<uint8_t> table = CountingTable();
  std::vector<PalEntry> palette(256, PalEntry{0, 0, 0, 0});
  palette[255] = {200, 100, 50, 0};
  const OnePixel eight = {"", DirectDraw(8, 0), 8, false, 5, 0, false, 0};
  // Index 300 is cut to 255, so the lookup gives 5 + 2·255 + 1 = 516, which wraps to 4 in the
  // table's byte.
  EXPECT_EQ(RunOnePixel(eight,
                        [&](const PixelView& d, const PixelView& s, const PixelBlit& b) {
                          TintPixels(d, s, b, eight.rules, palette.data(), 300, 1, table.data());
                        }),
            uint32_t(uint8_t(5 + 2 * 255 + 1)));
  const OnePixel wide = {"", DirectDraw(32, 1), 32, false, 0, 0, false, 0};
  // On 32 bits, entry 255 (200, 100, 50) averaged with a black source gives 0x643219.
  EXPECT_EQ(RunOnePixel(wide,
                        [&](const PixelView& d, const PixelView& s, const PixelBlit& b) {
                          TintPixels(d, s, b, wide.rules, palette.data(), 300, 1, table.data());
                        }),
            0x00643219u);
  // A negative index gives 0, the same value that entry 0, all black, averaged with a black source
  // would give.
  EXPECT_EQ(RunOnePixel(wide,
                        [&](const PixelView& d, const PixelView& s, const PixelBlit& b) {
                          TintPixels(d, s, b, wide.rules, palette.data(), -4, 1, table.data());
                        }),
            0u);
}

TEST(Alpha, EveryPathAndDepth) {
  const std::vector<uint8_t> table = CountingTable();
  // Unkeyed blends average source and destination (0x10 and 0x30 give 0x20). Direct3D sets alpha,
  // while DirectDraw keeps the destination's byte 3. A DirectDraw destination equal to the
  // transparent value, index 0 on 8 bits, takes the source unchanged.
  const OnePixel cases[] = {
      {"D3D 32", Direct3D(32), 32, false, 0x01102030, 0x00302010, false, 0xFF202020},
      {"D3D 16", Direct3D(16), 16, false, D3D16(20, 10, 4), (10u << 10) | 8u, false,
       D3D16(15, 5, 6)},
      {"D3D 16 back buffer", Direct3D(16), 16, true, 0xFFFF, 0, false,
       (15u << 11) | (31u << 5) | 15u},
      {"D3D 32 keyed", Direct3D(32), 32, false, 0x00102030, 0x11, true, 0x11},
      {"D3D 16 keyed", Direct3D(16), 16, false, 0x5FFF, 0x11, true, 0x11},
      {"DD 16 onto the transparent value", DirectDraw(16, 0x1234), 16, false, 0xABCD, 0x1234, false,
       0xABCD},
      {"DD 16", DirectDraw(16, 0x1234), 16, false, 0xF800, 0x001F, false, (15u << 11) | 15u},
      {"DD 16 keyed", DirectDraw(16, 0x1234), 16, false, 0x1234, 0x11, true, 0x11},
      {"DD 32 onto the transparent value", DirectDraw(32, 0x11FF00FF), 32, false, 0x22010203,
       0x11FF00FF, false, 0x11010203},
      {"DD 32", DirectDraw(32, 0x11FF00FF), 32, false, 0x00204060, 0x77000000, false, 0x77102030},
      {"DD 8 onto index 0", DirectDraw(8, 0), 8, false, 9, 0, false, 9},
      {"DD 8", DirectDraw(8, 0), 8, false, 9, 4, false, 4 + 2 * 9 + 1},
      {"DD 8 keyed source 0", DirectDraw(8, 0), 8, false, 0, 4, true, 4},
      {"DD 8 source 0 unkeyed", DirectDraw(8, 0), 8, false, 0, 4, false, 4 + 1},
  };
  for (const OnePixel& c : cases) {
    uint32_t got = RunOnePixel(c, [&](const PixelView& d, const PixelView& s, const PixelBlit& b) {
      // DirectDraw 8 bits look up destination × 256 + source, so 4 under 9 gives 4 + 18 + 1 = 23.
      // An unkeyed source 0 still gives 5, and only the keyed one is skipped.
      AlphaPixels(d, s, b, c.rules, table.data());
    });
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Blend, RectanglesAreCutToBothSurfacesAndMirroredSourcesReadBackwards) {
  // The blit starts one column left of the destination, so destination x 0 takes source column 1.
  // Destination x 3 would need source column 4, past the 4-wide source, and row 0 lies above the
  // blit.
  MemorySurface src(4, 1, 32), dst(6, 2, 32);
  for (int x = 0; x < 4; ++x) src.Set(x, 0, Grey32(uint32_t(x * 10)));
  dst.Fill(0x11);
  std::vector<PalEntry> palette(256, PalEntry{0, 0, 0, 0});
  PixelBlit b = Rect(-1, 1, 8, 3, 0, 0);  // starts left of the destination, runs past both
  // Level 5 gives the colour, here palette entry 0, which is black, with Direct3D's alpha set. No
  // table is passed on this path.
  TintPixels(dst.view, src.view, b, Direct3D(32), palette.data(), 0, 5, nullptr);
  EXPECT_EQ(dst.At(0, 1), 0xFF000000u);  // source column 1
  EXPECT_EQ(dst.At(2, 1), 0xFF000000u);
  EXPECT_EQ(dst.At(3, 1), 0x11u) << "source column 4 does not exist";
  EXPECT_EQ(dst.At(0, 0), 0x11u);
  // A mirrored source reads from one left of its x backwards.
  dst.Fill(0);
  // With sx 4 and mirrorX set, destination x reads source column 3 − x. The DirectDraw alpha blend
  // onto black then halves it, so x 0 gets 30 / 2 = 15.
  PixelBlit m = Rect(0, 0, 4, 1, 4, 0);
  m.mirrorX = true;
  AlphaPixels(dst.view, src.view, m, DirectDraw(32, 1), nullptr);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.At(x, 0) & 0xFF, uint32_t((3 - x) * 10 / 2)) << x;
}

// ---- Locked picture effects ----

// 4 × 4 grey pixels of value 10 × (x + 4y) on Direct3D 32 bits.
MemorySurface GreySquare() {
  // Row y holds 40y, 40y + 10, 40y + 20 and 40y + 30, so neighbours differ by 10 across and by 40
  // down.
  MemorySurface s(4, 4, 32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) s.Set(x, y, Grey32(uint32_t(10 * (x + 4 * y))));
  return s;
}

TEST(Blur, AveragesTheBoxAboveAndLeftWithinTheRectangle) {
  MemorySurface src = GreySquare(), dst(4, 4, 32);
  dst.Fill(0x12000000);
  // Radii 1 and 1 average columns c − 1..c and rows r − 1..r, cut at the top and left edges. (1,
  // 1) takes 0, 10, 40 and 50, giving 25, and (0, 2) takes only 40 and 80, giving 60.
  BlurPixels(dst.view, src.view, Rect(0, 0, 4, 4), 1, 1, Direct3D(32));
  EXPECT_EQ(dst.At(1, 1), Grey32((0 + 10 + 40 + 50) / 4));
  EXPECT_EQ(dst.At(0, 0), Grey32(0)) << "only itself at the corner";
  EXPECT_EQ(dst.At(0, 2), Grey32((40 + 80) / 2)) << "fewer samples at the left edge";
  // Radius 2 across, 1 down: columns c − 2 .. c + 1.
  BlurPixels(dst.view, src.view, Rect(0, 0, 4, 4), 2, 1, Direct3D(32));
  // (2, 1) averages columns 0..3 of rows 0 and 1: 280 / 8 = 35.
  EXPECT_EQ(dst.At(2, 1), Grey32((0 + 10 + 20 + 30 + 40 + 50 + 60 + 70) / 8));
  // DirectDraw keeps byte 3.
  dst.Fill(0x12000000);
  BlurPixels(dst.view, src.view, Rect(0, 0, 4, 4), 1, 1, DirectDraw(32, 1));
  // The DirectDraw result keeps byte 3 of the destination, 0x12, where Direct3D wrote 0xFF.
  EXPECT_EQ(dst.At(1, 1), 0x12000000u | (Grey32(25) & 0xFFFFFF));
  // Radius 0 draws nothing.
  dst.Fill(7);
  BlurPixels(dst.view, src.view, Rect(0, 0, 4, 4), 0, 3, Direct3D(32));
  EXPECT_EQ(dst.At(1, 1), 7u);
}

TEST(Blur, KeyedSkipsTransparentPixels) {
  MemorySurface src = GreySquare(), dst(4, 4, 32);
  src.Set(0, 0, 0);         // a transparent sample
  src.Set(3, 3, 0x005555);  // a transparent centre
  dst.Fill(7);
  // With the key set, samples with alpha 0 drop out of the count, so (1, 1) averages 10, 40 and 50
  // to 33. A transparent centre is not drawn, and (0, 0) has only itself as a sample.
  BlurPixels(dst.view, src.view, Rect(0, 0, 4, 4, 0, 0, true), 1, 1, Direct3D(32));
  EXPECT_EQ(dst.At(1, 1), Grey32((10 + 40 + 50) / 3));
  EXPECT_EQ(dst.At(3, 3), 7u);
  EXPECT_EQ(dst.At(0, 0), 7u);
}

TEST(Blur, SixteenBitsAverageRawFields) {
  MemorySurface src(2, 2, 16), dst(2, 2, 16);
  src.Set(0, 0, D3D16(0, 0, 0));
  src.Set(1, 0, D3D16(1, 3, 31));
  src.Set(0, 1, D3D16(1, 3, 31));
  src.Set(1, 1, D3D16(2, 31, 31));
  // Fields are averaged as stored: red 4 / 4 = 1, green (0 + 3 + 3 + 31) / 4 = 9, blue 93 / 4 =
  // 23.
  BlurPixels(dst.view, src.view, Rect(0, 0, 2, 2), 1, 1, Direct3D(16));
  EXPECT_EQ(dst.At(1, 1), D3D16(1, 9, 23));
  dst.view.fullScreenBackBuffer = true;
  // On the full-screen back buffer the result is written as 5-6-5, so the 5-bit green 9 lands as
  // 18 in the 6-bit field.
  BlurPixels(dst.view, src.view, Rect(0, 0, 2, 2), 1, 1, Direct3D(16));
  EXPECT_EQ(dst.At(1, 1), (1u << 11) | (18u << 5) | 23u) << "green doubled, no alpha";
  // DirectDraw sets no alpha bit and clears what is outside the channels.
  PixelRules dd555 = DirectDraw(16, 1);
  dd555.channels = kDD555;
  dst.view.fullScreenBackBuffer = false;
  // With 5-5-5 DirectDraw rules the same fields come out with bit 15 cleared. (0, 0) averages only
  // itself, which is 0.
  BlurPixels(dst.view, src.view, Rect(0, 0, 2, 2), 1, 1, dd555);
  EXPECT_EQ(dst.At(0, 0), 0u);
  EXPECT_EQ(dst.At(1, 1), D3D16(1, 9, 23) & 0x7FFF);
}

TEST(Mosaic, CellOfOneCopiesWhereTheTopLeftPixelIsTaken) {
  const struct {
    const char* name;
    PixelRules rules;
    int depth;
  } exact[] = {{"D3D 16", Direct3D(16), 16}, {"DD 8", DirectDraw(8, 0), 8}};
  for (const auto& c : exact) {
    MemorySurface src(3, 2, c.depth), dst(3, 2, c.depth);
    for (int i = 0; i < 6; ++i)
      src.Set(i % 3, i / 3, uint32_t(0x8000 + i * 77) & (c.depth == 8 ? 0xFF : 0xFFFF));
    MosaicPixels(dst.view, src.view, Rect(0, 0, 3, 2), 1, c.rules);
    // On these two paths, a cell of one pixel must copy the bytes exactly.
    EXPECT_EQ(dst.bytes, src.bytes) << c.name;
  }
  // DirectDraw 16 bits go through expand and compress: field 1 becomes 0, 30 becomes 29.
  MemorySurface src(1, 1, 16), dst(1, 1, 16);
  src.Set(0, 0, (1u << 11) | (60u << 5) | 30u);
  // The transparent value 0xFFFF matches nothing here, so only the expand and compress change the
  // fields.
  MosaicPixels(dst.view, src.view, Rect(0, 0, 1, 1), 1, DirectDraw(16, 0xFFFF));
  EXPECT_EQ(dst.At(0, 0), (0u << 11) | (59u << 5) | 29u);
}

TEST(Mosaic, CellsAverageAndAreCutAtTheEdges) {
  MemorySurface src(3, 3, 32), dst(3, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src.Set(x, y, Grey32(uint32_t(10 * (x + 3 * y))));
  // Cells of 2 start at the rectangle's top left, so on 3 × 3 the right column and bottom row form
  // cut cells. (2, 0) averages 20 and 50, (0, 2) averages 60 and 70, and (2, 2) is 80 alone.
  MosaicPixels(dst.view, src.view, Rect(0, 0, 3, 3), 2, Direct3D(32));
  EXPECT_EQ(dst.At(1, 1), Grey32((0 + 10 + 30 + 40) / 4));
  EXPECT_EQ(dst.At(2, 0), Grey32((20 + 50) / 2));
  EXPECT_EQ(dst.At(0, 2), Grey32((60 + 70) / 2));
  EXPECT_EQ(dst.At(2, 2), Grey32(80));
  // With the key: transparent pixels do not count; a cell with none counted stays.
  src.Set(0, 0, 0);
  src.Set(2, 2, 0x00FFFFFF);
  dst.Fill(5);
  // (0, 0) and (2, 2) now have alpha 0. The top-left cell averages the other three to 80 / 3 = 26,
  // and the corner cell has nothing left to count.
  MosaicPixels(dst.view, src.view, Rect(0, 0, 3, 3, 0, 0, true), 2, Direct3D(32));
  EXPECT_EQ(dst.At(0, 0), Grey32((10 + 30 + 40) / 3));
  EXPECT_EQ(dst.At(2, 2), 5u);
  // A Direct3D 16-bit cell whose top-left pixel is transparent stays whole.
  MemorySurface s16(2, 2, 16), d16(2, 2, 16);
  s16.Fill(D3D16(3, 3, 3));
  s16.Set(0, 0, 0x1234);
  d16.Fill(9);
  // 0x1234 has bit 15 clear, so the top-left pixel is transparent, and even the opaque (1, 1) in
  // that cell is left untouched.
  MosaicPixels(d16.view, s16.view, Rect(0, 0, 2, 2, 0, 0, true), 2, Direct3D(16));
  EXPECT_EQ(d16.At(1, 1), 9u);
  // A DirectDraw cell whose average packs to the transparent value stays with the key.
  MemorySurface s565(2, 1, 16), d565(2, 1, 16);
  // (28, 0, 31) and (31, 0, 31) average to red 29, which the key value matches, so the keyed draw
  // leaves 9 and the unkeyed draw writes the average.
  s565.Set(0, 0, (28u << 11) | 31u);
  s565.Set(1, 0, (31u << 11) | 31u);
  const uint32_t average = (29u << 11) | 31u;
  d565.Fill(9);
  MosaicPixels(d565.view, s565.view, Rect(0, 0, 2, 1, 0, 0, true), 2, DirectDraw(16, average));
  EXPECT_EQ(d565.At(0, 0), 9u);
  MosaicPixels(d565.view, s565.view, Rect(0, 0, 2, 1), 2, DirectDraw(16, average));
  EXPECT_EQ(d565.At(1, 0), average);
}

TEST(Lens, DepthZeroShowsTheCentreAndTheRimItsOwnOffset) {
  MemorySurface src(5, 5, 32), dst(5, 5, 32);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) src.Set(x, y, 0xFF000000u | uint32_t(x + 5 * y + 1));
  dst.Fill(0xEE);
  // Radius 2 and depth 0, centred on (2, 2) in both surfaces. Inner pixels take the source centre,
  // the four rim pixels at distance 2 take their own source pixel, and corners beyond the radius
  // keep 0xEE.
  LensPixels(dst.view, 2, 2, 2, 0, src.view, 2, 2, false, false, DirectDraw(32, 0));
  const uint32_t centre = src.At(2, 2);
  EXPECT_EQ(dst.At(2, 2), centre);
  EXPECT_EQ(dst.At(1, 1), centre);
  EXPECT_EQ(dst.At(3, 2), centre);
  for (auto [x, y] : {std::pair{0, 2}, {4, 2}, {2, 0}, {2, 4}})
    EXPECT_EQ(dst.At(x, y), src.At(x, y));
  EXPECT_EQ(dst.At(0, 0), 0xEEu) << "outside the disc";
  EXPECT_EQ(dst.At(0, 1), 0xEEu);
}

TEST(Lens, OffsetsTruncateAfterAddingAHalf) {
  // Radius 4, depth 3: g = 5; at u = ±3 z = 4, so the offsets are trunc(2.75) and trunc(−1.75).
  MemorySurface src(9, 1, 32), dst(9, 1, 32);
  for (int x = 0; x < 9; ++x) src.Set(x, 0, 0xFF000000u | uint32_t(x));
  // The offsets add to the source centre x of 4: u = 3 reads 4 + 2 = 6, u = −3 reads 4 − 1 = 3,
  // and u = 4 reads 8.
  LensPixels(dst.view, 4, 0, 4, 3, src.view, 4, 0, false, false, Direct3D(32));
  EXPECT_EQ(dst.At(7, 0) & 0xFF, 6u);
  EXPECT_EQ(dst.At(1, 0) & 0xFF, 3u);
  EXPECT_EQ(dst.At(8, 0) & 0xFF, 8u);  // u = 4: z = 3, offset trunc(4.5)
  // Nothing for a negative depth, or where the depth reaches the sphere's size.
  dst.Fill(1);
  LensPixels(dst.view, 4, 0, 4, -1, src.view, 4, 0, false, false, Direct3D(32));
  // Radius 0 with depth 3 is the case where the depth reaches the sphere's size.
  LensPixels(dst.view, 4, 0, 0, 3, src.view, 4, 0, false, false, Direct3D(32));
  EXPECT_EQ(dst.At(4, 0), 1u);
}

TEST(Lens, TransparentSourcesAndTheClearFlag) {
  MemorySurface src(3, 3, 32), dst(3, 3, 32);
  src.Fill(0xFF445566);
  src.Set(2, 1, 0x00445566);  // alpha 0
  // Direct3D 32 bits with clear: outside the disc, off the source and alpha 0 become 0.
  dst.Fill(0xEE);
  // The source centre (2, 1) has alpha 0, so the destination centre is cleared. The rim at (2, 1)
  // reads source x 3, past the 3-wide source, and the rim at (0, 1) reads the opaque source (1,
  // 1).
  LensPixels(dst.view, 1, 1, 1, 0, src.view, 2, 1, false, true, Direct3D(32));
  EXPECT_EQ(dst.At(0, 0), 0u) << "outside the disc";
  EXPECT_EQ(dst.At(1, 1), 0u) << "the centre is transparent";
  EXPECT_EQ(dst.At(2, 1), 0u) << "the rim reads beyond the source";
  EXPECT_EQ(dst.At(0, 1), 0xFF445566u) << "the rim's own offset";
  // Without clear those are left; DirectDraw skips the transparent value.
  dst.Fill(0xEE);
  LensPixels(dst.view, 1, 1, 1, 0, src.view, 2, 1, false, false, Direct3D(32));
  EXPECT_EQ(dst.At(0, 0), 0xEEu);
  EXPECT_EQ(dst.At(1, 1), 0xEEu);
  dst.Fill(0xEE);
  // The centre now sits on source (1, 1), whose value equals the DirectDraw transparent value, so
  // the centre is skipped.
  LensPixels(dst.view, 1, 1, 1, 0, src.view, 1, 1, false, false, DirectDraw(32, 0xFF445566));
  EXPECT_EQ(dst.At(1, 1), 0xEEu);
}

// A 3 × 2 picture of distinct values with alpha.
MemorySurface Picture() {
  // Each pixel holds a different value from 1 to 6, all opaque.
  MemorySurface s(3, 2, 32);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) s.Set(x, y, 0xFF000000u | uint32_t(1 + x + 3 * y));
  return s;
}

TEST(Rotate, ZeroDegreesPutsThePivotOnTheCentre) {
  MemorySurface src = Picture(), dst(10, 10, 32);
  // The 3 × 2 picture with pivot (1, 1) is placed on (5, 5) at 0 degrees. Its top left lands at
  // (4, 4), and the zero-filled destination around it stays 0.
  RotatePixels(dst.view, 5, 5, 3, 2, 1, 1, 0, src.view, 0, 0, false, false, false, Direct3D(32));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.At(4 + x, 4 + y), src.At(x, y)) << x << "," << y;
  EXPECT_EQ(dst.At(3, 4), 0u);
  EXPECT_EQ(dst.At(7, 4), 0u);
  EXPECT_EQ(dst.At(4, 6), 0u);
}

TEST(Rotate, NinetyDegreesTurnsAboutThePivot) {
  // Ks = 1024, Kc = 0: destination offset (px, py) shows picture (pivot x + py, pivot y − px).
  MemorySurface src(3, 3, 32), dst(10, 10, 32);
  for (int i = 0; i < 9; ++i) src.Set(i % 3, i / 3, 0xFF000000u | uint32_t(i + 1));
  // With px = 1 and py = 0, the destination (6, 5) shows picture (1, 0), the pixel above the
  // pivot.
  RotatePixels(dst.view, 5, 5, 3, 3, 1, 1, 90, src.view, 0, 0, false, false, false, Direct3D(32));
  for (int py = -1; py <= 1; ++py)
    for (int px = -1; px <= 1; ++px)
      EXPECT_EQ(dst.At(5 + px, 5 + py), src.At(1 + py, 1 - px)) << px << "," << py;
  EXPECT_EQ(dst.At(3, 5), 0u);
}

TEST(Rotate, KeyedMirroredAndUnsupportedDepths) {
  MemorySurface src = Picture(), dst(10, 10, 32);
  src.Set(0, 0, 0x00ABCDEF);
  dst.Fill(7);
  // With the key flag set, picture (0, 0), which has alpha 0, is left out while its neighbours are
  // drawn.
  RotatePixels(dst.view, 5, 5, 3, 2, 1, 1, 0, src.view, 0, 0, false, false, true, Direct3D(32));
  EXPECT_EQ(dst.At(4, 4), 7u) << "transparent pixel skipped";
  EXPECT_EQ(dst.At(5, 4), src.At(1, 0));
  // A mirrored source (a view of a sheet) reads its columns backwards from one left of x.
  RotatePixels(dst.view, 5, 5, 3, 2, 1, 1, 0, src.view, 3, 0, true, false, false,
               DirectDraw(32, 1));
  // With source x 3 and mirroring, picture column c reads source column 2 − c, so (4, 4) shows
  // source (2, 0) and (6, 5) shows source (0, 1).
  EXPECT_EQ(dst.At(4, 4), src.At(2, 0));
  EXPECT_EQ(dst.At(6, 5), src.At(0, 1));
  MemorySurface s8(2, 2, 8), d8(4, 4, 8);
  s8.Fill(3);
  // The 8-bit destination starts at 0 and stays 0 at the pivot after the call.
  RotatePixels(d8.view, 2, 2, 2, 2, 1, 1, 0, s8.view, 0, 0, false, false, false, DirectDraw(8, 0));
  EXPECT_EQ(d8.At(2, 2), 0u) << "8 bits draw nothing";
}

}  // namespace
