// The pixel arithmetic of the drawing layer on memory buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/draw/pixel.h"
#include "tests/game/draw/memory_surface.h"

namespace {

using Buffer = MemorySurface;

TEST(Channels, ExpandAndCompress) {
  // The expected values follow value × 255 / max rounded down: 15 × 255 / 31 = 123.4 gives 123.
  EXPECT_EQ(ExpandChannel(31, 31), 255u);
  EXPECT_EQ(ExpandChannel(15, 31), 123u);
  EXPECT_EQ(ExpandChannel(0, 31), 0u);
  // A zero field maximum expands any value to 0.
  EXPECT_EQ(ExpandChannel(5, 0), 0u);
  EXPECT_EQ(CompressChannel(255, 31), 31u);
  // Compressing also rounds down: 128 × 31 / 255 = 15.6 gives 15.
  EXPECT_EQ(CompressChannel(128, 31), 15u);
  EXPECT_EQ(CompressChannel(255, 63), 63u);
}

TEST(Channels, FromPixelFormatMasks) {
  // Each shift is the position of the mask's lowest set bit, and each field maximum is the mask
  // shifted down by it: 0x07E0 has its lowest bit at 5, and 0x07E0 >> 5 = 63.
  PIXELCHANNELS c565 = ChannelsFromMasks(0xF800, 0x07E0, 0x001F, 16);
  EXPECT_EQ(c565.nShiftR, 11);
  EXPECT_EQ(c565.nShiftG, 5);
  EXPECT_EQ(c565.nShiftB, 0);
  EXPECT_EQ(c565.dwMaskR, 31u);
  EXPECT_EQ(c565.dwMaskG, 63u);
  EXPECT_EQ(c565.dwMaskB, 31u);
  // The 5-5-5 layout moves red to bit 10 and narrows green to a maximum of 31.
  PIXELCHANNELS c555 = ChannelsFromMasks(0x7C00, 0x03E0, 0x001F, 16);
  EXPECT_EQ(c555.nShiftR, 10);
  EXPECT_EQ(c555.dwMaskG, 31u);
  // Eight-bit masks give the 255 maximum of the 32-bit layout.
  PIXELCHANNELS c888 = ChannelsFromMasks(0xFF0000, 0xFF00, 0xFF, 32);
  EXPECT_EQ(c888.nShiftR, 16);
  EXPECT_EQ(c888.dwMaskR, 255u);
  // A missing mask counts zero bits up to the bit count.
  PIXELCHANNELS none = ChannelsFromMasks(0, 0, 0, 8);
  EXPECT_EQ(none.nShiftR, 8);
  EXPECT_EQ(none.dwMaskR, 0u);
}

TEST(Channels, PackingAndRepacking) {
  // The texture layout keeps red at bit 10, so 255 compresses to 31 and 31 << 10 = 0x7C00. The
  // 32-bit layout stores the bytes as they are.
  EXPECT_EQ(PackRgb(kChannels16Texture, 255, 0, 0), 0x7C00u);
  EXPECT_EQ(PackRgb(kChannels32, 1, 2, 3), 0x010203u);
  // Field 1 reads green (0x03E0 >> 5 = 31) and ignores the set top bit. Field 3 reads that top bit
  // as 1.
  EXPECT_EQ(FieldOf(kChannels16Texture, 0x8000 | 0x03E0, 1), 31u);
  EXPECT_EQ(FieldOf(kChannels16Texture, 0x8000, 3), 1u);
  // Green 31 of the texture layout becomes 62 of the 6-bit field.
  EXPECT_EQ(TextureToFullScreen16(0x83E0), 62u << 5);
  // Here the top bit is dropped, red 31 and blue 31 keep their 5-bit fields at bits 11 and 0, and
  // green 0 stays 0.
  EXPECT_EQ(TextureToFullScreen16(0xFC1F), 0xF81Fu);
}

TEST(ArgbToPixel, PerDepthAndLayout) {
  // The same colours go to a 32-bit buffer, to a 16-bit buffer in the texture layout, and to a
  // 16-bit back buffer flagged as full-screen.
  Buffer b32(1, 1, 32), b16(1, 1, 16), back(1, 1, 16);
  back.view.fullScreenBackBuffer = true;
  // At 32 bits the value comes back unchanged, alpha included.
  EXPECT_EQ(ArgbToPixel(b32.view, 0x80123456), 0x80123456u);
  // A set alpha byte becomes the top bit 0x8000 over red 31 << 10.
  EXPECT_EQ(ArgbToPixel(b16.view, 0xFFFF0000), 0xFC00u);
  EXPECT_EQ(ArgbToPixel(b16.view, 0x00FF0000), 0x7C00u);  // no alpha bit
  // Green 255 gives 62 << 5, the same value TextureToFullScreen16 gives for texture green 31. A
  // direct 6-bit compression would give 63.
  EXPECT_EQ(ArgbToPixel(back.view, 0xFF00FF00), 62u << 5);
}

TEST(SoftwareCopy, UnscaledKeepsInsideBothSurfaces) {
  Buffer src(4, 4, 32), dst(4, 4, 32);
  // Each source pixel carries its own position, y × 16 + x, under an opaque alpha.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) PutPixel(src.view, x, y, 0xFF000000u | (y * 16 + x));
  // The fill marks every pixel the copy must leave alone.
  dst.Fill(0xDEADBEEF);
  // The 4 × 4 copy placed at (2, 1) in a 4 × 4 destination fits only 2 columns and 3 rows, so the
  // rest of the source is cut rather than written past the edge.
  SoftwareCopy(dst.view, 2, 1, 4, 4, src.view, 0, 0, 4, 4, false);
  EXPECT_EQ(GetPixel(dst.view, 2, 1), 0xFF000000u);
  // Destination (3, 3) minus the offset (2, 1) is source (1, 2), whose value is 2 × 16 + 1 = 33.
  EXPECT_EQ(GetPixel(dst.view, 3, 3), 0xFF000000u | (2 * 16 + 1));
  // Pixels left of and above the placed rectangle keep the fill.
  EXPECT_EQ(GetPixel(dst.view, 1, 1), 0xDEADBEEFu);
  EXPECT_EQ(GetPixel(dst.view, 2, 0), 0xDEADBEEFu);
}

TEST(SoftwareCopy, ScaledAndMirroredColumns) {
  Buffer src(4, 1, 32), dst(8, 1, 32);
  for (int x = 0; x < 4; ++x) PutPixel(src.view, x, 0, 0xFF000000u | x);
  // The destination is twice as wide, so each source column fills two destination columns.
  SoftwareCopy(dst.view, 0, 0, 8, 1, src.view, 0, 0, 4, 1, false);
  const uint32_t doubled[8] = {0, 0, 1, 1, 2, 2, 3, 3};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(GetPixel(dst.view, x, 0) & 0xFF, doubled[x]) << x;
  // A negative source width runs backwards from one left of the source x.
  Buffer mirror(4, 1, 32);
  SoftwareCopy(mirror.view, 0, 0, 4, 1, src.view, 4, 0, -4, 1, false);
  // Mirror column 0 shows source column 3, and mirror column 3 shows source column 0.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(mirror.view, x, 0) & 0xFF, uint32_t(3 - x));
}

TEST(SoftwareCopy, KeyedSkipsTransparentPixels) {
  // Each case pairs, for one depth, a value the keyed copy skips with a value it writes. At 32
  // bits, 0x00FFFFFF with alpha 0 is skipped, while 0x01000000, black with alpha 1, is written.
  struct Case {
    int depth;
    uint32_t transparent, opaque;
  } cases[] = {{16, 0x5FFF, 0x8001}, {16, 0x0000, 0x2000}, {32, 0x00FFFFFF, 0x01000000}};
  for (const Case& c : cases) {
    Buffer src(2, 1, c.depth), dst(2, 1, c.depth);
    PutPixel(src.view, 0, 0, c.transparent);
    PutPixel(src.view, 1, 0, c.opaque);
    // 0x1234 fits both depths, so it reads back unchanged wherever nothing was written.
    dst.Fill(0x1234);
    SoftwareCopy(dst.view, 0, 0, 2, 1, src.view, 0, 0, 2, 1, true);
    EXPECT_EQ(GetPixel(dst.view, 0, 0), 0x1234u) << c.depth;
    EXPECT_EQ(GetPixel(dst.view, 1, 0), c.opaque) << c.depth;
    // Without the key, the same copy writes the transparent value as well.
    SoftwareCopy(dst.view, 0, 0, 2, 1, src.view, 0, 0, 2, 1, false);
    EXPECT_EQ(GetPixel(dst.view, 0, 0), c.transparent) << c.depth;
  }
}

TEST(SoftwareCopy, FullScreenBackBufferRepacks16) {
  Buffer src(1, 1, 16), dst(1, 1, 16);
  dst.view.fullScreenBackBuffer = true;
  // 0x83E0 is the texture layout's top bit with green 31. The copy drops the top bit and widens
  // green to 62 in the 6-bit field.
  PutPixel(src.view, 0, 0, 0x83E0);
  SoftwareCopy(dst.view, 0, 0, 1, 1, src.view, 0, 0, 1, 1, false);
  EXPECT_EQ(GetPixel(dst.view, 0, 0), 62u << 5);
}

TEST(SoftwareFill, CutToTheSurfaceWithPitch) {
  // The fifth argument gives rows of 5 pixels for a width of 3, so each row carries two pixels of
  // padding.
  Buffer b(3, 3, 16, 5);
  b.Fill(7);
  // The rectangle at (−1, 1) of size 3 × 5 is cut to columns 0 and 1 and rows 1 and 2 of the 3 × 3
  // surface.
  SoftwareFill(b.view, -1, 1, 3, 5, 9);
  EXPECT_EQ(GetPixel(b.view, 0, 0), 7u);
  EXPECT_EQ(GetPixel(b.view, 0, 1), 9u);
  EXPECT_EQ(GetPixel(b.view, 1, 2), 9u);
  // Column 2 lies past −1 + 3 = 2, so it keeps the old value. Byte (5 + 3) × 2 = 16, checked next,
  // is the first padding pixel of row 1.
  EXPECT_EQ(GetPixel(b.view, 2, 2), 7u);
  // The padding of each row beyond the width stays untouched.
  EXPECT_EQ(b.bytes[(5 + 3) * 2], 0u);
}

TEST(ConvertTo16, KeyAndCollisionWithTheTransparentValue) {
  const PIXELCHANNELS& ch = kChannels16FullScreen;
  // The transparent value is the key colour itself, packed into the full-screen layout.
  const uint32_t transparent = PackRgb(ch, 254, 0, 255);
  EXPECT_EQ(ConvertTo16WithKey(ch, 254, 0, 255, 254, 0, 255, transparent), transparent);
  // A colour that packs to the transparent value moves one blue step (down at maximum).
  uint32_t near = ConvertTo16WithKey(ch, 250, 0, 255, 254, 0, 255, transparent);
  // Red 250 and 254 both compress to 30 (30.4 and 30.9 rounded down), so this colour collides with
  // the key. Its blue, already at 31, moves down to 30.
  EXPECT_NE(near, transparent);
  EXPECT_EQ(FieldOf(ch, near, 2), 30u);
  // Red and blue of 16 and of 9 all compress to 1 (1.9 and 1.1 rounded down), so the colour 9, 0,
  // 9 collides with the key value and its blue moves up to 2.
  const uint32_t low = PackRgb(ch, 16, 0, 16);
  EXPECT_EQ(FieldOf(ch, ConvertTo16WithKey(ch, 9, 0, 9, 16, 0, 16, low), 2), 2u);
  // A colour that packs to any other value comes back as PackRgb gives it.
  EXPECT_EQ(ConvertTo16WithKey(ch, 0, 255, 0, 254, 0, 255, transparent), PackRgb(ch, 0, 255, 0));
}

// The mirror column stays inside the row even when the width is not a multiple of the
// step (a partial last cell is flipped within itself).
TEST(Mirror, ColumnsOfWholeAndPartialCells) {
  EXPECT_EQ(MirrorColumn(0, 32, 64), 31);
  // Column 33 is position 1 of the cell 32–63, so it goes to position 30 of that cell, column 62.
  EXPECT_EQ(MirrorColumn(33, 32, 64), 62);
  // In a 40-wide row the last cell holds only columns 32–39, and column 32 mirrors to 39 within
  // it.
  EXPECT_EQ(MirrorColumn(32, 32, 40), 39);
  EXPECT_EQ(MirrorColumn(39, 32, 40), 32);
  // Every column of these widths, in whole cells or not, must land inside the row.
  for (int w : {1, 31, 33, 50, 95})
    for (int i = 0; i < w; ++i) {
      int to = MirrorColumn(i, 32, w);
      EXPECT_GE(to, 0);
      EXPECT_LT(to, w);
    }
  Buffer b(5, 2, 8);
  for (int x = 0; x < 5; ++x) {
    PutPixel(b.view, x, 0, x);
    PutPixel(b.view, x, 1, 10 + x);
  }
  // In 2 × 2 cells the two rows swap and each column pair swaps: row 1's 10, 11 becomes row 0's
  // 11, 10. The fifth column, a cell one wide, keeps its place.
  MirrorCells(b.view, 2, 2);
  const uint8_t expected[2][5] = {{11, 10, 13, 12, 14}, {1, 0, 3, 2, 4}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(GetPixel(b.view, x, y), expected[y][x]) << x << "," << y;
}

TEST(ClipBlt, CaseTable) {
  // Each case gives the destination and source rectangles, the path flag, whether anything should
  // be left, and the rectangle after clipping.
  struct Case {
    const char* name;
    BltRect in;
    bool direct3d;
    bool left;
    BltRect out;
  } cases[] = {
      {"zero width", {0, 0, 0, 5, 0, 0, 0, 5}, false, false, {}},
      {"zero source height", {0, 0, 5, 5, 0, 0, 5, 0}, true, false, {}},
      {"inside", {10, 10, 20, 20, 5, 5, 20, 20}, false, true, {10, 10, 20, 20, 5, 5, 20, 20}},
      {"negative destination",
       {-5, -3, 20, 20, 0, 0, 20, 20}, false, true, {0, 0, 15, 17, 5, 3, 15, 17}},
      // A negative source keeps the destination position (and cuts the far edge).
      {"negative source",
       {10, 10, 20, 20, -4, -2, 20, 20}, false, true, {10, 10, 16, 18, 0, 0, 16, 18}},
      {"beyond the destination",
       {90, 95, 20, 20, 0, 0, 20, 20}, true, true, {90, 95, 10, 5, 0, 0, 10, 5}},
      {"beyond the source", {0, 0, 20, 20, 40, 40, 20, 20}, true, true, {0, 0, 10, 10, 40, 40, 10, 10}},
      {"scaled Direct3D keeps the destination",
       {-10, 0, 40, 20, 40, 0, 20, 10}, true, true, {-10, 0, 20, 20, 40, 0, 10, 10}},
      {"scaled DirectDraw cuts both",
       {-10, 0, 40, 20, 0, 0, 20, 10}, false, true, {0, 0, 30, 20, 5, 0, 15, 10}},
      {"mirrored Direct3D cut keeps the direction",
       {0, 0, 32, 10, 60, 0, -20, 10}, true, true, {0, 0, 16, 10, 50, 0, -10, 10}},
      {"nothing left", {0, 0, 10, 10, 60, 0, 10, 10}, true, false, {}},
  };
  // In the scaled DirectDraw case, cutting 10 of 40 destination columns at x −10 cuts 10 × 20 / 40
  // = 5 source columns, giving sx 5, sw 15 and w 30. The mirrored Direct3D case cuts the source
  // run from 60 to 50, so sw goes from −20 to −10 and w from 32 to 16.
  for (const Case& c : cases) {
    BltRect r = c.in;
    // Every case uses a 100 × 100 destination and a 50 × 50 source.
    bool left = ClipBlt(r, 100, 100, 50, 50, c.direct3d);
    EXPECT_EQ(left, c.left) << c.name;
    // Rectangles are compared only when something should be left and is; a wrong verdict has
    // already failed above.
    if (!c.left || !left) continue;
    EXPECT_EQ(r.x, c.out.x) << c.name;
    EXPECT_EQ(r.y, c.out.y) << c.name;
    EXPECT_EQ(r.w, c.out.w) << c.name;
    EXPECT_EQ(r.h, c.out.h) << c.name;
    EXPECT_EQ(r.sx, c.out.sx) << c.name;
    EXPECT_EQ(r.sy, c.out.sy) << c.name;
    EXPECT_EQ(r.sw, c.out.sw) << c.name;
    EXPECT_EQ(r.sh, c.out.sh) << c.name;
  }
}

TEST(MirrorSharedSource, CellsOfTheMirroredView) {
  struct Case {
    int sx, sw;
    int outX, outW;
  } cases[] = {
      {32, 32, 64, -32},  // one whole cell runs backwards from its right edge
      {40, 16, 56, -16},  // a part of a cell: x + s − 2 × (x mod s)
      {0, 64, 0, 64},     // wider copies are not mirrored
  };
  for (const Case& c : cases) {
    int sx = c.sx, sy = 3, sw = c.sw, sh = 32;
    // With 32 as the first argument, the whole cell 32–63 is mirrored onto itself, so the copy
    // starts at its right edge 64 and runs back 32 columns. The part 40–55 likewise starts at 56.
    MirrorSharedSource(32, 0, sx, sy, sw, sh);
    EXPECT_EQ(sx, c.outX) << c.sx;
    EXPECT_EQ(sw, c.outW) << c.sx;
    // Only the x range changes; the y range passes through untouched.
    EXPECT_EQ(sy, 3);
    EXPECT_EQ(sh, 32);
  }
}

TEST(TextureSize, PowersOfTwoAndSquares) {
  int w = 640, h = 480;
  // Raising to powers of two turns 640 into 1024 and 480 into 512.
  AdjustTextureSize(w, h, true, false);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 512);
  w = 256, h = 960;
  // Squaring alone uses the larger side, 960, for both.
  AdjustTextureSize(w, h, false, true);
  EXPECT_EQ(w, 960);
  EXPECT_EQ(h, 960);
  w = 64, h = 64;
  // A square whose sides are already a power of two is left as it is.
  AdjustTextureSize(w, h, true, true);
  EXPECT_EQ(w, 64);
}

TEST(ResultNames, InitAndSurfaceCodes) {
  EXPECT_STREQ(InitResultName(1), "CREATEEX_ERR");
  EXPECT_STREQ(InitResultName(7), "SETPALETTE_ERR");
  EXPECT_STREQ(InitResultName(12), "SETCLIPPER_ERR");
  // Codes without a name, here 0 and 8, give a null pointer instead of a string.
  EXPECT_EQ(InitResultName(0), nullptr);
  EXPECT_EQ(InitResultName(8), nullptr);
  EXPECT_STREQ(SurfaceResultName(8), "LOADIMAGE_ERR");
  EXPECT_EQ(SurfaceResultName(0), nullptr);
}

TEST(Palette, PlaceholdersAndColourTables) {
  PalEntry pal[256];
  // The full-screen placeholder gives entry 0 full blue, and a middle entry the grey of its own
  // index with flags 1.
  MakeFullScreenPlaceholderPalette(pal);
  EXPECT_EQ(pal[0].blue, 255);
  EXPECT_EQ(pal[0].red, 0);
  EXPECT_EQ(pal[77].red, 77);
  EXPECT_EQ(pal[77].green, 77);
  EXPECT_EQ(pal[77].flags, 1);
  // The window placeholder sets flags 2 on entries 9 and 246 (with green 0 on entry 9) and flags 1
  // on entry 10.
  MakeWindowPlaceholderPalette(pal);
  EXPECT_EQ(pal[9].flags, 2);
  EXPECT_EQ(pal[9].green, 0);
  EXPECT_EQ(pal[10].flags, 1);
  EXPECT_EQ(pal[246].flags, 2);
  uint8_t table[1024];
  // The colour table stores four bytes per entry, in blue, green, red, reserved order.
  for (int i = 0; i < 256; ++i) {
    table[i * 4] = static_cast<uint8_t>(i);            // blue
    table[i * 4 + 1] = static_cast<uint8_t>(255 - i);  // green
    table[i * 4 + 2] = 7;                              // red
    table[i * 4 + 3] = 0;
  }
  // The DirectDraw conversion reorders to red, green, blue, and sets flags 2 on entry 5 but flags
  // 1 on entry 100.
  ColourTableToDirectDrawPalette(table, pal);
  EXPECT_EQ(pal[5].red, 7);
  EXPECT_EQ(pal[5].green, 250);
  EXPECT_EQ(pal[5].blue, 5);
  EXPECT_EQ(pal[5].flags, 2);
  EXPECT_EQ(pal[100].flags, 1);
  // The plain conversion sets flags 255 instead.
  ColourTableToPalette(table, pal);
  EXPECT_EQ(pal[5].flags, 255);
  EXPECT_EQ(FindPaletteIndex(pal, 7, 250, 5), 5);
  // A colour found nowhere yields index 0.
  EXPECT_EQ(FindPaletteIndex(pal, 1, 2, 3), 0);
  // Flags 255 become the alpha byte above red 7, green 250 (0xFA) and blue 5.
  EXPECT_EQ(PalToArgb(pal[5]), 0xFF07FA05u);
  // Fields already at their maxima pack unscaled into 0xFFFF.
  PalEntry fields = {31, 63, 31, 0};
  EXPECT_EQ(PalToRgb16(kChannels16FullScreen, fields), 0xFFFFu);
}

TEST(Palette, FromPixelsPerPathAndDepth) {
  Buffer b(16, 24, 32);
  // Pixel rows 8 to 23 hold a 16 × 16 grid, in which entry r × 16 + c takes red r and green c.
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      PutPixel(b.view, c, 8 + r, 0xFF000000u | (r << 16) | (c << 8) | 0x40);
  // Entry 0 gets alpha 0.
  PutPixel(b.view, 0, 8, 0x00FF00FF);  // keyed entry 0
  PalEntry pal[256] = {};
  pal[0] = {1, 2, 3, 4};
  // On Direct3D the alpha-0 entry keeps its {1, 2, 3, 4}. Entry 17, at row 1 and column 1, takes
  // red 1, green 1, blue 0x40, and its alpha 255 as flags.
  ASSERT_TRUE(PaletteFromPixels(pal, b.view, kChannels32, true));
  EXPECT_EQ(pal[0].red, 1);  // alpha 0 keeps its entry on Direct3D
  EXPECT_EQ(pal[17].red, 1);
  EXPECT_EQ(pal[17].green, 1);
  EXPECT_EQ(pal[17].blue, 0x40);
  EXPECT_EQ(pal[17].flags, 255);
  // The DirectDraw path also writes alpha 0 into the flags of entry 0.
  ASSERT_TRUE(PaletteFromPixels(pal, b.view, kChannels32, false));
  EXPECT_EQ(pal[0].red, 255);  // every entry written on DirectDraw
  EXPECT_EQ(pal[0].flags, 0);

  Buffer b16(16, 24, 16);
  // Pixel (3, 9) is entry 1 × 16 + 3 = 19, with the top bit, red 31, green 15 and blue 1.
  PutPixel(b16.view, 3, 9, 0x8000 | (31 << 10) | (15 << 5) | 1);
  PutPixel(b16.view, 4, 9, (31 << 10));  // no alpha bit
  pal[19] = pal[20] = {9, 9, 9, 9};
  // Direct3D expands the 5-bit fields (31 → 255, 15 → 123, 1 → 8) and leaves flags at 9. It skips
  // entry 20, whose pixel lacks the top bit.
  ASSERT_TRUE(PaletteFromPixels(pal, b16.view, kChannels16Texture, true));
  EXPECT_EQ(pal[19].red, 255);
  EXPECT_EQ(pal[19].green, 123);
  EXPECT_EQ(pal[19].blue, 8);
  EXPECT_EQ(pal[19].flags, 9);
  EXPECT_EQ(pal[20].red, 9);
  // DirectDraw writes both entries, including the one without the top bit.
  ASSERT_TRUE(PaletteFromPixels(pal, b16.view, kChannels16Texture, false));
  EXPECT_EQ(pal[19].red, 31);  // raw fields on DirectDraw
  EXPECT_EQ(pal[19].green, 15);
  EXPECT_EQ(pal[20].red, 31);
}

// A palette bitmap smaller than 16 × 24 is refused instead of read beyond its pixels.
TEST(Palette, FromPixelsRefusesASmallPicture) {
  Buffer b(16, 23, 32);
  PalEntry pal[256] = {};
  pal[255] = {5, 6, 7, 8};
  EXPECT_FALSE(PaletteFromPixels(pal, b.view, kChannels32, false));
  // Entry 255 would come from row 23, the row this picture lacks; its old value shows nothing was
  // written.
  EXPECT_EQ(pal[255].red, 5);
}

TEST(DebugText, CellsOfTheSixteenColumnSheet) {
  // From 0x20 to 0x7F the low nibble is the column and the high nibble the row. 0xA0–0xBF fill
  // rows 0 and 1, and 0xC0–0xDD fill rows 8 and 9, by their offset from the start of the run. 0xDE
  // lands on row 13.
  struct Case {
    uint8_t byte;
    int column, row;
  } cases[] = {{'A', 1, 4}, {' ', 0, 2}, {0x7F, 15, 7}, {0xA6, 6, 0}, {0xBF, 15, 1},
               {0xC0, 0, 8}, {0xDD, 13, 9}, {0xDE, 14, 13}};
  for (const Case& c : cases) {
    int column, row;
    DebugTextCell(c.byte, &column, &row);
    EXPECT_EQ(column, c.column) << int(c.byte);
    EXPECT_EQ(row, c.row) << int(c.byte);
  }
}

TEST(Numbers, DigitsAndPlacement) {
  // Zero still counts as one digit, and the largest 32-bit value has ten.
  EXPECT_EQ(CountDigits(0), 1);
  EXPECT_EQ(CountDigits(42), 2);
  EXPECT_EQ(CountDigits(4294967295u), 10);
  EXPECT_EQ(NumberStartX(100, 16, 0, 1, false), 100);
  // Right-aligned, 42 in a five-digit field skips 5 − 2 = 3 cells, giving 100 + 3 × 16 = 148.
  // Centred, it skips half that: 100 + 24 = 124.
  EXPECT_EQ(NumberStartX(100, 16, 42, 5, false), 148);
  EXPECT_EQ(NumberStartX(100, 16, 42, 5, true), 124);
  // A value wider than its field starts at x rather than to the left of it.
  EXPECT_EQ(NumberStartX(100, 16, 12345, 3, false), 100);
  // (2 − 1) × 15 / 2 = 7.5 becomes 7.
  EXPECT_EQ(NumberStartX(0, 15, 7, 2, true), 7);  // the half rounds toward 0
}

TEST(TextExtent, LinesAndDoubleByteCharacters) {
  // Width is the longest line in characters times the character width; height is the line count
  // times the line height.
  struct Case {
    const char* text;
    int width, height;
  } cases[] = {
      {"", 0, 0},
      {"ABC", 48, 16},
      {"ABC\n\x82\xA0", 48, 32},  // a double-byte character counts once
      {"AB\n", 32, 16},           // a trailing line feed opens no line
      {"\n\nA", 16, 48},
  };
  for (const Case& c : cases) {
    // Starting both results at −1 shows that the empty text still writes them as 0.
    int w = -1, h = -1;
    TextExtentMultiline(c.text, 16, 16, &w, &h);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
  // A long line is measured in place, with no line buffer to overflow.
  std::string longLine(5000, 'x');
  int w = 0, h = 0;
  TextExtentMultiline(longLine.c_str(), 10, 10, &w, &h);
  // 5000 characters of width 10 give 50000.
  EXPECT_EQ(w, 50000);
  EXPECT_EQ(h, 10);
}

}  // namespace
