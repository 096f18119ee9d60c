// Drawing through the layer on every path, depth and mode the private X display can run:
// copies with and without the transparent colour, stretches, mirrored cells, fills,
// sprite and fill batches, locks, framed boxes, numbers and text, each drawn onto a
// sentinel colour and read back through the lock record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "tests/game/draw/display_harness.h"
#include "tests/support/test_support.h"

namespace {

// Fixture colours: program palette entries of four different ramps.
constexpr uint8_t kA = 47, kB = 156, kC = 106, kD = 78;
constexpr uint8_t kWhite = 255, kBlack = 16;

// 64 × 32: cell 0 has colour A on top, the key bottom left and B bottom right; cell 1 has
// eight columns of C, then D.
uint8_t SheetIndex(int x, int y) {
  if (x < 32) return y < 16 ? kA : x < 16 ? 0 : kB;
  return x - 32 < 8 ? kC : kD;
}

// 160 × 16: ten digit cells, each of its own colour.
uint8_t DigitIndex(int d) { return static_cast<uint8_t>(32 + d * 16 + 8); }

void WriteFixtures() {
  std::vector<uint8_t> sheet(64 * 32), digits(160 * 16);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) sheet[y * 64 + x] = SheetIndex(x, y);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 160; ++x) digits[y * 160 + x] = DigitIndex(x / 16);
  WriteIndexedBmp("sheet.bmp", 64, 32, sheet);
  WriteIndexedBmp("digits.bmp", 160, 16, digits);
}

class DrawTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    ClearRecordedBoxes();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    WriteFixtures();
    d3d_ = lpDTCon != nullptr;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sheet_, "sheet.bmp", 1, g_DDParam.nBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&digits_, "digits.bmp", 1, g_DDParam.nBpp, 0, 0, 0, 0, 0, 0, 0), 0);
    sheetPixels_ = ReadBack(&sheet_, 64, 32);
    ASSERT_EQ(sheetPixels_.size(), 64u * 32u);
    // A render target on Direct3D (video memory on DirectDraw) and a system-memory
    // surface, both keyed like the table's work surfaces.
    ASSERT_TRUE(DDCreateSurface(&target_, 256, 128, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&system_, 256, 128, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
  }
  void TearDown() override {
    if (HasFailure()) {
      std::fprintf(stderr, "%s  the sheet's pixels %s since the set-up\n",
                   display_.Describe().c_str(),
                   ReadBack(&sheet_, 64, 32) == sheetPixels_ ? "are unchanged" : "have changed");
    }
    DDReleaseSurface(&sheet_);
    DDReleaseSurface(&digits_);
    DDReleaseSurface(&target_);
    DDReleaseSurface(&system_);
    display_.Stop();
  }

  // The surfaces every copy is tried on.
  std::vector<std::pair<const char*, DDSURFACEDATA*>> Targets() {
    return {{"BackBuffer", &BackBuffer}, {"target", &target_}, {"system", &system_}};
  }

  uint32_t SheetPixel(int x, int y) const { return sheetPixels_[size_t(y) * 64 + x]; }

  // What a source pixel at the key colour leaves after a copy with flags 0: the key
  // colour on BackBuffer and DirectDraw surfaces, transparent black elsewhere.
  uint32_t KeyAfterPlainCopy(DDSURFACEDATA* dst) const {
    if (!d3d_) return DecodePalette(0);
    return dst == &BackBuffer ? DecodeRgb(255, 0, 255) : 0;
  }

  // Wine's DirectDraw filters stretched copies between neighbouring source pixels, so on
  // that path only the pixels inside runs of one colour are compared exactly.
  bool Comparable(int sx, int sy) const {
    if (d3d_) return true;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int x = std::clamp(sx + dx, 0, 63), y = std::clamp(sy + dy, 0, 31);
        if (SheetIndex(x, y) != SheetIndex(sx, sy)) return false;
      }
    return true;
  }

  DisplayHarness display_;
  bool d3d_ = false;
  DDSURFACEDATA sheet_, digits_, target_, system_;
  std::vector<uint32_t> sheetPixels_;
};

TEST_P(DrawTest, CopiesWithAndWithoutTheTransparentColour) {
  for (auto& [name, dst] : Targets()) {
    DDFillPal(dst, kWhite);
    DDBltFast(dst, 8, 4, 32, 32, &sheet_, 0, 0, 1);
    DDBltFast(dst, 48, 4, 32, 32, &sheet_, 0, 0, 0);
    DDBltFast(dst, 96, 4, 0, 32, &sheet_, 0, 0, 0);  // zero width: nothing
    std::vector<uint32_t> got = ReadBack(dst, 140, 40);
    ASSERT_FALSE(got.empty()) << name;
    auto at = [&](int x, int y) { return got[size_t(y) * 140 + x]; };
    int wrong = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const bool key = SheetIndex(x, y) == 0;
        uint32_t keyed = key ? DecodePalette(kWhite) : SheetPixel(x, y);
        uint32_t plain = key ? KeyAfterPlainCopy(dst) : SheetPixel(x, y);
        if (at(8 + x, 4 + y) != keyed || at(48 + x, 4 + y) != plain) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_EQ(at(7, 4), DecodePalette(kWhite)) << name;
    EXPECT_EQ(at(40, 36), DecodePalette(kWhite)) << name;
    EXPECT_EQ(at(96, 10), DecodePalette(kWhite)) << name;
  }
}

// A run of one cell gives the pixels of single keyed copies, clipped at either edge, and
// follows the source when its pixels change between two runs.
TEST_P(DrawTest, CellRunGivesThePixelsOfSingleCopies) {
  for (const bool filled : {false, true}) {
    if (filled) DDFillRectPal(&sheet_, 0, 0, 32, 32, kC);
    // Screen x 0 shows the cell's x 12 (the key before the fill), x w - 5 its x 31.
    const std::vector<uint32_t> cell = ReadBack(&sheet_, 32, 32);
    ASSERT_EQ(cell.size(), 32u * 32u);
    const uint32_t left = filled ? cell[20 * 32 + 12] : DecodePalette(kWhite);
    const uint32_t right = cell[20 * 32 + 31];
    for (auto& [name, dst] : Targets()) {
      const int w = dst->nWidth;
      DDFillPal(dst, kWhite);
      for (const int x : {-12, w - 100}) {
        DDBltCellRun(dst, x, 4, 32, 32, 5, &sheet_, 0, 0);
        for (int i = 0; i < 5; ++i) DDBltFast(dst, x + 32 * i, 40, 32, 32, &sheet_, 0, 0, 1);
      }
      std::vector<uint32_t> got = ReadBack(dst, w, 72);
      ASSERT_FALSE(got.empty()) << name;
      int differing = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < w; ++x)
          if (got[size_t(4 + y) * w + x] != got[size_t(40 + y) * w + x]) ++differing;
      EXPECT_EQ(differing, 0) << name << (filled ? " filled" : "");
      EXPECT_EQ(got[size_t(4 + 20) * w], left) << name << (filled ? " filled" : "");
      EXPECT_EQ(got[size_t(4 + 20) * w + w - 5], right) << name << (filled ? " filled" : "");
    }
  }
}

TEST_P(DrawTest, StretchDoublesEveryPixel) {
  for (auto& [name, dst] : Targets()) {
    DDFillPal(dst, kWhite);
    DDStretchBlt(dst, 0, 0, 128, 64, &sheet_, 0, 0, 64, 32, 0);
    std::vector<uint32_t> got = ReadBack(dst, 130, 66);
    ASSERT_FALSE(got.empty()) << name;
    int wrong = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 128; ++x) {
        if (!Comparable(x / 2, y / 2)) continue;
        uint32_t expected = SheetIndex(x / 2, y / 2) == 0 ? KeyAfterPlainCopy(dst)
                                                           : SheetPixel(x / 2, y / 2);
        if (got[size_t(y) * 130 + x] != expected) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << name;
    EXPECT_EQ(got[size_t(64) * 130 + 128], DecodePalette(kWhite)) << name;
  }
}

// A cell copied from the mirrored view of a sheet shows the plain cell flipped: on
// Direct3D the view shares the plain texture and flips the texture coordinates; on
// DirectDraw it holds mirrored pixels.
TEST_P(DrawTest, MirroredViewFlipsOneCell) {
  DDSURFACEDATA mirrored;
  ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "sheet.bmp", 1, g_DDParam.nBpp, 0, 0, d3d_ ? 1 : 0,
                                    0, 32, 0, 0),
            0);
  if (d3d_) mirrored.lpShared = &sheet_;
  DDFillPal(&BackBuffer, kWhite);
  DDBltFast(&BackBuffer, 0, 0, 32, 32, &mirrored, 32, 0, 1);
  DDBltFast(&BackBuffer, 40, 0, 16, 16, &mirrored, 48, 0, 1);  // the right half of a cell
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 64, 32);
  ASSERT_FALSE(got.empty());
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (got[size_t(y) * 64 + x] != SheetPixel(32 + 31 - x, y)) ++wrong;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (got[size_t(y) * 64 + 40 + x] != SheetPixel(32 + 15 - x, y)) ++wrong;
  EXPECT_EQ(wrong, 0);
  DDReleaseSurface(&mirrored);
  // Releasing the view leaves the plain sheet drawable.
  EXPECT_TRUE(d3d_ ? sheet_.lpDT->lpTexture != nullptr : sheet_.lpDD->lpSurface != nullptr);
}

TEST_P(DrawTest, FillsInPaletteColours) {
  for (auto& [name, dst] : Targets()) {
    DDFillPal(dst, kBlack);
    DDFillRectPal(dst, 4, 6, 10, 8, kWhite);
    DDFillRectPal(dst, -5, -5, 8, 8, kWhite);  // cut at the top-left corner
    std::vector<uint32_t> got = ReadBack(dst, 20, 20);
    ASSERT_FALSE(got.empty()) << name;
    auto at = [&](int x, int y) { return got[size_t(y) * 20 + x]; };
    EXPECT_EQ(at(4, 6), DecodePalette(kWhite)) << name;
    EXPECT_EQ(at(13, 13), DecodePalette(kWhite)) << name;
    EXPECT_EQ(at(14, 13), DecodePalette(kBlack)) << name;
    EXPECT_EQ(at(4, 14), DecodePalette(kBlack)) << name;
    EXPECT_EQ(at(0, 0), DecodePalette(kWhite)) << name;
    EXPECT_EQ(at(3, 3), DecodePalette(kBlack)) << name;
  }
}

TEST_P(DrawTest, PaletteColourAbove255FillsZeroAndIsLogged) {
  DDFillPal(&target_, kWhite);
  DDFillRectPal(&target_, 0, 0, 4, 4, 256);
  std::vector<uint32_t> got = ReadBack(&target_, 8, 8);
  ASSERT_FALSE(got.empty());
  // Zero is transparent black on a Direct3D surface, palette colour 0 on DirectDraw.
  EXPECT_EQ(got[0], d3d_ ? 0u : DecodePalette(0));
  EXPECT_EQ(got[5 * 8 + 5], DecodePalette(kWhite));
  EXPECT_NE(ErrorLogText().find("PalNumToRGB(DWORD dwPalNum) Err dwPalNum = 256"), std::string::npos);
}

// With a sorting batch the copies from unregistered sheets are drawn first, so the
// registered sheet ends on top; DirectDraw draws at once, in call order.
TEST_P(DrawTest, SortedSpriteBatchDrawsRegisteredSheetsLast) {
  DDFillPal(&BackBuffer, kWhite);
  DDBeginSpriteBatch(1);
  DDAddSpriteTexture(&digits_);
  DDBltFast(&BackBuffer, 0, 0, 16, 16, &digits_, 0, 0, 1);
  DDBltFast(&BackBuffer, 0, 0, 16, 16, &sheet_, 0, 0, 1);
  DDEndSpriteBatch();
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 16, 16);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[8 * 16 + 8], d3d_ ? ReadBack(&digits_, 1, 1)[0] : SheetPixel(8, 8));
  // Reopening an open batch drops what it recorded.
  DDFillPal(&BackBuffer, kWhite);
  DDBeginSpriteBatch(0);
  DDBltFast(&BackBuffer, 0, 0, 16, 16, &sheet_, 0, 0, 1);
  DDBeginSpriteBatch(0);
  DDEndSpriteBatch();
  EXPECT_EQ(ReadBack(&BackBuffer, 16, 16)[8 * 16 + 8],
            d3d_ ? DecodePalette(kWhite) : SheetPixel(8, 8));
}

// A draw outside an open batch, and a read of the pixels, come after the copies the batch
// recorded before them.
TEST_P(DrawTest, DrawsOutsideAnOpenBatchFollowItsCopies) {
  DDFillPal(&BackBuffer, kBlack);
  DDBeginSpriteBatch(0);
  DDBltFast(&BackBuffer, 0, 0, 16, 16, &sheet_, 0, 0, 0);
  DDFillRectPal(&BackBuffer, 0, 0, 8, 16, kWhite);
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 16, 16);
  DDEndSpriteBatch();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[8 * 16 + 4], DecodePalette(kWhite));
  EXPECT_EQ(got[8 * 16 + 12],
            SheetIndex(12, 8) == 0 ? KeyAfterPlainCopy(&BackBuffer) : SheetPixel(12, 8));
  EXPECT_EQ(ReadBack(&BackBuffer, 16, 16), got);
}

// 20,000 copies of one sheet form one group larger than a 16-bit index buffer holds.
TEST_P(DrawTest, SpriteBatchLargerThanOneIndexBuffer) {
  constexpr int kCount = 20000, kWidth = 200;
  DDFillPal(&BackBuffer, kWhite);
  DDBeginSpriteBatch(0);
  for (int i = 0; i < kCount; ++i)
    DDBltFast(&BackBuffer, i % kWidth, 100 + i / kWidth, 1, 1, &sheet_, 40 + i % 4, i % 32, 1);
  DDEndSpriteBatch();
  std::vector<uint32_t> got = ReadBack(&BackBuffer, kWidth, 100 + kCount / kWidth + 1);
  ASSERT_FALSE(got.empty());
  int wrong = 0;
  for (int i = 0; i < kCount; ++i)
    if (got[size_t(100 + i / kWidth) * kWidth + i % kWidth] != SheetPixel(40 + i % 4, i % 32))
      ++wrong;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(got[size_t(100 + kCount / kWidth) * kWidth], DecodePalette(kWhite));
}

TEST_P(DrawTest, FillBatchDrawsEveryRecord) {
  DDFillPal(&BackBuffer, kBlack);
  DDBeginFillBatch();
  for (int i = 0; i < 300; ++i) DDFillRectPal(&BackBuffer, (i % 30) * 4, (i / 30) * 4, 2, 2, kWhite);
  DDEndFillBatch();
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 120, 40);
  ASSERT_FALSE(got.empty());
  int wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) {
      bool filled = x % 4 < 2 && y % 4 < 2;
      if (got[size_t(y) * 120 + x] != DecodePalette(filled ? kWhite : kBlack)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

// Pixels written through the lock are what the surface holds afterwards and what a copy
// from it draws; a second unlock is harmless.
TEST_P(DrawTest, LockWritesAndReadsPixels) {
  for (auto& [name, sd] : Targets()) {
    DDFillPal(sd, kBlack);
    std::vector<uint32_t> written;
    {
      DDSurfaceLock lock;
      ASSERT_TRUE(lock.Lock(sd)) << name;
      PixelView v = lock.View();
      EXPECT_EQ(v.depth, g_DDParam.nBpp);
      EXPECT_GE(v.pitch, v.width);
      for (int x = 0; x < 16; ++x) PutPixel(v, x, 2, GetPixel(v, 0, 0) + 0x10101 * (x + 1));
      for (int x = 0; x < 16; ++x) written.push_back(Decode(lock, x, 2));
      DDUnlock(lock);
      DDUnlock(lock);
      EXPECT_EQ(lock.m_lpSD, nullptr);
    }
    std::vector<uint32_t> again = ReadBack(sd, 16, 3);
    ASSERT_FALSE(again.empty()) << name;
    for (int x = 0; x < 16; ++x) EXPECT_EQ(again[2 * 16 + x], written[x]) << name << " " << x;
    if (sd != &BackBuffer) {
      DDFillPal(&BackBuffer, kBlack);
      DDBltFast(&BackBuffer, 0, 0, 16, 3, sd, 0, 0, 0);
      std::vector<uint32_t> drawn = ReadBack(&BackBuffer, 16, 3);
      for (int x = 0; x < 16; ++x) EXPECT_EQ(drawn[2 * 16 + x], written[x]) << name << " " << x;
    }
  }
}

TEST_P(DrawTest, FramedPictureAndNumbers) {
  DDFillPal(&BackBuffer, kWhite);
  DDBltFramed(&BackBuffer, 10, 10, 100, 50, &sheet_, 2, kBlack);
  std::vector<uint32_t> got = ReadBack(&BackBuffer, 120, 70);
  ASSERT_FALSE(got.empty());
  auto at = [&](int x, int y) { return got[size_t(y) * 120 + x]; };
  for (auto [x, y] : {std::pair{8, 8}, {111, 61}, {8, 61}, {111, 8}, {9, 30}, {60, 60}})
    EXPECT_EQ(at(x, y), DecodePalette(kBlack)) << x << "," << y;
  EXPECT_EQ(at(7, 8), DecodePalette(kWhite));
  EXPECT_EQ(at(112, 61), DecodePalette(kWhite));
  EXPECT_EQ(at(10, 10), SheetPixel(0, 0));
  EXPECT_EQ(at(50, 30), SheetPixel(40, 20));
  EXPECT_EQ(at(90, 50), DecodePalette(kWhite));  // beyond the 64 × 32 picture

  std::vector<uint32_t> digit(10);
  {
    std::vector<uint32_t> cells = ReadBack(&digits_, 160, 16);
    for (int d = 0; d < 10; ++d) digit[d] = cells[8 * 160 + d * 16 + 8];
  }
  struct Case {
    uint32_t number;
    int count, centre;
    std::vector<std::pair<int, int>> cells;  // (x of a cell, digit)
    int emptyX;
  } cases[] = {
      {0, 1, 0, {{200, 0}}, 216},
      {42, 5, 0, {{248, 4}, {264, 2}}, 232},
      {42, 5, 1, {{224, 4}, {240, 2}}, 208},
      {12345, 3, 0, {{200, 1}, {216, 2}, {232, 3}, {248, 4}, {264, 5}}, 280},
  };
  for (const Case& c : cases) {
    DDFillPal(&BackBuffer, kWhite);
    DDDrawNumber(&BackBuffer, 200, 20, 16, 16, &digits_, 0, 0, 0, c.number, c.count, c.centre);
    std::vector<uint32_t> row = ReadBack(&BackBuffer, 300, 40);
    for (auto [x, d] : c.cells) EXPECT_EQ(row[28 * 300 + x + 8], digit[d]) << c.number << " at " << x;
    EXPECT_EQ(row[28 * 300 + c.emptyX + 8], DecodePalette(kWhite)) << c.number;
  }
}

// Copies into a surface on one thread, shown by another once the first has handed the
// drawing over, as a nested frame loop's thread shows what the game thread drew before it
// waited: the other thread shows every copy, the same pixels as the drawing thread itself.
// Each kind of copy alone, with the transparent colour: a fast copy, a copy and a
// stretched copy, each into a surface of its own. The drawing thread draws nothing else,
// since a surface it filled or read back would finish its copies with it: the surfaces
// come filled from a third thread that handed them over, and the picture copied was drawn
// in an earlier frame, which on DirectDraw its present finished, not a read-back (Wine's
// DirectDraw copies between two surfaces read back since they last changed on the
// processor, at once). Copies without the transparent colour are left out: the software
// renderer of the test display carries them out at once, so they show with or without
// the hand-over.
TEST_P(DrawTest, CopiesHandedOverShowWholeOnTheOtherThread) {
  constexpr int kW = 144, kH = 72;
  const struct Copy {
    const char* name;
    bool fast;
    int sw, sh;  // the picture's rectangle copied into 128 × 64
  } copies[] = {{"fast copy", true, 128, 64}, {"copy", false, 128, 64},
                {"stretched copy", false, 64, 32}};
  DDSURFACEDATA picture, handed[3];
  ASSERT_TRUE(DDCreateSurface(&picture, 128, 64, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  DDStretchBlt(&picture, 0, 0, 128, 64, &sheet_, 0, 0, 64, 32, 0);
  DDPresent(0, 1);
  bool made = true;
  std::thread([&] {
    for (DDSURFACEDATA& sd : handed) {
      made = DDCreateSurface(&sd, kW, kH, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0) && made;
      DDFillPal(&sd, kWhite);
    }
    DDCommitDrawing();
  }).join();
  ASSERT_TRUE(made);
  for (int i = 0; i < 3; ++i) {
    const Copy& copy = copies[i];
    DDSURFACEDATA* dst = &handed[i];
    DDCommitDrawing();  // this thread's showing of the case before
    if (copy.fast) DDBltFast(dst, 8, 4, 128, 64, &picture, 0, 0, 1);
    else DDStretchBlt(dst, 8, 4, 128, 64, &picture, 0, 0, copy.sw, copy.sh, 1);
    DDCommitDrawing();
    const HandedOverPictures shown = ShowOnAnotherThreadAndThisOne(dst, kW, kH, 0);
    ASSERT_FALSE(shown.same.empty()) << copy.name;
    EXPECT_GT(CountDiffering(shown.same, kW, 8, 4, 128, 64, DecodePalette(kWhite)), 4000)
        << copy.name;
    EXPECT_EQ(shown.differing, 0) << copy.name << ": pixels the other thread shows otherwise";
  }
  for (DDSURFACEDATA& sd : handed) DDReleaseSurface(&sd);
  DDReleaseSurface(&picture);
}

// The virtual back buffer exists on Direct3D only.
class VirtualBackBufferTest : public DrawTest {};

TEST_P(VirtualBackBufferTest, TakesTheDrawingUntilSwitchedOff) {
  DDFillPal(&BackBuffer, kBlack);
  DDSetVirBackBuffer(1);
  DDFillRectPal(&BackBuffer, 0, 0, 8, 8, kWhite);
  EXPECT_EQ(ReadBack(&VirBackBuffer, 8, 8)[0], DecodePalette(kWhite));
  DDSetVirBackBuffer(0);
  EXPECT_EQ(ReadBack(&BackBuffer, 8, 8)[0], DecodePalette(kWhite));
}

// The transparent colour on each path and depth: from the top-left pixel of Palette.bmp
// (as the harness set it at start), then given as red, green and blue.
TEST_P(DrawTest, TransparentColourOfEachPathAndDepth) {
  const int bpp = g_DDParam.nBpp;
  const std::vector<uint8_t>& table = ProgramColourTable();
  const uint8_t r0 = table[2], g0 = table[1], b0 = table[0];  // entry 0: the key
  // The top-left pixel of Palette.bmp as a surface of this depth. On Direct3D at 16 bits
  // the loader has already turned the key colour into the transparent texel, so the
  // pixel is taken from the colour (entry 0 is a pure colour: every rounding agrees).
  uint32_t topLeft = 0;
  if (d3d_ && bpp == 16) {
    topLeft = 0x8000u | (r0 >> 3) << 10 | (g0 >> 3) << 5 | (b0 >> 3);
  } else {
    DDSURFACEDATA palette;
    ASSERT_EQ(DDCreateSurfaceFromFile(&palette, "bmp\\plt\\Palette.bmp", 0, bpp, 1,
                                      DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0),
              0);
    {
      DDSurfaceLock lock;
      ASSERT_TRUE(lock.Lock(&palette));
      topLeft = Raw(lock, 0, 0);
    }
    DDReleaseSurface(&palette);
  }
  auto expectTriple = [](const RGBTRIPLE& t, int r, int g, int b) {
    EXPECT_EQ(t.rgbtRed, r);
    EXPECT_EQ(t.rgbtGreen, g);
    EXPECT_EQ(t.rgbtBlue, b);
  };
  // A 16-bit layout with a 6-bit green (the DirectDraw full-screen one) or 5 bits each.
  const bool green6 = SurfaceChannels.dwMaskG == 63;

  if (d3d_ && bpp == 32) {
    expectTriple(lpDTCon->rgbTransmit, r0, g0, b0);
    EXPECT_EQ(lpDTCon->dwKeyArgb, D3DCOLOR_ARGB(255, r0, g0, b0));
    EXPECT_EQ(lpDTCon->wTransmit_16, 0);
    EXPECT_EQ(g_dwTransparent, 0u);
  } else if (d3d_) {
    // The pixel's field values, unexpanded, and the pixel with its alpha bit.
    ASSERT_FALSE(green6);
    const int r = (topLeft >> 10) & 31, g = (topLeft >> 5) & 31, b = topLeft & 31;
    EXPECT_EQ(g_dwTransparent, topLeft);
    expectTriple(lpDTCon->rgbTransmit, r, g, b);
    EXPECT_EQ(lpDTCon->dwKeyArgb, D3DCOLOR_ARGB(255, r, g, b));
    EXPECT_EQ(lpDTCon->wTransmit_16, (topLeft & 0x7FFF) | 0x8000);
    // The 8-bit bitmap's colour-table entry 0 is the key of 16-bit file textures.
    expectTriple(lpDTCon->rgbFileKey, r0, g0, b0);
  } else if (bpp == 8) {
    EXPECT_EQ(g_dwTransparent, 0u);  // the palette index
  } else {
    EXPECT_EQ(g_dwTransparent, topLeft);
    if (bpp == 32) expectTriple(lpDDCon->rgbTransmit, r0, g0, b0);
  }
  if (d3d_) {
    EXPECT_EQ(lpDTCon->dwTransTexel32, 0u);
  }

  // Given as red, green and blue (field values on Direct3D at 16 bits).
  const uint32_t before = g_dwTransparent;
  ClearRecordedBoxes();
  if (d3d_ && bpp == 16) {
    DDSetTransmitRGB(3, 20, 7);
    expectTriple(lpDTCon->rgbTransmit, 3, 20, 7);
    EXPECT_EQ(lpDTCon->dwKeyArgb, D3DCOLOR_ARGB(255, 3, 20, 7));
    EXPECT_EQ(lpDTCon->wTransmit_16, 0x8E87);  // 3 << 10 | 20 << 5 | 7, alpha bit
    EXPECT_EQ(g_dwTransparent, before);
  } else {
    DDSetTransmitRGB(255, 128, 0);
    if (d3d_) {
      expectTriple(lpDTCon->rgbTransmit, 255, 128, 0);
      EXPECT_EQ(lpDTCon->dwKeyArgb, 0xFFFF8000u);
      EXPECT_EQ(lpDTCon->wTransmit_16, 0);
      EXPECT_EQ(g_dwTransparent, 0u);
    } else if (bpp == 32) {
      EXPECT_EQ(g_dwTransparent, 0xFF8000u);
      expectTriple(lpDDCon->rgbTransmit, 255, 128, 0);
    } else if (bpp == 16) {
      // Each channel scaled to its field: 128 is 31 of 63 or 15 of 31.
      EXPECT_EQ(g_dwTransparent, green6 ? 0xFBE0u : 0x7DE0u);
      EXPECT_NE(ErrorLogText().find("は未対応！"), std::string::npos);
    } else {
      EXPECT_EQ(g_dwTransparent, before);  // nothing at 8 bits
    }
  }
  ClearRecordedBoxes();
}

// A display's end that left the desktop at a full-screen mode, with that mode taken for
// the one a restore goes back to (Wine's registry mode): the next window display still
// starts at the desktop's own depth and draws.
TEST(DisplayHarnessTest, AWindowStartsAtTheDesktopsDepthAfterAFullScreenModeWasKept) {
  for (const DisplayConfig& config : {kWindow32D3D, kWindow32DD}) {
    SCOPED_TRACE(config.name);
    ASSERT_TRUE(SetDesktopMode(8, CDS_UPDATEREGISTRY));
    DisplayHarness display;
    const bool started = display.Start(config);
    DEVMODEA now = {};
    now.dmSize = sizeof(now);
    ::EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &now);
    EXPECT_TRUE(started) << display.Failure();
    EXPECT_EQ(now.dmBitsPerPel, 32u);
    if (started) {
      DDFillRectPal(&BackBuffer, 10, 10, 20, 20, kA);
      EXPECT_EQ(ReadBack(&BackBuffer, 1, 1, 15, 15), std::vector<uint32_t>{DecodePalette(kA)});
    }
    display.Stop();
    SetDesktopToItsOwnMode();
  }
}

std::string ConfigName(const ::testing::TestParamInfo<DisplayConfig>& info) {
  return ConfigTestName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Displays, DrawTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD, kWindow16DD, kFull16D3D,
                                           kFull32D3D, kFull8DD, kFull16DD),
                         ConfigName);
INSTANTIATE_TEST_SUITE_P(Displays, VirtualBackBufferTest,
                         ::testing::Values(kWindow32D3D, kFull16D3D), ConfigName);

}  // namespace
