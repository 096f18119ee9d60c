/*
 * Implements the value helpers the editor's controls and line texts share. These are digit counts
 * and padded number text, the decimals of a value, the limits behind the type codes, index
 * wrapping, the counting of combo item arrays, and matching a command to a control's change
 * notification.
 */
#include "editor/controls/value_helpers.h"

#include <cstdio>
#include <cstring>

int DigitCount(int n) {
  // The value is widened before it is negated, so the smallest int gives 2147483648 and counts 10
  // digits.
  int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

void IntToStr(std::string& text, int n, int width, int zero, int plus) {
  int places = DigitCount(n);
  if (width > places) places = width;
  // The magnitude in 64 bits, so that the smallest int has one too.
  int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
  std::string digits(static_cast<size_t>(places), '0');
  for (int i = places - 1; i >= 0; --i) {
    digits[static_cast<size_t>(i)] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  if (!zero) {
    // The loop stops one short of the last place: without padding, 7 at width 3 gives "  7" and 0
    // gives "  0".
    for (int i = 0; i < places - 1 && digits[static_cast<size_t>(i)] == '0'; ++i) {
      digits[static_cast<size_t>(i)] = ' ';
    }
  }
  if (n < 0) {
    text = "-" + digits;
  } else if (plus) {
    text = "+" + digits;
  } else {
    text = digits;
  }
}

void IntToStrPad(std::string& text, int n, int width) { IntToStr(text, n, width, 1, 0); }

int ValueDecimals(double v) {
  // A double prints with at most 309 integer digits; the buffer holds any of them.
  char text[400];
  int length = std::snprintf(text, sizeof text, "%.10lf", v);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof text) return 0;
  int zeros = 0;
  while (zeros < 10 && text[length - 1 - zeros] == '0') ++zeros;
  if (text[length - 1 - zeros] == '.') return 0;
  // "%.10lf" always prints ten places after the point (finite values).
  const char* point = std::strchr(text, '.');
  if (!point) return 0;
  int decimals = static_cast<int>(text + length - point - 1) - zeros;
  return decimals > 0 ? decimals : 0;
}

int64_t TypeMaxOf(int code) {
  static const int64_t kMax[] = {127, 255, 32767, 65535, 2147483647LL, 4294967295LL};
  return code >= 0 && code <= 5 ? kMax[code] : -1;
}

int64_t TypeMinOf(int code) {
  static const int64_t kMin[] = {-128, 0, -32768, 0, -2147483647LL - 1, 0};
  return code >= 0 && code <= 5 ? kMin[code] : -1;
}

// The sum is taken in 64 bits, so a large step cannot overflow before the range test. Wrapping
// jumps to the far end rather than by the remainder: index 9 with step 3 in 0..9 gives 0.
int AddWrap(int index, int step, int low, int high) {
  int64_t next = static_cast<int64_t>(index) + step;
  if (next < low) return high;
  if (next > high) return low;
  return static_cast<int>(next);
}

int ItemArrayCount(const char* const* items) {
  int count = 0;
  if (!items) return 0;
  while (items[count] && items[count][0]) ++count;
  return count;
}

bool IsChangeCommand(const ControlDescriptor& control, uintptr_t wParam) {
  // As in WM_COMMAND, the low word holds the control id and the high word the notification code.
  unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
  unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
  if (id != (control.id & 0xFFFF)) return false;
  switch (control.kind) {
    case 1:  // button: BN_CLICKED
    case 5:  // check box
      return code == 0;
    case 2:  // number edit: EN_CHANGE
    case 3:  // text edit
      return code == 0x300;
    case 7:  // combo box: CBN_SELCHANGE
    case 8:  // list: LBN_SELCHANGE
      return code == 1;
    default:
      return false;
  }
}
