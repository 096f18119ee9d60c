/*
 * Turns the values the status operand controls show into what the pages should do with them, with
 * no window code. StatusConditionView builds an ordered list of (control id, enabled) pairs and
 * picks each side's item list and variable rows from ItemListOf and the side views.
 * StatusOperationView starts from that list and adjusts it for the operation page.
 * StatusOperationItemEnables adds the enables that the left status item decides. Because a control
 * can appear more than once in a list, readers take the last pair for an id.
 */
#include "editor/flow/status_operands.h"

#include <initializer_list>
#include <iterator>

#include "project/condition.h"

namespace {

bool IsCharaActor(int actor) { return actor == 0 || actor == 1; }

// Appends one pair per id, all with the same state, after whatever the list already holds. Nothing
// is removed, so a later pair for the same id overrides an earlier one only through Enabled's
// last-wins reading.
void Set(std::vector<std::pair<uint16_t, bool>>& enables, std::initializer_list<uint16_t> ids,
         bool on) {
  for (uint16_t id : ids) enables.emplace_back(id, on);
}

}  // namespace

VarRows VarRowsOfKind(int varKind) {
  if (varKind == 0) return VarRows::kCommon;
  if (varKind == 1) return VarRows::kStage;
  return VarRows::kKeep;
}

VarSideView LeftVarView(const StatusOperandsShown& shown) {
  // Item 0 of a status operand whose actor is anything but 2 shows the character variables, with
  // the combo on and no rename. Example: actor 1, item 0 gives {true, false, kCharaVars}. Actor 2,
  // item 0 falls through, and because the side is a status it gives all off with the rows kept.
  if (shown.leftType == kLeftStatus && shown.actor != 2 && shown.item == 0) {
    return {true, false, VarRows::kCharaVars};
  }
  if (shown.leftType != kLeftVariable) return {false, false, VarRows::kKeep};
  return {true, true, VarRowsOfKind(shown.leftVarKind)};
}

VarSideView RightVarView(const StatusOperandsShown& shown) {
  if (shown.rightType == kRightStatus && shown.rightActor != 2 && shown.rightItem == 0) {
    return {true, false, VarRows::kCharaVars};
  }
  if (shown.rightType != kRightVariable) return {false, false, VarRows::kKeep};
  return {true, true, VarRowsOfKind(shown.rightVarKind)};
}

ItemList ItemListOf(int actor) {
  if (IsCharaActor(actor)) return ItemList::kChara;
  if (actor == 2) return ItemList::kSystem;
  return ItemList::kKeep;
}

bool RightOperandEnables(int rightType, std::vector<std::pair<uint16_t, bool>>& enables) {
  switch (rightType) {
    case kRightConstant:
      Set(enables, {IDC_CONSTANT}, true);
      Set(enables, {IDC_RAND_MIN, IDC_RAND_MAX, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM, IDC_RIGHT_VAR_KIND}, false);
      return true;
    case kRightRandom:
      Set(enables, {IDC_RAND_MIN, IDC_RAND_MAX}, true);
      Set(enables, {IDC_CONSTANT, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM, IDC_RIGHT_VAR_KIND}, false);
      return true;
    case kRightStatus:
      Set(enables, {IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM}, true);
      Set(enables, {IDC_CONSTANT, IDC_RAND_MIN, IDC_RAND_MAX, IDC_RIGHT_VAR_KIND}, false);
      return true;
    case kRightVariable:
      Set(enables, {IDC_RIGHT_VAR_KIND}, true);
      Set(enables, {IDC_CONSTANT, IDC_RAND_MIN, IDC_RAND_MAX, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM}, false);
      return true;
    default:
      return false;
  }
}

bool StatusOperandsView::Has(uint16_t id) const {
  for (const auto& state : enables) {
    if (state.first == id) return true;
  }
  return false;
}

// Scans the whole list rather than stopping at the first match, so the last pair for an id
// decides; an id never set gives false.
bool StatusOperandsView::Enabled(uint16_t id) const {
  bool on = false;
  for (const auto& state : enables) {
    if (state.first == id) on = state.second;
  }
  return on;
}

StatusOperandsView StatusConditionView(const StatusOperandsShown& shown) {
  StatusOperandsView view;
  // The left type first sets the left controls as a block. The IDC_LEFT_VAR and IDC_LEFT_RENAME
  // pairs added below from LeftVarView come later, so they win. Example: status, actor 0, item 0
  // first sets the variable combo off, then sets it on from the view, and Enabled reports it on.
  if (shown.leftType == kLeftStatus) {
    Set(view.enables, {IDC_LEFT_ACTOR, IDC_LEFT_ITEM}, true);
    Set(view.enables, {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME}, false);
  } else if (shown.leftType == kLeftVariable) {
    Set(view.enables, {IDC_LEFT_ACTOR, IDC_LEFT_ITEM}, false);
    Set(view.enables, {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME}, true);
  }
  const VarSideView left = LeftVarView(shown);
  Set(view.enables, {IDC_LEFT_VAR}, left.combo);
  Set(view.enables, {IDC_LEFT_RENAME}, left.rename);
  view.leftRows = left.rows;
  view.leftItems = ItemListOf(shown.actor);
  view.rightItems = ItemListOf(shown.rightActor);
  // An unknown right type adds no pairs, so Has is false for those ids and they are left as they
  // are on the window.
  RightOperandEnables(shown.rightType, view.enables);
  const VarSideView right = RightVarView(shown);
  Set(view.enables, {IDC_RIGHT_VAR}, right.combo);
  Set(view.enables, {IDC_RIGHT_RENAME}, right.rename);
  view.rightRows = right.rows;
  return view;
}

OperandRange OperandRangeOf(int item) {
  OperandRange range;
  // A negative index, or one past the end of CharaStatusItems, returns the defaults: -999999 to
  // 999999 and no percent.
  if (item < 0 || item >= static_cast<int>(std::size(CharaStatusItems))) return range;
  const StatusItemInfo& info = CharaStatusItems[item];
  range.min = info.nOperandMin;
  range.max = info.nOperandMax;
  range.percent = info.bPercentOK != 0;
  range.opPercent = info.bOpPercentOK != 0;
  return range;
}

StatusOperandsView StatusOperationView(const StatusOperandsShown& shown) {
  StatusOperandsView view = StatusConditionView(shown);
  Set(view.enables, {kOpInvincible},
      shown.leftType == kLeftStatus && (shown.actor == 0 || shown.actor == 1));
  // A side that does not show a status keeps its item combo unrefilled, unlike the condition view,
  // which always picks a list by actor.
  if (shown.leftType != kLeftStatus) view.leftItems = ItemList::kKeep;
  if (shown.rightType != kRightStatus) view.rightItems = ItemList::kKeep;
  return view;
}

std::vector<std::pair<uint16_t, bool>> StatusOperationItemEnables(
    const StatusOperandsShown& shown) {
  std::vector<std::pair<uint16_t, bool>> enables;
  // A left variable turns off only the mode and the bar and adds no pair for IDC_PERCENT.
  if (shown.leftType != kLeftStatus) {
    Set(enables, {kOpShowBar, kOpCalcMode}, false);
    return enables;
  }
  const bool chara = shown.actor == 0 || shown.actor == 1;
  // Example: actor 2 with item 1 is not a character actor, so it takes the else branch. The
  // percent check follows the operation percent flag of CharaStatusItems[1], and the mode and bar
  // go off.
  if (chara && (shown.item == 1 || shown.item == 2)) {
    Set(enables, {IDC_PERCENT}, false);
    Set(enables, {kOpCalcMode, kOpShowBar}, true);
  } else {
    Set(enables, {IDC_PERCENT}, OperandRangeOf(shown.item).opPercent);
    Set(enables, {kOpCalcMode, kOpShowBar}, false);
  }
  return enables;
}
