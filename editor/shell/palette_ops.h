#pragma once
// What the palette windows do to the palettes, apart from the windows: the pick that the
// map places, the data sheet's edit target, the entry operations of the popup menu with
// the palette clipboard's bookkeeping, the number of entries, the refresh of inheritance
// after a change, and the popup's item states. Everything works on a context of records
// (the common palette, the stage with its palette, the editing state and the project
// options), so that the editor passes its own and the tests theirs.
//
// A palette list is named by its palette (stage 0 the common palette, 1 the stage
// palette, as the editing state's pick and clip sources count them) and its kind (0
// blocks, 1 characters, 2 items). Entry 0 of every list is the empty entry. Index 999
// means "at the end" to the operations that insert (any index past the end does).
// Operations on an index outside the list do nothing, unless they say otherwise.

#include <string>
#include <vector>

#include "editor/shell/palette_window_rc.h"

class cEdCommonPalette;
class cEdPrjOption;
class cEdStage;
class cStageEditState;

struct PaletteContext {
  cEdCommonPalette* common = nullptr;
  cEdStage* stage = nullptr;
  cStageEditState* state = nullptr;
  const cEdPrjOption* options = nullptr;
};
// The editor's own records: CommonPalette(), CurrentStage(), StageEditState(), PrjOption().
PaletteContext EditorPalettes();

struct PaletteRef {
  int stage = 0;  // 0 the common palette, 1 the stage palette
  int kind = 0;   // 0 blocks, 1 characters, 2 items
};

// "At the end", for the operations that insert.
constexpr int kPaletteEnd = 999;
// The numbers of entries a list may be given (after the empty entry).
constexpr int kMinPaletteData = 1;
constexpr int kMaxPaletteData = 999;

int PaletteCount(const PaletteContext& ctx, PaletteRef ref);
// The entry's name, "" outside the list.
std::string PaletteEntryName(const PaletteContext& ctx, PaletteRef ref, int index);

// The pick of the layer of the kind, from the palette of the pick source: nothing while
// the pick index is -1 (a pattern lifted from the map); a pick index past the list
// becomes 0 and the pattern's first record the empty entry; otherwise the pattern's first
// record becomes a copy of the entry whose inheritance source is that entry, by the
// project options' source and flags for objects placed from that palette. The pattern
// becomes 1 × 1.
void PickEntry(const PaletteContext& ctx, int kind);
// The pick made by a click on an entry of the list: the pick source and index, then
// PickEntry. False (nothing changed) for an index outside the list.
bool PickCell(const PaletteContext& ctx, PaletteRef ref, int index);

// The state a data sheet needs to edit an entry: the entry becomes the pick (1 × 1, the
// pattern's first record a copy of it), the edit source the palette (kEditCommonPalette
// or kEditStagePalette) with the edited palette index, and the edited-record pointer of
// the kind the entry itself. False (nothing changed) for an index outside the list.
bool BeginEditEntry(const PaletteContext& ctx, PaletteRef ref, int index);

// The clipboard's record of the kind becomes a copy of the entry.
void CopyEntry(const PaletteContext& ctx, PaletteRef ref, int index);
// 切り取り (cut 1) and コピー (cut 0) of the pick: CopyEntry of the pick index, with the
// clip flag set, the cut flag as given and the clip source and index those of the pick.
void ClipPick(const PaletteContext& ctx, PaletteRef ref, int cut);
// The entry (an index past the end: the last entry) becomes a copy of the clipboard's
// record of the kind; then in the common palette it inherits nothing, and in the stage
// palette it keeps an inheritance from the common palette but not one from the stage
// palette. Nothing when the clipboard holds no record of the kind.
void PasteEntry(const PaletteContext& ctx, PaletteRef ref, int index);
// Inserts a copy of the project's default record of the kind (appends for an index past
// the end). In the stage palette the new entry (the last one after an append) is linked
// to the common entry of its index by the project's defaults for stage palette entries. A
// clipboard entry of the same palette at or after the index moves up with its entry.
void InsertNew(const PaletteContext& ctx, PaletteRef ref, int index);
// InsertNew, then PasteEntry at the index. After a cut the source entry is then deleted
// (DeleteEntry in the palette it came from) and the clipboard's flags cleared: the entry
// has moved, also between the common and the stage palette.
void InsertCopy(const PaletteContext& ctx, PaletteRef ref, int index);
// Erases the entry. A clipboard entry of the same palette: the clipboard is emptied when
// it was that entry, and it moves down with its entry when it was after it. A pick of the
// same palette above entry 0: it becomes 0 when it was that entry and moves down when it
// was after it; in both cases PickEntry follows.
void DeleteEntry(const PaletteContext& ctx, PaletteRef ref, int index);

// The list given n entries after the empty one (n + 1 in all): new entries are copies of
// the project's default record of the kind. The common palette: the stage re-applies the
// inheritance of its palette entries and placed objects of the kind, and the common
// palette is marked modified. The stage palette: each new entry is linked to the common
// entry of its index by the project's defaults for stage palette entries, the placed
// objects of the kind re-apply their inheritance, and the stage is marked modified. Then
// the clipboard is emptied and ValidatePalettes runs. n outside 1..999 is ignored.
void SetDataCount(const PaletteContext& ctx, PaletteRef ref, int n);

// After a common palette list of the kind changed: the stage re-applies the inheritance
// of its palette entries and placed objects of the kind (cEdStage::RefreshBlocks and its
// twins).
void RefreshStageOfKind(const PaletteContext& ctx, int kind);
// Every stage palette entry, placed object and common palette entry validated with its
// references checked.
void ValidatePalettes(const PaletteContext& ctx);
// The refresh after entries changed: the stage re-applies the inheritance of the kind
// (its palette entries and placed objects inheriting from the common palette, then the
// placed objects inheriting from the stage palette), then ValidatePalettes.
void RefreshPaletteInherit(const PaletteContext& ctx, int kind);

// A command of the popup menu but 編集 (ID_ENTRY_CUT to ID_ENTRY_NEW_AT_END) on the entry
// of the pick index, or at the end for the two "末尾へ" commands: 切り取り and コピー take
// the entry into the clipboard; 貼り付け (only with a clipboard entry that was not cut),
// コピーしたデータを挿入 and 末尾へコピーしたデータを作成 (only with a clipboard entry),
// 新規挿入, 末尾へ新規作成 and 削除 change the list and refresh the inheritance of the
// kind (RefreshPaletteInherit); those at the pick index take the pick anew (PickEntry).
// True when the list changed, so that the window's scroll range and the map follow.
bool RunEntryCommand(const PaletteContext& ctx, PaletteRef ref, int id);

// An item of the popup menu (menu 179, ID_ENTRY_*) and whether it is enabled.
struct PopupItemState {
  int id;
  bool enabled;
};
// The popup's items as a right click on a cell sets them: the three paste items exactly
// with a clipboard entry; for a cell other than 0 edit, cut, copy, new and delete enabled
// and paste greyed after a cut; for cell 0 every item but the two "末尾へ" items greyed.
// "末尾へ新規作成" is not listed: it keeps the menu's own state.
std::vector<PopupItemState> PalettePopupStates(int cell, bool clip, bool cut);
