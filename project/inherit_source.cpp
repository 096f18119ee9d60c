/*
 * The three public setters forward to one template, which either clears a record's source or takes
 * the new source and flags and then applies the inheritance.
 */
#include "project/inherit_source.h"

#include <algorithm>
#include <utility>

#include "base/error_box.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/item.h"

namespace {

template <class T>
void SetInheritSource(T& record, int8_t kind, int16_t index, cVector<uint8_t> flags) {
  // Checked before anything is set, so a rejected source leaves no partly set record; the cleared
  // flag list keeps its length.
  if (OutsidePalette<T>(kind, index)) {
    record.m_nInheritPalette = kPaletteNone;
    record.m_nInheritIndex = 0;
    std::fill(record.m_bbInherit.begin(), record.m_bbInherit.end(), 0);
    return;
  }
  record.m_nInheritPalette = kind;
  record.m_nInheritIndex = index;
  // A size mismatch only raises a debug error; the given flags still replace the record's and keep
  // their own length.
  if (record.m_bbInherit.size() != flags.size()) {
    ShowDebugErrorF(
        "lpData->m_bbInherit.size() != DefInheritCheck.size()\n"
        "デフォルトの継承設定がおかしい？");
  }
  record.m_bbInherit = std::move(flags);
  record.ApplyInherit();
}

}  // namespace

void SetBlockInheritSource(cEdBlock& block, int8_t kind, int16_t index, cVector<uint8_t> flags) {
  // flags is taken by value and moved down, so a caller passing a temporary or a moved vector pays
  // for no copy.
  SetInheritSource(block, kind, index, std::move(flags));
}

void SetCharaInheritSource(cEdChara& chara, int8_t kind, int16_t index, cVector<uint8_t> flags) {
  SetInheritSource(chara, kind, index, std::move(flags));
}

void SetItemInheritSource(cEdItem& item, int8_t kind, int16_t index, cVector<uint8_t> flags) {
  SetInheritSource(item, kind, index, std::move(flags));
}
