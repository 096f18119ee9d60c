// Recovery after a lost device: a reset of the Direct3D device and lost DirectDraw
// surfaces, both provoked the way a full-screen program loses its display (the program
// is deactivated and activated again), and the surfaces drawn correctly afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "tests/game/draw/display_harness.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kBlock = 2, kBlank = 67;

// The block sheet as a copy onto BackBuffer shows it.
std::vector<uint32_t> DrawnBlocks() {
  DDFillPal(&BackBuffer, 16);
  DDBltFast(&BackBuffer, 0, 0, 256, 480, &g_SurfaceData[kBlock], 0, 0, 1);
  return ReadBack(&BackBuffer, 256, 480);
}

void LoseDisplay(HWND wnd) {
  ::SendMessageA(wnd, WM_ACTIVATEAPP, FALSE, 0);
  ::SendMessageA(wnd, WM_ACTIVATEAPP, TRUE, 0);
}

class DeviceLossTest : public ::testing::Test {
 protected:
  void Prepare(const DisplayConfig& config) {
    ASSERT_TRUE(display_.Start(config)) << display_.Failure();
    const int entries[] = {kBlock, kBlank};
    ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, entries, 2));
    for (int i = 0; i < kFontCount; ++i) descs_[i] = g_FontDesc[i];
    ASSERT_TRUE(CreateFonts(fonts_, descs_, kFontCount));
    ASSERT_TRUE(CreateDigitSurfaces(g_DigitSurfaces, g_DigitSurfaceFileData, 3, fonts_, descs_));
    before_ = DrawnBlocks();
    ASSERT_FALSE(before_.empty());
    digitsBefore_ = ReadBack(&g_DigitSurfaces[1], 160, 16);
    DDFillPal(&g_SurfaceData[kBlank], 255);
  }
  // The pixels a short text with font 1 lights on black.
  int TextPixels() {
    DDFillPal(&BackBuffer, 16);
    fonts_[1].Draw(&BackBuffer, 0, 0, "AB", 0);
    return CountDiffering(ReadBack(&BackBuffer, 32, 16), 32, 0, 0, 32, 16, DecodePalette(16));
  }
  void TearDown() override {
    for (Font& f : fonts_) f.Release();
    for (DDSURFACEDATA& d : g_DigitSurfaces) DDReleaseSurface(&d);
    display_.Stop();
  }

  DisplayHarness display_;
  Font fonts_[kFontCount];
  FONTDATA descs_[kFontCount];
  std::vector<uint32_t> before_, digitsBefore_;
};

TEST_F(DeviceLossTest, Direct3DResetRecreatesEverySurface) {
  Prepare(kFull32D3D);
  LoseDisplay(display_.Window());
  EXPECT_EQ(DDFlip(60, 0, nullptr), 0);
  // The restore is asked for again while the device is not yet resettable.
  int restored = 0;
  for (int attempt = 0; attempt < 3 && !restored; ++attempt) {
    ::SendMessageA(display_.Window(), WM_ACTIVATEAPP, TRUE, 0);
    restored = DDRestoreSurface();
  }
  ASSERT_EQ(restored, 1);
  EXPECT_EQ(DDFlip(60, 0, nullptr), 1);

  EXPECT_EQ(DrawnBlocks(), before_);
  // A blank render target comes back marked lost and cleared to the key colour.
  EXPECT_EQ(g_SurfaceData[kBlank].bLost, 1);
  EXPECT_EQ(ReadBack(&g_SurfaceData[kBlank], 4, 4)[0], DecodeRgb(255, 0, 255));
  // The digit sheets are drawn again.
  EXPECT_EQ(g_DigitSurfaces[1].bLost, 0);
  EXPECT_EQ(ReadBack(&g_DigitSurfaces[1], 160, 16), digitsBefore_);
  // Text draws again.
  EXPECT_GT(TextPixels(), 0);

  std::string log = ErrorLogText();
  for (const char* line : {"Restore In", "a-", "Restore Out", "Font i = 1"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST_F(DeviceLossTest, DirectDrawRestoresAndReloadsLostSurfaces) {
  Prepare(kFull32DD);
  LoseDisplay(display_.Window());
  ASSERT_TRUE(DDIsPrimaryLost());
  EXPECT_TRUE(DDRestore());
  EXPECT_FALSE(DDIsPrimaryLost());
  EXPECT_FALSE(DDIsSurfaceLost(&g_SurfaceData[kBlock]));
  EXPECT_EQ(DrawnBlocks(), before_);
  EXPECT_EQ(g_SurfaceData[kBlank].bLost, 1);
  // The fonts' sheets are rebuilt: text draws again.
  EXPECT_GT(TextPixels(), 0);
}

}  // namespace
