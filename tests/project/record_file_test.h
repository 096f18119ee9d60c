#pragma once
// The fixture of the tests of one record file kind: a fresh folder with the file's path,
// this release's data version around every test, and the bytes a record writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "project/ed_data.h"
#include "tests/support/test_support.h"

inline std::string Le32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class RecordFileTest : public ::testing::Test {
 protected:
  RecordFileTest(const std::string& folder, const std::string& file)
      : dir_(folder), path_(dir_.File(file)) {}
  void SetUp() override {
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }
  void TearDown() override {
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }

  // Saves the record at the path as a program of that data version would, and returns
  // the file's bytes.
  template <class T>
  std::string SaveBytes(T& record, int version = kDataVersion) {
    SetDataVersion(version, 0);
    bool ok = record.Save(path_.c_str()) == 1;
    SetDataVersion(kDataVersion, 0);
    EXPECT_TRUE(ok);
    return ReadFileBytes(path_);
  }

  TempDir dir_;
  std::string path_;
};
