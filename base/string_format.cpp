/*
 * Formats printf-style texts either into fixed-size buffers, cut back so no Shift-JIS double-byte
 * character is split, or into strings sized by a first measuring pass.
 */
#include "base/string_format.h"

#include <cstdio>
#include <vector>

#include "base/sjis.h"

size_t FormatBounded(char* buffer, size_t size, const char* format, va_list args) {
  if (size == 0) return 0;
  int n = std::vsnprintf(buffer, size, format, args);
  if (n < 0) {
    buffer[0] = '\0';
    return 0;
  }
  size_t len = static_cast<size_t>(n);
  if (len >= size) {
    // vsnprintf stored size-1 bytes; with size 4 and "ab" followed by a double-byte character, 3
    // bytes end in a lead byte, and the cut gives 2.
    len = SjisCutLength(buffer, size - 1);
    buffer[len] = '\0';
  }
  return len;
}

std::string FormatLimited(size_t limit, const char* format, va_list args) {
  std::vector<char> buffer(limit);
  size_t len = FormatBounded(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), len);
}

void StringFormat(std::string& target, const char* format, ...) {
  va_list args;
  va_start(args, format);
  target = FormatLimited(5120, format, args);
  va_end(args);
}

std::string FormatString(const char* format, va_list args) {
  va_list probe;
  va_copy(probe, args);
  // The copy is measured so that args itself is still unread for the real pass.
  int n = std::vsnprintf(nullptr, 0, format, probe);
  va_end(probe);
  if (n <= 0) return std::string();
  std::string text(static_cast<size_t>(n), '\0');
  // size()+1 lets vsnprintf write its terminator into the string's own terminator slot.
  std::vsnprintf(&text[0], text.size() + 1, format, args);
  return text;
}

void AppendFormat(std::string& target, const char* format, ...) {
  va_list args;
  va_start(args, format);
  target += FormatString(format, args);
  va_end(args);
}
