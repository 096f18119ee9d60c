// A frame showing every default sheet of the program folder drawn through the layer,
// saved as a PNG picture (one per drawing path) for a person to look at. The frame is
// read back through the lock record before it is presented.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/support/test_support.h"

namespace {

// Every default sheet of the surface table: palette, debug text, blocks, the eight
// character sheets, shots, items, small items, marks, window, status bar, title, game
// modes, accessories, symbols, words, world map chips, events and background.
const int kSheets[] = {0,  1,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 40,
                       42, 43, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

class ScreenshotTest : public ::testing::TestWithParam<DisplayConfig> {};

TEST_P(ScreenshotTest, EveryDefaultSheetInOneFrame) {
  DisplayHarness display;
  ASSERT_TRUE(display.Start(GetParam())) << display.Failure();
  std::vector<int> all(kSurfaceTableSize);
  for (int i = 0; i < kSurfaceTableSize; ++i) all[i] = i;
  ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, all.data(), kSurfaceTableSize));
  FONTDATA descs[kFontCount];
  for (int i = 0; i < kFontCount; ++i) descs[i] = g_FontDesc[i];
  Font fonts[kFontCount];
  ASSERT_TRUE(CreateFonts(fonts, descs, kFontCount));

  // A grid of 5 × 5 tiles of 128 × 96; each sheet scaled to fit its tile.
  DDFillPal(&BackBuffer, 16);
  DDBeginSpriteBatch(0);
  for (size_t n = 0; n < std::size(kSheets); ++n) {
    DDSURFACEDATA* sheet = &g_SurfaceData[kSheets[n]];
    const int tx = int(n % 5) * 128, ty = int(n / 5) * 96;
    const int sw = sheet->nWidth, sh = sheet->nHeight;
    ASSERT_GT(sw, 0) << kSheets[n];
    int w = 124, h = sh * 124 / sw;
    if (h > 80) {
      h = 80;
      w = sw * 80 / sh;
    }
    DDStretchBlt(&BackBuffer, tx + 2 + (124 - w) / 2, ty + 2, w, h, sheet, 0, 0, sw, sh,
                 g_SurfaceFileData[kSheets[n]].bKeyed);
  }
  DDEndSpriteBatch();
  for (size_t n = 0; n < std::size(kSheets); ++n)
    fonts[0].DrawF(&BackBuffer, int(n % 5) * 128 + 4, int(n / 5) * 96 + 84, "%d", kSheets[n]);

  std::vector<uint8_t> rgb = ReadFrame(640, 480);
  ASSERT_FALSE(rgb.empty());
  size_t lit = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) lit += rgb[i] || rgb[i + 1] || rgb[i + 2];
  EXPECT_GT(lit, 640u * 480u / 10);
  std::string name = std::string("default_sheets_") + (lpDTCon ? "direct3d" : "directdraw") + ".png";
  WriteFileBytes(name, EncodePng(640, 480, rgb));
  EXPECT_TRUE(FileExists(name));
  if (lpDTCon) EXPECT_EQ(DDFlip(60, 0, nullptr), 1);
  else EXPECT_TRUE(DDPresent(0, 0));
  for (Font& f : fonts) f.Release();
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenshotTest, ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
