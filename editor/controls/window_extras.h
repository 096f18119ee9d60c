#pragma once
// What the editor's windows add to the dialog framework: popup menus at the cursor,
// scrolling past the edge while dragging, and toolbars with tooltips. Accelerator tables
// per window and the editor loop's message filter are the window manager's (base/window.h).

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "base/window.h"
#include "editor/controls/edge_scroll.h"

// Shows a popup menu at a screen point, owned by the dialog (right-button tracking).
void TrackMenu(cDialog* dialog, HMENU menu, POINT screen);
// The same, returning the chosen command (0 when the menu was dismissed) instead of
// sending it to the dialog.
int TrackMenuCommand(cDialog* dialog, HMENU menu, POINT screen);

// One step of the dialog's scroll bars when a drag point (client coordinates) lies past
// an edge; the new positions go to xPos and yPos when a bar moved.
void AutoScroll(cDialog* dialog, POINT client, int* xPos, int* yPos);

// A toolbar button and its tooltip.
struct ToolButton {
  TBBUTTON button;
  std::string tip;
};
// A button of an image strip (the image's index), its command, its style (BTNS_BUTTON,
// BTNS_CHECKGROUP, BTNS_SEP for a separator) and its tooltip; enabled.
ToolButton MakeToolButton(int image, int command, BYTE style, const char* tip);
// A separator after the buttons added so far.
void AddToolSeparator(HWND toolbar);
// Buttons from the standard small images; returns the number added.
int AddToolButtons(HWND toolbar, HWND owner, ToolButton* buttons, int count);
// Buttons from a strip of count images of 16 by 15 pixels; a file that cannot be loaded
// adds none.
int AddToolButtonsFromFile(HWND toolbar, HWND owner, ToolButton* buttons, int count,
                           const char* file);
