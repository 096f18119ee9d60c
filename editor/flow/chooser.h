#pragma once
// The chooser: the row editor of a list whose rows come in kinds (conditions, commands,
// item effects). It shows one button per kind; a click writes the kind into the row and
// opens that kind's page, and the chooser ends with the page's result. An existing row
// opens the page of its stored kind at once, before the chooser is shown; a stored kind
// that names no choice leaves the chooser open like a new row. Closing it without a
// choice gives 0.
//
// What differs between the choosers is a table of choices {button, page template,
// launcher}, index = kind, with an empty entry 0, and the few steps a derived chooser
// overrides. Every launcher is one template, LaunchPage<P>: it makes the page P over the
// chooser's edit context, placed centred over the list that opened the chooser, runs it
// modally and gives its result; it opens nothing and gives 1 while nothing the pages
// edit is open (CanOpenPages).

#include <windows.h>

#include <cstdint>
#include <new>
#include <vector>

#include "base/error_box.h"
#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"

class cChooserDlg;

// One choice: its button (0 for none), its page's template and the launcher that runs it
// (null gives the result 1 without a page).
struct ChooserEntry {
  uint16_t button = 0;
  uint16_t templateId = 0;
  int (*launch)(cChooserDlg& chooser, uint16_t templateId) = nullptr;
};

class cChooserDlg : public cItemDialog {
 public:
  cChooserDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
              int centreOnList, cControl* list, const ItemEditContext& context,
              std::vector<ChooserEntry> entries);

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Whether the pages can open: false while nothing they edit is open, and every
  // launcher then gives 1 without a page.
  virtual bool CanOpenPages() const { return true; }
  // The page that is open (the launchers keep it here while it runs).
  cItemDialog* m_lpPage = nullptr;

 protected:
  // The text of choice index's button.
  virtual const char* ChoiceName(int index) const = 0;
  virtual bool ChoiceEnabled(int) const { return true; }
  // The stored kind of an existing row (any value: one that names no choice with a
  // button leaves the chooser open).
  virtual int StoredChoice() const = 0;
  // Writes the choice into the row before its page opens.
  virtual void Choose(int index) = 0;
  // The owner's lists redrawn; a chooser without an owner says so in the debug box.
  void RedrawOwner();

  std::vector<ChooserEntry> m_Entries;
  std::vector<cgButton> m_Buttons;
};

// The choice whose button is id; -1 for none. Entry 0 and entries without a button are
// never taken.
int ChoiceOfButton(const std::vector<ChooserEntry>& entries, unsigned id);
// The button to press for a stored choice; 0 when the value names no entry with one.
uint16_t ButtonOfChoice(const std::vector<ChooserEntry>& entries, int choice);

// Runs a page a launcher has made (null: "メモリが不足しています！" and 0): kept in the
// chooser's m_lpPage while it runs modally without hiding or disabling other windows,
// then deleted; gives the page's result.
int RunChooserPage(cChooserDlg& chooser, cItemDialog* page);

// The launcher of page class P: P(template, owner, context, manager, owning list,
// placement 1), run modally without hiding or disabling other windows. 1 without a page
// while the chooser cannot open pages; 0 after "メモリが不足しています！" when the page
// cannot be made.
template <class P>
int LaunchPage(cChooserDlg& chooser, uint16_t templateId) {
  if (!chooser.CanOpenPages()) return 1;
  return RunChooserPage(
      chooser, new (std::nothrow) P(templateId, &chooser, &chooser.m_Context,
                                    chooser.m_lpWndManager, chooser.m_lpList, 1));
}
