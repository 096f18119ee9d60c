/*
 * Builds the item effect chooser's table and its dialog class over the command dialog. The table
 * is built once: the flow change gets the first button and its own launcher, and each later item
 * type borrows the template and launcher of a command dialog entry. cItemEffectDlg only changes
 * the list flag and when pages may open.
 */
#include "editor/flow/item_effect_dialog.h"

#include <utility>

#include "editor/flow/command_dialog.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_change_dialog.h"
#include "editor/flow/flow_change_dialog_rc.h"
#include "editor/objects/item_page.h"

const std::vector<ChooserEntry>& ItemEffectChoices() {
  static const std::vector<ChooserEntry> choices = [] {
    std::vector<ChooserEntry> entries(kCommandPageRecords);
    // The flow change button is the first command button, bound to its own page template and
    // launcher.
    entries[kItemCmdFlowChange] = {IDC_CMD_FIRST_BUTTON, IDD_FLOW_CHANGE, &LaunchFlowChangePage};
    // Types 2 to 21 open the pages of command types 17 to 36, as the command dialog does.
    for (int type = 2; type < kItemCommandTypes; ++type) {
      // The offset maps item type 2 to command entry 17, and so on up to type 21.
      const ChooserEntry& command = CommandChoices()[static_cast<size_t>(type + kItemToFlowType)];
      // Item type n takes button n - 1 past the first, so the buttons stay consecutive after the
      // flow change's.
      entries[static_cast<size_t>(type)] = {static_cast<uint16_t>(IDC_CMD_FIRST_BUTTON + type - 1),
                                            command.templateId, command.launch};
    }
    return entries;
  }();
  return choices;
}

cItemEffectDlg::cItemEffectDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                               int centreOnList, cControl* list, const ItemEditContext& context,
                               std::vector<ChooserEntry> choices)
    : cCommandDlg(templateId, parent, manager, kind, centreOnList, list, context,
                  std::move(choices)) {
  // Set after the base constructor so each command this dialog stores carries list flag 1.
  m_nListFlag = 1;
}

// Pages open only while the item sheet pointer is set; the flow and command pages edit through it.
bool cItemEffectDlg::CanOpenPages() const { return g_lpItemSheet != nullptr; }

cItemDialog* NewItemEffectDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                 int kind, int centreOnList, cControl* list,
                                 const ItemEditContext& context) {
  return MakeItemDialog<cItemEffectDlg>(templateId, parent, manager, kind, centreOnList, list,
                                        context);
}
