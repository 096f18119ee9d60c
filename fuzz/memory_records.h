#pragma once
// Records read from and written to file images in memory, for the fuzz targets of the
// game's player files: libFuzzer hands the reader its input without a file per run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "project/ed_data.h"

namespace memory_records {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// Opens a file image (version word first) for reading and sets g_nReadVersion; read(file)
// reads it. False when the image is too short for its version or the read failed.
template <class Read>
bool ReadImage(const std::string& bytes, Read read) {
  if (bytes.size() < 4) return false;
  std::vector<char> copy(bytes.begin(), bytes.end());  // exactly the file's size
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  Check(file != nullptr);
  int32_t version = 0;
  Check(std::fread(&version, 1, sizeof version, file) == sizeof version);
  g_nReadVersion = version;
  bool ok = read(file);
  ok = ok && !ReadFailed(file);
  std::fclose(file);
  return ok;
}

template <class T>
bool ReadRecord(const std::string& bytes, T& record) {
  return ReadImage(bytes, [&record](std::FILE* file) {
    record.Read(file);
    return true;
  });
}

// The file image the program writes: this release's version word, then write(file).
template <class Write>
std::string WriteImage(Write write) {
  char* buffer = nullptr;
  size_t length = 0;
  std::FILE* file = open_memstream(&buffer, &length);
  Check(file != nullptr);
  int32_t version = g_nDataVersion;
  std::fwrite(&version, 1, sizeof version, file);
  write(file);
  std::fclose(file);
  std::string bytes(buffer, length);
  std::free(buffer);
  return bytes;
}

template <class T>
std::string WriteRecord(T& record) {
  return WriteImage([&record](std::FILE* file) { record.Write(file); });
}

// What loads writes back, reads again into a fresh record and writes the same bytes.
template <class T>
void CheckRoundTrip(T& loaded) {
  const std::string first = WriteRecord(loaded);
  T again;
  Check(ReadRecord(first, again));
  Check(WriteRecord(again) == first);
}

}  // namespace memory_records
