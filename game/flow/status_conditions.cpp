// Condition kinds 4 to 7 of the running character.
#include "game/play/chara.h"

int EvalValueCondition(const cEdCondition&, cChara&) { return 0; }
int EvalStatus2Condition(cChara&, const cEdCondition&) { return 0; }
int EvalStatus3Condition(cChara&, const cEdCondition&) { return 0; }
int EvalDistanceCondition(cChara&, const cEdCondition&) { return 0; }
