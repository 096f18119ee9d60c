#pragma once
// The lines of the warp and target commands in the command lists. Names are bounded
// look-ups (a stored value outside its table shows an empty name).

#include <string>

#include "project/command.h"

// "0" (or "P-0"), the name, the separator, the direction setting, then " direction 距n"
// by direction and distance, or " target type (x,y)" in blocks by target coordinates. A
// warp without its movement record shows no details.
std::string WarpCommandText(const cEdCommand& command);
// "0" (or "P-0"), the name, the separator and " target".
std::string TargetCommandText(const cEdCommand& command);
