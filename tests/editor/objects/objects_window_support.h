#pragma once
// What the object editors' window tests share: the author played inside a modal loop by
// a thread timer, dialogs found by caption, commands and texts sent to dialog items, and
// the editor's loop that routes messages through the window manager.

#include <windows.h>

#include <functional>
#include <string>

#include "base/bgm.h"
#include "base/window.h"
#include "editor/controls/prop_sheet.h"
#include "tests/editor/fixture/modal_steps.h"

// Runs the action on the dialog with that caption once it shows in a modal loop (a
// thread timer fires inside the loop and looks for it). Actions queue: each runs once, in
// order. A dialog that does not show within about ten seconds fails the test, and the
// thread's dialog with the focus is closed so that the loop ends.
void WhenShown(const char* caption, std::function<void(HWND)> action);
// Forgets the actions that did not run.
void ForgetPendingActions();

// A visible window of this thread whose caption is the text; null when there is none.
HWND FindCaption(const char* caption);

// WM_COMMAND from a dialog item (the item's window as the sender), sent.
void Command(HWND dialog, int id, int code = BN_CLICKED);
// The item's text; and the text set as an author would (the edit tells its dialog).
std::string ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const char* text);
// A list box row's text and the number of rows.
std::string RowText(HWND dialog, int id, int row);
int RowCount(HWND dialog, int id);
// Selects a list box row as a click would (LBN_SELCHANGE follows).
void SelectRow(HWND dialog, int id, int row);
// Selects a combo box item as the author would (CBN_SELCHANGE follows).
void SelectItem(HWND dialog, int id, int item);
bool IsItemEnabled(HWND dialog, int id);
bool IsItemChecked(HWND dialog, int id);
// Ticks or unticks a check box as a click would (BN_CLICKED follows).
void SetItemChecked(HWND dialog, int id, bool checked);
// A combo box's number of items, its selection (-1 for none) and an item's text.
int ItemCount(HWND dialog, int id);
int ItemSelection(HWND dialog, int id);
std::string ItemRowText(HWND dialog, int id, int item);

// A key pressed with Ctrl held on the target window, through the manager's filter as the
// editor's loop routes it (the accelerator tables of the window with the focus): 1 when
// a table took it.
int FilterCtrlKey(cWndManager& manager, HWND target, char key);
// The same with a key pressed alone (Delete) or with Ctrl held.
int FilterKey(cWndManager& manager, HWND target, WPARAM key, bool ctrl);

// The editor loop's routing of every waiting message.
using modal_steps::Pump;
// The editor loop's idle pass, as it runs between messages: the idle operation of every
// window of the manager and of the current page of the sheet (none: null), then every
// message waiting.
void IdlePass(cWndManager& manager, cPropSheet* sheet);

// A music manager over the recording stand-in "Vox.dll" of the test's folder (it opens
// files that exist, plays nothing and records its calls), made before any test enters a
// project folder of its own: the editor's own music manager then takes the same library.
cBgm& TestMusic();
