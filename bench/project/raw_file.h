#pragma once
// The baseline the record formats are timed against: the same bytes read with one fread
// into a buffer sized from the file beforehand, and written with one fwrite.
#include <cstdio>
#include <string>

#include "tests/support/file_bytes.h"

// The whole file, or nothing when it cannot be read.
inline std::string RawRead(const char* path) {
  std::string bytes;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return bytes;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
    bytes.resize(static_cast<size_t>(size));
    if (std::fread(&bytes[0], 1, bytes.size(), file) != bytes.size()) bytes.clear();
  }
  std::fclose(file);
  return bytes;
}

inline bool RawWrite(const char* path, const std::string& bytes) {
  return WriteFileBytes(path, bytes);
}
