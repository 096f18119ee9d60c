#pragma once
// The lines of the status operation commands ("ステータスの操作" and "ステータスの操作2")
// in the command lists, in the words of their pages. Every name is a bounded look-up: an
// operation, actor, item, variable or state value that a stored command names outside
// its table shows as "" (a variable as its number and an empty name), so that the line
// of any stored command can be drawn.

#include <string>

#include "base/checked.h"
#include "project/command.h"
#include "project/val_info.h"

// The variable lists the lines name.
struct StatusLineVariables {
  const cVector<cEdValInfo>* common = nullptr;  // the common variable names
  const cVector<cEdValInfo>* stage = nullptr;   // the current stage's variable names
};
// The lists the registered line functions use: the editor gives its common names when
// its command dialog opens; the stage's are the current stage's where none is given.
StatusLineVariables& StatusLineVariableLists();

std::string StatusOpLineText(const cEdCommand& command, const StatusLineVariables& names);
// The registered line functions of types 22 and 23.
std::string StatusOpCommandText(const cEdCommand& command);
std::string StatusOp2CommandText(const cEdCommand& command);
