// Drawing surfaces on memory device contexts, read back through their DIB bits.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "editor/controls/bmp_palette.h"
#include "editor/controls/dib_dc.h"
#include "tests/editor/controls/bmp_bytes.h"
#include "tests/support/test_support.h"

namespace {

using namespace bmp_bytes;

// The colour of a pixel of a 32-bit surface as 0xRRGGBB.
uint32_t Pixel(const cDibDC& dib, int x, int y) {
  // Row(y) points at the first byte of row y, and each pixel of a 32-bit surface takes four bytes,
  // so x * 4 reaches pixel x.
  const uint8_t* p = dib.Row(y) + x * 4;
  // Byte 2 goes to bits 16 to 23 and byte 0 to the low byte, giving 0xRRGGBB; the fourth byte is
  // ignored. For example, bytes {0x07, 0, 0, 0} read as 0x000007.
  return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
}

// These are in the 0xRRGGBB form that Pixel returns, not in COLORREF's order, so they are compared
// with Pixel results and never passed to GDI.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000;

// Every test starts from a main palette in which entry i reads back through Pixel as the number i
// in its low byte. A drawn index can then be checked directly as a colour, as 0x000007 is for
// entry 7.
class DibTest : public ::testing::Test {
 protected:
  // The palette is saved before it is overwritten so that TearDown can restore it. Recorded boxes
  // are cleared so that RecordedBoxes() holds only this test's messages.
  void SetUp() override {
    saved_ = GetMainPalette();
    ClearRecordedBoxes();
    for (int i = 0; i < 256; ++i) {
      GetMainPalette().entries[i] = PaletteColor{static_cast<uint8_t>(i), 0, 0, 0};
    }
  }
  // Restoring the palette stops the ramp and the per-test entries from reaching later tests.
  void TearDown() override { GetMainPalette() = saved_; }

  // A 32-bit surface of the colour.
  void Canvas(cDibDC& dib, int w, int h, COLORREF color) {
    // An ASSERT in a void helper returns only from the helper, so the calling test still goes on
    // after a failed Create.
    ASSERT_TRUE(dib.Create(w, h, 32, false));
    // GDI may batch drawing, so the GdiFlush after Clear is needed before the DIB bits are read
    // directly through Row.
    dib.Clear(color);
    ::GdiFlush();
  }

  // Each test gets its own temporary folder; dir_.File gives paths inside it.
  TempDir dir_{"dib_dc"};
  MainPalette saved_;
};

// Row 0 uses index 0 where x % 3 == 0 and index 255 elsewhere, and row 1 uses index 7 throughout.
// The file's palette is not used: the main palette is, except that its two ends come out black and
// white.
TEST_F(DibTest, EightBitPicturesUseTheMainPaletteWithBlackAndWhiteEnds) {
  // 30 pixels wide: every file row carries two padding bytes.
  const auto rows = Rows(30, 2, [](int x, int y) { return y == 0 ? (x % 3 == 0 ? 0 : 255) : 7; });
  const std::string path = dir_.File("pal8.bmp");
  WriteFileBytes(path, Build({30, 2, 8}, rows));
  // Entries 0 and 255 are given colours here, yet the loop below expects black and white, so the
  // ends do not come from these entries.
  GetMainPalette().entries[0] = PaletteColor{0, 0, 255, 0};  // red in the main palette
  GetMainPalette().entries[255] = PaletteColor{255, 0, 0, 0};

  cDibDC picture, screen;
  ASSERT_TRUE(picture.LoadBmpFile(path.c_str(), 8, false, 0, 0));
  EXPECT_EQ(picture.m_nWidth, 30);
  // The canvas is green so that any pixel the blit misses reads 0x00FF00, which matches neither
  // expectation.
  Canvas(screen, 30, 2, RGB(0, 255, 0));
  screen.Blt(0, 0, 30, 2, picture, 0, 0, false);
  ::GdiFlush();
  for (int x = 0; x < 30; ++x) {
    SCOPED_TRACE(x);
    // For x = 0, 3, ..., 27 the index is 0 and the pixel is black; the other 20 columns use index
    // 255 and are white.
    EXPECT_EQ(Pixel(screen, x, 0), x % 3 == 0 ? kBlack : kWhite);
    EXPECT_EQ(Pixel(screen, x, 1), 0x000007u);  // entry 7 of the main palette, not the file's
  }
  // A successful load shows no message box.
  EXPECT_TRUE(RecordedBoxes().empty());
}

// A sprite blitted through its mask over red: the key index (8 bits) or the transparent
// colour (24 bits) leaves the red; every other pixel replaces it.
TEST_F(DibTest, TransparentPixelsLeaveTheDestination) {
  // keyIndex 0 marks the 8-bit transparent index, and the project colour set below is the 24-bit
  // transparent colour.
  MainPalette& palette = GetMainPalette();
  palette.keyIndex = 0;
  palette.maskIndex = 0;  // black: the sprite's own pixels replace what lies below
  SetProjectColor(PaletteColor{255, 0, 255, 0});  // magenta
  // The explicit length of 3 is needed because the literals contain \x00 bytes, which would end a
  // plain C string early.
  const std::string magenta("\xFF\x00\xFF", 3), green("\x00\xFF\x00", 3);
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint32_t> shown;  // the row over red
  } cases[] = {
      {"8 bits", Build({4, 1, 8}, {std::string("\x00\x07\x00\x09", 4)}),
       {kRed, 0x000007u, kRed, 0x000009u}},
      {"24 bits", Build({4, 1, 24, 0, 40, 0, 0}, {magenta + green + green + magenta}),
       {kRed, 0x00FF00u, 0x00FF00u, kRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same file name is used for both cases; each case overwrites the file before loading it.
    const std::string path = dir_.File("sprite.bmp");
    WriteFileBytes(path, c.file);
    cDibDC sprite, screen;
    // The third argument is true here and false in the other load tests; with it, blitting with
    // false keeps the red under the key pixels.
    ASSERT_TRUE(sprite.LoadBmpFile(path.c_str(), 8, true, 0, 0));
    Canvas(screen, 4, 1, RGB(255, 0, 0));
    screen.Blt(0, 0, 4, 1, sprite, 0, 0, false);
    ::GdiFlush();
    std::vector<uint32_t> shown;
    for (int x = 0; x < 4; ++x) shown.push_back(Pixel(screen, x, 0));
    // Comparing whole vectors reports all four pixels in one failure. In the 8-bit case, indices
    // 0, 7, 0 and 9 give red, 0x000007, red and 0x000009.
    EXPECT_EQ(shown, c.shown);
    // Without the mask the transparent pixels show black.
    screen.Blt(0, 0, 4, 1, sprite, 0, 0, true);
    ::GdiFlush();
    // With true as the last Blt argument, x = 0 shows black in both cases, so the loaded image
    // holds black where the key was and only the mask keeps the red.
    EXPECT_EQ(Pixel(screen, 0, 0), kBlack);
  }
}

TEST_F(DibTest, RefusedFilesShowTheirMessage) {
  const std::string depth16 = dir_.File("rgb16.bmp");
  const std::string broken = dir_.File("broken.bmp");
  // A 2-pixel-wide row at 16 bits is 4 bytes, hence Rows(4, 2, ...). The load is refused for its
  // depth, with the message naming the two supported formats.
  WriteFileBytes(depth16, Build({2, 2, 16, 0, 40, 0, 0}, Rows(4, 2, [](int, int) { return 1; })));
  // Only the first 300 bytes of a valid 8-bit file are kept, so the file stops partway through.
  WriteFileBytes(broken, Build({30, 2, 8}, Rows(30, 2, [](int, int) { return 1; })).substr(0, 300));
  struct Case {
    std::string path;
    std::string text;
  } cases[] = {
      {depth16, depth16 + " の読み込みに失敗しました！\n256色と24bit色以外の形式には対応していません。"},
      {broken, broken + " が読み込めません！"},
      {dir_.File("missing.bmp"), dir_.File("missing.bmp") + " が読み込めません！"},
  };
  for (const Case& c : cases) {
    // The boxes are cleared in each iteration so that size() == 1 counts only this load's message.
    ClearRecordedBoxes();
    cDibDC dib;
    // A broken file and a missing file produce the same message; only the unsupported depth has
    // its own text.
    EXPECT_FALSE(dib.LoadBmpFile(c.path.c_str(), 8, false, 0, 0));
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, c.text);
    // A failed load leaves no device context behind.
    EXPECT_EQ(dib.m_hDC, nullptr);
  }
}

TEST_F(DibTest, EmptySurfaceNeedsNoFile) {
  // No file named E is written, yet the load succeeds. The checks below show that the last two
  // values become the width and height, 48 by 16.
  DIBLOADPARAM param{"E", 32, 1, 0, 0, 48, 16};
  cDibDC dib;
  ASSERT_TRUE(dib.LoadBmp(param));
  EXPECT_EQ(dib.m_nWidth, 48);
  EXPECT_EQ(dib.m_nHeight, 16);
  EXPECT_NE(dib.m_hMaskDC, nullptr);
  ::GdiFlush();
  // The far corner, (47, 15), is white, so the new surface starts cleared to white.
  EXPECT_EQ(Pixel(dib, 47, 15), kWhite);
}

TEST_F(DibTest, MirrorsEveryCell) {
  // 64 × 32, 32 bits: blue holds x and green holds y.
  const auto rows = Rows(64 * 4, 32, [](int b, int y) {
    return b % 4 == 0 ? b / 4 : b % 4 == 1 ? y : 0;
  });
  const std::string path = dir_.File("cells.bmp");
  WriteFileBytes(path, Build({64, 32, 32, 0, 40, 0, 0}, rows));
  struct Case {
    int cellWidth, cellHeight;
  } cases[] = {{32, 0}, {0, 16}, {32, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cellWidth << "x" << c.cellHeight);
    cDibDC dib;
    ASSERT_TRUE(dib.LoadBmpFile(path.c_str(), 32, false, c.cellWidth, c.cellHeight));
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        // With cells 32 wide, x mirrors within its cell: x = 0 reads from 31, and x = 33 reads
        // from 32 + 31 - 1 = 62.
        int fromX = c.cellWidth ? x / 32 * 32 + 31 - x % 32 : x;
        // With cells 16 high, y = 17 reads from 16 + 15 - 1 = 30.
        int fromY = c.cellHeight ? y / 16 * 16 + 15 - y % 16 : y;
        // ASSERT stops at the first wrong pixel instead of reporting up to 2048 of them.
        ASSERT_EQ(Pixel(dib, x, y), static_cast<uint32_t>(fromY << 8 | fromX)) << x << "," << y;
      }
    }
  }
}

TEST_F(DibTest, GridLinesAtEveryStepAndTheFarEdges) {
  cDibDC dib;
  Canvas(dib, 80, 40, RGB(255, 255, 255));
  // A step of 0 must draw nothing at all, which the whole-surface check below confirms.
  dib.DrawGrid(2, 3, 64, 32, 0, 32, RGB(0, 0, 0));
  ::GdiFlush();
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(Pixel(dib, x, y), kWhite) << "step 0 drew";
  }
  dib.DrawGrid(2, 3, 64, 32, 32, 32, RGB(0, 0, 0));
  ::GdiFlush();
  // Sampling at y = 20 and x = 20 avoids every expected line, so each line shows up exactly once.
  std::vector<int> columns, lines;
  for (int x = 0; x < 80; ++x) {
    if (Pixel(dib, x, 20) == kBlack) columns.push_back(x);
  }
  for (int y = 0; y < 40; ++y) {
    if (Pixel(dib, 20, y) == kBlack) lines.push_back(y);
  }
  // 2 is the origin and 34 is one step of 32 further on. 65 and 66 are 2 + 64 - 1 and 2 + 64 at
  // the far edge.
  EXPECT_EQ(columns, (std::vector<int>{2, 34, 65, 66}));
  // 3 is the origin. 35 = 3 + 32 is both the step and the far edge, and 34 = 3 + 32 - 1 sits just
  // inside it.
  EXPECT_EQ(lines, (std::vector<int>{3, 34, 35}));
  // The pen made for the grid is not kept once drawing is done.
  EXPECT_EQ(dib.m_hPen, nullptr);  // released
}

// The ink of a text drawn black on white, row by row.
std::vector<std::string> Ink(const cDibDC& dib) {
  std::vector<std::string> rows;
  // Any pixel that is not pure white counts as ink, so grey edges of glyphs show as '#' too.
  for (int y = 0; y < dib.m_nHeight; ++y) {
    std::string row;
    for (int x = 0; x < dib.m_nWidth; ++x) row += Pixel(dib, x, y) == kWhite ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

TEST_F(DibTest, TextLinesAreTwentyPixelsApart) {
  cDibDC one, two;
  Canvas(one, 40, 60, RGB(255, 255, 255));
  Canvas(two, 40, 60, RGB(255, 255, 255));
  // TRANSPARENT leaves the white background between strokes untouched, so only the glyph changes
  // pixels.
  one.TextOut(2, 0, "X", RGB(0, 0, 0), TRANSPARENT);
  two.TextOut(2, 0, "\nX", RGB(0, 0, 0), TRANSPARENT);
  ::GdiFlush();
  auto first = Ink(one), second = Ink(two);
  // The single X must differ from the shifted one; otherwise the row-by-row comparison below would
  // prove nothing.
  ASSERT_NE(first, Ink(two));
  for (int y = 0; y < 60; ++y) {
    // The first 20 rows of the second surface are blank, and every later row y equals row y - 20
    // of the first, so the newline moves the text exactly 20 pixels down.
    EXPECT_EQ(second[y], y < 20 ? std::string(40, '.') : first[y - 20]) << y;
  }
}

TEST_F(DibTest, PrintfCutsLongTexts) {
  const std::string longText(600, 'W');
  cDibDC printed, expected;
  // Both canvases are black; the expected surface gets white text, which is the colour Printf's
  // result is compared against.
  Canvas(printed, 300, 20, RGB(0, 0, 0));
  Canvas(expected, 300, 20, RGB(0, 0, 0));
  printed.Printf(0, 0, "%s", longText.c_str());
  // The reference text is the first 255 characters of the 600, so a match shows that Printf cut
  // its text to 255.
  expected.TextOut(0, 0, longText.substr(0, 255).c_str(), RGB(255, 255, 255), TRANSPARENT);
  ::GdiFlush();
  const auto ink = Ink(printed);
  EXPECT_EQ(ink, Ink(expected));
  // Guards against neither surface being drawn on: a black canvas with no text would read as all
  // '#'.
  EXPECT_NE(ink, std::vector<std::string>(20, std::string(300, '#')));  // something drawn
}

}  // namespace
