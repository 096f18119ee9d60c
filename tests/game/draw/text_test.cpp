// Text through the layer's three fonts: glyphs in their cells, measuring, the growing
// full-width sheet, symbol cells, text windows, digit sheets and the debug text. Glyph
// shapes differ between font engines, so only "something drawn inside the cell, nothing
// outside" is checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "tests/game/draw/display_harness.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint8_t kBlack = 16;

// Pixels of a rectangle that differ from the background (black unless given).
int Drawn(const std::vector<uint32_t>& screen, int width, int x0, int y0, int w, int h,
          uint32_t background = DecodePalette(kBlack)) {
  return CountDiffering(screen, width, x0, y0, w, h, background);
}

// The decoded value of a cleared keyed surface: transparent black on Direct3D, the
// transparent colour on DirectDraw.
uint32_t ClearedKey() { return lpDTCon ? 0 : DecodePalette(0); }

class TextTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    ClearRecordedBoxes();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    const int entries[] = {1, 45, 50};
    ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, entries, 3));
    for (int i = 0; i < kFontCount; ++i) descs_[i] = g_FontDesc[i];
    ASSERT_TRUE(CreateFonts(fonts_, descs_, kFontCount));
    // On Direct3D at 16 bits this display makes no 16-bit render targets, so the glyph
    // sheets cannot be rendered; only the font without sheets draws there.
    sheetsWork_ = !(lpDTCon && g_DDParam.nBpp == 16);
  }
  void TearDown() override {
    for (Font& f : fonts_) f.Release();
    for (DDSURFACEDATA& d : g_DigitSurfaces) DDReleaseSurface(&d);
    display_.Stop();
  }
  bool Usable(int font) const { return sheetsWork_ || descs_[font].nFastMode == 0; }

  DisplayHarness display_;
  Font fonts_[kFontCount];
  FONTDATA descs_[kFontCount];
  bool sheetsWork_ = true;
};

TEST_P(TextTest, EveryCharacterTakesOneCell) {
  for (int i = 0; i < kFontCount; ++i) {
    if (!Usable(i)) continue;
    const int s = descs_[i].nSpaceX;
    SIZE size;
    GetTextExtentMultiline(&fonts_[i], &size, "ABC\n\x82\xA0");
    EXPECT_EQ(size.cx, 3 * s) << i;
    EXPECT_EQ(size.cy, 2 * s) << i;
    DDFillPal(&BackBuffer, kBlack);
    fonts_[i].Draw(&BackBuffer, 40, 40, "ABC\n\x82\xA0", 0);  // "ABC", line feed, "あ"
    const int w = 40 + 5 * s;
    std::vector<uint32_t> screen = ReadBack(&BackBuffer, w, 40 + 3 * s);
    ASSERT_FALSE(screen.empty());
    for (auto [col, line] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}})
      EXPECT_GT(Drawn(screen, w, 40 + col * s, 40 + line * s, s, s), 0)
          << "font " << i << " cell " << col << "," << line;
    EXPECT_EQ(Drawn(screen, w, 40 + 2 * s, 40 + s, s, s), 0) << "font " << i;
    EXPECT_EQ(Drawn(screen, w, 0, 0, w, 30), 0) << "font " << i;
    EXPECT_EQ(Drawn(screen, w, 40 + 4 * s, 40, s, 2 * s), 0) << "font " << i;
  }
}

TEST_P(TextTest, FullWidthSheetTakesANewCharacterOnce) {
  if (!sheetsWork_) GTEST_SKIP() << "no glyph sheets on this display";
  FastFont* full = fonts_[1].m_lpFastFont_FullAdd;
  ASSERT_NE(full, nullptr);
  const char kanji[] = "\x8A\xBF";  // a character outside the built-in list
  EXPECT_LT(full->Find(kanji), 0);
  const int before = full->m_nCount;
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].Draw(&BackBuffer, 40, 40, kanji, 0);
  EXPECT_EQ(full->m_nCount, before + 1);
  EXPECT_EQ(full->Find(kanji), before);
  fonts_[1].Draw(&BackBuffer, 80, 40, kanji, 0);
  EXPECT_EQ(full->m_nCount, before + 1);
  std::vector<uint32_t> screen = ReadBack(&BackBuffer, 100, 60);
  EXPECT_GT(Drawn(screen, 100, 40, 40, 16, 16), 0);
  EXPECT_GT(Drawn(screen, 100, 80, 40, 16, 16), 0);
  // The full-width space draws nothing but takes its cell.
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].Draw(&BackBuffer, 40, 40, "\x81\x40" "A", 0);
  screen = ReadBack(&BackBuffer, 100, 60);
  EXPECT_EQ(Drawn(screen, 100, 40, 40, 16, 16), 0);
  EXPECT_GT(Drawn(screen, 100, 56, 40, 16, 16), 0);
}

TEST_P(TextTest, LowerCaseLettersDrawSymbolCells) {
  if (!Usable(1)) GTEST_SKIP() << "no glyph sheets on this display";
  std::vector<uint32_t> symbol = ReadBack(&g_SurfaceData[50], 16, 16);
  ASSERT_FALSE(symbol.empty());
  const uint32_t keyTexel = ClearedKey();
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].Draw(&BackBuffer, 40, 40, "a", 0);
  std::vector<uint32_t> screen = ReadBack(&BackBuffer, 80, 60);
  int opaque = 0, wrong = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint32_t s = symbol[size_t(y) * 16 + x];
      if (s == keyTexel) continue;
      ++opaque;
      if (screen[size_t(40 + y) * 80 + 40 + x] != s) ++wrong;
    }
  EXPECT_GT(opaque, 0);
  EXPECT_EQ(wrong, 0);
}

TEST_P(TextTest, WindowsCentreOnTheirPicture) {
  DDSURFACEDATA* picture = &g_SurfaceData[45];
  std::vector<uint32_t> corner = ReadBack(picture, 1, 1);
  // The frame colour as a fill of BackBuffer leaves it.
  DDFillRectPal(&BackBuffer, 0, 0, 1, 1, 240);
  const uint32_t frame = ReadBack(&BackBuffer, 1, 1)[0];
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].DrawWindow(&BackBuffer, 10000, 100, 200, 50);
  std::vector<uint32_t> screen = ReadBack(&BackBuffer, 460, 160);
  auto at = [&](int x, int y) { return screen[size_t(y) * 460 + x]; };
  EXPECT_EQ(at(219, 120), frame);
  EXPECT_EQ(at(420, 120), frame);
  EXPECT_EQ(at(218, 120), DecodePalette(kBlack));
  EXPECT_EQ(at(220, 100), corner[0]);
  // A box sized to its text: the margin plus the text width, the text height.
  if (!Usable(1)) return;
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].DrawInBox(&BackBuffer, 50, 300, 0, 0, "AB", 8);
  screen = ReadBack(&BackBuffer, 120, 330);
  auto box = [&](int x, int y) { return screen[size_t(y) * 120 + x]; };
  EXPECT_EQ(box(49, 305), frame);
  EXPECT_EQ(box(90, 305), frame);
  EXPECT_EQ(box(91, 305), DecodePalette(kBlack));
  EXPECT_EQ(box(60, 316), frame);
}

TEST_P(TextTest, DigitSheetsHoldTenDigits) {
  ASSERT_TRUE(CreateDigitSurfaces(g_DigitSurfaces, g_DigitSurfaceFileData, 3, fonts_, descs_));
  for (int i = 0; i < kFontCount; ++i) {
    const int s = descs_[i].nSpaceX;
    EXPECT_EQ(g_DigitSurfaces[i].nWidth, 10 * s);
    EXPECT_EQ(g_DigitSurfaces[i].nHeight, descs_[i].nSpaceY);
    if (!sheetsWork_) continue;
    std::vector<uint32_t> sheet = ReadBack(&g_DigitSurfaces[i], 10 * s, s);
    for (int d = 0; d < 10; ++d)
      EXPECT_GT(Drawn(sheet, 10 * s, d * s, 0, s, s, ClearedKey()), 0) << i << ":" << d;
  }
}

TEST_P(TextTest, DebugTextUsesTheSixteenColumnSheet) {
  DDFillPal(&BackBuffer, kBlack);
  DDDrawDebugText(&BackBuffer, 10, 10, 8, 16, &g_SurfaceData[1], "A\nB");
  std::vector<uint32_t> screen = ReadBack(&BackBuffer, 40, 50);
  EXPECT_GT(Drawn(screen, 40, 10, 10, 8, 16), 0);
  EXPECT_GT(Drawn(screen, 40, 10, 26, 8, 16), 0);
  EXPECT_EQ(Drawn(screen, 40, 18, 10, 16, 32), 0);
}

// Formatted texts longer than their buffers are cut, not written beyond them.
TEST_P(TextTest, FormattedTextsAreCutToTheirBuffers) {
  if (!Usable(1)) GTEST_SKIP() << "no glyph sheets on this display";
  std::string longText(2000, 'X');
  DDFillPal(&BackBuffer, kBlack);
  fonts_[1].DrawF(&BackBuffer, 0, 40, "%s", longText.c_str());
  fonts_[1].DrawInBoxF(&BackBuffer, 0, 80, 100, 20, "%s%s", longText.c_str(), "%s");
  DDDrawDebugTextF(&BackBuffer, 0, 120, 8, 16, &g_SurfaceData[1], "%s", longText.c_str());
  std::vector<uint32_t> screen = ReadBack(&BackBuffer, 32, 140);
  EXPECT_GT(Drawn(screen, 32, 0, 40, 16, 16), 0);
  EXPECT_GT(Drawn(screen, 32, 0, 80, 16, 16), 0);
  EXPECT_GT(Drawn(screen, 32, 0, 120, 8, 16), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, TextTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD, kWindow16DD, kFull16D3D,
                                           kFull8DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

}  // namespace
