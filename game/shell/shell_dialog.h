#pragma once
// The base of the game's own modal dialogs (name entry, drawing mode): closing one with
// its close box ends it with 0, as its cancel does; and what every dialog the game opens
// does first.
#include <windows.h>

#include "base/window.h"

class cShellDialog : public cDialog {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Drops the key messages queued for this thread. The game reads its keys by their state,
// so when a press asks for a dialog (a decide key on a menu item, F1 in play) the messages
// of that press are often still queued as the dialog opens: dropped first, they are not
// typed into the dialog.
void DropQueuedKeys();
