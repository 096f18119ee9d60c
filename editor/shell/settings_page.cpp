/*
 * Gives the settings pages and sheets their common message flow, plus helpers that read and enable
 * dialog controls, save records and fill an edit from the open dialog. On init, a page binds its
 * controls, fills them and runs its rules under an initialising flag that silences command
 * handling. Each later command goes to the bound controls, then the page's own handler, the rules,
 * the previews and the sheet's changed mark. On apply, a page flagged for it forwards to its
 * sheet's Apply, which copies every owned page's controls into the records.
 */
#include "editor/shell/settings_page.h"

#include <prsht.h>

#include <cstring>

#include "base/error_box.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "editor/controls/file_helpers.h"
#include "project/ed_data.h"

int ShownValueOf(HWND dialog, int id) {
  HWND item = dialog ? ::GetDlgItem(dialog, id) : nullptr;
  if (!item) return 0;
  char name[32] = {};
  ::GetClassNameA(item, name, sizeof name);
  // Check boxes and radio buttons report BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (0, 1 or
  // 2).
  if (::lstrcmpiA(name, "Button") == 0) {
    return static_cast<int>(::SendMessageA(item, BM_GETCHECK, 0, 0));
  }
  if (::lstrcmpiA(name, "ComboBox") == 0) {
    // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected.
    return static_cast<int>(::SendMessageA(item, CB_GETCURSEL, 0, 0));
  }
  BOOL read = FALSE;
  // Read as signed; text that is not a number sets read to FALSE and yields 0.
  int value = static_cast<int>(::GetDlgItemInt(dialog, id, &read, TRUE));
  return read ? value : 0;
}

void ApplyControlStates(HWND dialog, const cBoundControls& bound, const ControlStates& states) {
  for (const ControlState& state : states) {
    // A bound control is enabled through its own Enable so that its companions follow; unbound
    // items are enabled through their windows.
    if (cControl* control = bound.Find(state.id)) {
      control->Enable(state.enabled ? 1 : 0);
    } else if (HWND item = dialog ? ::GetDlgItem(dialog, state.id) : nullptr) {
      ::EnableWindow(item, state.enabled ? TRUE : FALSE);
    }
    // Unchecking depends only on the clear flag, not on enabled.
    if (state.clear && dialog) {
      ::SendDlgItemMessageA(dialog, state.id, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
}

void AddStates(ControlStates& states, std::initializer_list<int> ids, bool enabled) {
  for (int id : ids) states.push_back({static_cast<uint16_t>(id), enabled, false});
}

int SaveOrReport(HWND owner, cEdData& record, const char* path, const char* what) {
  if (record.Save(path)) return 1;
  ShowErrorOnF(owner, "%s %s の保存に失敗しました！", what, path);
  return 0;
}

bool ProjectRelativePath(const char* chosen, std::string* text) {
  *text = chosen;
  // The text starts as the full path and MakeRelativePathStr rewrites it in place; false rejects
  // the choice.
  return MakeRelativePathStr(*text);
}

void ChooseFileInto(HWND dialog, int editId, const char* folder, const char* title,
                    const char* filter, const char* extension, ChosenPathForm form) {
  char path[MAX_PATH] = {};
  // On Cancel the edit keeps its text.
  if (!OpenFileDialog(dialog, path, sizeof path, folder, title, filter, extension, 0, nullptr)) {
    return;
  }
  std::string text;
  if (!form(path, &text)) return;
  ::SetDlgItemTextA(dialog, editId, text.c_str());
}

void SetItemTextIfChanged(HWND dialog, int id, const char* text) {
  // A text longer than 1023 characters is read truncated, compares unequal and is set again.
  char shown[1024] = {};
  ::GetDlgItemTextA(dialog, id, shown, sizeof shown);
  if (std::strcmp(shown, text) != 0) ::SetDlgItemTextA(dialog, id, text);
}

// ---- cSettingsPage ----

LRESULT cSettingsPage::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The page's own end comes while its window and controls still exist.
  if (message == WM_DESTROY) OnPageDestroy();
  // The base class handles every message first, and its result is returned unless a case below
  // overrides it.
  LRESULT result = cPropPage::MessageProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header) break;
      if (header->code == static_cast<UINT>(PSN_SETACTIVE)) {
        RunRules(0);
      } else if (header->code == static_cast<UINT>(PSN_APPLY)) {
        OnApply();
        ::SetWindowLongPtrA(wnd, DWLP_MSGRESULT, PSNRET_NOERROR);
        return TRUE;
      }
      break;
    }
    case WM_DRAWITEM:
      // An owner-drawn canvas asks to be drawn again.
      DrawPreviews();
      // TRUE tells the system the owner-drawn item was handled.
      return TRUE;
    case WM_PAINT:
      DrawPreviews();
      break;
    default:
      break;
  }
  return result;
}

LRESULT cSettingsPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // Filling the controls sends change notifications; the flag keeps OnCommand and MarkChanged from
  // acting on them.
  m_bInitialising = 1;
  LRESULT result = OnInitBase(wParam, lParam);
  // Cleared first, so that a second init does not bind the controls twice.
  m_Bound.Clear();
  BindControls();
  Refresh();
  AfterFirstDisplay();
  RunRules(0);
  m_bInitialising = 0;
  return result;
}

int cSettingsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The bound controls take the command even while the page is initialising.
  DispatchCommand(wParam, lParam);
  if (m_bInitialising) return 1;
  const int changed = IsControlCommand(wParam);
  OnPageCommand(LOWORD(wParam), HIWORD(wParam));
  if (changed && m_hWnd) RunRules(changed);
  DrawPreviews();
  // Every command marks the sheet changed, including plain button clicks.
  MarkChanged();
  return 1;
}

void cSettingsPage::RunRules(int changedId) {
  if (!m_hWnd) return;
  HWND wnd = m_hWnd;
  // The lambda captures the handle by value and reads the controls' current values on each call.
  ApplyControlStates(wnd, m_Bound, Rules([wnd](int id) { return ShownValueOf(wnd, id); },
                                         changedId));
}

void cSettingsPage::MarkChanged() {
  if (m_bInitialising || !m_hWnd) return;
  HWND sheet = ::GetParent(m_hWnd);
  if (sheet) ::SendMessageA(sheet, PSM_CHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void cSettingsPage::OnApply() {
  if (m_bAnswersApply && m_lpOwnerSheet) m_lpOwnerSheet->Apply();
}

// ---- cSettingsSheet ----

cSettingsSheet::cSettingsSheet(cDialog* parent, cWndManager* manager,
                               const cSettingsContext& context)
    : cPropSheet(parent, manager), m_Context(context) {}

cSettingsSheet::~cSettingsSheet() {
  // The sheet window is destroyed while the pages still exist, so that each page handles its own
  // WM_DESTROY.
  Destroy();
  m_vPages.clear();
}

bool cSettingsSheet::AddOwnedPage(cSettingsPage* page, WORD templateId, int answersApply) {
  if (!page) {
    // This flag makes CreateSheet return 0 later.
    m_bPagesFailed = 1;
    OutOfMemory();
    return false;
  }
  page->m_lpOwnerSheet = this;
  page->m_bAnswersApply = answersApply;
  m_vPages.emplace_back(page);
  AddPage(page, templateId);
  return true;
}

int cSettingsSheet::CreateSheet(const char* title) {
  if (m_bPagesFailed) return 0;
  return cPropSheet::Create(title);
}

void cSettingsSheet::PagesToData() {
  // Covers every owned page, shown or not.
  for (const std::unique_ptr<cSettingsPage>& page : m_vPages) page->ControlsToData();
}
