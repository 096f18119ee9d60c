/*
 * Places and runs the modal name-entry dialog: the constructor fixes its screen position, Run
 * moves the mouse cursor onto it and runs it modally, OnInitDialog binds a single-line double-byte
 * edit to the caller's string, and OK copies the edit back before ending. NameEntryTarget picks
 * which string is edited.
 */
#include "game/shell/name_entry_dialog.h"

#include "game/play/shell_services.h"
#include "game/records/option_data.h"
#include "game/shell/name_entry_rc.h"

namespace {

constexpr int kPlaceX = 240;
constexpr int kPlaceY = 220;
constexpr int kCursorX = 80;
constexpr int kCursorY = 65;

}  // namespace

cNameEntryDlg::cNameEntryDlg(HWND parent, std::string* name, bool english, bool windowMode)
    : m_pName(name), m_bEnglish(english) {
  SetTemplate(IDD_NAME_ENTRY, parent, nullptr);
  POINT origin = {0, 0};
  RECT frame;
  // In window mode the offset is taken from the game window's top-left corner; otherwise, or when
  // GetWindowRect fails, from the screen's origin, so a window at (100, 50) places the dialog at
  // (340, 270).
  if (windowMode && parent && ::GetWindowRect(parent, &frame)) origin = {frame.left, frame.top};
  m_ptPlace = {origin.x + kPlaceX, origin.y + kPlaceY};
  m_ptInitial = m_ptPlace;
}

int cNameEntryDlg::Run() {
  ::SetCursorPos(m_ptPlace.x + kCursorX, m_ptPlace.y + kCursorY);
  DropQueuedKeys();
  return DoModal(0) == IDOK ? IDOK : 0;
}

LRESULT cNameEntryDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  OnInitBase(wParam, lParam);
  TextEditSetup setup;
  setup.id = IDC_NAME_EDIT;
  setup.text = m_pName;
  setup.maxChars = kRankingNameChars + 1;  // read back: up to three double-byte characters
  setup.maxLineLength = kRankingNameChars;
  setup.maxLines = 1;
  setup.dbcs = 1;
  m_Edit.Init(this, setup);
  m_Controls.push_back(&m_Edit);
  DataToControls();
  HWND edit = ::GetDlgItem(m_hWnd, IDC_NAME_EDIT);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  if (m_bEnglish) ::SetDlgItemTextA(m_hWnd, IDC_NAME_LABEL, "     Name");
  return FALSE;  // the focus was set here
}

int cNameEntryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_NAME_OK || LOWORD(wParam) == IDOK) {
    ControlsToData();
    End(IDOK);
  }
  return 1;
}

std::string* NameEntryTarget(int playMode, std::string* playSceneName) {
  return playMode == kModeOptions ? &OptionData().m_strName : playSceneName;
}
