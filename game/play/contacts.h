#pragma once
// The contacts of a sub-step between the live objects of the play globals, once they have
// moved and the block tests are done: shots and swords against characters, characters of
// different factions against each other, shots against shots, and the player picking up
// items. Each returns the play result: 0 go on, 1 the stage was cleared meanwhile, 2 the
// player must die; only the play frame acts on 1 and 2.

#include <cstdint>

#include "base/checked.h"

class cChara;
class cPlayerChara;

// A character's loss of all hit points: 2 for a player-side character; 0 for one already
// dying; else its death, 1 when the stage was cleared meanwhile, 0 otherwise.
int DefeatChara(cChara& chara);

// The three contact passes in order (shots against characters, characters against
// characters, shots against shots). The first pass runs in every sub-step when the
// stage's shot precision is 0, else only in the sub-steps (1-based index) whose flag in
// contactSubSteps is 1. A result of 1 or 2, or a non-zero result of an item given by a
// shot, ends the resolution at once.
int ResolveContacts(const cVector<int32_t>& contactSubSteps, int subStepIndex);

// The player collects the items its item box touches, in list order: an item taken once
// is erased; one taken any number of times runs again only after the player has left it
// for a sub-step. 0, or the first non-zero result of an item.
int PickUpItems(cPlayerChara& player);
