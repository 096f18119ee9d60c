#pragma once
// Renaming a variable from a page: the "_" buttons beside the variable combos of the
// condition and command pages. The new name goes into the variable list itself (it stays
// when the page is cancelled); the page then rebuilds the rows of that list and refills
// only the combo whose button was pressed. Where a page saves the common variable names
// at once, a failed save is reported.

#include <string>
#include <vector>

#include "base/checked.h"
#include "base/control.h"
#include "base/window.h"
#include "editor/controls/combo.h"
#include "project/val_info.h"

// The title and length of the name prompt.
extern const char* const kVariableNameTitle;  // "変数名の入力"
constexpr int kVariableNameLength = 12;

// Asks for a new name of variable number of the list (the number its combo shows) with
// InputString (12 characters on one line, titled "変数名の入力", centred on the button).
// A number of no element after 0 (none chosen, or a list too short) beeps and asks
// nothing. 1 after OK with the name written, else 0.
int RenameVariable(cDialog* page, cVector<cEdValInfo>& list, int number,
                   const cControl* button);
// Renames the variable the combo shows (RenameVariable at the button), then rebuilds the
// rows of that list and refills only that combo, its selection kept. 1 when renamed.
int RenameComboVariable(cDialog* page, cCombo<int16_t>* combo, cVector<cEdValInfo>& list,
                        std::vector<std::string>& rows, const cControl* button);
// Writes the common variable names to data\GValInfo.dat; on failure the box
// "変数名 data\GValInfo.dat の保存に失敗しました！" over the owner. 1 on success.
int SaveCommonVariableNames(HWND owner);
