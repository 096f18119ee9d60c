#pragma once
// Every dialog template of the database window and the cell picker with the control ids
// its code binds or touches, for the check of the linked templates.

#include <vector>

#include "editor/controls/dialog_bindings.h"

std::vector<BindingTableInfo> DatabaseBindingTables();
