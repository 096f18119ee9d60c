/*
 * Runs the flow page as a modal dialog over a copy of the flow list that g_FlowChangeEdit names.
 * The constructor copies that list and, for a replace, fixes the ID. OnInitDialog hides the
 * controls that only a character uses and binds cFlowPageCore to the copy. OnCommand hands each
 * command to the core and then to its lists, and Confirm writes the copy back. The core takes its
 * clipboards on init and hands them back on WM_DESTROY, so they carry over from one window to the
 * next.
 */
#include "editor/objects/flow_data_dialog.h"

#include "editor/objects/data_page.h"
#include "editor/objects/data_page_rules.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"

namespace {

// The title of the flow page run for a flow change.
constexpr char kTitle[] = "フローデータ";

}  // namespace

cFlowDataDlg::cFlowDataDlg(cDialog* owner, cWndManager* manager)
    : cItemDialog(IDD_CHARA_FLOW_PAGE, owner, manager, 1, 0, nullptr, ItemEditContext()) {
  const cFlowChangeEdit& edit = g_FlowChangeEdit;
  if (edit.lpFlowList) m_vFlows = *edit.lpFlowList;
  // Only a replace fixes the ID. m_bIdFixed feeds the enable rules, and FixFlowId makes ShowFlow
  // rewrite the ID of each flow it shows.
  if (edit.nOperation == kFlowChangeReplace) {
    m_bIdFixed = 1;
    m_Core.FixFlowId(edit.nTargetId);
  }
}

LRESULT cFlowDataDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    End(0);
    return 1;
  }
  const LRESULT result = WindowProc(wnd, message, wParam, lParam);
  // After each message handled while the dialog is active, the core is offered the stored cursor
  // point. It opens a popup only when a list row lies under that point.
  if (IsActive()) m_Core.OpenPopupAt(m_Cursor.screen);
  // Handing the clipboards back on WM_DESTROY lets a later flow window paste what this one cut or
  // copied.
  if (message == WM_DESTROY) m_Core.GiveBackClipboards();
  return result;
}

LRESULT cFlowDataDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnInitBase(wParam, lParam);
  ::SetWindowTextA(m_hWnd, kTitle);
  // What belongs to a character: its entry number and arrows, its graphic, "継承".
  for (int id : {IDC_FLOW_CANVAS, IDC_FLOW_ENTRY_NO, IDC_FLOW_PREV_ENTRY, IDC_FLOW_NEXT_ENTRY,
                 IDC_FLOW_PICTURE, IDC_FLOW_INHERIT}) {
    ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  }
  // Bind must come before InitLists, which sets up the lists that Bind has just bound.
  m_Bound.Clear();
  m_Core.Bind(this, m_Bound, &m_vFlows);
  m_Core.InitLists();
  // The controls show the flows (a refresh's notifications are no commands).
  m_bCommandGuard = 1;
  Refresh();
  m_bCommandGuard = 0;
  m_Core.ShowFirst();
  m_Core.UpdateTimingNote();
  UpdateEnables();
  // This is set last. Until now the core stores no control changes, and OnCommand skips the timing
  // note and the enables.
  m_bInitialised = 1;
  return result;
}

int cFlowDataDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case IDC_FLOW_OK:
      if (code == BN_CLICKED) Confirm();
      return 1;
    case IDC_FLOW_CANCEL:
    case IDCANCEL:  // Escape
      End(0);
      return 1;
    default:
      break;
  }
  if (m_Core.Command(wParam)) return 1;
  // The note follows the trigger combo only after init, because UpdateTimingNote may reset and
  // store the group.
  if (m_bInitialised && id == IDC_FLOW_TRIGGER && code == CBN_SELCHANGE) {
    m_Core.UpdateTimingNote();
  }
  m_Core.ListCommand(wParam);
  RedrawList();
  if (m_bInitialised) UpdateEnables();
  return 1;
}

void cFlowDataDlg::UpdateEnables() {
  CharaFlowShown shown;
  // No inherit row is ticked, since this dialog has no inheritance. The trigger is the combo's
  // position, which is -1 when nothing is selected.
  shown.ticked.assign(CharaFlowInheritTable().size(), 0);
  shown.trigger = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_FLOW_TRIGGER, CB_GETCURSEL, 0, 0));
  shown.idFixed = m_bIdFixed;
  ApplyEnableRules(this, m_Bound, CharaFlowPageRules(shown));
}

void cFlowDataDlg::Confirm() {
  // The order matters: controls go into the buffer, the buffer into the working copy, the working
  // copy into m_vFlows, and only then is the copy written to the target, where a replace sets each
  // flow's ID.
  ControlsToData();
  m_Core.StoreFlows();
  if (cVector<cEdFlow>* target = g_FlowChangeEdit.lpFlowList) {
    *target = m_vFlows;
    TakeFlowChangeTarget(*target, g_FlowChangeEdit);
  }
  End(1);
}
