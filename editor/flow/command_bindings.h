#pragma once
// The templates of the command dialog, the key-condition dialog and the command pages
// with the control ids their code binds or touches, for the check of every template.

#include <vector>

#include "editor/controls/dialog_bindings.h"

std::vector<BindingTableInfo> CommandBindingTables();
