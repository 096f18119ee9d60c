/*
 * Turns points of the map view into cursor cells and edits the map at that cursor. OnWorldMapMouse
 * places the cursor, marks the world map modified on a button press, runs the placement tool when
 * tool 0 is active, and hands chip mode's messages to the state's selection. Events are placed
 * through PlaceEvent and EventForCell, which copy the pick to the cell and number it. Cut, paste,
 * delete and the two clears take the state's undo snapshot before they change the map.
 * RunCellCommand sets the state's current-event pointer only while a command runs, and
 * RunCellPopup reads the cursor before the menu opens.
 */
#include "editor/shell/world_map_edit.h"

#include <algorithm>

#include "editor/shell/edit_state.h"
#include "editor/shell/world_map_state.h"
#include "project/edit_config.h"
#include "project/world_map.h"

namespace {

// Raises the modified flag in the shared stage edit state; button presses and each map-changing
// command call it.
void MarkModified() { StageEditState().m_bWorldMapModified = 1; }

// The event that event mode places on a cell: a copy of the pick, numbered when the
// automatic world numbers are on (the event it replaces does not count).
cEdEvent EventForCell(cEdWorldMap& map, const cEdEvent& source, const cEdEditConfig& config,
                      int x, int y) {
  cEdEvent event = source;
  event.m_nX = x;
  event.m_nY = y;
  if (config.m_bNumberWorlds) map.NumberPages(event, map.FindEvent(x, y));
  return event;
}

void PlaceEvent(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config, int x,
                int y) {
  cWorldMapListener& listener = state.Listener();
  // With m_bEditPlacedEvents on, a cell that already holds an event opens the dialog on that event
  // (mode 0), and nothing new is placed there.
  if (config.m_bEditPlacedEvents) {
    if (cEdEvent* placed = map.FindEvent(x, y)) {
      listener.EditEvent(*placed, 0);
      return;
    }
  }
  cEdEvent event = EventForCell(map, state.m_EventPick, config, x, y);
  // With m_bEditBeforePlacing on, the new event goes through the dialog in mode 1 first; when
  // EditEvent returns false, the cell is left unchanged.
  if (config.m_bEditBeforePlacing && !listener.EditEvent(event, 1)) return;
  map.PutEvent(event, x, y);
}

}  // namespace

void SetCursorFromPoint(cWorldMapEditState& state, const WorldMapView& view, int x, int y) {
  // Clamping first keeps a point outside the view, as TrackWorldMapDrag passes, on the nearest
  // edge cell. The max with 0 keeps a view of zero size from giving clamp a reversed range.
  x = std::clamp(x, 0, std::max(view.width - 1, 0));
  y = std::clamp(y, 0, std::max(view.height - 1, 0));
  // Example: x = 2 × kWorldCellPixels + 5 gives column 2, map column 2 + scrollX, and cell pixel 2
  // × kWorldCellPixels.
  const int column = x / kWorldCellPixels;
  const int row = y / kWorldCellPixels;
  state.SetCursorCell(column + view.scrollX, row + view.scrollY, column * kWorldCellPixels,
                      row * kWorldCellPixels);
}

void PlaceWithTool(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                   UINT message, bool leftHeld) {
  // Only a move or a left press acts; every other message leaves both the map and the undo store
  // alone.
  if (message != WM_MOUSEMOVE && message != WM_LBUTTONDOWN) return;
  const bool events = state.m_nMode == kWorldModeEvents;
  const int cx = state.CursorX();
  const int cy = state.CursorY();
  // Only the press takes a snapshot, so a whole left-button drag of placements undoes as one step.
  if (message == WM_LBUTTONDOWN) {
    // The snapshot is skipped exactly when PlaceEvent would open the dialog: either
    // m_bEditBeforePlacing is on, or m_bEditPlacedEvents is on with an event under the cursor.
    const bool dialogOpens =
        events && (config.m_bEditBeforePlacing ||
                   (config.m_bEditPlacedEvents && map.HasEventAt(cx, cy)));
    if (!dialogOpens) state.PushUndo(map);
  }
  // A move without the left button only moves the cursor, and the palette is not refreshed.
  if (!leftHeld) return;
  const int chips = static_cast<int>(map.m_vChip.size());
  // The pick rectangle is stamped from the cursor cell, capped by both the pick's size and
  // kPickRows/kPickColumns. The breaks stop at the map's bottom and right edges, so a pick hanging
  // off the map is clipped, not wrapped.
  for (int i = 0; i < state.m_nPickHeight && i < kPickRows; ++i) {
    const int y = cy + i;
    if (y >= map.m_nHeight) break;
    for (int j = 0; j < state.m_nPickWidth && j < kPickColumns; ++j) {
      const int x = cx + j;
      if (x >= map.m_nWidth) break;
      if (!events) {
        const int chip = state.Pick(i, j);
        const int cell = map.CellIndex(x, y);
        // A pick entry outside 0..chips−1, or a negative cell index, is skipped, so this path
        // writes only chip numbers the map has.
        if (chip >= 0 && chip < chips && cell >= 0) map.m_vGrid[cell] = chip;
      } else if (state.m_nPickIndex != -1) {
        PlaceEvent(map, state, config, x, y);
      }
    }
  }
  state.Listener().RefreshPalette();
}

void OnWorldMapMouse(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                     const WorldMapView& view, UINT message, int x, int y, bool leftHeld) {
  SetCursorFromPoint(state, view, x, y);
  // Either press marks the map modified, even when the tool then changes nothing.
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) MarkModified();
  if (state.m_nTool == 0) PlaceWithTool(map, state, config, message, leftHeld);
  // In chip mode the selection sees every message, including those the placement tool just
  // handled.
  if (state.m_nMode == kWorldModeChips) state.Select(message, map);
}

bool TrackWorldMapDrag(const cEdWorldMap& map, cWorldMapEditState& state,
                       const WorldMapView& view, int x, int y, const DragButtons& buttons) {
  const bool outside = x < 0 || y < 0 || x >= view.width || y >= view.height;
  // Inside the view, or with no drag running, this returns false at once and leaves the cursor
  // alone.
  if (!outside || !state.m_bDragging) return false;
  SetCursorFromPoint(state, view, x, y);
  if (state.m_bSelecting) {
    if (buttons.rightPressed) {
      // A fresh press ends the drag; nothing is lifted.
      state.m_bDragging = 0;
      state.SetTool(state.m_nTool);
      return false;
    }
    // The release outside the view is passed to Select as WM_RBUTTONUP, the same message a release
    // inside would bring.
    if (buttons.rightReleased) state.Select(WM_RBUTTONUP, map);
  }
  // The caller keeps scrolling while the right button stays held. After the release, even one that
  // just lifted the selection, it stops.
  return buttons.rightHeld;
}

void RunCellCommand(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                    int command, int x, int y) {
  cWorldMapListener& listener = state.Listener();
  cEdEvent* current = map.FindEvent(x, y);
  // The pointer is valid for the listener's calls during this command only; it is cleared at the
  // end because cut and delete can remove that event.
  state.m_lpCurrentEvent = current;
  switch (command) {
    case kWorldCmdEdit:
      if (current) listener.EditEvent(*current, 0);
      break;
    case kWorldCmdCut:
      // Cut and copy mark the clip as filled even on an empty cell; the clip then keeps whatever
      // event it held before.
      state.m_bEventClip = 1;
      if (current) {
        state.PushUndo(map);
        current = map.FindEvent(x, y);
        state.m_EventClip = *current;
        // The copied event also goes to the listener's template clipboard.
        listener.ToTemplateClipboard(state.m_EventClip);
        map.RemoveEvent(current);
        MarkModified();
      }
      break;
    case kWorldCmdCopy:
      state.m_bEventClip = 1;
      if (current) {
        state.m_EventClip = *current;
        listener.ToTemplateClipboard(state.m_EventClip);
      }
      break;
    case kWorldCmdPaste:
      if (state.m_bEventClip) {
        state.PushUndo(map);
        // When world numbering is on, EventForCell numbers the pasted copy against the event it
        // replaces.
        cEdEvent event = EventForCell(map, state.m_EventClip, config, x, y);
        map.PutEvent(event, x, y);
        MarkModified();
      }
      break;
    case kWorldCmdNew: {
      // The new event starts from its defaults at the cell. It is placed only when the dialog
      // (mode 1) returns true, while the modified flag is raised either way.
      cEdEvent event;
      event.SetDefault();
      event.m_nX = x;
      event.m_nY = y;
      if (config.m_bNumberWorlds) map.NumberPages(event, current);
      if (listener.EditEvent(event, 1)) map.PutEvent(event, x, y);
      MarkModified();
      break;
    }
    case kWorldCmdDelete:
      if (current) {
        state.PushUndo(map);
        // RemoveEventsAt takes every event at the cell, while cut removes only the one found.
        map.RemoveEventsAt(x, y);
        MarkModified();
      }
      break;
    default:
      break;
  }
  state.m_lpCurrentEvent = nullptr;
}

void ClearAllChips(cEdWorldMap& map, cWorldMapEditState& state) {
  state.PushUndo(map);
  map.ClearGrid();
  MarkModified();
}

void ClearAllEvents(cEdWorldMap& map, cWorldMapEditState& state) {
  state.PushUndo(map);
  map.m_vEvent.clear();
  // Every event the pointer could name is gone, so the pointer is cleared with them.
  state.m_lpCurrentEvent = nullptr;
  MarkModified();
}

int RunCellPopup(cWorldMapEditState& state, const std::function<int()>& track,
                 const std::function<void(int command, int x, int y)>& run) {
  // The cell is read before the menu opens, so the command lands on the clicked cell whatever the
  // cursor does during tracking.
  const int x = state.CursorX();
  const int y = state.CursorY();
  state.m_Cursor.Push(1);
  // A missing track counts as no choice, and with no run the chosen command is only returned.
  const int command = track ? track() : 0;
  state.m_Cursor.Pop(1);
  if (command && run) run(command, x, y);
  return command;
}
