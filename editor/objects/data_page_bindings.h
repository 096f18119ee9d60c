#pragma once
// Every template of the block, character and item data windows with the control ids its
// page binds or touches, for the check of the linked templates.

#include <vector>

#include "editor/controls/dialog_bindings.h"

std::vector<BindingTableInfo> DataPageBindingTables();
