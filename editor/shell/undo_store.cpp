#include "editor/shell/undo_store.h"

#include <algorithm>

#include "base/error_box.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/layer_access.h"
#include "project/stage.h"

namespace {

// Copies the stage's cells of one layer between two grids of the stage's geometry: a
// placed record whole, an empty cell only as empty (its graphic number 0). The columns
// past the stage's width are not copied. Grids too small for the stage are left alone.
template <class T>
void CopyCells(const cEdStage& stage, const cVector<T>& from, cVector<T>& to) {
  if (stage.m_nWidth <= 0 || stage.m_nHeight <= 0) return;
  const size_t needed =
      (static_cast<size_t>(stage.m_nHeight - 1) << stage.m_nShift) + stage.m_nWidth;
  if (from.size() < needed || to.size() < needed) return;
  const T* cells = from.data();
  T* targets = to.data();
  for (int row = 0; row < stage.m_nHeight; ++row) {
    const size_t start = static_cast<size_t>(row) << stage.m_nShift;
    for (size_t i = start; i < start + static_cast<size_t>(stage.m_nWidth); ++i) {
      const T& source = cells[i];
      T& target = targets[i];
      if (source.m_nGraphicNo != 0) {
        target = source;
      } else {
        target.m_nGraphicNo = 0;
      }
    }
  }
}

cVector<cVector<cEdBlock>>& RingLayers(cUndoStore::Ring& ring, BlockLayer) { return ring.blocks; }
cVector<cVector<cEdChara>>& RingLayers(cUndoStore::Ring& ring, CharaLayer) { return ring.charas; }
cVector<cVector<cEdItem>>& RingLayers(cUndoStore::Ring& ring, ItemLayer) { return ring.items; }

// The ring's levels first to last (and their flags) turned by one: with `down` each moves
// one level down and the last becomes level 0, else each moves one up and level 0 becomes
// the last. Whole levels change places; nothing is copied, so that a push or an undo
// costs the same at every depth.
void TurnLevels(cUndoStore::Ring& ring, cVector<int32_t>& flags, int last, bool down) {
  if (last <= 0) return;
  auto turn = [&](auto& levels) {
    const auto first = levels.begin();
    if (down) {
      std::rotate(first, first + last, first + last + 1);
    } else {
      std::rotate(first, first + 1, first + last + 1);
    }
  };
  turn(ring.blocks);
  turn(ring.charas);
  turn(ring.items);
  turn(flags);
}

// Every non-empty cell of the flagged layers takes its inherited groups again.
void ReapplyInheritance(cEdStage& stage, int flags) {
  ForEachFlaggedLayer(flags, [&](auto tag) {
    for (auto& record : StageLayer(stage, tag)) {
      if (record.m_nGraphicNo != 0) record.ApplyInherit();
    }
  });
}

}  // namespace

uint64_t cUndoStore::EstimateSize(int pitch, int height) {
  int32_t padded = 0, shift = 0;
  NextPow2(&padded, &shift, pitch);
  return static_cast<uint64_t>(padded) * static_cast<uint64_t>(std::max(height, 0)) *
         kCellBytes;
}

int cUndoStore::DepthThatFits(int depth, uint64_t levelBytes, uint64_t freeBytes) {
  if (depth <= 0) return 0;
  const uint64_t needed = levelBytes + 2 * levelBytes * static_cast<uint64_t>(depth);
  if (freeBytes >= needed) return depth;
  if (freeBytes <= levelBytes || levelBytes == 0) return 0;
  return static_cast<int>(std::min<uint64_t>((freeBytes - levelBytes) / (2 * levelBytes),
                                             static_cast<uint64_t>(depth)));
}

void cUndoStore::Resize(cEdStage& stage, int depth, int pitch, int height) {
  Clear();
  if (depth <= 0) return;
  const int fitting = DepthThatFits(depth, EstimateSize(pitch, height), GetFreeMemoryBytes());
  if (fitting != depth) {
    depth = fitting;
    stage.m_nUndoLevels = depth;
    ShowDebugErrorF("元に戻せる回数を %d回 に強制変更！", depth);
    if (depth == 0) return;
  }
  const int cells = std::max(pitch, 0) * std::max(height, 0);
  for (Ring* ring : {&m_Undo, &m_Redo}) {
    ring->blocks.resize(depth);
    ring->charas.resize(depth);
    ring->items.resize(depth);
    for (int level = 0; level < depth; ++level) {
      ForEachFlaggedLayer(kUndoAll,
                          [&](auto tag) { ResetLayer(RingLayers(*ring, tag)[level], cells); });
    }
  }
  m_vUndoFlags.assign(depth, 0);
  m_vRedoFlags.assign(depth, 0);
}

void cUndoStore::Clear() {
  for (Ring* ring : {&m_Undo, &m_Redo}) {
    cVector<cVector<cEdBlock>>().swap(ring->blocks);
    cVector<cVector<cEdChara>>().swap(ring->charas);
    cVector<cVector<cEdItem>>().swap(ring->items);
  }
  cVector<int32_t>().swap(m_vUndoFlags);
  cVector<int32_t>().swap(m_vRedoFlags);
  m_nUndoCount = 0;
  m_nRedoCount = 0;
}

int cUndoStore::Push(const cEdStage& stage, int32_t flags, Ring& ring, int32_t& count,
                     cVector<int32_t>& ringFlags) {
  if (stage.m_nUndoLevels <= 0 || (m_pGameRunning && *m_pGameRunning)) return 1;
  // The levels the ring really holds: a store emptied by Clear has none, whatever the
  // stage's option says.
  const int levels = std::min(ring.Levels(), static_cast<int>(ringFlags.size()));
  if (levels <= 0) return 1;
  count = std::min(count, levels);
  // Levels 0 to count - 1 move one down (the oldest falls off a full ring); the level
  // that comes to the front is overwritten.
  TurnLevels(ring, ringFlags, std::min(count, levels - 1), true);
  ringFlags[0] = flags;
  ForEachFlaggedLayer(flags, [&](auto tag) {
    CopyCells(stage, StageLayer(stage, tag), RingLayers(ring, tag)[0]);
  });
  if (count < levels) ++count;
  return 1;
}

void cUndoStore::Restore(cEdStage& stage, Ring& from, int32_t& fromCount,
                         cVector<int32_t>& fromFlags, Ring& to, int32_t& toCount,
                         cVector<int32_t>& toFlags) {
  const int levels = std::min(from.Levels(), static_cast<int>(fromFlags.size()));
  if (levels <= 0 || fromCount <= 0) return;
  fromCount = std::min(fromCount, levels);
  const int32_t flags = fromFlags[0];
  Push(stage, flags, to, toCount, toFlags);
  ForEachFlaggedLayer(flags, [&](auto tag) {
    CopyCells(stage, RingLayers(from, tag)[0], StageLayer(stage, tag));
  });
  ReapplyInheritance(stage, flags);
  // Levels 1 to count - 1 move one up; the level restored goes past them, unused.
  TurnLevels(from, fromFlags, fromCount - 1, false);
  --fromCount;
}

void cUndoStore::Undo(cEdStage& stage) {
  if (stage.m_nUndoLevels <= 0) return;
  Restore(stage, m_Undo, m_nUndoCount, m_vUndoFlags, m_Redo, m_nRedoCount, m_vRedoFlags);
}

void cUndoStore::Redo(cEdStage& stage) {
  if (stage.m_nUndoLevels <= 0) return;
  Restore(stage, m_Redo, m_nRedoCount, m_vRedoFlags, m_Undo, m_nUndoCount, m_vUndoFlags);
}
