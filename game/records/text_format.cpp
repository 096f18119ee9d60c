/*
 * Turns numbers into the strings the screens show: FormatNumber builds the digits from the right,
 * pads them, then puts the sign in front; FormatTime joins three zero-padded two-digit parts.
 */
#include "game/records/text_format.h"

#include <cstdint>

std::string FormatNumber(int value, int digits, bool zeroPad, bool plusSign) {
  constexpr int kMaxDigits = 10;
  if (digits > kMaxDigits) digits = kMaxDigits;
  // A 64-bit magnitude lets INT_MIN be negated: -2147483648 becomes 2147483648 without overflow.
  int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
  std::string text;
  int count = 0;
  do {
    text.insert(text.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++count;
  } while (magnitude != 0);
  // Padding goes in before the sign, so -5 with 3 digits and no zero padding gives "-  5".
  for (; count < digits; ++count) text.insert(text.begin(), zeroPad ? '0' : ' ');
  if (value < 0) {
    text.insert(text.begin(), '-');
  } else if (plusSign) {
    text.insert(text.begin(), '+');
  }
  return text;
}

std::string FormatTime(int hundredths) {
  return FormatNumber(hundredths / 100 / 60, 2, true, false) + ":" +
         FormatNumber(hundredths / 100 % 60, 2, true, false) + "." +
         FormatNumber(hundredths % 100, 2, true, false);
}
