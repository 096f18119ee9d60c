/*
 * Evaluates appearance and start conditions against a subject. Variable conditions compare one
 * entry of the common, stage or character variable vector. Status and distance conditions go to
 * the flow interpreter's tests of the subject character. EvalConditions combines a list by "all"
 * or "any", and CheckOwnerConditions adds the empty-list and sticky rules, keeping the held flag
 * in storage the caller owns.
 */
#include "game/play/conditions.h"

#include "game/play/flow_services.h"
#include "project/condition.h"

namespace {

int CompareVariable(cVector<int32_t>* vars, const cEdCondition& condition) {
  // A missing variable vector makes the condition false rather than an error.
  if (vars == nullptr) return 0;
  return CompareByOp((*vars)[condition.m_nIndex], condition.m_nValue, condition.m_nCompare);
}

}  // namespace

int EvalCondition(const cEdCondition& condition, const cConditionSubject& subject) {
  switch (condition.m_nKind) {
    case cEdCondition::kCommonVar: return CompareVariable(subject.pCommonVars, condition);
    case cEdCondition::kStageVar: return CompareVariable(subject.pStageVars, condition);
    case cEdCondition::kCharaVar: return CompareVariable(subject.pCharaVars, condition);
    default: break;
  }
  // Every non-variable kind, including an unknown one, needs the subject character and is false
  // without it.
  if (subject.pChara == nullptr) return 0;
  cChara& chara = *subject.pChara;
  switch (condition.m_nKind) {
    case cEdCondition::kStatus: return EvalValueCondition(condition, chara) != 0;
    case cEdCondition::kStatus2: return EvalStatus2Condition(chara, condition) != 0;
    case cEdCondition::kStatus3: return EvalStatus3Condition(chara, condition) != 0;
    case cEdCondition::kDistance: return EvalDistanceCondition(chara, condition) != 0;
    default: return 0;
  }
}

int EvalConditions(const cVector<cEdCondition>& list, int mode,
                   const cConditionSubject& subject) {
  if (mode == 0) {
    for (const cEdCondition& condition : list) {
      if (!EvalCondition(condition, subject)) return 0;
    }
    return 1;
  }
  if (mode == 1) {
    for (const cEdCondition& condition : list) {
      if (EvalCondition(condition, subject)) return 1;
    }
    return 0;
  }
  return 0;
}

int CheckOwnerConditions(const cVector<cEdCondition>& list, int mode, int sticky,
                         int32_t& held, const cConditionSubject& subject) {
  if (list.empty()) return 1;
  // Once held is set, a sticky owner skips evaluation; this function sets held but never clears
  // it.
  if (sticky && held) return 1;
  int result = EvalConditions(list, mode, subject);
  if (result == 1) held = 1;
  return result;
}
