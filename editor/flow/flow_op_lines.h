#pragma once
// The lines of the flow operation, stage clear and game wait commands in the command
// lists. Names are bounded look-ups: a stored value outside its table shows an empty
// name, and a parameter list shorter than its type's reads 0 for the missing values.

#include <string>

#include "project/command.h"

// "0" (or "P-0"), the name, the separator, then " operation target" and, for the target
// "IDで指定", "(ID)".
std::string FlowOpCommandText(const cEdCommand& command);
// "0" (or "P-0"), the name and the separator.
std::string StageClearCommandText(const cEdCommand& command);
// The wait time (parameter 0 as a 16-bit value) in place of the time, the name and the
// separator.
std::string GameWaitCommandText(const cEdCommand& command);
