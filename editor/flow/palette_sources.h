#pragma once
// The palette source and entry choices of the command pages, apart from the windows.
// Three forms share them:
// - the shot's and the sword's obtained item (1270 / 12640): sources 0 "なし",
//   1 "コモンパレット", 2 "ステージパレット";
// - the summons' palette entry (1379 / 1385): sources 0 "コモンパレット", 1 "ステージパレット";
// - the item get's item (1408 / 1409): as the summons, over parameters 0 and 1.
// Every form drops the stage palette while the data window edits a common palette entry
// (the edit source kEditCommonPalette), and its entry combo shows entries 1 … count − 1
// of the chosen palette's list as "%03d name" (value = position + 1).

#include <string>
#include <vector>

#include "editor/objects/data_page_rules.h"
#include "project/data_context.h"

struct PaletteSourceForm {
  bool withNone;      // source 0 is "なし" (the shot's and the sword's item)
  unsigned sourceId;  // the source combo
  unsigned entryId;   // the entry combo
  const char* const* items;            // every source
  const char* const* commonOnlyItems;  // without the stage palette
};
extern const PaletteSourceForm kShotItemSource;   // 1270, 12640
extern const PaletteSourceForm kSummonSource;     // 1379, 1385
extern const PaletteSourceForm kItemGetSource;    // 1408, 1409

// The edit source of a common palette entry (the editing state's m_nDataEditKind).
constexpr int kCommonPaletteEditKind = 2;

// The source combo's items for an edit source (the editing state's m_nDataEditKind).
const char* const* PaletteSourceItems(const PaletteSourceForm& form, int editKind);
// The palette code (kPaletteNone, kPaletteCommon, kPaletteStage) of a source shown at
// that position; a position outside the items names no palette.
int PaletteCodeOfSource(const PaletteSourceForm& form, int source);
// The entry combo's rows for a source: the numbered names of the palette's list of T,
// none for a source that names no palette. Whether the entry combo is enabled.
template <class T>
void PaletteSourceRows(std::vector<std::string>& rows, const PaletteSourceForm& form,
                       int source) {
  PaletteEntryRows<T>(rows, PaletteCodeOfSource(form, source));
}
bool PaletteEntryEnabled(const PaletteSourceForm& form, int source);
