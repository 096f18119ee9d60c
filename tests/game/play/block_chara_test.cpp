// Block characters as solid bodies: riding, crushing, pinching and the flying rules.
// Field cell (30, 30) starts at field pixel (960, 960).
#include "game/play/block_chara.h"

#include <gtest/gtest.h>

#include "tests/game/play/block_test_field.h"

namespace {

using BlockCharas = BlockFieldTest;

// One sub-step as the play frame runs it: the block character moves first, then the
// rider is carried, moves by its velocity and meets the block characters.
void SubStep(cComChara& platform, double dx, double dy, cChara& rider, int& result) {
  auto& list = PlayGlobals().charas;
  platform.SavePosition();
  platform.m_dVx = dx;
  platform.m_dVy = dy;
  platform.m_dX += dx;
  platform.m_dY += dy;
  platform.StepX();
  platform.StepY();
  rider.SavePosition();
  rider.ClearContactFlags();
  rider.m_dVx = 0;
  if (rider.m_nRiding != 0) RideOnChara(rider, list);
  rider.m_dX += rider.m_dVx;
  rider.m_dY += rider.m_dVy;
  rider.StepX();
  rider.StepY();
  result = ResolveHits(rider, list);
}

TEST_F(BlockCharas, RisingPlatformCarriesItsRider) {
  struct Case {
    const char* name;
    int control;
    int playerTriggers;  // trigger 16 on the platform per sub-step
  };
  const Case cases[] = {{"the player side", 0, 1}, {"a computer character", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    cComChara& platform = AddBlockChara(960, 1000);
    // Its feet one pixel into the platform's top row.
    cComChara& rider = AddChara(960, 969, kWalk, c.control);
    rider.m_dVy = 0.005;
    const int steps = 20;
    for (int i = 0; i < steps; ++i) {
      int result = -1;
      SubStep(platform, 1, -1, rider, result);
      ASSERT_EQ(result, 0) << "sub-step " << i;
      ASSERT_EQ(rider.m_nRiding, platform.m_nKey) << "sub-step " << i;
      EXPECT_DOUBLE_EQ(rider.m_dY, platform.m_dY - 32) << "sub-step " << i;
      EXPECT_DOUBLE_EQ(rider.m_dX, platform.m_dX - 1) << "sub-step " << i;
    }
    const std::vector<int> onPlatform = TriggersOf(platform.m_nKey);
    EXPECT_EQ(Count(onPlatform, 17), steps);
    EXPECT_EQ(Count(onPlatform, 16), steps * c.playerTriggers);
    const std::vector<int> onRider = TriggersOf(rider.m_nKey);
    EXPECT_EQ(Count(onRider, 5), steps);
    EXPECT_EQ(Count(onRider, 6), steps);
  }
}

// Feet on a block character (the head clear of it) land as from above: a block character
// that moves up sets D, so that a ceiling stopping the rider crushes it.
TEST_F(BlockCharas, LandingOnARisingBlockCharacterSetsD) {
  struct Case {
    const char* name;
    double dy;
    int down;
  };
  const Case cases[] = {{"rising", -1, 1}, {"at rest", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    cComChara& platform = AddBlockChara(960, 1000);
    cComChara& rider = AddChara(960, 969);  // its feet one pixel into the platform's top row
    rider.m_dVy = 0.005;
    int result = -1;
    SubStep(platform, 0, c.dy, rider, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rider.m_nRiding, platform.m_nKey);
    EXPECT_EQ(rider.m_abContact[cChara::kContactDown], c.down);
    EXPECT_EQ(rider.m_abContact[cChara::kContactUp], 0);
  }
}

TEST_F(BlockCharas, DescendingBlockCrushesOnTheFloorAStillOneOnlyPushes) {
  struct Case {
    const char* name;
    double vy;
    int result;
    int up;
  };
  const Case cases[] = {{"moving down", 1, 2, 1}, {"at rest", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    for (int column = 29; column <= 31; ++column) SetCell(column, 32, 1);
    cComChara& chara = AddChara(960, 992);  // standing on row 32
    cComChara& block = AddBlockChara(960, 961 - c.vy);
    block.m_dVy = c.vy;
    block.m_dY += c.vy;  // its last move brought it over the character's head
    block.StepY();
    EXPECT_EQ(ResolveHits(chara, PlayGlobals().charas), c.result);
    EXPECT_EQ(chara.m_abContact[cChara::kContactUp], c.up);
    EXPECT_EQ(chara.m_abContact[cChara::kContactDown], 1);
    EXPECT_EQ(chara.m_dY, 992);
  }
}

TEST_F(BlockCharas, PinchAndCrushRules) {
  struct Case {
    const char* name;
    int riding;
    int big;  // 1: one block character over the whole character; 2: one in each corner
    int result;
    double y;  // -1: not checked
  };
  const Case cases[] = {
      {"pinched on the ground: put under the block at its head", 0, 0, 0, 976},
      {"pinched while riding dies", 1, 0, 2, 961},
      {"every corner inside block characters dies", 0, 1, 2, 960},
      {"a block character in each corner crushes", 0, 2, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    const double y = c.riding ? 961 : 960;
    cComChara& chara = AddChara(960, y);
    if (c.big == 1) {
      AddBlockChara(944, 944, 64, 64);
    } else if (c.big == 2) {
      for (double bx : {952, 984}) {
        for (double by : {952, 984}) AddBlockChara(bx, by, 16, 16);
      }
    } else {
      // Half as high: only the pinch can count, not the corners.
      AddBlockChara(932, y, 32, 16);  // over its left edge
      AddBlockChara(988, y, 32, 16);  // over its right edge
    }
    if (c.riding) chara.m_nRiding = AddBlockChara(960, 992).m_nKey;
    EXPECT_EQ(ResolveHits(chara, PlayGlobals().charas), c.result);
    if (c.y >= 0) {
      EXPECT_EQ(chara.m_dY, c.y);
    }
    if (!c.riding && !c.big) {
      EXPECT_EQ(chara.m_abContact[cChara::kContactLeft], 0);
      EXPECT_EQ(chara.m_abContact[cChara::kContactRight], 0);
    }
  }
}

TEST_F(BlockCharas, FlyingCharactersArePushedAlongTheSmallerOverlapOrDie) {
  struct Case {
    const char* name;
    int fly;
    double bx, by;
    int result;
    double x, y;
    int contact;  // -1 none
  };
  const Case cases[] = {
      {"side contact pushes sideways", kStopped, 985, 956, 0, 953, 960, cChara::kContactRight},
      {"top contact pushes up", kStopped, 956, 985, 0, 960, 953, cChara::kContactDown},
      {"mode 2 dies at first contact", kDies, 985, 956, 2, 960, 960, cChara::kContactRight},
      {"passing through blocks", kPassThrough, 985, 956, 0, 960, 960, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    cComChara& chara = AddChara(960, 960, c.fly);
    AddBlockChara(c.bx, c.by);
    EXPECT_EQ(ResolveHits(chara, PlayGlobals().charas), c.result);
    EXPECT_EQ(chara.m_dX, c.x);
    EXPECT_EQ(chara.m_dY, c.y);
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(chara.m_abContact[side], side == c.contact ? 1 : 0);
    }
    EXPECT_EQ(Count(TriggersOf(chara.m_nKey), 5), c.contact >= 0 ? 1 : 0);
  }
}

TEST_F(BlockCharas, SmallTests) {
  auto& list = PlayGlobals().charas;
  cComChara& chara = AddChara(960, 960);
  cComChara& below = AddBlockChara(960, 994);
  // The strip under the feet reaches 5 pixels down.
  EXPECT_EQ(FindBlockCharaBelow(chara, list), &below);
  chara.m_nRiding = below.m_nKey;
  EXPECT_EQ(IsOverRiddenChara(chara, list), 1);
  Place(below, 960, 997);
  EXPECT_EQ(FindBlockCharaBelow(chara, list), nullptr);
  EXPECT_EQ(IsOverRiddenChara(chara, list), 0);
  // Overlaps skip the given key, dying block characters and ordinary characters.
  Place(below, 970, 970);
  EXPECT_EQ(OverlapsBlockChara(chara, list, 0), 1);
  EXPECT_EQ(OverlapsBlockChara(chara, list, below.m_nKey), 0);
  below.m_bDying = 1;
  EXPECT_EQ(OverlapsBlockChara(chara, list, 0), 0);
  AddChara(970, 970);
  EXPECT_EQ(OverlapsBlockChara(chara, list, 0), 0);
}

}  // namespace
