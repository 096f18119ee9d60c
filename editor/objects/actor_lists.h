#pragma once
// Which actor names the condition pages and the condition lines show: the hero list
// ("主人公", "ターゲット") in the block window and in the item window's first tab, the self
// list ("自分", "ターゲット") in the character window and while the item window's second tab
// runs its item-effect dialog (whose flows belong to a character), each with "システム"
// when asked. No window code: the open data window is given.

#include <string>
#include <vector>

// The data window open in the editor (at most one is).
enum DataWindowKind : int {
  kNoDataWindow,
  kBlockDataWindow,
  kCharaDataWindow,
  kItemDataWindow,
};

struct OpenDataWindow {
  int kind = kNoDataWindow;
  int tab = 0;                        // its current page, 0 for the first
  bool itemEffectDialogOpen = false;  // the item window's second page runs its effect dialog
};

// The actor names as a table ended by "", or null while no data window is open.
const char* const* ActorNameTable(const OpenDataWindow& open, bool withSystem);
// The same names into the vector (emptied first; left empty while no window is open).
void FillActorNames(std::vector<std::string>& names, const OpenDataWindow& open,
                    bool withSystem);
