#pragma once
// The stage editing state: one global object (StageEditState()) that the main editor, the
// palette windows, the data sheets and the stage files share. It holds the open stage's
// path and flags, the edit layer and tool, the pattern that the map places and its pick,
// the records that open data sheets edit, the palette clipboard, the selection and drag
// state, the undo store and the cell under the mouse. The state survives the re-creation
// of the main editor window; ResetEditing runs when the window is made anew after a stage
// change.
//
// The state changes records only; what the windows show goes through the listener
// (edit_listener.h) that the main editor installs.
//
// Edit-state globals of the data sheets and where they live here:
//   g_nDataEditKind          m_nDataEditKind (the edit source)
//   g_nEditPaletteIndex      m_nEditPaletteIndex
//   g_lpEditBlock/Chara/Item m_lpEditBlock, m_lpEditChara, m_lpEditItem
//   g_bStageModified         m_bStageModified
//   g_bCommonPaletteModified m_bCommonPaletteModified
// The data sheets' last pages are EditConfig's (m_nBlockSheetPage and its two twins).

#include <cstdint>
#include <memory>
#include <string>

#include "base/checked.h"
#include "editor/shell/edit_listener.h"
#include "editor/shell/undo_store.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"

class cEdStage;

// The placement layers (the edit layer).
enum : int32_t { kLayerBlock, kLayerChara, kLayerItem, kLayerCount };
// The placement tools.
enum : int32_t { kToolPen, kToolLine, kToolRect, kToolFill, kToolParam, kToolCount };
// The mode of a running right-button selection (the tools' modes are 0 to 3).
constexpr int32_t kModeSelect = 5;
// Where the record of an open data sheet lives (the edit source).
enum : int32_t { kEditMapCell, kEditStagePalette, kEditCommonPalette, kEditProjectDefault };
// The palette a pick or a clipboard entry comes from.
enum : int32_t { kPickCommon, kPickStage };

// The mode of a tool: 0 pen, 1 line, 2 rectangle, 3 for the fill and the parameter edit.
int32_t ModeOfTool(int32_t tool);

// A layer's pick as the layer change keeps it: the palette it came from, the pick index
// (-1 for a pattern lifted from the map) and the pattern size. Together with the layer's
// pattern records it says what the layer places.
struct UnitRect {
  UnitRect() = default;
  int32_t nPickSource = 0;
  int32_t nPickIndex = 0;
  int32_t nWidth = 1;
  int32_t nHeight = 1;
};

// The cell under the pointer and its top-left pixel in the view.
struct MouseCell {
  int32_t nCellX = 0;
  int32_t nCellY = 0;
  int32_t nViewX = 0;
  int32_t nViewY = 0;
};

// A vector that holds one record, with a pointer to it and a count.
template <class T>
struct cOneEntryHolder {
  cOneEntryHolder() { Reset(); }
  cOneEntryHolder(const cOneEntryHolder&) = delete;
  cOneEntryHolder& operator=(const cOneEntryHolder&) = delete;
  void Reset() {
    m_vEntry.assign(1, T());
    m_pEntry = m_vEntry.data();
    m_nCount = 1;
  }
  cVector<T> m_vEntry;
  T* m_pEntry = nullptr;
  int32_t m_nCount = 0;
};

// Back to one default record.
template <class T>
void ResetOneEntryHolder(cOneEntryHolder<T>& holder) {
  holder.Reset();
}

class cStageEditState {
 public:
  cStageEditState();
  cStageEditState(const cStageEditState&) = delete;
  cStageEditState& operator=(const cStageEditState&) = delete;

  // The state as at the editor's start: no stage open, no path, nothing modified, and
  // ResetEditing. The undo store and the mouse cell stay.
  void Reset();
  // The editing back to its start for a main editor made anew: layers, tool and modes 0;
  // every layer's pick entry 0 of the common palette with a 1×1 pattern of one empty
  // record; the selection anchor (-1, -1); no drag; no edited records and no data-sheet
  // state; the palette clipboard emptied. The stage path, the open flag and the three
  // modified flags stay: they belong to files that are still open and maybe unsaved.
  void ResetEditing();

  // Makes layer the edit layer: the pick (source, index and pattern size) of the layer
  // left is kept in its saved pick and that of the new layer restored; the windows show the
  // layer; the mode follows the tool again; the layer's palettes get the tool; the palette
  // clipboard is emptied.
  void SetLayer(int32_t layer);
  // The author's choice of layer: the chosen layer, then SetLayer.
  void ChooseLayer(int32_t layer);
  // A switch for a data sheet of another layer: the chosen layer keeps the edit layer
  // (so that the sheet's end can return to it), then SetLayer.
  void SwitchLayer(int32_t layer);
  // The next layer after the edit layer (2 wraps to 0) as the author's choice.
  void ChooseNextLayer();
  // The tool and its mode (a tool above 4 leaves the mode).
  void SetTool(int32_t tool);
  void SetModeFromTool() { m_nMode = ModeOfTool(m_nTool); }
  void SetRightClickMode(int32_t mode);
  // Both clipboard flags cleared and the three held records released.
  void ClearClipboard();
  // After a pattern was lifted from the map into the flagged layers (bits 1, 2, 4): the
  // flagged layers other than the edit layer take the lift as their pick (index -1 with
  // the pattern's size), since their pattern records now hold it.
  void KeepLiftInOtherLayers(int32_t flags);

  // The undo snapshot before an edit of the flagged layers: onto the undo ring, which
  // empties the redo history; the windows update their undo items.
  void PushUndo(const cEdStage& stage, int32_t flags);
  // Undo and redo of the stage's layers, with the undo items updated.
  void Undo(cEdStage& stage);
  void Redo(cEdStage& stage);
  // The store made anew at the stage's undo option for its grid (the option is lowered
  // when memory is short), or emptied; the undo items updated either way.
  void RemakeUndo(cEdStage& stage);
  void DropUndo();

  // The listener the state and the map operations report to; null installs the silent
  // one. Returns the previous listener (null when the silent one was installed).
  cStageEditListener* SetListener(cStageEditListener* listener);
  cStageEditListener& Listener() { return *m_lpListener; }

  MouseCell& Mouse() { return *m_MouseCell.m_pEntry; }
  const MouseCell& Mouse() const { return *m_MouseCell.m_pEntry; }

  // The stage file (relative to the project folder when it is on the same drive); empty
  // while the stage has no file.
  std::string m_strStagePath;
  int32_t m_bStageOpen = 0;
  int32_t m_bStageModified = 0;
  int32_t m_bCommonPaletteModified = 0;
  int32_t m_bWorldMapModified = 0;
  int32_t m_nEditLayer = 0;    // the layer the map edits: 0 blocks, 1 characters, 2 items
  int32_t m_nChosenLayer = 0;  // the layer the author chose
  int32_t m_nTool = 0;
  int32_t m_nMode = 0;
  int32_t m_nRightClickMode = 0;  // palettes: 0 a right click edits, 1 opens the menu
  // The pattern the map places: pattern width × height records per layer, row by row.
  cVector<cEdBlock> m_vPatternBlock;
  cVector<cEdChara> m_vPatternChara;
  cVector<cEdItem> m_vPatternItem;
  // The records the open data sheets edit, and where they live.
  cEdBlock* m_lpEditBlock = nullptr;
  cEdChara* m_lpEditChara = nullptr;
  cEdItem* m_lpEditItem = nullptr;
  int32_t m_nDataEditKind = 0;
  int32_t m_nEditPaletteIndex = 0;  // the edited palette entry (stage or common palette)
  // The palette clipboard.
  std::shared_ptr<cEdBlock> m_spClipBlock;
  std::shared_ptr<cEdChara> m_spClipChara;
  std::shared_ptr<cEdItem> m_spClipItem;
  int32_t m_bClip = 0;
  int32_t m_nClipIndex = 0;
  int32_t m_nClipSource = 0;
  int32_t m_bCut = 0;
  int32_t m_nPickSource = 0;
  int32_t m_nPickIndex = 0;  // -1 when the pattern was lifted from the map
  int32_t m_nAnchorX = -1;   // the right-button selection's first corner
  int32_t m_nAnchorY = -1;
  int32_t m_nPatternWidth = 1;
  int32_t m_nPatternHeight = 1;
  int32_t m_bDragging = 0;
  int32_t m_nLineStartX = 0;
  int32_t m_nLineStartY = 0;
  int32_t m_nRectStartX = 0;
  int32_t m_nRectStartY = 0;
  int32_t m_nRectWidth = 0;
  int32_t m_nRectHeight = 0;
  UnitRect m_aSavedPick[kLayerCount];
  // Set while a test play started by the editor runs (undo pushes are ignored then).
  int32_t m_bGameRunning = 0;
  cUndoStore m_UndoStore;
  cOneEntryHolder<MouseCell> m_MouseCell;

 private:
  cStageEditListener* m_lpListener;
};

// The editor's editing state.
cStageEditState& StageEditState();
