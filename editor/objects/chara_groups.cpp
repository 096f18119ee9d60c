/*
 * Marks each group number 0 to 59 used by a grouped character in the grid; any other number is
 * skipped.
 */
#include "editor/objects/chara_groups.h"

std::array<bool, kCharaGroupCount> UsedCharaGroups(const cVector<cEdChara>& grid) {
  std::array<bool, kCharaGroupCount> used{};
  for (const cEdChara& chara : grid) {
    if (!chara.m_bGroup) continue;
    if (chara.m_nGroupNo >= 0 && chara.m_nGroupNo < kCharaGroupCount) used[chara.m_nGroupNo] = true;
  }
  return used;
}
