/*
 * Drives the flow page for whichever window hosts it. Bind ties a table of the flow's own controls
 * and four list controls to the host: the flow list edits a working copy, while the three inner
 * lists edit the edit buffer m_Flow directly. Every change to the buffer, whether from a control,
 * a row dialog, a delete or a paste, is followed by StoreFlow so the working copy keeps up, and
 * every change of selection goes through ShowFlow. The host must call Bind, then InitLists, and
 * pass each WM_COMMAND first to Command and then to ListCommand. The host's command guard keeps
 * the notifications raised by refreshes from being taken as edits.
 */
#include "editor/objects/flow_page_core.h"

#include "editor/controls/value_helpers.h"
#include "editor/controls/window_extras.h"
#include "editor/objects/data_page_conditions.h"
#include "editor/objects/flow_lines.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/objects/open_data_window.h"
#include "editor/objects/pasted_rows.h"
#include "editor/shell/window_openers.h"
#include "project/vocab.h"

namespace {

// These are indexes into FlowListCommands, in the order of that table's rows, and the list
// argument of OpenRowDialog.
enum { kFlowList, kConditionList, kKeyList, kCommandList };

// The row dialogs of the inner lists.
constexpr WORD kKeyConditionDialog = 204;
constexpr WORD kCommandDialog = 205;

// A list's accelerator or menu ids: cut, copy, paste, (append), insert, (clear), delete.
// The flow list inserts by itself; the inner lists' inserts are the page's.
ListCommandIds CommandIds(const FlowListCommandIds& list, int which, bool ownInsert) {
  // which 0 takes the accelerator id of each pair and 1 takes the menu id. The append and clear
  // slots are always 0. With ownInsert false the insert slot is also 0, so an inner list's insert
  // id is left to Command, which opens that list's row dialog instead.
  return {{list.cut[which], list.copy[which], list.paste[which], 0,
           static_cast<uint16_t>(ownInsert ? list.insert[which] : 0), 0, list.remove[which]}};
}

template <class R>
void SetListCommands(cList<R>& list, const FlowListCommandIds& ids, bool ownInsert) {
  list.SetAccelIds(ids.accelerators, CommandIds(ids, 0, ownInsert));
  list.SetMenuIds(ids.menu, CommandIds(ids, 1, ownInsert));
}

// Matches either the accelerator id or the menu id of a pair.
bool IsOneOf(WORD id, const uint16_t (&pair)[2]) { return id == pair[0] || id == pair[1]; }

void FlowRow(std::string& text, int, const cEdFlow& flow) { text = FlowLineText(flow); }
void KeyRow(std::string& text, int, const cEdKeyCond& key) { text = KeyCondLineText(key); }
void CommandRow(std::string& text, int, const cEdCommand& command) {
  auto line = EditorOpeners().commandLineText;
  // Without a command-line opener, a command row shows as an empty line.
  text = line ? line(command) : std::string();
}

}  // namespace

cFlowPageCore::cFlowPageCore() {
  // Each row binds one control to one field of the buffer. The key ease edit is limited to 0 to 15
  // and paired with its spin control.
  m_FlowTable = {
      TextRow<cEdFlow>(IDC_FLOW_MEMO, &cEdFlow::m_strMemo, 200, 1),
      ComboRow<cEdFlow, int8_t>(IDC_FLOW_ID, &cEdFlow::m_nFlowId, FlowIdNames, 0),
      ComboRow<cEdFlow, int8_t>(IDC_FLOW_GROUP, &cEdFlow::m_nFlowGroup, FlowGroupNames, 0),
      CheckRow<cEdFlow, uint8_t>(IDC_FLOW_TEST_PLAY, &cEdFlow::m_bTestPlayOnly),
      ComboRow<cEdFlow, int8_t>(IDC_FLOW_TRIGGER, &cEdFlow::m_nTrigger, TriggerNames, 0),
      ComboRow<cEdFlow, int8_t>(IDC_FLOW_JUDGE, &cEdFlow::m_nJudgeType, JudgeTypeNames, 0),
      CheckRow<cEdFlow, uint8_t>(IDC_FLOW_LATCH, &cEdFlow::m_bLatch),
      EditRow<cEdFlow, int8_t>(IDC_FLOW_KEY_EASE, &cEdFlow::m_nKeyEase, 0, 15,
                               IDC_FLOW_KEY_EASE_SPIN),
      CheckRow<cEdFlow, uint8_t>(IDC_FLOW_HOLD_REPEAT, &cEdFlow::m_bHoldRepeat),
  };
}

// The table's ids come first, followed by the page's fixed control list.
std::vector<uint16_t> cFlowPageCore::ControlIds() const {
  std::vector<uint16_t> ids = TableIds(m_FlowTable);
  for (uint16_t id : FlowPageControlIds()) ids.push_back(id);
  return ids;
}

void cFlowPageCore::Bind(cDialog* host, cBoundControls& bound, cVector<cEdFlow>* flows) {
  m_lpHost = host;
  m_lpBound = &bound;
  bound.Bind(host, m_FlowTable, m_Flow);
  // The flow list goes over the window's vector through m_vFlowWork, with m_Flow as its buffer.
  // The key and command lists below have no outer vector and work straight on the buffer's
  // vectors.
  m_Flows.InitBinding(IDC_FLOWS, flows, &m_vFlowWork, &m_Flow, &FlowRow, 1, 1, 999, 0, 0, 1, 1);
  BindConditionList(m_Conditions, IDC_FLOW_CONDITIONS, nullptr, &m_Flow.m_vCondition,
                    &ConditionListLine);
  m_Keys.InitBinding(IDC_FLOW_KEYS, nullptr, &m_Flow.m_vKeyCond, nullptr, &KeyRow, 0, 0, 99, 0,
                     0, 1, 1);
  m_Commands.InitBinding(IDC_FLOW_COMMANDS, nullptr, &m_Flow.m_vCommand, nullptr, &CommandRow, 0,
                         0, 999, 0, 0, 1, 1);
  AttachControl(host, m_Flows);
  AttachControl(host, m_Conditions);
  AttachControl(host, m_Keys);
  AttachControl(host, m_Commands);
}

// This needs the lists made by Bind, so it must be called after Bind.
void cFlowPageCore::InitLists() {
  SetListCommands(m_Flows.m_Ctrl, FlowListCommands[kFlowList], true);
  SetListCommands(m_Conditions.m_Ctrl, FlowListCommands[kConditionList], false);
  SetListCommands(m_Keys.m_Ctrl, FlowListCommands[kKeyList], false);
  SetListCommands(m_Commands.m_Ctrl, FlowListCommands[kCommandList], false);
  // The globals are copied into each list here and copied back in GiveBackClipboards. Between
  // those two calls, each window works on its own clipboards.
  m_Flows.m_Ctrl.m_Model.m_Clipboard = g_FlowClipboard;
  m_Conditions.m_Ctrl.m_Model.m_Clipboard = g_FlowConditionClipboard;
  m_Keys.m_Ctrl.m_Model.m_Clipboard = g_KeyCondClipboard;
  m_Commands.m_Ctrl.m_Model.m_Clipboard = g_CommandClipboard;
}

void cFlowPageCore::GiveBackClipboards() {
  g_FlowClipboard = m_Flows.m_Ctrl.m_Model.m_Clipboard;
  g_FlowConditionClipboard = m_Conditions.m_Ctrl.m_Model.m_Clipboard;
  g_KeyCondClipboard = m_Keys.m_Ctrl.m_Model.m_Clipboard;
  g_CommandClipboard = m_Commands.m_Ctrl.m_Model.m_Clipboard;
}

void cFlowPageCore::ShowFirst() {
  m_Flows.m_Ctrl.SelectOnly(0, 1);
  ShowFlow();
}

// Saving and restoring the previous guard lets this nest. During OnInitDialog the guard is already
// 1, and it stays 1 after the step rather than dropping to 0.
void cFlowPageCore::Quietly(const std::function<void()>& step) {
  const int guard = m_lpHost->m_bCommandGuard;
  m_lpHost->m_bCommandGuard = 1;
  step();
  m_lpHost->m_bCommandGuard = guard;
}

int cFlowPageCore::ShownPos(uint16_t id) const {
  // Returns -1 when no host window exists yet; otherwise it returns the combo's selection, which
  // is -1 when none.
  if (!m_lpHost || !m_lpHost->m_hWnd) return -1;
  return static_cast<int>(::SendDlgItemMessageA(m_lpHost->m_hWnd, id, CB_GETCURSEL, 0, 0));
}

void cFlowPageCore::ShowFlow() {
  // The fixed ID is applied only when a flow row is selected and its ID differs. For example, with
  // a fixed ID of 5, a selected flow with ID 2 gets 5 in the buffer and is stored before the
  // refresh, so its list line shows the new ID.
  if (m_nFixedId >= 0 && m_Flows.m_Ctrl.GetDataIndex() >= 0 && m_Flow.m_nFlowId != m_nFixedId) {
    m_Flow.m_nFlowId = static_cast<int8_t>(m_nFixedId);
    StoreFlow();
  }
  Quietly([this] {
    // The refresh runs under the guard, so the edit and combo notifications it raises are not
    // stored back as changes.
    m_lpHost->RefreshOthers(IDC_FLOWS);
    m_Conditions.m_Ctrl.SelectOnly(0, 1);
    m_Keys.m_Ctrl.SelectOnly(0, 1);
    m_Commands.m_Ctrl.SelectOnly(0, 1);
    ::SetDlgItemTextA(m_lpHost->m_hWnd, IDC_FLOW_NOTE, FlowTimingNote(ShownPos(IDC_FLOW_TRIGGER)));
  });
}

void cFlowPageCore::StoreFlows() {
  // The buffer must reach the working copy before the working copy is written into the bound flow
  // list, or the last edit would be lost.
  StoreFlow();
  m_Flows.m_Ctrl.ControlToData();
}

void cFlowPageCore::StoreFlow() { m_Flows.m_Ctrl.StoreEdit(); }

bool cFlowPageCore::IsFlowControl(uint16_t id) const {
  for (const BindingRow<cEdFlow>& row : m_FlowTable) {
    if (row.id == id) return true;
  }
  return false;
}

void cFlowPageCore::StoreFlowControls() {
  for (const BindingRow<cEdFlow>& row : m_FlowTable) {
    // A table control that the bound set cannot find is skipped; the others are read into the
    // buffer, and then the buffer is stored once.
    if (cControl* control = m_lpBound->Find(row.id)) control->ControlToData();
  }
  StoreFlow();
}

void cFlowPageCore::UpdateTimingNote() {
  HWND wnd = m_lpHost->m_hWnd;
  const int trigger = ShownPos(IDC_FLOW_TRIGGER);
  ::SetDlgItemTextA(wnd, IDC_FLOW_NOTE, FlowTimingNote(trigger));
  const bool inherited = ::IsDlgButtonChecked(wnd, IDC_FLOW_INHERIT) == BST_CHECKED;
  if (inherited || FlowGroupAllowed(trigger)) return;
  // Setting the group with CB_SETCURSEL sends no selection notification, so the change is stored
  // explicitly. A group that is already at position 0 is left alone, which saves a store.
  if (ShownPos(IDC_FLOW_GROUP) != 0) {
    ::SendDlgItemMessageA(wnd, IDC_FLOW_GROUP, CB_SETCURSEL, 0, 0);
    StoreFlowControls();
  }
}

void cFlowPageCore::OpenRowDialog(int list, int insert) {
  // This is a function-local static, so it is shared by every cFlowPageCore, whichever window
  // hosts it.
  static cItemDialog* running = nullptr;  // modal: one at a time
  const cEditorOpeners& openers = EditorOpeners();
  cWndManager* manager = m_lpHost->m_lpWndManager;
  int result = 0;
  switch (list) {
    case kConditionList:
      result = RunConditionEditor(m_lpHost, m_Conditions.m_Ctrl, insert, 1);
      break;
    case kKeyList: {
      cList<cEdKeyCond>& keys = m_Keys.m_Ctrl;
      result = insert ? keys.InsertByDlg(openers.newKeyConditionDialog, running,
                                         kKeyConditionDialog, manager, 0, 1)
                      : keys.EditItem(openers.newKeyConditionDialog, running,
                                      kKeyConditionDialog, manager, 0, 1);
      break;
    }
    case kCommandList: {
      cList<cEdCommand>& commands = m_Commands.m_Ctrl;
      // An insert into the command list needs a current row; without one, nothing opens and
      // nothing is stored.
      if (insert && commands.GetCurSel() < 0) return;
      result = insert ? commands.InsertByDlg(openers.newCommandDialog, running, kCommandDialog,
                                             manager, 0, 1)
                      : commands.EditItem(openers.newCommandDialog, running, kCommandDialog,
                                          manager, 0, 1);
      break;
    }
    default:
      return;
  }
  // A cancelled edit changed nothing; an insert, kept or taken out again, is stored.
  if (result || insert) StoreFlow();
}

bool cFlowPageCore::Command(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  const bool click = code == BN_CLICKED;
  // Every row-dialog case returns false, so the host still runs its list step, redraw and enables
  // after the dialog.
  auto rowDialog = [&](int list, int insert) {
    OpenRowDialog(list, insert);
    return false;
  };
  switch (id) {
    case IDC_FLOWS:
      if (code == LBN_SELCHANGE) ShowFlow();
      return false;
    case IDC_FLOW_INSERT:
      if (click && m_Flows.m_Ctrl.Insert()) ShowFlow();
      return false;
    case IDC_FLOW_DELETE:
      if (click && m_Flows.m_Ctrl.Delete(-1, 0)) {
        // After a delete, the buffer is reloaded from the row that is now selected before it is
        // shown, so a stale buffer is never stored over it.
        m_Flows.m_Ctrl.LoadEdit();
        ShowFlow();
      }
      return false;
    case IDC_FLOW_CONDITIONS:
      return code == LBN_DBLCLK ? rowDialog(kConditionList, 0) : false;
    case IDC_FLOW_CONDITION_EDIT:
      return click ? rowDialog(kConditionList, 0) : false;
    case IDC_FLOW_CONDITION_INSERT:
      return click ? rowDialog(kConditionList, 1) : false;
    case IDC_FLOW_KEYS:
      return code == LBN_DBLCLK ? rowDialog(kKeyList, 0) : false;
    case IDC_FLOW_KEY_EDIT:
      return click ? rowDialog(kKeyList, 0) : false;
    case IDC_FLOW_KEY_INSERT:
      return click ? rowDialog(kKeyList, 1) : false;
    case IDC_FLOW_COMMANDS:
      return code == LBN_DBLCLK ? rowDialog(kCommandList, 0) : false;
    case IDC_FLOW_COMMAND_EDIT:
      return click ? rowDialog(kCommandList, 0) : false;
    case IDC_FLOW_COMMAND_INSERT:
      return click ? rowDialog(kCommandList, 1) : false;
    case IDC_FLOW_CONDITION_DELETE:
      if (click && m_Conditions.m_Ctrl.Delete(-1, 0)) StoreFlow();
      return false;
    case IDC_FLOW_KEY_DELETE:
      if (click && m_Keys.m_Ctrl.Delete(-1, 0)) StoreFlow();
      return false;
    case IDC_FLOW_COMMAND_DELETE:
      // Unlike the condition and key deletes, a command delete first requires a selected row.
      if (click && m_Commands.m_Ctrl.GetCurSel() >= 0 && m_Commands.m_Ctrl.Delete(-1, 0)) {
        StoreFlow();
      }
      return false;
    default:
      break;
  }
  // The inner lists were given no insert ids of their own, so their insert accelerators and menu
  // items arrive here as plain commands.
  if (IsOneOf(id, FlowListCommands[kConditionList].insert)) return rowDialog(kConditionList, 1);
  if (IsOneOf(id, FlowListCommands[kKeyList].insert)) return rowDialog(kKeyList, 1);
  if (IsOneOf(id, FlowListCommands[kCommandList].insert)) return rowDialog(kCommandList, 1);
  // A change of one of the flow's own controls reaches the flow list at once.
  if (m_lpHost->m_bInitialised) {
    const int changed = m_lpHost->IsControlCommand(wParam);
    if (changed && IsFlowControl(static_cast<uint16_t>(changed))) StoreFlowControls();
  }
  return false;
}

void cFlowPageCore::ListCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  if (m_Flows.m_Ctrl.IsOwnCommand(wParam)) {
    // Recording the working copy's size before the command lets CheckPastedRefs check the pasted
    // rows against that earlier count.
    const size_t before = m_vFlowWork.size();
    m_Flows.m_Ctrl.RunOwnCommand(wParam);
    if (IsOneOf(id, FlowListCommands[kFlowList].paste)) {
      CheckPastedRefs(m_Flows.m_Ctrl, m_vFlowWork, before);
      m_Flows.m_Ctrl.Refill();
    }
    // After any flow-list command, the buffer is reloaded from the current row and the page is
    // reshown, because cut, paste or delete can change which flow is selected.
    m_Flows.m_Ctrl.LoadEdit();
    ShowFlow();
    return;
  }
  if (m_Conditions.m_Ctrl.IsOwnCommand(wParam)) {
    m_Conditions.m_Ctrl.RunOwnCommand(wParam);
    StoreFlow();
    return;
  }
  if (m_Keys.m_Ctrl.IsOwnCommand(wParam)) {
    m_Keys.m_Ctrl.RunOwnCommand(wParam);
    StoreFlow();
    return;
  }
  if (m_Commands.m_Ctrl.IsOwnCommand(wParam)) {
    cList<cEdCommand>& commands = m_Commands.m_Ctrl;
    commands.RunOwnCommand(wParam);
    if (IsOneOf(id, FlowListCommands[kCommandList].paste)) {
      // The list edits the buffer's commands: the buffer's check reaches every one pasted.
      m_Flow.CheckRefs();
      commands.Refill();
    }
    StoreFlow();
  }
}

// The lists are tried in order: flows, conditions, keys, commands. Only a flow-list hit reshows
// the page, because only that changes which flow fills the buffer.
void cFlowPageCore::OpenPopupAt(POINT screen) {
  auto open = [&](auto& list) {
    if (!list.SelectAtPoint(screen)) return false;
    if (list.m_hPopup) TrackMenu(m_lpHost, list.m_hPopup, screen);
    return true;
  };
  if (open(m_Flows.m_Ctrl)) {
    ShowFlow();
    return;
  }
  if (open(m_Conditions.m_Ctrl) || open(m_Keys.m_Ctrl)) return;
  open(m_Commands.m_Ctrl);
}
