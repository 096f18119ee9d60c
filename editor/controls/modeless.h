#pragma once
// Editor dialogs that live beside the main window: made modeless, registered with the
// window manager at initialisation, and released by their owners.

#include <windows.h>

#include "base/window.h"

class cModelessDialog : public cDialog {
 public:
  ~cModelessDialog() override {
    Release();
    // A window that went with its parent (a page of a closed property sheet) left the
    // object on the manager's list.
    if (m_lpWndManager) m_lpWndManager->UnregisterDialog(this);
  }
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    return WindowProc(wnd, message, wParam, lParam);
  }

  // Ends the current window, then makes the dialog modeless: flag 2 hides and flag 4
  // disables the manager's other windows while it is open. On failure the other windows
  // come back and the shortage is reported. Returns 1 when the window exists.
  int CreateModeless(int flags, int show);
  // Ends a modeless window and takes it off the manager's list.
  void Release();
  void Show(int show) {
    if (m_hWnd) ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
  }
  void Enable(int enable) {
    if (enable) {
      RemoveStyle(WS_DISABLED);
    } else {
      AddStyle(WS_DISABLED);
    }
  }
};

// The system ran out of window resources: a debug box, a beep, and the main window is
// asked to close.
void ReportResourceShortage();
