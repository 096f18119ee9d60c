#pragma once
// The rows of the combos that name database entries, in the formats the pages use, over
// MakeNameList (editor/controls/value_helpers.h):
// - kWithNone: row 0 "なし", row n the number n as two digits, a blank and the name (the
//   animation, sound and effect combos of the command pages);
// - kFromEntryOne: one row per entry from entry 1, the number as three digits (palette
//   entries, MakeNumberedNames);
// - kIndexPlusOne: one row per entry from entry 0, index + 1 as three digits (the
//   anim-set change);
// - FirstRow(text): row 0 the text ("エフェクトの消去", "BGMの停止", ...), row n the
//   number n as three digits and the name.

#include <string>
#include <vector>

#include "editor/controls/value_helpers.h"

struct NameRowFormat {
  const char* first;  // the text of the start row, or null for a numbered one
  int start;          // the first entry shown
  int width;          // digits of the number
  int offset;         // added to the index for the number
};

constexpr NameRowFormat kNamesWithNone = {"なし", 0, 2, 0};
constexpr NameRowFormat kNamesFromEntryOne = {nullptr, 1, 3, 0};
constexpr NameRowFormat kNamesIndexPlusOne = {nullptr, 0, 3, 1};
constexpr NameRowFormat FirstRowNames(const char* first) { return {first, 0, 3, 0}; }

template <class Records>
void NameRows(std::vector<std::string>& rows, const Records& records, const NameRowFormat& format) {
  MakeNameList(rows, records, format.first, format.start, format.width, format.offset);
}
