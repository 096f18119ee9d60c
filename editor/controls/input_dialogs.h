#pragma once
// The editor's small prompts: a number (template 101), a text (template 102), and a
// modeless notice shown while a long operation runs (template 132). Each keeps its one
// instance in a class-wide slot; opening another deletes the previous one first.
//
// OK is 1000 and Cancel 1001. OK is the templates' default push button, so Enter
// confirms; Escape sends IDCANCEL, which the prompts take as 1001.

#include <windows.h>

#include <new>
#include <string>

#include "base/control.h"
#include "base/error_box.h"
#include "base/window.h"
#include "editor/controls/binding.h"
#include "editor/controls/modeless.h"

enum { kIdOk = 1000, kIdCancel = 1001 };

// Where a prompt opens: at a stored position, or (with the flag) centred over the
// control that asked.
struct PromptPlace {
  int x = kNoPosition;
  int y = kNoPosition;
  const cControl* anchor = nullptr;
  int centreOnAnchor = 0;
};

class cPromptDialog : public cModelessDialog {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;

 protected:
  // Attaches the prompt's own controls.
  virtual void AttachPrompt() {}
  void Setup(WORD templateId, cDialog* owner, cWndManager* manager, const PromptPlace& place,
             const char* title);
  // Title, bound controls shown, the edit's text selected, placement.
  void InitPrompt();
  // With the centring flag, the window centred over the control that asked, kept inside
  // the desktop's work area.
  void PlaceOverAnchor();

  std::string m_strTitle;
  PromptPlace m_Place;
};

// What a list row's editor is given: the record, whether the row was just inserted, and
// whether the page may offer distances.
struct ItemEditContext {
  void* record = nullptr;
  int newRow = 0;
  int allowDistance = 0;
};

// The editor of one list row, opened by the list (cList::OpenItemDlg). Window kind 1 runs
// it as a modal dialog, 2 as a property page; with the placement flag it opens centred
// over the list. OK stores the bound controls and ends with 1, Cancel with 0.
class cItemDialog : public cPromptDialog {
 public:
  cItemDialog(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
              int centreOnList, cControl* list, const ItemEditContext& context);
  // A new row's values are the page's to start with, not a stored record's.
  bool HoldsGivenValues() const override { return !m_Context.newRow; }

  cControl* m_lpList = nullptr;
  ItemEditContext m_Context;
};

// Makes the row editor of a list (not yet run) from what the list gives every row editor:
// template, owner dialog, manager, window kind, placement flag, the list (or null) and the
// edit context. Null when it could not be made. Folders whose row editors a later folder
// builds call them through such a factory (cList::OpenItemDlg and its twins).
using ItemDialogFactory = cItemDialog* (*)(WORD templateId, cDialog* parent,
                                           cWndManager* manager, int kind, int centreOnList,
                                           cControl* list, const ItemEditContext& context);

// The factory of the row editor class D, constructed from the factory's arguments: null
// after the out-of-memory box when it cannot be made.
template <class D>
cItemDialog* MakeItemDialog(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                            int centreOnList, cControl* list, const ItemEditContext& context) {
  cItemDialog* dialog =
      new (std::nothrow) D(templateId, parent, manager, kind, centreOnList, list, context);
  if (!dialog) OutOfMemory();
  return dialog;
}

class cInputValueDlg : public cPromptDialog {
 public:
  cInputValueDlg(cDialog* owner, cWndManager* manager, int* value, int min, int max,
                 const char* title, const PromptPlace& place);
  void AttachPrompt() override;
  // A question: the value asked for starts inside the range.
  bool HoldsGivenValues() const override { return false; }
  static cInputValueDlg*& Slot();

  cgEditVal<int> m_Value;
};

class cInputStringDlg : public cPromptDialog {
 public:
  cInputStringDlg(cDialog* owner, cWndManager* manager, std::string* text, int length, int dbcs,
                  const char* title, const PromptPlace& place);
  void AttachPrompt() override;
  static cInputStringDlg*& Slot();

  cgTextEdit m_Text;
};

class cTextDlg : public cPromptDialog {
 public:
  cTextDlg(cDialog* owner, cWndManager* manager, const char* message, const char* title,
           const PromptPlace& place, int waitCursor);
  void AttachPrompt() override;
  static cTextDlg*& Slot();

  std::string m_strMessage;
  int m_bWaitCursor = 0;
};

// 1 after OK (the value is written, clamped to min..max), 0 after Cancel or close (the
// value is left alone).
int InputValue(cDialog* owner, cWndManager* manager, int* value, int min, int max,
               const char* title, int x, int y);
int InputValue(cDialog* owner, cWndManager* manager, int* value, int min, int max,
               const char* title, const cControl* anchor, int centreOnAnchor);
int InputString(cDialog* owner, cWndManager* manager, std::string* text, int length, int dbcs,
                const char* title, int x, int y);
int InputString(cDialog* owner, cWndManager* manager, std::string* text, int length, int dbcs,
                const char* title, const cControl* anchor, int centreOnAnchor);
// Opens the notice (the manager's other windows are disabled meanwhile), replacing one
// that is open.
void ShowTextDlg(cDialog* owner, cWndManager* manager, const char* message, const char* title,
                 int x, int y, int waitCursor);
void HideTextDlg();
