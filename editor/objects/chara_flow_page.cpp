#include <algorithm>

#include "editor/controls/value_helpers.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/data_page_conditions.h"
#include "editor/objects/flow_lines.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/objects/open_data_window.h"
#include "editor/shell/object_graphic.h"
#include "editor/shell/window_openers.h"
#include "project/vocab.h"

namespace {

enum { kFlowList, kConditionList, kKeyList, kCommandList };

// The row dialogs of the inner lists.
constexpr WORD kConditionDialog = 170;
constexpr WORD kKeyConditionDialog = 204;
constexpr WORD kCommandDialog = 205;

// A list's accelerator or menu ids: cut, copy, paste, (append), insert, (clear), delete.
// The flow list inserts by itself; the inner lists' inserts are the page's.
ListCommandIds CommandIds(const FlowListCommandIds& list, int which, bool ownInsert) {
  return {{list.cut[which], list.copy[which], list.paste[which], 0,
           static_cast<uint16_t>(ownInsert ? list.insert[which] : 0), 0, list.remove[which]}};
}

bool IsOneOf(WORD id, const uint16_t (&pair)[2]) { return id == pair[0] || id == pair[1]; }

void FlowRow(std::string& text, int, const cEdFlow& flow) { text = FlowLineText(flow); }
void KeyRow(std::string& text, int, const cEdKeyCond& key) { text = KeyCondLineText(key); }
void CommandRow(std::string& text, int, const cEdCommand& command) {
  auto line = EditorOpeners().commandLineText;
  text = line ? line(command) : std::string();
}

}  // namespace

cCharaFlowPage::cCharaFlowPage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation)
    : cDataPage<cEdChara>(IDD_CHARA_FLOW_PAGE, 3, sheet, StageEditState().m_lpEditChara,
                          navigation) {
  AddInheritRows();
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
  for (uint16_t id : {IDC_FLOW_PREV_ENTRY, IDC_FLOW_NEXT_ENTRY, IDC_FLOW_INSERT, IDC_FLOW_DELETE,
                      IDC_FLOW_CONDITION_INSERT, IDC_FLOW_CONDITION_EDIT,
                      IDC_FLOW_CONDITION_DELETE, IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT,
                      IDC_FLOW_KEY_DELETE, IDC_FLOW_COMMAND_INSERT, IDC_FLOW_COMMAND_EDIT,
                      IDC_FLOW_COMMAND_DELETE}) {
    AddButton(id);
  }
  AddStepHandlers();
  AddHandler(kControlSelection, IDC_FLOW_TRIGGER, [this] { UpdateTimingNote(); });
}

std::vector<uint16_t> cCharaFlowPage::ControlIds() const {
  std::vector<uint16_t> ids = cDataPage<cEdChara>::ControlIds();
  for (uint16_t id : TableIds(m_FlowTable)) ids.push_back(id);
  for (uint16_t id : FlowPageControlIds()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void cCharaFlowPage::BindOwn() {
  m_Bound.Bind(this, m_FlowTable, m_Flow);
  m_Flows.InitBinding(IDC_FLOWS, &m_Record.m_vFlow, &m_vFlowWork, &m_Flow, &FlowRow, 1, 1, 999,
                      0, 0, 1, 1);
  BindConditionList(m_Conditions, IDC_FLOW_CONDITIONS, nullptr, &m_Flow.m_vCondition,
                    &ConditionListLine);
  m_Keys.InitBinding(IDC_FLOW_KEYS, nullptr, &m_Flow.m_vKeyCond, nullptr, &KeyRow, 0, 0, 99, 0,
                     0, 1, 1);
  m_Commands.InitBinding(IDC_FLOW_COMMANDS, nullptr, &m_Flow.m_vCommand, nullptr, &CommandRow, 0,
                         0, 999, 0, 0, 1, 1);
  AttachControl(this, m_Flows);
  AttachControl(this, m_Conditions);
  AttachControl(this, m_Keys);
  AttachControl(this, m_Commands);
}

void cCharaFlowPage::InitBegin() {
  m_Flows.m_Ctrl.SetAccelIds(FlowListCommands[kFlowList].accelerators,
                             CommandIds(FlowListCommands[kFlowList], 0, true));
  m_Flows.m_Ctrl.SetMenuIds(FlowListCommands[kFlowList].menu,
                            CommandIds(FlowListCommands[kFlowList], 1, true));
  m_Conditions.m_Ctrl.SetAccelIds(FlowListCommands[kConditionList].accelerators,
                                  CommandIds(FlowListCommands[kConditionList], 0, false));
  m_Conditions.m_Ctrl.SetMenuIds(FlowListCommands[kConditionList].menu,
                                 CommandIds(FlowListCommands[kConditionList], 1, false));
  m_Keys.m_Ctrl.SetAccelIds(FlowListCommands[kKeyList].accelerators,
                            CommandIds(FlowListCommands[kKeyList], 0, false));
  m_Keys.m_Ctrl.SetMenuIds(FlowListCommands[kKeyList].menu,
                           CommandIds(FlowListCommands[kKeyList], 1, false));
  m_Commands.m_Ctrl.SetAccelIds(FlowListCommands[kCommandList].accelerators,
                                CommandIds(FlowListCommands[kCommandList], 0, false));
  m_Commands.m_Ctrl.SetMenuIds(FlowListCommands[kCommandList].menu,
                               CommandIds(FlowListCommands[kCommandList], 1, false));
  m_Flows.m_Ctrl.m_Model.m_Clipboard = g_FlowClipboard;
  m_Conditions.m_Ctrl.m_Model.m_Clipboard = g_FlowConditionClipboard;
  m_Keys.m_Ctrl.m_Model.m_Clipboard = g_KeyCondClipboard;
  m_Commands.m_Ctrl.m_Model.m_Clipboard = g_CommandClipboard;
}

void cCharaFlowPage::OnDestroyPage() {
  g_FlowClipboard = m_Flows.m_Ctrl.m_Model.m_Clipboard;
  g_FlowConditionClipboard = m_Conditions.m_Ctrl.m_Model.m_Clipboard;
  g_KeyCondClipboard = m_Keys.m_Ctrl.m_Model.m_Clipboard;
  g_CommandClipboard = m_Commands.m_Ctrl.m_Model.m_Clipboard;
}

// The first flow selected with the buffer loaded, then the flow shown.
void cCharaFlowPage::AfterShow() {
  m_Flows.m_Ctrl.SelectOnly(0, 1);
  ShowFlow();
}

void cCharaFlowPage::EntryStepped() { AfterShow(); }

void cCharaFlowPage::ShowFlow() {
  Quietly([this] {
    RefreshOthers(IDC_FLOWS);
    m_Conditions.m_Ctrl.SelectOnly(0, 1);
    m_Keys.m_Ctrl.SelectOnly(0, 1);
    m_Commands.m_Ctrl.SelectOnly(0, 1);
    ::SetDlgItemTextA(m_hWnd, IDC_FLOW_NOTE, FlowTimingNote(ShownPos(IDC_FLOW_TRIGGER)));
  });
}

void cCharaFlowPage::StoreRecord() {
  ControlsToData();
  StoreFlow();
  m_Flows.m_Ctrl.ControlToData();
}

void cCharaFlowPage::StoreFlow() { m_Flows.m_Ctrl.StoreEdit(); }

bool cCharaFlowPage::IsFlowControl(uint16_t id) const {
  for (const BindingRow<cEdFlow>& row : m_FlowTable) {
    if (row.id == id) return true;
  }
  return false;
}

void cCharaFlowPage::StoreFlowControls() {
  for (const BindingRow<cEdFlow>& row : m_FlowTable) {
    if (cControl* control = m_Bound.Find(row.id)) control->ControlToData();
  }
  StoreFlow();
}

void cCharaFlowPage::UpdateTimingNote() {
  const int trigger = ShownPos(IDC_FLOW_TRIGGER);
  ::SetDlgItemTextA(m_hWnd, IDC_FLOW_NOTE, FlowTimingNote(trigger));
  if (ShownCheck(IDC_FLOW_INHERIT) || FlowGroupAllowed(trigger)) return;
  if (ShownPos(IDC_FLOW_GROUP) != 0) {
    ::SendDlgItemMessageA(m_hWnd, IDC_FLOW_GROUP, CB_SETCURSEL, 0, 0);
    StoreFlowControls();
  }
}

void cCharaFlowPage::OpenRowDialog(int list, int insert) {
  static cItemDialog* running = nullptr;  // modal: one at a time
  const cEditorOpeners& openers = EditorOpeners();
  int result = 0;
  switch (list) {
    case kConditionList:
      result = RunConditionEditor(this, m_Conditions.m_Ctrl, insert, 1);
      break;
    case kKeyList: {
      cList<cEdKeyCond>& keys = m_Keys.m_Ctrl;
      result = insert ? keys.InsertByDlg(openers.newKeyConditionDialog, running,
                                         kKeyConditionDialog, m_lpWndManager, 0, 1)
                      : keys.EditItem(openers.newKeyConditionDialog, running,
                                      kKeyConditionDialog, m_lpWndManager, 0, 1);
      break;
    }
    case kCommandList: {
      cList<cEdCommand>& commands = m_Commands.m_Ctrl;
      if (insert && commands.GetCurSel() < 0) return;
      result = insert ? commands.InsertByDlg(openers.newCommandDialog, running, kCommandDialog,
                                             m_lpWndManager, 0, 1)
                      : commands.EditItem(openers.newCommandDialog, running, kCommandDialog,
                                          m_lpWndManager, 0, 1);
      break;
    }
    default:
      return;
  }
  // A cancelled edit changed nothing; an insert, kept or taken out again, is stored.
  if (result || insert) StoreFlow();
}

bool cCharaFlowPage::PageCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  const bool click = code == BN_CLICKED;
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
      if (click && m_Commands.m_Ctrl.GetCurSel() >= 0 && m_Commands.m_Ctrl.Delete(-1, 0)) {
        StoreFlow();
      }
      return false;
    default:
      break;
  }
  if (IsOneOf(id, FlowListCommands[kConditionList].insert)) return rowDialog(kConditionList, 1);
  if (IsOneOf(id, FlowListCommands[kKeyList].insert)) return rowDialog(kKeyList, 1);
  if (IsOneOf(id, FlowListCommands[kCommandList].insert)) return rowDialog(kCommandList, 1);
  // A change of one of the flow's own controls reaches the flow list at once.
  if (m_bInitialised) {
    const int changed = IsControlCommand(wParam);
    if (changed && IsFlowControl(static_cast<uint16_t>(changed))) StoreFlowControls();
  }
  return false;
}

void cCharaFlowPage::ListCommand(WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  if (m_Flows.m_Ctrl.IsOwnCommand(wParam)) {
    m_Flows.m_Ctrl.RunOwnCommand(wParam);
    m_Flows.m_Ctrl.LoadEdit();
    if (IsOneOf(id, FlowListCommands[kFlowList].paste)) {
      const int index = m_Flows.m_Ctrl.GetDataIndex();
      if (InRange(index, m_vFlowWork.size())) m_vFlowWork[static_cast<size_t>(index)].CheckRefs();
      m_Flow.CheckRefs();
      m_Flows.m_Ctrl.Refill();
    }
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
      const int index = commands.GetDataIndex();
      if (InRange(index, m_Flow.m_vCommand.size())) {
        m_Flow.m_vCommand[static_cast<size_t>(index)].CheckRefs();
      }
      m_Flow.CheckRefs();
      commands.Refill();
    }
    StoreFlow();
  }
}

void cCharaFlowPage::OpenPopupAt(POINT screen) {
  auto open = [&](auto& list) {
    if (!list.SelectAtPoint(screen)) return false;
    if (list.m_hPopup) TrackMenu(this, list.m_hPopup, screen);
    return true;
  };
  if (open(m_Flows.m_Ctrl)) {
    ShowFlow();
    return;
  }
  if (open(m_Conditions.m_Ctrl) || open(m_Keys.m_Ctrl)) return;
  open(m_Commands.m_Ctrl);
}

cEnableRules cCharaFlowPage::Rules() const {
  CharaFlowShown shown;
  shown.recordSource = m_Record.m_nInheritPalette;
  shown.ticked = ShownTicks();
  shown.trigger = ShownPos(IDC_FLOW_TRIGGER);
  shown.entryCount = EntryCount();
  return CharaFlowPageRules(shown);
}

void cCharaFlowPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  m_Picture.m_Ctrl.m_Back.Clear(0);
  DrawCharaGraphic(m_Picture.m_Ctrl.m_Back, 0, 0, m_Record, 0);
  m_Picture.m_Ctrl.Blt();
}
