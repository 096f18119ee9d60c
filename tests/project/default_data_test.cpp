// Making data\ from default\ at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "base/platform.h"
#include "project/data_paths.h"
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

// Every path of both programs and the file tags, as the files are named on disk.
TEST(DataPaths, EveryPathAndTag) {
  struct Case {
    const char* value;
    const char* expected;
  } cases[] = {
      {g_szDataDir, "data\\"},
      {g_szDefaultDir, "default\\"},
      {g_szOldVersionDir, "data\\stgx\\old_ver\\"},
      {g_szWorkDir, "data\\work\\"},
      {g_szEditConfigPath, "e_data\\EditConfig.dat"},
      {g_szPrjOptionPath, "data\\PrjOption.dat"},
      {g_szPrjOptionDefaultPath, "default\\PrjOption.dat"},
      {g_szCommonPalettePath, "data\\CommonPalette.cpltx"},
      {g_szCommonPaletteDefaultPath, "default\\CommonPalette.cpltx"},
      {g_szValInfoPath, "data\\GValInfo.dat"},
      {g_szValInfoDefaultPath, "default\\GValInfo.dat"},
      {g_szDefaultStagePath, "data\\stgx\\Default.stgx_***"},
      {g_szDefaultStageDefaultPath, "default\\stgx\\Default.stgx_***"},
      {g_szWorldMapPath, "data\\WorldMap.dat"},
      {g_szWorldMapDefaultPath, "default\\WorldMap.dat"},
      {g_aszDatabasePaths[kDbAnimeSet], "data\\database\\AnimeSet.dat"},
      {g_aszDatabaseDefaultPaths[kDbAnimeSet], "default\\database\\AnimeSet.dat"},
      {g_aszDatabasePaths[kDbAnime], "data\\database\\Anime.dat"},
      {g_aszDatabaseDefaultPaths[kDbAnime], "default\\database\\Anime.dat"},
      {g_aszDatabasePaths[kDbBmpCharaExc], "data\\database\\Bmp_CharaExc.dat"},
      {g_aszDatabaseDefaultPaths[kDbBmpCharaExc], "default\\database\\Bmp_CharaExc.dat"},
      {g_aszDatabasePaths[kDbSwordType], "data\\database\\SwordType.dat"},
      {g_aszDatabaseDefaultPaths[kDbSwordType], "default\\database\\SwordType.dat"},
      {g_aszDatabasePaths[kDbEffect], "data\\database\\Effect.dat"},
      {g_aszDatabaseDefaultPaths[kDbEffect], "default\\database\\Effect.dat"},
      {g_aszDatabasePaths[kDbCharaEffect], "data\\database\\CharaEffect.dat"},
      {g_aszDatabaseDefaultPaths[kDbCharaEffect], "default\\database\\CharaEffect.dat"},
      {g_aszDatabasePaths[kDbScrEffect], "data\\database\\ScrEffect.dat"},
      {g_aszDatabaseDefaultPaths[kDbScrEffect], "default\\database\\ScrEffect.dat"},
      {g_aszDatabasePaths[kDbPicture], "data\\database\\Picture.dat"},
      {g_aszDatabaseDefaultPaths[kDbPicture], "default\\database\\Picture.dat"},
      {g_aszDatabasePaths[kDbSound], "data\\database\\Sound.dat"},
      {g_aszDatabaseDefaultPaths[kDbSound], "default\\database\\Sound.dat"},
      {g_aszDatabasePaths[kDbBgm], "data\\database\\Bgm.dat"},
      {g_aszDatabaseDefaultPaths[kDbBgm], "default\\database\\Bgm.dat"},
      {g_szSystemPath, "data\\System.dat"},
      {g_szSystemDefaultPath, "default\\System.dat"},
      {g_szChallengeStagePrefix, "data\\stgx\\c"},
      {g_szStoryDir, "user_data\\story\\"},
      {g_szChallengeDir, "user_data\\challenge\\"},
      {g_szFreeDir, "user_data\\free\\"},
      {g_szStorySlotPrefix, "user_data\\story\\Story"},
      {g_szChallengePath, "user_data\\challenge\\Challenge.dat"},
      {g_szOptionPath, "user_data\\Option.dat"},
      {g_szUserDataDir, "user_data\\"},
      {g_szKeyConfigPath, "user_data\\KeyConfig.dat"},
      {g_szBootPath, "user_data\\Boot.dat"},
      {g_szCommonPaletteTag, "cpltx"},
      {g_szStageTag, "stgx"},
      {g_szStagePaletteTag, "pltx"},
      {g_szRankingTag, "rkg"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.value, c.expected);
}

}  // namespace
