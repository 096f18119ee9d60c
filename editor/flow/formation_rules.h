#pragma once
// The rules of the formation and shot move-type choices, apart from the windows: each
// kind's three parameters (label, range, default) for the relabel engine
// (editor/objects/kind_relabel.h), the target combo's enable and the shot page's angle
// checks. formation_group.h applies them to a page.

#include <cstdint>

#include "editor/objects/kind_relabel.h"

// The kinds shown last before a page relabelled anything.
constexpr int kRelabelNoneShown = 255;

// The descriptor of parameter 1 to 3 of a formation (0 to 5) or a shot move type (0 to
// 9); a kind outside the table (a stored byte from a file) has three empty descriptors.
const EffectParamInfo& FormationParam(int formation, int param);
const EffectParamInfo& ShotMoveParam(int moveType, int param);
KindRelabelTable FormationRelabel();
KindRelabelTable ShotMoveRelabel();

// The target combo 1136 is enabled for "落雷" and "包囲".
bool FormationTargetEnabled(int formation);

// The shot page's angle checks under a formation: "ターゲットを狙って角度を設定" (1063) is
// enabled for 0 to 2, checked and disabled for 3 and 5, cleared and disabled for 4;
// "角度に応じて発射位置を変更" (1062) is enabled for 0 and 2 only. A formation outside the
// table leaves 1063 as it is and disables both.
struct FormationAngleChecks {
  bool aimEnabled = false;
  int aimValue = -1;  // -1 keeps the check, 0 clears it, 1 checks it
  bool shiftEnabled = false;
};
FormationAngleChecks FormationAngleChecksOf(int formation);
