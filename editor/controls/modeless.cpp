/*
 * Creates and releases the editor's modeless dialogs. CreateModeless publishes the object through
 * Creating() while the static procedure builds the window. A failed creation puts the owner
 * windows back and reports a resource shortage, which asks the main window to close.
 */
#include "editor/controls/modeless.h"

#include "base/error_box.h"
#include "base/report.h"

int cModelessDialog::CreateModeless(int flags, int show) {
  End(0);
  // If End(0) left a window alive, that window counts as success and the flags stay as they were.
  if (m_hWnd) return 1;
  m_bModeless = 1;
  m_nModalFlags = flags;
  if (flags & 2) ShowManagedWindows(m_lpWndManager, 0);
  if (flags & 4) EnableManagedWindows(m_lpWndManager, 0);
  // The previous creating object is put back afterwards, so a creation nested inside another
  // window's procedure leaves the outer object in place.
  cWindow* creating = Creating();
  Creating() = this;
  HWND wnd = ::CreateDialogParamA(m_hInstance, MAKEINTRESOURCEA(m_nTemplateId), m_hParent,
                                  m_lpStaticProc, 0);
  Creating() = creating;
  if (!wnd) {
    RestoreOwner();
    ReportResourceShortage();
    return 0;
  }
  m_hWnd = wnd;
  ::ShowWindow(wnd, show ? SW_SHOW : SW_HIDE);
  return 1;
}

void cModelessDialog::Release() {
  if (!m_bModeless || !m_hWnd) return;
  End(0);
  if (m_lpWndManager && !m_lpWndManager->UnregisterDialog(this)) {
    ShowDebugErrorF("ウインドウの破棄に失敗！");
  }
}

void ReportResourceShortage() {
  ShowDebugErrorF("システムリソース不足です！");
  ::MessageBeep(MB_OK);
  HWND main = hMainWnd;
  if (main) ::PostMessageA(main, WM_CLOSE, 0, 0);
}
