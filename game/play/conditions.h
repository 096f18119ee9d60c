#pragma once
// Appearance and start conditions: the evaluation of one condition and of a condition
// list, and the rule every owner of a list shares (an empty list holds; a sticky list
// holds for good once it has held).

#include <cstdint>

#include "base/checked.h"

class cChara;
class cEdCondition;

// a = b (0), a != b (1), a >= b (2), a <= b (3), a > b (4), a < b (5); any other op: 0.
int CompareByOp(int32_t a, int32_t b, int op);

// What the conditions read: the common variables, the stage variables, and the subject
// (the character whose variables and status are tested) with its variables. The subject
// may be absent; then the conditions that read it are false.
struct cConditionSubject {
  cVector<int32_t>* pCommonVars = nullptr;
  cVector<int32_t>* pStageVars = nullptr;
  cVector<int32_t>* pCharaVars = nullptr;
  cChara* pChara = nullptr;
};

// One condition by kind: 1 common, 2 stage, 3 character variable at the condition's
// index compared with its value by its compare code; 4-7 the flow interpreter's status
// and distance tests of the subject; any other kind 0. A variable index outside its
// vector goes through the checked vector.
int EvalCondition(const cEdCondition& condition, const cConditionSubject& subject);
// Mode 0: all (the first false one gives 0); mode 1: any (the first true one gives 1);
// other modes 0. An empty list gives 1 in mode 0 and 0 in mode 1; owners never ask
// about an empty list (CheckOwnerConditions).
int EvalConditions(const cVector<cEdCondition>& list, int mode,
                   const cConditionSubject& subject);
// The owner's rule: an empty list gives 1; a sticky list that has held gives 1 without
// evaluating; otherwise the list is evaluated and a true result sets the held flag.
int CheckOwnerConditions(const cVector<cEdCondition>& list, int mode, int sticky,
                         int32_t& held, const cConditionSubject& subject);
