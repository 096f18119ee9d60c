#pragma once
// Shift-JIS (code page 932) byte classes, the same on every platform.
#include <cstddef>

inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

inline bool IsSjisTrailByte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// True when text[0] and text[1] form one double-byte character.
inline bool IsSjisPair(const char* text) {
  return IsSjisLeadByte(static_cast<unsigned char>(text[0])) &&
         IsSjisTrailByte(static_cast<unsigned char>(text[1]));
}

// The largest length not above max at which text can be cut without splitting a
// double-byte character (text holds at least max bytes).
inline size_t SjisCutLength(const char* text, size_t max) {
  size_t i = 0;
  while (i < max) {
    size_t step = IsSjisLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return i;
}

// The position of the last byte c (an ASCII byte such as '\\') that is a character of its
// own and not the second byte of a double-byte character, or -1 when there is none.
inline ptrdiff_t SjisFindLast(const char* text, char c) {
  ptrdiff_t found = -1;
  for (ptrdiff_t i = 0; text[i];) {
    if (IsSjisPair(text + i)) {
      i += 2;
      continue;
    }
    if (text[i] == c) found = i;
    ++i;
  }
  return found;
}

// Whether two texts are equal with the letters A to Z and a to z taken as the same. A
// double-byte character compares byte for byte: its second byte may be a letter's code
// without being one.
inline bool SjisEqualIgnoringCase(const char* a, const char* b) {
  auto fold = [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; };
  for (;;) {
    if (IsSjisPair(a) || IsSjisPair(b)) {
      if (a[0] != b[0] || a[1] != b[1]) return false;
      a += 2;
      b += 2;
      continue;
    }
    if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b))) return false;
    if (!*a) return true;
    ++a;
    ++b;
  }
}
