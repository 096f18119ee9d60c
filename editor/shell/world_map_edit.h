#pragma once
// The world map's edits apart from its window: the mouse on the map (the cursor cell, the
// placement tool, the rectangle selection of chip mode), the drag tracking of the idle
// pass, the commands of the popup menu on a cell, the two clears and the popup step that
// keeps the clicked cell on a cursor level of its own. The world map window turns its
// messages into these calls; what they do to windows goes through the state's listener
// (the event dialog, the palettes, the undo marks). Every edit takes its undo snapshot
// (cWorldMapEditState::PushUndo) before it changes the map, and marks the world map
// modified.

#include <windows.h>

#include <functional>

#include "editor/shell/world_map_rc.h"

class cEdEditConfig;
class cEdWorldMap;
class cWorldMapEditState;

// The popup menu's commands on a cell.
enum : int {
  kWorldCmdEdit = ID_WORLD_EDIT_EVENT,
  kWorldCmdCut = ID_WORLD_CUT_EVENT,
  kWorldCmdCopy = ID_WORLD_COPY_EVENT,
  kWorldCmdPaste = ID_WORLD_PASTE_EVENT,
  kWorldCmdNew = ID_WORLD_NEW_EVENT,
  kWorldCmdDelete = ID_WORLD_DELETE_EVENT,
};

// The part of the map the window shows: its first column and row and its size in pixels.
struct WorldMapView {
  int scrollX = 0;
  int scrollY = 0;
  int width = 640;
  int height = 480;
};

// The cursor cell from a point of the view; a point outside the view is first brought
// into it.
void SetCursorFromPoint(cWorldMapEditState& state, const WorldMapView& view, int x, int y);

// The placement tool for WM_MOUSEMOVE and WM_LBUTTONDOWN. A press first takes the undo
// snapshot (in event mode not when the dialog will open: "配置直前に編集" on, or
// "配置済みなら編集" on over a placed event). While the left button is held the pick is
// placed from the cursor cell on, as far as the map reaches: chips of the pick below the
// chip count; in event mode with a template picked, the event pick (numbered when
// automatic world numbers are on), through the event dialog when "配置直前に編集" is on,
// or the dialog opens on a placed event when "配置済みなら編集" is on. Then the palette is
// refreshed.
void PlaceWithTool(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                   UINT message, bool leftHeld);

// A mouse message of the map view (WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP,
// WM_RBUTTONDOWN, WM_RBUTTONUP) at a point of the view: the cursor cell, the modified flag
// at a press, the placement tool, and in chip mode the rectangle selection.
void OnWorldMapMouse(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                     const WorldMapView& view, UINT message, int x, int y, bool leftHeld);

// The mouse buttons of an idle pass: held now, and newly pressed or released since the
// last pass.
struct DragButtons {
  bool rightHeld = false;
  bool rightPressed = false;
  bool rightReleased = false;
};
// One idle step of a right-button drag while the pointer is outside the view (x, y: view
// pixels): the cursor cell follows the pointer brought into the view; with a selection
// running a new right press ends the drag without copying, a release lifts the selection.
// True when the view should scroll toward the pointer and repaint (the right button is
// held); false with no drag or the pointer inside the view.
bool TrackWorldMapDrag(const cEdWorldMap& map, cWorldMapEditState& state,
                       const WorldMapView& view, int x, int y, const DragButtons& buttons);

// Runs a popup command on cell (x, y): edit, cut, copy, paste, new and delete of the event
// there. The current event is the placed event at the cell, found anew.
void RunCellCommand(cEdWorldMap& map, cWorldMapEditState& state, const cEdEditConfig& config,
                    int command, int x, int y);
// "全てのマップチップをクリア" and "全てのイベントをクリア" after their question was answered Yes.
void ClearAllChips(cEdWorldMap& map, cWorldMapEditState& state);
void ClearAllEvents(cEdWorldMap& map, cWorldMapEditState& state);

// The popup step on the cursor cell: a cursor level that copies the cell is pushed, the
// menu runs (track answers the chosen command, or 0), the level is popped, and the command
// runs on the cell that was clicked. The stack ends as it began. Returns the command.
int RunCellPopup(cWorldMapEditState& state, const std::function<int()>& track,
                 const std::function<void(int command, int x, int y)>& run);
