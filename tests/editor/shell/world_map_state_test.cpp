// The world-map editing state: the snapshot history with its depth and its memory test,
// the rectangle selection into the pick buffer, the modes with their picks, and Reset.
#include <gtest/gtest.h>

#include <cstdint>

#include "editor/shell/world_map_state.h"
#include "tests/editor/shell/world_map_test.h"

namespace {

class WorldMapStateTest : public WorldMapFixture {
 protected:
  // An edit as the window makes one: the snapshot first, then the change of cell (0, 0).
  void EditCell(int chip) {
    state_.PushUndo(map_);
    SetChip(0, 0, chip);
  }
  void Undo() { state_.Undo(map_.m_vGrid, map_.m_vEvent); }
  void Redo() { state_.Redo(map_.m_vGrid, map_.m_vEvent); }
  // A right-button drag of chip mode from one cell to another.
  void DragSelect(int x0, int y0, int x1, int y1) {
    state_.SetCursorCell(x0, y0, 0, 0);
    state_.Select(WM_RBUTTONDOWN, map_);
    state_.SetCursorCell(x1, y1, 0, 0);
    state_.Select(WM_RBUTTONUP, map_);
  }
  // Every cell holds its own number (row × 1000 + column).
  void NumberCells() {
    for (int y = 0; y < map_.m_nHeight; ++y) {
      for (int x = 0; x < map_.m_nWidth; ++x) SetChip(x, y, y * 1000 + x);
    }
  }
};

uint64_t g_freeBytes = 0;
uint64_t FreeBytes() { return g_freeBytes; }

TEST_F(WorldMapStateTest, FourEditsKeepThreeLevelsOfUndo) {
  for (int chip = 1; chip <= 4; ++chip) EditCell(chip);
  EXPECT_EQ(state_.UndoLevels(), kWorldUndoLevels);
  for (int expected : {3, 2, 1}) {
    Undo();
    EXPECT_EQ(Chip(0, 0), expected);
  }
  Undo();  // the first state was dropped: nothing happens
  EXPECT_EQ(Chip(0, 0), 1);
  EXPECT_EQ(state_.RedoLevels(), 3);
  for (int expected : {2, 3, 4}) {
    Redo();
    EXPECT_EQ(Chip(0, 0), expected);
  }
  Redo();
  EXPECT_EQ(Chip(0, 0), 4);
  EXPECT_GT(listener_.undoUpdates, 0);
}

TEST_F(WorldMapStateTest, AnEditAfterAnUndoEmptiesTheRedoHistory) {
  EditCell(1);
  EditCell(2);
  Undo();
  ASSERT_EQ(state_.RedoLevels(), 1);
  EditCell(7);
  EXPECT_EQ(state_.RedoLevels(), 0);
  Redo();
  EXPECT_EQ(Chip(0, 0), 7);
  Undo();
  EXPECT_EQ(Chip(0, 0), 1);
}

TEST_F(WorldMapStateTest, UndoRestoresThePlacedEventsWithTheGrid) {
  state_.PushUndo(map_);
  map_.PutEvent(WorldEvent("a", 1), 3, 4);
  SetChip(3, 4, 5);
  Undo();
  EXPECT_TRUE(map_.m_vEvent.empty());
  EXPECT_EQ(Chip(3, 4), 0);
  Redo();
  ASSERT_EQ(map_.m_vEvent.size(), 1u);
  EXPECT_EQ(map_.m_vEvent[0].m_strName, "a");
  EXPECT_EQ(Chip(3, 4), 5);
}

// A snapshot must be below the free memory, compared in 64 bits.
TEST_F(WorldMapStateTest, ASnapshotNotBelowTheFreeMemoryDropsTheHistory) {
  const cVector<int32_t> grid(500, 0);  // 2,000 bytes
  const cVector<cEdEvent> none;
  ASSERT_EQ(cWorldMapEditState::SnapshotSize(grid, none), 2000u);
  cVector<cEdEvent> events(2);
  events[1].m_vPage.resize(3);
  EXPECT_EQ(cWorldMapEditState::SnapshotSize(grid, events), 2000u + 76 + 76 + 16 * 4);

  struct Case {
    const char* name;
    uint64_t free;
    bool kept;
  };
  const Case cases[] = {
      {"free memory equal to the snapshot", 2000, false},
      {"free memory below the snapshot", 10, false},
      {"just above", 2001, true},
      // 2^32 + 1000 cut to 32 bits would read as 1000, below the snapshot.
      {"more than 4 GiB free", (uint64_t{1} << 32) + 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state_.ClearHistory();
    EditCell(1);
    EditCell(2);
    Undo();
    ASSERT_EQ(state_.UndoLevels(), 1);
    ASSERT_EQ(state_.RedoLevels(), 1);
    g_freeBytes = c.free;
    FreeMemorySource previous = SetFreeMemorySource(&FreeBytes);
    const int stored =
        state_.PushSnapshot(state_.m_vUndoGrid, state_.m_vUndoEvents, grid, none);
    SetFreeMemorySource(previous);
    EXPECT_EQ(stored, c.kept ? 1 : 0);
    EXPECT_EQ(state_.UndoLevels(), c.kept ? 2 : 0);
    EXPECT_EQ(state_.RedoLevels(), c.kept ? 1 : 0);
  }
}

// With too little memory for the redo snapshot, an undo still takes the map back; the
// history is gone afterwards.
TEST_F(WorldMapStateTest, AnUndoWithoutMemoryForItsRedoStillUndoes) {
  EditCell(1);
  EditCell(2);
  g_freeBytes = 10;
  FreeMemorySource previous = SetFreeMemorySource(&FreeBytes);
  Undo();
  SetFreeMemorySource(previous);
  EXPECT_EQ(Chip(0, 0), 1);
  EXPECT_EQ(state_.UndoLevels(), 0);
  EXPECT_EQ(state_.RedoLevels(), 0);
}

TEST_F(WorldMapStateTest, ARightDragLiftsTheRectangleBetweenItsCorners) {
  NumberCells();
  DragSelect(5, 5, 2, 3);
  EXPECT_EQ(state_.m_nPickWidth, 4);   // columns 2 to 5
  EXPECT_EQ(state_.m_nPickHeight, 3);  // rows 3 to 5
  EXPECT_EQ(state_.Pick(0, 0), 3002);
  EXPECT_EQ(state_.Pick(2, 3), 5005);
  EXPECT_EQ(state_.m_nPickIndex, -1);
  EXPECT_EQ(state_.m_bSelecting, 0);
  EXPECT_EQ(state_.m_bDragging, 0);
}

TEST_F(WorldMapStateTest, ASelectionPastTheEdgesCopiesOnlyTheCellsInside) {
  NumberCells();
  state_.Pick(0, 2) = -7;  // beyond the right edge: left as it was
  state_.Pick(1, 0) = -8;  // beyond the bottom edge
  // The cursor can stand on cells past the map where the view is larger than the map.
  DragSelect(18, 14, 20, 15);
  EXPECT_EQ(state_.m_nPickWidth, 3);
  EXPECT_EQ(state_.m_nPickHeight, 2);
  EXPECT_EQ(state_.Pick(0, 0), 14018);
  EXPECT_EQ(state_.Pick(0, 1), 14019);
  EXPECT_EQ(state_.Pick(0, 2), -7);
  EXPECT_EQ(state_.Pick(1, 0), -8);
}

// A map read from a file may be larger than the pick buffer's 200 × 150 cells.
TEST_F(WorldMapStateTest, ASelectionOnALargeMapIsClampedToTheBuffer) {
  ASSERT_EQ(map_.SetSize(300, 200), 1);
  NumberCells();
  CloseProbe probe;
  DragSelect(0, 0, 299, 199);
  EXPECT_EQ(state_.m_nPickWidth, kPickColumns);
  EXPECT_EQ(state_.m_nPickHeight, kPickRows);
  EXPECT_EQ(state_.Pick(kPickRows - 1, kPickColumns - 1), 149199);
  EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

TEST_F(WorldMapStateTest, EachModeFindsItsOwnPickAgain) {
  NumberCells();
  DragSelect(1, 1, 2, 2);
  state_.SetMode(kWorldModeEvents);
  EXPECT_EQ(state_.m_nPickIndex, 0);  // template 0 of the default map
  EXPECT_EQ(state_.m_nPickWidth, 1);
  state_.PickTemplate(nullptr, -1);
  state_.SetMode(kWorldModeChips);
  EXPECT_EQ(state_.m_nPickIndex, -1);
  EXPECT_EQ(state_.m_nPickWidth, 2);
  EXPECT_EQ(state_.m_nPickHeight, 2);
  state_.ToggleMode();
  EXPECT_EQ(state_.m_nMode, kWorldModeEvents);
  EXPECT_EQ(state_.m_nPickIndex, -1);
  EXPECT_EQ(state_.m_nPickWidth, 0);
  state_.ToggleMode();
  EXPECT_EQ(state_.m_nMode, kWorldModeChips);
  EXPECT_EQ((std::vector<int>{1, 0, 1, 0}), listener_.modes);
}

TEST_F(WorldMapStateTest, ResetPicksTemplateZeroOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    int templates;
    int placed;
    int pick;
    int size;
  };
  const Case cases[] = {
      {"templates, no placed events", 2, 0, 0, 1},
      {"placed events, no templates", 0, 2, -1, 0},
      {"neither", 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map_.m_vTemplate.assign(c.templates, WorldEvent("template", 5));
    map_.m_vEvent.clear();
    for (int i = 0; i < c.placed; ++i) map_.PutEvent(WorldEvent("placed", i + 1), i, 0);
    EditCell(3);
    CloseProbe probe;
    state_.Reset(map_);
    EXPECT_EQ(probe.TakeCloseRequests(), 0);
    EXPECT_EQ(state_.m_nMode, kWorldModeChips);
    EXPECT_EQ(state_.m_nPickIndex, 0);
    EXPECT_EQ(state_.UndoLevels(), 0);
    state_.SetMode(kWorldModeEvents);
    EXPECT_EQ(state_.m_nPickIndex, c.pick);
    EXPECT_EQ(state_.m_nTemplateRow, c.pick);
    EXPECT_EQ(state_.m_nPickWidth, c.size);
    EXPECT_EQ(state_.m_nPickHeight, c.size);
    if (c.templates) {
      EXPECT_EQ(state_.m_EventPick.m_strName, "template");
    }
  }
}

}  // namespace
