#pragma once
// The whole content of a file, read in large blocks: what a raw read of the file costs.
#include <cstdio>
#include <string>

inline std::string FileBytes(const char* path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path, "rb")) {
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
  }
  return bytes;
}
