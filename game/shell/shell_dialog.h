#pragma once
// The base of the game's own modal dialogs (name entry, drawing mode): closing one with
// its close box ends it with 0, as its cancel does.
#include <windows.h>

#include "base/window.h"

class cShellDialog : public cDialog {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
};
