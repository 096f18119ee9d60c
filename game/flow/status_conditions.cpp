// Condition kinds 4 to 7 on a live character: "ステータス条件", "ステータス条件2",
// "ステータス条件3" and "距離条件".
#include "game/flow/chara_host.h"
#include "game/flow/status.h"
#include "game/play/chara.h"
#include "game/play/conditions.h"
#include "game/play/play_globals.h"
#include "project/condition.h"

namespace {

// The character of a condition's actor (0 self, 1 target); null for the system or a
// missing target.
cChara* ActorChara(cChara& subject, int actor) {
  // Any actor other than 0 or 1, the system included, gives null, and the conditions below treat
  // null as false.
  if (actor == kActorSelf) return &subject;
  if (actor == kActorTarget) return subject.m_pTarget;
  return nullptr;
}

// Only position and size fill the box, and both margins stay 0, so the distance condition narrows
// neither object's extent.
cDistanceBox BoxOf(const cChara& chara) {
  cDistanceBox box;
  box.x = cAxisExtent{chara.m_dX, static_cast<double>(chara.m_nWidth), 0};
  box.y = cAxisExtent{chara.m_dY, static_cast<double>(chara.m_nHeight), 0};
  return box;
}

}  // namespace

// Kind 4 goes through a cCharaHost on the subject, the same host the status command uses.
int EvalValueCondition(const cEdCondition& condition, cChara& subject) {
  cCharaHost host(subject);
  return EvalValueConditionOn(condition, host);
}

int EvalStatus2Condition(cChara& subject, const cEdCondition& condition) {
  // The condition's item selects the flag, and its index is the operand compared under the
  // condition's comparison code.
  const int flag = condition.m_nItem;
  int32_t value;
  if (condition.m_nActor == kActorSystem) {
    // For the system only items 0 and 1 (the auto scroll) exist; any other item is false.
    if (flag != 0 && flag != 1) return 0;
    value = AutoScrollOn(flag);
  } else {
    const cChara* chara = ActorChara(subject, condition.m_nActor);
    if (chara == nullptr) return 0;
    const cEdChara& type = chara->m_Type;
    // Items 1 to 6 follow flags 1 to 6 of the flag command, and item 0 or any item above 6 is
    // false. Transparency and scroll sync are read back as signed bytes, the way the flag command
    // stores them.
    switch (flag) {
      case 1: value = static_cast<int8_t>(type.m_bTransparent); break;
      case 2: value = type.m_bFixDirection; break;
      case 3: value = type.m_nFly; break;
      case 4: value = type.m_nInvincible; break;
      case 5: value = type.m_nGiant; break;
      case 6: value = static_cast<int8_t>(type.m_bScrollSync); break;
      default: return 0;
    }
  }
  return CompareByOp(value, condition.m_nIndex, condition.m_nCompare);
}

int EvalStatus3Condition(cChara& subject, const cEdCondition& condition) {
  const cChara* chara = ActorChara(subject, condition.m_nActor);
  if (chara == nullptr) return 0;
  bool holds;
  switch (condition.m_nItem) {
    // Item 0 is facing left and 1 facing right. Item 2 is on the ground: not flying, and either
    // standing or neither jumping nor airborne. Item 3 is on screen, read from the on-screen flag
    // for a computer character and from IsInView for the player.
    case 0: holds = !chara->m_bFacingRight; break;
    case 1: holds = chara->m_bFacingRight != 0; break;
    case 2:
      holds = !chara->m_bFlying &&
              (chara->IsStanding() || (!chara->m_bJumping && !chara->m_bAirborne));
      break;
    case 3: holds = chara->m_nComputer ? chara->m_bOnScreen != 0 : chara->IsInView() != 0; break;
    default: return 0;
  }
  // Compare 0 keeps the result, 1 negates it, and any other code is false.
  if (condition.m_nCompare == 0) return holds ? 1 : 0;
  if (condition.m_nCompare == 1) return holds ? 0 : 1;
  return 0;
}

int EvalDistanceCondition(cChara& subject, const cEdCondition& condition) {
  // Actor 0 measures against player 1 and any other actor against the subject's target, where a
  // missing target is false. The condition's direction is the distance type and its value the
  // distance in half blocks.
  const cChara* other = condition.m_nActor == 0 ? &P1() : subject.m_pTarget;
  if (other == nullptr) return 0;
  return EvalDistance(condition.m_nDirection, condition.m_nCompare, condition.m_nValue,
                      BoxOf(subject), subject.m_bFacingRight != 0, BoxOf(*other));
}
