#pragma once
// The base of the seven condition pages. A page edits the condition of the condition
// dialog's edit context in place: a row the list has just inserted gets its kind's new
// values when the page is made (condition_kinds.h); its window binds the fields of its
// kind through its table, shows them, runs its own first updates and is placed centred
// over the list that opened the dialog. OK (1000) writes every bound control into the
// condition, disabled ones too, and ends with 1; Cancel (1001), Escape and the close box
// end with 0 and write nothing. A value change of a bound control after the window is
// initialised runs the page's UpdateView.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/controls/input_dialogs.h"
#include "editor/flow/combo_ref.h"
#include "project/condition.h"

using ConditionTable = std::vector<BindingRow<cEdCondition>>;

class cConditionPage : public cItemDialog {
 public:
  // The chooser's construction of every page: template, owner (the condition dialog),
  // its edit context, manager, the list to centre over, the placement flag; and the kind
  // whose new values a new row gets.
  cConditionPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                 cWndManager* manager, cControl* list, int centreOnList, int kind);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  cEdCondition& Condition() const { return *static_cast<cEdCondition*>(m_Context.record); }

 protected:
  // The page's bound controls.
  virtual ConditionTable Table() = 0;
  // Attaches the controls the table does not bind (the rename buttons).
  virtual void AttachOwn() {}
  // The page's first updates, after the controls show the condition.
  virtual void InitView() { UpdateView(); }
  virtual void UpdateView() {}
  // A command the page takes itself (its buttons, its item combos), before OK and
  // Cancel; true when taken.
  virtual bool OwnCommand(WORD, WORD) { return false; }

  // A bound combo as the shared steps see it.
  template <class T>
  cComboRef ComboAt(unsigned id) const {
    return cComboRef(static_cast<cCombo<T>*>(m_Bound.Find(id)));
  }

  cBoundControls m_Bound;
};
