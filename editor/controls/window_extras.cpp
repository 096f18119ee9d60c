/*
 * Adds popup menus, drag scrolling and toolbar buttons with tooltips to the framework's dialogs.
 * Each toolbar function first registers an image strip with the toolbar. It passes the index of
 * the strip's first image to AddButtons, which shifts each button's image by that index and gives
 * each button its own tooltip. AutoScroll asks an edge helper, a static shared by every call, for
 * a step.
 */
#include "editor/controls/window_extras.h"

namespace {

void ScrollBy(HWND wnd, int bar, int step, int* pos) {
  SCROLLINFO info = {sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  // Only the position is read and set. The bar clamps the new position to its range, so the
  // position is read back and that value goes to pos.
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
  // A negative index means the button just added, the last one: the count less one.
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
    // A separator's image field is left alone. Any other button moves from its index within the
    // strip to the strip's index in the toolbar.
    if (button.fsStyle != TBSTYLE_SEP) button.iBitmap += firstImage;
    ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    AddTip(toolbar, owner, -1, buttons[i].tip);
  }
  return count;
}

}  // namespace

void TrackMenu(cDialog* dialog, HMENU menu, POINT screen) {
  if (!dialog || !dialog->m_hWnd || !menu) return;
  ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, dialog->m_hWnd, nullptr);
}

int TrackMenuCommand(cDialog* dialog, HMENU menu, POINT screen) {
  if (!dialog || !dialog->m_hWnd || !menu) return 0;
  // With TPM_RETURNCMD the choice comes back as the return value, and no command message reaches
  // the dialog.
  return static_cast<int>(::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                                           screen.y, 0, dialog->m_hWnd, nullptr));
}

void AutoScroll(cDialog* dialog, POINT client, int* xPos, int* yPos) {
  static cEdgeScroll edges;
  if (!dialog || !dialog->m_hWnd) return;
  RECT rect;
  ::GetClientRect(dialog->m_hWnd, &rect);
  if (int step = edges.StepX(client.x, rect.right)) {
    HWND bar = dialog->m_HScroll.m_hWnd;
    // When the dialog has its own horizontal scroll-bar control, that control moves (SB_CTL);
    // otherwise the window's own bar moves.
    ScrollBy(bar ? bar : dialog->m_hWnd, bar ? SB_CTL : SB_HORZ, step, xPos);
  }
  if (int step = edges.StepY(client.y, rect.bottom)) {
    HWND bar = dialog->m_VScroll.m_hWnd;
    ScrollBy(bar ? bar : dialog->m_hWnd, bar ? SB_CTL : SB_VERT, step, yPos);
  }
}

int AddToolButtons(HWND toolbar, HWND owner, ToolButton* buttons, int count) {
  // TB_ADDBITMAP returns the toolbar's index of the first standard image.
  TBADDBITMAP bitmap = {HINST_COMMCTRL, IDB_STD_SMALL_COLOR};
  int first = static_cast<int>(
      ::SendMessageA(toolbar, TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&bitmap)));
  return AddButtons(toolbar, owner, buttons, count, first);
}

ToolButton MakeToolButton(int image, int command, BYTE style, const char* tip) {
  ToolButton button;
  button.button = TBBUTTON{};
  button.button.iBitmap = image;
  button.button.idCommand = command;
  button.button.fsState = TBSTATE_ENABLED;
  button.button.fsStyle = style;
  button.tip = tip ? tip : "";
  return button;
}

void AddToolSeparator(HWND toolbar) {
  TBBUTTON separator = {};
  separator.fsStyle = BTNS_SEP;
  ::SendMessageA(toolbar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&separator));
}

int AddToolButtonsFromFile(HWND toolbar, HWND owner, ToolButton* buttons, int count,
                           const char* file) {
  // The width grows with the button count: 8 buttons load a strip 128 by 15 pixels.
  HANDLE image = ::LoadImageA(nullptr, file, IMAGE_BITMAP, count * 16, 15,
                              LR_LOADFROMFILE | LR_SHARED);
  if (!image) return 0;
  TBADDBITMAP bitmap = {nullptr, reinterpret_cast<UINT_PTR>(image)};
  // Here wParam gives the number of images in the bitmap, so the toolbar can split the strip.
  int first = static_cast<int>(::SendMessageA(toolbar, TB_ADDBITMAP, static_cast<WPARAM>(count),
                                              reinterpret_cast<LPARAM>(&bitmap)));
  return AddButtons(toolbar, owner, buttons, count, first);
}
