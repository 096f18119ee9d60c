/*
 * Cuts a string at its first zero byte, then below 5120 bytes using SjisCutLength.
 */
#include "base/util.h"

#include <cstring>

#include "base/sjis.h"

int StrLenFixed(std::string& text) {
  constexpr size_t kWorkBuffer = 5120;
  size_t length = std::strlen(text.c_str());
  if (length >= kWorkBuffer) length = SjisCutLength(text.c_str(), kWorkBuffer - 1);
  text.resize(length);
  return static_cast<int>(length);
}
