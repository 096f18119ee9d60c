/*
 * Implements the wait loop's host with Win32 calls on the calling thread; messages other than
 * WM_QUIT are removed and dropped, never dispatched.
 */
#include "game/play/modal_wait_win.h"

#include <windows.h>

#include "game/play/shell_services.h"

cModalLoopHost::Message cThreadLoopHost::TakeMessage() {
  MSG msg;
  if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return kNone;
  return msg.message == WM_QUIT ? kQuit : kOther;
}

void cThreadLoopHost::PostQuit() { ::PostThreadMessageA(::GetCurrentThreadId(), WM_QUIT, 0, 0); }

void cThreadLoopHost::Nap() { ::Sleep(1); }

bool cThreadLoopHost::AppActive() { return g_bAppActive != 0; }
