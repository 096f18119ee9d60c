#pragma once
// The rules of the block, character and item data windows' pages, apart from the windows:
// which entries the arrows step to, which inheritance sources an edit source offers, the
// block actions' X, the graphic kinds' ranges, the rows the appearance-condition lists
// show, and the enable state of every control a page governs, as a function of the
// values the page shows. The pages (data_page.h) read their controls into the Shown
// records below and apply what the functions give.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/checked.h"
#include "editor/controls/value_helpers.h"
#include "editor/objects/graphic_kind.h"
#include "project/condition.h"
#include "project/data_context.h"

// ---- stepping through the palette entries ----

// The arrows step through entries 1 … count − 1 (entry 0 is never edited there), so they
// work only while the list holds two entries or more.
bool CanStepEntries(int count);
// The entry after a step of -1 or +1 from index, wrapping within 1 … count − 1; the index
// itself while the arrows cannot step.
int StepEntry(int index, int step, int count);
// "No.%d".
std::string EntryNoText(int index);

// ---- the inheritance source ----

// The items of the inheritance-palette combo for an edit source (0 a placed object,
// 1 a stage palette entry, 2 a common palette entry, 3 the project's default record):
// the full list for a placed object, no stage palette for a stage palette entry, and
// only "継承しない" for the common palette and the defaults.
const char* const* InheritPaletteItems(int editKind);
// Whether the inheritance-palette and data combos can be changed at all (sources 0, 1).
bool InheritSourceEditable(int editKind);
// The items of the block's item-palette combo: no stage palette for the common palette
// and the defaults.
const char* const* BlockItemPaletteItems(int editKind);

// The rows of a combo of palette entries (the inheritance data, the block's item):
// entries 1 … count − 1 of the palette's list of T as "%03d name"; none for a code that
// names no palette.
template <class T>
void PaletteEntryRows(std::vector<std::string>& rows, int palette) {
  if (const cVector<T>* list = PaletteList<T>(palette)) {
    MakeNumberedNames(rows, *list);
  } else {
    rows.clear();
  }
}

// ---- block actions ----

struct BlockActionRange {
  int min = 0;
  int max = 0;
  int def = 0;  // X set when the author picks another action
};
// The X range of an action; an action outside the table has none.
BlockActionRange BlockActionRangeOf(int action);
// Whether the action takes an X at all.
bool BlockActionHasX(int action);
// The last action shown before any change (opening, stepping to another entry).
constexpr int kNoLastAction = 255;
// The X shown after the action changed from lastAction to action: the new action's
// default when the author picked another one, else x inside the action's range.
int BlockActionX(int lastAction, int action, int x);

// ---- graphic kinds ----

// The graphic kind's rule for a data page: the frame edit (blocks, items) or the
// character's offset edit beside the number.
GraphicKindRule PageGraphicKindRule(int kind, bool offset, int exclusiveCount);
// A value brought into [min, max].
int ClampToRange(int value, int min, int max);

// ---- appearance conditions ----

// Whether any of the conditions is a distance condition (kind 7).
bool HoldsDistanceCondition(const cVector<cEdCondition>& conditions);

// ---- enable states ----

// The enable state a page gives its controls, by control id, in the order first set.
class cEnableRules {
 public:
  void Set(uint16_t id, bool on);
  // Off stays off: a control enabled by one rule can be disabled by another.
  void And(uint16_t id, bool on);
  bool Has(uint16_t id) const;
  // False for a control no rule names.
  bool Get(uint16_t id) const;
  const std::vector<std::pair<uint16_t, bool>>& States() const { return m_States; }

 private:
  std::vector<std::pair<uint16_t, bool>> m_States;
};

// An inheritance check box: the flag of m_bbInherit it shows and the controls of its
// group, which are disabled while it is ticked.
struct InheritRow {
  uint16_t check;
  int flag;
  std::vector<uint16_t> governed;
};
using InheritTable = std::vector<InheritRow>;

const InheritTable& BlockInheritTable();
const InheritTable& ItemBasicInheritTable();
// Item page 2: the size, the take type, the over-head display, the sound and the effect
// list with its three buttons (flags 8 to 12).
const InheritTable& ItemEffectInheritTable();
const InheritTable& CharaBasicInheritTable();
const InheritTable& CharaStateInheritTable();
const InheritTable& CharaAbilityInheritTable();
// The flow page: "継承" (flag 36) over the whole flow list and its 24 controls.
const InheritTable& CharaFlowInheritTable();

// The checks enabled as checksEnabled says, each group off while its check is ticked
// (ticked: one flag per row of the table).
void ApplyInheritRules(cEnableRules& rules, const InheritTable& table,
                       const std::vector<int>& ticked, bool checksEnabled);

// The shown values each page's rules read (ticked: one per row of the page's table).
struct BlockShown {
  int editKind = 0;
  int inheritPalette = 0;
  std::vector<int> ticked;
  int graphicKind = 0;
  int exclusiveCount = 0;
  int markMode = 0;
  int action = 0;
  int itemPalette = 0;
  int entryCount = 0;  // entries of the palette the arrows step through
};
struct ItemBasicShown {
  int editKind = 0;
  int inheritPalette = 0;
  std::vector<int> ticked;
  int graphicKind = 0;
  int exclusiveCount = 0;
  int markMode = 0;
  int entryCount = 0;
};
struct CharaBasicShown {
  int editKind = 0;
  int inheritPalette = 0;
  std::vector<int> ticked;
  int control = 0;  // the "操作" combo: 0 player, 1 computer
  int entryCount = 0;
};
// Pages 2 and 3 take the source and the control from their record copy, which page 1
// hands them.
struct CharaStateShown {
  int recordSource = 0;
  std::vector<int> ticked;
  int control = 0;
  int graphicKind = 0;
  int exclusiveCount = 0;
  int markMode = 0;
  int sight = 0;
  int entryCount = 0;
};
struct CharaAbilityShown {
  int recordSource = 0;
  std::vector<int> ticked;
  int control = 0;
  int actRange = 0;
  int groupTicked = 0;  // "グループあり"
  int entryCount = 0;
};

cEnableRules BlockPageRules(const BlockShown& shown);
cEnableRules ItemBasicPageRules(const ItemBasicShown& shown);
cEnableRules CharaBasicPageRules(const CharaBasicShown& shown);
// Item page 2 takes the source from its record copy, which page 1 hands it.
struct ItemEffectShown {
  int recordSource = 0;
  std::vector<int> ticked;
  int entryCount = 0;
};
cEnableRules ItemEffectPageRules(const ItemEffectShown& shown);
cEnableRules CharaStatePageRules(const CharaStateShown& shown);
cEnableRules CharaAbilityPageRules(const CharaAbilityShown& shown);

// The flow page: "継承" only with a source; its group off while ticked; the group combo
// only for the trigger "常時" (unless inherited); the ID combo off while a flow change
// "変更" fixes the ID.
struct CharaFlowShown {
  int recordSource = 0;
  std::vector<int> ticked;
  int trigger = 0;
  int entryCount = 0;
  int idFixed = 0;
};
cEnableRules CharaFlowPageRules(const CharaFlowShown& shown);

// "全範囲": the action range covers everything, and the group check is unticked
// (while the range is the page's own to choose).
constexpr int kActRangeAll = 3;
bool ActRangeClearsGroup(int actRange, bool rangeInherited, int control);
