#pragma once
// Lists of records and of plain values inside record files: a 32-bit element count, then
// the elements one after the other.

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "project/ed_data.h"

// The smallest record block: its field count and its string count.
constexpr size_t kMinRecordBlock = 8;

// Reads a list that is a member of a record: every element starts from a freshly
// constructed default record.
template <class Vec>
void ReadRecordList(Vec& list, std::FILE* file) {
  using T = typename Vec::value_type;
  uint32_t count = ReadCountOf(file, kMinRecordBlock);
  list.clear();
  list.resize(count, T());
  for (T& element : list) {
    element.Read(file);
    if (ReadFailed(file)) return;
  }
}

// Reads a list that is the whole body of a file: the elements already held keep their
// values for every member that the file's version does not hold.
template <class Vec>
void ReadRecordVec(Vec& list, std::FILE* file) {
  using T = typename Vec::value_type;
  uint32_t count = ReadCountOf(file, kMinRecordBlock);
  list.resize(count, T());
  for (T& element : list) {
    element.Read(file);
    if (ReadFailed(file)) return;
  }
}

template <class Vec>
void WriteRecordVec(Vec& list, std::FILE* file) {
  WriteCount(file, static_cast<uint32_t>(list.size()));
  for (auto& element : list) element.Write(file);
}

// Whole list files (the database files, the common variable names): 1 on success.
template <class Vec>
int LoadList(Vec& list, const char* path) {
  std::FILE* file = FileOpenRead(path);
  if (!file) return 0;
  ReadRecordVec(list, file);
  bool ok = !ReadFailed(file);
  FileClose(file);
  return ok ? 1 : 0;
}

template <class Vec>
int SaveList(Vec& list, const char* path) {
  return SaveFileSafely(path, [&list](std::FILE* file) { WriteRecordVec(list, file); });
}

// Makes a record list equal to another, element by element.
template <class Vec>
void Assign(Vec& target, const Vec& source) {
  using T = typename Vec::value_type;
  target.resize(source.size(), T());
  for (size_t i = 0; i < source.size(); ++i) {
    target[static_cast<int>(i)] = source[static_cast<int>(i)];
  }
}

inline void CopyStr(std::string& target, const std::string& source) {
  if (source.empty()) {
    target.clear();
  } else {
    target = source;
  }
}

// Vectors of plain values (int vectors, byte flag vectors): a 32-bit count, then the raw
// elements.
template <class Vec>
void ReadValueVec(Vec& values, std::FILE* file) {
  using T = typename Vec::value_type;
  static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "plain fixed-width values");
  uint32_t count = ReadCountOf(file, sizeof(T));
  values.assign(count, T());
  if (count) ReadBytes(file, values.data(), count * sizeof(T));
}

template <class Vec>
void WriteValueVec(const Vec& values, std::FILE* file) {
  WriteCount(file, static_cast<uint32_t>(values.size()));
  if (!values.empty()) WriteBytes(file, values.data(), values.size() * sizeof(values[0]));
}
