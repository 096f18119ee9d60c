#pragma once
// The lines of the flow page's flow and key-condition lists. Every name comes from a
// bounded look-up: a stored value outside its table shows as "".

#include <string>

#include "project/condition.h"
#include "project/flow.h"

// "×count group id": the number of commands, the group and the ID (the list puts the
// row number in front).
std::string FlowLineText(const cEdFlow& flow);

// The short names of the 19 key slots, in slot order, ended by "".
extern const char* const KeySlotShortNames[20];
// The judgement symbols ("+", "･", "/"), ended by "". Each is one byte in the program's
// code page: the key line drops its last symbol by bytes.
extern const char* const KeyJudgeSymbols[4];

// "1～∞ ： " or "from～to ： ", then the short names of the pressed keys joined by the
// judgement symbol, the last key with its blank: "1～10 ： → + Z ". Released keys are not
// shown.
std::string KeyCondLineText(const cEdKeyCond& key);
