// Fades, blending blits, picture effects and locked pixel effects on real surfaces of
// every path, depth and mode the private X display can run, read back through the lock
// record. Work done on locked pixels must match the same arithmetic run on memory copies
// of the surfaces exactly; what a Direct3D quad blends is compared within a small
// tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/draw_internal.h"
#include "game/draw/pixel_effects_math.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/memory_surface.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kW = 64, kH = 32;
constexpr uint8_t kWhite = 255, kBlack = 16, kRed = 41;
constexpr uint8_t kColours[] = {47, 156, 106, 78, kWhite, kBlack};

// The picture: 8 × 8 cells of six palette colours, the key colour in the bottom-left cell.
uint8_t PictureIndex(int x, int y) {
  if (x < 8 && y >= 24) return 0;
  return kColours[(x / 8 + y / 8) % 6];
}

// The raw pixels of a whole surface in memory, with its layout flag.
MemorySurface Snapshot(DDSURFACEDATA* sd) {
  DDSurfaceLock lock;
  if (!lock.Lock(sd)) return MemorySurface(0, 0, 32);
  PixelView v = lock.View();
  MemorySurface m(v.width, v.height, v.depth);
  m.view.fullScreenBackBuffer = v.fullScreenBackBuffer;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) m.Set(x, y, GetPixel(v, x, y));
  return m;
}

// Pixels that differ between two snapshots (byte 3 of the Direct3D back buffer, which has
// no alpha, is not compared).
int Mismatches(const MemorySurface& a, const MemorySurface& b, bool ignoreByte3) {
  if (a.view.width != b.view.width || a.view.height != b.view.height) return -1;
  const uint32_t mask = ignoreByte3 && a.view.depth == 32 ? 0xFFFFFFu : 0xFFFFFFFFu;
  int n = 0;
  for (int y = 0; y < a.view.height; ++y)
    for (int x = 0; x < a.view.width; ++x)
      if ((a.At(x, y) & mask) != (b.At(x, y) & mask)) ++n;
  return n;
}

// Whether two decoded colours agree within a tolerance per channel (8-bit channels at 32
// bits, 5-bit fields at 16 bits).
bool Near(uint32_t a, uint32_t b, int tolerance) {
  const int bits = g_DDParam.nBpp == 16 ? 5 : 8, mask = (1 << bits) - 1;
  for (int c = 0; c < 3; ++c)
    if (std::abs(int((a >> (bits * c)) & mask) - int((b >> (bits * c)) & mask)) > tolerance)
      return false;
  return true;
}

// A decoded colour as 8-bit red, green, blue.
void Channels(uint32_t decoded, int out[3]) {
  const bool five = g_DDParam.nBpp == 16;
  const int bits = five ? 5 : 8, mask = (1 << bits) - 1;
  for (int c = 0; c < 3; ++c) {
    const int v = int((decoded >> (bits * (2 - c))) & mask);
    out[c] = five ? v * 255 / 31 : v;
  }
}

uint32_t Encode(const int rgb[3]) {
  auto at = [&](int c) { return uint8_t(std::clamp(rgb[c], 0, 255)); };
  return DecodeRgb(at(0), at(1), at(2));
}

class EffectTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    ClearRecordedBoxes();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    d3d_ = lpDTCon != nullptr;
    std::vector<uint8_t> pixels(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) pixels[y * kW + x] = PictureIndex(x, y);
    WriteIndexedBmp("picture.bmp", kW, kH, pixels);
    ASSERT_EQ(
        DDCreateSurfaceFromFile(&picture_, "picture.bmp", 1, g_DDParam.nBpp, 0, 0, 0, 0, 0, 0, 0),
        0);
    ASSERT_TRUE(DDCreateSurface(&system_, 160, 96, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&systemSource_, kW, kH, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDBltFast(&systemSource_, 0, 0, kW, kH, &picture_, 0, 0, 0);
    pictureColours_ = ReadBack(&picture_, kW, kH);
    ASSERT_EQ(pictureColours_.size(), size_t(kW * kH));
  }
  void TearDown() override {
    DDReleaseSurface(&picture_);
    DDReleaseSurface(&system_);
    DDReleaseSurface(&systemSource_);
    display_.Stop();
  }

  uint32_t PictureColour(int x, int y) const { return pictureColours_[size_t(y) * kW + x]; }
  bool Transparent(int x, int y) const { return PictureIndex(x, y) == 0; }

  // Runs a locked operation on real surfaces and its arithmetic on memory copies of them.
  template <typename Op, typename Kernel>
  int LockedMismatches(DDSURFACEDATA* dst, DDSURFACEDATA* src, Op op, Kernel kernel) {
    MemorySurface expected = Snapshot(dst), source = Snapshot(src);
    kernel(expected.view, source.view, CurrentPixelRules());
    op();
    return Mismatches(Snapshot(dst), expected, d3d_ && dst == &BackBuffer);
  }

  // The destinations of the blends: BackBuffer (a render target on Direct3D) and a surface
  // in system memory (always locked), each from the picture and from its system copy.
  struct Pair {
    const char* name;
    DDSURFACEDATA* dst;
    DDSURFACEDATA* src;
  };
  std::vector<Pair> Pairs() {
    return {{"picture onto BackBuffer", &BackBuffer, &picture_},
            {"picture onto system memory", &system_, &picture_},
            {"system copy onto BackBuffer", &BackBuffer, &systemSource_}};
  }
  bool DrawsQuad(const Pair& p) const { return d3d_ && p.dst == &BackBuffer && p.src == &picture_; }

  DisplayHarness display_;
  bool d3d_ = false;
  DDSURFACEDATA picture_, system_, systemSource_;
  std::vector<uint32_t> pictureColours_;
};

// ---- Fades ----

// The default fade of the game: the palette work buffer, all entries, black, step 10.
bool FadeOut(uint8_t finish = 0) {
  return DDFadeOut(g_DDPaletteWork, 0, 255, 0, 0, 0, 10.0, g_DDPalette, finish);
}
bool FadeIn(uint8_t finish = 0) {
  return DDFadeIn(g_DDPaletteWork, 0, 255, 0, 0, 0, 10.0, g_DDPalette, finish);
}

TEST_P(EffectTest, FadeTakesTenCallsOnEveryPath) {
  const int bpp = g_DDParam.nBpp;
  const double angles[] = {90, 80, 70, 60, 50, 40, 30, 20, 10, 0};
  for (int out = 1; out >= 0; --out) {
    for (int call = 0; call < 10; ++call) {
      const double angle = out ? angles[call] : angles[9 - call];
      SCOPED_TRACE((out ? "out, call " : "in, call ") + std::to_string(call));
      // The screen is drawn afresh every frame; at 16 and 32 bits DirectDraw blends its
      // snapshot of the first call instead, so later frames are drawn black.
      DDFillPal(&BackBuffer, !d3d_ && bpp != 8 && call > 0 ? kBlack : kWhite);
      const bool done = out ? FadeOut() : FadeIn();
      EXPECT_EQ(done, call == 9);
      const uint32_t got = ReadBack(&BackBuffer, 1, 1, 300, 200)[0];
      if (d3d_) {
        const int v = 255 - FadeQuadAlpha(angle);
        EXPECT_TRUE(Near(got, DecodeRgb(uint8_t(v), uint8_t(v), uint8_t(v)), bpp == 16 ? 1 : 2))
            << std::hex << got;
      } else if (bpp == 8) {
        // The picture keeps its indices; the palette carries the fade.
        EXPECT_EQ(got, kWhite);
        const int level = FadeLevel(angle);
        const uint8_t expected = uint8_t((g_DDPalette[kWhite].red * level) >> 8);
        EXPECT_EQ(g_DDPaletteWork[kWhite].red, expected);
        PALETTEENTRY shown = {};
        ASSERT_TRUE(SUCCEEDED(lpDDPalette->GetEntries(0, kWhite, 1, &shown)));
        EXPECT_EQ(shown.peRed, expected);
      } else {
        MemorySurface white(1, 1, bpp), expected(1, 1, bpp);
        white.Set(0, 0, PaletteFillValue(kWhite));
        FadePixels(expected.view, FadeLevel(angle), 0, 0, 0, white.view, SurfaceChannels);
        DDSurfaceLock lock;
        ASSERT_TRUE(lock.Lock(&BackBuffer));
        EXPECT_EQ(Raw(lock, 300, 200) & 0xFFFFFF, expected.At(0, 0) & 0xFFFFFF);
      }
    }
  }
  if (bpp == 8) std::copy(g_DDPalette, g_DDPalette + 256, g_DDPaletteWork);
}

TEST_P(EffectTest, FinishFlagDrawsTheEndAtOnce) {
  DDFillPal(&BackBuffer, kWhite);
  EXPECT_TRUE(FadeOut(1));
  if (g_DDParam.nBpp == 8 && !d3d_) {
    EXPECT_EQ(g_DDPaletteWork[kWhite].red, 0);
  } else {
    EXPECT_TRUE(Near(ReadBack(&BackBuffer, 1, 1, 10, 10)[0], DecodeRgb(0, 0, 0), 1));
  }
  // The next fade starts again at its beginning, with a new snapshot.
  // (Level 256 at 16 bits expands and compresses each channel, which may lose one step.)
  DDFillPal(&BackBuffer, kRed);
  EXPECT_FALSE(FadeOut());
  EXPECT_TRUE(Near(ReadBack(&BackBuffer, 1, 1, 10, 10)[0], DecodePalette(kRed), 1));
  EXPECT_TRUE(FadeOut(1));
  DDFillPal(&BackBuffer, kWhite);
  EXPECT_TRUE(FadeIn(1));
  if (!d3d_ && g_DDParam.nBpp != 8) {
    EXPECT_TRUE(Near(ReadBack(&BackBuffer, 1, 1, 10, 10)[0], DecodePalette(kWhite), 1));
  }
  std::copy(g_DDPalette, g_DDPalette + 256, g_DDPaletteWork);
}

TEST_P(EffectTest, SurfaceFadeAndPaletteRotationPerPath) {
  if (d3d_) {
    EXPECT_EQ(DDFade_UnPal(&BackBuffer, 0, 0, 0, 0, &DDWorkSD), 1);
    EXPECT_NE(ErrorLogText().find("D3DではDDFade_UnPalは未対応"), std::string::npos);
  } else if (g_DDParam.nBpp != 8) {
    DDFillPal(&system_, kWhite);
    EXPECT_EQ(LockedMismatches(
                  &system_, &picture_,
                  [&] { EXPECT_EQ(DDFade_UnPal(&system_, 100, 255, 0, 0, &picture_), 1); },
                  [](const PixelView& d, const PixelView& s, const PixelRules& r) {
                    FadePixels(d, 100, 255, 0, 0, s, r.channels);
                  }),
              0);
  }
  PalEntry rotated[256];
  DDRotatePalette(rotated, 208, 211, 1, 1, g_DDPalette);
  EXPECT_EQ(rotated[208].red, g_DDPalette[209].red);
  EXPECT_EQ(rotated[211].blue, g_DDPalette[208].blue);
}

TEST_P(EffectTest, FadeInVirtualModeDarkensTheVirtualBackBuffer) {
  if (!d3d_) GTEST_SKIP() << "the virtual back buffer exists on Direct3D only";
  if (!VirBackBuffer.lpDT->bRenderTarget) {
    // This device keeps the virtual back buffer in system memory: the quad cannot be drawn
    // there, but the fade still ends instead of waiting for good.
    DDSetVirBackBuffer(1);
    EXPECT_TRUE(FadeOut(1));
    DDSetVirBackBuffer(0);
    return;
  }
  DDFillPal(&BackBuffer, kWhite);
  DDSetVirBackBuffer(1);
  DDFillPal(&BackBuffer, kWhite);
  EXPECT_TRUE(FadeOut(1));
  EXPECT_TRUE(Near(ReadBack(&VirBackBuffer, 1, 1, 5, 5)[0], DecodeRgb(0, 0, 0), 1));
  DDSetVirBackBuffer(0);
  EXPECT_TRUE(Near(ReadBack(&BackBuffer, 1, 1, 5, 5)[0], DecodeRgb(0, 0, 0), 1));
}

// ---- Blending blits ----

TEST_P(EffectTest, TintTowardAPaletteColour) {
  const int bpp = g_DDParam.nBpp;
  if (bpp == 8) {
    ASSERT_TRUE(DDLoadBlendTable(g_DDBlendTable, "bmp\\hbt\\hbt00.dat"));
  }
  for (int level : {1, 2, 4}) {
    for (const Pair& p : Pairs()) {
      SCOPED_TRACE(std::string(p.name) + " level " + std::to_string(level));
      DDFillPal(p.dst, kWhite);
      auto op = [&] {
        EXPECT_TRUE(DDTintBlt(p.dst, 8, 4, kW, kH, p.src, 0, 0, 1, g_DDPaletteWork, g_DDBlendTable,
                              kRed, level));
      };
      if (!DrawsQuad(p)) {
        EXPECT_EQ(
            LockedMismatches(p.dst, p.src, op,
                             [&](const PixelView& d, const PixelView& s, const PixelRules& r) {
                               TintPixels(d, s, {8, 4, kW, kH, 0, 0, false, false, true}, r,
                                          g_DDPaletteWork, kRed, level, g_DDBlendTable);
                             }),
            0);
        continue;
      }
      op();
      // The quad keeps 128, 80 or 48 / 255 of the picture and takes the rest of the colour.
      const double keep = (level == 1 ? 128 : level == 2 ? 80 : 16) / 255.0;
      int k[3];
      Channels(DecodePalette(kRed), k);
      std::vector<uint32_t> got = ReadBack(p.dst, kW + 8, kH + 4);
      int wrong = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          int c[3], mix[3];
          Channels(PictureColour(x, y), c);
          for (int n = 0; n < 3; ++n) mix[n] = int(c[n] * keep + k[n] * (1 - keep));
          const uint32_t expected = Transparent(x, y) ? DecodePalette(kWhite) : Encode(mix);
          if (!Near(got[size_t(y + 4) * (kW + 8) + x + 8], expected, bpp == 16 ? 1 : 2)) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_P(EffectTest, HalfTransparentCopies) {
  const int bpp = g_DDParam.nBpp;
  if (bpp == 8) {
    ASSERT_TRUE(DDLoadBlendTable(g_DDBlendTable, "bmp\\hbt\\hbt00.dat"));
  }
  for (const Pair& p : Pairs()) {
    for (int alpha : {0, 128, 200, 255}) {
      SCOPED_TRACE(std::string(p.name) + " alpha " + std::to_string(alpha));
      DDFillPal(p.dst, kBlack);
      DDFillRectPal(p.dst, 0, 0, 40, 96, kWhite);
      auto op = [&] {
        EXPECT_TRUE(DDAlphaBlt(p.dst, 8, 4, kW, kH, p.src, 0, 0, 1, g_DDBlendTable, alpha));
      };
      if (!DrawsQuad(p)) {
        // Every locked path mixes half and half whatever the alpha.
        EXPECT_EQ(
            LockedMismatches(
                p.dst, p.src, op,
                [&](const PixelView& d, const PixelView& s, const PixelRules& r) {
                  AlphaPixels(d, s, {8, 4, kW, kH, 0, 0, false, false, true}, r, g_DDBlendTable);
                }),
            0);
        continue;
      }
      std::vector<uint32_t> before = ReadBack(p.dst, kW + 8, kH + 4);
      op();
      std::vector<uint32_t> got = ReadBack(p.dst, kW + 8, kH + 4);
      const double opacity = (255 - alpha) / 255.0;
      int wrong = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const size_t at = size_t(y + 4) * (kW + 8) + x + 8;
          int c[3], d[3], mix[3];
          Channels(PictureColour(x, y), c);
          Channels(before[at], d);
          for (int n = 0; n < 3; ++n) mix[n] = int(c[n] * opacity + d[n] * (1 - opacity) + 0.5);
          const uint32_t expected = Transparent(x, y) ? before[at] : Encode(mix);
          if (!Near(got[at], expected, bpp == 16 ? 1 : 2)) ++wrong;
        }
      EXPECT_EQ(wrong, 0);
    }
  }
  // The shorthand is alpha 128, which every locked path draws like any other alpha.
  DDFillPal(&system_, kWhite);
  DDAlphaBlt(&system_, 0, 0, kW, kH, &picture_, 0, 0, 1, g_DDBlendTable, 200);
  MemorySurface withAlpha = Snapshot(&system_);
  DDFillPal(&system_, kWhite);
  DDAlphaBltHalf(&system_, 0, 0, kW, kH, &picture_, 0, 0, 1, g_DDBlendTable);
  EXPECT_EQ(Mismatches(Snapshot(&system_), withAlpha, false), 0);
}

TEST_P(EffectTest, ColourWashOfTheScreen) {
  DDFillPal(&BackBuffer, kWhite);
  EXPECT_EQ(DDChangeColor(&BackBuffer, 0, 0, 640, 480, 55, 255, 0, 0), 1);
  const uint32_t got = ReadBack(&BackBuffer, 1, 1, 100, 100)[0];
  if (!d3d_) {
    EXPECT_EQ(got, DecodePalette(kWhite));
    EXPECT_NE(ErrorLogText().find("DDrawでは DDChangeColor("), std::string::npos);
    return;
  }
  // Alpha 255 − 55 of pure red over white.
  EXPECT_TRUE(Near(got, DecodeRgb(255, 55, 55), g_DDParam.nBpp == 16 ? 1 : 2)) << std::hex << got;
}

TEST_P(EffectTest, BlendTableFiles) {
  std::string bytes(kBlendTableSize, '\0');
  for (int i = 0; i < kBlendTableSize; ++i) bytes[i] = char(i * 7 + 3);
  WriteFileBytes("table.dat", bytes);
  WriteFileBytes("short.dat", bytes.substr(0, 100));
  std::vector<uint8_t> table(kBlendTableSize, 0xEE);
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "table.dat"));
  if (d3d_) {
    EXPECT_EQ(table[5], 0xEE) << "Direct3D reads nothing";
    EXPECT_TRUE(DDLoadBlendTable(table.data(), "missing.dat"));
    return;
  }
  EXPECT_EQ(std::string(table.begin(), table.end()), bytes);
  EXPECT_FALSE(DDLoadBlendTable(table.data(), "missing.dat"));
  // A short file loads what it has and says so in the report.
  std::fill(table.begin(), table.end(), 0xEE);
  EXPECT_TRUE(DDLoadBlendTable(table.data(), "short.dat"));
  EXPECT_EQ(table[99], uint8_t(99 * 7 + 3));
  EXPECT_EQ(table[100], 0xEE);
  EXPECT_NE(ReadFileBytes("Report_Test.txt").find("DDLoadBlendTable short.dat : 100 / 65536 bytes"),
            std::string::npos);
}

// ---- Picture effects made of blits ----

TEST_P(EffectTest, SplitWaveAndInterlaceMoveThePicture) {
  struct Case {
    const char* name;
    void (*draw)(DDSURFACEDATA* dst, DDSURFACEDATA* src);
    // Where picture pixel (x, y) lands, relative to (100, 50).
    void (*place)(int x, int y, int* dx, int* dy);
  };
  const Case cases[] = {
      {"split",
       [](DDSURFACEDATA* d, DDSURFACEDATA* s) { DDSplitBlt(d, 100, 50, kW, kH, s, 0, 0, 5, 1); },
       [](int x, int y, int* dx, int* dy) {
         *dx = x + (x < kW / 2 ? -5 : 5);
         *dy = y + (y < kH / 2 ? -5 : 5);
       }},
      {"wave of amplitude 0",
       [](DDSURFACEDATA* d, DDSURFACEDATA* s) {
         DDWaveBlt(d, 100, 50, kW, kH, 2, 0.0, 30, 4, s, 0, 0, 1, 1);
       },
       [](int x, int y, int* dx, int* dy) { *dx = x, *dy = y; }},
      {"interlace of columns",
       [](DDSURFACEDATA* d, DDSURFACEDATA* s) {
         DDInterlaceBlt(d, 100, 50, kW, kH, 8, 3, s, 0, 0, 1, 1);
       },
       [](int x, int y, int* dx, int* dy) {
         *dx = x;
         *dy = y + ((x / 8) % 2 ? -3 : 3);
       }},
  };
  for (const Case& c : cases) {
    DDFillPal(&BackBuffer, kWhite);
    c.draw(&BackBuffer, &picture_);
    std::vector<uint32_t> got = ReadBack(&BackBuffer, 200, 100);
    int wrong = 0, drawn = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int dx, dy;
        c.place(x, y, &dx, &dy);
        const uint32_t expected = Transparent(x, y) ? DecodePalette(kWhite) : PictureColour(x, y);
        if (got[size_t(50 + dy) * 200 + 100 + dx] != expected) ++wrong;
        ++drawn;
      }
    EXPECT_EQ(wrong, 0) << c.name;
    EXPECT_EQ(got[size_t(40) * 200 + 90], DecodePalette(kWhite)) << c.name;
  }
}

TEST_P(EffectTest, CircleCopiesTheDisc) {
  DDFillPal(&BackBuffer, kWhite);
  EXPECT_EQ(DDCircleBlt(&BackBuffer, 120, 60, 100, 100, 10, 1, &picture_, 32, 16, 0), 1);
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 200, 100);
  int wrong = 0;
  for (int v = -12; v <= 12; ++v)
    for (int u = -12; u <= 12; ++u) {
      const uint32_t at = got[size_t(60 + v) * 200 + 120 + u];
      const int d2 = u * u + v * v;
      // Well inside the disc the picture shows; well outside nothing was drawn.
      if (d2 <= 64 && at != PictureColour(32 + u, 16 + v)) ++wrong;
      if (d2 >= 121 && at != DecodePalette(kWhite)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(DDCircleBlt(&BackBuffer, 120, 60, 100, 100, 0, 1, &picture_, 32, 16, 0), 0);
}

TEST_P(EffectTest, CardFlipNarrowsThePicture) {
  DDFillPal(&BackBuffer, kWhite);
  // Step 8 of 64 columns: 8 columns left out on each side.
  EXPECT_EQ(DDDrawCardFlip(&BackBuffer, 100, 50, kW, kH, &picture_, 0, 0, &systemSource_, 0, 0, kW,
                           kH, 1, 8, 0),
            1);
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 200, 100);
  auto at = [&](int x, int y) { return got[size_t(y) * 200 + x]; };
  EXPECT_EQ(at(107, 60), DecodePalette(kWhite));
  EXPECT_EQ(at(156, 60), DecodePalette(kWhite));
  EXPECT_NE(at(110, 52), DecodePalette(kWhite));
  EXPECT_NE(at(153, 52), DecodePalette(kWhite));
  // Step 0 shows the first picture as it is.
  DDFillPal(&BackBuffer, kWhite);
  DDDrawCardFlip(&BackBuffer, 100, 50, kW, kH, &picture_, 0, 0, &systemSource_, 0, 0, kW, kH, 0, 0,
                 0);
  got = ReadBack(&BackBuffer, 200, 100);
  EXPECT_EQ(at(100 + 20, 50 + 10), PictureColour(20, 10));
}

// ---- Locked pixel effects ----

TEST_P(EffectTest, BlurMosaicAndLensMatchTheirArithmetic) {
  const bool eightBit = g_DDParam.nBpp == 8;
  for (const Pair& p : Pairs()) {
    SCOPED_TRACE(p.name);
    DDFillPal(p.dst, kWhite);
    EXPECT_EQ(LockedMismatches(
                  p.dst, p.src,
                  [&] { EXPECT_TRUE(DDMosaicBlt(p.dst, 10, 6, kW, kH, 3, p.src, 0, 0, 1)); },
                  [](const PixelView& d, const PixelView& s, const PixelRules& r) {
                    MosaicPixels(d, s, {10, 6, kW, kH, 0, 0, false, false, true}, 3, r);
                  }),
              0)
        << "mosaic";
    EXPECT_EQ(LockedMismatches(
                  p.dst, p.src,
                  [&] { EXPECT_TRUE(DDLensBlt(p.dst, 60, 40, 14, 6, p.src, 32, 16, 1, 1)); },
                  [](const PixelView& d, const PixelView& s, const PixelRules& r) {
                    LensPixels(d, 60, 40, 14, 6, s, 32, 16, true, true, r);
                  }),
              0)
        << "lens";
    if (eightBit) {
      MemorySurface before = Snapshot(p.dst);
      EXPECT_TRUE(DDBlurBlt(p.dst, 10, 6, kW, kH, 2, 1, p.src, 0, 0, 1));
      EXPECT_EQ(Mismatches(Snapshot(p.dst), before, false), 0);
      EXPECT_NE(ErrorLogText().find("8ビットぼかしは不可能！"), std::string::npos);
      continue;
    }
    EXPECT_EQ(LockedMismatches(
                  p.dst, p.src,
                  [&] { EXPECT_TRUE(DDBlurBlt(p.dst, 10, 6, kW, kH, 2, 1, p.src, 0, 0, 1)); },
                  [](const PixelView& d, const PixelView& s, const PixelRules& r) {
                    BlurPixels(d, s, {10, 6, kW, kH, 0, 0, false, false, true}, 2, 1, r);
                  }),
              0)
        << "blur";
  }
}

TEST_P(EffectTest, RotationLockedAndAsAQuad) {
  const int bpp = g_DDParam.nBpp;
  for (const Pair& p : Pairs()) {
    SCOPED_TRACE(p.name);
    DDFillPal(p.dst, kWhite);
    if (bpp == 8) {
      MemorySurface before = Snapshot(p.dst);
      EXPECT_TRUE(DDRotateBlt(p.dst, 80, 48, kW, kH, kW / 2, kH / 2, 30, p.src, 0, 0, 1));
      EXPECT_EQ(Mismatches(Snapshot(p.dst), before, false), 0) << "8 bits draw nothing";
      continue;
    }
    if (!DrawsQuad(p)) {
      EXPECT_EQ(
          LockedMismatches(
              p.dst, p.src,
              [&] {
                EXPECT_TRUE(DDRotateBlt(p.dst, 80, 48, kW, kH, kW / 2, kH / 2, 30, p.src, 0, 0, 1));
              },
              [](const PixelView& d, const PixelView& s, const PixelRules& r) {
                RotatePixels(d, 80, 48, kW, kH, kW / 2, kH / 2, 30, s, 0, 0, false, false, true, r);
              }),
          0);
      continue;
    }
    // The quad at 0 degrees is the picture centred on the centre point; at 90 degrees the
    // middle of a picture pixel (x, y) lands on (centre x − 1 − (y − 16), centre y + (x − 32)).
    EXPECT_TRUE(DDRotateBlt(p.dst, 80, 48, kW, kH, kW / 2, kH / 2, 0, p.src, 0, 0, 1));
    std::vector<uint32_t> got = ReadBack(p.dst, 160, 96);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (!Transparent(x, y) && got[size_t(32 + y) * 160 + 48 + x] != PictureColour(x, y))
          ++wrong;
    EXPECT_EQ(wrong, 0);
    DDFillPal(p.dst, kWhite);
    EXPECT_TRUE(DDRotateBlt(p.dst, 80, 48, kW, kH, kW / 2, kH / 2, 90, p.src, 0, 0, 1));
    got = ReadBack(p.dst, 160, 96);
    wrong = 0;
    for (int y = 4; y < kH; y += 8)
      for (int x = 4; x < kW; x += 8)
        if (!Transparent(x, y) &&
            got[size_t(48 + (x - 32)) * 160 + 79 - (y - 16)] != PictureColour(x, y))
          ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

std::string ConfigName(const ::testing::TestParamInfo<DisplayConfig>& info) {
  return ConfigTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Displays, EffectTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD, kWindow16DD, kFull16D3D,
                                           kFull32D3D, kFull8DD, kFull16DD, kFull32DD),
                         ConfigName);

}  // namespace
