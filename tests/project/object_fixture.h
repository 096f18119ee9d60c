#pragma once
// A small world for the tests of palette entries, flows and commands: a database set of
// its own and the two palettes (common and stage) of the record checks, restored at the
// end; helpers to write a record at an older release and read it back, and to build raw
// record bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "project/block.h"
#include "project/chara.h"
#include "project/data_context.h"
#include "project/database.h"
#include "project/ed_data.h"
#include "project/item.h"
#include "tests/support/test_support.h"

inline std::string Le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
inline std::string Le16(uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }
inline std::string Byte(uint8_t v) { return std::string(1, static_cast<char>(v)); }

class ObjectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDataVersion(kDataVersion, 0);
    previousDatabase_ = SetDatabase(&db_);
    previousContext_ = SetDataContext(&context_);
    context_.common = {&commonBlocks_, &commonCharas_, &commonItems_};
    context_.stage = {&stageBlocks_, &stageCharas_, &stageItems_};
    ClearRecordedBoxes();
  }
  void TearDown() override {
    SetDatabase(previousDatabase_);
    SetDataContext(previousContext_);
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }

  // The file of a record written at a release.
  template <class T>
  std::string SaveAt(T& record, int version) {
    SetDataVersion(version, 0);
    bool ok = record.Save(path_.c_str()) == 1;
    SetDataVersion(kDataVersion, 0);
    EXPECT_TRUE(ok);
    return ReadFileBytes(path_);
  }

  // A record written at a release and read back by this one into a default record.
  template <class T>
  T Upgraded(T written, int version) {
    SaveAt(written, version);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), 1);
    return read;
  }

  // A record written, read back and written again gives the same bytes and an equal
  // record.
  template <class T>
  void ExpectRoundTrip(T record, const char* name) {
    SCOPED_TRACE(name);
    std::string bytes = SaveAt(record, kDataVersion);
    T back;
    ASSERT_EQ(back.Load(path_.c_str()), 1);
    EXPECT_TRUE(back == record);
    EXPECT_EQ(SaveAt(back, kDataVersion), bytes);
  }

  // A record read from the given bytes (a version and a record).
  template <class T>
  T FromBytes(const std::string& bytes, int expectedResult = 1) {
    WriteFileBytes(path_, bytes);
    T read;
    EXPECT_EQ(read.Load(path_.c_str()), expectedResult);
    return read;
  }

  cEdDatabase db_;  // 1 anime set, 2 animations, 2 bitmaps, 1 sword type, 2 of the others
  cDataContext context_;
  cVector<cEdBlock> commonBlocks_, stageBlocks_;
  cVector<cEdChara> commonCharas_, stageCharas_;
  cVector<cEdItem> commonItems_, stageItems_;
  TempDir dir_{"objects"};
  std::string path_ = dir_.File("record.dat");

 private:
  cEdDatabase* previousDatabase_ = nullptr;
  cDataContext* previousContext_ = nullptr;
};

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
