#pragma once
// Shared by the fuzz targets of the project's record files: the input is written to a
// file and read as the programs read it; whatever loads must write back and load again
// to the same bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace record_fuzz {

constexpr const char* kInputPath = "fuzz_input.dat";

inline bool WriteInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(kInputPath, "wb");
  if (!file) return false;
  if (size) std::fwrite(data, 1, size, file);
  return std::fclose(file) == 0;
}

inline std::string ReadAll(const char* path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// T is a record or a record list; load(T&, path) and save(T&, path) return 1 on success.
// Writes what was loaded, loads that into a fresh object and writes it again: the two
// files must be identical.
template <class T, class Load, class Save>
void CheckRoundTrip(T& loaded, Load load, Save save) {
  Check(save(loaded, "fuzz_first.dat") == 1);
  T again;
  Check(load(again, "fuzz_first.dat") == 1);
  Check(save(again, "fuzz_second.dat") == 1);
  Check(ReadAll("fuzz_first.dat") == ReadAll("fuzz_second.dat"));
}

}  // namespace record_fuzz
