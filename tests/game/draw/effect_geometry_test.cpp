// The copies the blit-composed picture effects are made of.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "game/draw/effect_geometry.h"

bool operator==(const EffectBlit& a, const EffectBlit& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.sx == b.sx && a.sy == b.sy &&
         a.sw == b.sw && a.sh == b.sh && a.source == b.source && a.stretch == b.stretch;
}

std::ostream& operator<<(std::ostream& out, const EffectBlit& b) {
  return out << "{" << b.x << "," << b.y << " " << b.w << "x" << b.h << " from " << b.sx << ","
             << b.sy << " " << b.sw << "x" << b.sh << " source " << b.source
             << (b.stretch ? " stretched}" : "}");
}

namespace {

EffectBlit Copy(int x, int y, int w, int h, int sx, int sy) {
  return {x, y, w, h, sx, sy, w, h, 0, false};
}

TEST(Wave, AmplitudeZeroDrawsThePictureStripByStrip) {
  EXPECT_EQ(WaveBlits(100, 50, 10, 8, 3, 0.0, 45, 4, 7, 9, true),
            (std::vector<EffectBlit>{Copy(100, 50, 4, 8, 7, 9), Copy(104, 50, 4, 8, 11, 9),
                                     Copy(108, 50, 2, 8, 15, 9)}));
  EXPECT_EQ(WaveBlits(100, 50, 8, 5, 3, 0.0, 45, 2, 7, 9, false),
            (std::vector<EffectBlit>{Copy(100, 50, 8, 2, 7, 9), Copy(100, 52, 8, 2, 7, 11),
                                     Copy(100, 54, 8, 1, 7, 13)}));
}

TEST(Wave, PhaseGrowsOneStepBeforeEachStrip) {
  // One cycle over 360 columns in bands of 90: the strips sit at 90, 180, 270 and 360 degrees.
  std::vector<EffectBlit> blits = WaveBlits(0, 0, 360, 10, 1, 10.0, 0, 90, 0, 0, true);
  ASSERT_EQ(blits.size(), 4u);
  EXPECT_EQ(blits[0].y, 10);
  EXPECT_EQ(blits[1].y, 0);
  EXPECT_EQ(blits[2].y, -10);
  EXPECT_EQ(blits[3].y, 0);
  // Rows move across; the phase starts the angle.
  blits = WaveBlits(0, 0, 10, 360, 1, 10.0, 90, 90, 0, 0, false);
  EXPECT_EQ(blits[0].x, 0);
  EXPECT_EQ(blits[1].x, -10);
}

TEST(Wave, NothingForAnEmptyBandOrPicture) {
  EXPECT_TRUE(WaveBlits(0, 0, 10, 10, 1, 5.0, 0, 0, 0, 0, true).empty());
  EXPECT_TRUE(WaveBlits(0, 0, 10, 10, 1, 5.0, 0, -3, 0, 0, true).empty());
  // A picture of width 0 would divide by zero.
  EXPECT_TRUE(WaveBlits(0, 0, 0, 10, 1, 5.0, 0, 4, 0, 0, true).empty());
  EXPECT_TRUE(WaveBlits(0, 0, 10, 0, 1, 5.0, 0, 4, 0, 0, false).empty());
  // A huge amplitude stays an int offset.
  EXPECT_EQ(WaveBlits(0, 0, 360, 10, 1, 1e300, 0, 90, 0, 0, true)[0].y, 1 << 30);
}

TEST(Interlace, OddBandsFirstAndTheRemainderUntouched) {
  EXPECT_EQ(InterlaceBlits(10, 20, 100, 40, 30, 5, 1, 2, true),
            (std::vector<EffectBlit>{Copy(40, 15, 30, 40, 31, 2), Copy(10, 25, 30, 40, 1, 2),
                                     Copy(70, 25, 30, 40, 61, 2)}));
  EXPECT_EQ(InterlaceBlits(10, 20, 40, 50, 20, 5, 1, 2, false),
            (std::vector<EffectBlit>{Copy(5, 40, 40, 20, 1, 22), Copy(15, 20, 40, 20, 1, 2)}));
  EXPECT_EQ(InterlaceBlits(10, 20, 40, 50, 0, 5, 1, 2, false),
            (std::vector<EffectBlit>{Copy(10, 20, 40, 50, 1, 2)}));
  EXPECT_TRUE(InterlaceBlits(10, 20, 40, 50, -7, 5, 1, 2, false).empty());
}

TEST(CardFlip, NarrowsAndWidensBetweenTwoPictures) {
  const struct {
    int step;
    int x, w, source;
  } cases[] = {
      {0, 0, 64, 0},  {31, 31, 2, 0}, {32, 31, 2, 1},  {63, 0, 64, 1},  {64, 0, 64, 1},
      {95, 31, 2, 1}, {96, 31, 2, 0}, {127, 0, 64, 0}, {128, 0, 64, 0},
  };
  for (const auto& c : cases) {
    std::vector<EffectBlit> blits = CardFlipBlits(0, 10, 64, 32, 1, 2, 3, 4, 16, 8, c.step, 0);
    ASSERT_EQ(blits.size(), 1u);
    const EffectBlit& b = blits[0];
    EXPECT_EQ(b.x, c.x) << c.step;
    EXPECT_EQ(b.w, c.w) << c.step;
    EXPECT_EQ(b.source, c.source) << c.step;
    EXPECT_EQ(b.sx, c.source ? 3 : 1);
    EXPECT_EQ(b.sw, 16);
    EXPECT_TRUE(b.stretch);
  }
  // Direction 1 narrows the height.
  std::vector<EffectBlit> v = CardFlipBlits(0, 10, 64, 32, 1, 2, 3, 4, 16, 8, 5, 1);
  EXPECT_EQ(v[0], (EffectBlit{0, 15, 64, 22, 1, 2, 16, 8, 0, true}));
  EXPECT_TRUE(CardFlipBlits(0, 0, 64, 32, 1, 2, 3, 4, 16, 8, 5, 2).empty());
}

TEST(CardFlip, PicturesNarrowerThanTwoPixelsDoNotDivideByZero) {
  for (int w : {0, 1}) {
    std::vector<EffectBlit> blits = CardFlipBlits(5, 5, w, 8, 1, 2, 3, 4, w, 8, 17, 0);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0], (EffectBlit{5, 5, w, 8, 1, 2, w, 8, 0, true}));
  }
  EXPECT_EQ(CardFlipBlits(5, 5, 8, 1, 1, 2, 3, 4, 8, 1, 17, 1).size(), 1u);
}

TEST(Split, FourQuartersMovedApart) {
  EXPECT_EQ(SplitBlits(10, 20, 5, 3, 100, 200, 4),
            (std::vector<EffectBlit>{Copy(6, 16, 2, 1, 100, 200), Copy(16, 16, 2, 1, 102, 200),
                                     Copy(6, 25, 2, 1, 100, 201), Copy(16, 25, 2, 1, 102, 201)}));
}

TEST(Circle, SpansOfTheDiscRowByRow) {
  // Radius 3: rows 2 … −3 with half widths 2, 2, 2, 2, 2, 0 (the last draws nothing).
  std::vector<EffectBlit> blits = CircleBlits(50, 60, 100, 100, 3, 1, 20, 30, 640, false);
  std::vector<EffectBlit> expected;
  for (int i = 2; i >= -2; --i) expected.push_back(Copy(48, 60 + i, 4, 1, 18, 30 + i));
  EXPECT_EQ(blits, expected);
  // The box's half height cuts the rows; Direct3D stretches.
  blits = CircleBlits(50, 60, 100, 1, 3, 1, 20, 30, 640, true);
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].y, 60);
  EXPECT_EQ(blits[1].y, 59);
  EXPECT_TRUE(blits[0].stretch);
  EXPECT_TRUE(CircleBlits(50, 60, 100, 100, 0, 1, 20, 30, 640, false).empty());
  EXPECT_TRUE(CircleBlits(50, 60, 100, 100, 3, 0, 20, 30, 640, false).empty());
}

TEST(Circle, SpansCutToTheSourceShiftTheirDestination) {
  // Source centre 1: the spans start at source column 0 and one column further right.
  std::vector<EffectBlit> blits = CircleBlits(50, 60, 100, 100, 3, 1, 1, 30, 640, false);
  ASSERT_FALSE(blits.empty());
  EXPECT_EQ(blits[0], Copy(49, 62, 3, 1, 0, 32));
  // The right edge of the source and of the box cut the other side.
  blits = CircleBlits(50, 60, 1, 100, 3, 1, 20, 30, 640, false);
  EXPECT_EQ(blits[0], Copy(49, 62, 2, 1, 19, 32));
  blits = CircleBlits(50, 60, 100, 100, 3, 1, 638, 30, 640, false);
  EXPECT_EQ(blits[0], Copy(48, 62, 4, 1, 636, 32));
  blits = CircleBlits(50, 60, 100, 100, 3, 1, 639, 30, 640, false);
  EXPECT_EQ(blits[0], Copy(48, 62, 3, 1, 637, 32));
}

TEST(Circle, BandsAreMovedInsideTheBox) {
  // Radius 10 in bands of 4 inside a half height of 5: the first band is moved up to end
  // at the box, the last down to start at it.
  std::vector<EffectBlit> blits = CircleBlits(0, 0, 100, 5, 10, 4, 50, 50, 640, false);
  std::vector<int> rows;
  for (const EffectBlit& b : blits) {
    rows.push_back(b.y);
    EXPECT_EQ(b.h, 4);
  }
  EXPECT_EQ(rows, (std::vector<int>{1, -3, -5}));
  // Widths come from each band's middle row: offsets 3, −1 and −3.
  EXPECT_EQ(blits[0].w, 2 * 9);
  EXPECT_EQ(blits[1].w, 2 * 9);
  EXPECT_EQ(blits[2].w, 2 * 9);
}

}  // namespace
