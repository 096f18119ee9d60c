#pragma once
// Shared by the fuzz targets of the project's files and by the programs that write their
// seeds: the input is read as the programs read it, as the editor and as the game, from
// memory where the reader takes a stream (through a file only where it takes a path);
// whatever loads must write back and load again to the same bytes. A failed check
// aborts, which libFuzzer reports with the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "project/ed_data.h"
#include "project/record_list.h"
#include "tests/support/file_bytes.h"

namespace fuzz_support {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The path of the input for the readers that take only a path (the input is written
// there); the other readers read the input from memory.
constexpr const char* kInputPath = "fuzz_input.dat";

inline bool WriteInput(const uint8_t* data, size_t size) {
  return WriteFileBytes(kInputPath, data, size);
}

// The bytes of a file as SaveFileSafely writes it: the version this program writes,
// then body's output; made in memory.
inline std::string WrittenBytes(const std::function<void(std::FILE*)>& body) {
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

// Reads the bytes of a file as FileOpenRead and a reader do (the version into
// g_nReadVersion, then read(file)), from memory; false when they are refused.
inline bool ReadFromBytes(const void* data, size_t size,
                          const std::function<void(std::FILE*)>& read) {
  if (size < 4) return false;  // FileOpenRead refuses a file without its version
  // A copy of exactly the input's size, so that the sanitizer sees any read past it.
  const char* bytes = static_cast<const char*>(data);
  std::vector<char> copy(bytes, bytes + size);
  std::FILE* file = fmemopen(copy.data(), copy.size(), "rb");
  Check(file != nullptr);
  int32_t version = 0;
  Check(std::fread(&version, 1, sizeof version, file) == sizeof version);
  g_nReadVersion = version;
  read(file);
  const bool ok = !ReadFailed(file);
  std::fclose(file);
  return ok;
}

inline bool ReadFromBytes(const std::string& bytes, const std::function<void(std::FILE*)>& read) {
  return ReadFromBytes(bytes.data(), bytes.size(), read);
}

// A record's Load and Save (cEdData), over bytes in memory.
inline bool LoadBytes(cEdData& record, const void* data, size_t size) {
  return ReadFromBytes(data, size, [&record](std::FILE* file) { record.Read(file); });
}
inline std::string SaveBytes(cEdData& record) {
  return WrittenBytes([&record](std::FILE* file) { record.Write(file); });
}

// LoadList and SaveList over bytes in memory.
template <class Vec>
std::string ListBytes(Vec& list) {
  return WrittenBytes([&list](std::FILE* file) { WriteRecordVec(list, file); });
}
template <class Vec>
bool ReadListBytes(const void* data, size_t size, Vec& list) {
  return ReadFromBytes(data, size, [&list](std::FILE* file) { ReadRecordVec(list, file); });
}
template <class Vec>
bool ReadListBytes(const std::string& bytes, Vec& list) {
  return ReadListBytes(bytes.data(), bytes.size(), list);
}

// T is a record or a record list; load(T&, path) and save(T&, path) return 1 on success.
// Writes what was loaded, loads that into a fresh object and writes it again: the two
// files must be identical. For the readers that take only a path.
template <class T, class Load, class Save>
void CheckRoundTrip(T& loaded, Load load, Save save) {
  Check(save(loaded, "fuzz_first.dat") == 1);
  T again;
  Check(load(again, "fuzz_first.dat") == 1);
  Check(save(again, "fuzz_second.dat") == 1);
  Check(FileBytes("fuzz_first.dat") == FileBytes("fuzz_second.dat"));
}

// The same through the record's own Read and Write, in memory: what was written is read
// again into again (a new record, or a copy of the record a target reads its inputs into).
template <class T>
void CheckRoundTripInto(T& loaded, T again) {
  const std::string first = SaveBytes(loaded);
  Check(LoadBytes(again, first.data(), first.size()));
  Check(SaveBytes(again) == first);
}
template <class T>
void CheckRoundTrip(T& loaded) {
  CheckRoundTripInto(loaded, T());
}

// The round trip of a record list, in memory.
template <class Vec>
void CheckListRoundTrip(Vec& loaded) {
  const std::string first = ListBytes(loaded);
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
