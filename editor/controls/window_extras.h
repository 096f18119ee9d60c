#pragma once
// What the editor's windows add to the dialog framework: accelerator tables per window
// (a table registered for a control fires only while that control has the focus), the
// message filter of the editor's loop, popup menus at the cursor, scrolling past the
// edge while dragging, and toolbars with tooltips.

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/window.h"
#include "editor/controls/edge_scroll.h"

// Loads the table from the window's instance and registers it for the window; with a
// target other than the window itself the table applies only while the target has the
// focus. 0 when the table cannot be loaded.
int AddAccel(cWindow* window, HWND target, int tableId);

// The editor loop's filter, before translating and dispatching: accelerators of the
// active managed window, the end of a closed modeless sheet (the sheet's object is
// deleted through its opener's slot), dialog keys of modeless dialogs and sheets.
// 1 when the message was consumed.
int FilterMessage(cWndManager* manager, MSG* msg);

// Shows a popup menu at a screen point, owned by the dialog (right-button tracking).
void TrackMenu(cDialog* dialog, HMENU menu, POINT screen);

// One step of the dialog's scroll bars when a drag point (client coordinates) lies past
// an edge; the new positions go to xPos and yPos when a bar moved.
void AutoScroll(cDialog* dialog, POINT client, int* xPos, int* yPos);

// A toolbar button and its tooltip.
struct ToolButton {
  TBBUTTON button;
  std::string tip;
};
// Buttons from the standard small images; returns the number added.
int AddToolButtons(HWND toolbar, HWND owner, ToolButton* buttons, int count);
// Buttons from a strip of count images of 16 by 15 pixels; a file that cannot be loaded
// adds none.
int AddToolButtonsFromFile(HWND toolbar, HWND owner, ToolButton* buttons, int count,
                           const char* file);
