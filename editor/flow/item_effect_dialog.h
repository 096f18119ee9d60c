#pragma once
// The item-effect dialog "コマンド" (template 216): the chooser of an item's effect list.
// Its 21 buttons (1267 to 1287) carry the names of the item command types 1 to 21: the
// flow change and command types 17 to 36; the buttons 1288 to 1298 and 1300 to 1312 stay
// hidden. A click stores list flag 1 and the type in the row's command and opens that
// type's page: the flow change's own page for 1, and for 2 to 21 the page of command type
// index + 15, through the command dialog's launchers; a type whose page is not built yet
// has its button disabled. The pages open only while an item data window is open (else a
// click ends the dialog with 1 and no page). An existing command of a type outside the
// table leaves the dialog open for a choice.

#include <windows.h>

#include <vector>

#include "editor/flow/chooser.h"
#include "editor/flow/command_dialog.h"
#include "project/command.h"

// The item types' choices, index = item type: entry 0 empty, entries 1 to 21 with their
// buttons, page templates and launchers, entries 22 to 45 empty (hidden buttons).
const std::vector<ChooserEntry>& ItemEffectChoices();

// The command dialog over another table: the item numbering's names and list flag 1.
class cItemEffectDlg : public cCommandDlg {
 public:
  cItemEffectDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                 int centreOnList, cControl* list, const ItemEditContext& context,
                 std::vector<ChooserEntry> choices = ItemEffectChoices());

  // The pages edit the effect list of the open item data window.
  bool CanOpenPages() const override;
};

// The row editor of an item's effect list (cEditorOpeners::newItemEffectDialog). Null
// after "メモリが不足しています！".
cItemDialog* NewItemEffectDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                 int kind, int centreOnList, cControl* list,
                                 const ItemEditContext& context);
