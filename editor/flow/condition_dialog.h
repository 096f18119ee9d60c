#pragma once
// The condition dialog "条件" (template 170): the chooser of the four condition lists (the
// appearance conditions of blocks, characters and items, and a flow's conditions). Its
// seven buttons carry the kind names; a click stores the kind (1 to 7) in the row's
// condition and opens that kind's page (condition_pages.h). The distance kind is offered
// for a flow's conditions always and for the appearance conditions only while the stage
// map edits the character layer; an existing distance condition opens in every list. The
// pages open only while a data window is open.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/flow/chooser.h"
#include "project/condition.h"

// The kinds' choices, index = kind: entry 0 empty, then buttons 1267 to 1273 with the
// page templates 196, 197, 218, 269, 274, 275 and 219.
const std::vector<ChooserEntry>& ConditionChoices();

class cConditionDlg : public cChooserDlg {
 public:
  cConditionDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                int centreOnList, cControl* list, const ItemEditContext& context);

  bool CanOpenPages() const override;
  cEdCondition& Condition() const { return *static_cast<cEdCondition*>(m_Context.record); }

 protected:
  const char* ChoiceName(int index) const override;
  bool ChoiceEnabled(int index) const override;
  int StoredChoice() const override { return Condition().m_nKind; }
  void Choose(int index) override { Condition().m_nKind = static_cast<int8_t>(index); }
};

// The row editor of a condition list: the condition dialog over the row (the openers'
// factory, cEditorOpeners::newConditionDialog). Null after "メモリが不足しています！".
cItemDialog* NewConditionDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                int kind, int centreOnList, cControl* list,
                                const ItemEditContext& context);
