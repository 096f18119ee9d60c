// The live objects' ground: the scroll axes, the block map and its hit types, condition
// lists, and the object base's clamps, steps, tests and movement geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "game/play/block_map.h"
#include "game/play/chara.h"
#include "game/play/com_chara.h"
#include "game/play/conditions.h"
#include "game/play/game_object.h"
#include "game/play/play_field.h"
#include "game/play/player_chara.h"
#include "game/play/scroll.h"
#include "project/condition.h"
#include "project/stage.h"
#include "tests/game/play/test_field.h"

namespace {

// A 40 x 20 stage: x stage proper 320..1600, field 0..1920; y stage 320..960, field
// 0..1280. Ten sub-steps, V = 5.
class PlayFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayField();
    SetUpTestField();
  }
  void TearDown() override { ResetPlayField(); }
  cScrollAxis& AxisX() { return PlayField().axis[0]; }
  cScrollAxis& AxisY() { return PlayField().axis[1]; }
};

cGameObject MakeObject(double x, double y, int w = 32, int h = 32) {
  cGameObject object;
  object.Setup(1, 0, 0, 0, 0, nullptr, 0, 0, 0, w, h, w, h, 1, 0, 0);
  object.m_dX = x;
  object.m_dY = y;
  object.ClampPosX(-1);  // no clamp: far edges and cells only
  object.ClampPosY(-1);
  return object;
}

// ---------------------------------------------------------------------------------------
// Scroll axes

TEST_F(PlayFieldTest, ScrollAxisSetUpAndClamp) {
  // A stage as small as the view never scrolls: both axes stay at 320.
  cScrollAxis x, y;
  x.SetUp(0, 20);
  y.SetUp(1, 15);
  EXPECT_EQ(x.m_nPitch, 64);  // 39 has 6 binary digits
  EXPECT_EQ(x.m_nExtent, 1280);
  for (double pos : {0.0, 320.0, 500.0, 2000.0}) {
    x.m_dPos = pos;
    x.Clamp();
    y.m_dPos = pos;
    y.Clamp();
    EXPECT_EQ(x.m_dPos, 320);
    EXPECT_EQ(y.m_dPos, 320);
  }

  struct Case {
    int low, high, lowOn, highOn;
    double pos, expected;
    int atLimit;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 100, 320, 1},     // below the minimum
      {0, 0, 0, 0, 700, 700, 0},     // inside (40 cells: maximum 1600)
      {0, 0, 0, 0, 960, 960, 1},     // far edge at the maximum
      {0, 0, 0, 0, 1200, 960, 1},
      {5, 8, 1, 1, 500, 480, 1},     // range 480..608, shorter than the view
      {10, 3, 1, 1, 900, 640, 1},    // high below low: maximum = minimum
      {2, 30, 1, 1, 350, 384, 1},    // low limit at 2 cells
      {2, 30, 1, 1, 400, 400, 0},
      {2, 30, 1, 1, 1000, 672, 1},   // high limit at 30 cells: maximum 320 + 31 x 32
  };
  for (const Case& c : cases) {
    cScrollAxis axis;
    axis.SetUp(0, 40);
    axis.SetLimits(c.low, c.high, c.lowOn, c.highOn);
    axis.m_dPos = c.pos;
    axis.Clamp();
    EXPECT_EQ(axis.m_dPos, c.expected) << c.low << " " << c.high << " " << c.pos;
    EXPECT_EQ(axis.m_bAtLimit, c.atLimit) << c.low << " " << c.high << " " << c.pos;
  }
}

TEST_F(PlayFieldTest, AutomaticScrollStepsAndStopsAtTheMaximum) {
  cScrollAxis axis;
  axis.SetUp(0, 100);  // maximum 3520
  EXPECT_EQ(axis.SetAutoSpeed(1, 10, 10.0), 0);
  EXPECT_EQ(axis.m_bAuto, 1);
  EXPECT_DOUBLE_EQ(axis.m_dAutoSpeed, 0.1);
  for (int i = 0; i < 10; ++i) axis.Step();  // one frame
  EXPECT_NEAR(axis.m_dPos, 321, 1e-9);
  EXPECT_EQ(axis.m_bAtLimit, 0);
  axis.m_dPos = 2879.95;
  axis.Step();
  EXPECT_EQ(axis.m_dPos, 2880);
  EXPECT_EQ(axis.m_bAtLimit, 1);
  EXPECT_EQ(axis.RunningAutoSpeed(), 0);  // held at the limit
  axis.SetAutoSpeed(0, 10, 10.0);
  EXPECT_EQ(axis.m_dAutoSpeed, 0);
  EXPECT_EQ(axis.m_bAuto, 0);
}

// ---------------------------------------------------------------------------------------
// Conditions

cEdCondition VarCondition(int kind, int index, int compare, int value) {
  cEdCondition condition;
  condition.m_nKind = static_cast<int8_t>(kind);
  condition.m_nIndex = static_cast<int16_t>(index);
  condition.m_nCompare = static_cast<int8_t>(compare);
  condition.m_nValue = value;
  return condition;
}

TEST(ConditionTest, CompareCodesAndVariableKinds) {
  struct Case {
    int32_t a, b;
    int op, expected;
  };
  const Case cases[] = {{5, 5, 0, 1}, {5, 6, 0, 0}, {5, 6, 1, 1}, {5, 5, 2, 1}, {4, 5, 2, 0},
                        {5, 5, 3, 1}, {-3, 5, 3, 1}, {6, 5, 3, 0}, {6, 5, 4, 1}, {5, 5, 4, 0},
                        {4, 5, 5, 1}, {5, 5, 5, 0}, {5, 5, 6, 0}, {5, 5, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CompareByOp(c.a, c.b, c.op), c.expected) << c.a << " " << c.op << " " << c.b;
  }

  cVector<int32_t> common{0, 7}, stage{0, 0, 3}, chara{0, -2};
  cConditionSubject subject{&common, &stage, &chara, nullptr};
  EXPECT_EQ(EvalCondition(VarCondition(1, 1, 0, 7), subject), 1);
  EXPECT_EQ(EvalCondition(VarCondition(2, 2, 4, 2), subject), 1);
  EXPECT_EQ(EvalCondition(VarCondition(3, 1, 3, 5), subject), 1);
  EXPECT_EQ(EvalCondition(VarCondition(3, 1, 9, 5), subject), 0);  // unknown compare code
  EXPECT_EQ(EvalCondition(VarCondition(0, 1, 0, 0), subject), 0);  // unknown kinds
  EXPECT_EQ(EvalCondition(VarCondition(8, 1, 0, 0), subject), 0);
  // Status kinds need a character to test.
  EXPECT_EQ(EvalCondition(VarCondition(4, 0, 0, 0), subject), 0);
}

TEST(ConditionTest, ListModesAndTheOwnerRule) {
  cVector<int32_t> common{5, 6};
  cConditionSubject subject{&common, nullptr, nullptr, nullptr};
  const cEdCondition yes = VarCondition(1, 0, 0, 5);
  const cEdCondition no = VarCondition(1, 1, 0, 5);
  struct Case {
    std::vector<cEdCondition> list;
    int mode, expected;
  };
  const Case cases[] = {
      {{}, 0, 1}, {{yes, yes}, 0, 1}, {{yes, no}, 0, 0}, {{no, yes}, 1, 1},
      {{no, no}, 1, 0}, {{yes}, 2, 0},
  };
  for (const Case& c : cases) {
    cVector<cEdCondition> list(c.list);
    EXPECT_EQ(EvalConditions(list, c.mode, subject), c.expected) << c.list.size() << c.mode;
  }

  // An empty list holds in any mode, before the mode is looked at.
  int32_t held = 0;
  cVector<cEdCondition> empty;
  EXPECT_EQ(CheckOwnerConditions(empty, 1, 0, held, subject), 1);
  EXPECT_EQ(CheckOwnerConditions(empty, 7, 0, held, subject), 1);

  // Sticky: once held, true for good; plain: false again with the variable.
  cVector<cEdCondition> list{yes};
  int32_t stickyHeld = 0, plainHeld = 0;
  EXPECT_EQ(CheckOwnerConditions(list, 0, 1, stickyHeld, subject), 1);
  EXPECT_EQ(CheckOwnerConditions(list, 0, 0, plainHeld, subject), 1);
  EXPECT_EQ(stickyHeld, 1);
  EXPECT_EQ(plainHeld, 1);
  common[0] = 4;
  EXPECT_EQ(CheckOwnerConditions(list, 0, 1, stickyHeld, subject), 1);
  EXPECT_EQ(CheckOwnerConditions(list, 0, 0, plainHeld, subject), 0);
}

// ---------------------------------------------------------------------------------------
// Block map

TEST_F(PlayFieldTest, BlockMapLayoutAndHitTypes) {
  cBlockMap map;
  struct Size {
    int width, pitch;
  };
  for (Size s : {Size{20, 64}, Size{12, 32}, Size{13, 64}, Size{1, 32}, Size{512, 1024}}) {
    ASSERT_TRUE(map.Resize(s.width, 15));
    EXPECT_EQ(map.m_nPitch, s.pitch) << s.width;
    EXPECT_GE(map.m_nPitch, s.width + 20);
    EXPECT_EQ(map.m_vCell.size(), static_cast<size_t>(35 * s.pitch)) << s.width;
  }

  ASSERT_TRUE(map.Resize(20, 15));
  cVector<cEdBlock> blocks(3);
  blocks[0].m_nGraphicNo = 4;
  blocks[0].m_nBlockType = 1;
  blocks[0].m_nIgnoreGroup = 2;
  blocks[0].m_nCellX = 2;
  blocks[0].m_nCellY = 3;
  blocks[1] = blocks[0];
  blocks[1].m_nCellX = 20;  // outside the stage: left out
  blocks[2] = blocks[0];
  blocks[2].m_nBlockType = 2;
  blocks[2].m_nIgnoreGroup = -1;
  blocks[2].m_nCellX = 19;
  blocks[2].m_nCellY = 14;
  blocks[2].m_vCondition.push_back(VarCondition(1, 0, 0, 1));
  map.Place(blocks);
  EXPECT_EQ(map.StageIndex(2, 3), 12 + 13 * 64);
  EXPECT_EQ(map.At(12, 13).block.m_nGraphicNo, 4);
  EXPECT_EQ(map.At(30, 13).block.m_nGraphicNo, 0);

  cVector<int32_t> common{0};
  cConditionSubject subject{&common, nullptr, nullptr, nullptr};
  EXPECT_EQ(GetBlockHitType(map.At(12, 13), 1, subject), 1);
  EXPECT_EQ(GetBlockHitType(map.At(12, 13), 2, subject), 0);  // the faction it ignores
  EXPECT_EQ(GetBlockHitType(map.At(30, 13), 0, subject), 0);  // an empty cell
  cFieldCell& deadly = map.At(29, 24);
  EXPECT_EQ(GetBlockHitType(deadly, 0, subject), 0);  // its conditions fail
  common[0] = 1;
  EXPECT_EQ(GetBlockHitType(deadly, 0, subject), 2);
  EXPECT_EQ(deadly.bCondHeld, 1);
}

TEST_F(PlayFieldTest, TouchesBlockAtAnyCorner) {
  cVector<cEdBlock> blocks(1);
  blocks[0].m_nGraphicNo = 1;
  blocks[0].m_nBlockType = 1;
  blocks[0].m_nIgnoreGroup = 3;
  blocks[0].m_nCellX = 5;  // field pixels 480..511, 480..511
  blocks[0].m_nCellY = 5;
  PlayField().blocks.Place(blocks);
  struct Case {
    double x, y;
    int faction, expected;
  };
  const Case cases[] = {
      {447, 447, 0, 0},  // far edges 478: next to it
      {449, 449, 0, 1},  // right/bottom corner inside
      {500, 500, 0, 1},  // left/top
      {460, 500, 0, 1},  // right/top
      {500, 460, 0, 1},  // left/bottom
      {512, 480, 0, 0},  // just right of it
      {490, 490, 3, 0},  // the faction it ignores
  };
  for (const Case& c : cases) {
    cGameObject object = MakeObject(c.x, c.y);
    object.m_nFaction = c.faction;
    EXPECT_EQ(object.TouchesBlock(), c.expected) << c.x << " " << c.y;
  }
}

// ---------------------------------------------------------------------------------------
// Object base

TEST_F(PlayFieldTest, ClampPosXCodesByMode) {
  struct Case {
    int mode;
    double x;
    int scrollMin, scrollMax;
    double expected;
    int code;
  };
  const Case cases[] = {
      {2, -5, 320, 1600, 0, 3},         // field left
      {2, 1900, 320, 1600, 1888, 3},    // far edge at the extent
      {2, 1888, 320, 1600, 1888, 2},    // far edge just inside the field
      {2, 100, 320, 1600, 100, 2},      // left of the stage
      {2, 400, 480, 1600, 400, 1},      // left of the scroll range
      {2, 600, 480, 1600, 600, 0},
      {1, 400, 480, 1600, 400, 1},      // in the stage, left of the scroll minimum: stays
      {1, 100, 320, 1600, 320, 0},      // clamped to the stage
      {1, 1590, 320, 1600, 1568, 0},
      {1, 1500, 320, 1520, 1500, 1},    // far edge beyond the scroll maximum
      {0, 400, 480, 1600, 480, 0},
      {0, 1500, 320, 1520, 1488, 0},
  };
  for (const Case& c : cases) {
    AxisX().m_nMin = c.scrollMin;
    AxisX().m_nMax = c.scrollMax;
    cGameObject object = MakeObject(c.x, 500);
    object.m_dX = c.x;
    EXPECT_EQ(object.ClampPosX(c.mode), c.code) << c.mode << " " << c.x;
    EXPECT_EQ(object.m_dX, c.expected) << c.mode << " " << c.x;
    EXPECT_EQ(object.m_dFarX, c.expected + 31);
    EXPECT_EQ(object.m_anCell[cGameObject::kLeft], static_cast<int>(c.expected) >> 5);
    EXPECT_EQ(object.m_anCell[cGameObject::kRight], static_cast<int>(c.expected + 31) >> 5);
  }
}

TEST_F(PlayFieldTest, ClampPosYCodesBySide) {
  struct Case {
    int mode;
    double y;
    int scrollMin, scrollMax;
    double expected;
    int code;
  };
  const Case cases[] = {
      {2, -1, 320, 960, 0, 3},       {2, 1270, 320, 960, 1248, 6},
      {2, 300, 320, 960, 300, 2},    {2, 950, 320, 960, 950, 5},
      {2, 400, 480, 960, 400, 1},    {2, 880, 320, 900, 880, 4},
      {2, 500, 320, 960, 500, 0},    {1, 400, 480, 960, 400, 1},
      {1, 880, 320, 900, 880, 4},    {1, 100, 320, 960, 320, 0},
      {1, 950, 320, 960, 928, 0},    {0, 300, 480, 960, 480, 0},
  };
  for (const Case& c : cases) {
    AxisY().m_nMin = c.scrollMin;
    AxisY().m_nMax = c.scrollMax;
    cGameObject object = MakeObject(500, c.y);
    object.m_dY = c.y;
    EXPECT_EQ(object.ClampPosY(c.mode), c.code) << c.mode << " " << c.y;
    EXPECT_EQ(object.m_dY, c.expected) << c.mode << " " << c.y;
    EXPECT_EQ(object.m_anCell[cGameObject::kBottom], static_cast<int>(c.expected + 31) >> 5);
  }
}

TEST_F(PlayFieldTest, VelocityLimitGravityAndFriction) {
  cGameObject object = MakeObject(500, 500);
  object.m_dVx = 12;
  EXPECT_EQ(object.VelocityStepX(2), 0);
  EXPECT_EQ(object.m_dVx, 5);
  EXPECT_EQ(object.m_dX, 505);
  object.m_dVy = -7.5;
  object.FallStep(2);
  EXPECT_EQ(object.m_dVy, -5);
  EXPECT_EQ(object.m_dY, 495);

  object.ApplyGravity();
  EXPECT_DOUBLE_EQ(object.m_dVy, -4.995);
  object.SetMoveKind(1);
  object.ApplyGravity();
  EXPECT_DOUBLE_EQ(object.m_dVy, -4.995);

  object.m_dFriction = 2;
  struct Case {
    double v;
    int enabled;
    double expected;
  };
  for (Case c : {Case{1.5, 1, 0}, Case{-1.5, 1, 0}, Case{3, 1, 1}, Case{-3, 1, -1},
                 Case{2, 1, 0}, Case{3, 0, 3}}) {
    double v = c.v;
    object.ApplyFriction(v, c.enabled);
    EXPECT_EQ(v, c.expected) << c.v;
  }
}

TEST_F(PlayFieldTest, SetupMoveKindsAndScale) {
  cGameObject object;
  object.Setup(7, 1, 2, 3, 15, nullptr, 0, 4, 6, 24, 30, 32, 40, 0, 3, 2);
  EXPECT_EQ(object.m_nLifetime, 2147483647);
  EXPECT_EQ(object.m_nBlockMode, 2);
  EXPECT_EQ(object.m_bFlying, 1);
  EXPECT_EQ(object.DirSign(), -1);
  struct Kind {
    int kind, flying, mode;
  };
  for (Kind k : {Kind{0, 0, 1}, Kind{1, 1, 0}, Kind{2, 1, 1}, Kind{3, 1, 2}, Kind{9, 1, 2}}) {
    object.SetMoveKind(k.kind);
    EXPECT_EQ(object.m_bFlying, k.flying) << k.kind;
    EXPECT_EQ(object.m_nBlockMode, k.mode) << k.kind;
  }

  object.m_dX = 500;
  object.SetScale(1, 1);  // equal: nothing
  EXPECT_EQ(object.m_nWidth, 24);
  EXPECT_EQ(object.m_dX, 500);
  object.SetScale(2, 1);
  EXPECT_EQ(object.m_nWidth, 48);
  EXPECT_EQ(object.m_nHeight, 60);
  EXPECT_EQ(object.m_anGraphicBox[2], 64);
  EXPECT_EQ(object.m_dX, 488);  // the centre kept: x -= (2 - 1) x 12
  EXPECT_EQ(object.m_dFarX, 535);
}

TEST_F(PlayFieldTest, ViewAreaAndRemovalTests) {
  AxisX().m_dPos = 400;
  AxisY().m_dPos = 400;
  struct Case {
    double x, y;
    int inView, inStage, inField;
  };
  const Case cases[] = {
      {400, 400, 1, 1, 1},  {369, 500, 1, 1, 1},  {368, 500, 0, 1, 1}, {1039, 879, 1, 1, 1},
      {1040, 500, 0, 1, 1}, {500, 880, 0, 1, 1},  {300, 500, 0, 0, 1}, {1569, 500, 0, 0, 1},
      {1568, 928, 0, 1, 1}, {1888, 1248, 0, 0, 1}, {1889, 500, 0, 0, 0},
  };
  for (const Case& c : cases) {
    cGameObject object = MakeObject(c.x, c.y);
    EXPECT_EQ(object.IsInView(), c.inView) << c.x << " " << c.y;
    EXPECT_EQ(object.IsInsideArea(0), c.inStage) << c.x << " " << c.y;
    EXPECT_EQ(object.IsInsideArea(1), c.inField) << c.x << " " << c.y;
  }
  cGameObject below = MakeObject(500, 880);
  EXPECT_EQ(below.IsInViewAxes(0, 1), 1);
  EXPECT_EQ(below.IsInViewAxes(1, 0), 0);

  // Screen rectangle: integer parts of the position and the view.
  AxisX().m_dPos = 400.7;
  cGameObject drawn = MakeObject(500.9, 450.2);
  drawn.m_anGraphicBox[0] = 4;
  drawn.m_anGraphicBox[1] = 8;
  drawn.UpdateScreenRect();
  EXPECT_EQ(drawn.m_anScreenRect[0], 96);
  EXPECT_EQ(drawn.m_anScreenRect[1], 42);
  EXPECT_EQ(drawn.m_anScreenRect[2], 127);
  EXPECT_EQ(drawn.m_anScreenRect[3], 73);

  AxisX().m_dPos = 640;
  AxisY().m_dPos = 320;
  cEdStageParam area;
  area.m_bLeft = 1;
  area.m_nLeft = 2;  // far edge at or left of 576
  area.m_bBottom = 1;
  area.m_nBottom = 0;  // top at or below 800
  struct Removal {
    double x, y;
    int onScreen, expected;
  };
  const Removal removals[] = {
      {546, 500, 0, 0}, {545, 500, 0, 1}, {545, 500, 1, 0}, {1500, 500, 0, 0},
      {700, 799, 0, 0}, {700, 800, 0, 1}, {700, 0, 0, 1},  {1888, 500, 0, 1},
  };
  for (const Removal& r : removals) {
    cGameObject object = MakeObject(r.x, r.y);
    object.m_bOnScreen = r.onScreen;
    EXPECT_EQ(object.IsOutsideRemovalArea(area), r.expected) << r.x << " " << r.y;
  }

  cGameObject box = MakeObject(100, 100, 10, 10);  // 100..109
  EXPECT_EQ(box.OverlapsRange(109, 109, 200, 200), 1);
  EXPECT_EQ(box.OverlapsRange(110, 100, 200, 200), 0);
  EXPECT_EQ(box.OverlapsRange(0, 0, 100, 100), 1);
  EXPECT_TRUE(box.Rect().Intersects(RectD{109, 0, 120, 100}));
  EXPECT_FALSE(box.Rect().Intersects(RectD{110, 0, 120, 100}));
}

TEST(BandOverlapTest, Cases) {
  struct Case {
    int a, size, c, d, margin, back, front, whole, expected;
  };
  // a = 100, size 20: centre 110, body 100..120.
  const Case cases[] = {
      {100, 20, 111, 130, 0, 0, 0, 0, 0},  // band is the centre only
      {100, 20, 110, 130, 0, 0, 0, 0, 1},
      {100, 20, 111, 130, 0, 0, 0, 1, 1},  // whole body: 100..120
      {100, 20, 121, 130, 0, 0, 0, 1, 0},
      {100, 20, 125, 130, 0, 0, 5, 0, 1},  // front 5 from the right edge: ..125
      {100, 20, 126, 130, 0, 0, 5, 0, 0},
      {100, 20, 60, 95, 0, 5, 0, 0, 1},    // back 5 from the left edge: 95..
      {100, 20, 60, 94, 0, 5, 0, 0, 0},
      {100, 20, 108, 112, 3, 0, 0, 1, 1},  // the margin narrows the tested range
      {100, 20, 118, 122, 3, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cGameObject::BandOverlap(c.a, c.size, c.c, c.d, c.margin, c.back, c.front,
                                       c.whole),
              c.expected)
        << c.c << " " << c.d << " " << c.back << " " << c.front << " " << c.whole;
  }
}

TEST_F(PlayFieldTest, ImpactVelocity) {
  const double v10 = (std::sqrt(1 + 128 * 10 * 10.0) - 1) / 20;
  double vx = 7, vy = 7;
  CalcImpactVelocity(vx, vy, 0, 1, 0);  // no impact: untouched
  EXPECT_EQ(vx, 7);
  CalcImpactVelocity(vx, vy, 10, 0, 0);  // no direction: stopped
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  CalcImpactVelocity(vx, vy, 10, 3, 0);
  EXPECT_DOUBLE_EQ(vx, v10);
  EXPECT_EQ(vy, 0);
  CalcImpactVelocity(vx, vy, 10, -2, 0);
  EXPECT_DOUBLE_EQ(vx, -v10);
  CalcImpactVelocity(vx, vy, -20, 1, 1);  // split in halves, negative strength
  EXPECT_DOUBLE_EQ(vx, -v10);
  EXPECT_DOUBLE_EQ(vy, -v10);
  // The covered distance: v + (v - T) + ... until it stops is 32 x c for c = 10.
  EXPECT_NEAR(v10 * v10 * 10 + v10, 320, 1e-9);
}

TEST_F(PlayFieldTest, AimVelocity) {
  double vx, vy;
  int dir;
  // On the target: distance taken as 1, no movement, reached.
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, nullptr, 50, 50, 50, 50, 3, 0, 0, 1), 1);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 0);
  EXPECT_EQ(dir, 0);
  // Straight: 3-4-5 triangle; reach only within the speed on both axes.
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, nullptr, 0, 0, -30, 40, 5, 0, 0, 1), 0);
  EXPECT_DOUBLE_EQ(vx, -3);
  EXPECT_DOUBLE_EQ(vy, 4);
  EXPECT_EQ(dir, 1);
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, nullptr, 0, 0, 4, -4.5, 5, 0, 0, 1), 1);
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, nullptr, 0, 0, 4, -4.5, 5, 0, 0, 0), 0);
  // Negative speed: away at |s| / sqrt 2 per axis, never reported as reached.
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, nullptr, 10, 10, 10, 20, -2, 0, 0, 1), 0);
  EXPECT_DOUBLE_EQ(vx, 2 * 0.7071067811865476);
  EXPECT_DOUBLE_EQ(vy, -2 * 0.7071067811865476);
  EXPECT_EQ(dir, 2);
  // With the no-diagonal rule a negative speed goes straight backwards.
  CalcAimVelocity(vx, vy, dir, nullptr, 0, 0, 30, 40, -5, 0, 1, 0);
  EXPECT_DOUBLE_EQ(vx, -3);
  EXPECT_DOUBLE_EQ(vy, -4);
}

TEST_F(PlayFieldTest, AimScrollCorrection) {
  AxisX().m_dAutoSpeed = 1;
  AxisX().m_bAtLimit = 0;
  const double flee = 4 * 0.7071067811865476;
  cGameObject mover = MakeObject(0, 0);
  struct Case {
    int synced, inverse;
    double speed, expectedVx;
  };
  // Target 100 px to the right; the horizontal scroll runs at 1.
  const Case cases[] = {
      {0, 0, 4, 3},              // subtract
      {0, 0, -4, -flee},         // nothing
      {0, 1, 4, 3},              // subtract
      {0, 1, -4, -flee - 1},     // subtract
      {1, 0, -4, -flee - 1},     // subtract
      {1, 1, 4, 4},              // nothing
      {1, 1, -4, -flee},         // nothing
  };
  for (const Case& c : cases) {
    mover.m_bScrollSync = c.synced;
    double vx, vy;
    int dir;
    CalcAimVelocity(vx, vy, dir, &mover, 0, 0, 100, 0, c.speed, c.inverse, 0, 0);
    EXPECT_DOUBLE_EQ(vx, c.expectedVx) << c.synced << c.inverse << " " << c.speed;
  }

  // Synchronised mover, positive speed: the velocity that meets the moving target at the
  // same ground speed.
  AxisY().m_dAutoSpeed = -0.5;
  mover.m_bScrollSync = 1;
  const double targets[][2] = {{100, 30}, {100, -200}, {-100, 60}, {-30, -150}, {20, 90}};
  for (const auto& t : targets) {
    double vx, vy;
    int dir;
    CalcAimVelocity(vx, vy, dir, &mover, 0, 0, t[0], t[1], 4, 0, 0, 0);
    EXPECT_NEAR(std::hypot(vx, vy), 4, 1e-9) << t[0] << " " << t[1];
    const double tau = std::fabs(t[1]) >= std::fabs(t[0]) ? t[1] / (vy + 0.5) : t[0] / (vx - 1);
    EXPECT_GT(tau, 0) << t[0] << " " << t[1];
    EXPECT_NEAR(tau * vx, t[0] + tau * 1, 1e-9) << t[0] << " " << t[1];
    EXPECT_NEAR(tau * vy, t[1] + tau * -0.5, 1e-9) << t[0] << " " << t[1];
  }
  AxisY().m_dAutoSpeed = 0;

  // Intercept fallbacks: nothing to aim at (a zero denominator), and a scroll as fast as
  // the mover (sx - vx = 0). Neither reports the target reached.
  double vx, vy;
  int dir;
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, &mover, 50, 50, 50, 50, 4, 0, 0, 1), 0);
  EXPECT_EQ(vx, 0);
  AxisX().m_dAutoSpeed = 4;
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, &mover, 0, 0, 2, 0, 4, 0, 0, 1), 0);
  EXPECT_DOUBLE_EQ(vx, 4);
  EXPECT_EQ(vy, 0);
  // A target carried away faster than the mover goes: no meeting point, the straight
  // velocity.
  AxisX().m_dAutoSpeed = 6;
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, &mover, 0, 0, 0, 40, 5, 0, 0, 1), 0);
  EXPECT_EQ(vx, 0);
  EXPECT_EQ(vy, 5);
  AxisX().m_dAutoSpeed = 4;
  // A scroll held at its limit does not count.
  AxisX().m_bAtLimit = 1;
  EXPECT_EQ(CalcAimVelocity(vx, vy, dir, &mover, 0, 0, 2, 0, 4, 0, 0, 1), 1);

  // The compatibility option adds the scroll whatever the mover.
  AxisX().m_bAtLimit = 0;
  AxisX().m_dAutoSpeed = 1;
  PlayField().settings.bAutoScrollCompat = 1;
  CalcAimVelocity(vx, vy, dir, nullptr, 0, 0, 100, 0, 4, 0, 0, 0);
  EXPECT_DOUBLE_EQ(vx, 5);
}

TEST_F(PlayFieldTest, HomingAndWaves) {
  cGameObject mover = MakeObject(0, 0);
  mover.m_bScrollSync = 1;
  AxisX().m_dAutoSpeed = 1;
  double v, other = 9;
  int dir;
  EXPECT_EQ(HomingVelocityX(v, other, dir, &mover, 10, 10, 3, 0, 1), 1);  // from >= to
  EXPECT_EQ(v, -3);
  EXPECT_EQ(dir, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(HomingVelocityX(v, other, dir, &mover, 0, 3, 3, 0, 1), 0);  // not within
  EXPECT_EQ(v, 3);
  EXPECT_EQ(dir, 2);
  PlayField().settings.bAutoScrollCompat = 1;
  HomingVelocityX(v, other, dir, &mover, 0, 100, 3, 0, 0);
  EXPECT_EQ(v, 4);
  HomingVelocityX(v, other, dir, &mover, 0, 100, 3, 1, 0);  // skip the carry
  EXPECT_EQ(v, 3);
  HomingVelocityY(v, other, dir, &mover, 0, 100, 3, 0, 0);
  EXPECT_EQ(v, 3);  // no vertical scroll
  EXPECT_EQ(dir, 0);

  // WaveStep at phase 0: amplitude x k / T; the phase wraps exactly at T x 360.
  const double k = 90 * 0.017453292519943295;
  double phase = 0;
  EXPECT_DOUBLE_EQ(WaveStep(10, 90, phase, 10, 0), 10 * k / 10);
  EXPECT_EQ(phase, 10);
  phase = 3590;
  WaveStep(10, 90, phase, 10, 0);
  EXPECT_EQ(phase, 0);
  phase = 3589;
  WaveStep(10, 90, phase, 10, 0);
  EXPECT_EQ(phase, 3599);
  // WaveVelocity: theta = 10 / 10 + 0 = 1 degree-rate units.
  phase = 10;
  EXPECT_DOUBLE_EQ(WaveVelocity(10, 90, phase, 10, 0), -10 * k * k * std::sin(k) / 100);

  EXPECT_DOUBLE_EQ(PerSecToPerFrame(600), 600 / 10.0 * 0.016666666666666666);
  EXPECT_DOUBLE_EQ(PercentSpeed(50), 0.005);
  EXPECT_EQ(SightRadius(3), 48);
}

// A character as the searches see it.
struct SearchChara : cGameObject {
  int32_t m_nGroup = 0;
  int32_t m_nInvincibleKind = 0;
  int dying = 0, block = 0;
  bool IsDying() const { return dying != 0; }
  bool IsBlockChara() const { return block != 0; }
  int32_t Group() const { return m_nGroup; }
  int32_t InvincibleKind() const { return m_nInvincibleKind; }
};

SearchChara MakeSearchChara(int key, int left, int top, int onScreen) {
  SearchChara chara;
  chara.m_nKey = key;
  chara.m_bPresent = 1;
  chara.m_bOnScreen = onScreen;
  chara.m_anScreenRect[0] = left;
  chara.m_anScreenRect[1] = top;
  chara.m_anGraphicBox[2] = 32;
  chara.m_anGraphicBox[3] = 32;
  return chara;
}

TEST_F(PlayFieldTest, CharacterSearches) {
  // Centres: key 1 at (116, 16), 2 at (216, 16) on screen; 3 at (16, 16) off screen.
  std::list<SearchChara> list{MakeSearchChara(1, 100, 0, 1), MakeSearchChara(2, 200, 0, 1),
                              MakeSearchChara(3, 0, 0, 0)};
  auto key = [](SearchChara* c) { return c == nullptr ? 0 : c->m_nKey; };
  EXPECT_EQ(key(FindNearestTarget(0, 0, list, 0, cCharaFilter{})), 1);  // on screen first
  EXPECT_EQ(key(FindNearestTarget(0, 0, list, 1, cCharaFilter{})), 3);
  EXPECT_EQ(key(FindNearestTarget(166, 16, list, 0, cCharaFilter{})), 1);  // tie: first
  cCharaFilter skipOne;
  skipOne.skipKey = 1;
  skipOne.key = 1;
  EXPECT_EQ(key(FindNearestTarget(0, 0, list, 0, skipOne)), 2);
  for (SearchChara& c : list) {
    if (c.m_nKey != 3) c.m_nInvincibleKind = 2;
  }
  cCharaFilter skipInvincible;
  skipInvincible.skipInvincible2 = 1;
  // No on-screen character qualifies: mode 0 falls back to the off-screen one, mode 2
  // finds nothing.
  EXPECT_EQ(key(FindNearestTarget(300, 0, list, 0, skipInvincible)), 3);
  EXPECT_EQ(key(FindNearestTarget(300, 0, list, 2, skipInvincible)), 0);
  // Absent and dying characters never count.
  list.back().m_bPresent = 0;
  EXPECT_EQ(key(FindNearestTarget(300, 0, list, 0, skipInvincible)), 0);

  std::vector<SearchChara*> pointers;
  for (SearchChara& c : list) pointers.push_back(&c);
  pointers[0]->dying = 1;
  pointers[1]->m_nGroup = 4;
  cCharaFilter group;
  group.matchGroup = 1;
  group.group = 4;
  EXPECT_EQ(key(FindFirstChara(pointers, cCharaFilter{})), 2);
  EXPECT_EQ(key(FindFirstChara(pointers, group)), 2);
  pointers[1]->block = 1;
  group.skipBlockCharas = 1;
  EXPECT_EQ(key(FindFirstChara(pointers, group)), 0);
  PlayField().settings.bNoDamageOffScreen = 1;
  pointers[0]->dying = 0;
  EXPECT_EQ(key(FindNearestTo(0, 0, pointers)), 1);
}

// ---------------------------------------------------------------------------------------
// Character arithmetic

TEST_F(PlayFieldTest, CommandFramesSpeedsAndJumps) {
  EXPECT_EQ(CommandFrames(2, 3, 5, 10), 660);
  EXPECT_EQ(CommandFrames(2, 0, 5, 10), 300);  // clone 0: the base value
  EXPECT_DOUBLE_EQ(CommandSpeed(2, 3, 10, 10), 0.16);
  EXPECT_DOUBLE_EQ(CommandSpeed(2, 0, 10, 10), 0.1);

  PlayField().settings.dGravitySetting = 0.5;
  const double g = PlayField().settings.dGravity;
  for (double h : {16.0, 64.0, 160.0}) {
    // A computer character rises exactly h: |v| + (|v| - G) + ... = |v| (|v| - G) / 2G.
    const double v = JumpSpeedFor(h, 1);
    EXPECT_LT(v, 0);
    EXPECT_NEAR(-v * (-v - g) / (2 * g), h, 1e-9) << h;
    EXPECT_DOUBLE_EQ(JumpSpeedFor(h, 0), v * (0.99 - 0.025 * 0.5)) << h;
  }
  struct Case {
    int height, computer, frames;
  };
  for (Case c : {Case{1, 1, 2}, Case{4, 1, 3}, Case{10, 1, 5}, Case{10, 0, 5}, Case{4, 0, 3}}) {
    EXPECT_EQ(JumpFrames(c.height, c.computer), c.frames) << c.height << " " << c.computer;
  }
}

TEST(CharaArithmeticTest, AnimationScheduleAndHitBoxes) {
  struct Case {
    int start, frames, skipped, shown, at;
  };
  // 12 frames at 10 sub-steps: L = 120.
  const Case cases[] = {
      {200, 12, 0, 12, 80}, {120, 12, 0, 12, 0}, {50, 12, 7, 5, 0}, {0, 12, 12, 0, 0},
      {119, 12, 0, 12, 0},
  };
  for (const Case& c : cases) {
    cAnimScheduleEntry entry = ScheduleAnimation(c.start, c.frames, 10);
    EXPECT_EQ(entry.nStart, c.at) << c.start;
    EXPECT_EQ(entry.nSkipped, c.skipped) << c.start;
    EXPECT_EQ(entry.nShown, c.shown) << c.start;
  }

  cHitBox bottom = HitBoxFor(1, 20, 24, 4, 6);
  EXPECT_EQ(bottom.x, 2);
  EXPECT_EQ(bottom.y, 2);
  EXPECT_EQ(bottom.w, 20);
  cHitBox centred = HitBoxFor(0, 20, 24, 4, 6);
  EXPECT_EQ(centred.y, -2);
}

TEST(CharaArithmeticTest, FlowAnimationChoice) {
  using E = cFlowAnimChoice;
  struct Case {
    std::vector<E> entries;
    int expected;
  };
  const Case cases[] = {
      {{}, -1},
      {{E{1, 0, 5}}, -1},
      {{E{0, 0, 5}, E{0, 0, 1}}, 0},             // plain entries: the first
      {{E{0, 1, 10}, E{0, 1, 5}}, 1},            // fewer frames left wins
      {{E{0, 1, 5}, E{0, 1, 10}}, 0},
      {{E{0, 0, 9}, E{0, 1, 5}}, 1},
      {{E{0, 1, 3}, E{0, 1, 0}}, 1},             // a priority entry that ran out
      {{E{0, 1, 0}, E{0, 0, -2}, E{0, 1, 4}}, 0},  // later live ones no longer count
      {{E{0, 1, -3}, E{0, 0, -1}}, 1},           // a later one that ran out less long ago
      {{E{1, 1, 1}, E{0, 0, 9}}, 1},             // paused entries are skipped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseFlowAnim(c.entries), c.expected) << c.entries.size();
  }
}


TEST(CharaArithmeticTest, GraphicCells) {
  cGraphicSheets sheets;
  for (cSheetSize& sheet : sheets.chara) sheet = cSheetSize{640, 480};
  sheets.exc = {cExcSheet{{512, 512}, 0}, cExcSheet{{512, 512}, 2}, cExcSheet{{256, 256}, 3}};
  struct Case {
    int use, kind, index, frame, facingRight, offset;
    int sheet, mirrored, x, y, multiplier;
  };
  const Case cases[] = {
      {1, 0, 17, 0, 0, 0, 0, 0, 32, 64, 1},     // block
      {1, 1, 15, 2, 1, 1, 1, 1, 96, 0, 1},      // second sheet, first row; facing right
      {1, 1, 3, 2, 0, 0, 0, 0, 64, 96, 1},      // facing left: the plain sheet
      {1, 1, 3, 19, 0, 1, 0, 0, 0, 0, 1},       // beyond the sheet's width: first cell
      {1, 1, 120, 0, 0, 0, 0, 0, 0, 0, 1},      // beyond the eighth sheet
      {0, 1, 4, 22, 0, 0, 0, 1, 64, 128, 1},    // preview: frames from 20 mirrored
      {2, 2, 16, 0, 0, 1, 0, 0, 96, 32, 1},     // item with its offset
      {1, 2, 16, 0, 0, 1, 0, 0, 64, 32, 1},
      {1, 3, 31, 0, 0, 0, 0, 0, 64, 32, 1},     // shot
      {0, 4, 0, 17, 0, 0, 0, 0, 32, 32, 1},     // exclusive, single cells
      {1, 4, 1, 8, 0, 1, 1, 0, 64, 64, 2},      // large cells: 8 a row, frame 8 + 1
      {0, 4, 1, 70, 0, 0, 1, 0, 0, 0, 2},       // outside the bitmap
      {0, 4, 2, 1, 0, 0, 2, 0, 96, 0, 3},       // 5 cells of 96 a row
      {0, 4, 5, 1, 0, 0, 5, 0, 0, 0, 1},        // no such bitmap
  };
  for (const Case& c : cases) {
    cGraphicCell cell =
        ChooseGraphicCell(c.use, c.kind, c.index, c.frame, c.facingRight, c.offset, sheets);
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.index << " " << c.frame);
    EXPECT_EQ(cell.nSheet, c.sheet);
    EXPECT_EQ(cell.bMirrored, c.mirrored);
    EXPECT_EQ(cell.x, c.x);
    EXPECT_EQ(cell.y, c.y);
    EXPECT_EQ(cell.nMultiplier, c.multiplier);
    EXPECT_EQ(cell.bMultiCell, c.multiplier > 1 ? 1 : 0);
  }
}


TEST(CharaArithmeticTest, PercentRoundAndEffectiveImpact) {
  struct Round {
    int32_t a, b, expected;
  };
  for (Round r : {Round{150, 1, 2}, Round{-150, 1, -2}, Round{149, 1, 1}, Round{250, 3, 8},
                  Round{0, 50, 0}, Round{1000000, 100, 1000000}}) {
    EXPECT_EQ(PercentRound(r.a, r.b), r.expected) << r.a << " " << r.b;
  }
  struct Impact {
    int impact, resistance, expected;
  };
  for (Impact i : {Impact{5, 10, 0}, Impact{30, 0, 20}, Impact{15, 3, 12}, Impact{-5, 10, 0},
                   Impact{-30, 0, -20}, Impact{-15, 3, -12}, Impact{0, 0, 0}, Impact{127, -5, 20}}) {
    EXPECT_EQ(EffectiveImpact(static_cast<int8_t>(i.impact), i.resistance), i.expected)
        << i.impact << " " << i.resistance;
  }
}


// ---------------------------------------------------------------------------------------
// Activity marking

struct ActChara : cGameObject {
  cActivityState m_Activity;
  int32_t m_bRunMark = 0, m_bJumping = 0, m_bAirborne = 0;
  int conditions = 1;
};

ActChara MakeActChara(double x, double y, int group = -1) {
  ActChara chara;
  static_cast<cGameObject&>(chara) = MakeObject(x, y);
  if (group >= 0) {
    chara.m_Activity.bHasGroup = 1;
    chara.m_Activity.nGroup = group;
  }
  return chara;
}

TEST_F(PlayFieldTest, ActivityMarking) {
  // The view is at (320, 320): x 320..959, y 320..799.
  std::list<ActChara> charas;
  charas.push_back(MakeActChara(1500, 500, 3));  // off view; its group-mate comes later
  charas.push_back(MakeActChara(1500, 500));     // off view, walking, jumping
  charas.back().m_bJumping = 1;
  charas.push_back(MakeActChara(1500, 500));     // off view, airborne, never active
  charas.back().m_bAirborne = 1;
  charas.push_back(MakeActChara(1500, 500));     // the same, active before
  charas.back().m_bAirborne = 1;
  charas.back().m_Activity.bActivated = 1;
  charas.push_back(MakeActChara(1500, 500));     // flying: airborne does not count
  charas.back().m_bAirborne = 1;
  charas.back().m_Activity.bActivated = 1;
  charas.back().SetMoveKind(1);
  charas.push_back(MakeActChara(500, 500, 3));   // in view, group 3
  charas.push_back(MakeActChara(500, 500));      // in view, conditions false
  charas.back().conditions = 0;
  charas.push_back(MakeActChara(1500, 500));     // y ignored does not help on x
  charas.back().m_Activity.SetRange(1);
  charas.push_back(MakeActChara(500, 1000));     // below the view, y ignored
  charas.back().m_Activity.SetRange(1);

  ActChara p1 = MakeActChara(500, 500);
  std::vector<cGameObject*> items{new cGameObject(MakeObject(500, 500)),
                                  new cGameObject(MakeObject(1500, 500))};
  std::vector<cGameObject> shots{MakeObject(1500, 500), MakeObject(400, 400)};
  cVector<uint8_t> marks;
  auto checkChara = [](ActChara& c) { return c.conditions; };
  auto checkItem = [](cGameObject& item) { return item.m_dX < 1000; };
  MarkActiveObjects(p1, charas, items, shots, marks, checkChara, checkItem);

  EXPECT_EQ(p1.m_bPresent, 1);
  EXPECT_EQ(p1.m_bOnScreen, 1);
  ASSERT_EQ(marks.size(), 60u);
  EXPECT_EQ(marks[3], 1);
  const int present[] = {1, 1, 1, 1, 1, 1, 0, 1, 1};
  const int onScreen[] = {0, 0, 0, 0, 0, 1, 0, 0, 0};
  const int run[] = {1, 1, 0, 1, 0, 1, 0, 0, 1};
  int i = 0;
  for (const ActChara& c : charas) {
    EXPECT_EQ(c.m_bPresent, present[i]) << i;
    EXPECT_EQ(c.m_bOnScreen, onScreen[i]) << i;
    EXPECT_EQ(c.m_bRunMark, run[i]) << i;
    EXPECT_EQ(c.m_Activity.bActivated, run[i] || i == 4 ? 1 : 0) << i;
    ++i;
  }
  EXPECT_EQ(items[0]->m_bPresent, 1);
  EXPECT_EQ(items[0]->m_bOnScreen, 1);
  EXPECT_EQ(items[1]->m_bPresent, 0);  // its conditions fail
  EXPECT_EQ(items[1]->m_bOnScreen, 0);
  EXPECT_EQ(shots[0].m_bPresent, 1);
  EXPECT_EQ(shots[0].m_bOnScreen, 0);
  EXPECT_EQ(shots[1].m_bOnScreen, 1);
  for (cGameObject* item : items) delete item;
}

TEST_F(PlayFieldTest, ActivityJudgeKeepsActingAfterLeavingTheView) {
  for (int judge : {0, 1, 2}) {
    cVector<uint8_t> marks(kActivityGroups, 0);
    ActChara chara = MakeActChara(500, 500);
    chara.SetMoveKind(1);
    chara.m_Activity.nActionJudge = judge;
    MarkActive(chara, chara.m_Activity, marks);
    EXPECT_EQ(IsActive(chara, chara.m_Activity, marks, 0, 0), 1) << judge;
    chara.m_dX = 1500;
    chara.ClampPosX(-1);
    MarkActive(chara, chara.m_Activity, marks);
    // Judge 1 sticks; judge 2 is read as 0.
    EXPECT_EQ(IsActive(chara, chara.m_Activity, marks, 0, 0), judge == 1 ? 1 : 0) << judge;
  }
}


// ---------------------------------------------------------------------------------------
// Player arithmetic

TEST_F(PlayFieldTest, CameraFollowsThePlayerInsideTheScrollRange) {
  // 40 cells wide: the view may go from 320 to 1600 - 640 = 960.
  struct Case {
    double x;
    double view;
  };
  for (Case c : {Case{330, 320}, Case{624, 320}, Case{800, 496}, Case{1264, 960},
                 Case{1560, 960}}) {
    AxisX().Follow(c.x, 32);
    EXPECT_EQ(AxisX().m_dPos, c.view) << c.x;
  }
  AxisY().Follow(700, 32);  // centred at 240: 700 - 224
  EXPECT_EQ(AxisY().m_dPos, 476);
  AxisY().Follow(900, 32);
  EXPECT_EQ(AxisY().m_dPos, 480);
  // During automatic scrolling the camera ignores the player.
  AxisX().m_dPos = 500;
  AxisX().SetAutoSpeed(1, 10, 10);
  AxisX().Follow(1560, 32);
  EXPECT_EQ(AxisX().m_dPos, 500);
}

TEST(PlayerArithmeticTest, JumpHeightBySpeed) {
  // T = 10: fast speed 50 -> m = 0.5, slow speed 10 -> n = 0.1; heights 6 and 2.
  struct Case {
    double speed, height;
  };
  for (Case c : {Case{0, 2}, Case{0.1, 2}, Case{-0.25, 4}, Case{0.25, 4}, Case{0.5, 6},
                 Case{3, 6}}) {
    EXPECT_DOUBLE_EQ(JumpHeightForSpeed(c.speed, 50, 6, 10, 2, 10), c.height) << c.speed;
  }
}


TEST(CharaArithmeticTest, HpSpAndGauges) {
  struct Case {
    int32_t hp, change;
    int force, invincible;
    int32_t resultHp;
    int result, gaugeShown;
    double gaugeChange;
  };
  // Maximum 200: 4 units a dot.
  const Case cases[] = {
      {40, -40, 0, 0, 0, 1, 0, 0},      // damage equal to hp: down, no gauge
      {40, -60, 0, 0, 0, 1, 0, 0},
      {100, -20, 0, 0, 80, 0, 1, -5},
      {180, 50, 0, 0, 200, 0, 1, 5},    // a heal beyond the maximum shows what was missing
      {100, -20, 0, 1, 100, 0, 0, 0},   // invincible: an unforced loss is ignored
      {100, 20, 0, 1, 120, 0, 1, 5},    // but gains count
      {100, -20, 1, 1, 80, 0, 1, -5},   // forced
      {200, 10, 0, 0, 200, 0, 0, 0},    // nothing missing: no change to show
  };
  for (const Case& c : cases) {
    int32_t hp = c.hp;
    cStatusGauge gauge;
    EXPECT_EQ(ChangeHpValue(hp, 200, c.change, c.force, c.invincible, 1, gauge), c.result)
        << c.hp << " " << c.change;
    EXPECT_EQ(hp, c.resultHp) << c.hp << " " << c.change;
    EXPECT_EQ(gauge.nTimer, c.gaugeShown ? 120 : 0) << c.hp << " " << c.change;
    EXPECT_DOUBLE_EQ(gauge.dChange, c.gaugeChange) << c.hp << " " << c.change;
  }

  // sp down to 0 still shows its gauge; a type without sp reports 1 and shows nothing.
  int32_t sp = 30;
  cStatusGauge gauge;
  EXPECT_EQ(ChangeSpValue(sp, 100, -50, 1, gauge), 0);
  EXPECT_EQ(sp, 0);
  EXPECT_EQ(gauge.nTimer, 120);
  EXPECT_EQ(gauge.nLevel, 0);
  EXPECT_DOUBLE_EQ(gauge.dChange, -25);  // a loss is shown as asked
  cStatusGauge none;
  EXPECT_EQ(ChangeSpValue(sp, 0, 10, 1, none), 1);
  EXPECT_EQ(none.nTimer, 0);

  // The change shrinks over 60 frames, the gauge stays 60 more.
  cStatusGauge shown;
  int32_t hp = 100;
  ChangeHpValue(hp, 200, -40, 0, 0, 1, shown);
  EXPECT_EQ(shown.nLevel, 15);
  for (int frame = 0; frame < 30; ++frame) shown.Tick();
  EXPECT_NEAR(shown.dChange, -5, 1e-9);
  for (int frame = 0; frame < 30; ++frame) shown.Tick();
  EXPECT_NEAR(shown.dChange, 0, 1e-9);
  EXPECT_EQ(shown.nTimer, 60);
  shown.Tick();
  EXPECT_EQ(shown.dChange, 0);
  for (int frame = 0; frame < 70; ++frame) shown.Tick();
  EXPECT_EQ(shown.nTimer, 0);
}


TEST(CharaArithmeticTest, InvincibilityInSubSteps) {
  // 2 frames of immunity and 5 for the same attacker, at 10 sub-steps.
  cInvincibility state;
  state.AddAttacker(7, 2, 5, 10);
  state.AddAttacker(8, 2, 3, 10);
  EXPECT_EQ(state.nTimer, 20);
  for (int step = 0; step < 19; ++step) state.CountDown();
  EXPECT_TRUE(state.IsInvincible());
  state.CountDown();
  EXPECT_FALSE(state.IsInvincible());
  EXPECT_TRUE(state.IsInvincibleTo(7));
  EXPECT_TRUE(state.IsInvincibleTo(8));
  EXPECT_FALSE(state.IsInvincibleTo(9));
  for (int step = 0; step < 10; ++step) state.CountDown();  // 30 sub-steps: 8 expires
  EXPECT_FALSE(state.IsInvincibleTo(8));
  EXPECT_TRUE(state.IsInvincibleTo(7));
  ASSERT_EQ(state.vAttacker.size(), 1u);
  EXPECT_EQ(state.vAttacker[0].nLeft, 20);
  for (int step = 0; step < 20; ++step) state.CountDown();
  EXPECT_TRUE(state.vAttacker.empty());
  state.CountDown();  // the timer stays at 0
  EXPECT_EQ(state.nTimer, 0);
  state.Set(3, 10);
  EXPECT_TRUE(state.IsInvincibleTo(9));
}


TEST(CharaArithmeticTest, LandingHeadBumpsAndOpposedVelocities) {
  // A 32-pixel character whose feet sank 5 pixels into the cell below row 19 (640..671).
  EXPECT_EQ(LandedY(613, 644), 608);  // far edge 639: on the boundary
  EXPECT_EQ(LandedY(613.7, 644.7), 608.7);
  EXPECT_EQ(LandedY(577, 608), 576);  // one pixel in
  EXPECT_EQ(LandedY(576, 607), 544);  // 607 mod 32 = 31: a whole cell up
  EXPECT_EQ(BumpedY(650), 672);
  EXPECT_EQ(BumpedY(640), 672);
  EXPECT_EQ(BumpedY(650.5), 672.5);

  struct Case {
    double knockBack, velocity, expected;
  };
  for (Case c : {Case{2, -1, 0}, Case{-2, 1, 0}, Case{2, 1, 1}, Case{0, -1, -1},
                 Case{2, -1e-9, -1e-9}, Case{1e-9, -1, -1}}) {
    double v = c.velocity;
    ClearOpposedVelocity(c.knockBack, v);
    EXPECT_EQ(v, c.expected) << c.knockBack << " " << c.velocity;
  }
}

}  // namespace
