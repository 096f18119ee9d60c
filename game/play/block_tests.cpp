/*
 * Tests a character's edges against the block map, whose cells are 32 pixels square, and reacts by
 * pushing it out of walls, bumping its head, landing it, or returning 2 when it must die. Each
 * edge is sampled at evenly spaced points and the point with the strongest hit type speaks for it.
 * The axis tests order their two sides by the way the character moves. The rest clamps characters
 * to the view, applies the action and item of the block under the player and clears defeated
 * characters.
 */
#include "game/play/block_tests.h"

#include <algorithm>
#include <cmath>

#include "game/play/block_chara.h"
#include "game/play/contacts.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "project/system_data.h"

namespace {

// Block actions ("アクション").
enum { kActionJump = 1, kActionNoJump = 2, kActionSpeed = 3, kActionLeft = 4, kActionRight = 5 };


// Truncates toward zero, so 3.9 gives 3 and -0.5 gives 0.
int PixelOf(double v) { return static_cast<int>(v); }

cFieldCell& CellAt(int index) { return PlayField().blocks.m_vCell[index]; }

// A shift by 5 divides by the 32-pixel cell size: pixel (100, 70) is field column 3, row 2.
int IndexAt(int x, int y) { return PlayField().blocks.FieldIndex(x >> 5, y >> 5); }

// The strongest of the points offered; ties go to the point strictly nearer the middle.
struct cStrongest {
  // Starting at -1 lets the first offer of type 0 or more win; equal type and equal distance keep
  // the earlier point.
  int type = -1;
  int index = 0;
  double distance = 0;
  void Offer(int pointIndex, int pointType, double pointDistance) {
    if (pointType > type || (pointType == type && pointDistance < distance)) {
      type = pointType;
      index = pointIndex;
      distance = pointDistance;
    }
  }
};

// Mode 0 flyers ignore the block map; mode 2 flyers return 2 where a solid block would stop them.
int PassesBlocks(const cChara& chara) { return chara.m_bFlying && chara.m_nBlockMode == 0; }

int FlyingDies(const cChara& chara) { return chara.m_bFlying && chara.m_nBlockMode == 2; }

// The pushes of both horizontal tests: the contact flag, the new left edge, the wall side
// and the trigger of that side.
int SolidSide(cChara& chara, int side, double left) {
  if (FlyingDies(chara)) return 2;
  chara.m_abContact[side] = 1;
  chara.m_dMoveVx = 0;
  chara.m_dX = left;
  chara.StepX();
  chara.m_nWallSide = side == cChara::kContactLeft ? kWallSideLeft : kWallSideRight;
  chara.StartFlowsByTrigger(9);
  chara.StartFlowsByTrigger(10);
  chara.StartFlowsByTrigger(side == cChara::kContactLeft ? 11 : 12);
  return 0;
}

// What both horizontal tests do with the edge cell's type.
int SideTest(cChara& chara, int x, int side, double left) {
  // The edge is one column of points from the top pixel to the bottom one; type 2 kills a
  // player-side character at once, while a computer character is stopped by it as by a solid
  // block.
  const int index = PickEdgeCell(chara, x, PixelOf(chara.m_dY), x, PixelOf(chara.m_dFarY));
  const int type = CellHitType(index, chara.m_nFaction);
  if (type == 2 && !chara.m_nComputer) return 2;
  if (type != 1 && type != 2) return 0;
  return SolidSide(chara, side, left);
}

// The foot value of a player-side character: the cell under the feet by its own pick.
void TakeFootCell(cChara& chara, int index) {
  // A computer character keeps the cell its edge test picked; a player-side one takes the
  // strongest foot point nearest its centre.
  if (!chara.m_nComputer) index = PickFootCell(chara);
  chara.m_pFootBlock = &CellAt(index);
  chara.m_nLandedBlock = index;
}

// Lands under the speed rule: with the riding compatibility option, flying, or not
// moving up. False when a walking character moving up passes the block.
bool LandsOn(cChara& chara, int index) {
  if (!(SystemData().m_bCompatBlockRiding || chara.m_bFlying || chara.m_dVy >= 0)) return false;
  TakeFootCell(chara, index);
  chara.Land();
  return true;
}

// The floor test and its recheck. The recheck counts no airborne sub-step, and a walking
// character moving up ends it (stop := true).
int FloorTest(cChara& chara, bool recheck, bool& stop) {
  stop = false;
  const int y = PixelOf(chara.m_dFarY);
  const int index = PickEdgeCell(chara, PixelOf(chara.m_dX), y, PixelOf(chara.m_dFarX), y);
  const int type = CellHitType(index, chara.m_nFaction);
  // Type 1 records the foot cell before the landing rule, so it stays set even when a walking
  // character moving up passes through.
  if (type == 1) {
    if (FlyingDies(chara)) return 2;
    chara.m_pFootBlock = &CellAt(index);
    if (!LandsOn(chara, index) && recheck) stop = true;
    return 0;
  }
  if (type == 2) {
    chara.m_pFootBlock = &CellAt(index);
    chara.m_nLandedBlock = index;
    if (!chara.m_nComputer || FlyingDies(chara)) return 2;
    if (!LandsOn(chara, index) && recheck) stop = true;
    return 0;
  }
  if (recheck) return 0;
  chara.m_pFootBlock = nullptr;
  // Only the first test counts a sub-step with no floor; at 8 × nSubSteps, 32 with 4 sub-steps, a
  // computer character is marked airborne, a player-side one only while it rides nothing, which
  // also sets P1's no-jump flag.
  chara.m_nAirborne += 1;
  if (chara.m_nAirborne >= 8 * FieldSettings().nSubSteps) {
    if (chara.m_nComputer) {
      chara.m_bAirborne = 1;
    } else if (chara.m_nRiding == 0) {
      P1().m_bNoJump = 1;
      chara.m_bAirborne = 1;
    }
  }
  return 0;
}

}  // namespace

cEdgePoints EdgePointsFor(const cChara& chara) {
  cEdgePoints points;
  if (chara.m_nWidth <= 0 || chara.m_nHeight <= 0) return points;
  const int spanX = chara.m_nWidth - 1;
  const int spanY = chara.m_nHeight - 1;
  // k counts the gaps along the longer span, each at most 31 pixels, so no 32-pixel cell lies
  // between two points: spans 63 and 39 give k = 3 and spacingX = 22, and the walk steps 21,
  // hitting offsets 0, 21, 42 and 63.
  points.k = std::max({1, (spanX + 30) / 31, (spanY + 30) / 31});
  points.spacingX = (spanX + points.k - 1) / points.k + 1;
  points.spacingY = (spanY + points.k - 1) / points.k + 1;
  return points;
}

int CellHitType(int index, int faction) {
  cPlayField& field = PlayField();
  return GetBlockHitType(field.blocks.m_vCell[index], faction, field.blockSubject);
}

int PickEdgeCell(const cChara& chara, int x1, int y1, int x2, int y2) {
  const cEdgePoints points = EdgePointsFor(chara);
  if (points.k < 0) return 0;
  // The field is looked up once for all the points.
  cPlayField& field = PlayField();
  auto indexAt = [&field](int x, int y) { return field.blocks.FieldIndex(x >> 5, y >> 5); };
  auto hitType = [&field, &chara](int index) {
    return GetBlockHitType(field.blocks.m_vCell[index], chara.m_nFaction, field.blockSubject);
  };
  if (x1 == x2) {
    // The first strictly strongest: every point at the same distance.
    cStrongest strongest;
    // k + 1 points, the last clamped to y2; all sit at distance 0, so among equal types the
    // topmost wins.
    for (int i = 0, y = y1; i <= points.k; ++i, y += points.spacingY - 1) {
      const int index = indexAt(x1, std::min(y, y2));
      strongest.Offer(index, hitType(index), 0);
    }
    return strongest.index;
  }
  if (y1 == y2) {
    const double middle = (x1 + x2) / 2.0;
    cStrongest strongest;
    for (int i = 0, x = x1; i <= points.k; ++i, x += points.spacingX - 1) {
      // Clamping to x2 makes a step that overshoots the far edge sample that edge instead.
      const int px = std::min(x, x2);
      const int index = indexAt(px, y1);
      strongest.Offer(index, hitType(index), std::fabs(px - middle));
    }
    return strongest.index;
  }
  return 0;
}

int PickFootCell(const cChara& chara) {
  const cEdgePoints points = EdgePointsFor(chara);
  // For k of 1 or more count is odd: width 64 with k = 3 gives count 5 and step 16, points at 0,
  // 16, 32, 48 and the right pixel; with the centre 31.5 pixels in, offset 32 wins a tie of types.
  int count = (points.k % 2 != 0) ? points.k + 2 : points.k + 1;
  if (count < 2) count = 2;
  const int step = chara.m_nWidth / (count - 1);
  const int left = PixelOf(chara.m_dX);
  const int right = PixelOf(chara.m_dFarX);
  const int y = PixelOf(chara.m_dFarY);
  const double centre = (left + right) / 2.0;
  cStrongest strongest;
  for (int i = 0; i < count; ++i) {
    const int x = i == count - 1 ? right : left + i * step;
    const int index = IndexAt(x, y);
    strongest.Offer(index, CellHitType(index, chara.m_nFaction), std::fabs(x - centre));
  }
  return strongest.index;
}

int PickCornerCell(int leftColumn, int topRow, int rightColumn, int bottomRow, int faction) {
  const cBlockMap& map = PlayField().blocks;
  const int corners[4] = {map.FieldIndex(leftColumn, topRow), map.FieldIndex(rightColumn, topRow),
                          map.FieldIndex(leftColumn, bottomRow),
                          map.FieldIndex(rightColumn, bottomRow)};
  cStrongest strongest;
  // Equal types keep the first corner in the order top-left, top-right, bottom-left, bottom-right.
  for (int index : corners) strongest.Offer(index, CellHitType(index, faction), 0);
  return strongest.index;
}

// ---------------------------------------------------------------------------------------
// Horizontal and vertical tests

int TestBlockLeft(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const int x = PixelOf(chara.m_dX);
  // The new left edge is the first pixel of the next column: x = 100 gives 100 & 31 = 4 and 128;
  // an x already on a boundary, such as 96, moves a whole cell to 128.
  return SideTest(chara, x, cChara::kContactLeft, x + 32 - (x & 31));
}

int TestBlockRight(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const int x = PixelOf(chara.m_dFarX);
  // The character moves left by the far pixel's offset in its cell plus one: a far pixel of 130
  // gives 130 & 31 = 2, a move of 3, and a far pixel of 127, the last of column 3.
  return SideTest(chara, x, cChara::kContactRight, chara.m_dX - ((x & 31) + 1));
}

namespace {

// Two tests in turn; the first 2 ends it. The first runs first when the flag is set.
int BothInOrder(cChara& chara, bool firstFirst, int (*first)(cChara&), int (*second)(cChara&)) {
  if (!firstFirst) std::swap(first, second);
  if (first(chara) == 2) return 2;
  return second(chara);
}

// Walking characters and flyers that die on blocks test the side they move to first
// (moving right, or falling); flyers stopped by blocks always that side.
bool MovingSideFirst(const cChara& chara, double velocity) {
  return (chara.m_bFlying && chara.m_nBlockMode == 1) || velocity > 0;
}

}  // namespace

int TestBlocksX(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  return BothInOrder(chara, MovingSideFirst(chara, chara.m_dVx), TestBlockRight, TestBlockLeft);
}

int RecheckBlocksX(cChara& chara) { return BothInOrder(chara, true, TestBlockRight, TestBlockLeft); }

int TestBlockCeiling(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const int y = PixelOf(chara.m_dY);
  const int index = PickEdgeCell(chara, PixelOf(chara.m_dX), y, PixelOf(chara.m_dFarX), y);
  const int type = CellHitType(index, chara.m_nFaction);
  // Type 2 kills a player-side character before the flyer rule is checked; a computer character
  // treats it as solid.
  if (type == 2 && !chara.m_nComputer) return 2;
  if (type != 1 && type != 2) return 0;
  if (FlyingDies(chara)) return 2;
  chara.HeadBump();
  return 0;
}

int TestBlockFloor(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  bool stop = false;
  return FloorTest(chara, false, stop);
}

int TestBlocksY(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  chara.m_pFootBlock = nullptr;
  return BothInOrder(chara, MovingSideFirst(chara, chara.m_dVy), TestBlockFloor,
                     TestBlockCeiling);
}

int RecheckBlocksY(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  bool stop = false;
  if (FloorTest(chara, true, stop) == 2) return 2;
  if (stop) return 0;
  return TestBlockCeiling(chara);
}

// ---------------------------------------------------------------------------------------
// Screen-edge clamps

void ClampScreenX(cChara& chara) {
  chara.UpdateScreenRect();
  const double view = PlayField().X().m_dPos;
  const double screenX = chara.m_dX - view;
  // With the view at 0, a 32-wide character at 620 reaches 652, trips the 640 limit and is put at
  // 607, where 607 + 32 = 639 no longer trips it.
  if (screenX < 0) {
    chara.m_abContact[cChara::kContactLeft] = 1;
    chara.m_dX = view;
  } else if (screenX + chara.m_nWidth >= 640) {
    chara.m_abContact[cChara::kContactRight] = 1;
    chara.m_dX = view + 640 - chara.m_nWidth - 1;
  }
  chara.StepX();
}

int ClampScreenY(cChara& chara) {
  const double view = PlayField().Y().m_dPos;
  const double screenY = chara.m_dY - view;
  if (screenY < 0) {
    chara.m_abContact[cChara::kContactUp] = 1;
    chara.m_dY = view;
    chara.StepY();
    return 0;
  }
  // Passing the bottom limit returns 2 for anything that does not fly; the top only clamps.
  if (screenY + chara.m_nHeight >= 480) {
    chara.m_abContact[cChara::kContactDown] = 1;
    chara.m_dY = view + 480 - chara.m_nHeight - 1;
    chara.StepY();
    return chara.m_bFlying ? 0 : 2;
  }
  return 0;
}

int IsSpotBlocked(const cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  // The corners come from the character's stored cell coordinates, not its position; any non-zero
  // hit type blocks the spot.
  const int index =
      PickCornerCell(chara.m_anCell[cGameObject::kLeft], chara.m_anCell[cGameObject::kTop],
                     chara.m_anCell[cGameObject::kRight], chara.m_anCell[cGameObject::kBottom],
                     chara.m_nFaction);
  if (CellHitType(index, chara.m_nFaction) != 0) return 1;
  return OverlapsBlockChara(chara, PlayGlobals().charas, chara.m_nKey);
}

// ---------------------------------------------------------------------------------------
// The block under the player

int ApplyBlockEffect(cPlayerChara& player) {
  if (player.m_bFlying) return 0;
  const cPlaySettings& s = FieldSettings();
  // A new action starts only when none is counting down and the foot cell still hits for the
  // player's faction.
  if (player.m_pFootBlock != nullptr && player.m_nBlockActionLeft == 0 &&
      GetBlockHitType(*player.m_pFootBlock, player.m_nFaction, PlayField().blockSubject) != 0) {
    const cEdBlock& block = player.m_pFootBlock->block;
    const int x = block.m_nActionX;
    switch (block.m_nAction) {
      case kActionJump:
        PlaySystemSound(10);
        player.m_dVy = JumpSpeedFor(16.0 * x, player.m_nComputer);
        player.m_bJumping = 1;
        break;
      case kActionNoJump:
        player.m_bNoJump = 1;
        break;
      case kActionSpeed:
        player.m_nBlockAction = kActionSpeed;
        // A percentage of horizontal speed: 150 gives a factor of 1.5.
        player.m_dBlockActionFactor = x * 0.01;
        player.m_nBlockActionLeft = s.nSubSteps;
        break;
      case kActionLeft:
      case kActionRight:
        player.m_nBlockAction = block.m_nAction;
        // The value adds a tenth of itself per time unit: 20 with dTime 0.5 gives 4 per call.
        player.m_dBlockActionFactor = x * 0.1 / s.dTime;
        player.m_nBlockActionLeft = s.nSubSteps;
        break;
      default:
        break;
    }
    // Every action but no-jump, an unknown one included, lifts the no-jump flag.
    if (block.m_nAction != kActionNoJump) player.m_bNoJump = 0;
  }
  // A running action applies once per call for nSubSteps calls; a push against a move in the other
  // direction zeroes that move.
  if (player.m_nBlockActionLeft > 0) {
    const double factor = player.m_dBlockActionFactor;
    switch (player.m_nBlockAction) {
      case kActionSpeed:
        player.m_dVx *= factor;
        break;
      case kActionLeft:
        player.m_dVx -= factor;
        if (player.m_dMoveVx > 0) player.m_dMoveVx = 0;
        break;
      case kActionRight:
        player.m_dVx += factor;
        if (player.m_dMoveVx < 0) player.m_dMoveVx = 0;
        break;
      default:
        break;
    }
    // When the count reaches 0 the action ends, and a character whose vertical velocity is 0 or
    // more gains 1.0 of it.
    if (--player.m_nBlockActionLeft == 0) {
      player.m_nBlockAction = 0;
      if (player.m_dVy >= 0) player.m_dVy += 1.0;
    }
  }
  return 0;
}

int ApplyBlockItem(cPlayerChara& player) {
  if (player.m_bFlying) return 0;
  bool applied = false;
  // An item is given only when the delay has run out and the foot cell hits for the player's
  // faction.
  if (player.m_pFootBlock != nullptr && player.m_nItemRepeatDelay == 0 &&
      GetBlockHitType(*player.m_pFootBlock, player.m_nFaction, PlayField().blockSubject) != 0) {
    const cEdBlock& block = player.m_pFootBlock->block;
    if (block.m_nItemPalette != kPaletteNone) {
      if (const cEdItem* record = GetPaletteItem(block.m_nItemPalette, block.m_nItemIndex)) {
        // A scratch item, as a shot's item is: it lives for this call only.
        cItemObject item;
        item.InitFromPalette(0, *record, 0);
        item.m_bPresent = 1;
        const int result = ApplyItemToPlayer(&item, player);
        if (result != 0) return result;
      }
      // The delay is set even when the palette holds no such record; with 4 sub-steps it lasts 240
      // calls.
      player.m_nItemRepeatDelay = FieldSettings().nSubSteps * 60;
      applied = true;
    }
  }
  if (player.m_bAirborne) {
    player.m_nItemRepeatDelay = 0;
  } else if (player.m_nItemRepeatDelay > 0) {
    --player.m_nItemRepeatDelay;
  }
  // Moving to another landed cell clears the delay unless an item was just given.
  if (player.m_nLandedBlock != player.m_nLandedBlockPrev && !applied) {
    player.m_nItemRepeatDelay = 0;
    if (player.m_dVy >= 0) player.m_dVy += 1.0;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// Deaths

int CheckHpAfterFlows() {
  cPlayGlobals& g = PlayGlobals();
  if (P1().m_nHp <= 0) return 2;
  const bool deathEffect = SystemData().m_bCommandKillEffect != 0;
  for (auto it = g.charas.begin(); it != g.charas.end();) {
    if (it->m_bRemove) {
      it = EraseCharaNode(it);
      continue;
    }
    if (it->m_nHp > 0) {
      ++it;
      continue;
    }
    const int result = DefeatChara(*it);
    // With the death effect, a result of 0 keeps the character listed and plays the sound; 1
    // erases it and returns, 2 returns with it still listed.
    if (deathEffect) {
      if (result == 1) {
        EraseCharaNode(it);
        return 1;
      }
      if (result == 2) return 2;
      PlaySystemSound(9);
      ++it;
      continue;
    }
    it = EraseCharaNode(it);
    if (result != 0) return result;
  }
  return 0;
}
