#pragma once
// The world-map editing state: one global object (WorldMapEditState()) that the world map
// window, its two palettes and the event dialog share, and that outlives them. It holds the
// mode (map chips or events) with the pick each mode places, the right-button rectangle
// selection of chip mode, the event clipboard, the cell under the mouse (the current level
// of a menu cursor, so that the popup menu can keep the clicked cell on a level of its
// own) and the undo and redo history of the world map as whole snapshots of its grid and
// placed events, three levels each way.
//
// The state changes records only; what the windows show goes through the listener that
// the world map window installs (cWorldMapListener).

#include <windows.h>

#include <cstdint>

#include "base/checked.h"
#include "base/menu_cursor.h"
#include "project/world_map.h"

// The world map's cells in pixels.
constexpr int kWorldCellPixels = 32;
// The pick buffer: the largest world map the settings dialog makes (200 × 150 cells).
constexpr int kPickRows = 150;
constexpr int kPickColumns = 200;
// The snapshots each history keeps at most.
constexpr int kWorldUndoLevels = 3;

enum : int32_t { kWorldModeChips = 0, kWorldModeEvents = 1, kWorldModeCount = 2 };

// What the editing state does to the windows on the way; every operation has an empty
// default, so that the state works without windows.
class cWorldMapListener {
 public:
  virtual ~cWorldMapListener() = default;
  // The mode became mode: the menu checks and buttons, and the palette of that mode.
  virtual void OnModeChanged(int mode) { (void)mode; }
  // The undo or redo history changed: the undo and redo menu items and buttons.
  virtual void OnUndoChanged() {}
  // After a placement: the chip palette repainted, or the event palette's list refreshed.
  virtual void RefreshPalette() {}
  // Runs the event dialog on the event (isNew: made for this placement). 1 after OK, the
  // event then holding the dialog's edit; 0 after Cancel, the event unchanged.
  virtual int EditEvent(cEdEvent& event, int isNew) {
    (void)event;
    (void)isNew;
    return 0;
  }
  // An event cut or copied on the map goes into the event palette list's clipboard as
  // well, so that the list's paste adds it as a template.
  virtual void ToTemplateClipboard(const cEdEvent& event) { (void)event; }
};

// What each mode keeps while the other one is current.
struct WorldModeState {
  int32_t nTool = 0;
  int32_t bSelecting = 0;
  int32_t nPickIndex = 0;
  int32_t nTemplateRow = 0;
  int32_t nPickWidth = 1;
  int32_t nPickHeight = 1;
};

class cWorldMapEditState {
 public:
  cWorldMapEditState();
  cWorldMapEditState(const cWorldMapEditState&) = delete;
  cWorldMapEditState& operator=(const cWorldMapEditState&) = delete;

  // Chip mode with tool 0, chip 0 picked (a 1 × 1 pick), no selection or drag, the event
  // clipboard flag cleared, no current event. Event mode will pick template 0 when the
  // map has templates, else nothing (picked index and template row -1, a 0 × 0 pick).
  // The history is emptied.
  void Reset(const cEdWorldMap& map);

  // Makes mode the current one: the pick of the mode left is kept in its entry and that of
  // the new mode restored; the windows follow. Modes other than 0 and 1 do nothing.
  void SetMode(int mode);
  // Chip mode to event mode and back.
  void ToggleMode() { SetMode(m_nMode + 1 >= kWorldModeCount ? 0 : m_nMode + 1); }
  // Tool 0 also ends a selection.
  void SetTool(int tool);
  void SaveModeState(int mode);
  void LoadModeState(int mode);

  // The one-chip pick of the chip palette.
  void PickChip(int chip);
  // The event palette's pick: a copy of the template with a 1 × 1 pick at its row, or with
  // no template (null) picked index -1 and a 0 × 0 pick; the template row is kept.
  void PickTemplate(const cEdEvent* event, int row);

  // ---- history ----
  // The estimated size of a snapshot in bytes: 4 per cell, 76 per event and 16 per page.
  static uint64_t SnapshotSize(const cVector<int32_t>& grid, const cVector<cEdEvent>& events);
  // Copies the grid and the events onto the lists (the oldest snapshot goes when three are
  // kept). A snapshot not below the free memory empties the whole history instead; 0 then.
  int PushSnapshot(cVector<cVector<int32_t>>& gridList, cVector<cVector<cEdEvent>>& eventList,
                   const cVector<int32_t>& grid, const cVector<cEdEvent>& events);
  // The snapshot before an edit of the map: onto the undo lists, the redo lists emptied,
  // the windows told.
  void PushUndo(const cEdWorldMap& map);
  // The newest undo snapshot replaces the grid and the events, and what they held goes
  // onto the redo lists. Nothing without one. Redo is the same the other way round.
  void Undo(cVector<int32_t>& grid, cVector<cEdEvent>& events);
  void Redo(cVector<int32_t>& grid, cVector<cEdEvent>& events);
  void ClearHistory();
  int UndoLevels() const { return static_cast<int>(m_vUndoGrid.size()); }
  int RedoLevels() const { return static_cast<int>(m_vRedoGrid.size()); }

  // ---- the rectangle selection of chip mode ----
  // WM_RBUTTONDOWN starts a selection at the cursor cell; WM_RBUTTONUP during a drag lifts
  // the cells between the anchor and the cursor cell into the pick buffer (at most
  // kPickRows × kPickColumns; cells outside the map are not copied) and ends it.
  void Select(UINT message, const cEdWorldMap& map);

  // ---- the cursor cell ----
  int CursorX() { return m_Cursor.Current().column; }
  int CursorY() { return m_Cursor.Current().row; }
  // The cell and its pixel position in the view.
  void SetCursorCell(int column, int row, int px, int py);

  // Pick buffer cell (row i, column j); i and j must lie inside the buffer.
  int32_t& Pick(int i, int j) { return m_vPick[i * kPickColumns + j]; }
  int32_t Pick(int i, int j) const { return m_vPick[i * kPickColumns + j]; }

  // The listener the state reports to; null installs the silent one. Returns the previous
  // listener (null when the silent one was installed).
  cWorldMapListener* SetListener(cWorldMapListener* listener);
  cWorldMapListener& Listener() { return *m_lpListener; }

  int32_t m_nMode = kWorldModeChips;
  int32_t m_nTool = 0;
  int32_t m_bSelecting = 0;
  cEdEvent m_EventPick;                // the template event that event mode places
  cEdEvent* m_lpCurrentEvent = nullptr;  // the event under the popup menu's cell
  int32_t m_bEventClip = 0;
  cEdEvent m_EventClip;
  int32_t m_nPickIndex = 0;  // the picked chip or template; -1 for none (and while selecting)
  int32_t m_nTemplateRow = 0;
  int32_t m_nAnchorX = -1;
  int32_t m_nAnchorY = -1;
  int32_t m_nPickWidth = 1;
  int32_t m_nPickHeight = 1;
  int32_t m_bDragging = 0;
  WorldModeState m_aModeState[kWorldModeCount];
  cVector<cVector<int32_t>> m_vUndoGrid;
  cVector<cVector<cEdEvent>> m_vUndoEvents;
  cVector<cVector<int32_t>> m_vRedoGrid;
  cVector<cVector<cEdEvent>> m_vRedoEvents;
  // The cell under the mouse: the current level's column and row, and the cell's top-left
  // pixel in the view.
  cMenuCursor m_Cursor;

 private:
  // Takes the newest snapshot off one pair of lists into the grid and the events, after
  // the grid and the events went onto the other pair.
  void Restore(cVector<cVector<int32_t>>& fromGrid, cVector<cVector<cEdEvent>>& fromEvents,
               cVector<cVector<int32_t>>& toGrid, cVector<cVector<cEdEvent>>& toEvents,
               cVector<int32_t>& grid, cVector<cEdEvent>& events);

  cVector<int32_t> m_vPick;
  cWorldMapListener* m_lpListener;
};

// The editor's world-map editing state.
cWorldMapEditState& WorldMapEditState();
