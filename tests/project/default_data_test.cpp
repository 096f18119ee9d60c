// Making data\ from default\ at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/platform.h"
#include "project/database.h"
#include "project/default_data.h"
#include "project/record_list.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file and folder below a folder, relative to it.
std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.insert(fs::relative(entry.path(), folder).generic_u8string());
  }
  return entries;
}

// Runs each test in a fresh empty folder, the program folder of the check.
class DefaultDataTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearRecordedBoxes(); }
  void TearDown() override { ClearRecordedBoxes(); }

  // A default\ with files at two levels, an empty folder and a double-byte name whose
  // second byte is '\'.
  void MakeDefaultFolder() {
    fs::create_directories("default/database");
    fs::create_directories("default/stgx/empty");
    WriteFileBytes("default/System.dat", "system");
    WriteFileBytes("default/database/AnimeSet.dat", "anime set");
    WriteFileBytes("default/stgx/表示.dat", "stage");
  }

  static void ExpectQuestion() {
    auto boxes = RecordedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "データが存在しません！デフォルトデータを作成しますか？\n");
    EXPECT_EQ(boxes[0].caption, "デフォルトデータ作成の確認");
    EXPECT_EQ(boxes[0].type, static_cast<unsigned>(MB_YESNO));
  }

  TempDir dir_{"default_data"};
  CurrentFolder inFolder_{dir_.Path()};
};

TEST_F(DefaultDataTest, NothingToDoOrNothingToCopy) {
  EXPECT_EQ(CreateDefaultData(nullptr), 0);  // neither folder
  EXPECT_TRUE(RecordedBoxes().empty());

  fs::create_directory("data");  // data\ present, even without default\ .
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  fs::remove("data");

  // A file named data is neither copied over nor removed.
  MakeDefaultFolder();
  WriteFileBytes("data", "mine");
  SetRecordedBoxAnswer(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(ReadFileBytes("data"), "mine");
}

TEST_F(DefaultDataTest, TheAuthorDeclines) {
  MakeDefaultFolder();
  SetRecordedBoxAnswer(IDNO);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  ExpectQuestion();
  EXPECT_FALSE(PlatformPathExists("data"));
}

TEST_F(DefaultDataTest, CopyMakesDataWithTheContentsOfDefault) {
  MakeDefaultFolder();
  const std::set<std::string> defaults = Tree("default");
  SetRecordedBoxAnswer(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  ExpectQuestion();
  EXPECT_EQ(Tree("data"), defaults);  // data\database\..., never data\default\...
  EXPECT_EQ(ReadFileBytes("data/database/AnimeSet.dat"), "anime set");
  EXPECT_EQ(ReadFileBytes("data/stgx/表示.dat"), "stage");
  EXPECT_EQ(Tree("default"), defaults);

  ClearRecordedBoxes();
  EXPECT_EQ(CreateDefaultData(nullptr), 1);  // the next start finds it
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(DefaultDataTest, FailedCopyLeavesNoData) {
  MakeDefaultFolder();
  const std::set<std::string> defaults = Tree("default");
  SetRecordedBoxAnswer(IDYES);
#ifdef _WIN32
  // A file that another handle holds without sharing cannot be copied.
  HANDLE held = ::CreateFileA("default\\database\\AnimeSet.dat", GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  ::CloseHandle(held);
#else
  // A link to nothing cannot be copied.
  fs::create_symlink("missing", "default/database/zz_link.dat");
  EXPECT_EQ(CreateDefaultData(nullptr), 0);
  fs::remove("default/database/zz_link.dat");
#endif
  ExpectQuestion();
  EXPECT_FALSE(PlatformPathExists("data"));
  EXPECT_EQ(Tree("default"), defaults);

  // The next start asks again and succeeds.
  ClearRecordedBoxes();
  SetRecordedBoxAnswer(IDYES);
  EXPECT_EQ(CreateDefaultData(nullptr), 1);
  EXPECT_EQ(Tree("data"), defaults);
}

#ifdef _WIN32
// The default databases copied to data\ load as the project's set. (On the host the
// record files' Windows paths are plain file names, so this runs on Windows only.)
TEST_F(DefaultDataTest, CopiedDatabasesLoad) {
  fs::create_directories("default/database");
  cEdDatabase defaults;
  defaults.m_vBgm.resize(4);
  defaults.ForEachList([](auto& list, int file) {
    ASSERT_EQ(SaveList(list, g_aszDatabaseDefaultPaths[file]), 1);
  });
  SetRecordedBoxAnswer(IDYES);
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  cEdDatabase set;
  ASSERT_EQ(set.LoadAll(), 1);
  EXPECT_EQ(set.m_vBgm.size(), 4u);
}
#endif

}  // namespace
