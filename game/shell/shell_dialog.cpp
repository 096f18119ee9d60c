/*
 * Gives the game's dialogs their close-box handling, and empties this thread's queued key messages
 * before a dialog takes input.
 */
#include "game/shell/shell_dialog.h"

LRESULT cShellDialog::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    End(0);
    return 1;
  }
  LRESULT result = WindowProc(wnd, message, wParam, lParam);
  if (message == WM_DESTROY) return 1;
  return result ? 1 : 0;
}

void DropQueuedKeys() {
  MSG pending;
  while (::PeekMessageA(&pending, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
}
