#pragma once
// One kind of item: its name, graphic, how often it can be taken, the sound played when
// it is taken, when it is present, and its effect: a list of item commands run on the
// character that takes it. Thirteen inheritance flags select the groups copied from the
// source entry (cEdObjectBase); the last one copies the effect list.

#include <cstdint>
#include <cstdio>

#include "base/checked.h"
#include "project/command.h"
#include "project/object_base.h"

class cEdItem : public cEdObjectBase {
 public:
  static constexpr int kInheritFlags = 13;
  // Flag index of the group that copies the effect list.
  static constexpr int kInheritCommands = 12;

  cEdItem() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // Record block, cell, flags, conditions and effect commands; the upgrade of older
  // files; then ApplyInherit and Validate.
  void Read(std::FILE* file) override;
  // Validate, then what Read reads.
  void Write(std::FILE* file) override;

  void ApplyInherit();
  // An inheritance source outside its palette becomes none; the scale is at least 1; a
  // sound outside the database becomes none; every effect command is clamped.
  void Validate();
  // The palette references of every effect command.
  void CheckRefs();

  // Two empty items are equal; otherwise every registered field, the name, the flags,
  // the conditions and the effect commands must be equal. The cell takes no part.
  bool operator==(const cEdItem& other) const;
  bool operator!=(const cEdItem& other) const { return !(*this == other); }

  int16_t m_nOffsetX = 0;  // start offset in pixels
  int16_t m_nOffsetY = 0;
  int16_t m_nGraphicNo = 0;   // graphic cell; 0 is an empty item
  int8_t m_nGraphicKind = 0;  // GraphicSourceNames (default 2)
  int16_t m_nFrame = 0;       // animation frames ("コマ")
  int8_t m_nZ = 0;            // 0-7 (default 6)
  uint8_t m_bTransparent = 0;
  int8_t m_nMarkMode = 0;  // MarkModeNames
  int16_t m_nMarkCell = 0;
  uint8_t m_bShowOverHead = 0;     // shown above the taker (default 1)
  int8_t m_nTakeType = 0;          // TakeTypeNames
  int8_t m_nGiant = 0;             // scale 1-10 (default 1)
  int16_t m_nSound = 0;            // sound database index played when taken
  cVector<cEdCommand> m_vCommand;  // the effect: item commands
};

extern const char* const TakeTypeNames[4];
