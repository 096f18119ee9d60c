#pragma once
// What a new condition of each kind starts with, set when its page is made for a row the
// list has just inserted (the values stay when the page is cancelled): a variable number
// of 1 for the variable kinds and the status kind (with a right variable number of 1),
// the state "透明" (item 1) for status 2, a distance of 10 for the distance kind. No
// window code.

#include "project/condition.h"

void SetNewConditionValues(cEdCondition& condition, int kind);

// Whether the condition dialog offers the distance kind: for a list that allows distances
// (a flow's conditions), or while the stage map edits the character layer (1).
bool DistanceChoiceEnabled(int allowDistance, int editLayer);
