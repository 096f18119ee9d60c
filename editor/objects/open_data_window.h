#pragma once
// The open data window as the condition pages and lines see it: which of the block,
// character and item windows is open, its current tab, and the names and line texts
// that follow from it.

#include <string>
#include <vector>

#include "editor/objects/actor_lists.h"
#include "project/condition.h"

// The data window open now (kNoDataWindow while none is).
OpenDataWindow CurrentDataWindow();
// The actor names of the open data window (actor_lists.h), with the system entry when
// withSystem is set; empty while none is open.
void FillActorCombo(std::vector<std::string>& names, int withSystem);
// The item text of every condition list: the condition's line over the actor names of the
// open data window and the editor's common and current stage variable names.
void ConditionListLine(std::string& text, int index, const cEdCondition& condition);
