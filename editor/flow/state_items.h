#pragma once
// The state items of the status-2 pages, apart from their windows: the items a combo
// offers for an actor (the character states or the system's scroll modes) with the value
// its first row stores, and the value names of an item, numbered from the item's lowest
// value. The condition page offers the character states from "透明" (item 1), the status
// operation page from "消滅" (item 0). No window code.

#include <string>
#include <vector>

// The first character state each page offers.
enum : int { kConditionFirstState = 1, kOperationFirstState = 0 };

// The rows of the item combo for the actor and the value of its first row; false (rows
// and offset left) for an actor that is neither a character (0, 1) nor the system (2).
bool StateItemRows(int actor, int firstCharaState, std::vector<std::string>& rows,
                   int* offset);
// The value names of the actor's item and the item's lowest value (the value of the
// first name); false (left) when the actor and item name no state item.
bool StateValueRows(int actor, int item, std::vector<std::string>& rows, int* offset);
