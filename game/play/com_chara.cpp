#include "game/play/com_chara.h"

void cActivityState::SetRange(int actionRange) {
  bIgnoreX = actionRange == 2 || actionRange == 3;
  bIgnoreY = actionRange == 1 || actionRange == 3;
  bActivated = 0;
}

int MarkActive(const cGameObject& object, cActivityState& activity, cVector<uint8_t>& marks) {
  activity.bInView = object.IsInViewAxes(activity.bIgnoreX, activity.bIgnoreY);
  if (activity.bInView && activity.bHasGroup) marks[activity.nGroup] = 1;
  return activity.bInView;
}

int IsActive(cGameObject& object, cActivityState& activity, const cVector<uint8_t>& marks,
             int jumping, int airborne) {
  const bool active =
      activity.bInView || (activity.bHasGroup && marks[activity.nGroup] != 0) ||
      (!object.m_bFlying && (jumping || (activity.bActivated && airborne)));
  if (!active) return 0;
  activity.bActivated = 1;
  if (activity.nActionJudge == 1) {
    activity.bIgnoreX = 1;
    activity.bIgnoreY = 1;
  }
  object.UpdateScreenRect();
  return 1;
}
