#pragma once
// Shared by the tests of the play-state records: a fresh folder as the current folder with
// the user_data folders the records write into, the report file, and the System record
// and world map of the program restored at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/report.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tests/project/record_test.h"
#include "tests/support/test_support.h"

class ShellRecordsTest : public ::testing::Test {
 protected:
  ShellRecordsTest() : dir_("shell_records"), here_(dir_.Path()) {}
  void SetUp() override {
    SetDataVersion(kDataVersion, 0);
    for (const char* folder : {"user_data/story", "user_data/challenge", "user_data/free",
                               "user_data/rplx"}) {
      std::filesystem::create_directories(folder);
    }
    system_ = SystemData();
    map_ = WorldMap();
    SetReportFile("Report.txt");
  }
  void TearDown() override {
    SystemData() = system_;
    WorldMap() = map_;
    ResetReportState();
    SetDataVersion(kDataVersion, 0);
  }

  std::string Report() const { return ReadFileBytes("Report.txt"); }

  TempDir dir_;
  CurrentFolder here_;

 private:
  cEdSystem system_;
  cEdWorldMap map_;
};

// The bytes of a file of this release: the version, then the body.
inline std::string FileOf(const std::string& body, int version = kDataVersion) {
  return Le32(static_cast<uint32_t>(version)) + body;
}
