#pragma once
// The block-map tests of a character after it has moved in a sub-step: walls, floors and
// ceilings push it back to the cell boundary and set its contact flags, a floor lands it,
// a deadly block ends the player's life; the screen-edge clamps of automatic scrolling;
// the spot test of summons; the actions and items of the block under the player; and the
// turning of a character's death into a play result.
//
// They work on the play globals and the play field and never drive the play frame: they
// give the play results (0 go on, 1 the stage was cleared, 2 the player must die) and the
// frame acts on them. All coordinates are field pixels; the cell of a coordinate is its
// integer part >> 5.

#include <cstdint>
#include <list>

class cChara;
class cComChara;
class cPlayerChara;

// The test points along a character's edges: k + 1 points (k = -1: no tests) spaced so
// that consecutive points are at most 31 pixels apart, the last on the far end.
struct cEdgePoints {
  int k = -1;
  int spacingX = 1;
  int spacingY = 1;
};
cEdgePoints EdgePointsFor(const cChara& chara);

// The hit type of a field cell (by index) for a faction.
int CellHitType(int index, int faction);

// Cell picking; each gives a field-cell index. The edge pick runs along a vertical edge
// (x1 = x2: the first strictly strongest point) or a horizontal one (y1 = y2: the
// strongest, ties to the point nearer the middle); neither, or no test points: 0.
int PickEdgeCell(const cChara& chara, int x1, int y1, int x2, int y2);
// The cell under the feet with the strongest type, ties to the point nearer the centre.
int PickFootCell(const cChara& chara);
// The strongest of the four corner cells (left top, right top, left bottom, right
// bottom; the first strictly strongest).
int PickCornerCell(int leftColumn, int topRow, int rightColumn, int bottomRow, int faction);

// The horizontal tests: 0, or 2 when the character must die. A flying character that
// passes through blocks is never tested.
int TestBlockLeft(cChara& chara);
int TestBlockRight(cChara& chara);
int TestBlocksX(cChara& chara);
int RecheckBlocksX(cChara& chara);
// The vertical tests; the same results.
int TestBlockCeiling(cChara& chara);
int TestBlockFloor(cChara& chara);
int TestBlocksY(cChara& chara);
int RecheckBlocksY(cChara& chara);

// Keep a character inside the 640 x 480 view while an axis scrolls automatically or the
// character flies. The vertical clamp gives 2 for a walking character pushed off the
// bottom of the screen.
void ClampScreenX(cChara& chara);
int ClampScreenY(cChara& chara);

// 1 when the character stands in a block of the map or in a live block character.
int IsSpotBlocked(const cChara& chara);

// The action of the block under the player, once per sub-step (always 0), and its item
// (0, or the item's result).
int ApplyBlockEffect(cPlayerChara& player);
int ApplyBlockItem(cPlayerChara& player);

// After a flow that asked for the hit-point check: 2 when P1 is at 0 hit points or below;
// otherwise characters marked for removal are erased and those at 0 or below killed; the
// first kill that ends the frame gives its result (1 or 2). 0 when play goes on.
int CheckHpAfterFlows();
