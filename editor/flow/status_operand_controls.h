#pragma once
// The operand controls of a status page on its window: the status condition page and the
// status operation page bind the same control ids to fields of their own records and run
// these steps on them. What to show comes from status_operands.h; this applies it: the
// item lists by actor, the variable rows by operand, the enable states, the ranges of the
// constant and random edits, and the renaming of a side's variable.

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/control.h"
#include "base/window.h"
#include "editor/controls/number_edit.h"
#include "editor/flow/combo_ref.h"
#include "editor/flow/status_operands.h"

// The rows the operand combos offer (the character variables come from CharaVarNames).
struct StatusOperandRows {
  std::vector<std::string> charaItems;   // the CharaStatusItems names
  std::vector<std::string> systemItems;  // the SystemStatusItems names
  std::vector<std::string> common;       // "NNN name" of the common variables from 1
  std::vector<std::string> stage;        // the same of the current stage's variables

  // The item names from the tables, the variable rows from the editor's lists.
  void Build();
  const std::vector<std::string>* Items(ItemList list) const;
  // The rows of a variable list; null for the character variables and for kKeep.
  const std::vector<std::string>* Variables(VarRows rows) const;
};

// The item list and the variable rows a page binds first, for the stored values (so that
// the stored item and variable are shown): the lists the operand rules give, and where
// they keep what is shown, those of the stored actor and variable kind (the character
// items, the common rows by default).
ItemList InitialItems(int actor);
VarRows InitialVarRows(const VarSideView& view, int varKind);

class cStatusOperandControls {
 public:
  // The ids of the item combos and rename buttons on every status page.
  static const WORD kLeftItemId, kRightItemId, kLeftRenameId, kRightRenameId;

  // The operand controls of the page, found among its bound controls and buttons.
  struct Parts {
    cComboRef leftType, actor, item, leftVarKind, leftVar;
    cComboRef rightType, rightActor, rightItem, rightVarKind, rightVar;
    cControl* leftRename = nullptr;
    cControl* rightRename = nullptr;
    cEditVal<int32_t>* constant = nullptr;
    cEditVal<int32_t>* randMin = nullptr;
    cEditVal<int32_t>* randMax = nullptr;
  };

  void Set(const Parts& parts, StatusOperandRows* rows);
  StatusOperandsShown Shown() const;

  // Applies enable states by control id (ids the operands do not hold are left).
  void ApplyEnables(const std::vector<std::pair<uint16_t, bool>>& enables);
  void ShowItems(cComboRef& combo, ItemList list);
  void ShowVarRows(cComboRef& combo, VarRows rows);
  // The left variable combo and rename button as the values shown say.
  void UpdateLeftVar();
  void UpdateRightVar();
  // The range of the edits the right operand kind uses: the constant for kind 0, both
  // random edits for kind 1; the others keep theirs.
  void SetOperandRange(int rightType, const OperandRange& range);
  // The three edits show their values again inside their ranges.
  void ReshowValues();
  // Renames the variable a side's combo shows (by the side's variable kind: 0 common,
  // 1 stage, another nothing); after OK the list's rows are rebuilt and only that side's
  // combo refilled. The kind renamed (0 or 1), or -1 when nothing was renamed.
  int Rename(cDialog* page, bool left);
  // The page commands the operands answer: an item chosen on either side (the page's
  // onItemChange runs its rules with the combo's id) and the two rename buttons. True
  // when the command was one of them.
  template <class OnItemChange>
  bool OnCommand(cDialog* page, WORD id, WORD code, OnItemChange onItemChange) {
    if (id == kLeftItemId || id == kRightItemId) {
      if (code != CBN_SELCHANGE) return false;
      onItemChange(id);
      return true;
    }
    if (id == kLeftRenameId || id == kRightRenameId) {
      if (code != BN_CLICKED) return false;
      Rename(page, id == kLeftRenameId);
      return true;
    }
    return false;
  }

  Parts& Controls() { return m_Parts; }

 private:
  cControl* ControlOf(uint16_t id);

  Parts m_Parts;
  StatusOperandRows* m_lpRows = nullptr;
};
