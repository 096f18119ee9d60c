/*
 * Runs the chooser dialog and the helpers around its table of choices. The constructor binds a
 * button for each entry from 1 that has one. OnInitDialog attaches those buttons, labels and
 * enables each from ChoiceName and ChoiceEnabled, and for an existing row sends itself the click
 * of the stored choice's button. OnCommand turns a click into a choice index, has Choose write it,
 * runs the entry's launcher and ends the dialog with what that gives. RunChooserPage parks the
 * launched page in m_lpPage while it runs and frees it afterwards.
 */
#include "editor/flow/chooser.h"

#include <utility>

namespace {

// Every template's hidden canvas.
constexpr int kCanvasId = 1006;

}  // namespace

// Id 0 is refused first so entries whose button is 0 can never match; e.g. a click on 1267 with
// entry 1 holding 1267 gives 1.
int ChoiceOfButton(const std::vector<ChooserEntry>& entries, unsigned id) {
  if (id == 0) return -1;
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].button == id) return static_cast<int>(i);
  }
  return -1;
}

int RunChooserPage(cChooserDlg& chooser, cItemDialog* page) {
  if (!page) {
    OutOfMemory();
    return 0;
  }
  // The page is reachable through the chooser for as long as DoModal runs; SafeDelete then frees
  // it.
  chooser.m_lpPage = page;
  const int result = page->DoModal(0);
  SafeDelete(chooser.m_lpPage);
  return result;
}

uint16_t ButtonOfChoice(const std::vector<ChooserEntry>& entries, int choice) {
  if (choice < 1 || static_cast<size_t>(choice) >= entries.size()) return 0;
  return entries[static_cast<size_t>(choice)].button;
}

cChooserDlg::cChooserDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                         int centreOnList, cControl* list, const ItemEditContext& context,
                         std::vector<ChooserEntry> entries)
    : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context),
      m_Entries(std::move(entries)) {
  for (size_t i = 1; i < m_Entries.size(); ++i) {
    if (!m_Entries[i].button) continue;
    m_Buttons.emplace_back();
    m_Buttons.back().InitBinding(m_Entries[i].button);
  }
}

LRESULT cChooserDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    End(0);
    RedrawOwner();
    return 1;
  }
  return WindowProc(wnd, message, wParam, lParam);
}

LRESULT cChooserDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, kCanvasId), SW_HIDE);
  for (cgButton& button : m_Buttons) AttachControl(this, button);
  for (size_t i = 1; i < m_Entries.size(); ++i) {
    const uint16_t id = m_Entries[i].button;
    if (!id) continue;
    const int index = static_cast<int>(i);
    ::SetDlgItemTextA(m_hWnd, id, ChoiceName(index));
    ::EnableWindow(::GetDlgItem(m_hWnd, id), ChoiceEnabled(index) ? TRUE : FALSE);
  }
  DataToControls();
  PlaceOverAnchor();
  // An existing row opens the page of its kind at once, whether its button is enabled or
  // not; a kind that names no choice leaves the chooser open for one.
  if (!m_Context.newRow) {
    // SendMessage delivers the click at once, so the page runs inside OnInitDialog, before
    // m_bInitialised is set.
    if (const uint16_t button = ButtonOfChoice(m_Entries, StoredChoice())) {
      ::SendMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, button)));
    }
  }
  m_bInitialised = 1;
  return result;
}

int cChooserDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  // DispatchCommand runs first so bound controls see every command; only the ids of choices go on
  // to Choose.
  const int choice = ChoiceOfButton(m_Entries, LOWORD(wParam));
  if (choice < 0) {
    if (LOWORD(wParam) == IDCANCEL) End(0);  // Escape closes without a choice
    return 1;
  }
  Choose(choice);
  const ChooserEntry& entry = m_Entries[static_cast<size_t>(choice)];
  const int result = entry.launch ? entry.launch(*this, entry.templateId) : 1;
  End(result);
  return 1;
}

void cChooserDlg::RedrawOwner() {
  if (m_lpOwnerDlgObject) {
    m_lpOwnerDlgObject->RedrawList();
  } else {
    ShowDebugErrorF("m_lpParentClass->RedrawList()できない！ m_lpParentClass->RedrawList() = %p",
                    static_cast<void*>(m_lpOwnerDlgObject));
  }
}
