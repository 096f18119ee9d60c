#pragma once
// Shift-JIS (code page 932) byte classes, the same on every platform.
#include <cstddef>

inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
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
