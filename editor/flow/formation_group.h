#pragma once
// The formation group of the shot and summon pages (formation combo 12641, its three
// parameter edits 1041 to 1043 under the labels 1151 to 1153, and the target combo 1136)
// and the shot's move-type group (combo 1265, edits 1044, 1058, 1060 under the labels
// 1154 to 1156). Each relabels its three edits by the kind chosen, over the relabel
// engine of the effect pages (editor/objects/kind_relabel.h): opening a page keeps the
// stored parameters, clamped into the ranges of the stored kind, and only a change of
// the kind by the author gives the edits that kind's defaults. The shot page adds the
// rules of its two angle checks (1063, 1062) through the group's hook.

#include <windows.h>

#include <cstdint>
#include <functional>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/formation_rules.h"

// The ids of one relabelled group.
struct RelabelGroupIds {
  uint16_t combo;
  uint16_t edits[3];
  uint16_t labels[3];
};
extern const RelabelGroupIds kFormationGroupIds;
extern const RelabelGroupIds kShotMoveGroupIds;

// One relabelled group of a page. The page binds the combo and the three edits (16-bit
// number edits over the record's parameters) in its table, and calls Apply in its
// OnInit and after initialisation on every command message from the combo.
class cRelabelGroup {
 public:
  cRelabelGroup(const KindRelabelTable& table, const RelabelGroupIds& ids)
      : m_Relabel(table), m_Ids(ids) {}

  // Relabels the edits by the kind now selected in the combo; the edits take the kind's
  // defaults when another kind was shown before. Runs the hook with that kind first.
  void Apply(HWND page, const cBoundControls& bound);
  int LastShown() const { return m_Relabel.LastApplied(); }
  const RelabelGroupIds& Ids() const { return m_Ids; }

  // The page's own rules of the kind (enables, checks), run at every Apply.
  std::function<void(HWND page, const cBoundControls& bound, int kind)> extraRules;

 private:
  cKindRelabel m_Relabel;
  RelabelGroupIds m_Ids;
};

// The formation group: the target combo by the formation, and with shotRules the shot
// page's angle checks.
cRelabelGroup FormationGroup(bool shotRules);
// The shot's move-type group: no further rules.
cRelabelGroup ShotMoveGroup();
