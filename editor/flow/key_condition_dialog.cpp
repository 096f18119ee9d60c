/*
 * Edits a copy of one key-condition row through bound controls and writes it back only on OK. The
 * table binds one combo per key slot plus the checks, times and judgement; the dialog binds it in
 * OnInitDialog, then keeps the time enables in step after each control command.
 */
#include "editor/flow/key_condition_dialog.h"


#include "editor/flow/command_rc.h"

// Indexed by slot, so its order must match the key vector's slot order.
const uint16_t KeySlotCombos[cEdKeyCond::kKeySlots] = {
    IDC_KEY_DIR_NEUTRAL, IDC_KEY_LEFT,      IDC_KEY_RIGHT,    IDC_KEY_UP,
    IDC_KEY_DOWN,        IDC_KEY_LEFT_UP,   IDC_KEY_LEFT_DOWN, IDC_KEY_RIGHT_UP,
    IDC_KEY_RIGHT_DOWN,  IDC_KEY_ANY_DIR,   IDC_KEY_ACTION_NEUTRAL, IDC_KEY_Z,
    IDC_KEY_X,           IDC_KEY_C,         IDC_KEY_V,        IDC_KEY_A,
    IDC_KEY_S,           IDC_KEY_D,         IDC_KEY_F};

std::vector<BindingRow<cEdKeyCond>> KeyConditionTable() {
  std::vector<BindingRow<cEdKeyCond>> rows;
  for (int slot = 0; slot < cEdKeyCond::kKeySlots; ++slot) {
    // The lambda captures slot by value and binds a reference into the vector, so the vector must
    // already hold every slot when bound.
    rows.push_back(ComboRowAt<cEdKeyCond>(
        KeySlotCombos[slot], [slot](cEdKeyCond& key) -> uint8_t& { return key.m_vKey[slot]; },
        KeyStateNames, 0));
  }
  rows.push_back(CheckRow<cEdKeyCond>(IDC_KEY_MIRROR, &cEdKeyCond::m_bMirror));
  rows.push_back(EditRow<cEdKeyCond>(IDC_KEY_TIME_FROM, &cEdKeyCond::m_nTimeMin, 1, 999,
                                     IDC_KEY_TIME_FROM_SPIN));
  rows.push_back(EditRow<cEdKeyCond>(IDC_KEY_TIME_TO, &cEdKeyCond::m_nTimeMax, 1, 999,
                                     IDC_KEY_TIME_TO_SPIN));
  rows.push_back(CheckRow<cEdKeyCond>(IDC_KEY_ENDLESS, &cEdKeyCond::m_bEndless));
  rows.push_back(ComboRow<cEdKeyCond>(IDC_KEY_JUDGE, &cEdKeyCond::m_nKeyJudge, KeyJudgeNames, 0));
  return rows;
}

cKeyConditionDlg::cKeyConditionDlg(WORD templateId, cDialog* parent, cWndManager* manager,
                                   int kind, int centreOnList, cControl* list,
                                   const ItemEditContext& context)
    : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context) {
  // Without a row, as for a new one, the copy keeps its default values.
  if (Row()) m_Edit = *Row();
  // A row read with fewer key slots shows the missing ones as "--".
  if (m_Edit.m_vKey.size() < static_cast<size_t>(cEdKeyCond::kKeySlots)) {
    // Padding with 0 before any binding keeps the slot references inside the vector.
    m_Edit.m_vKey.resize(cEdKeyCond::kKeySlots, 0);
  }
}

LRESULT cKeyConditionDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base initialisation runs before any control is looked up or bound.
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CMD_CANVAS), SW_HIDE);
  // Clearing first keeps a repeated initialisation from binding twice.
  m_Bound.Clear();
  m_Bound.Bind(this, KeyConditionTable(), m_Edit);
  // The enables follow InitPrompt, so they match the loaded values from the start.
  InitPrompt();  // shows the fields, places the dialog over the list, marks it ready
  UpdateEnables();
  return result;
}

void cKeyConditionDlg::UpdateEnables() {
  auto* from = static_cast<cEditVal<int16_t>*>(m_Bound.Find(IDC_KEY_TIME_FROM));
  auto* to = static_cast<cEditVal<int16_t>*>(m_Bound.Find(IDC_KEY_TIME_TO));
  auto* endless = static_cast<cCheck<uint8_t>*>(m_Bound.Find(IDC_KEY_ENDLESS));
  // Nothing is done unless all three controls are bound.
  if (!from || !to || !endless) return;
  // The lower bound is the "from" value now typed, not the stored one; for example, "from" 50
  // raises a "to" of 20 to 50.
  to->SetRange(from->TextToValue(), 999);
  to->OnUpdate();
  // Ticking "1～∞" gives 0, disabling both times.
  const int on = endless->GetCheck() ? 0 : 1;
  from->Enable(on);
  to->Enable(on);
}

int cKeyConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Dispatching first lets the bound controls take the message before OK reads them.
  DispatchCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_CMD_OK:
      // ControlsToData fills the copy, which then replaces the row whole.
      ControlsToData();
      if (Row()) *Row() = m_Edit;
      End(1);
      return 1;
    case IDC_CMD_CANCEL:
    case IDCANCEL:  // Escape
      End(0);
      return 1;
    default:
      break;
  }
  // The m_bInitialised guard skips notifications sent during initialisation, before the controls
  // are bound.
  if (m_bInitialised && IsControlCommand(wParam)) UpdateEnables();
  return 1;
}

cItemDialog* NewKeyConditionDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                   int kind, int centreOnList, cControl* list,
                                   const ItemEditContext& context) {
  return MakeItemDialog<cKeyConditionDlg>(templateId, parent, manager, kind, centreOnList, list,
                                          context);
}
