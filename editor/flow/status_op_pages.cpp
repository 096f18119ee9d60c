/*
 * Runs the two status command pages. The "ステータスの操作" page keeps its combo lists in m_Rows and lets
 * a cStatusOperandControls drive the operand controls. Table binds the parameters, and AttachOwn
 * hands the bound combos and edits to the operands. InitView and UpdateView refill lists and
 * enables from the values shown, and a change of left item re-ranges the constant edits. The
 * "ステータスの操作2" page keeps its own item and value rows, refilled from its actor and item combos
 * through StateItemRows and StateValueRows. Each BoundIds adds the ids its table does not bind.
 */
#include "editor/flow/status_op_pages.h"

#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/condition_rc.h"
#include "editor/flow/display_rules.h"
#include "editor/flow/state_items.h"
#include "editor/flow/status_operands.h"
#include "project/condition.h"
#include "project/expr_vocab.h"
#include "project/vocab.h"

namespace {

// The widest constant of an operand.
constexpr int32_t kOperandLimit = 999999;

}  // namespace

// ---- "ステータスの操作" ----------------------------------------------------------------

cStatusOpPage::cStatusOpPage(const CommandPageArgs& args)
    : cCommandPage(IDD_STATUS_OP, args.owner, args.context, args.manager, args.list,
                   args.centreOnList,
                   NoTimeNewRow(1, {NewValue(ParamAt(2), 1), NewValue(ParamAt(11), 1),
                                 NewValue(ParamAt(16), 1)})) {
  // Fills the item and variable lists that the combos of Table point into; the rename buttons are
  // bound outside the table, which is why BoundIds adds their ids.
  m_Rows.Build();
  m_LeftRename.InitBinding(IDC_LEFT_RENAME);
  m_RightRename.InitBinding(IDC_RIGHT_RENAME);
}

int& cStatusOpPage::RememberedLeftItem() {
  // A function-local static, so one value is shared by every page of this class for the run of the
  // editor; -1 means no item has been recorded yet.
  static int item = -1;
  return item;
}

CommandTable cStatusOpPage::Table() {
  using R = cEdCommand;
  // Keeps its defaults for a new command; for a stored one it holds the kinds, actors and items
  // that decide which lists the combos start with, so each stored value can find its row when it
  // is loaded.
  StatusOperandsShown stored;
  if (m_Context.record) {
    const cEdCommand& c = Command();
    stored.leftType = ParamOf(c, 0);
    stored.leftVarKind = ParamOf(c, 1);
    stored.actor = ParamOf(c, 3);
    stored.item = ParamOf(c, 4);
    stored.rightType = ParamOf(c, 6);
    stored.rightVarKind = ParamOf(c, 10);
    stored.rightActor = ParamOf(c, 12);
    stored.rightItem = ParamOf(c, 13);
  }
  auto varRow = [this](int id, int index, VarRows list) {
    // Character variables come from the fixed vocabulary; in every variable combo the first row
    // stores 1.
    if (list == VarRows::kCharaVars) return ComboRowAt<R>(id, ParamAt(index), CharaVarNames, 1);
    return ComboRowAt<R>(id, ParamAt(index), nullptr, 1, m_Rows.Variables(list));
  };
  auto itemRow = [this](int id, int index, int actor) {
    // Item rows store from 0; an actor with no list of its own starts with the character items.
    return ComboRowAt<R>(id, ParamAt(index), nullptr, 0, m_Rows.Items(InitialItems(actor)));
  };
  return {
      ComboRowAt<R>(IDC_LEFT_TYPE, ParamAt(0), StatusSideNames, 0),
      ComboRowAt<R>(IDC_LEFT_VAR_KIND, ParamAt(1), VariableKindNames, 0),
      varRow(IDC_LEFT_VAR, 2, InitialVarRows(LeftVarView(stored), stored.leftVarKind)),
      ComboRowAt<R>(IDC_LEFT_ACTOR, ParamAt(3), SelfTargetSystemNames, 0),
      itemRow(IDC_LEFT_ITEM, 4, stored.actor),
      ComboRowAt<R>(IDC_OP_KIND, ParamAt(5), OperatorWords, 0),
      ComboRowAt<R>(IDC_RIGHT_TYPE, ParamAt(6), ValueSourceNames, 0),
      EditRowAt<R>(IDC_CONSTANT, ParamAt(7), -kOperandLimit, kOperandLimit, IDC_CONSTANT_SPIN),
      EditRowAt<R>(IDC_RAND_MIN, ParamAt(8), -kOperandLimit, kOperandLimit, IDC_RAND_MIN_SPIN),
      EditRowAt<R>(IDC_RAND_MAX, ParamAt(9), -kOperandLimit, kOperandLimit, IDC_RAND_MAX_SPIN),
      ComboRowAt<R>(IDC_RIGHT_VAR_KIND, ParamAt(10), VariableKindNames, 0),
      varRow(IDC_RIGHT_VAR, 11, InitialVarRows(RightVarView(stored), stored.rightVarKind)),
      ComboRowAt<R>(IDC_RIGHT_ACTOR, ParamAt(12), SelfTargetSystemNames, 0),
      itemRow(IDC_RIGHT_ITEM, 13, stored.rightActor),
      CheckRowAt<R>(IDC_PERCENT, ParamAt(14)),
      ComboRowAt<R>(IDC_OP_CALC_MODE, ParamAt(15), CalcModeNames, 0),
      CheckRowAt<R>(IDC_OP_SHOW_BAR, ParamAt(16)),
      CheckRowAt<R>(IDC_OP_INVINCIBLE, ParamAt(17)),
  };
}

std::vector<uint16_t> cStatusOpPage::BoundIds() {
  // The spin and rename buttons are driven by the page but are not table rows, so their ids are
  // added for the template check.
  std::vector<uint16_t> ids = TableIds(Table());
  ids.insert(ids.end(), {IDC_CONSTANT_SPIN, IDC_RAND_MIN_SPIN, IDC_RAND_MAX_SPIN,
                         IDC_LEFT_RENAME, IDC_RIGHT_RENAME});
  return ids;
}

void cStatusOpPage::AttachOwn() {
  AttachControl(this, m_LeftRename);
  AttachControl(this, m_RightRename);
  // The operands keep these parts and a pointer to m_Rows, a member of this page.
  cStatusOperandControls::Parts parts;
  auto combo = [this](unsigned id) { return cComboRef(BoundAt<cCombo<int32_t>>(id)); };
  parts.leftType = combo(IDC_LEFT_TYPE);
  parts.actor = combo(IDC_LEFT_ACTOR);
  parts.item = combo(IDC_LEFT_ITEM);
  parts.leftVarKind = combo(IDC_LEFT_VAR_KIND);
  parts.leftVar = combo(IDC_LEFT_VAR);
  parts.rightType = combo(IDC_RIGHT_TYPE);
  parts.rightActor = combo(IDC_RIGHT_ACTOR);
  parts.rightItem = combo(IDC_RIGHT_ITEM);
  parts.rightVarKind = combo(IDC_RIGHT_VAR_KIND);
  parts.rightVar = combo(IDC_RIGHT_VAR);
  parts.leftRename = &m_LeftRename.m_Ctrl;
  parts.rightRename = &m_RightRename.m_Ctrl;
  parts.constant = BoundAt<cEditVal<int32_t>>(IDC_CONSTANT);
  parts.randMin = BoundAt<cEditVal<int32_t>>(IDC_RAND_MIN);
  parts.randMax = BoundAt<cEditVal<int32_t>>(IDC_RAND_MAX);
  m_Operands.Set(parts, &m_Rows);
}

void cStatusOpPage::ApplyEnables(const std::vector<std::pair<uint16_t, bool>>& enables) {
  // The operands enable only the ids ControlOf maps; the loop covers the four controls that only
  // this page has.
  m_Operands.ApplyEnables(enables);
  // The controls the operands do not hold.
  for (const auto& [id, on] : enables) {
    if (id == IDC_PERCENT || id == IDC_OP_CALC_MODE || id == IDC_OP_SHOW_BAR ||
        id == IDC_OP_INVINCIBLE) {
      if (cControl* control = m_Bound.Find(id)) control->Enable(on ? 1 : 0);
    }
  }
}

void cStatusOpPage::InitView() {
  // Runs while m_bViewReady is still false, so the first left-item pass sets the ranges without
  // reading or setting the remembered item.
  OnItemChange(IDC_LEFT_ITEM);
  OnItemChange(IDC_RIGHT_ITEM);
  UpdateView();
  m_bViewReady = true;
}

void cStatusOpPage::UpdateView() {
  // Enables, variable rows and item lists all come from the combos' current values in one pass.
  const StatusOperandsView view = StatusOperationView(m_Operands.Shown());
  cStatusOperandControls::Parts& parts = m_Operands.Controls();
  ApplyEnables(view.enables);
  m_Operands.ShowVarRows(parts.leftVar, view.leftRows);
  m_Operands.ShowItems(parts.item, view.leftItems);
  m_Operands.ShowItems(parts.rightItem, view.rightItems);
  // The right variable follows the right item as the refill left it.
  m_Operands.UpdateRightVar();
}

void cStatusOpPage::OnItemChange(unsigned id) {
  const StatusOperandsShown shown = m_Operands.Shown();
  // A right-item change matters only when the right operand is a status item, because that item
  // decides the right variable's list.
  if (id == IDC_RIGHT_ITEM) {
    if (shown.rightType == kRightStatus) m_Operands.UpdateRightVar();
    return;
  }
  ApplyEnables(StatusOperationItemEnables(shown));
  // Everything after this applies only when the left operand is a status item.
  if (shown.leftType != kLeftStatus) return;
  m_Operands.UpdateLeftVar();
  // The constant or random edits take the left item's range, e.g. a left item ranged 0 to 100
  // gives the constant edit the range 0 to 100 when the right type is a constant.
  m_Operands.SetOperandRange(shown.rightType, OperandRangeOf(shown.item));
  if (!m_bViewReady) return;
  int& remembered = RememberedLeftItem();
  // Values are reshown only when the left item differs from the recorded one, e.g. 3 then 5; the
  // first choice (-1) or the same item again does not trigger it. The item is then recorded for
  // later pages too.
  if (remembered != -1 && remembered != shown.item) m_Operands.ReshowValues();
  remembered = shown.item;
}

bool cStatusOpPage::OwnCommand(WORD id, WORD code) {
  // Renamed names are saved with the others when the editor shuts down.
  return m_Operands.OnCommand(this, id, code, [this](WORD item) { OnItemChange(item); });
}

// ---- "ステータスの操作2" ---------------------------------------------------------------

cStatusOp2Page::cStatusOp2Page(const CommandPageArgs& args)
    : cCommandPage(IDD_STATUS_OP2, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {})) {
  // A new command shows actor 0 and item 0.
  const int actor = m_Context.record ? ParamOf(Command(), 0) : 0;
  const int item = m_Context.record ? ParamOf(Command(), 1) : 0;
  // An actor outside 0 to 2 falls back to the character items, so the item combo still gets rows.
  if (!StateItemRows(actor, kOperationFirstState, m_vItems, &m_nItemOffset)) {
    StateItemRows(0, kOperationFirstState, m_vItems, &m_nItemOffset);
  }
  // A failed look-up leaves the value rows empty and the offset at 0.
  StateValueRows(actor, item, m_vValues, &m_nValueOffset);
}

CommandTable cStatusOp2Page::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_STATE_ACTOR, ParamAt(0), SelfTargetSystemNames, 0),
      ComboRowAt<R>(IDC_STATE_ITEM, ParamAt(1), nullptr, m_nItemOffset, &m_vItems),
      ComboRowAt<R>(IDC_STATE_VALUE, ParamAt(2), nullptr, m_nValueOffset, &m_vValues),
  };
}

std::vector<uint16_t> cStatusOp2Page::BoundIds() { return TableIds(Table()); }

void cStatusOp2Page::InitView() {
  // The values are filled first for the item shown, then UpdateView refills the items for the
  // actor and the values again.
  UpdateStateValues();
  UpdateView();
}

void cStatusOp2Page::UpdateView() {
  const int actor = cComboRef(BoundAt<cCombo<int32_t>>(IDC_STATE_ACTOR)).Value();
  // An actor with no item list leaves both combos as they are.
  if (StateItemRows(actor, kOperationFirstState, m_vItems, &m_nItemOffset)) {
    cComboRef(BoundAt<cCombo<int32_t>>(IDC_STATE_ITEM)).ShowRows(&m_vItems, m_nItemOffset);
    UpdateStateValues();
  }
}

void cStatusOp2Page::UpdateStateValues() {
  const int actor = cComboRef(BoundAt<cCombo<int32_t>>(IDC_STATE_ACTOR)).Value();
  const int item = cComboRef(BoundAt<cCombo<int32_t>>(IDC_STATE_ITEM)).Value();
  // An actor and item that name no state leave the value combo as it is.
  if (StateValueRows(actor, item, m_vValues, &m_nValueOffset)) {
    cComboRef(BoundAt<cCombo<int32_t>>(IDC_STATE_VALUE)).ShowRows(&m_vValues, m_nValueOffset);
  }
}

bool cStatusOp2Page::OwnCommand(WORD id, WORD code) {
  // Only a new item selection is handled; its value list is refilled from the item's lowest value.
  if (id != IDC_STATE_ITEM || code != CBN_SELCHANGE) return false;
  UpdateStateValues();
  return true;
}

std::vector<BindingTableInfo> StatusOpBindingTables() {
  const CommandPageArgs none;
  // Each template also holds the canvas and the OK and Cancel buttons, which neither table binds.
  auto withButtons = [](std::vector<uint16_t> ids) {
    ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
    return ids;
  };
  return {
      {IDD_STATUS_OP, "ステータスの操作", withButtons(cStatusOpPage(none).BoundIds())},
      {IDD_STATUS_OP2, "ステータスの操作2", withButtons(cStatusOp2Page(none).BoundIds())},
  };
}
