/*
 * Sets the starting values of a newly inserted condition by its kind, and decides when the
 * distance kind may be chosen.
 */
#include "editor/flow/condition_kinds.h"

void SetNewConditionValues(cEdCondition& condition, int kind) {
  switch (kind) {
    case cEdCondition::kCommonVar:
    case cEdCondition::kStageVar:
    case cEdCondition::kCharaVar:
      condition.m_nIndex = 1;
      break;
    case cEdCondition::kStatus:
      condition.m_nIndex = 1;
      condition.m_nRightIndex = 1;
      break;
    case cEdCondition::kStatus2:
      condition.m_nItem = 1;
      break;
    case cEdCondition::kDistance:
      condition.m_nValue = 10;
      break;
    // Any other kind, status 3 included, keeps the values the condition already held.
    default:
      break;
  }
}

bool DistanceChoiceEnabled(int allowDistance, int editLayer) {
  // Any nonzero allowDistance enables the distance kind, whatever the layer.
  return allowDistance != 0 || editLayer == 1;
}
