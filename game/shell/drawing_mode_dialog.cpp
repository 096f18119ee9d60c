/*
 * Runs the start-up dialog that picks the drawing mode, placed at the centre of the 640 x 480 game
 * area from the main window's corner. Two radio buttons share one field of the boot record, and a
 * check box is bound to another. OnInitDialog attaches these controls and copies the record into
 * them. The start button copies them back, saves the record to the given path and ends with IDOK.
 * Cancel ends with 0.
 */
#include "game/shell/drawing_mode_dialog.h"

#include "game/shell/boot_data.h"
#include "game/shell/drawing_mode_rc.h"

namespace {

// The dialog's outer size is 374 x 272 pixels, centred on the 640 x 480 game area.
constexpr int kHalfWidth = 187;
constexpr int kHalfHeight = 136;
constexpr int kAreaHalfWidth = 320;
constexpr int kAreaHalfHeight = 240;
// The start button's place from the dialog's corner (181.9, 198.9 truncated).
constexpr int kPointerX = 181;
constexpr int kPointerY = 198;

}  // namespace

// The button shows checked exactly when the shared field holds this button's own value.
void cDrawingModeDialog::cRadio::DataToControl() {
  if (m_hWnd && m_pField) {
    ::SendMessageA(m_hWnd, BM_SETCHECK, *m_pField == m_nValue ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

// Only a checked button writes its value. The two radio buttons point at the same m_nMode, so the
// unchecked one leaves the field to the checked one.
void cDrawingModeDialog::cRadio::ControlToData() {
  if (m_hWnd && m_pField && ::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    *m_pField = m_nValue;
  }
}

// The field's integer is passed as the check state as it stands: 0 unchecked, 1 checked.
void cDrawingModeDialog::cCheck::DataToControl() {
  if (m_hWnd && m_pField) ::SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_pField), 0);
}

// BM_GETCHECK's state is stored as an integer, so the field ends up 0 or 1 for a two-state box.
void cDrawingModeDialog::cCheck::ControlToData() {
  if (m_hWnd && m_pField) {
    *m_pField = static_cast<int32_t>(::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
  }
}

cDrawingModeDialog::cDrawingModeDialog(HWND owner, POINT mainWindowPos, cBootData* boot,
                                       const std::string& title, bool english,
                                       const char* bootPath)
    : m_pBoot(boot), m_strTitle(title), m_bEnglish(english), m_strBootPath(bootPath) {
  SetTemplate(IDD_DRAWING_MODE, owner, nullptr);
  // The 320 - 187 and 240 - 136 offsets centre the dialog. For example, a main window at (100,
  // 100) places it at (233, 204) and the pointer at (414, 402).
  m_ptPlace = {mainWindowPos.x + kAreaHalfWidth - kHalfWidth,
               mainWindowPos.y + kAreaHalfHeight - kHalfHeight};
  m_ptInitial = m_ptPlace;
  m_ptPointer = {m_ptPlace.x + kPointerX, m_ptPlace.y + kPointerY};
  m_Radio[0].m_nValue = 1;  // Direct3D
  m_Radio[1].m_nValue = 0;  // DirectDraw
}

int cDrawingModeDialog::Run() {
  ::SetCursorPos(m_ptPointer.x, m_ptPointer.y);
  // Any end other than IDOK, including a failed DoModal, is reported as 0.
  return DoModal(0) == IDOK ? IDOK : 0;
}

LRESULT cDrawingModeDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  OnInitBase(wParam, lParam);
  ::SetWindowTextA(m_hWnd, m_strTitle.c_str());
  const int radioIds[2] = {IDC_DM_DIRECT3D, IDC_DM_DIRECTDRAW};
  for (int i = 0; i < 2; ++i) {
    m_Radio[i].Attach(this, radioIds[i]);
    // Both radio buttons write the same boot field; each differs only in its m_nValue.
    m_Radio[i].m_pField = &m_pBoot->m_nMode;
    m_Controls.push_back(&m_Radio[i]);
  }
  m_Check.Attach(this, IDC_DM_NO_DIALOG);
  m_Check.m_pField = &m_pBoot->m_bNoDialog;
  m_Controls.push_back(&m_Check);
  // Runs after every control is attached and listed, so each control shows the record's current
  // value.
  DataToControls();
  if (m_bEnglish) {
    ::SetDlgItemTextA(m_hWnd, IDC_DM_GROUP, "Drawing mode");
    ::SetDlgItemTextA(m_hWnd, IDC_DM_START, "Start");
    ::SetDlgItemTextA(m_hWnd, IDC_DM_CANCEL, "Cancel");
    // Each control is checked before its text is set; a missing one is reported with the
    // close-posting end.
    for (int id : {IDC_DM_NOTE, IDC_DM_NO_DIALOG}) {
      if (!::GetDlgItem(m_hWnd, id)) ReportMissingControl(id, MissingControlEnd::PostClose);
    }
    ::SetDlgItemTextA(m_hWnd, IDC_DM_NOTE, "Configure the detail settings at \"System.ini\".");
    ::SetDlgItemTextA(m_hWnd, IDC_DM_NO_DIALOG, "Do not ask this dialog again");
  }
  // TRUE lets the system set the default focus.
  return TRUE;
}

int cDrawingModeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_DM_START:
      // The controls are read back before the save, so the file holds what the player ticked.
      ControlsToData();
      m_pBoot->SaveFile(m_strBootPath.c_str());
      End(IDOK);
      return 1;
    case IDC_DM_CANCEL:
    case IDCANCEL:
      End(0);
      return 1;
    default:
      // Every other command goes to the base dialog's dispatch.
      return DispatchCommand(wParam, lParam);
  }
}
