#pragma once
// The undo and redo history of the stage's three placement layers. Every level is a full
// snapshot of the layers an edit touched, kept in memory allocated once for the whole
// depth by Resize; an edit then costs only record copies of its flagged layers into level
// 0, whatever the depth: the ring shifts by whole levels changing places. Level 0 is the
// newest. A level's three layers always have the full
// size; a layer whose bit (1 blocks, 2 characters, 4 items) is not set in the level's
// flags holds stale records and is never read.
//
// The depth is the stage's option "元に戻せる回数" (m_nUndoLevels). When the free memory
// (GetFreeMemoryBytes, editor/controls/file_helpers.h) cannot hold the store, Resize
// lowers the option to what fits. Pushes are ignored while a test play runs (the
// game-running flag the store is given).

#include <cstdint>

#include "base/checked.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"

class cEdStage;

// The layer bits of a snapshot.
enum : int32_t { kUndoBlocks = 1, kUndoCharas = 2, kUndoItems = 4, kUndoAll = 7 };

class cUndoStore {
 public:
  // Bytes one cell of one level is counted with (a block, a character and an item).
  static constexpr uint64_t kCellBytes = 2293;

  // The three layers of every level of one ring.
  struct Ring {
    cVector<cVector<cEdBlock>> blocks;
    cVector<cVector<cEdChara>> charas;
    cVector<cVector<cEdItem>> items;
    int Levels() const { return static_cast<int>(blocks.size()); }
  };

  // The flag that is set while a test play runs (pushes are ignored then); null: never.
  explicit cUndoStore(const int32_t* gameRunning = nullptr) : m_pGameRunning(gameRunning) {}

  // Bytes of one level of all three layers: the padded width rounded up to a power of
  // two × the height × kCellBytes.
  static uint64_t EstimateSize(int pitch, int height);
  // The depth that fits: the asked depth when the free memory holds one level for the
  // stage and two per level of the depth (undo and redo), else (free − level) div
  // (2 × level), at least 0. All in 64 bits.
  static int DepthThatFits(int depth, uint64_t levelBytes, uint64_t freeBytes);

  // Empties the store, then makes it anew at the depth for a grid of pitch × height
  // cells. When the free memory is too small the depth is lowered and written into the
  // stage's undo option (the debug error "元に戻せる回数を %d回 に強制変更！" says so while
  // the error log is on); a depth of 0 leaves the store empty.
  void Resize(cEdStage& stage, int depth, int pitch, int height);
  // Both rings emptied and their memory released; both counts 0.
  void Clear();

  // Pushes the flagged current layers of the stage onto a ring as its level 0, shifting
  // the levels it holds one down (the oldest falls off). Nothing while the stage's undo
  // option is 0 or below, a test play runs or the ring has no levels. Returns 1.
  int Push(const cEdStage& stage, int32_t flags, Ring& ring, int32_t& count,
           cVector<int32_t>& ringFlags);
  // Undo: the current layers go onto the redo ring with the flags of undo level 0, that
  // level's layers come back into the stage (their objects re-apply their inheritance,
  // so palette changes made meanwhile reach them) and the undo ring moves up one level.
  // Nothing without a level to undo. Redo is the same with the rings exchanged.
  void Undo(cEdStage& stage);
  void Redo(cEdStage& stage);

  Ring m_Undo;
  Ring m_Redo;
  cVector<int32_t> m_vUndoFlags;
  cVector<int32_t> m_vRedoFlags;
  int32_t m_nUndoCount = 0;
  int32_t m_nRedoCount = 0;

 private:
  void Restore(cEdStage& stage, Ring& from, int32_t& fromCount, cVector<int32_t>& fromFlags,
               Ring& to, int32_t& toCount, cVector<int32_t>& toFlags);

  const int32_t* m_pGameRunning;
};
