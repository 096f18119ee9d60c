/*
 * Keeps the single world-map editing state that the windows share. It tracks two modes, each with
 * its own pick, and swaps the pick fields through m_aModeState on every mode change. It keeps undo
 * and redo as paired lists of grid and event snapshots, capped at kWorldUndoLevels. A snapshot
 * whose estimated size is not below free memory empties the whole history. Handles right-button
 * rectangle selection into the pick buffer. Every report to the windows goes through m_lpListener,
 * which falls back to a do-nothing listener so that it is never null.
 */
#include "editor/shell/world_map_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor/controls/file_helpers.h"

namespace {

// This listener exists for the program's whole life and stands in whenever no window is installed.
// SetListener compares against it to report that no listener was set.
cWorldMapListener& SilentListener() {
  static cWorldMapListener listener;
  return listener;
}

// Bytes a snapshot counts per cell, per event and per page of an event.
constexpr uint64_t kCellBytes = 4;
constexpr uint64_t kEventBytes = 76;
constexpr uint64_t kPageBytes = 16;

}  // namespace

cWorldMapEditState& WorldMapEditState() {
  static cWorldMapEditState state;
  return state;
}

cWorldMapEditState::cWorldMapEditState()
    : m_vPick(static_cast<size_t>(kPickRows) * kPickColumns, 0), m_lpListener(&SilentListener()) {
  m_Cursor.Push(0);
}

cWorldMapListener* cWorldMapEditState::SetListener(cWorldMapListener* listener) {
  // Example: after SetListener(window), SetListener(nullptr) returns window and installs the
  // silent listener; a second SetListener(nullptr) then returns null.
  cWorldMapListener* previous = m_lpListener == &SilentListener() ? nullptr : m_lpListener;
  m_lpListener = listener ? listener : &SilentListener();
  return previous;
}

void cWorldMapEditState::Reset(const cEdWorldMap& map) {
  m_lpCurrentEvent = nullptr;
  // The mode is set directly, not through SetMode, so nothing is saved and the listener is not
  // told. Chip mode's entry in m_aModeState needs no reset, because SetMode saves the live fields
  // into it before leaving chip mode.
  m_nMode = kWorldModeChips;
  m_nTool = 0;
  m_bSelecting = 0;
  m_nPickIndex = 0;
  Pick(0, 0) = 0;  // the pick is chip 0, as the picked index says
  m_nTemplateRow = 0;
  m_nPickWidth = 1;
  m_nPickHeight = 1;
  m_nAnchorX = -1;
  m_nAnchorY = -1;
  m_bDragging = 0;
  m_bEventClip = 0;
  WorldModeState& events = m_aModeState[kWorldModeEvents];
  events.nTool = 0;
  events.bSelecting = 0;
  // Template 0 is read only when there is one (a file may hold no templates).
  if (!map.m_vTemplate.empty()) {
    events.nPickIndex = 0;
    events.nTemplateRow = 0;
    events.nPickWidth = 1;
    events.nPickHeight = 1;
    m_EventPick = map.m_vTemplate[0];
  } else {
    events.nPickIndex = -1;
    events.nTemplateRow = -1;
    events.nPickWidth = 0;
    events.nPickHeight = 0;
  }
  ClearHistory();
}

void cWorldMapEditState::SaveModeState(int mode) {
  // A mode outside 0 and 1 is ignored, so the array is never indexed out of range.
  if (mode < 0 || mode >= kWorldModeCount) return;
  WorldModeState& entry = m_aModeState[mode];
  entry.nTool = m_nTool;
  entry.bSelecting = m_bSelecting;
  entry.nPickIndex = m_nPickIndex;
  entry.nTemplateRow = m_nTemplateRow;
  entry.nPickWidth = m_nPickWidth;
  entry.nPickHeight = m_nPickHeight;
}

void cWorldMapEditState::LoadModeState(int mode) {
  if (mode < 0 || mode >= kWorldModeCount) return;
  const WorldModeState& entry = m_aModeState[mode];
  m_nTool = entry.nTool;
  m_bSelecting = entry.bSelecting;
  m_nPickIndex = entry.nPickIndex;
  m_nTemplateRow = entry.nTemplateRow;
  m_nPickWidth = entry.nPickWidth;
  m_nPickHeight = entry.nPickHeight;
}

void cWorldMapEditState::SetMode(int mode) {
  if (mode < 0 || mode >= kWorldModeCount) return;
  // Choosing the current mode again saves and loads nothing, but the listener is still told, so
  // the windows redo their marks and palette.
  if (m_nMode != mode) {
    SaveModeState(m_nMode);
    LoadModeState(mode);
  }
  m_nMode = mode;
  m_lpListener->OnModeChanged(mode);
}

void cWorldMapEditState::SetTool(int tool) {
  m_nTool = tool;
  if (tool == 0) m_bSelecting = 0;
}

void cWorldMapEditState::PickChip(int chip) {
  m_nPickIndex = chip;
  // Only the buffer's top-left cell is written; with a 1 × 1 pick the rest is not read.
  Pick(0, 0) = chip;
  m_nPickWidth = 1;
  m_nPickHeight = 1;
}

void cWorldMapEditState::PickTemplate(const cEdEvent* event, int row) {
  // The row is stored even when no template is given, so the palette keeps its highlighted row
  // while the pick is empty.
  m_nTemplateRow = row;
  if (event) {
    m_nPickIndex = row;
    m_EventPick = *event;
    m_nPickWidth = 1;
    m_nPickHeight = 1;
  } else {
    m_nPickIndex = -1;
    m_nPickWidth = 0;
    m_nPickHeight = 0;
  }
}

uint64_t cWorldMapEditState::SnapshotSize(const cVector<int32_t>& grid,
                                          const cVector<cEdEvent>& events) {
  // Example: a 200 × 150 grid is 30000 × 4 = 120000 bytes; 10 events of 2 pages each add 10 × (76
  // + 32) = 1080, for 121080 in total.
  uint64_t size = grid.size() * kCellBytes;
  for (const cEdEvent& event : events) size += kEventBytes + kPageBytes * event.m_vPage.size();
  return size;
}

int cWorldMapEditState::PushSnapshot(cVector<cVector<int32_t>>& gridList,
                                     cVector<cVector<cEdEvent>>& eventList,
                                     const cVector<int32_t>& grid,
                                     const cVector<cEdEvent>& events) {
  // Compared in 64 bits: the free memory of a large machine does not fit 32.
  if (SnapshotSize(grid, events) >= GetFreeMemoryBytes()) {
    // When memory is short, undo and redo are both emptied, not only the list being pushed.
    ClearHistory();
    return 0;
  }
  // At three snapshots the front (oldest) entry goes from both lists, so each grid stays paired
  // with the events at the same index.
  if (static_cast<int>(gridList.size()) >= kWorldUndoLevels) {
    gridList.erase(gridList.begin());
    if (!eventList.empty()) eventList.erase(eventList.begin());
  }
  gridList.push_back(grid);
  eventList.push_back(events);
  return 1;
}

void cWorldMapEditState::PushUndo(const cEdWorldMap& map) {
  // The result is not checked: the redo lists are emptied and the listener told even when the push
  // dropped the history.
  PushSnapshot(m_vUndoGrid, m_vUndoEvents, map.m_vGrid, map.m_vEvent);
  m_vRedoGrid.clear();
  m_vRedoEvents.clear();
  m_lpListener->OnUndoChanged();
}

void cWorldMapEditState::Restore(cVector<cVector<int32_t>>& fromGrid,
                                 cVector<cVector<cEdEvent>>& fromEvents,
                                 cVector<cVector<int32_t>>& toGrid,
                                 cVector<cVector<cEdEvent>>& toEvents, cVector<int32_t>& grid,
                                 cVector<cEdEvent>& events) {
  // A step needs a snapshot in both lists; if either is empty, nothing changes.
  if (fromGrid.empty() || fromEvents.empty()) return;
  // The snapshot is taken off first: pushing the current map may drop the whole history
  // when memory is short, and the step still happens then.
  cVector<int32_t> oldGrid = std::move(fromGrid.back());
  cVector<cEdEvent> oldEvents = std::move(fromEvents.back());
  fromGrid.pop_back();
  fromEvents.pop_back();
  PushSnapshot(toGrid, toEvents, grid, events);
  grid = std::move(oldGrid);
  events = std::move(oldEvents);
  // The event vector was replaced wholesale, so a pointer into the old one is cleared.
  m_lpCurrentEvent = nullptr;
}

void cWorldMapEditState::Undo(cVector<int32_t>& grid, cVector<cEdEvent>& events) {
  // Undo and Redo do not tell the listener; the caller updates the undo and redo marks itself.
  Restore(m_vUndoGrid, m_vUndoEvents, m_vRedoGrid, m_vRedoEvents, grid, events);
}

void cWorldMapEditState::Redo(cVector<int32_t>& grid, cVector<cEdEvent>& events) {
  Restore(m_vRedoGrid, m_vRedoEvents, m_vUndoGrid, m_vUndoEvents, grid, events);
}

void cWorldMapEditState::ClearHistory() {
  m_vUndoGrid.clear();
  m_vUndoEvents.clear();
  m_vRedoGrid.clear();
  m_vRedoEvents.clear();
}

void cWorldMapEditState::SetCursorCell(int column, int row, int px, int py) {
  // Only the cursor's current level changes, so a level pushed for the popup menu keeps its own
  // cell.
  CursorState& cell = m_Cursor.Current();
  cell.column = column;
  cell.row = row;
  cell.px = px;
  cell.py = py;
}

void cWorldMapEditState::Select(UINT message, const cEdWorldMap& map) {
  if (message == WM_RBUTTONDOWN) {
    // The anchor is the cell under the cursor at the press; the picked index becomes -1 while the
    // selection is open.
    m_nAnchorX = CursorX();
    m_nAnchorY = CursorY();
    m_bSelecting = 1;
    m_nPickIndex = -1;
    m_bDragging = 1;
    return;
  }
  // Messages other than the two right-button ones, and a release with no press first, change
  // nothing.
  if (message != WM_RBUTTONUP || !m_bDragging) return;
  const int cx = CursorX();
  const int cy = CursorY();
  // Example: anchor (5, 3) and release at (2, 7) give left 2, top 3, width 4 and height 5.
  const int left = std::min(m_nAnchorX, cx);
  const int top = std::min(m_nAnchorY, cy);
  // A map larger than the settings dialog makes (read from a file) can give a larger
  // rectangle; the pick keeps its top-left part that fits the buffer.
  m_nPickWidth = std::min(std::abs(cx - m_nAnchorX) + 1, kPickColumns);
  m_nPickHeight = std::min(std::abs(cy - m_nAnchorY) + 1, kPickRows);
  for (int i = 0; i < m_nPickHeight && top + i < map.m_nHeight; ++i) {
    for (int j = 0; j < m_nPickWidth && left + j < map.m_nWidth; ++j) {
      // A negative index is skipped, and so are rows and columns past the map's size.
      const int cell = map.CellIndex(left + j, top + i);
      if (cell >= 0) Pick(i, j) = map.m_vGrid[cell];
    }
  }
  // Setting the current tool again clears the selection flag when that tool is 0; any other tool
  // keeps it.
  SetTool(m_nTool);
  m_bDragging = 0;
}
