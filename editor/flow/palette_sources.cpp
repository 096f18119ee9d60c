/*
 * Defines the three palette source forms and turns a position in a source combo into a palette
 * code. PaletteCodeOfSource is the single point that both the entry rows and the entry combo's
 * enabling go through.
 */
#include "editor/flow/palette_sources.h"

#include "project/block.h"
#include "project/move_shot.h"
#include "project/vocab.h"

const PaletteSourceForm kShotItemSource = {true, 1270, 12640, ItemPaletteNames,
                                           ItemCommonOnlyNames};
const PaletteSourceForm kSummonSource = {false, 1379, 1385, SummonPaletteNames,
                                         SummonCommonOnlyNames};
const PaletteSourceForm kItemGetSource = {false, 1408, 1409, GrantPaletteNames,
                                          GrantCommonOnlyNames};

const char* const* PaletteSourceItems(const PaletteSourceForm& form, int editKind) {
  // Only the common palette edit source gets the shorter list; every other edit source gets the
  // full one.
  return editKind == kCommonPaletteEditKind ? form.commonOnlyItems : form.items;
}

int PaletteCodeOfSource(const PaletteSourceForm& form, int source) {
  // With "なし" at position 0, a position counts only when it equals the common or stage code
  // itself; every other position names no palette.
  if (form.withNone) {
    return source == kPaletteCommon || source == kPaletteStage ? source : kPaletteNone;
  }
  // Without "なし", position 0 is the common palette and 1 the stage. Any other value names none,
  // including the -1 that PaletteSourceShown gives when the combo is missing.
  switch (source) {
    case 0:
      return kPaletteCommon;
    case 1:
      return kPaletteStage;
    default:
      return kPaletteNone;
  }
}

bool PaletteEntryEnabled(const PaletteSourceForm& form, int source) {
  return PaletteCodeOfSource(form, source) != kPaletteNone;
}
