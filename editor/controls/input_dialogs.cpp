#include "editor/controls/input_dialogs.h"

#include "editor/controls/file_helpers.h"

namespace {

enum { kIdPrompt = 1075, kIdEdit = 1003, kIdSpin = 1011, kIdMessage = 1017 };

template <class Dialog>
int RunPrompt(Dialog*& slot, Dialog* dialog) {
  SafeDelete(slot);
  slot = dialog;
  int result = slot->DoModal(0);
  SafeDelete(slot);
  return result;
}

PromptPlace At(int x, int y) {
  PromptPlace place;
  place.x = x;
  place.y = y;
  return place;
}

PromptPlace Over(const cControl* anchor, int centre) {
  PromptPlace place;
  place.anchor = anchor;
  place.centreOnAnchor = centre;
  return place;
}

}  // namespace

void cPromptDialog::Setup(WORD templateId, cDialog* owner, cWndManager* manager,
                          const PromptPlace& place, const char* title) {
  m_strTitle = title ? title : "";
  m_Place = place;
  m_ptInitial = {place.x, place.y};
  Create(templateId, owner, manager);
}

LRESULT cPromptDialog::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    End(0);
    return 1;
  }
  return WindowProc(wnd, message, wParam, lParam);
}

int cPromptDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kIdOk:
      ControlsToData();
      End(IDOK);
      break;
    case kIdCancel:
    case IDCANCEL:  // Escape
      End(0);
      break;
    default:
      break;
  }
  return 1;
}

void cPromptDialog::InitPrompt() {
  ::SetWindowTextA(m_hWnd, m_strTitle.c_str());
  Refresh();
  ::SendDlgItemMessageA(m_hWnd, kIdEdit, EM_SETSEL, 0, 99);
  const cControl* anchor = m_Place.anchor;
  if (m_Place.centreOnAnchor && anchor && anchor->m_hWnd) {
    RECT over, own;
    ::GetWindowRect(anchor->m_hWnd, &over);
    ::GetWindowRect(m_hWnd, &own);
    int x = (over.left + over.right) / 2 - (own.right - own.left) / 2;
    int y = (over.top + over.bottom) / 2 - (own.bottom - own.top) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_bInitialised = 1;
}

cInputValueDlg::cInputValueDlg(cDialog* owner, cWndManager* manager, int* value, int min,
                               int max, const char* title, const PromptPlace& place) {
  m_Value.InitBinding(kIdEdit, value, min, max, kIdSpin, 1);
  Setup(101, owner, manager, place, title);
}

LRESULT cInputValueDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  AttachControl(this, m_Value);
  InitPrompt();
  return result;
}

cInputValueDlg*& cInputValueDlg::Slot() {
  static cInputValueDlg* slot = nullptr;
  return slot;
}

cInputStringDlg::cInputStringDlg(cDialog* owner, cWndManager* manager, std::string* text,
                                 int length, int dbcs, const char* title,
                                 const PromptPlace& place) {
  m_Text.InitBinding(kIdEdit, text, length, dbcs);
  Setup(102, owner, manager, place, title);
}

LRESULT cInputStringDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  AttachControl(this, m_Text);
  InitPrompt();
  return result;
}

cInputStringDlg*& cInputStringDlg::Slot() {
  static cInputStringDlg* slot = nullptr;
  return slot;
}

cTextDlg::cTextDlg(cDialog* owner, cWndManager* manager, const char* message, const char* title,
                   const PromptPlace& place, int waitCursor)
    : m_strMessage(message ? message : ""), m_bWaitCursor(waitCursor) {
  Setup(132, owner, manager, place, title);
}

LRESULT cTextDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  InitPrompt();
  ::SetDlgItemTextA(m_hWnd, kIdMessage, m_strMessage.c_str());
  return result;
}

cTextDlg*& cTextDlg::Slot() {
  static cTextDlg* slot = nullptr;
  return slot;
}

int InputValue(cDialog* owner, cWndManager* manager, int* value, int min, int max,
               const char* title, int x, int y) {
  return RunPrompt(cInputValueDlg::Slot(),
                   new cInputValueDlg(owner, manager, value, min, max, title, At(x, y)));
}

int InputValue(cDialog* owner, cWndManager* manager, int* value, int min, int max,
               const char* title, const cControl* anchor, int centreOnAnchor) {
  return RunPrompt(cInputValueDlg::Slot(), new cInputValueDlg(owner, manager, value, min, max,
                                                              title, Over(anchor, centreOnAnchor)));
}

int InputString(cDialog* owner, cWndManager* manager, std::string* text, int length, int dbcs,
                const char* title, int x, int y) {
  return RunPrompt(cInputStringDlg::Slot(),
                   new cInputStringDlg(owner, manager, text, length, dbcs, title, At(x, y)));
}

int InputString(cDialog* owner, cWndManager* manager, std::string* text, int length, int dbcs,
                const char* title, const cControl* anchor, int centreOnAnchor) {
  return RunPrompt(cInputStringDlg::Slot(),
                   new cInputStringDlg(owner, manager, text, length, dbcs, title,
                                       Over(anchor, centreOnAnchor)));
}

void ShowTextDlg(cDialog* owner, cWndManager* manager, const char* message, const char* title,
                 int x, int y, int waitCursor) {
  cTextDlg*& slot = cTextDlg::Slot();
  SafeDelete(slot);
  slot = new cTextDlg(owner, manager, message, title, At(x, y), waitCursor);
  slot->CreateModeless(4, 1);
  if (waitCursor) SetWaitCursor();
}

void HideTextDlg() {
  SafeDelete(cTextDlg::Slot());
  SetArrowCursor();
}
