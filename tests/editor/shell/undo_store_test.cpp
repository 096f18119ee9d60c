// The undo store: the ring of snapshots (depth, undo and redo, the layers flagged), the
// inheritance re-applied to restored objects, the depth that free memory allows, and the
// pushes it ignores.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/undo_store.h"
#include "tests/editor/shell/shell_test.h"

namespace {

class UndoStoreTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    state_.SetListener(&listener_);
    Fresh();
  }
  // A new 6 × 4 stage of depth 3 and an editing state with its store made for it.
  void Fresh() {
    MakeStage(6, 4, 3);
    state_.Reset();
    state_.m_bGameRunning = 0;
    state_.RemakeUndo(stage_);
  }
  void TearDown() override {
    state_.SetListener(nullptr);
    ShellFixture::TearDown();
  }

  // Runs a script of steps: "b<n>" pushes the block layer and places block n in cell
  // (1, 1); "c<n>" places character n there without a push; "u" undo; "r" redo; "g" a
  // test play starts; "x" the store is emptied (Clear).
  void Run(const std::string& script) {
    std::istringstream steps(script);
    std::string step;
    const int cell = stage_.CellIndex(1, 1);
    while (steps >> step) {
      const int n = step.size() > 1 ? std::stoi(step.substr(1)) : 0;
      switch (step[0]) {
        case 'b':
          state_.PushUndo(stage_, kUndoBlocks);
          stage_.m_vBlock[cell] = BlockOf(n);
          break;
        case 'c':
          stage_.m_vChara[cell] = CharaOf(n);
          break;
        case 'u':
          state_.Undo(stage_);
          break;
        case 'r':
          state_.Redo(stage_);
          break;
        case 'g':
          state_.m_bGameRunning = 1;
          break;
        case 'x':
          state_.m_UndoStore.Clear();
          break;
        default:
          FAIL() << "unknown step " << step;
      }
    }
  }

  RecordingListener listener_;
  cStageEditState state_;
};

TEST_F(UndoStoreTest, RingOfSnapshots) {
  const struct {
    const char* name;
    const char* script;
    int block;  // the block left in the cell
    int chara;
    int undos;
    int redos;
  } cases[] = {
      {"depth 3: four edits and four undos restore three", "b1 b2 b3 b4 u u u u", 1, 0, 0, 3},
      {"undo then redo gives the edit back", "b1 b2 u r", 2, 0, 2, 0},
      {"a new push empties redo", "b1 b2 u b5 r", 5, 0, 2, 0},
      {"only the flagged layer comes back", "b1 c7 b2 u", 1, 7, 1, 1},
      {"redo restores only its flagged layer too", "b1 u c7 r", 1, 7, 1, 0},
      {"pushes ignored while the game runs", "b1 g b2 b3 u", 0, 0, 0, 0},
      {"a push after Clear changes nothing", "b1 x b2 b3 u u", 3, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Run(c.script);
    const int cell = stage_.CellIndex(1, 1);
    EXPECT_EQ(stage_.m_vBlock[cell].m_nGraphicNo, c.block);
    EXPECT_EQ(stage_.m_vChara[cell].m_nGraphicNo, c.chara);
    EXPECT_EQ(state_.m_UndoStore.m_nUndoCount, c.undos);
    EXPECT_EQ(state_.m_UndoStore.m_nRedoCount, c.redos);
  }
}

// The snapshot takes the stage's edge cells: on a 6 × 4 stage (rows of 8 cells) the last
// column's cells and the last row's come back by undo and go again by redo, in all three
// layers.
TEST_F(UndoStoreTest, EdgeCellsComeBack) {
  const int corner = stage_.CellIndex(5, 3);
  const int lastColumn = stage_.CellIndex(5, 0);
  const int lastRow = stage_.CellIndex(0, 3);
  for (int cell : {corner, lastColumn, lastRow}) {
    stage_.m_vBlock[cell] = BlockOf(1);
    stage_.m_vChara[cell] = CharaOf(2);
    stage_.m_vItem[cell] = ItemOf(3);
  }
  state_.PushUndo(stage_, kUndoAll);
  for (int cell : {corner, lastColumn, lastRow}) {
    stage_.m_vBlock[cell] = BlockOf(7);
    stage_.m_vChara[cell] = cEdChara();
    stage_.m_vItem[cell] = ItemOf(9);
  }
  auto cells = [&](int cell) {
    return std::to_string(stage_.m_vBlock[cell].m_nGraphicNo) +
           std::to_string(stage_.m_vChara[cell].m_nGraphicNo) +
           std::to_string(stage_.m_vItem[cell].m_nGraphicNo);
  };
  state_.Undo(stage_);
  for (int cell : {corner, lastColumn, lastRow}) EXPECT_EQ(cells(cell), "123") << cell;
  state_.Redo(stage_);
  for (int cell : {corner, lastColumn, lastRow}) EXPECT_EQ(cells(cell), "709") << cell;
}

// A restored object takes the inherited groups its palette entry has now.
TEST_F(UndoStoreTest, UndoShowsPaletteChangeMadeMeanwhile) {
  cEdBlock placed = BlockOf(3);
  placed.m_nInheritPalette = kPaletteCommon;
  placed.m_nInheritIndex = 1;
  placed.m_bbInherit[cEdBlock::kInheritName] = 1;
  commonBlocks_[1].m_strName = "old";
  const int cell = stage_.CellIndex(2, 1);
  stage_.m_vBlock[cell] = placed;
  stage_.m_vBlock[cell].ApplyInherit();
  state_.PushUndo(stage_, kUndoBlocks);
  stage_.m_vBlock[cell] = cEdBlock();
  commonBlocks_[1].m_strName = "new";
  state_.Undo(stage_);
  EXPECT_EQ(stage_.m_vBlock[cell].m_nGraphicNo, 3);
  EXPECT_EQ(stage_.m_vBlock[cell].m_strName, "new");
  EXPECT_GE(listener_.undoUpdates, 2);
}

uint64_t g_freeBytes = 0;
uint64_t TestFreeMemory() { return g_freeBytes; }

TEST_F(UndoStoreTest, DepthThatFreeMemoryAllows) {
  const uint64_t big = cUndoStore::EstimateSize(512, 512);
  EXPECT_EQ(big, uint64_t{512} * 512 * 2293);
  EXPECT_EQ(cUndoStore::EstimateSize(20, 15), uint64_t{32} * 15 * 2293);
  // A 512 × 512 stage with 2^32 + 1000 bytes free: three levels fit (the free figure cut
  // to 32 bits would be 1000 bytes and allow none).
  const uint64_t free = (uint64_t{1} << 32) + 1000;
  EXPECT_EQ(cUndoStore::DepthThatFits(9, big, free), 3);
  EXPECT_EQ(cUndoStore::DepthThatFits(9, big, free & 0xFFFFFFFFu), 0);
  EXPECT_EQ(cUndoStore::DepthThatFits(2, big, free), 2);

  // The store itself: a small stage whose memory allows two levels of the five asked; the
  // option is lowered, and with too little memory for one level it becomes 0.
  const uint64_t level = cUndoStore::EstimateSize(stage_.m_nPitch, stage_.m_nHeight);
  const struct {
    uint64_t freeBytes;
    int depth;
  } cases[] = {{level * 5 + level / 2, 2}, {level / 2, 0}, {level * 100, 5}};
  const FreeMemorySource previous = SetFreeMemorySource(&TestFreeMemory);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    g_freeBytes = c.freeBytes;
    stage_.m_nUndoLevels = 5;
    state_.RemakeUndo(stage_);
    EXPECT_EQ(stage_.m_nUndoLevels, c.depth);
    EXPECT_EQ(state_.m_UndoStore.m_Undo.Levels(), c.depth);
    EXPECT_EQ(state_.m_UndoStore.m_Redo.Levels(), c.depth);
    Run("b1 b2 u");
    EXPECT_EQ(state_.m_UndoStore.m_nRedoCount, c.depth > 0 ? 1 : 0);
  }
  SetFreeMemorySource(previous);
  EXPECT_TRUE(RecordedBoxes().empty());  // the debug box stays off with the error log
}

}  // namespace
