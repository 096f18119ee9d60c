#pragma once
// The key-condition dialog "キー条件" (template 204): the row editor of the flow page's
// key-condition list, the same for a new row and an existing one. Each of the 19 key
// slots has a combo "--", "押", "離"; then the direction check, the press time "from" and
// "to" (1 to 999; "to" never below "from": raising "from" raises "to", lowering it leaves
// "to"), "1～∞" (which disables both times; OK still stores what they show) and the
// judgement. The dialog edits a copy of the row: OK writes it back and ends with 1,
// Cancel, Escape and the close box end with 0 and leave the row as it was.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "project/condition.h"

// The combo of each key slot, in slot order: 0 direction neutral, 1 to 8 the arrows, 9
// any direction key, 10 action neutral, 11 to 18 Z, X, C, V, A, S, D, F.
extern const uint16_t KeySlotCombos[cEdKeyCond::kKeySlots];

// The dialog's bound controls over a key condition (its key vector holds 19 slots).
std::vector<BindingRow<cEdKeyCond>> KeyConditionTable();

class cKeyConditionDlg : public cItemDialog {
 public:
  cKeyConditionDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                   int centreOnList, cControl* list, const ItemEditContext& context);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The range of "to" follows the "from" now typed; "1～∞" disables both times.
  void UpdateEnables();

 private:
  cEdKeyCond* Row() const { return static_cast<cEdKeyCond*>(m_Context.record); }

  cEdKeyCond m_Edit;  // the row's copy the controls edit
  cBoundControls m_Bound;
};

// The row editor of a key-condition list (a factory of the editor's openers). Null
// after "メモリが不足しています！".
cItemDialog* NewKeyConditionDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                   int kind, int centreOnList, cControl* list,
                                   const ItemEditContext& context);
