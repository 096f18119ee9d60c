// The block-map tests: walls, floors and ceilings, the cell picks, the airborne limit, the
// screen clamps, the spot test, the actions and items of the block under the player, and
// deaths after flows. Field cell (30, 30) starts at field pixel (960, 960).
#include "game/play/block_tests.h"

#include <gtest/gtest.h>

#include "game/play/chara.h"
#include "project/data_context.h"
#include "tests/game/play/block_test_field.h"

namespace {

using BlockTests = BlockFieldTest;

// One row of the wall table. The character is always 32 wide in row 30; x2 is the x expected after
// TestBlocksX, result its return (2 where the character dies), and triggers the trigger kinds
// fired on the character, in order.
struct WallCase {
  const char* name;
  double x;
  int wallColumn;
  int wallType;
  int control;
  int fly;
  int result;
  double x2;
  int contact;  // -1 none
  std::vector<int> triggers;
};

// Field cell (30, 30) spans pixels 960..991. A character at x 970 covers 970..1001, so it reaches
// into columns 30 and 31. With the wall in column 30 it is pushed right to 992, the wall's right
// boundary. With the wall in column 31 (992..1023) it is pushed left to 960, so its right edge,
// 991, sits just left of it.
TEST_F(BlockTests, WallsPushToTheCellBoundaryOrKill) {
  const WallCase cases[] = {
      {"edge on a boundary moves a full cell", 960, 30, 1, 1, kWalk, 0, 992,
       cChara::kContactLeft, {9, 10, 11}},
      {"edge inside a cell goes to the next boundary", 970, 30, 1, 1, kWalk, 0, 992,
       cChara::kContactLeft, {9, 10, 11}},
      {"right side ends just left of the wall", 970, 31, 1, 1, kWalk, 0, 960,
       cChara::kContactRight, {9, 10, 12}},
      {"deadly wall kills the player side", 970, 31, 2, 0, kWalk, 2, 970, -1, {}},
      {"deadly wall is solid for a computer", 970, 31, 2, 1, kWalk, 0, 960,
       cChara::kContactRight, {9, 10, 12}},
      {"flying into a wall in mode 2 dies", 970, 31, 1, 1, kDies, 2, 970, -1, {}},
      {"flying through blocks is never tested", 970, 31, 1, 1, kPassThrough, 0, 970, -1, {}},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    // Row 30 is the character's only row (y 960..991), so only the horizontal test can meet this
    // cell.
    SetCell(c.wallColumn, 30, c.wallType);
    cComChara& chara = AddChara(c.x, 960, c.fly, c.control);
    // A nonzero move speed, so that the check below shows a contact zeroing it.
    chara.m_dMoveVx = 1.5;
    EXPECT_EQ(TestBlocksX(chara), c.result);
    EXPECT_DOUBLE_EQ(chara.m_dX, c.x2);
    for (int side : {cChara::kContactLeft, cChara::kContactRight}) {
      EXPECT_EQ(chara.m_abContact[side], side == c.contact ? 1 : 0);
    }
    EXPECT_EQ(TriggersOf(chara.m_nKey), c.triggers);
    if (c.contact >= 0) {
      EXPECT_EQ(chara.m_dMoveVx, 0);
      EXPECT_EQ(chara.m_nWallSide, c.contact == cChara::kContactLeft ? 0 : 1);
      // The far edge is x + width - 1. For example, a push to 992 gives 992 + 31 = 1023.
      EXPECT_DOUBLE_EQ(chara.m_dFarX, c.x2 + 31);
    }
  }
}

// One row of the vertical table: the cell sits in column 30 at cellRow, and compat sets the
// block-riding option for the case.
struct VerticalCase {
  const char* name;
  double y;
  int cellRow;
  int cellType;
  double vy;
  int control;
  int fly;
  int compat;
  int result;
  double y2;
  int contact;  // -1 none
};

// Row 31 spans 992..1023. A character at y 965 has its feet at 996, inside that row, and lands at
// 960 with its feet on 991. A character at y 1000 has its head inside the cell and is pushed down
// to 1024, the cell's lower boundary. The sign of vy chooses between floor and ceiling, except
// where the riding option or flying lets an upward move land.
TEST_F(BlockTests, FloorsLandAndCeilingsStopOrKill) {
  const VerticalCase cases[] = {
      {"falling onto a floor lands on the boundary", 965, 31, 1, 0.5, 1, kWalk, 0, 0, 960,
       cChara::kContactDown},
      {"walking up through a floor does not land", 965, 31, 1, -0.5, 1, kWalk, 0, 0, 965, -1},
      {"with the riding option it lands", 965, 31, 1, -0.5, 1, kWalk, 1, 0, 960,
       cChara::kContactDown},
      {"a flying character moving up lands", 965, 31, 1, -0.5, 1, kStopped, 0, 0, 960,
       cChara::kContactDown},
      {"a deadly floor kills the player side", 965, 31, 2, 0.5, 0, kWalk, 0, 2, 965, -1},
      {"a deadly floor carries a computer", 965, 31, 2, 0.5, 1, kWalk, 0, 0, 960,
       cChara::kContactDown},
      {"flying onto a floor in mode 2 dies", 965, 31, 1, 0.5, 1, kDies, 0, 2, 965, -1},
      {"a deadly ceiling kills the player side", 1000, 31, 2, -0.5, 0, kWalk, 0, 2, 1000, -1},
      {"a deadly ceiling stops a computer", 1000, 31, 2, -0.5, 1, kWalk, 0, 0, 1024,
       cChara::kContactUp},
  };
  for (const VerticalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    // Set on every case because the option lives in the shared system data, which TearDown
    // restores only after the whole test.
    SystemData().m_bCompatBlockRiding = c.compat;
    SetCell(30, c.cellRow, c.cellType);
    cComChara& chara = AddChara(960, c.y, c.fly, c.control);
    chara.m_dVy = c.vy;
    EXPECT_EQ(TestBlocksY(chara), c.result);
    EXPECT_DOUBLE_EQ(chara.m_dY, c.y2);
    for (int side : {cChara::kContactUp, cChara::kContactDown}) {
      EXPECT_EQ(chara.m_abContact[side], side == c.contact ? 1 : 0);
    }
    if (c.contact == cChara::kContactDown) {
      EXPECT_EQ(chara.m_dVy, 0);
      // The landed block is recorded as the field index of the cell, not as a pointer.
      EXPECT_EQ(chara.m_nLandedBlock, CellIndex(30, c.cellRow));
    }
  }
}

// types holds the block type of columns 30, 31 and 32 in row 31, and column is the foot cell
// expected after the floor test.
struct FootCase {
  const char* name;
  int control;
  int width;
  int types[3];  // cells 30, 31, 32 of row 31
  int column;    // the foot cell, -1 no landing
};

TEST_F(BlockTests, FootCellIsTheStrongestNearestTheMiddle) {
  const FootCase cases[] = {
      // 976..1007: one point in column 30, two in column 31, the middle in 31.
      {"player side takes the cell nearer the middle", 0, 32, {1, 1, 0}, 31},
      {"a computer's two points tie: the first wins", 1, 32, {1, 1, 0}, 30},
      {"the stronger type wins over nearness", 1, 32, {2, 1, 0}, 30},
      {"a wide character tests every cell it covers", 1, 96, {0, 1, 0}, 31},
  };
  for (const FootCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    for (int i = 0; i < 3; ++i) SetCell(30 + i, 31, c.types[i]);
    // A 32-wide character at x 976 straddles columns 30 and 31. The 96-wide one at x 960 covers
    // columns 30 to 32 exactly.
    const double x = c.width == 32 ? 976 : 960;
    // y = 1000 - width puts the feet at 999, eight pixels into row 31, for both sizes.
    cComChara& chara = AddChara(x, 1000 - c.width, kWalk, c.control, 0, c.width, c.width);
    chara.m_dVy = 0.5;
    EXPECT_EQ(TestBlockFloor(chara), 0);
    EXPECT_EQ(chara.m_abContact[cChara::kContactDown], 1);
    EXPECT_EQ(chara.m_nLandedBlock, CellIndex(c.column, 31));
    EXPECT_EQ(chara.m_pFootBlock, &PlayField().blocks.At(c.column, 31));
  }
}

// The field is empty under (960, 960), so every TestBlocksY call is a sub-step without ground.
// riding = 7 is only a nonzero key, and no such character needs to exist.
TEST_F(BlockTests, AirborneFlagsAfterEightFramesUnlessRiding) {
  struct Case {
    const char* name;
    int player;
    int riding;
    int airborne;
    int noJump;
  };
  const Case cases[] = {
      {"the player walking off a ledge", 1, 0, 1, 1},
      {"the player riding a block character", 1, 7, 0, 0},
      {"a computer character", 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    cChara& chara = c.player ? static_cast<cChara&>(SetUpPlayer(960, 960))
                             : static_cast<cChara&>(AddChara(960, 960));
    chara.m_nRiding = c.riding;
    // With the fixture's ten sub-steps, the limit is 80. The loop below makes 79 calls, and the
    // 80th call sets the flags.
    const int limit = 8 * PlayField().settings.nSubSteps;
    for (int i = 1; i < limit; ++i) TestBlocksY(chara);
    EXPECT_EQ(chara.m_bAirborne, 0);
    // Only the player gets the no-jump flag, and only when it is not riding.
    EXPECT_EQ(P1().m_bNoJump, 0);
    TestBlocksY(chara);
    EXPECT_EQ(chara.m_nAirborne, limit);
    EXPECT_EQ(chara.m_bAirborne, c.airborne);
    EXPECT_EQ(P1().m_bNoJump, c.noJump);
    EXPECT_EQ(chara.m_pFootBlock, nullptr);
  }
}

// The axes place the view's top-left at field pixel (640, 640). The expected values imply a view
// of 640 by 480: the right clamp gives 640 + 640 - 32 - 1 = 1247, and the bottom clamp gives 640 +
// 480 - 32 - 1 = 1087.
TEST_F(BlockTests, ScreenClampsKeepCharactersInTheView) {
  PlayField().axis[0].m_dPos = 640;
  PlayField().axis[1].m_dPos = 640;
  cComChara& chara = AddChara(630, 700);
  ClampScreenX(chara);
  EXPECT_EQ(chara.m_dX, 640);
  EXPECT_EQ(chara.m_abContact[cChara::kContactLeft], 1);
  Place(chara, 1250, 700);
  ClampScreenX(chara);
  EXPECT_EQ(chara.m_dX, 640 + 640 - 32 - 1);
  EXPECT_EQ(chara.m_abContact[cChara::kContactRight], 1);

  Place(chara, 700, 630);
  EXPECT_EQ(ClampScreenY(chara), 0);
  EXPECT_EQ(chara.m_dY, 640);
  EXPECT_EQ(chara.m_abContact[cChara::kContactUp], 1);
  // Off the bottom of the screen: a walking character is pushed out, a flying one stays.
  Place(chara, 700, 1100);
  // A walking character below the view reports 2. The flyer below ends at the same y but reports
  // 0.
  EXPECT_EQ(ClampScreenY(chara), 2);
  EXPECT_EQ(chara.m_dY, 640 + 480 - 32 - 1);
  EXPECT_EQ(chara.m_abContact[cChara::kContactDown], 1);
  cComChara& flyer = AddChara(700, 1100, kStopped);
  EXPECT_EQ(ClampScreenY(flyer), 0);
  EXPECT_EQ(flyer.m_dY, 640 + 480 - 32 - 1);
}

// The probe at (980, 980) covers 980..1011 on both axes. That overlaps cell (31, 31) (992..1023)
// and the block character at (1000, 1000). Each case adds at most one of these obstacles.
TEST_F(BlockTests, SpotIsBlockedByBlocksAndLiveBlockCharacters) {
  struct Case {
    const char* name;
    int cellType;
    int fly;
    int blockChara;  // 0 none, 1 live, 2 dying
    int blocked;
  };
  const Case cases[] = {
      {"free", 0, kWalk, 0, 0},          {"in a solid block", 1, kWalk, 0, 1},
      {"in a deadly block", 2, kWalk, 0, 1}, {"passing through blocks", 1, kPassThrough, 0, 0},
      {"in a block character", 0, kWalk, 1, 1}, {"in a dying block character", 0, kWalk, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    SetUpTestField();
    SetCell(31, 31, c.cellType);
    // A dying block character is placed but must not block, unlike the live one.
    if (c.blockChara) AddBlockChara(1000, 1000).m_bDying = c.blockChara == 2;
    cComChara& chara = AddChara(980, 980, c.fly);
    EXPECT_EQ(IsSpotBlocked(chara), c.blocked);
  }
}

// P1 standing on field cell (30, 21).
class BlockActions : public BlockFieldTest {
 protected:
  // At y 640 the player's 32 pixels fill row 20, so its feet rest on row 21. The foot block is set
  // directly, without running the floor test.
  cPlayerChara& Stand(cFieldCell& cell) {
    cPlayerChara& p1 = SetUpPlayer(960, 640);
    p1.m_pFootBlock = &cell;
    return p1;
  }
};

// y 641 puts the feet one pixel into row 21. The small downward speed lets TestBlocksY land on the
// cell and set the foot block that ApplyBlockEffect reads.
TEST_F(BlockActions, JumpBlockJumpsOnTheFirstStandingSubStep) {
  cFieldCell& cell = SetCell(30, 21, 1);
  cell.block.m_nAction = 1;
  cell.block.m_nActionX = 3;
  cPlayerChara& p1 = SetUpPlayer(960, 641);
  p1.m_dVy = 0.005;
  p1.m_bNoJump = 1;
  ASSERT_EQ(TestBlocksY(p1), 0);
  ASSERT_EQ(p1.m_pFootBlock, &cell);
  EXPECT_EQ(ApplyBlockEffect(p1), 0);
  EXPECT_EQ(host_.sounds, std::vector<int>{10});
  // The expected speed is JumpSpeedFor(48, 0) for an action value of 3. The jump also clears the
  // no-jump flag that was set beforehand.
  EXPECT_DOUBLE_EQ(p1.m_dVy, JumpSpeedFor(48, 0));
  EXPECT_EQ(p1.m_bJumping, 1);
  EXPECT_EQ(p1.m_bNoJump, 0);
  // Rising off the block: nothing under the feet, no second jump.
  p1.m_dY += p1.m_dVy;
  p1.StepY();
  TestBlocksY(p1);
  ApplyBlockEffect(p1);
  EXPECT_EQ(host_.sounds.size(), 1u);
}

// Speed 50 halves vx (2 to 1) and keeps the move speed. A conveyor with value 10 adds ±0.1 to vx
// and zeroes a move against its direction; a move in its own direction is kept. Globals are not
// reset between cases: the cell and P1 are set up again for each one.
TEST_F(BlockActions, SpeedAndConveyorBlocksActForOneFrame) {
  struct Case {
    const char* name;
    int action;
    int x;
    double vx, moveVx;
    double vx1, moveVx1;
  };
  const Case cases[] = {
      {"speed 50 %", 3, 50, 2, 1, 1, 1},
      {"conveyor to the left", 4, 10, 0, 1, -0.1, 0},
      {"conveyor to the right", 5, 10, 0, -1, 0.1, 0},
      {"a conveyor keeps a move its own way", 5, 10, 0, 1, 0.1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cFieldCell& cell = SetCell(30, 21, 1);
    cell.block.m_nAction = static_cast<int8_t>(c.action);
    cell.block.m_nActionX = c.x;
    cPlayerChara& p1 = Stand(cell);
    p1.m_bNoJump = 1;
    p1.m_dVx = c.vx;
    p1.m_dMoveVx = c.moveVx;
    p1.m_dVy = 0;
    ApplyBlockEffect(p1);
    EXPECT_DOUBLE_EQ(p1.m_dVx, c.vx1);
    EXPECT_EQ(p1.m_dMoveVx, c.moveVx1);
    EXPECT_EQ(p1.m_bNoJump, 0);
    // Stepped off: the action runs out its frame, then ends with a push into the floor.
    p1.m_pFootBlock = nullptr;
    // The first call counts as the first sub-step of the frame, so s - 1 further sub-steps keep
    // the effect. After that the action is cleared and vy becomes 1.0, the push into the floor.
    const int s = PlayField().settings.nSubSteps;
    for (int i = 1; i < s; ++i) {
      p1.m_dVx = c.vx;
      ApplyBlockEffect(p1);
      EXPECT_DOUBLE_EQ(p1.m_dVx, c.vx1);
    }
    EXPECT_EQ(p1.m_nBlockAction, 0);
    EXPECT_EQ(p1.m_dVy, 1.0);
    p1.m_dVx = c.vx;
    ApplyBlockEffect(p1);
    EXPECT_EQ(p1.m_dVx, c.vx);
  }
}

// Action 2 sets the no-jump flag. The jump action 1 is then used as a probe, because it plays a
// sound whenever it runs.
TEST_F(BlockActions, NoJumpBlockAndFlyingPlayer) {
  cFieldCell& cell = SetCell(30, 21, 1);
  cell.block.m_nAction = 2;
  cPlayerChara& p1 = Stand(cell);
  ApplyBlockEffect(p1);
  EXPECT_EQ(p1.m_bNoJump, 1);
  // A block that does not count for the player's faction does nothing.
  cell.block.m_nAction = 1;
  cell.block.m_nIgnoreGroup = static_cast<int8_t>(p1.m_nFaction);
  ApplyBlockEffect(p1);
  EXPECT_TRUE(host_.sounds.empty());
  cell.block.m_nIgnoreGroup = -1;
  p1.m_bFlying = 1;
  ApplyBlockEffect(p1);
  EXPECT_TRUE(host_.sounds.empty());
}

// The stage item list comes through a data context installed for this test and restored at the
// end. Index 1 is the item each cell gives.
TEST_F(BlockActions, BlockItemOncePerSecondAndAtOnceOnAnotherBlock) {
  cVector<cEdItem> items(2);
  items[1].m_nGraphicNo = 1;
  items[1].m_nSound = 3;
  cDataContext context;
  context.stage.pItems = &items;
  cDataContext* previous = SetDataContext(&context);
  // The item's own sound 3 reaches the host as 19. The test picks out item deliveries by that
  // number.
  const int itemSound = 16 + 3;
  cFieldCell* cells[2];
  for (int i = 0; i < 2; ++i) {
    cells[i] = &SetCell(30 + i, 21, 1);
    cells[i]->block.m_nItemPalette = kPaletteStage;
    cells[i]->block.m_nItemIndex = 1;
  }
  cPlayerChara& p1 = Stand(*cells[0]);
  p1.m_nLandedBlock = CellIndex(30, 21);
  std::vector<int> given;
  // A sub-step: the foot value saved, the floor test (standing still, or onto the given
  // block), the item.
  auto subStep = [&](int i, int ontoColumn = 0) {
    // Each sub-step saves the contact flag first, as the play frame does, so that ApplyBlockItem
    // can tell whether the player stood on a block before.
    p1.SaveContactFlag();
    if (ontoColumn != 0) {
      p1.m_pFootBlock = cells[ontoColumn - 30];
      p1.m_nLandedBlock = CellIndex(ontoColumn, 21);
    }
    const size_t before = host_.sounds.size();
    EXPECT_EQ(ApplyBlockItem(p1), 0);
    if (host_.sounds.size() != before && host_.sounds.back() == itemSound) given.push_back(i);
  };
  // One second is 60 frames of nSubSteps sub-steps each, 600 with ten. Standing still for 700
  // sub-steps gives the item at 0 and again at 600.
  const int second = 60 * PlayField().settings.nSubSteps;
  for (int i = 0; i < second + 100; ++i) subStep(i);
  EXPECT_EQ(given, (std::vector<int>{0, second}));
  // Onto the next block: the delay goes and the item comes on the next sub-step.
  given.clear();
  p1.m_dVy = 0;
  // The new landed index resets the delay, but on this sub-step it only sets vy to 1.0. The item
  // follows on the next sub-step.
  subStep(0, 31);
  EXPECT_TRUE(given.empty());
  EXPECT_EQ(p1.m_dVy, 1.0);
  subStep(1);
  EXPECT_EQ(given, std::vector<int>{1});
  // The item's result ends the call at once.
  FakeLog().itemCommandAnswer = 2;
  items[1].m_vCommand.resize(1);
  // The delay is cleared so the item runs at once, and its command answer 2 is returned unchanged.
  p1.m_nItemRepeatDelay = 0;
  EXPECT_EQ(ApplyBlockItem(p1), 2);
  SetDataContext(previous);
}

// Each case has P1, the character at 0 hit points and a living one. The list therefore ends with
// the living one, plus the dying one only when the death effect keeps it.
TEST_F(BlockTests, DeathsAfterFlows) {
  struct Case {
    const char* name;
    int deathEffect;
    int removeMark;
    int stageCleared;
    int result;
    int left;  // characters still in the list
    std::vector<int> sounds;
  };
  const Case cases[] = {
      {"killed and erased at once", 0, 0, 0, 0, 0, {}},
      {"with the death effect it stays dying", 1, 0, 0, 0, 1, {9}},
      {"a death that clears the stage", 1, 0, 1, 1, 0, {}},
      {"a clearing death without the effect", 0, 0, 1, 1, 0, {}},
      {"a removal mark erases it silently", 1, 1, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetPlayGlobals();
    ResetFakeLog();
    SetUpTestField();
    host_.sounds.clear();
    SystemData().m_bCommandKillEffect = c.deathEffect;
    SetUpPlayer(640, 640);
    cComChara& chara = AddChara(960, 960);
    AddChara(1200, 960);  // alive: untouched
    chara.m_nHp = 0;
    chara.m_bRemove = c.removeMark;
    const int key = chara.m_nKey;
    if (c.stageCleared) {
      // The item it drops clears the stage.
      chara.m_DropItem.m_nItemId = 1;
      chara.m_DropItem.m_Item.m_nGraphicNo = 1;
      chara.m_DropItem.m_Item.m_vCommand.resize(1);
      chara.m_DropItem.m_bPresent = 1;
      FakeLog().itemCommandAnswer = 1;
    }
    EXPECT_EQ(CheckHpAfterFlows(), c.result);
    // The +1 is the living character at x 1200, which must survive every case.
    EXPECT_EQ(static_cast<int>(PlayGlobals().charas.size()), c.left + 1);
    EXPECT_EQ(host_.sounds, c.sounds);
    // Death flows run unless the character was only removed.
    EXPECT_EQ(Count(TriggersOf(key), 3), c.removeMark ? 0 : 1);
    if (c.left) {
      EXPECT_EQ(PlayGlobals().charas.front().m_bDying, 1);
    }
  }
  // The player at 0 hit points: the player must die; nothing else is looked at.
  P1().m_nHp = 0;
  // After the last case, the front of the list is the living character. Marking it for removal
  // shows that a dead player returns 2 before any other character is handled.
  PlayGlobals().charas.front().m_bRemove = 1;
  EXPECT_EQ(CheckHpAfterFlows(), 2);
  EXPECT_EQ(PlayGlobals().charas.size(), 1u);
}

}  // namespace
