#pragma once
// Pointing a block, character or item at a new inheritance source: whenever the editor
// sets a record's source (placing it, changing a palette entry's source, loading and
// validating a stage), it sets the source, takes over a set of inheritance flags (as a
// rule the project's default flags for that source) and applies the inheritance at once.
//
// kind: kPaletteCommon or kPaletteStage (any other code is no palette); index: the source
// entry. A source outside its palette's list (a negative index included) leaves the record
// with no source and every flag cleared, and nothing is copied.

#include <cstdint>

#include "base/checked.h"

class cEdBlock;
class cEdChara;
class cEdItem;

void SetBlockInheritSource(cEdBlock& block, int8_t kind, int16_t index, cVector<uint8_t> flags);
void SetCharaInheritSource(cEdChara& chara, int8_t kind, int16_t index, cVector<uint8_t> flags);
void SetItemInheritSource(cEdItem& item, int8_t kind, int16_t index, cVector<uint8_t> flags);
