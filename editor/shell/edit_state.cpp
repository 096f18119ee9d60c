/*
 * Holds the single global editing state and routes every visible effect through a listener. Until
 * a window installs its own listener, the silent default absorbs all notifications. SetLayer swaps
 * each layer's pick in and out of m_aSavedPick, reapplies the tool's mode and empties the palette
 * clipboard. The undo calls forward to m_UndoStore and then tell the listener that the undo items
 * changed.
 */
#include "editor/shell/edit_state.h"

#include "editor/shell/layer_access.h"
#include "project/stage.h"

namespace {

// Every notification of this listener does nothing. Because it is the shared default, m_lpListener
// is never null, and Listener() dereferences it without a check.
cStageEditListener& SilentListener() {
  static cStageEditListener listener;
  return listener;
}

}  // namespace

// Fill (3) and the parameter edit (4) both map to mode 3, while the pen, line and rectangle tools
// map to themselves. For example, tool 4 gives 3 and tool 1 gives 1.
int32_t ModeOfTool(int32_t tool) { return tool >= kToolFill ? 3 : tool; }

cStageEditState::cStageEditState()
    : m_UndoStore(&m_bGameRunning), m_lpListener(&SilentListener()) {
  Reset();
}

void cStageEditState::Reset() {
  m_strStagePath.clear();
  m_bStageOpen = 0;
  m_bStageModified = 0;
  m_bCommonPaletteModified = 0;
  m_bWorldMapModified = 0;
  ResetEditing();
}

void cStageEditState::ResetEditing() {
  m_nEditLayer = 0;
  m_nChosenLayer = 0;
  m_nTool = 0;
  m_nMode = 0;
  m_nRightClickMode = 0;
  m_nPickSource = 0;
  m_nPickIndex = 0;
  m_nPatternWidth = 1;
  m_nPatternHeight = 1;
  m_nAnchorX = -1;
  m_nAnchorY = -1;
  m_bDragging = 0;
  m_lpEditBlock = nullptr;
  m_lpEditChara = nullptr;
  m_lpEditItem = nullptr;
  m_nDataEditKind = 0;
  m_nEditPaletteIndex = 0;
  ClearClipboard();
  // Every layer's pick and pattern together: entry 0 and one empty record.
  for (UnitRect& pick : m_aSavedPick) pick = UnitRect();
  // Each layer's pattern becomes a single default record, matching the 1×1 size set above.
  ResetBlockGrid(m_vPatternBlock, 1);
  ResetCharaGrid(m_vPatternChara, 1);
  ResetItemGrid(m_vPatternItem, 1);
}

void cStageEditState::SetLayer(int32_t layer) {
  // An out-of-range layer is ignored, with no notification sent.
  if (layer < 0 || layer >= kLayerCount) return;
  // Example: going from layer 0 to layer 2 saves the current pick into m_aSavedPick[0] and loads
  // m_aSavedPick[2]. Choosing the same layer skips the swap, but the notifications and the
  // clipboard clearing below still run.
  if (layer != m_nEditLayer) {
    UnitRect& left = m_aSavedPick[m_nEditLayer];
    left.nPickSource = m_nPickSource;
    left.nPickIndex = m_nPickIndex;
    left.nWidth = m_nPatternWidth;
    left.nHeight = m_nPatternHeight;
    const UnitRect& entered = m_aSavedPick[layer];
    m_nPickSource = entered.nPickSource;
    m_nPickIndex = entered.nPickIndex;
    m_nPatternWidth = entered.nWidth;
    m_nPatternHeight = entered.nHeight;
  }
  m_nEditLayer = layer;
  Listener().OnLayerChanged(layer);
  // The mode is recomputed after the layer switch and before the palettes receive the tool.
  SetModeFromTool();
  Listener().OnPaletteTool(layer, m_nTool);
  ClearClipboard();
}

void cStageEditState::ChooseLayer(int32_t layer) {
  m_nChosenLayer = layer;
  SetLayer(layer);
}

void cStageEditState::SwitchLayer(int32_t layer) {
  // The layer being left becomes the chosen layer, so the sheet's end can return to it.
  m_nChosenLayer = m_nEditLayer;
  SetLayer(layer);
}

void cStageEditState::ChooseNextLayer() {
  // Example: layer 2 wraps to 0, and layers 0 and 1 advance by one.
  ChooseLayer(m_nEditLayer + 1 >= kLayerCount ? 0 : m_nEditLayer + 1);
}

void cStageEditState::SetTool(int32_t tool) {
  m_nTool = tool;
  // A tool outside 0..4 is still stored, but the mode keeps its previous value.
  if (tool >= 0 && tool < kToolCount) SetModeFromTool();
}

void cStageEditState::SetRightClickMode(int32_t mode) {
  m_nRightClickMode = mode;
  // Changing the right-click mode also empties the palette clipboard.
  ClearClipboard();
}

void cStageEditState::ClearClipboard() {
  m_bClip = 0;
  m_bCut = 0;
  m_spClipBlock.reset();
  m_spClipChara.reset();
  m_spClipItem.reset();
}

void cStageEditState::KeepLiftInOtherLayers(int32_t flags) {
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    // One bit per layer. Example: flags 5 with edit layer 0 updates only layer 2's saved pick.
    if (layer == m_nEditLayer || !(flags & (1 << layer))) continue;
    UnitRect& pick = m_aSavedPick[layer];
    pick.nPickSource = m_nPickSource;
    pick.nPickIndex = -1;
    pick.nWidth = m_nPatternWidth;
    pick.nHeight = m_nPatternHeight;
  }
}

void cStageEditState::PushUndo(const cEdStage& stage, int32_t flags) {
  m_UndoStore.Push(stage, flags, m_UndoStore.m_Undo, m_UndoStore.m_nUndoCount,
                   m_UndoStore.m_vUndoFlags);
  // The redo history is emptied after the push, so any new edit discards the steps that could have
  // been redone.
  m_UndoStore.m_nRedoCount = 0;
  Listener().OnUndoChanged();
}

void cStageEditState::Undo(cEdStage& stage) {
  m_UndoStore.Undo(stage);
  Listener().OnUndoChanged();
}

void cStageEditState::Redo(cEdStage& stage) {
  m_UndoStore.Redo(stage);
  Listener().OnUndoChanged();
}

void cStageEditState::RemakeUndo(cEdStage& stage) {
  m_UndoStore.Resize(stage, stage.m_nUndoLevels, stage.m_nPitch, stage.m_nHeight);
  Listener().OnUndoChanged();
}

void cStageEditState::DropUndo() {
  m_UndoStore.Clear();
  Listener().OnUndoChanged();
}

cStageEditListener* cStageEditState::SetListener(cStageEditListener* listener) {
  // When the silent listener was installed, this returns null. Passing that result back to
  // SetListener later reinstalls the silent listener.
  cStageEditListener* previous = m_lpListener == &SilentListener() ? nullptr : m_lpListener;
  m_lpListener = listener ? listener : &SilentListener();
  return previous;
}

cStageEditState& StageEditState() {
  // Created on the first call and shared by every caller for the rest of the run.
  static cStageEditState state;
  return state;
}
