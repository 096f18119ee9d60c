/*
 * Builds the editor's small prompts on cPromptDialog. Setup stores the title and placement and
 * creates the window; on init the prompt attaches its controls, shows them, selects the edit's
 * text, and centres itself over an anchor when asked. InputValue and InputString put a new dialog
 * in its class's slot and run it modally through RunPrompt, which deletes it afterwards.
 * ShowTextDlg leaves the notice open without running it modally, until HideTextDlg deletes it. OK
 * copies the controls back to the data and ends with IDOK; Cancel, Escape and closing end with 0.
 */
#include "editor/controls/input_dialogs.h"

#include "editor/controls/file_helpers.h"

namespace {

enum { kIdPrompt = 1075, kIdEdit = 1003, kIdSpin = 1011, kIdMessage = 1017 };

template <class Dialog>
int RunPrompt(Dialog*& slot, Dialog* dialog) {
  // A previous instance in the slot is deleted first, so at most one of each prompt exists; the
  // new one is deleted again once DoModal returns.
  SafeDelete(slot);
  slot = dialog;
  int result = slot->DoModal(0);
  SafeDelete(slot);
  return result;
}

// One instance of each prompt at a time.
template <class Dialog>
Dialog*& PromptSlot() {
  // A function-local static for each dialog type gives every class its own slot, shared by all its
  // callers.
  static Dialog* slot = nullptr;
  return slot;
}

PromptPlace At(int x, int y) {
  PromptPlace place;
  place.x = x;
  place.y = y;
  return place;
}

// x and y keep their defaults; the anchor and the flag decide where the prompt appears.
PromptPlace Over(const cControl* anchor, int centre) {
  PromptPlace place;
  place.anchor = anchor;
  place.centreOnAnchor = centre;
  return place;
}

}  // namespace

void cPromptDialog::Setup(WORD templateId, cDialog* owner, cWndManager* manager,
                          const PromptPlace& place, const char* title) {
  // A null title is stored as empty, which InitPrompt takes as a reason to keep the template's own
  // caption.
  m_strTitle = title ? title : "";
  m_Place = place;
  m_ptInitial = {place.x, place.y};
  Create(templateId, owner, manager);
}

LRESULT cPromptDialog::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_CLOSE ends the prompt with 0 instead of reaching the base procedure, so closing the window
  // counts as Cancel.
  if (message == WM_CLOSE) {
    End(0);
    return 1;
  }
  return WindowProc(wnd, message, wParam, lParam);
}

int cPromptDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The bound controls see the command first; only then do OK and Cancel end the dialog.
  DispatchCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kIdOk:
      ControlsToData();
      End(IDOK);
      break;
    case kIdCancel:
    // Escape arrives as IDCANCEL rather than 1001, so both end with 0.
    case IDCANCEL:  // Escape
      End(0);
      break;
    default:
      break;
  }
  return 1;
}

LRESULT cPromptDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base init runs first, so the window exists before the prompt attaches its controls and
  // InitPrompt fills them.
  LRESULT result = OnInitBase(wParam, lParam);
  AttachPrompt();
  InitPrompt();
  return result;
}

void cPromptDialog::InitPrompt() {
  if (!m_strTitle.empty()) ::SetWindowTextA(m_hWnd, m_strTitle.c_str());
  Refresh();
  ::SendDlgItemMessageA(m_hWnd, kIdEdit, EM_SETSEL, 0, 99);
  PlaceOverAnchor();
  m_bInitialised = 1;
}

void cPromptDialog::PlaceOverAnchor() {
  const cControl* anchor = m_Place.anchor;
  // Without the flag or a live anchor window, the window stays where it was created.
  if (m_Place.centreOnAnchor && anchor && anchor->m_hWnd) {
    RECT over, own;
    ::GetWindowRect(anchor->m_hWnd, &over);
    ::GetWindowRect(m_hWnd, &own);
    // For example, an anchor spanning 100 to 300 and a window 120 wide give x = 200 − 60 = 140, so
    // the two centres meet.
    int x = (over.left + over.right) / 2 - (own.right - own.left) / 2;
    int y = (over.top + over.bottom) / 2 - (own.bottom - own.top) / 2;
    PlaceInsideWorkArea(x, y);
  }
}

cItemDialog::cItemDialog(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                         int centreOnList, cControl* list, const ItemEditContext& context)
    : m_lpList(list), m_Context(context) {
  // The kind is set before Setup, so it is already in place when the window is created.
  m_nKind = kind;
  Setup(templateId, parent, manager, Over(list, centreOnList), nullptr);
}

cInputValueDlg::cInputValueDlg(cDialog* owner, cWndManager* manager, int* value, int min,
                               int max, const char* title, const PromptPlace& place) {
  // The edit and its spin buddy are bound to *value within min..max.
  m_Value.InitBinding(kIdEdit, value, min, max, kIdSpin, 1);
  Setup(101, owner, manager, place, title);
}

void cInputValueDlg::AttachPrompt() { AttachControl(this, m_Value); }

cInputValueDlg*& cInputValueDlg::Slot() { return PromptSlot<cInputValueDlg>(); }

cInputStringDlg::cInputStringDlg(cDialog* owner, cWndManager* manager, std::string* text,
                                 int length, int dbcs, const char* title,
                                 const PromptPlace& place) {
  m_Text.InitBinding(kIdEdit, text, length, dbcs);
  Setup(102, owner, manager, place, title);
}

void cInputStringDlg::AttachPrompt() { AttachControl(this, m_Text); }

cInputStringDlg*& cInputStringDlg::Slot() { return PromptSlot<cInputStringDlg>(); }

cTextDlg::cTextDlg(cDialog* owner, cWndManager* manager, const char* message, const char* title,
                   const PromptPlace& place, int waitCursor)
    : m_strMessage(message ? message : ""), m_bWaitCursor(waitCursor) {
  Setup(132, owner, manager, place, title);
}

// The notice binds no controls; it only sets its static text.
void cTextDlg::AttachPrompt() { ::SetDlgItemTextA(m_hWnd, kIdMessage, m_strMessage.c_str()); }

cTextDlg*& cTextDlg::Slot() { return PromptSlot<cTextDlg>(); }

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
  // This prompt is not run modally, so the call returns while the notice stays up; the slot holds
  // it until HideTextDlg or the next ShowTextDlg.
  slot->CreateModeless(4, 1);
  if (waitCursor) SetWaitCursor();
}

void HideTextDlg() {
  // The arrow cursor is set even when the notice had no wait cursor or when no notice is open.
  SafeDelete(cTextDlg::Slot());
  SetArrowCursor();
}
