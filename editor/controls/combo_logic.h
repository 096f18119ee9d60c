#pragma once
// How a combo box maps between its list positions and the value of its field: a constant
// offset (value = position + offset) or a conversion table (value = table[position]).
// cCombo (combo.h) runs these on its drop-down list. No window code.

#include <cstdint>
#include <vector>

#include "base/error_box.h"

template <class T>
struct ComboMapping {
  T m_Offset{};                                // the value of position 0 without a table
  const std::vector<T>* m_lpTable = nullptr;  // entry i is the value of position i

  // The position of a value; -1 when a table has no such entry. Without a table the
  // difference is taken in T (wrapping, never overflowing, whatever the stored value), so
  // a value below the offset of an unsigned field lands past the items and selects
  // nothing.
  int DataToPos(T v) const {
    if (!m_lpTable) {
      const int64_t difference = static_cast<int64_t>(v) - static_cast<int64_t>(m_Offset);
      return static_cast<int>(static_cast<T>(difference));
    }
    for (size_t i = 0; i < m_lpTable->size(); ++i) {
      if ((*m_lpTable)[i] == v) return static_cast<int>(i);
    }
    return -1;
  }

  // The value of a position; no selection (-1) reads offset - 1.
  T PosToData(int position) const {
    if (!m_lpTable || position == -1) return static_cast<T>(position + m_Offset);
    if (position < 0 || static_cast<size_t>(position) >= m_lpTable->size()) {
      ShowDebugErrorF("コンボボックスのPosToDataに失敗！");
      return static_cast<T>(-1);
    }
    return (*m_lpTable)[static_cast<size_t>(position)];
  }

  // The value to select so that the selection (a position, -1 for none) stays inside the
  // values of the items: the first when it reads below them, the last when above; false
  // to leave it. No selection reads below the items whatever the field's type. A table
  // is not supported (debug message, nothing to do).
  bool AdjustTarget(int position, int count, T* target) const {
    if (m_lpTable) {
      ShowDebugErrorF("Adjust Err 変換テーブルポインタには未対応です");
      return false;
    }
    long long low = static_cast<long long>(m_Offset);
    long long high = low + count - 1;
    long long value = static_cast<long long>(PosToData(position));
    if (position == -1 || value < low) {
      *target = static_cast<T>(low);
      return true;
    }
    if (value > high) {
      *target = static_cast<T>(high);
      return true;
    }
    return false;
  }
};
