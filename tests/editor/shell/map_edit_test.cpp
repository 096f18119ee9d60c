// The map edits through the view's mouse messages, keys and drag tracking: the pen at the
// stage's edge, the fill (tiling, depth limit, one player), Shift over three layers, the
// selection keys, the line (its length limit and its end outside the view), the rectangle
// (corner to corner in either direction, up to the stage's edges), the data sheet of a
// cell and the picks kept per layer. Each case also checks what the windows were told
// (undo snapshots, palette repaints).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/map_edit.h"
#include "editor/shell/map_view.h"
#include "tests/editor/shell/shell_test.h"

namespace {

// Runs the map's edit handlers (OnMapMouse, OnMapKey, TrackDrag, ScrollByWheel) straight on the
// fixture's stage_, state_ and view_, with no window; listener_ records what the state tells the
// windows, so each case can count undo snapshots, repaints and sheets.
class MapEditTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    state_.SetListener(&listener_);
  }
  void TearDown() override {
    // The listener is detached before the base fixture's teardown, so state_ no longer points at
    // listener_ once this test's part is done.
    state_.SetListener(nullptr);
    ShellFixture::TearDown();
  }

  // A fresh open stage of the size with an undo depth, the state reset, a fresh listener
  // record and a 640 × 480 view at scroll (0, 0).
  void Fresh(int width, int height, int depth = 9) {
    MakeStage(width, height, depth);
    state_.Reset();
    state_.m_bStageOpen = 1;
    // Remaking the undo store after the reset sizes it to the new stage's depth and restarts the
    // snapshot count that each case checks.
    state_.RemakeUndo(stage_);
    view_ = cMapView();
    // Assigning replaces the record's contents, not the object, so the pointer given in SetUp
    // still reaches it and every count starts again from zero.
    listener_ = RecordingListener();
  }

  // A mouse message at the centre of a cell, the view's buttons following it.
  void Mouse(UINT message, int cellX, int cellY, bool shift = false) {
    // The view's button flags are set before the handler runs, as a real press would leave them; a
    // move message changes neither flag.
    cMouse& buttons = view_.m_Mouse;
    if (message == WM_LBUTTONDOWN) buttons.m_bLeftDown = 1;
    if (message == WM_LBUTTONUP) buttons.m_bLeftDown = 0;
    if (message == WM_RBUTTONDOWN) buttons.m_bRightDown = 1;
    if (message == WM_RBUTTONUP) buttons.m_bRightDown = 0;
    // Cells become view pixels relative to the scroll: cell 250 with the scroll at 240 lands in
    // view column 10, at (250 - 240) * kCellPixels + 16.
    OnMapMouse(stage_, state_, view_, message, (cellX - view_.m_nScrollX) * kCellPixels + 16,
               (cellY - view_.m_nScrollY) * kCellPixels + 16, shift);
  }
  void Click(int cellX, int cellY, bool shift = false) {
    Mouse(WM_LBUTTONDOWN, cellX, cellY, shift);
    Mouse(WM_LBUTTONUP, cellX, cellY, shift);
  }
  // A right-button drag from one cell to another, released there.
  void Lift(int fromX, int fromY, int toX, int toY, bool shift = false) {
    Mouse(WM_RBUTTONDOWN, fromX, fromY, shift);
    Mouse(WM_MOUSEMOVE, toX, toY, shift);
    Mouse(WM_RBUTTONUP, toX, toY, shift);
  }

  template <class T>
  void SetPattern(int width, int height, cVector<T>& pattern, std::vector<int> graphics) {
    state_.m_nPatternWidth = width;
    state_.m_nPatternHeight = height;
    pattern.assign(graphics.size(), T());
    for (size_t i = 0; i < graphics.size(); ++i) {
      pattern[static_cast<int>(i)].m_nGraphicNo = static_cast<int16_t>(graphics[i]);
    }
  }

  // A layer's graphic numbers row by row ('/' between rows; numbers above 9 as '#').
  template <class T>
  std::string Dump(const cVector<T>& layer) const {
    std::string text;
    for (int y = 0; y < stage_.m_nHeight; ++y) {
      if (y) text += '/';
      for (int x = 0; x < stage_.m_nWidth; ++x) {
        const int n = layer[stage_.CellIndex(x, y)].m_nGraphicNo;
        // Negative numbers and numbers above 9 both show as '#', so a dump tells only whether a
        // cell is 0 to 9.
        text += n >= 0 && n <= 9 ? static_cast<char>('0' + n) : '#';
      }
    }
    return text;
  }
  // The stage's cells of a layer that hold the graphic number.
  template <class T>
  int Count(const cVector<T>& layer, int graphic) const {
    int count = 0;
    for (int y = 0; y < stage_.m_nHeight; ++y) {
      for (int x = 0; x < stage_.m_nWidth; ++x) {
        // The comparison adds 1 or 0, so the result is the number of matching cells.
        count += layer[stage_.CellIndex(x, y)].m_nGraphicNo == graphic;
      }
    }
    return count;
  }

  RecordingListener listener_;
  cStageEditState state_;
  cMapView view_;
};

TEST_F(MapEditTest, EditsOfTheMap) {
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
    int pushes;          // undo snapshots taken
    int flags;           // the layers of the last one
    int paletteRedraws;  // palette windows repainted
  };
  // The cases run in order on the one fixture, and each act starts with Fresh, so no case inherits
  // another's stage.
  const std::vector<Case> cases = {
      {"a 3 x 2 pattern at the right edge places the columns that fit",
       [&] {
         Fresh(6, 4);
         SetPattern(3, 2, state_.m_vPatternBlock, {1, 2, 3, 4, 5, 6});
         // The pen places on the press alone: the pattern's left corner at (4, 1) covers columns 4
         // and 5, and its third column would fall past the stage's width of 6.
         Mouse(WM_LBUTTONDOWN, 4, 1);
       },
       [&] {
         EXPECT_EQ(Dump(stage_.m_vBlock), "000000/000012/000045/000000");
         EXPECT_EQ(state_.m_bStageModified, 1);
         EXPECT_EQ(listener_.focusRequests, 1);
       },
       1, kUndoAll, 1},
      {"a 2 x 2 fill tiles the pattern by the offset from the clicked cell",
       [&] {
         Fresh(5, 3);
         stage_.m_vBlock[stage_.CellIndex(4, 2)] = BlockOf(9);
         state_.SetTool(kToolFill);
         SetPattern(2, 2, state_.m_vPatternBlock, {1, 2, 3, 4});
         // Cell (x, y) takes the pattern entry at ((x - 1) mod 2, (y - 1) mod 2): cell (0, 0) is
         // offset (-1, -1), which wraps to entry (1, 1) = 4. The 9 at (4, 2) is not the clicked
         // cell's value, so the fill leaves it.
         Mouse(WM_LBUTTONDOWN, 1, 1);
       },
       [&] { EXPECT_EQ(Dump(stage_.m_vBlock), "43434/21212/43439"); }, 1, kUndoBlocks, 1},
      {"a fill stops 5000 steps deep along a corridor",
       [&] {
         // Open rows 0, 2, ..., 18 joined at alternate ends: one path of 5129 cells.
         Fresh(512, 19, 1);
         for (int y = 1; y < 19; y += 2) {
           // Wall rows 1, 5, 9, 13 and 17 open at column 511 and rows 3, 7, 11 and 15 at column 0,
           // so the open rows join in a single snaking path.
           const int gap = (y / 2) % 2 == 0 ? 511 : 0;
           for (int x = 0; x < 512; ++x) {
             if (x != gap) stage_.m_vBlock[stage_.CellIndex(x, y)] = BlockOf(9);
           }
         }
         state_.SetTool(kToolFill);
         SetPattern(1, 1, state_.m_vPatternBlock, {1});
         Mouse(WM_LBUTTONDOWN, 0, 0);
       },
       [&] {
         EXPECT_EQ(Count(stage_.m_vBlock, 1), kMaxFillDepth);
         // Nine full rows and nine gaps take 9 × 512 + 9 = 4617 steps; row 18 is entered from
         // column 511, and columns 511 down to 129 add 383 more, making 5000.
         EXPECT_EQ(stage_.m_vBlock[stage_.CellIndex(129, 18)].m_nGraphicNo, 1);
         EXPECT_EQ(stage_.m_vBlock[stage_.CellIndex(128, 18)].m_nGraphicNo, 0);
         EXPECT_EQ(stage_.m_vBlock[stage_.CellIndex(0, 18)].m_nGraphicNo, 0);
       },
       1, kUndoBlocks, 1},
      {"a character fill keeps one player, the last",
       [&] {
         Fresh(4, 2);
         state_.ChooseLayer(kLayerChara);
         state_.SetTool(kToolFill);
         SetPattern(1, 1, state_.m_vPatternChara, {1});
         state_.m_vPatternChara[0].m_nControl = cEdChara::kControlPlayer;
         // Every cell is filled, but only (3, 1), the last cell reached, keeps the player; the
         // other cells end empty.
         Mouse(WM_LBUTTONDOWN, 0, 0);
       },
       [&] { EXPECT_EQ(Dump(stage_.m_vChara), "0000/0001"); }, 1, kUndoCharas, 1},
      {"Shift lifts three layers and places them; without Shift only the edit layer",
       [&] {
         Fresh(6, 3);
         stage_.m_vBlock[stage_.CellIndex(0, 0)] = BlockOf(1);
         stage_.m_vBlock[stage_.CellIndex(1, 0)] = BlockOf(2);
         stage_.m_vChara[stage_.CellIndex(0, 0)] = CharaOf(3);
         stage_.m_vItem[stage_.CellIndex(1, 0)] = ItemOf(4);
         Lift(0, 0, 1, 0, true);
         Click(3, 1, true);
         // The Shift click places the lifted blocks, character and item at (3, 1); the plain click
         // places only the block layer at (3, 2).
         Click(3, 2);
       },
       [&] {
         EXPECT_EQ(state_.m_nPickIndex, -1);
         EXPECT_EQ(state_.m_nMode, 0);
         EXPECT_EQ(Dump(stage_.m_vBlock), "120000/000120/000120");
         EXPECT_EQ(Dump(stage_.m_vChara), "300000/000300/000000");
         EXPECT_EQ(Dump(stage_.m_vItem), "040000/000040/000000");
       },
       2, kUndoAll, 3},
      {"R turns the characters whose facing is not inherited",
       [&] {
         Fresh(4, 1);
         state_.ChooseLayer(kLayerChara);
         stage_.m_vChara[0] = CharaOf(1);
         stage_.m_vChara[1] = CharaOf(2);
         // The second character's inherit flag at index 5 is set, so R leaves its facing at 0.
         stage_.m_vChara[1].m_bbInherit[5] = 1;
         Mouse(WM_RBUTTONDOWN, 0, 0);
         Mouse(WM_MOUSEMOVE, 1, 0);
         // The right drag selects cells (0, 0) and (1, 0); true means the key was taken.
         EXPECT_TRUE(OnMapKey(stage_, state_, 'R', false));
       },
       [&] {
         EXPECT_EQ(stage_.m_vChara[0].m_bFaceRight, 1);
         EXPECT_EQ(stage_.m_vChara[1].m_bFaceRight, 0);
         EXPECT_EQ(state_.m_bStageModified, 1);
       },
       1, kUndoCharas, 0},
      {"D cuts the selection and ends it; Q empties it and it goes on",
       [&] {
         Fresh(4, 1);
         for (int x = 0; x < 4; ++x) stage_.m_vBlock[x] = BlockOf(x + 1);
         Mouse(WM_RBUTTONDOWN, 1, 0);
         Mouse(WM_MOUSEMOVE, 2, 0);
         // D moves cells 1 and 2 into the pattern, empties them and leaves the select mode.
         EXPECT_TRUE(OnMapKey(stage_, state_, 'D', false));
         EXPECT_EQ(state_.m_nMode, 0);
         Mouse(WM_RBUTTONDOWN, 3, 0);
         // Q empties the newly selected cell 3 and keeps the select mode; X is no map key, so it
         // is refused.
         EXPECT_TRUE(OnMapKey(stage_, state_, 'Q', false));
         EXPECT_FALSE(OnMapKey(stage_, state_, 'X', false));
       },
       [&] {
         EXPECT_EQ(Dump(stage_.m_vBlock), "1000");
         ASSERT_EQ(state_.m_vPatternBlock.size(), 2u);
         EXPECT_EQ(state_.m_vPatternBlock[0].m_nGraphicNo, 2);
         EXPECT_EQ(state_.m_vPatternBlock[1].m_nGraphicNo, 3);
         EXPECT_EQ(state_.m_nMode, kModeSelect);
       },
       2, kUndoBlocks, 0},
      {"a line of more than 200 cells stops after 200",
       [&] {
         Fresh(256, 1);
         state_.SetTool(kToolLine);
         SetPattern(1, 1, state_.m_vPatternBlock, {1});
         Mouse(WM_LBUTTONDOWN, 0, 0);
         // Scrolling before the release keeps the end cell 250 inside the view; the line still
         // stops after cells 0 to 199.
         view_.m_nScrollX = 240;
         Mouse(WM_LBUTTONUP, 250, 0);
       },
       [&] {
         EXPECT_EQ(Count(stage_.m_vBlock, 1), kMaxLineSteps);
         EXPECT_EQ(stage_.m_vBlock[199].m_nGraphicNo, 1);
         EXPECT_EQ(stage_.m_vBlock[200].m_nGraphicNo, 0);
         EXPECT_EQ(state_.m_bDragging, 0);
       },
       1, kUndoBlocks, 1},
      {"a line drag released outside the view is finished by the drag tracking",
       [&] {
         Fresh(10, 2);
         view_.m_nWidth = 4 * kCellPixels;
         view_.m_nHeight = 2 * kCellPixels;
         state_.SetTool(kToolLine);
         SetPattern(2, 1, state_.m_vPatternBlock, {1, 2});
         Mouse(WM_LBUTTONDOWN, 1, 0);
         TrackDrag(stage_, state_, view_, 300, 10, false);  // held: follows, places nothing
         // All 20 cells of the 10 × 2 stage are still 0: a held drag only moves the end.
         EXPECT_EQ(Count(stage_.m_vBlock, 0), 20);
         view_.m_Mouse.m_bLeftDown = 0;
         view_.m_Mouse.m_bLeftReleased = 1;
         // The cleared down flag and the set released flag stand for a button-up that the view
         // never received; this call then ends the line at column 3, the view's last column, and
         // the 2 × 1 pattern repeats as 1, 2, 1 over cells 1 to 3.
         TrackDrag(stage_, state_, view_, 300, 10, false);
       },
       [&] {
         EXPECT_EQ(Dump(stage_.m_vBlock), "0121000000/0000000000");
         EXPECT_EQ(state_.m_bDragging, 0);
         EXPECT_EQ(listener_.mapRepaints, 2);
         EXPECT_EQ(listener_.autoScrolls, 1);
       },
       1, kUndoBlocks, 1},
      {"a rectangle dragged up and left fills from its top-left corner to the start",
       [&] {
         Fresh(7, 5);
         state_.SetTool(kToolRect);
         SetPattern(3, 2, state_.m_vPatternBlock, {1, 2, 3, 4, 5, 6});
         // The press is the bottom-right corner; the release, up and left, becomes the top-left
         // corner, where the pattern starts.
         Mouse(WM_LBUTTONDOWN, 5, 3);
         Mouse(WM_MOUSEMOVE, 2, 1);
         Mouse(WM_LBUTTONUP, 2, 1);
       },
       [&] {
         // Columns 2-5 and rows 1-3, the pattern wrapping in both directions.
         EXPECT_EQ(Dump(stage_.m_vBlock), "0000000/0012310/0045640/0012310/0000000");
         EXPECT_EQ(state_.m_bDragging, 0);
       },
       1, kUndoBlocks, 1},
      {"a rectangle dragged down and right past the view ends at the stage's last cell",
       [&] {
         Fresh(6, 4);
         state_.SetTool(kToolRect);
         SetPattern(2, 2, state_.m_vPatternBlock, {1, 2, 3, 4});
         Mouse(WM_LBUTTONDOWN, 3, 1);
         TrackDrag(stage_, state_, view_, 700, 500, false);  // held: the corner follows
         view_.m_Mouse.m_bLeftDown = 0;
         view_.m_Mouse.m_bLeftReleased = 1;
         // The point (700, 500) lies past the 640 × 480 view, so the corner stops at (5, 3): three
         // columns and three rows from (3, 1).
         TrackDrag(stage_, state_, view_, 700, 500, false);
       },
       [&] {
         EXPECT_EQ(Dump(stage_.m_vBlock), "000000/000121/000343/000121");
         EXPECT_EQ(state_.m_bDragging, 0);
       },
       1, kUndoBlocks, 1},
      {"a right double click on an empty block cell opens the item's sheet",
       [&] {
         Fresh(3, 1);
         stage_.m_vItem[1] = ItemOf(5);
         Mouse(WM_RBUTTONDBLCLK, 0, 0);  // all three layers empty: nothing
         // Cell 1 has no block but has an item, so the sheet opens for the item; the edit layer
         // switches while the chosen layer stays the block layer.
         Mouse(WM_RBUTTONDBLCLK, 1, 0);
       },
       [&] {
         EXPECT_EQ(listener_.sheets, std::vector<int>{kLayerItem});
         EXPECT_EQ(state_.m_nEditLayer, kLayerItem);
         EXPECT_EQ(state_.m_nChosenLayer, kLayerBlock);
         EXPECT_EQ(state_.m_nDataEditKind, kEditMapCell);
         EXPECT_EQ(state_.m_lpEditItem, &stage_.m_vItem[1]);
       },
       0, 0, 0},
      {"each layer keeps its pick and pattern size",
       [&] {
         Fresh(4, 4);
         state_.m_nPickIndex = 3;
         state_.m_nPatternWidth = 2;
         state_.m_nPatternHeight = 2;
         state_.m_bClip = 1;
         state_.ChooseLayer(kLayerChara);
         EXPECT_EQ(state_.m_nPickIndex, 0);
         EXPECT_EQ(state_.m_nPatternWidth, 1);
         EXPECT_EQ(state_.m_bClip, 0);
         state_.m_nPickIndex = 5;
         state_.m_nPatternWidth = 3;
         // Coming back to the block layer restores its pick of 3 and its 2 × 2 pattern size; the
         // character layer's pick of 5 and width of 3 are kept for later.
         state_.ChooseLayer(kLayerBlock);
       },
       [&] {
         EXPECT_EQ(state_.m_nPickIndex, 3);
         EXPECT_EQ(state_.m_nPatternWidth, 2);
         EXPECT_EQ(state_.m_nPatternHeight, 2);
         // From the block layer the next layer is the character layer, which gives back the pick
         // and width stored for it.
         state_.ChooseNextLayer();
         EXPECT_EQ(state_.m_nPickIndex, 5);
         EXPECT_EQ(state_.m_nPatternWidth, 3);
         EXPECT_EQ(listener_.layers, (std::vector<int>{1, 0, 1}));
         EXPECT_EQ(listener_.tools, (std::vector<int>{10, 0, 10}));
       },
       0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    c.check();
    EXPECT_EQ(state_.m_UndoStore.m_nUndoCount, c.pushes);
    if (c.pushes > 0) {
      // The flags are read only when a snapshot was taken; cases with no pushes have none to
      // check.
      EXPECT_EQ(state_.m_UndoStore.m_vUndoFlags[0], c.flags);
    }
    EXPECT_EQ(listener_.paletteRedraws, c.paletteRedraws);
  }
}

// Without an open stage the view takes no mouse message.
TEST_F(MapEditTest, NothingWithoutStage) {
  Fresh(4, 4);
  // Closing the stage after Fresh leaves it with a valid undo store, so only the open flag blocks
  // the click.
  state_.m_bStageOpen = 0;
  SetPattern(1, 1, state_.m_vPatternBlock, {1});
  Click(1, 1);
  EXPECT_EQ(Count(stage_.m_vBlock, 1), 0);
  EXPECT_EQ(state_.m_bStageModified, 0);
}

// The wheel scrolls by whole notches along the stage's wheel direction, inside the range.
TEST_F(MapEditTest, WheelScrolls) {
  Fresh(30, 20);
  const struct {
    int wheel, delta, x, y;
  } cases[] = {{0, -240, 2, 0}, {0, -120 * 20, 10, 0}, {0, 360, 0, 0}, {1, -120, 0, 1},
               {1, -100, 0, 0}, {1, -120 * 9, 0, 5}};
  for (const auto& c : cases) {
    // Each case starts from a fresh view with the scroll at (0, 0), so the results do not add up
    // from case to case.
    view_ = cMapView();
    stage_.m_nWheel = c.wheel;
    // Each 120 of delta is one notch and one cell, and a negative delta scrolls forward: -240
    // gives 2, and -100, short of a notch, gives nothing. Results are clamped to the range: 20
    // notches stop at 10, nine stop at 5 vertically, and a positive delta stays at 0.
    ScrollByWheel(stage_, view_, c.delta);
    EXPECT_EQ(view_.m_nScrollX, c.x) << c.delta;
    EXPECT_EQ(view_.m_nScrollY, c.y) << c.delta;
  }
}

}  // namespace
