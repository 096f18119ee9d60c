#pragma once
// Checking a dialog template resource of the program against the control ids its code
// binds or touches, for the template tests of every window family.

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/dialog_template.h"

// Reads the program's template resource; false when it is missing or not whole.
bool LoadDialogTemplateResource(uint16_t templateId, DialogTemplateInfo* info);

// What is wrong with the template for code that uses these ids: the template missing or
// not whole, an id standing twice in it, an id of the list it lacks. Empty when none.
std::vector<std::string> TemplateProblems(uint16_t templateId, const std::vector<uint16_t>& ids);
