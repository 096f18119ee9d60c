/*
 * Implements the flow change command page, which binds the operation and the target ID to
 * parameters 0 and 1. The shown operation decides whether the ID combo and the flows button are
 * enabled. The flows button opens the flow data dialog modally, through the global
 * g_FlowChangeEdit, which points at the command's flow list only while that dialog runs.
 */
#include "editor/flow/flow_change_dialog.h"

#include <new>

#include "base/error_box.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_lines.h"
#include "editor/objects/flow_data_dialog.h"
#include "editor/objects/flow_page_rules.h"
#include "project/vocab.h"

namespace {

// A shown target ID outside 0 to 26 is passed to the flow page as 0.
constexpr int kLastFlowId = 26;  // "Z"

// A new row starts with 0 tenths.
CommandNewRow FlowChangeNewRow() {
  CommandNewRow row;
  row.tenths = 0;
  return row;
}

}  // namespace

cFlowChangeDlg::cFlowChangeDlg(const CommandPageArgs& args)
    : cCommandPage(IDD_FLOW_CHANGE, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, FlowChangeNewRow()) {
  m_strTitle = ItemCommandTypes[kItemCmdFlowChange].name;
}

CommandTable cFlowChangeDlg::Table() {
  return {
      ComboRowAt<cEdCommand>(IDC_FLOW_CHANGE_OP, ParamAt(0), FlowChangeOpNames, 0),
      ComboRowAt<cEdCommand>(IDC_FLOW_CHANGE_ID, ParamAt(1), FlowChangeTargetNames, 0),
  };
}

// CB_GETCURSEL returns CB_ERR, which is -1, when the combo shows no selection.
int cFlowChangeDlg::ShownPos(int id) const {
  return static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
}

void cFlowChangeDlg::UpdateView() {
  const FlowChangeEnables enables = FlowChangeEnablesFor(ShownPos(IDC_FLOW_CHANGE_OP));
  if (cControl* id = m_Bound.Find(IDC_FLOW_CHANGE_ID)) id->Enable(enables.targetId ? 1 : 0);
  ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FLOW_CHANGE_FLOWS), enables.flows ? TRUE : FALSE);
}

bool cFlowChangeDlg::OwnCommand(WORD id, WORD code) {
  if (id != IDC_FLOW_CHANGE_FLOWS || code != BN_CLICKED) return false;
  RunFlowPage();
  return true;
}

// The global pointer is cleared on every exit after it is set, including an allocation failure, so
// it never outlives the modal run. This page is disabled while the flow dialog is open.
void cFlowChangeDlg::RunFlowPage() {
  if (!m_Context.record) return;
  cEdCommand& command = Command();
  // The operation and ID shown, not yet stored: the flow page fixes the ID for "変更". An
  // ID combo that shows none counts as "全て".
  const int target = ShownPos(IDC_FLOW_CHANGE_ID);
  g_FlowChangeEdit.lpFlowList = &command.m_vFlow;
  g_FlowChangeEdit.nOperation = ShownPos(IDC_FLOW_CHANGE_OP);
  g_FlowChangeEdit.nTargetId = target >= 0 && target <= kLastFlowId ? target : 0;
  // An empty list gets one default flow before the flow page opens.
  if (command.m_vFlow.empty()) command.m_vFlow.push_back(cEdFlow());
  m_lpFlowPage = new (std::nothrow) cFlowDataDlg(this, m_lpWndManager);
  if (!m_lpFlowPage) {
    g_FlowChangeEdit.lpFlowList = nullptr;
    OutOfMemory();
    return;
  }
  Enable(0);
  m_lpFlowPage->DoModal(0);
  SafeDelete(m_lpFlowPage);
  g_FlowChangeEdit.lpFlowList = nullptr;
  Enable(1);
}

int LaunchFlowChangePage(cChooserDlg& chooser, uint16_t templateId) {
  return LaunchCommandPage<cFlowChangeDlg>(chooser, templateId);
}

std::vector<BindingTableInfo> FlowChangeBindingTables() {
  return {{IDD_FLOW_CHANGE, "フローの変更",
           {IDC_CMD_CANVAS, IDC_FLOW_CHANGE_OP, IDC_FLOW_CHANGE_ID, IDC_FLOW_CHANGE_FLOWS,
            IDC_CMD_OK, IDC_CMD_CANCEL}}};
}
