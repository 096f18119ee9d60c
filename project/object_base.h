#pragma once
// What blocks, characters and items keep in the same places: the inheritance source, the
// appearance conditions with their mode and sticky flag, the name, the cell of a placed
// object and the inheritance flags. Each of the three records serves as a common-palette
// entry, a stage-palette entry, an object placed in a stage cell and the project's
// default record; graphic cell 0 marks an empty record.
//
// Inheritance: an entry names a source entry (palette code and index) and copies from it
// the parameter groups whose flags are set. Each class has a table of copy functions,
// one per group, indexed by the flag.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/condition.h"
#include "project/data_context.h"
#include "project/ed_data.h"

// Bitmaps a graphic cell comes from (GraphicSourceNames).
enum : int8_t { kGraphicBlock, kGraphicChara, kGraphicItem, kGraphicShot, kGraphicExclusive };

// Cells of the shot bitmap were counted from 0 before release 219: an old cell moves up
// one place, to 119 at most.
inline int32_t ShotCellFrom1(int64_t cell) {
  return cell + 1 >= 120 ? 119 : static_cast<int32_t>(cell + 1);
}

class cEdObjectBase : public cEdData {
 public:
  int8_t m_nInheritPalette = 0;  // inheritance source: kPaletteNone, kPaletteCommon, kPaletteStage
  int16_t m_nInheritIndex = 0;   // source entry in that palette's list; 0 inherits nothing
  int8_t m_nJudgeType = 0;       // appearance conditions: 0 all must hold, 1 any
  uint8_t m_bLatch = 0;          // once the conditions held, they hold for good
  std::string m_strName;
  int16_t m_nCellX = 0;  // the cell of a placed object, set by the stage writer
  int16_t m_nCellY = 0;
  cVector<uint8_t> m_bbInherit;        // one flag per parameter group
  cVector<cEdCondition> m_vCondition;  // appearance conditions

  // The groups every record has: its name, and its conditions with their mode and flag.
  void CopyName(const cEdObjectBase& from) { m_strName = from.m_strName; }
  void CopyConditions(const cEdObjectBase& from);

 protected:
  // The four leading numbers of every block, character and item, and the name.
  void RegisterHead();
  void ReadCell(std::FILE* file);
  void WriteCell(std::FILE* file);
  // The inheritance flags and the conditions.
  void ReadFlagsAndConditions(std::FILE* file);
  void WriteFlagsAndConditions(std::FILE* file);

  // Whether two records of the same class have equal registered fields and names, flags
  // and conditions. Each class first treats two empty records (graphic cell 0) as equal.
  bool SameHead(const cEdObjectBase& other) const;
};

// Validation of the source: a source kind 1 or 2 whose index lies outside that palette's
// list becomes no source (kind and index 0).
template <class T>
void ValidateInheritSource(T& record) {
  if (OutsidePalette<T>(record.m_nInheritPalette, record.m_nInheritIndex)) {
    record.m_nInheritPalette = kPaletteNone;
    record.m_nInheritIndex = 0;
  }
}

// Copies the flagged groups from the source entry. Nothing happens without a source
// (kind or index 0); a source outside its list clears the kind and copies nothing. Flags
// beyond the table select nothing.
template <class T, size_t N>
void ApplyInheritGroups(T& record, void (*const (&groups)[N])(T&, const T&)) {
  if (record.m_nInheritIndex == 0 || record.m_nInheritPalette == kPaletteNone) return;
  const T* source = PaletteEntry<T>(record.m_nInheritPalette, record.m_nInheritIndex);
  if (!source) {
    // A source outside its list is no source. (The index is cleared too, as Validate
    // clears it, which runs after this on every read and would find the kind already 0.)
    record.m_nInheritPalette = kPaletteNone;
    record.m_nInheritIndex = 0;
    return;
  }
  for (size_t flag = 0; flag < N && flag < record.m_bbInherit.size(); ++flag) {
    if (record.m_bbInherit[static_cast<int>(flag)]) groups[flag](record, *source);
  }
}
