#include "editor/controls/window_extras.h"

#include <prsht.h>

#include <algorithm>
#include <vector>

namespace {

struct AccelEntry {
  cWindow* window;
  HWND windowHandle;
  HACCEL table;
  HWND target;
};

std::vector<AccelEntry>& Accels() {
  static std::vector<AccelEntry> accels;
  return accels;
}

// The window is the one the author works in: the active window, or for a property page
// the current page of the active sheet.
bool IsActiveWindow(const cWindow* window) {
  if (!window->m_hWnd) return false;
  HWND active = ::GetActiveWindow();
  if (window->m_nKind == 2) {
    HWND sheet = ::GetParent(window->m_hWnd);
    return sheet && sheet == active &&
           reinterpret_cast<HWND>(::SendMessageA(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)) ==
               window->m_hWnd;
  }
  return active == window->m_hWnd;
}

bool IsManaged(const cWndManager* manager, const cWindow* window) {
  const std::vector<cDialog*>& dialogs = manager->Dialogs();
  return std::find(dialogs.begin(), dialogs.end(), window) != dialogs.end();
}

void ScrollBy(HWND wnd, int bar, int step, int* pos) {
  SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  if (!::GetScrollInfo(wnd, bar, &info)) return;
  info.nPos += step;
  info.fMask = SIF_POS;
  ::SetScrollInfo(wnd, bar, &info, TRUE);
  ::GetScrollInfo(wnd, bar, &info);
  if (pos) *pos = info.nPos;
}

void AddTip(HWND toolbar, HWND owner, int index, const std::string& tip) {
  HWND tips = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                                nullptr, nullptr);
  if (!tips) return;
  if (index < 0) index = static_cast<int>(::SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0)) - 1;
  TOOLINFOA tool = {};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = toolbar;
  tool.uId = static_cast<UINT_PTR>(index);
  ::SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&tool.rect));
  tool.lpszText = const_cast<char*>(tip.c_str());
  ::SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

int AddButtons(HWND toolbar, HWND owner, ToolButton* buttons, int count, int firstImage) {
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = buttons[i].button;
    if (button.fsStyle != TBSTYLE_SEP) button.iBitmap += firstImage;
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    AddTip(toolbar, owner, -1, buttons[i].tip);
  }
  return count;
}

}  // namespace

int AddAccel(cWindow* window, HWND target, int tableId) {
  HACCEL table = ::LoadAcceleratorsA(window->m_hInstance, MAKEINTRESOURCEA(tableId));
  if (!table) return 0;
  Accels().push_back({window, window->m_hWnd, table, target});
  return 1;
}

int FilterMessage(cWndManager* manager, MSG* msg) {
  std::vector<AccelEntry>& accels = Accels();
  // Tables of windows that are gone go with them.
  accels.erase(std::remove_if(accels.begin(), accels.end(),
                              [](const AccelEntry& e) { return !::IsWindow(e.windowHandle); }),
               accels.end());
  for (const AccelEntry& entry : accels) {
    if (!IsManaged(manager, entry.window) || entry.window->m_hWnd != entry.windowHandle) {
      continue;
    }
    if (!IsActiveWindow(entry.window)) continue;
    if (entry.target && entry.target != entry.windowHandle && ::GetFocus() != entry.target) {
      continue;
    }
    if (::TranslateAcceleratorA(entry.windowHandle, entry.table, msg)) return 1;
  }
  for (const cWndManager::SheetEntry& sheet : manager->Sheets()) {
    HWND wnd = sheet.window->m_hWnd;
    if (wnd && !::SendMessageA(wnd, PSM_GETCURRENTPAGEHWND, 0, 0)) {
      // The author closed the sheet; deleting it takes it off the list.
      cWndManager::SheetEntry closed = sheet;
      ::DestroyWindow(wnd);
      cWndManager::DeleteOwned(closed);
      return 1;
    }
  }
  for (cDialog* dialog : manager->Dialogs()) {
    if (dialog->m_hWnd && ::IsDialogMessageA(dialog->m_hWnd, msg)) return 1;
  }
  for (const cWndManager::SheetEntry& sheet : manager->Sheets()) {
    HWND wnd = sheet.window->m_hWnd;
    if (wnd && ::SendMessageA(wnd, PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(msg))) {
      return 1;
    }
  }
  return 0;
}

void TrackMenu(cDialog* dialog, HMENU menu, POINT screen) {
  if (!dialog || !dialog->m_hWnd || !menu) return;
  ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, dialog->m_hWnd, nullptr);
}

void AutoScroll(cDialog* dialog, POINT client, int* xPos, int* yPos) {
  static cEdgeScroll edges;
  if (!dialog || !dialog->m_hWnd) return;
  RECT rect;
  ::GetClientRect(dialog->m_hWnd, &rect);
  if (int step = edges.StepX(client.x, rect.right)) {
    HWND bar = dialog->m_HScroll.m_hWnd;
    ScrollBy(bar ? bar : dialog->m_hWnd, bar ? SB_CTL : SB_HORZ, step, xPos);
  }
  if (int step = edges.StepY(client.y, rect.bottom)) {
    HWND bar = dialog->m_VScroll.m_hWnd;
    ScrollBy(bar ? bar : dialog->m_hWnd, bar ? SB_CTL : SB_VERT, step, yPos);
  }
}

int AddToolButtons(HWND toolbar, HWND owner, ToolButton* buttons, int count) {
  TBADDBITMAP bitmap = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  int first = static_cast<int>(
      ::SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&bitmap)));
  return AddButtons(toolbar, owner, buttons, count, first);
}

int AddToolButtonsFromFile(HWND toolbar, HWND owner, ToolButton* buttons, int count,
                           const char* file) {
  HANDLE image = ::LoadImageA(nullptr, file, IMAGE_BITMAP, count * 16, 15,
                              LR_LOADFROMFILE | LR_SHARED);
  if (!image) return 0;
  TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(image)};
  int first = static_cast<int>(::SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(count),
                                              reinterpret_cast<LPARAM>(&bitmap)));
  return AddButtons(toolbar, owner, buttons, count, first);
}
