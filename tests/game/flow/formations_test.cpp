// Volley geometry: the direction resolution, the six formations, the outline point and
// the aim angle, on plain values.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/flow/formations.h"
#include "project/move_shot.h"

namespace {

struct Spot {
  int32_t x, y;
  double vx, vy;
};

// A 32 x 32 shooter at screen (100, 200) facing right, the view scrolled to (320, 320).
cFormationView Shooter(int facingRight = 1) {
  cFormationView v;
  v.nLeft = 100;
  v.nTop = 200;
  v.nRight = 131;
  v.nBottom = 231;
  v.nWidth = v.nHeight = 32;
  v.bFacingRight = facingRight;
  v.dScrollX = v.dScrollY = 320;
  return v;
}

cEdShot Record(int formation, int count, int p1 = 0, int direction = 0) {
  cEdShot r;
  r.m_nFormation = static_cast<int8_t>(formation);
  r.m_nCount = static_cast<int8_t>(count);
  r.m_anFormationParam[0] = static_cast<int16_t>(p1);
  r.m_nDirection = static_cast<int8_t>(direction);
  return r;
}

std::vector<Spot> Fire(const cEdShot& record, const cFormationView& view, double speed = 4,
                       int angle = 0, const AimFunction& aim = nullptr) {
  cVolleyDesc d;
  d.dSpeed = speed;
  d.nAngle = angle;
  d.nDir = ResolveShotDirection(record.m_nDirection, view.bFacingRight, 0);
  std::vector<Spot> spots;
  RunFormation(record, d, view, aim, [&](const cVolleyDesc& at) {
    spots.push_back({at.nX, at.nY, at.dVx, at.dVy});
  });
  return spots;
}

// The angle of a velocity in the formations' sense (0 left, 90 up).
double AngleOf(const Spot& s) {
  double a = std::atan2(-s.vy, -s.vx) * 57.29577951308232;
  if (a < 0) a += 360;
  return a;
}

TEST(FormationTest, DirectionCodesFollowTheFacing) {
  struct Case {
    int code, facingRight, expected, angle;
  } cases[] = {
      {0, 1, 3, 180}, {0, 0, 2, 0},  {1, 1, 2, 0},    {1, 0, 3, 180},
      {4, 1, 7, 270}, {4, 0, 6, 90}, {5, 1, 6, 90},   {5, 0, 7, 270},
      {8, 1, 8, 45},  {9, 0, 9, 315}, {10, 1, 10, 135}, {11, 0, 11, 225},
  };
  for (const Case& c : cases) {
    const int code = ResolveShotDirection(c.code, c.facingRight, 0);
    EXPECT_EQ(code, c.expected) << c.code << " facing " << c.facingRight;
    EXPECT_EQ(DirectionAngle(code), c.angle) << c.code;
  }
  EXPECT_EQ(DirectionAngle(12), 0);
}

TEST(FormationTest, SpreadFansOutAroundTheDirection) {
  struct Case {
    int count;
    std::vector<double> angles;
  } cases[] = {{3, {150, 180, 210}}, {4, {135, 165, 195, 225}}, {1, {180}}};
  for (const Case& c : cases) {
    const std::vector<Spot> spots = Fire(Record(kFormationSpread, c.count, 30), Shooter());
    ASSERT_EQ(spots.size(), c.angles.size()) << c.count;
    for (size_t i = 0; i < spots.size(); ++i) {
      EXPECT_NEAR(AngleOf(spots[i]), c.angles[i], 1e-9) << c.count << " #" << i;
      EXPECT_NEAR(std::hypot(spots[i].vx, spots[i].vy), 4, 1e-12);
      // One spawn point right of the shooter, centred on its middle line.
      EXPECT_EQ(spots[i].x, 320 + 131 + 1);
      EXPECT_EQ(spots[i].y, 320 + 200 + 16 - 8);
    }
  }
}

TEST(FormationTest, BurstAndSurroundSpreadEvenlyAndNoneFiresNothing) {
  const std::vector<Spot> burst = Fire(Record(kFormationBurst, 8, 0, 2), Shooter());
  ASSERT_EQ(burst.size(), 8u);
  for (size_t i = 0; i < burst.size(); ++i) {
    EXPECT_NEAR(AngleOf(burst[i]), 45.0 * i, 1e-9) << i;
    EXPECT_EQ(burst[i].x, 320 + 100 + 16 - 8);  // the shooter's centre less half a shot
    EXPECT_EQ(burst[i].y, 320 + 200 + 16 - 8);
  }
  EXPECT_TRUE(Fire(Record(kFormationBurst, 0), Shooter()).empty());

  cFormationView view = Shooter();
  view.bHasFocus = 1;
  view.nFocusLeft = 300;
  view.nFocusTop = 100;
  view.nFocusWidth = view.nFocusHeight = 32;
  // Four shots on a circle of 2 half blocks around the focus, flying toward it. The
  // offsets are rounded by adding 0.5 and truncating, so the negative ones come out
  // one pixel short.
  const std::vector<Spot> ring = Fire(Record(kFormationSurround, 4, 2, 2), view);
  ASSERT_EQ(ring.size(), 4u);
  const int cx = 320 + 316 - 8, cy = 320 + 116 - 8;
  const int expected[4][2] = {{cx + 32, cy}, {cx, cy + 32}, {cx - 31, cy}, {cx, cy - 31}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ring[i].x, expected[i][0]) << i;
    EXPECT_EQ(ring[i].y, expected[i][1]) << i;
    EXPECT_NEAR(AngleOf(ring[i]), 90.0 * i, 1e-9) << i;
  }
  EXPECT_TRUE(Fire(Record(kFormationSurround, 0, 2), view).empty());
  view.bHasFocus = 0;
  EXPECT_TRUE(Fire(Record(kFormationSurround, 4, 2), view).empty());
}

TEST(FormationTest, StraightLinesStandAcrossTheDirection) {
  // Right, 3 shots, p1 = 1: 32 px apart, the middle one on the shooter's centre line.
  std::vector<Spot> line = Fire(Record(kFormationStraightA, 3, 1), Shooter());
  ASSERT_EQ(line.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(line[i].x, 320 + 132);
    EXPECT_EQ(line[i].vx, 4);
    EXPECT_EQ(line[i].vy, 0);
  }
  EXPECT_EQ(line[1].y - line[0].y, 32);
  EXPECT_EQ(line[2].y - line[1].y, 32);
  EXPECT_EQ(line[1].y + 8, 320 + 200 + 16);

  // Up ("上"): a row above the shooter, 32 px apart, centred on its middle column.
  line = Fire(Record(kFormationStraightA, 3, 1, 6), Shooter());
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].y, 320 + 200 - 16);
  EXPECT_EQ(line[1].x + 8, 320 + 100 + 16);
  EXPECT_EQ(line[2].x - line[1].x, 32);
  EXPECT_EQ(line[0].vy, -4);

  // "直進B": a column standing on the shooter's floor line, stacked upward.
  line = Fire(Record(kFormationStraightB, 3, 1), Shooter());
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].y, 320 + 231 - 16 + 1);
  EXPECT_EQ(line[1].y - line[0].y, -32);
  EXPECT_EQ(line[2].x, 320 + 132);

  // An angle offset turns the velocity only: 180 + 90 points down.
  line = Fire(Record(kFormationStraightA, 1), Shooter(), 4, 90);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line[0].vx, 0, 1e-12);
  EXPECT_NEAR(line[0].vy, 4, 1e-12);
}

// "直進A" with the formation rotated: the line's middle object stands on the shooter's
// outline at the angle, the line runs across the travel, and the objects fly at the angle.
TEST(FormationTest, RotatedStraightLineStandsAcrossItsAngle) {
  struct Case {
    const char* name;
    int direction, angle;
    std::vector<std::pair<int32_t, int32_t>> at;
    double vx, vy;
  } cases[] = {
      // Right (180) turned by 90: straight down, a row under the shooter's centre.
      {"down", 0, 90, {{460, 552}, {428, 552}, {396, 552}}, 0, 4},
      // Left (0) turned by 135: up and to the right, a line from lower right to upper left.
      {"up-right", 2, 135, {{466, 533}, {444, 511}, {422, 489}}, 4 * kDiagonal, -4 * kDiagonal},
  };
  for (const Case& c : cases) {
    cEdShot record = Record(kFormationStraightA, 3, 1, c.direction);
    record.m_bAngleMovesOrigin = 1;
    const std::vector<Spot> line = Fire(record, Shooter(), 4, c.angle);
    ASSERT_EQ(line.size(), 3u) << c.name;
    for (size_t i = 0; i < line.size(); ++i) {
      EXPECT_EQ(line[i].x, c.at[i].first) << c.name << " #" << i;
      EXPECT_EQ(line[i].y, c.at[i].second) << c.name << " #" << i;
      EXPECT_NEAR(line[i].vx, c.vx, 1e-9) << c.name;
      EXPECT_NEAR(line[i].vy, c.vy, 1e-9) << c.name;
    }
  }
}

TEST(FormationTest, AimedLinesAskForTheAngleFromTheFirstObject) {
  cEdShot record = Record(kFormationStraightA, 2, 1);
  record.m_bAimAtTarget = 1;
  std::vector<std::pair<double, double>> asked;
  const std::vector<Spot> line =
      Fire(record, Shooter(), 4, 0, [&](double x, double y, cVolleyDesc&) {
        asked.push_back({x, y});
        return 90;
      });
  ASSERT_EQ(line.size(), 2u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, line[0].x + 8);
  EXPECT_EQ(asked[0].second, line[0].y + 8);
  EXPECT_NEAR(line[0].vy, -4, 1e-12);  // 90 is up
}

TEST(FormationTest, ThunderComesInFromTheScreenEdgeOntoTheFocus) {
  cFormationView view = Shooter();
  const cEdShot none = Record(kFormationThunder, 3, 1, 7);
  EXPECT_TRUE(Fire(none, view).empty());  // origin "ターゲット" without a target

  view.bHasFocus = 1;
  view.nFocusWidth = view.nFocusHeight = 32;
  // Down-right from the upper left: a focus centre at (100, 300) is nearer the left edge,
  // so the line enters at the left edge, 100 px above it; up-left from the lower right
  // with a centre at (600, 300) enters at the right edge 40 px below it.
  struct Case {
    int direction, centreX, centreY, x, y;
  } cases[] = {
      {11, 100, 300, 320 + 0, 320 + 200},
      {11, 300, 100, 320 + 200, 320 + 0},
      {8, 600, 300, 320 + 640 - 16, 320 + 340 - 16},
      {8, 300, 450, 320 + 330 - 16, 320 + 480 - 16},
      {9, 600, 300, 320 + 640 - 16, 320 + 260},
      {10, 100, 300, 320 + 0, 320 + 400 - 16},
  };
  for (const Case& c : cases) {
    view.nFocusLeft = c.centreX - 16;
    view.nFocusTop = c.centreY - 16;
    const std::vector<Spot> spots = Fire(Record(kFormationThunder, 2, 1, c.direction), view);
    ASSERT_EQ(spots.size(), 2u) << c.direction;
    EXPECT_EQ(spots[0].x, c.x) << c.direction << " " << c.centreX;
    EXPECT_EQ(spots[0].y, c.y) << c.direction << " " << c.centreX;
    // The second object follows 45 degrees further along the travel.
    EXPECT_EQ(std::abs(spots[1].x - spots[0].x), static_cast<int>(kDiagonal * 32));
    EXPECT_EQ(std::abs(spots[1].y - spots[0].y), static_cast<int>(kDiagonal * 32));
  }

  // Straight down onto the focus, three lines 2 half blocks apart centred on it; with
  // fewer than one line it fires one line.
  view.nFocusLeft = 200;
  view.nFocusTop = 200;
  cEdShot lines = Record(kFormationThunder, 2, 1, 7);
  lines.m_anFormationParam[1] = 3;
  lines.m_anFormationParam[2] = 2;
  std::vector<Spot> spots = Fire(lines, view);
  ASSERT_EQ(spots.size(), 6u);
  EXPECT_EQ(spots[1].x, 320 + 216 - 8);  // the middle line on the focus
  EXPECT_EQ(spots[0].x, spots[1].x - 32);
  EXPECT_EQ(spots[2].x, spots[1].x + 32);
  EXPECT_EQ(spots[0].y, 320);
  EXPECT_EQ(spots[3].y, 320 + 32);  // the next object of each line: h + g further
  lines.m_anFormationParam[1] = 0;
  spots = Fire(lines, view);
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_EQ(spots[0].x, 320 + 216 - 8);
  // The compatibility option drops the spacing between the objects of a line.
  view.bThunderCompat = 1;
  spots = Fire(lines, view);
  EXPECT_EQ(spots[1].y - spots[0].y, 16);
}

TEST(FormationTest, UnknownFormationsFireNothing) {
  for (int formation : {-1, 6, 100}) {
    EXPECT_TRUE(Fire(Record(formation, 3, 1), Shooter()).empty()) << formation;
  }
}

TEST(FormationTest, OutlinePointsAndAimAngles) {
  // The outline point at the code's angle lies just outside the shooter on that side.
  cVolleyDesc d;
  const cFormationView view = Shooter();
  PlaceOnOutline(d, view, 0);  // left
  EXPECT_LT(d.nLineX + 16, 320 + 100 + 1);
  EXPECT_NEAR(d.nLineY + 8, 320 + 216, 1);
  PlaceOnOutline(d, view, 180);  // right
  EXPECT_GT(d.nLineX, 320 + 131 - 1);
  EXPECT_NEAR(d.nLineY + 8, 320 + 216, 1);

  struct Case {
    double x, y;
    int hasTarget;
    double tx, ty;
    int facingRight, expected;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, 0, 0, 1, 180},
      {0, 0, 1, -10, 0, 1, 360},     {0, 0, 1, 10, 0, 0, 180},
      {0, 0, 1, 0, -10, 0, 90},    {0, 0, 1, 0, 10, 0, 270},
      {0, 0, 1, 10, 10, 0, 225},   {0, 0, 1, -100, 1, 0, 359},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AimAngleAt(c.x, c.y, c.hasTarget, c.tx, c.ty, c.facingRight), c.expected)
        << c.tx << "," << c.ty;
  }
}

TEST(FormationTest, VolleyOffsetsStepAndMirror) {
  cEdShot r;
  r.m_nOriginX = 5;
  r.m_nOriginXPerClone = 2;
  r.m_nOriginY = -3;
  r.m_nOriginYPerClone = 1;
  r.m_bFlipOriginX = 1;
  r.m_bFlipOriginY = 0;
  EXPECT_EQ(ShotOffsetX(r, 2, 0), 9);
  EXPECT_EQ(ShotOffsetX(r, 2, 1), -9);
  EXPECT_EQ(ShotOffsetY(r, 2, 1), -1);
  // Offsets move the whole volley.
  cEdShot burst = Record(kFormationBurst, 1, 0, 2);
  cVolleyDesc d;
  d.nDir = 2;
  d.nOffsetX = 7;
  d.nOffsetY = -4;
  int32_t x = 0, y = 0;
  RunFormation(burst, d, Shooter(), nullptr, [&](const cVolleyDesc& at) {
    x = at.nX;
    y = at.nY;
  });
  EXPECT_EQ(x, 320 + 108 + 7);
  EXPECT_EQ(y, 320 + 208 - 4);
}

}  // namespace
