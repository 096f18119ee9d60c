#pragma once
// One kind of block: its name, graphic, whether it is solid, what it does to a character
// standing on it, which item it gives and when it is present. Eleven inheritance flags
// select the groups copied from the source entry (cEdObjectBase).

#include <cstdint>
#include <cstdio>

#include "project/object_base.h"

class cEdBlock : public cEdObjectBase {
 public:
  // Inheritance groups, by flag index.
  enum {
    kInheritName,
    kInheritConditions,
    kInheritGraphic,
    kInheritFront,
    kInheritTransparent,
    kInheritMark,
    kInheritBlockType,
    kInheritIgnoreGroup,
    kInheritAction,
    kInheritItem,
    kInheritNoSummon,
    kInheritFlags
  };

  cEdBlock() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // Record block, cell, flags and conditions; the upgrade of older files; then the
  // inheritance and Validate.
  void Read(std::FILE* file) override;
  // Validate, then what Read reads.
  void Write(std::FILE* file) override;

  // Copies the flagged groups from the source entry.
  void ApplyInherit();
  // An inheritance source outside its palette becomes none; an empty block is not solid
  // and does not refuse summons.
  void Validate();
  // An item reference outside its palette becomes none.
  void CheckRefs();

  // Two empty blocks are equal; otherwise every registered field, the name, the flags and
  // the conditions must be equal. The cell takes no part.
  bool operator==(const cEdBlock& other) const;
  bool operator!=(const cEdBlock& other) const { return !(*this == other); }

  int16_t m_nGraphicNo = 0;    // graphic cell; 0 is an empty block
  int8_t m_nGraphicKind = 0;   // GraphicSourceNames
  int16_t m_nFrame = 0;        // animation frames ("コマ")
  uint8_t m_bFront = 0;        // drawn in front of characters
  uint8_t m_bTransparent = 0;  // OffOnNames
  int8_t m_nMarkMode = 0;      // MarkModeNames
  int16_t m_nMarkCell = 0;     // 0-119
  int8_t m_nBlockType = 0;     // BlockTypeNames (default 1, solid)
  int8_t m_nIgnoreGroup = 0;   // faction the block does not count for; -1 none (default)
  int8_t m_nAction = 0;        // BlockActionNames
  int32_t m_nActionX = 0;      // the action's parameter
  int8_t m_nItemPalette = 0;   // item given: kPaletteNone, kPaletteCommon, kPaletteStage
  int16_t m_nItemIndex = 0;    // that item in its palette
  uint8_t m_bNoSummon = 0;     // block summons may not change this block
};

// ---------------------------------------------------------------------------------------
// Vocabulary of blocks, shared with characters and items where the fields are the same.

extern const char* const GraphicSourceNames[6];
extern const char* const OffOnNames[3];
extern const char* const MarkModeNames[4];
extern const char* const BlockTypeNames[4];
extern const char* const FactionNames[10];  // combo index = faction + 1
extern const char* const BlockActionNames[7];
extern const char* const InheritSourceNames[4];
extern const char* const InheritCommonOnlyNames[3];
extern const char* const InheritStageOnlyNames[3];
extern const char* const InheritNoneNames[2];
extern const char* const ItemPaletteNames[4];
extern const char* const ItemCommonOnlyNames[3];
