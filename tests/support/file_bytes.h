#pragma once
// Whole files as byte strings, for the test programs, the fuzz targets and the programs
// that write their seeds, and the benchmarks (no test framework needed).
#include <cstddef>
#include <cstdio>
#include <string>

// Reads the whole file into *bytes; false when it cannot be opened or read.
inline bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes->clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes->append(buffer, n);
  bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

// The whole content of a file, or nothing when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(path, &bytes) ? bytes : std::string();
}

// Makes the file hold exactly the given bytes; false when it cannot be written.
inline bool WriteFileBytes(const std::string& path, const void* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

inline bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  return WriteFileBytes(path, bytes.data(), bytes.size());
}
