#include "editor/controls/prop_sheet.h"

#include <commctrl.h>

#include "base/error_box.h"

cPropSheet::cPropSheet(cDialog* parent, cWndManager* manager)
    : m_hParent(parent ? parent->m_hWnd : nullptr), m_lpParentDlg(parent),
      m_lpWndManager(manager) {}

cPropSheet::~cPropSheet() { Destroy(); }

void cPropSheet::AddPage(cPropPage* page, WORD templateId) {
  page->SetTemplate(templateId, m_hParent, m_lpWndManager);
  m_Pages.push_back(page);
}

namespace {

// The sheet measures its pages in its own font; a page whose template asks for a larger
// font comes out larger than that. Such a page is not cut: the sheet, its tab control
// and its buttons make room for it when the page is made, and the sheet grown so stays
// inside the work area.
void FitSheetToPage(HWND sheet, HWND page) {
  HWND tabs = reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
  if (!tabs) return;
  RECT area, pageRect;
  ::GetWindowRect(tabs, &area);
  ::SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  ::GetWindowRect(page, &pageRect);
  const int dx = (pageRect.right - pageRect.left) - (area.right - area.left);
  const int dy = (pageRect.bottom - pageRect.top) - (area.bottom - area.top);
  const int growX = dx > 0 ? dx : 0;
  const int growY = dy > 0 ? dy : 0;
  if (!growX && !growY) return;
  auto grow = [](HWND wnd, int x, int y) {
    RECT rect;
    ::GetWindowRect(wnd, &rect);
    ::SetWindowPos(wnd, nullptr, 0, 0, rect.right - rect.left + x, rect.bottom - rect.top + y,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // The buttons below the tabs move with the sheet's bottom right corner.
  for (HWND child = ::GetWindow(sheet, GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0) continue;
    RECT rect;
    ::GetWindowRect(child, &rect);
    POINT corner = {rect.left, rect.top};
    ::ScreenToClient(sheet, &corner);
    ::SetWindowPos(child, nullptr, corner.x + growX, corner.y + growY, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  grow(tabs, growX, growY);
  grow(sheet, growX, growY);
  KeepWindowInsideWorkArea(sheet);
}

}  // namespace

INT_PTR CALLBACK cPropSheet::PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cWindow* self = cWindow::FromWindow(wnd);
  if (!self && message == WM_INITDIALOG) {
    auto* page = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
    self = reinterpret_cast<cPropPage*>(page->lParam);
  }
  if (!self) return 0;
  const INT_PTR result = self->MessageProc(wnd, message, wParam, lParam);
  if (message == WM_INITDIALOG && ::GetParent(wnd)) FitSheetToPage(::GetParent(wnd), wnd);
  return result;
}

int CALLBACK cPropSheet::SheetCallback(HWND, UINT message, LPARAM lParam) {
  // No context-help button: the template's extended style loses WS_EX_CONTEXTHELP.
  if (message == PSCB_PRECREATE && lParam) {
    auto* dialog = reinterpret_cast<DLGTEMPLATE*>(lParam);
    if (reinterpret_cast<const WORD*>(dialog)[1] == 0xFFFF) {
      // DLGTEMPLATEEX: signature, version, help id, then the extended style
      auto* exStyle = reinterpret_cast<DWORD*>(reinterpret_cast<BYTE*>(dialog) + 8);
      *exStyle &= ~static_cast<DWORD>(WS_EX_CONTEXTHELP);
    } else {
      dialog->dwExtendedStyle &= ~static_cast<DWORD>(WS_EX_CONTEXTHELP);
    }
  }
  return 0;
}

int cPropSheet::Create(const char* caption) {
  m_nMode = 1;
  HINSTANCE instance = m_hParent
                           ? reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(m_hParent,
                                                                             GWLP_HINSTANCE))
                           : ::GetModuleHandleA(nullptr);
  m_hPages.clear();
  for (cPropPage* page : m_Pages) {
    page->m_bModeless = 1;
    page->m_lpSheet = this;
    page->m_lpParentClass = m_lpParentDlg;
    PROPSHEETPAGEA info = {};
    info.dwSize = sizeof info;
    info.hInstance = instance;
    info.pszTemplate = MAKEINTRESOURCEA(page->m_nTemplateId);
    info.pfnDlgProc = &cPropSheet::PageProc;
    info.lParam = reinterpret_cast<LPARAM>(page);
    m_hPages.push_back(::CreatePropertySheetPageA(&info));
  }
  PROPSHEETHEADERA header = {};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_MODELESS | PSH_USECALLBACK;
  header.hwndParent = m_hParent;
  header.hInstance = instance;
  header.pszCaption = caption;
  header.nPages = static_cast<UINT>(m_hPages.size());
  header.phpage = m_hPages.data();
  header.pfnCallback = &cPropSheet::SheetCallback;
  INT_PTR result = ::PropertySheetA(&header);
  m_hWnd = result > 0 ? reinterpret_cast<HWND>(result) : nullptr;
  if (!m_hWnd) {
    ShowErrorF("ウインドウの生成に失敗！");
    if (m_hParent) ::PostMessageA(m_hParent, WM_CLOSE, 0, 0);
    return 0;
  }
  for (cPropPage* page : m_Pages) page->m_hPropSheet = m_hWnd;
  // The sheet opens over its parent's client area: pulled into the work area, its OK and
  // Cancel stay on the screen however far right or down the parent lies.
  KeepWindowInsideWorkArea(m_hWnd);
  return 1;
}

void cPropSheet::Destroy() {
  if (m_bDestroyed) return;
  m_bDestroyed = 1;
  m_hPages.clear();
  if (m_lpWndManager && !m_lpWndManager->UnregisterSheet(this)) {
    ShowDebugErrorF("ウインドウの破棄に失敗！");
  }
  if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  m_Pages.clear();
}

void cPropSheet::SetPage(int index) {
  if (m_hWnd) ::SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(index), -1);
}

int cPropSheet::GetPage() const {
  if (!m_hWnd) return -1;
  HWND tabs = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETTABCONTROL, 0, 0));
  return tabs ? static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
}

void cPropSheet::IdleActivePage() {
  int index = GetPage();
  if (index >= 0 && index < static_cast<int>(m_Pages.size())) m_Pages[index]->OnIdle();
}
