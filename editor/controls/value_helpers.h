#pragma once
// Small value helpers shared by the editor's bound controls and by the line texts of the
// editors: digit counts, number-to-text, the decimals of a step, the value-type codes of
// the number edits, index wrapping, rectangle sizes and the name lists of combo boxes.
// No window code: the host build compiles and tests them too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

// Number of decimal digits of n, 1 to 10; the sign does not count.
int DigitCount(int n);

// The decimal text of n over at least width places (max of its digit count and width).
// Without zero padding the leading zeros become blanks (the last place keeps its digit);
// a negative number gets "-" in front, a positive or zero one "+" when plus is set.
void IntToStr(std::string& text, int n, int width, int zero, int plus);
// IntToStr with zero padding and no plus sign.
void IntToStrPad(std::string& text, int n, int width);

// The number of decimals needed to show v (0 to 10): the places of "%.10lf" that are
// left when the trailing zeros are dropped.
int ValueDecimals(double v);

// The value-type codes of the number edits: 0 char, 1 unsigned char, 2 short, 3 unsigned
// short, 4 int, 5 unsigned int, 6 float, 7 double, -1 any other type. Decided from the
// type itself at compile time; a signed 1-byte type is a char.
template <class T>
constexpr int TypeCode() {
  if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>) return 0;
  if constexpr (std::is_same_v<T, unsigned char>) return 1;
  if constexpr (std::is_same_v<T, short>) return 2;
  if constexpr (std::is_same_v<T, unsigned short>) return 3;
  if constexpr (std::is_same_v<T, int>) return 4;
  if constexpr (std::is_same_v<T, unsigned int>) return 5;
  if constexpr (std::is_same_v<T, float>) return 6;
  if constexpr (std::is_same_v<T, double>) return 7;
  return -1;
}
// Codes 6 and 7 make an edit show decimals.
constexpr bool IsFloatTypeCode(int code) { return code == 6 || code == 7; }
// The largest and smallest value of the type of a code (0 to 5); -1 for any other code.
int64_t TypeMaxOf(int code);
int64_t TypeMinOf(int code);
// The same limits in an edit's own value type.
template <class T>
T TypeMax(int code) {
  return static_cast<T>(TypeMaxOf(code));
}
template <class T>
T TypeMin(int code) {
  return static_cast<T>(TypeMinOf(code));
}

// Adds step to index; a result below low becomes high, one above high becomes low.
int AddWrap(int index, int step, int low, int high);

// Width and height of an inclusive rectangle record (left, top, right, bottom).
template <class Rect>
int GetWidth(const Rect& rect) {
  return rect.right - rect.left + 1;
}
template <class Rect>
int GetHeight(const Rect& rect) {
  return rect.bottom - rect.top + 1;
}

// The number of items of a combo item array: the strings before the first empty one.
int ItemArrayCount(const char* const* items);

// One row "NNN name" per record from index 1 (the 3-digit zero-padded index and the
// record's m_strName).
template <class Records>
void MakeNumberedNames(std::vector<std::string>& rows, const Records& records) {
  rows.clear();
  std::string number;
  for (int i = 1; i < static_cast<int>(records.size()); ++i) {
    IntToStrPad(number, i, 3);
    rows.push_back(number + " " + records[i].m_strName);
  }
}

// One row per record from index start: the first text alone for the start record when
// one is given, every other row "number name" with index + offset padded to width.
template <class Records>
void MakeNameList(std::vector<std::string>& rows, const Records& records, const char* first,
                  int start, int width, int offset) {
  rows.clear();
  std::string number;
  for (int i = start < 0 ? 0 : start; i < static_cast<int>(records.size()); ++i) {
    if (i == start && first) {
      rows.push_back(first);
      continue;
    }
    IntToStrPad(number, i + offset, width);
    rows.push_back(number + " " + records[i].m_strName);
  }
}

// Whether a command (its wParam) is the change notification of a control of that kind
// and id: buttons and check boxes code 0, number and text edits EN_CHANGE, combo boxes
// and lists code 1; no other kind has one.
struct ControlDescriptor {
  int kind;
  unsigned id;
};
bool IsChangeCommand(const ControlDescriptor& control, uintptr_t wParam);
