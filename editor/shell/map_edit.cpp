/*
 * Carries out the map edits of the stage editor: pattern stamps, lines, rectangles, flood fills,
 * and copying, clearing and flipping a selection. With Shift an edit acts on all three layers,
 * otherwise only on the edit layer. Each edit writes pattern records into the stage layers through
 * PutPatternCell or the layer helpers. The finishing edits and the fill push an undo snapshot
 * before they change anything, then ask the listener to redraw the palettes. CellDataLayer and
 * OpenCellData find the record under the mouse and hand it to the listener's cell sheet by
 * pointer.
 */
#include "editor/shell/map_edit.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/error_box.h"
#include "editor/controls/file_helpers.h"
#include "editor/controls/value_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "project/stage.h"

namespace {

// The layers an edit acts on: all three with Shift, else the edit layer.
int EditFlags(const cStageEditState& state, bool shift) {
  return shift ? kUndoAll : LayerBit(state.m_nEditLayer);
}

// The selection's rectangle: its top-left corner and size, from the anchor and the mouse
// cell in either order.
struct Selection {
  int left, top, width, height;
};
// For example, anchor (5, 2) and mouse (3, 4) give left 3, top 2, width 3 and height 3.
Selection SelectedRect(const cStageEditState& state) {
  const MouseCell& mouse = state.Mouse();
  return {std::min(state.m_nAnchorX, mouse.nCellX), std::min(state.m_nAnchorY, mouse.nCellY),
          std::abs(mouse.nCellX - state.m_nAnchorX) + 1,
          std::abs(mouse.nCellY - state.m_nAnchorY) + 1};
}

// f(x, y, index) for each cell of the selection inside the stage.
template <class F>
void ForEachSelectedCell(const cEdStage& stage, const Selection& rect, F&& f) {
  for (int i = 0; i < rect.height; ++i) {
    for (int j = 0; j < rect.width; ++j) {
      const int index = stage.CellIndex(rect.left + j, rect.top + i);
      // Cells outside the stage are skipped, and j and i stay the offsets within the selection.
      if (index >= 0) f(j, i, index);
    }
  }
}

// One fill over a layer: the record the clicked cell held, the visited cells and the
// nesting depth.
template <class T>
struct FillRun {
  cEdStage& stage;
  cVector<T>& layer;
  const cVector<T>& pattern;
  const T compare;
  int patternWidth;
  int patternHeight;
  std::vector<int>& visited;
  int depth = 0;

  // The fill spreads only through cells equal to the clicked cell's record. It stops at visited
  // cells and at kMaxFillDepth, so a large region can be left partly filled.
  void Run(int x, int y, int column, int row) {
    const int index = stage.CellIndex(x, y);
    if (index < 0 || visited[index] || depth >= kMaxFillDepth) return;
    if (layer[index] != compare) return;
    const int patternIndex = column + row * patternWidth;
    // A cell whose pattern index lies outside the pattern keeps its record. It is still marked
    // visited and the fill still spreads past it.
    if (patternIndex >= 0 && patternIndex < static_cast<int>(pattern.size())) {
      layer[index] = pattern[patternIndex];
    }
    visited[index] = 1;
    auto next = [&](int nx, int ny, int ncolumn, int nrow) {
      ++depth;
      Run(nx, ny, ncolumn, nrow);
      --depth;
    };
    // The pattern column and row follow the step and wrap at the pattern's edges. For example,
    // with a pattern width of 3, a step left from column 0 uses column 2.
    if (x - 1 >= 0) next(x - 1, y, column - 1 < 0 ? patternWidth - 1 : column - 1, row);
    if (x + 1 < stage.m_nWidth) next(x + 1, y, column + 1 >= patternWidth ? 0 : column + 1, row);
    if (y - 1 >= 0) next(x, y - 1, column, row - 1 < 0 ? patternHeight - 1 : row - 1);
    if (y + 1 < stage.m_nHeight) next(x, y + 1, column, row + 1 >= patternHeight ? 0 : row + 1);
  }
};

}  // namespace

void PutPatternCell(cEdStage& stage, cStageEditState& state, int mapIndex, int patternIndex,
                    bool shift) {
  ForEachFlaggedLayer(EditFlags(state, shift), [&](auto tag) {
    const auto& pattern = PatternLayer(state, tag);
    // A layer whose pattern has no record at that index is left unchanged.
    if (patternIndex < 0 || patternIndex >= static_cast<int>(pattern.size())) return;
    StageLayer(stage, tag)[mapIndex] = pattern[patternIndex];
  });
}

void PushUndoForEdit(const cEdStage& stage, cStageEditState& state, bool shift) {
  state.PushUndo(stage, EditFlags(state, shift));
}

void StampPattern(cEdStage& stage, cStageEditState& state, int x, int y, bool shift) {
  // The stamp is clipped at the right and bottom edges. A 3-wide pattern stamped at x = width - 2
  // writes only its first two columns.
  for (int i = 0; i < state.m_nPatternHeight && y + i < stage.m_nHeight; ++i) {
    for (int j = 0; j < state.m_nPatternWidth && x + j < stage.m_nWidth; ++j) {
      const int index = stage.CellIndex(x + j, y + i);
      if (index >= 0) PutPatternCell(stage, state, index, i * state.m_nPatternWidth + j, shift);
    }
  }
  state.Listener().RedrawLayerPalettes();
}

void WalkLine(const cEdStage& stage, int fromX, int fromY, int toX, int toY, int patternWidth,
              const std::function<void(int x, int y, int column)>& visit) {
  // The walk starts at the centre of the first cell and visits the cell under the point before
  // each step. The reached flag gives the final cell one last visit after StepToward reports
  // arrival, and kMaxLineSteps caps the walk.
  double x = fromX + 0.5;
  double y = fromY + 0.5;
  int column = 0;
  bool reached = false;
  for (int step = 0; step < kMaxLineSteps; ++step) {
    const int cellX = static_cast<int>(x);
    const int cellY = static_cast<int>(y);
    if (InsideStage(stage, cellX, cellY)) visit(cellX, cellY, column);
    // The column advances by one for each step. A pattern width of 0 or less is treated as 1.
    column = AddWrap(column, 1, 0, std::max(patternWidth, 1) - 1);
    if (reached) break;
    reached = StepToward(x, y, toX, toY, 1.0);
  }
}

void WalkRect(const cEdStage& stage, int x0, int y0, int x1, int y1, int patternWidth,
              int patternHeight,
              const std::function<void(int x, int y, int row, int column)>& visit) {
  const int left = std::min(x0, x1), right = std::max(x0, x1);
  const int top = std::min(y0, y1), bottom = std::max(y0, y1);
  const int width = std::max(patternWidth, 1), height = std::max(patternHeight, 1);
  // Rows and columns count from the rectangle's top-left corner whichever corner the drag began
  // at. For example, a 5-wide rectangle with a 2-wide pattern uses columns 0, 1, 0, 1, 0.
  for (int y = top, row = 0; y <= bottom && y < stage.m_nHeight; ++y, row = (row + 1) % height) {
    for (int x = left, column = 0; x <= right && x < stage.m_nWidth;
         ++x, column = (column + 1) % width) {
      if (InsideStage(stage, x, y)) visit(x, y, row, column);
    }
  }
}

void FinishLine(cEdStage& stage, cStageEditState& state, bool shift) {
  SetWaitCursor();
  PushUndoForEdit(stage, state, shift);
  const MouseCell& mouse = state.Mouse();
  WalkLine(stage, state.m_nLineStartX, state.m_nLineStartY, mouse.nCellX, mouse.nCellY,
           state.m_nPatternWidth, [&](int x, int y, int column) {
             // A line uses only the first row of the pattern, because the column is passed as the
             // pattern index.
             PutPatternCell(stage, state, stage.CellIndex(x, y), column, shift);
           });
  state.Listener().RedrawLayerPalettes();
  state.m_bDragging = 0;
  SetArrowCursor();
}

void FinishRect(cEdStage& stage, cStageEditState& state, bool shift) {
  SetWaitCursor();
  PushUndoForEdit(stage, state, shift);
  const MouseCell& mouse = state.Mouse();
  WalkRect(stage, state.m_nRectStartX, state.m_nRectStartY, mouse.nCellX, mouse.nCellY,
           state.m_nPatternWidth, state.m_nPatternHeight, [&](int x, int y, int row, int column) {
             PutPatternCell(stage, state, stage.CellIndex(x, y),
                            row * state.m_nPatternWidth + column, shift);
           });
  state.Listener().RedrawLayerPalettes();
  state.m_bDragging = 0;
  SetArrowCursor();
}

void FillAt(cEdStage& stage, cStageEditState& state, int x, int y) {
  const int start = stage.CellIndex(x, y);
  if (start < 0) return;
  SetWaitCursor();
  // The fill always acts on the edit layer alone, with or without Shift.
  state.PushUndo(stage, LayerBit(state.m_nEditLayer));
  std::vector<int> visited;
  bool allocated = true;
  try {
    // The visited flags take pitch × height entries. If they cannot be allocated, the fill reports
    // out of memory and changes nothing, though the undo snapshot has already been pushed.
    visited.assign(static_cast<size_t>(stage.m_nPitch) * std::max(stage.m_nHeight, 0), 0);
  } catch (const std::bad_alloc&) {
    allocated = false;
  }
  if (!allocated) {
    OutOfMemory();
    SetArrowCursor();
    return;
  }
  WithLayer(state.m_nEditLayer, [&](auto tag) {
    auto& layer = StageLayer(stage, tag);
    using Record = typename decltype(tag)::type;
    // The compare record is a copy of the clicked cell taken before any write, so the cells the
    // fill overwrites no longer match it.
    FillRun<Record> fill{stage,
                           layer,
                           PatternLayer(state, tag),
                           layer[start],
                           std::max(state.m_nPatternWidth, 1),
                           std::max(state.m_nPatternHeight, 1),
                           visited};
    fill.Run(x, y, 0, 0);
  });
  if (state.m_nEditLayer == kLayerChara) stage.KeepOnePlayer();
  state.Listener().RedrawLayerPalettes();
  SetArrowCursor();
}

void CopySelection(cEdStage& stage, cStageEditState& state, bool shift) {
  // Copying works only in select mode. The pattern takes the selection's size before its layers
  // are filled.
  if (state.m_nMode != kModeSelect) return;
  SetWaitCursor();
  const Selection rect = SelectedRect(state);
  state.m_nPatternWidth = rect.width;
  state.m_nPatternHeight = rect.height;
  const int flags = EditFlags(state, shift);
  ForEachFlaggedLayer(flags, [&](auto tag) {
    auto& pattern = PatternLayer(state, tag);
    const auto& layer = StageLayer(stage, tag);
    // Each flagged pattern layer is reset to width × height records. Selected cells outside the
    // stage keep the reset value.
    ResetLayer(pattern, rect.width * rect.height);
    ForEachSelectedCell(stage, rect, [&](int j, int i, int index) {
      pattern[i * rect.width + j] = layer[index];
    });
  });
  state.KeepLiftInOtherLayers(flags);
  SetArrowCursor();
}

void ClearSelection(cEdStage& stage, cStageEditState& state, bool shift) {
  const Selection rect = SelectedRect(state);
  ForEachFlaggedLayer(EditFlags(state, shift), [&](auto tag) {
    auto& layer = StageLayer(stage, tag);
    using Record = typename decltype(tag)::type;
    // Each selected cell of the flagged layers gets a default-constructed record.
    ForEachSelectedCell(stage, rect, [&](int, int, int index) { layer[index] = Record(); });
  });
}

void FlipSelectionCharas(cEdStage& stage, cStageEditState& state, bool shift) {
  // With Shift, characters flip whatever the edit layer is.
  if (!shift && state.m_nEditLayer != kLayerChara) return;
  ForEachSelectedCell(stage, SelectedRect(state), [&](int, int, int index) {
    cEdChara& chara = stage.m_vChara[index];
    // A character whose sixth inherit entry is set keeps its facing.
    const bool inherited = chara.m_bbInherit.size() > 5 && chara.m_bbInherit[5] != 0;
    if (!inherited) chara.m_bFaceRight = chara.m_bFaceRight ? 0 : 1;
  });
}

int CellDataLayer(const cEdStage& stage, int editLayer, int x, int y) {
  const int index = stage.CellIndex(x, y);
  if (index < 0) return -1;
  auto placed = [&](int layer) {
    bool found = false;
    // A layer counts as placed at the cell when its record's graphic number is nonzero.
    WithLayer(layer, [&](auto tag) { found = StageLayer(stage, tag)[index].m_nGraphicNo != 0; });
    return found;
  };
  // The row for each edit layer lists the other two layers in the order they are tried after the
  // edit layer itself.
  static const int kOrder[kLayerCount][2] = {{kLayerChara, kLayerItem},
                                             {kLayerItem, kLayerBlock},
                                             {kLayerChara, kLayerBlock}};
  if (editLayer < 0 || editLayer >= kLayerCount) return -1;
  if (placed(editLayer)) return editLayer;
  for (int layer : kOrder[editLayer]) {
    if (placed(layer)) return layer;
  }
  return -1;
}

void OpenCellData(cEdStage& stage, cStageEditState& state) {
  const MouseCell& mouse = state.Mouse();
  const int layer = CellDataLayer(stage, state.m_nEditLayer, mouse.nCellX, mouse.nCellY);
  if (layer < 0) return;
  // The edit layer follows the layer that was found before the sheet opens.
  if (layer != state.m_nEditLayer) state.SwitchLayer(layer);
  const int index = stage.CellIndex(mouse.nCellX, mouse.nCellY);
  state.m_nDataEditKind = kEditMapCell;
  switch (layer) {
    case kLayerBlock:
      // The sheet edits the stage's record in place through this pointer.
      state.m_lpEditBlock = &stage.m_vBlock[index];
      break;
    case kLayerChara:
      state.m_lpEditChara = &stage.m_vChara[index];
      break;
    default:
      state.m_lpEditItem = &stage.m_vItem[index];
      break;
  }
  state.Listener().OpenCellSheet(layer);
}
