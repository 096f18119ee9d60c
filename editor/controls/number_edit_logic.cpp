/*
 * Holds the character rules of the number edit: converting input-method results through a table of
 * double-byte pairs, choosing which typed characters pass, filtering text down to number
 * characters, and reading an integer from that filtered text.
 */
#include "editor/controls/number_edit_logic.h"

#include <cstdint>

namespace {

struct FullWidthEntry {
  unsigned char lead;
  unsigned char trail;
  char ascii;
};

// "１" to "９", "０", "－", "．" in Shift-JIS.
const FullWidthEntry kFullWidth[12] = {
    {0x82, 0x50, '1'}, {0x82, 0x51, '2'}, {0x82, 0x52, '3'}, {0x82, 0x53, '4'},
    {0x82, 0x54, '5'}, {0x82, 0x55, '6'}, {0x82, 0x56, '7'}, {0x82, 0x57, '8'},
    {0x82, 0x58, '9'}, {0x82, 0x4F, '0'}, {0x81, 0x7C, '-'}, {0x81, 0x44, '.'},
};

}  // namespace

std::string FullWidthDigitsToAscii(const char* bytes, size_t length) {
  std::string sent;
  size_t i = 0;
  while (i < length) {
    unsigned char lead = static_cast<unsigned char>(bytes[i]);
    // A single-byte character, or a lead byte whose trail lies past the length, is skipped by one
    // byte.
    if (!IsSjisLeadByte(lead) || i + 1 >= length) {
      ++i;
      continue;
    }
    unsigned char trail = static_cast<unsigned char>(bytes[i + 1]);
    // A pair missing from the table adds nothing but is still skipped whole.
    for (const FullWidthEntry& entry : kFullWidth) {
      if (entry.lead == lead && entry.trail == trail) sent += entry.ascii;
    }
    i += 2;
  }
  return sent;
}

bool IsNumberEditChar(unsigned code) {
  if (code == '-' || code == '.' || (code >= '0' && code <= '9')) return true;
  return code >= 1 && code <= 39;  // Backspace (8) and the other control codes
}

std::string FilterNumberText(const char* text) {
  std::string filtered;
  for (size_t i = 0; text[i];) {
    // Both bytes of a pair are dropped, so a trail byte is never taken for an ASCII character.
    if (IsSjisPair(text + i)) {
      i += 2;
      continue;
    }
    char c = text[i++];
    // A '-' survives only at the start: "1-2" gives "12", while "-5" keeps its sign.
    if (c == '.' || (c >= '0' && c <= '9') || (c == '-' && filtered.empty())) filtered += c;
  }
  return filtered;
}

int64_t ParseIntegerText(const char* text) {
  bool negative = *text == '-';
  if (negative) ++text;
  // Saturates far beyond every value type, so that long digit runs cannot overflow.
  constexpr int64_t kLimit = INT64_C(1) << 40;
  int64_t n = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Once n reaches the limit, later digits are ignored: fourteen 9s read as 9999999999999.
    if (n < kLimit) n = n * 10 + (*text - '0');
  }
  return negative ? -n : n;
}
