#pragma once
// The command dialog "コマンド" (template 205): the chooser of the command lists (a flow's
// commands and an item's effect commands). Its buttons carry the names of command types 1
// to 36 (buttons 1267 to 1298 and 1300 to 1303; 1304 to 1312 stay hidden); a click stores
// list flag 0 and the type in the row's command and opens that type's page. A type whose
// page is not built yet has its button disabled; an existing command of a type outside
// the table (0, or past 36) leaves the dialog open for a choice.
//
// Adding a command page: write the page on cCommandPage (command_page.h) with a
// constructor from CommandPageArgs, and give its type's entry in CommandChoices the
// launcher LaunchCommandPage<Page>.

#include <windows.h>

#include <cstdint>
#include <new>
#include <vector>

#include "editor/flow/chooser.h"
#include "editor/flow/command_page.h"
#include "project/command.h"

// The launcher of command page class P: P(CommandPageArgs) over the chooser's edit
// context, centred over the chooser's list; otherwise as LaunchPage.
template <class P>
int LaunchCommandPage(cChooserDlg& chooser, uint16_t) {
  if (!chooser.CanOpenPages()) return 1;
  CommandPageArgs args;
  args.owner = &chooser;
  args.context = &chooser.m_Context;
  args.manager = chooser.m_lpWndManager;
  args.list = chooser.m_lpList;
  args.centreOnList = 1;
  return RunChooserPage(chooser, new (std::nothrow) P(args));
}

// The types' choices, index = type: entry 0 empty, entries 1 to 36 with the buttons and
// page templates of CommandPageRecords and the launchers of the pages built so far,
// entries 37 to 45 empty (their buttons stay hidden).
const std::vector<ChooserEntry>& CommandChoices();

class cCommandDlg : public cChooserDlg {
 public:
  // The dialog over the row's command, with the given choices (CommandChoices in the
  // editor).
  cCommandDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
              int centreOnList, cControl* list, const ItemEditContext& context,
              std::vector<ChooserEntry> choices = CommandChoices());

  cEdCommand& Command() const { return *static_cast<cEdCommand*>(m_Context.record); }

 protected:
  const char* ChoiceName(int index) const override {
    return CommandTypeOf(m_nListFlag, index).name;
  }
  bool ChoiceEnabled(int index) const override;
  int StoredChoice() const override { return Command().m_nType; }
  void Choose(int index) override;

  // The list flag a choice writes, which also picks the names: 0 a flow's commands, 1 an
  // item's effect commands.
  int m_nListFlag = 0;
};

// The row editor of a command list: the command dialog over the row (the openers'
// factory, cEditorOpeners::newCommandDialog). Null after "メモリが不足しています！".
cItemDialog* NewCommandDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                              int kind, int centreOnList, cControl* list,
                              const ItemEditContext& context);
