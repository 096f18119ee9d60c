// Text through the layer's three fonts: glyphs in their cells, measuring, the growing
// full-width sheet, symbol cells, text windows, digit sheets and the debug text. Glyph
// shapes differ between font engines, so where the glyphs are is checked only as
// "something drawn inside the cell, nothing outside"; their pixels are checked to be the
// text colour and nothing else (no smoothed edge, no dimmed or tinted glyph, no
// transparent colour), with and without the glyph sheets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/draw_internal.h"  // RestoreAllFonts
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

// The colour a decoded pixel shows, as 0xRRGGBB (16 bits: the 5-bit fields): at 8 bits its
// entry of the program palette (GDI may take another entry of the same colour).
uint32_t Shown(uint32_t decoded) {
  if (g_DDParam.nBpp != 8) return decoded;
  const uint8_t* q = &ProgramColourTable()[size_t(decoded & 0xFF) * 4];
  return (uint32_t(q[2]) << 16) | (uint32_t(q[1]) << 8) | q[0];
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
  }
  void TearDown() override {
    for (Font& f : fonts_) f.Release();
    for (DDSURFACEDATA& d : g_DigitSurfaces) DDReleaseSurface(&d);
    display_.Stop();
  }
  // The fonts again, with the glyph sheets (cache) or without.
  void RecreateFonts(int cache) {
    for (int i = 0; i < kFontCount; ++i) {
      fonts_[i].Release();
      descs_[i] = g_FontDesc[i];
      descs_[i].nFastMode = cache;
    }
    ASSERT_TRUE(CreateFonts(fonts_, descs_, kFontCount));
  }

  DisplayHarness display_;
  Font fonts_[kFontCount];
  FONTDATA descs_[kFontCount];
};

// Latin capitals, a full-width character of the sheet's list and one outside it (added to
// the sheet on first use).
const char kMixedText[] = "HIJ\x83\x49\x8A\xBF";  // "HIJオ漢"
constexpr int kMixedCells = 5;

TEST_P(TextTest, EveryCharacterTakesOneCell) {
  for (int i = 0; i < kFontCount; ++i) {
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

// White text on black: every pixel of the text's cells is the background or the text
// colour, exactly, and each character sets some; with and without the glyph sheets, in the
// three fonts (the largest is the one of the headings). Then text drawn onto a keyed
// picture that is copied without the key (the options page, the title menu's box): the
// glyphs keep the text colour and the picture around them stays as it was.
TEST_P(TextTest, GlyphPixelsAreTheTextColourOnTheScreenAndOnAPicture) {
  const uint32_t background = Shown(DecodePalette(kBlack)), ink = Shown(DecodePalette(241));
  ASSERT_EQ(ink, g_DDParam.nBpp == 8 ? 0xFFFFFFu : DecodeRgb(255, 255, 255));
  for (int cache : {1, 0}) {
    ASSERT_NO_FATAL_FAILURE(RecreateFonts(cache));
    for (int i = 0; i < kFontCount; ++i) {
      const int s = descs_[i].nSpaceX;
      const int w = 40 + (kMixedCells + 1) * s, h = 40 + 2 * s;
      DDFillPal(&BackBuffer, kBlack);
      fonts_[i].Draw(&BackBuffer, 40, 40, kMixedText, 0);
      const std::vector<uint32_t> screen = ReadBack(&BackBuffer, w, h);
      ASSERT_FALSE(screen.empty());
      int other = 0;
      for (uint32_t p : screen) other += Shown(p) != background && Shown(p) != ink;
      EXPECT_EQ(other, 0) << "font " << i << " cache " << cache
                          << ": pixels neither the background nor the text colour";
      for (int c = 0; c < kMixedCells; ++c) {
        int lit = 0;
        for (int y = 40; y < 40 + s; ++y)
          for (int x = 40 + c * s; x < 40 + (c + 1) * s; ++x)
            lit += Shown(screen[size_t(y) * w + x]) == ink;
        EXPECT_GT(lit, s / 4) << "font " << i << " cache " << cache << " cell " << c;
      }
    }
  }

  constexpr int kPw = 320, kPh = 80;
  for (int i : {1, 2}) {
    DDSURFACEDATA page;
    ASSERT_TRUE(DDCreateSurface(&page, kPw, kPh, 1, 0, 0, 0, 0));
    fonts_[i].DrawWindow(&page, 1, 1, kPw - 2, kPh - 2);
    DDFillPal(&BackBuffer, kBlack);
    DDBltFast(&BackBuffer, 0, 0, kPw, kPh, &page, 0, 0, 0);
    const std::vector<uint32_t> plain = ReadBack(&BackBuffer, kPw, kPh);
    fonts_[i].Draw(&page, 16, 8, "\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93");  // "オプション"
    DDBltFast(&BackBuffer, 0, 0, kPw, kPh, &page, 0, 0, 0);
    const std::vector<uint32_t> text = ReadBack(&BackBuffer, kPw, kPh);
    DDReleaseSurface(&page);
    ASSERT_EQ(plain.size(), text.size());
    int changed = 0, wrong = 0;
    for (size_t k = 0; k < text.size(); ++k) {
      if (text[k] == plain[k]) continue;
      ++changed;
      wrong += Shown(text[k]) != ink;
    }
    EXPECT_GT(changed, 20) << "font " << i;
    EXPECT_EQ(wrong, 0) << "font " << i << ": changed pixels not in the text colour";
  }
}

// A text drawn again, as a screen does every frame, looks the same each time: the first
// drawing, the second and those after (which may copy what an earlier one drew), at a place
// inside the screen and at one cut by its left and top edges, with symbols, with and
// without the glyph sheets; and again after the fonts were restored.
TEST_P(TextTest, TextDrawnAgainLooksTheSame) {
  const char* const texts[] = {kMixedText, "ab\nXY\x82\xA0"};
  for (int cache : {0, 1}) {
    ASSERT_NO_FATAL_FAILURE(RecreateFonts(cache));
    for (int round = 0; round < 2; ++round) {
      if (round == 1) RestoreAllFonts();
      for (int i = 0; i < kFontCount; ++i) {
        for (const char* text : texts) {
          for (auto [x, y] : {std::pair{40, 40}, {-7, -5}}) {
            std::vector<uint32_t> first;
            for (int time = 0; time < 4; ++time) {
              DDFillPal(&BackBuffer, kBlack);
              fonts_[i].Draw(&BackBuffer, x, y, text, 0);
              const std::vector<uint32_t> screen = ReadBack(&BackBuffer, 240, 120);
              ASSERT_FALSE(screen.empty());
              if (time == 0) {
                first = screen;
                EXPECT_GT(Drawn(screen, 240, 0, 0, 240, 120), 0);
              } else {
                EXPECT_TRUE(screen == first) << "font " << i << " cache " << cache << " at "
                                             << x << "," << y << " drawing " << time + 1
                                             << " round " << round;
              }
            }
          }
        }
      }
    }
  }
}

// A text window drawn into a surface on one thread and copied onto the screen by another,
// as a message the game thread lays out and the pause loop's thread shows: after the
// first thread hands the drawing over, the second shows the same pixels as the first
// would, with and without the glyph sheets.
TEST_P(TextTest, ATextWindowHandedOverShowsWholeOnTheOtherThread) {
  constexpr int kW = 200, kH = 40;
  const char* const text = "Abc 123\n\x93\xfa\x96\x7b\x8c\xea!";  // "日本語!"
  for (int cache : {1, 0}) {
    ASSERT_NO_FATAL_FAILURE(RecreateFonts(cache));
    DDSURFACEDATA window;
    ASSERT_TRUE(DDCreateSurface(&window, kW, kH, 1, 0, 0, 0, 0));
    DDFillPal(&window, 0);
    fonts_[1].DrawInBox(&window, 1, 1, 0, 0, text, 0);
    DDCommitDrawing();
    const HandedOverPictures shown = ShowOnAnotherThreadAndThisOne(&window, kW, kH, 1);
    DDReleaseSurface(&window);
    ASSERT_FALSE(shown.same.empty());
    EXPECT_GT(Drawn(shown.same, kW, 0, 0, kW, kH), 200) << "cache " << cache;
    EXPECT_EQ(shown.differing, 0) << "cache " << cache;
  }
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
