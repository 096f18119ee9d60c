#pragma once
// Where the controls of a dialog template sit, in dialog units: each inside the dialog,
// each that meets a group box inside it and off its border, and no two on top of each
// other, except the pairs a window places so by design. No window code.

#include <string>
#include <vector>

#include "editor/controls/dialog_template.h"

// A control's name in the problems: its id, or its text in quotes for a static one.
std::string ControlName(const DialogItemInfo& item);

// A pair of controls allowed to overlap, by their names (ControlName); "*" stands for any
// control.
struct OverlapByDesign {
  std::string first;
  std::string second;
};

// What lies wrong in the template: a control leaving the dialog, a control on a group
// box's border (or reaching past it), two shown controls over each other that no
// allowance names. A combo box counts with the height of its closed field; hidden
// controls are checked against the dialog only. Empty when none.
std::vector<std::string> TemplateLayoutProblems(const DialogTemplateInfo& info,
                                                const std::vector<OverlapByDesign>& allowed);
