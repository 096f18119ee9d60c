/*
 * Drives the operand controls of a status page. StatusOperandRows holds the item names and
 * numbered variable names the combos show. After Set, cStatusOperandControls holds the page's
 * combos, edits and rename buttons. It reads their values as a StatusOperandsShown, enables
 * controls by id, and refills the item and variable combos from views computed elsewhere. It also
 * sets the ranges of the constant edits and renames variables. Set must run before the other
 * methods reach the page's controls. The rows pointer belongs to the page and is checked for null
 * before use.
 */
#include "editor/flow/status_operand_controls.h"

#include "editor/controls/value_helpers.h"
#include "editor/flow/condition_rc.h"
#include "editor/flow/variable_rename.h"
#include "editor/shell/project_load.h"
#include "project/condition.h"
#include "project/expr_vocab.h"
#include "project/stage.h"

void StatusOperandRows::Build() {
  charaItems.clear();
  // The names keep the order of their tables, so row i is status item i.
  for (const StatusItemInfo& info : CharaStatusItems) charaItems.emplace_back(info.name);
  systemItems.clear();
  for (const StatusItemInfo& info : SystemStatusItems) systemItems.emplace_back(info.name);
  MakeNumberedNames(common, CommonVariableNames());
  // Rebuilt from the current stage, so a page built after a change of stage shows that stage's
  // names.
  MakeNumberedNames(stage, CurrentStage().m_vValInfo);
}

const std::vector<std::string>* StatusOperandRows::Items(ItemList list) const {
  if (list == ItemList::kChara) return &charaItems;
  if (list == ItemList::kSystem) return &systemItems;
  // Any other list, such as kKeep, gives null, and ShowItems then leaves the combo as it is.
  return nullptr;
}

const std::vector<std::string>* StatusOperandRows::Variables(VarRows rows) const {
  if (rows == VarRows::kCommon) return &common;
  if (rows == VarRows::kStage) return &stage;
  return nullptr;
}

ItemList InitialItems(int actor) {
  const ItemList list = ItemListOf(actor);
  // kKeep means the shown rows stay, but at the start there are none, so the character items are
  // used.
  return list == ItemList::kKeep ? ItemList::kChara : list;
}

VarRows InitialVarRows(const VarSideView& view, int varKind) {
  // The view's own rows win; otherwise the stored variable kind decides, and a kind that names no
  // list falls back to the common names.
  if (view.rows != VarRows::kKeep) return view.rows;
  const VarRows byKind = VarRowsOfKind(varKind);
  return byKind == VarRows::kKeep ? VarRows::kCommon : byKind;
}

void cStatusOperandControls::Set(const Parts& parts, StatusOperandRows* rows) {
  m_Parts = parts;
  // The rows pointer is not owned; ShowItems, ShowVarRows and Rename skip their list refills while
  // it is null.
  m_lpRows = rows;
}

StatusOperandsShown cStatusOperandControls::Shown() const {
  // Each combo gives its stored value rather than its row index; the variable numbers and edits
  // are not part of the result.
  StatusOperandsShown shown;
  shown.leftType = m_Parts.leftType.Value();
  shown.actor = m_Parts.actor.Value();
  shown.item = m_Parts.item.Value();
  shown.leftVarKind = m_Parts.leftVarKind.Value();
  shown.rightType = m_Parts.rightType.Value();
  shown.rightActor = m_Parts.rightActor.Value();
  shown.rightItem = m_Parts.rightItem.Value();
  shown.rightVarKind = m_Parts.rightVarKind.Value();
  return shown;
}

cControl* cStatusOperandControls::ControlOf(uint16_t id) {
  // Unmapped ids give null, so ApplyEnables skips them and the page enables those controls itself.
  switch (id) {
    case IDC_LEFT_TYPE: return m_Parts.leftType.Control();
    case IDC_LEFT_ACTOR: return m_Parts.actor.Control();
    case IDC_LEFT_ITEM: return m_Parts.item.Control();
    case IDC_LEFT_VAR_KIND: return m_Parts.leftVarKind.Control();
    case IDC_LEFT_VAR: return m_Parts.leftVar.Control();
    case IDC_LEFT_RENAME: return m_Parts.leftRename;
    case IDC_RIGHT_TYPE: return m_Parts.rightType.Control();
    case IDC_CONSTANT: return m_Parts.constant;
    case IDC_RAND_MIN: return m_Parts.randMin;
    case IDC_RAND_MAX: return m_Parts.randMax;
    case IDC_RIGHT_ACTOR: return m_Parts.rightActor.Control();
    case IDC_RIGHT_ITEM: return m_Parts.rightItem.Control();
    case IDC_RIGHT_VAR_KIND: return m_Parts.rightVarKind.Control();
    case IDC_RIGHT_VAR: return m_Parts.rightVar.Control();
    case IDC_RIGHT_RENAME: return m_Parts.rightRename;
    default: return nullptr;
  }
}

void cStatusOperandControls::ApplyEnables(
    const std::vector<std::pair<uint16_t, bool>>& enables) {
  for (const auto& state : enables) {
    if (cControl* control = ControlOf(state.first)) control->Enable(state.second ? 1 : 0);
  }
}

void cStatusOperandControls::ShowItems(cComboRef& combo, ItemList list) {
  if (m_lpRows) {
    // Item rows store from 0.
    if (const std::vector<std::string>* items = m_lpRows->Items(list)) combo.ShowRows(items, 0);
  }
}

void cStatusOperandControls::ShowVarRows(cComboRef& combo, VarRows rows) {
  if (rows == VarRows::kCharaVars) {
    // Character variable names come from the fixed vocabulary; both kinds of variable rows store
    // from 1.
    combo.ShowItems(CharaVarNames, 1);
  } else if (m_lpRows) {
    if (const std::vector<std::string>* list = m_lpRows->Variables(rows)) combo.ShowRows(list, 1);
  }
}

void cStatusOperandControls::UpdateLeftVar() {
  const VarSideView view = LeftVarView(Shown());
  // The view decides separately whether the combo and the rename button are enabled.
  m_Parts.leftVar.Enable(view.combo);
  if (m_Parts.leftRename) m_Parts.leftRename->Enable(view.rename ? 1 : 0);
  ShowVarRows(m_Parts.leftVar, view.rows);
}

void cStatusOperandControls::UpdateRightVar() {
  const VarSideView view = RightVarView(Shown());
  m_Parts.rightVar.Enable(view.combo);
  if (m_Parts.rightRename) m_Parts.rightRename->Enable(view.rename ? 1 : 0);
  ShowVarRows(m_Parts.rightVar, view.rows);
}

void cStatusOperandControls::SetOperandRange(int rightType, const OperandRange& range) {
  // Other right types keep their ranges; for a random range both ends get the same bounds.
  if (rightType == kRightConstant) {
    if (m_Parts.constant) m_Parts.constant->SetRange(range.min, range.max);
  } else if (rightType == kRightRandom) {
    if (m_Parts.randMin) m_Parts.randMin->SetRange(range.min, range.max);
    if (m_Parts.randMax) m_Parts.randMax->SetRange(range.min, range.max);
  }
}

void cStatusOperandControls::ReshowValues() {
  // Edits that were not found are skipped.
  for (cEditVal<int32_t>* edit : {m_Parts.constant, m_Parts.randMin, m_Parts.randMax}) {
    if (edit) edit->OnUpdate();
  }
}

int cStatusOperandControls::Rename(cDialog* page, bool left) {
  cComboRef& combo = left ? m_Parts.leftVar : m_Parts.rightVar;
  const cControl* button = left ? m_Parts.leftRename : m_Parts.rightRename;
  const int number = combo.Value();
  // Variable rows store from 1, so 0 or less means no variable is chosen; the beep is the only
  // feedback, and -1 tells the caller that nothing changed.
  if (number <= 0) {
    ::MessageBeep(MB_OK);
    return -1;
  }
  const int kind = left ? m_Parts.leftVarKind.Value() : m_Parts.rightVarKind.Value();
  // Only common (0) and stage (1) variables can be renamed; any other kind returns -1.
  cVector<cEdValInfo>* list = kind == 0   ? &CommonVariableNames()
                              : kind == 1 ? &CurrentStage().m_vValInfo
                                          : nullptr;
  if (!list || !RenameVariable(page, *list, number, button)) return -1;
  // Rebuilds the numbered names so that the new name shows, then refills the combo from them; the
  // returned kind tells the caller which list changed.
  if (m_lpRows) MakeNumberedNames(kind == 0 ? m_lpRows->common : m_lpRows->stage, *list);
  ShowVarRows(combo, kind == 0 ? VarRows::kCommon : VarRows::kStage);
  return kind;
}

// The item and rename ids the class exposes, taken from condition_rc.h.
const WORD cStatusOperandControls::kLeftItemId = IDC_LEFT_ITEM;
const WORD cStatusOperandControls::kRightItemId = IDC_RIGHT_ITEM;
const WORD cStatusOperandControls::kLeftRenameId = IDC_LEFT_RENAME;
const WORD cStatusOperandControls::kRightRenameId = IDC_RIGHT_RENAME;
