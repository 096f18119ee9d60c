/*
 * Applies the formation and shot move-type rules to a page's controls. A cRelabelGroup reads its
 * combo's current position, runs the page's hook with that kind, then asks the relabel engine for
 * the step and writes the step's labels, enables, ranges and, on a reset, the values into the
 * three bound edits.
 */
#include "editor/flow/formation_group.h"

#include "editor/controls/number_edit.h"

namespace {

// The selection of a combo box of the page (its position; -1 for none).
int SelectedPosition(HWND page, uint16_t id) {
  // CB_GETCURSEL gives -1 with nothing selected, and that kind still reaches the hook and engine.
  return static_cast<int>(::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0));
}

void EnableBound(const cBoundControls& bound, uint16_t id, bool on) {
  // A control the page did not bind is skipped.
  if (cControl* control = bound.Find(id)) control->Enable(on ? 1 : 0);
}

constexpr uint16_t kIdcTarget = 1136;
constexpr uint16_t kIdcAimAtTarget = 1063;
constexpr uint16_t kIdcShiftByAngle = 1062;

}  // namespace
const RelabelGroupIds kFormationGroupIds = {12641, {1041, 1042, 1043}, {1151, 1152, 1153}};
const RelabelGroupIds kShotMoveGroupIds = {1265, {1044, 1058, 1060}, {1154, 1155, 1156}};

void cRelabelGroup::Apply(HWND page, const cBoundControls& bound) {
  const int kind = SelectedPosition(page, m_Ids.combo);
  // The hook runs before the relabel, so its enables are set whatever the step holds.
  if (extraRules) extraRules(page, bound, kind);
  const KindRelabelStep step = m_Relabel.Apply(kind, true, true);
  // At most three params, matching the three label and edit ids.
  for (size_t i = 0; i < step.params.size() && i < 3; ++i) {
    const RelabelledParam& param = step.params[i];
    ::SetDlgItemTextA(page, m_Ids.labels[i], param.label.c_str());
    auto* edit = static_cast<cEditVal<int16_t>*>(bound.Find(m_Ids.edits[i]));
    // The label is still set when its edit is unbound.
    if (!edit) continue;
    edit->Enable(param.enabled ? 1 : 0);
    edit->SetRange(static_cast<int16_t>(param.minimum), static_cast<int16_t>(param.maximum));
    // Without a reset, the stored value stays, only clamped by the new range.
    if (step.resetValues) edit->SetValue(static_cast<int16_t>(param.value));
  }
}

cRelabelGroup FormationGroup(bool shotRules) {
  cRelabelGroup group(FormationRelabel(), kFormationGroupIds);
  // shotRules is captured by value, so the returned group keeps it.
  group.extraRules = [shotRules](HWND page, const cBoundControls& bound, int formation) {
    EnableBound(bound, kIdcTarget, FormationTargetEnabled(formation));
    if (!shotRules) return;
    const FormationAngleChecks checks = FormationAngleChecksOf(formation);
    EnableBound(bound, kIdcAimAtTarget, checks.aimEnabled);
    // An aimValue of -1 leaves the check as the author set it.
    if (checks.aimValue >= 0) {
      ::CheckDlgButton(page, kIdcAimAtTarget, checks.aimValue ? BST_CHECKED : BST_UNCHECKED);
    }
    EnableBound(bound, kIdcShiftByAngle, checks.shiftEnabled);
  };
  return group;
}

cRelabelGroup ShotMoveGroup() { return cRelabelGroup(ShotMoveRelabel(), kShotMoveGroupIds); }
