#pragma once
// The record base of every persistent record of both programs, and the versioned
// field-list file format they share.
//
// A record does not serialise itself field by field: its RegisterFields(version) lists
// its persistent members in on-disk order (numbers with AddField, strings with
// AddString), and one generic reader and writer walk that list. A member that entered the
// format in a later release is registered only for versions that hold it, so an older
// file is read positionally with the older list and the members it lacks keep their
// values; the class's Read then upgrades them.
//
// The registry is filled afresh inside every operation that walks it (Read, Write, Clear,
// Copy, IsEqual, StripCR) and emptied at its end (its room goes back to a shared pool), so
// it never holds the address of a member of another object: records copy, move and live
// in growing vectors safely.
//
// A file that ends early or holds counts or lengths it cannot hold is a broken file: the
// reader stops at the first such place (the stream is left at its end, so every later
// read of the same file yields nothing) and ReadFailed(file) tells the caller.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>

#include "base/checked.h"

// Version state shared by every reader and writer.
extern int g_nDataVersion;  // the version this program writes and registers (690)
extern int g_nReadVersion;  // the version of the file read last
extern int g_bStripCR;      // non-zero: carriage returns are removed from strings read

constexpr int kDataVersion = 690;
// The longest string the format holds (the writer's buffer is 5120 bytes with the zero).
constexpr size_t kMaxRecordString = 5119;

void SetDataVersion(int version, int stripCR);

class cEdData {
 public:
  cEdData() = default;
  // Copies and moves take no registry with them: each operation builds its own.
  cEdData(const cEdData&) {}
  cEdData& operator=(const cEdData&) { return *this; }
  virtual ~cEdData() = default;

  // Called on a record whose fields another operation is about to walk.
  virtual void PrepareFields(int version) { (void)version; }
  // Lists the persistent members for a version, in on-disk order.
  virtual void RegisterFields(int version) { (void)version; }
  // One record block; overrides call these first, then their lists and sub-records.
  virtual void Read(std::FILE* file);
  virtual void Write(std::FILE* file);

  // Every registered number becomes 0 and every registered string empty.
  void Clear();
  // Copies the registered members of a record of the same class.
  void Copy(const cEdData& other);
  // Removes every carriage return from the registered strings.
  void StripCR();

  // Whole files: 1 on success; 0 when the file cannot be opened, is broken, or cannot be
  // written. A failed Save leaves the file that was there before unchanged.
  int Load(const char* path);
  int Save(const char* path);

  // Compares the registered members of two records of the same class, every element of
  // every field; strings byte for byte.
  friend int IsEqual(const cEdData& a, const cEdData& b);

 protected:
  void ReadStrings(std::FILE* file);
  void WriteStrings(std::FILE* file);

  // Used inside RegisterFields.
  void ClearFields();
  template <class T>
  void AddField(T& member, int count = 1) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>,
                  "fields are fixed-width numbers (never bool)");
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8,
                  "fields are 1, 2, 4 or 8 bytes wide");
    AddRawField(&member, count, static_cast<int8_t>(sizeof(T)), std::is_floating_point_v<T>);
  }
  template <class T, size_t N>
  void AddField(T (&member)[N], int count = static_cast<int>(N)) {
    AddField(member[0], count);
  }
  void AddString(std::string& member);

 private:
  struct Registry;
  // The strings' part of a block, added to the block's bytes.
  void AppendStrings(std::string& block);
  class Binding;
  void AddRawField(void* address, int count, int8_t size, bool isDouble);

  Registry* m_pRegistry = nullptr;  // the registry of the operation running on this record
};

int IsEqual(const cEdData& a, const cEdData& b);

// File operations. FileOpenRead reads the file's version into g_nReadVersion; a path that
// is null or empty opens "err", a path of 260 characters or more is refused, and a file
// too short to hold its version fails to open.
std::FILE* FileOpenRead(const char* path);
std::FILE* FileOpenWrite(const char* path);
// Closes a file of FileOpenRead or FileOpenWrite (nothing for null); the result of fclose.
int FileClose(std::FILE* file);

// Writes a whole file: the version, then body's output. The file is written beside the
// target and replaces it only when everything was written, so a failed save leaves the
// earlier file whole. 1 on success, else 0.
int SaveFileSafely(const char* path, const std::function<void(std::FILE*)>& body);

// Broken-file state of a stream being read.
bool ReadFailed(std::FILE* file);
void MarkReadFailed(std::FILE* file);
// Bytes between the read position and the end of the file.
uint64_t BytesLeft(std::FILE* file);

// Fixed-width values and counts. A short read yields 0 and marks the file broken.
bool ReadBytes(std::FILE* file, void* target, size_t size);
void WriteBytes(std::FILE* file, const void* source, size_t size);
uint32_t ReadCount(std::FILE* file);
void WriteCount(std::FILE* file, uint32_t count);
// A count of elements of at least minBytes bytes each: 0, and the file marked broken,
// when the rest of the file cannot hold that many.
uint32_t ReadCountOf(std::FILE* file, size_t minBytes);
