/*
 * Implements the seven condition pages on top of cConditionPage. Each page's Table builds binding
 * rows that tie combos, edits and checks to fields of the edited cEdCondition, and pages whose
 * controls depend on one another override AttachOwn, InitView, UpdateView and OwnCommand. The
 * three variable pages are one class that differs only by scope. The status page hands its operand
 * logic to cStatusOperandControls and shares one static remembered left item across all its
 * instances. The static table builders let ConditionBindingTables list each template's control ids
 * without any page or window.
 */
#include "editor/flow/condition_pages.h"

#include "editor/controls/value_helpers.h"
#include "editor/flow/condition_rc.h"
#include "editor/flow/state_items.h"
#include "editor/flow/variable_rename.h"
#include "editor/objects/open_data_window.h"
#include "editor/shell/project_load.h"
#include "project/expr_vocab.h"
#include "project/stage.h"
#include "project/vocab.h"

namespace {

// Bounds the variable constant, the status constant and both random edits symmetrically, from
// -999999 to 999999.
constexpr int32_t kValueLimit = 999999;
// Upper bound of the distance edit; its lower bound is 0.
constexpr int16_t kDistanceMax = 40;

// The variable pages' scopes.
enum { kScopeChara = -1, kScopeCommon = 0, kScopeStage = 1 };

// A combo over rows, or over an item array when rows is null and items is given.
BindingRow<cEdCondition> RowsCombo(unsigned id, int8_t cEdCondition::*field,
                                   const std::vector<std::string>* rows, int offset) {
  // Passes no fixed name array, so only rows feed the combo. The offset is narrowed to int8_t to
  // match the field's type, so callers must pass a value that fits.
  return ComboRow(static_cast<int>(id), field, nullptr, static_cast<int8_t>(offset), rows);
}

}  // namespace

// ---- the variable pages ----

cVarCondPage::cVarCondPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                           cWndManager* manager, cControl* list, int centreOnList, int kind,
                           int scope)
    : cConditionPage(templateId, owner, context, manager, list, centreOnList, kind),
      m_nScope(scope),
      m_nComboId(scope == kScopeCommon  ? IDC_COMMON_VAR
                 : scope == kScopeStage ? IDC_STAGE_VAR
                                        : IDC_CHARA_VAR) {
  // For the character scope Variables() is null, so m_vRows stays empty and Table uses
  // CharaVarNames instead. The rows are built here because Table reads them when the window binds.
  if (const cVector<cEdValInfo>* variables = Variables()) MakeNumberedNames(m_vRows, *variables);
  // The button is set up for every scope but attached only for the common and stage scopes
  // (AttachOwn).
  m_Rename.InitBinding(IDC_VAR_RENAME);
}

// The stage list is looked up on each call, so it follows whatever stage is current at that
// moment. Any scope other than 0 or 1 gives null.
cVector<cEdValInfo>* cVarCondPage::Variables() const {
  if (m_nScope == kScopeCommon) return &CommonVariableNames();
  if (m_nScope == kScopeStage) return &CurrentStage().m_vValInfo;
  return nullptr;
}

// Static so that the template check can build the same rows with no page. Null rows select
// CharaVarNames. Either way the index combo uses offset 1, and the value edit uses the ±999999
// bounds with its spin.
ConditionTable cVarCondPage::VarTable(unsigned comboId, const std::vector<std::string>* rows) {
  const int id = static_cast<int>(comboId);
  return {
      rows ? ComboRow(id, &cEdCondition::m_nIndex, nullptr, int16_t{1}, rows)
           : ComboRow(id, &cEdCondition::m_nIndex, CharaVarNames, int16_t{1}),
      EditRow(IDC_VAR_VALUE, &cEdCondition::m_nValue, -kValueLimit, kValueLimit,
              IDC_VAR_VALUE_SPIN, 1),
      ComboRow(IDC_VAR_COMPARE, &cEdCondition::m_nCompare, CompareWords, int8_t{0}),
  };
}

// Only the character scope passes null rows, which matches the null Variables() for that scope.
ConditionTable cVarCondPage::Table() {
  return VarTable(m_nComboId, m_nScope == kScopeChara ? nullptr : &m_vRows);
}

// The character template has no rename button; ConditionBindingTables lists IDC_VAR_RENAME only
// for the common and stage pages.
void cVarCondPage::AttachOwn() {
  if (m_nScope != kScopeChara) AttachControl(this, m_Rename);
}

// Any other command, and any command on the character page, returns false so it falls through to
// OK and Cancel handling. A rename click is always reported as taken, even when the rename does
// not happen.
bool cVarCondPage::OwnCommand(WORD id, WORD code) {
  if (id != IDC_VAR_RENAME || code != BN_CLICKED || m_nScope == kScopeChara) return false;
  // The rename applies to the variable the combo shows now, which may not yet be stored in the
  // condition.
  cComboRef combo = ComboAt<int16_t>(m_nComboId);
  cVector<cEdValInfo>* variables = Variables();
  // When RenameVariable returns false, the rows and the combo are left as they were.
  if (!variables || !RenameVariable(this, *variables, combo.Value(), &m_Rename.m_Ctrl)) return true;
  // Rebuilds the numbered names and reshows them with offset 1, the same offset VarTable binds.
  MakeNumberedNames(m_vRows, *variables);
  combo.ShowRows(&m_vRows, 1);
  // Only the common list is saved here; a stage rename changes the stage's list in memory only.
  if (m_nScope == kScopeCommon) SaveCommonVariableNames(m_hWnd);
  return true;
}

cCommonVarCondPage::cCommonVarCondPage(WORD templateId, cDialog* owner,
                                       const ItemEditContext* context, cWndManager* manager,
                                       cControl* list, int centreOnList)
    : cVarCondPage(templateId, owner, context, manager, list, centreOnList,
                   cEdCondition::kCommonVar, kScopeCommon) {}

cStageVarCondPage::cStageVarCondPage(WORD templateId, cDialog* owner,
                                     const ItemEditContext* context, cWndManager* manager,
                                     cControl* list, int centreOnList)
    : cVarCondPage(templateId, owner, context, manager, list, centreOnList,
                   cEdCondition::kStageVar, kScopeStage) {}

// Scope -1 gives the combo IDC_CHARA_VAR, no variable list and no rename button.
cCharaVarCondPage::cCharaVarCondPage(WORD templateId, cDialog* owner,
                                     const ItemEditContext* context, cWndManager* manager,
                                     cControl* list, int centreOnList)
    : cVarCondPage(templateId, owner, context, manager, list, centreOnList,
                   cEdCondition::kCharaVar, kScopeChara) {}

// ---- the status page ----

cStatusCondPage::cStatusCondPage(WORD templateId, cDialog* owner,
                                 const ItemEditContext* context, cWndManager* manager,
                                 cControl* list, int centreOnList)
    : cConditionPage(templateId, owner, context, manager, list, centreOnList,
                     cEdCondition::kStatus) {
  // The actor and operand rows are built before the window exists because StatusTable reads them
  // when the controls are bound.
  FillActorCombo(m_vActors, 1);
  m_Rows.Build();
  m_LeftRename.InitBinding(IDC_LEFT_RENAME);
  m_RightRename.InitBinding(IDC_RIGHT_RENAME);
}

// A function-local static, so one value is shared by every status page and survives after a page
// closes. It starts at -1, so the first left item chosen after initialisation always differs from
// it.
int& cStatusCondPage::RememberedLeftItem() {
  static int item = -1;
  return item;
}

// Static so the template check can call it with empty rows and a default StatusOperandsShown. The
// item and variable lists are picked from the stored actor and variable kinds, so the first
// binding can show the stored values before UpdateView refills anything.
ConditionTable cStatusCondPage::StatusTable(const StatusOperandRows& rows,
                                            const std::vector<std::string>* actors,
                                            const StatusOperandsShown& stored) {
  // The character variable kind always lists CharaVarNames; any other kind takes its rows from
  // StatusOperandRows. Both use offset 1.
  auto varRow = [&rows](unsigned id, int16_t cEdCondition::*field, VarRows list) {
    if (list == VarRows::kCharaVars) {
      return ComboRow(static_cast<int>(id), field, CharaVarNames, int16_t{1});
    }
    return ComboRow(static_cast<int>(id), field, nullptr, int16_t{1}, rows.Variables(list));
  };
  const VarRows leftRows = InitialVarRows(LeftVarView(stored), stored.leftVarKind);
  const VarRows rightRows = InitialVarRows(RightVarView(stored), stored.rightVarKind);
  return {
      ComboRow(IDC_LEFT_TYPE, &cEdCondition::m_nLeftType, StatusSideNames, int8_t{0}),
      RowsCombo(IDC_LEFT_ACTOR, &cEdCondition::m_nActor, actors, 0),
      RowsCombo(IDC_LEFT_ITEM, &cEdCondition::m_nItem, rows.Items(InitialItems(stored.actor)), 0),
      ComboRow(IDC_LEFT_VAR_KIND, &cEdCondition::m_nLeftVarKind, VariableKindNames, int8_t{0}),
      varRow(IDC_LEFT_VAR, &cEdCondition::m_nIndex, leftRows),
      ComboRow(IDC_STATUS_COMPARE, &cEdCondition::m_nCompare, CompareWords, int8_t{0}),
      ComboRow(IDC_RIGHT_TYPE, &cEdCondition::m_nRightType, ValueSourceNames, int8_t{0}),
      EditRow(IDC_CONSTANT, &cEdCondition::m_nValue, -kValueLimit, kValueLimit,
              IDC_CONSTANT_SPIN, 1),
      EditRow(IDC_RAND_MIN, &cEdCondition::m_nRandMin, -kValueLimit, kValueLimit,
              IDC_RAND_MIN_SPIN, 1),
      EditRow(IDC_RAND_MAX, &cEdCondition::m_nRandMax, -kValueLimit, kValueLimit,
              IDC_RAND_MAX_SPIN, 1),
      RowsCombo(IDC_RIGHT_ACTOR, &cEdCondition::m_nRightActor, actors, 0),
      RowsCombo(IDC_RIGHT_ITEM, &cEdCondition::m_nRightItem,
                rows.Items(InitialItems(stored.rightActor)), 0),
      ComboRow(IDC_RIGHT_VAR_KIND, &cEdCondition::m_nRightVarKind, VariableKindNames,
               int8_t{0}),
      varRow(IDC_RIGHT_VAR, &cEdCondition::m_nRightIndex, rightRows),
      CheckRow(IDC_PERCENT, &cEdCondition::m_bPercent),
  };
}

// Copies the stored operand fields so StatusTable can pick the lists that hold the stored values.
ConditionTable cStatusCondPage::Table() {
  const cEdCondition& c = Condition();
  StatusOperandsShown stored;
  stored.leftType = c.m_nLeftType;
  stored.actor = c.m_nActor;
  stored.item = c.m_nItem;
  stored.leftVarKind = c.m_nLeftVarKind;
  stored.rightType = c.m_nRightType;
  stored.rightActor = c.m_nRightActor;
  stored.rightItem = c.m_nRightItem;
  stored.rightVarKind = c.m_nRightVarKind;
  return StatusTable(m_Rows, &m_vActors, stored);
}

// This looks controls up in m_Bound, so the table's controls must already be bound; a part whose
// id is not bound comes back null.
void cStatusCondPage::AttachOwn() {
  AttachControl(this, m_LeftRename);
  AttachControl(this, m_RightRename);
  cStatusOperandControls::Parts parts;
  parts.leftType = ComboAt<int8_t>(IDC_LEFT_TYPE);
  parts.actor = ComboAt<int8_t>(IDC_LEFT_ACTOR);
  parts.item = ComboAt<int8_t>(IDC_LEFT_ITEM);
  parts.leftVarKind = ComboAt<int8_t>(IDC_LEFT_VAR_KIND);
  parts.leftVar = ComboAt<int16_t>(IDC_LEFT_VAR);
  parts.rightType = ComboAt<int8_t>(IDC_RIGHT_TYPE);
  parts.rightActor = ComboAt<int8_t>(IDC_RIGHT_ACTOR);
  parts.rightItem = ComboAt<int8_t>(IDC_RIGHT_ITEM);
  parts.rightVarKind = ComboAt<int8_t>(IDC_RIGHT_VAR_KIND);
  parts.rightVar = ComboAt<int16_t>(IDC_RIGHT_VAR);
  parts.leftRename = &m_LeftRename.m_Ctrl;
  parts.rightRename = &m_RightRename.m_Ctrl;
  // The three edits are taken as int32_t edit controls, the same type the EditRows bind.
  parts.constant = static_cast<cEditVal<int32_t>*>(m_Bound.Find(IDC_CONSTANT));
  parts.randMin = static_cast<cEditVal<int32_t>*>(m_Bound.Find(IDC_RAND_MIN));
  parts.randMax = static_cast<cEditVal<int32_t>*>(m_Bound.Find(IDC_RAND_MAX));
  // m_Operands keeps a pointer to m_Rows; both are members of this page, so they live and die
  // together.
  m_Operands.Set(parts, &m_Rows);
}

// The left item is handled first so the operand range and the percent check are set, then the
// right variable, and only then the full view.
void cStatusCondPage::InitView() {
  OnItemChange(IDC_LEFT_ITEM);
  OnItemChange(IDC_RIGHT_ITEM);
  UpdateView();
}

// The shown values are turned into a view by a pure function. The page then applies the enables
// and refills the left variable rows and both item lists from that view.
void cStatusCondPage::UpdateView() {
  const StatusOperandsShown shown = m_Operands.Shown();
  const StatusOperandsView view = StatusConditionView(shown);
  cStatusOperandControls::Parts& parts = m_Operands.Controls();
  m_Operands.ApplyEnables(view.enables);
  m_Operands.ShowVarRows(parts.leftVar, view.leftRows);
  m_Operands.ShowItems(parts.item, view.leftItems);
  m_Operands.ShowItems(parts.rightItem, view.rightItems);
  // The right variable follows the right item as the refill left it.
  m_Operands.UpdateRightVar();
}

// A left item change counts only while the left side is a status item. A right item change only
// refreshes the right variable, and only while the right side is a status item.
void cStatusCondPage::OnItemChange(unsigned id) {
  const StatusOperandsShown shown = m_Operands.Shown();
  if (id == IDC_LEFT_ITEM && shown.leftType != kLeftStatus) return;
  if (id == IDC_RIGHT_ITEM) {
    if (shown.rightType == kRightStatus) m_Operands.UpdateRightVar();
    return;
  }
  // Sets the right operand's range from the left item. The percent check is enabled only when that
  // range allows a percentage; otherwise it is unticked, so OK writes 0.
  m_Operands.UpdateLeftVar();
  const OperandRange range = OperandRangeOf(shown.item);
  m_Operands.SetOperandRange(shown.rightType, range);
  if (cControl* percent = m_Bound.Find(IDC_PERCENT)) {
    percent->Enable(range.percent ? 1 : 0);
    if (!range.percent) static_cast<cCheck<uint8_t>*>(percent)->SetCheck(0);
  }
  // Until the window is initialised, the remembered item is neither compared nor changed. Example:
  // remembered is -1 and the user picks left item 3, so the values are reshown and 3 is
  // remembered; choosing 3 again on a later page reshows nothing.
  if (!m_bInitialised) return;
  int& remembered = RememberedLeftItem();
  if (shown.item != remembered) {
    m_Operands.ReshowValues();
    remembered = shown.item;
  }
}

bool cStatusCondPage::OwnCommand(WORD id, WORD code) {
  // The operand controls take their own commands and call back here when an item combo changes.
  return m_Operands.OnCommand(this, id, code, [this](WORD item) { OnItemChange(item); });
}

// ---- the state pages ----

cStatus2CondPage::cStatus2CondPage(WORD templateId, cDialog* owner,
                                   const ItemEditContext* context, cWndManager* manager,
                                   cControl* list, int centreOnList)
    : cConditionPage(templateId, owner, context, manager, list, centreOnList,
                     cEdCondition::kStatus2) {
  // When StateItemRows returns false for the stored actor, the rows of actor 0 are built instead.
  // The value rows always follow the stored actor and item, and the calls write the offsets the
  // table then binds with.
  FillActorCombo(m_vActors, 1);
  const cEdCondition& c = Condition();
  if (!StateItemRows(c.m_nActor, kConditionFirstState, m_vItems, &m_nItemOffset)) {
    StateItemRows(0, kConditionFirstState, m_vItems, &m_nItemOffset);
  }
  StateValueRows(c.m_nActor, c.m_nItem, m_vValues, &m_nValueOffset);
}

// Static; the template check passes offsets 1 and 0, the same as the member defaults.
ConditionTable cStatus2CondPage::Status2Table(const std::vector<std::string>* actors,
                                              const std::vector<std::string>* items,
                                              int itemOffset,
                                              const std::vector<std::string>* values,
                                              int valueOffset) {
  return {
      RowsCombo(IDC_STATE_ACTOR, &cEdCondition::m_nActor, actors, 0),
      RowsCombo(IDC_STATE_ITEM, &cEdCondition::m_nItem, items, itemOffset),
      ComboRow(IDC_STATE_VALUE, &cEdCondition::m_nIndex, nullptr,
               static_cast<int16_t>(valueOffset), values),
      ComboRow(IDC_STATE_COMPARE, &cEdCondition::m_nCompare, CompareWords, int8_t{0}),
  };
}

ConditionTable cStatus2CondPage::Table() {
  return Status2Table(&m_vActors, &m_vItems, m_nItemOffset, &m_vValues, m_nValueOffset);
}

void cStatus2CondPage::InitView() {
  UpdateValues();
  UpdateView();
}

// The item combo is refilled only when StateItemRows returns true for the shown actor. The values
// are refreshed in every case.
void cStatus2CondPage::UpdateView() {
  cComboRef item = ComboAt<int8_t>(IDC_STATE_ITEM);
  const int actor = ComboAt<int8_t>(IDC_STATE_ACTOR).Value();
  if (StateItemRows(actor, kConditionFirstState, m_vItems, &m_nItemOffset)) {
    item.ShowRows(&m_vItems, m_nItemOffset);
  }
  UpdateValues();
}

// Both keys are read from the combos as shown, not from the condition, so the values follow edits
// that are not yet stored.
void cStatus2CondPage::UpdateValues() {
  const int actor = ComboAt<int8_t>(IDC_STATE_ACTOR).Value();
  const int item = ComboAt<int8_t>(IDC_STATE_ITEM).Value();
  if (StateValueRows(actor, item, m_vValues, &m_nValueOffset)) {
    ComboAt<int16_t>(IDC_STATE_VALUE).ShowRows(&m_vValues, m_nValueOffset);
  }
}

// Only an item selection change is taken here; every other command falls through to the base.
bool cStatus2CondPage::OwnCommand(WORD id, WORD code) {
  if (id != IDC_STATE_ITEM || code != CBN_SELCHANGE) return false;
  UpdateValues();
  return true;
}

cStatus3CondPage::cStatus3CondPage(WORD templateId, cDialog* owner,
                                   const ItemEditContext* context, cWndManager* manager,
                                   cControl* list, int centreOnList)
    : cConditionPage(templateId, owner, context, manager, list, centreOnList,
                     cEdCondition::kStatus3) {
  FillActorCombo(m_vActors, 0);
}

// Static; the actor list is the only input, and the situation and comparison lists are fixed.
ConditionTable cStatus3CondPage::Status3Table(const std::vector<std::string>* actors) {
  return {
      RowsCombo(IDC_STATE_ACTOR, &cEdCondition::m_nActor, actors, 0),
      ComboRow(IDC_STATE_ITEM, &cEdCondition::m_nItem, SituationNames, int8_t{0}),
      ComboRow(IDC_STATE_COMPARE, &cEdCondition::m_nCompare, StateCompareWords, int8_t{0}),
  };
}

ConditionTable cStatus3CondPage::Table() { return Status3Table(&m_vActors); }

cDistanceCondPage::cDistanceCondPage(WORD templateId, cDialog* owner,
                                     const ItemEditContext* context, cWndManager* manager,
                                     cControl* list, int centreOnList)
    : cConditionPage(templateId, owner, context, manager, list, centreOnList,
                     cEdCondition::kDistance) {}

// The actor names come from ActorNames, not from the open data window. The distance edit runs from
// 0 to 40.
ConditionTable cDistanceCondPage::DistanceTable() {
  return {
      ComboRow(IDC_DISTANCE_ACTOR, &cEdCondition::m_nActor, ActorNames, int8_t{0}),
      ComboRow(IDC_DISTANCE_DIRECTION, &cEdCondition::m_nDirection, DistanceKindNames,
               int8_t{0}),
      EditRow(IDC_DISTANCE_VALUE, &cEdCondition::m_nValue, 0, int32_t{kDistanceMax},
              IDC_DISTANCE_VALUE_SPIN, 1),
      ComboRow(IDC_DISTANCE_COMPARE, &cEdCondition::m_nCompare, WithinNames, int8_t{0}),
  };
}

// ---- the template check ----

std::vector<BindingTableInfo> ConditionBindingTables() {
  // Empty rows and default operands are enough because only the control ids of each table are
  // used.
  const std::vector<std::string> rows;
  const StatusOperandRows operands;
  // Appends the page's extra buttons and then the canvas after the table's ids.
  auto withButtons = [](const ConditionTable& table, std::vector<uint16_t> others) {
    std::vector<uint16_t> ids = TableIds(table);
    ids.insert(ids.end(), others.begin(), others.end());
    ids.push_back(IDC_COND_CANVAS);
    return ids;
  };
  // The loop relies on the kind button ids being consecutive: 1267 to 1273 inclusive gives seven
  // buttons.
  std::vector<uint16_t> chooser = {IDC_COND_CANVAS};
  for (int id = IDC_KIND_COMMON_VAR; id <= IDC_KIND_DISTANCE; ++id) {
    chooser.push_back(static_cast<uint16_t>(id));
  }
  const std::vector<uint16_t> okCancel = {IDC_COND_OK, IDC_COND_CANCEL};
  // The rename ids are added only for the pages whose AttachOwn attaches those buttons.
  std::vector<uint16_t> renameOkCancel = okCancel;
  renameOkCancel.push_back(IDC_VAR_RENAME);
  std::vector<uint16_t> statusOthers = okCancel;
  statusOthers.push_back(IDC_LEFT_RENAME);
  statusOthers.push_back(IDC_RIGHT_RENAME);
  // The character page passes null rows, the same as its Table, so its combo binds CharaVarNames.
  return {
      {IDD_CONDITION, "条件", chooser},
      {IDD_COMMON_VAR_COND, "コモン変数条件",
       withButtons(cVarCondPage::VarTable(IDC_COMMON_VAR, &rows), renameOkCancel)},
      {IDD_STAGE_VAR_COND, "ステージ変数条件",
       withButtons(cVarCondPage::VarTable(IDC_STAGE_VAR, &rows), renameOkCancel)},
      {IDD_CHARA_VAR_COND, "キャラ変数条件",
       withButtons(cVarCondPage::VarTable(IDC_CHARA_VAR, nullptr), okCancel)},
      {IDD_STATUS_COND, "ステータス条件",
       withButtons(cStatusCondPage::StatusTable(operands, &rows, StatusOperandsShown()),
                   statusOthers)},
      {IDD_STATUS2_COND, "ステータス条件2",
       withButtons(cStatus2CondPage::Status2Table(&rows, &rows, 1, &rows, 0), okCancel)},
      {IDD_STATUS3_COND, "ステータス条件3",
       withButtons(cStatus3CondPage::Status3Table(&rows), okCancel)},
      {IDD_DISTANCE_COND, "距離条件", withButtons(cDistanceCondPage::DistanceTable(), okCancel)},
  };
}
