#pragma once
// Shared by the tests of the record files: the bytes of a record block, and fixtures that
// give each test a fresh folder with a record file's path and this release's data version;
// helpers write a record at a release and read it back, check that a record writes, reads
// back and writes again to the same bytes, and refuse files cut short. ObjectFixture adds
// a database set and the two palettes (common and stage) of the record checks of its own,
// restored at the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/ed_data.h"
#include "project/item.h"
#include "tests/support/le_bytes.h"
#include "tests/support/test_support.h"

// The bytes of a record block: the fields as given, and the strings.
inline std::string Block(int fieldCount, const std::string& fields,
                         std::initializer_list<std::string> strings = {}) {
  std::string out = Le32(static_cast<uint32_t>(fieldCount)) + fields +
                    Le32(static_cast<uint32_t>(strings.size()));
  for (const std::string& s : strings) {
    out += s.empty() ? Le32(1) : Le32(static_cast<uint32_t>(s.size() + 1)) + s + '\0';
  }
  return out;
}

// Saves the record at the path as a program of that data version would, and returns the
// file's bytes.
template <class T>
std::string SaveFileAt(T& record, const std::string& path, int version = kDataVersion) {
  SetDataVersion(version, 0);
  bool ok = record.Save(path.c_str()) == 1;
  SetDataVersion(kDataVersion, 0);
  EXPECT_TRUE(ok);
  return ReadFileBytes(path);
}

// Every file made of the first bytes of a good file, cut anywhere from `from` bytes to one
// byte short of the whole, is refused: load(path) returns 0.
template <class Load>
void ExpectEveryCutRefused(const std::string& path, const std::string& good, Load load,
                           size_t from = 0) {
  for (size_t cut = from; cut < good.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    WriteFileBytes(path, good.substr(0, cut));
    EXPECT_EQ(load(path.c_str()), 0);
  }
}

namespace record_test {

template <class T, class = void>
struct HasEquality : std::false_type {};
template <class T>
struct HasEquality<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
    : std::true_type {};

// Records compare with their own equality where the class has one (placed objects, for
// example, ignore their cell), field by field otherwise.
template <class T>
bool SameRecord(const T& a, const T& b) {
  if constexpr (HasEquality<T>::value) {
    return a == b;
  } else {
    return IsEqual(a, b) != 0;
  }
}

}  // namespace record_test

class RecordTest : public ::testing::Test {
 protected:
  explicit RecordTest(const std::string& folder = "records",
                      const std::string& file = "record.dat")
      : dir_(folder), path_(dir_.File(file)) {}
  void SetUp() override {
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }
  void TearDown() override {
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }

  // The file of a record written at a release.
  template <class T>
  std::string SaveAt(T& record, int version = kDataVersion) {
    return SaveFileAt(record, path_, version);
  }

  // A record written at a release and read back by this one into a default record.
  template <class T>
  T Upgraded(T written, int version) {
    SaveAt(written, version);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), 1);
    EXPECT_EQ(g_nReadVersion, version);
    return read;
  }

  // A record written, read back into a default record and written again gives the same
  // bytes and an equal record.
  template <class T>
  void ExpectRoundTrip(T record, const char* name) {
    SCOPED_TRACE(name);
    std::string bytes = SaveAt(record);
    T back;
    ASSERT_EQ(back.Load(path_.c_str()), 1);
    EXPECT_TRUE(record_test::SameRecord(back, record));
    EXPECT_EQ(SaveAt(back), bytes);
  }

  // A record read from the given bytes (a version and a record).
  template <class T>
  T FromBytes(const std::string& bytes, int expectedResult = 1) {
    WriteFileBytes(path_, bytes);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), expectedResult);
    return read;
  }

  TempDir dir_;
  std::string path_;
};

// A small world for the tests of palette entries, flows, commands and the files that hold
// them: a database set of its own and the two palettes of the record checks.
class ObjectFixture : public RecordTest {
 protected:
  ObjectFixture() : RecordTest("objects") {}
  void SetUp() override {
    RecordTest::SetUp();
    previousDatabase_ = SetDatabase(&db_);
    previousContext_ = SetDataContext(&context_);
    context_.common = {&commonBlocks_, &commonCharas_, &commonItems_};
    context_.stage = {&stageBlocks_, &stageCharas_, &stageItems_};
  }
  void TearDown() override {
    SetDatabase(previousDatabase_);
    SetDataContext(previousContext_);
    RecordTest::TearDown();
  }

  cEdDatabase db_;  // 1 anime set, 2 animations, 2 bitmaps, 1 sword type, 2 of the others
  cDataContext context_;
  cVector<cEdBlock> commonBlocks_, stageBlocks_;
  cVector<cEdChara> commonCharas_, stageCharas_;
  cVector<cEdItem> commonItems_, stageItems_;

 private:
  cEdDatabase* previousDatabase_ = nullptr;
  cDataContext* previousContext_ = nullptr;
};
