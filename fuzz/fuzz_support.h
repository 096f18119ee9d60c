#pragma once
// Shared by the fuzz targets of the project's files and by the programs that write their
// seeds: the input is written to a file and read as the programs read it, as the editor
// and as the game; whatever loads must write back and load again to the same bytes. A
// failed check aborts, which libFuzzer reports with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "project/ed_data.h"
#include "project/record_list.h"
#include "tests/support/file_bytes.h"

namespace fuzz_support {

constexpr const char* kInputPath = "fuzz_input.dat";

inline void Check(bool condition) {
  if (!condition) std::abort();
}

inline bool WriteInput(const uint8_t* data, size_t size) {
  return WriteFileBytes(kInputPath, data, size);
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
  Check(FileBytes("fuzz_first.dat") == FileBytes("fuzz_second.dat"));
}

// The same through the record class's own Load and Save.
template <class T>
void CheckRoundTrip(T& loaded) {
  CheckRoundTrip(
      loaded, [](T& record, const char* path) { return record.Load(path); },
      [](T& record, const char* path) { return record.Save(path); });
}

// The bytes of a file written at the current data version: the version, then what
// body(file) writes, made in memory.
template <class Body>
std::string FileBytesOf(Body body) {
  char* buffer = nullptr;
  size_t length = 0;
  std::FILE* file = open_memstream(&buffer, &length);
  Check(file != nullptr);
  int32_t version = g_nDataVersion;
  std::fwrite(&version, 1, sizeof version, file);
  body(file);
  std::fclose(file);
  std::string bytes(buffer, length);
  std::free(buffer);
  return bytes;
}

// Reads a file image in memory: its version word becomes the read version, then
// read(file) reads the rest; false when the image is refused.
template <class Read>
bool ReadFileImage(const std::string& bytes, Read read) {
  if (bytes.size() < 4) return false;
  std::vector<char> copy(bytes.begin(), bytes.end());  // exactly the file's size
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  Check(file != nullptr);
  int32_t version = 0;
  Check(std::fread(&version, 1, sizeof version, file) == sizeof version);
  g_nReadVersion = version;
  read(file);
  bool ok = !ReadFailed(file);
  std::fclose(file);
  return ok;
}

// The bytes of a list file written at the current data version, made in memory exactly
// as SaveList writes them.
template <class Vec>
std::string ListBytes(Vec& list) {
  return FileBytesOf([&list](std::FILE* file) { WriteRecordVec(list, file); });
}

// Reads a list file from bytes in memory as LoadList reads it; false when it is refused.
template <class Vec>
bool ReadListBytes(const std::string& bytes, Vec& list) {
  return ReadFileImage(bytes, [&list](std::FILE* file) { ReadRecordVec(list, file); });
}

// The round trip of a record list, in memory (several times faster than through files,
// which matters for the fuzzing rate).
template <class Vec>
void CheckListRoundTrip(Vec& loaded) {
  std::string first = ListBytes(loaded);
  Vec again;
  Check(ReadListBytes(first, again));
  Check(ListBytes(again) == first);
}

// Runs body() as the editor reads files and as the game does (carriage returns stripped
// from strings), then leaves the editor's reading in place.
template <class Body>
void AsEditorAndGame(Body body) {
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    body();
  }
  SetDataVersion(kDataVersion, 0);
}

// Writes a seed file as a program of the given data version would: save(path) returns 1
// on success. Says which file was written or failed.
template <class Save>
bool WriteSeed(const std::string& path, int version, Save save) {
  SetDataVersion(version, 0);
  int ok = save(path.c_str());
  SetDataVersion(kDataVersion, 0);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
  return ok != 0;
}

}  // namespace fuzz_support
