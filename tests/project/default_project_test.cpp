// The default project the build generates (build/windows/program/default): every file
// loads with its record class and writes back to the same bytes, holds what the programs
// need to start and play, and a missing data\ is made from it.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/default_data.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "project/stage_file.h"
#include "project/system_data.h"
#include "project/val_info.h"
#include "project/world_map.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The program folder of the build, from this test's run folder (testruns/<name>).
const fs::path kProgramFolder = fs::path("..") / ".." / "program";

class DefaultProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kProgramFolder / "default")) << "run the generator first";
    SetDataVersion(kDataVersion, 0);
    ClearRecordedBoxes();
  }
  void TearDown() override { ClearRecordedBoxes(); }

  // Loads a file with load(path) and checks that it writes back to the same bytes.
  template <class T, class Load, class Save>
  void ExpectRoundTrip(T& record, const std::string& path, Load load, Save save) {
    SCOPED_TRACE(path);
    ASSERT_EQ(load(record, path.c_str()), 1);
    std::string copy = (runFolder_ / "copy.dat").string();
    ASSERT_EQ(save(record, copy.c_str()), 1);
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(path));
    fs::remove(copy);
  }

  const fs::path runFolder_ = fs::current_path();
};

auto kLoad = [](auto& record, const char* path) { return record.Load(path); };
auto kSave = [](auto& record, const char* path) { return record.Save(path); };
auto kLoadList = [](auto& list, const char* path) { return LoadList(list, path); };
auto kSaveList = [](auto& list, const char* path) { return SaveList(list, path); };

// What the generated default\ holds, read from the program folder.
TEST_F(DefaultProjectTest, EveryFileLoadsWithWhatThePlayNeeds) {
  CurrentFolder inProgram(kProgramFolder);
  cEdDatabase database;
  database.ForEachList([&](auto& list, int file) {
    list.clear();
    ExpectRoundTrip(list, g_aszDatabaseDefaultPaths[file], kLoadList, kSaveList);
    EXPECT_FALSE(list.empty()) << g_aszDatabaseDefaultPaths[file];  // entry 0 is there
  });
  EXPECT_EQ(database.m_vAnime[0].m_strName, "なし");

  cEdSystem system;
  ExpectRoundTrip(system, g_szSystemDefaultPath, kLoad, kSave);
  EXPECT_EQ(system.m_vIniItem.size(), 10u);
  EXPECT_EQ(system.m_nFont, kDefaultFont);

  cEdWorldMap map;
  ExpectRoundTrip(map, g_szWorldMapDefaultPath, kLoad, kSave);
  EXPECT_EQ(map.m_vChip.size(), 10u);

  cVector<cEdValInfo> names;
  ExpectRoundTrip(names, g_szValInfoDefaultPath, kLoadList, kSaveList);
  EXPECT_EQ(names.size(), 256u);

  cEdPrjOption options;
  ExpectRoundTrip(options, g_szPrjOptionDefaultPath, kLoad, kSave);

  cEdCommonPalette palette;
  ExpectRoundTrip(palette, g_szCommonPaletteDefaultPath, kLoad, kSave);
  EXPECT_EQ(palette.m_vBlock.size(), 2u);
  EXPECT_EQ(palette.m_vBlock[0].m_nGraphicNo, 0);
  EXPECT_EQ(palette.m_vBlock[1].m_nGraphicNo, 1);
  EXPECT_EQ(palette.m_vChara.size(), 2u);
  EXPECT_EQ(palette.m_vItem.size(), 2u);

  // The default stage, found as the programs find it.
  std::string stagePath;
  ASSERT_TRUE(FindNumberedFileStr(stagePath, g_szDefaultStageDefaultPath, g_szStageTag));
  EXPECT_EQ(stagePath, "default\\stgx\\Default.stgx_690");
  EXPECT_FALSE(IsBrokenStageFile(stagePath.c_str()));
  cEdStage stage;
  ExpectRoundTrip(stage, stagePath, kLoad, kSave);
  EXPECT_EQ(stage.m_vPaletteBlock.size(), 2u);
  EXPECT_EQ(stage.m_vPaletteChara.size(), 2u);
  EXPECT_EQ(stage.m_vPaletteItem.size(), 2u);
  // A solid floor over the whole width, and one player standing on it.
  for (int x = 0; x < stage.m_nWidth; ++x) {
    const cEdBlock& floor = stage.m_vBlock[stage.CellIndex(x, stage.m_nHeight - 1)];
    EXPECT_NE(floor.m_nGraphicNo, 0) << x;
    EXPECT_EQ(floor.m_nBlockType, 1) << x;
  }
  int x = -1, y = -1;
  stage.FindPlayer(&x, &y);
  ASSERT_GE(x, 0);
  const cEdChara& player = stage.m_vChara[stage.CellIndex(x, y)];
  EXPECT_GE(player.m_nHp, 1);
  EXPECT_EQ(player.m_nGraphicKind, kGraphicChara);
  EXPECT_EQ(stage.m_vBlock[stage.CellIndex(x, y + 1)].m_nBlockType, 1);
  stage.KeepOnePlayer();
  EXPECT_EQ(stage.HasPlayer(), 1);
}

// The editor's save of a new project writes every default file byte for byte: the
// defaults are what a new project holds (entry 0 of both effect lists has kind 0, as
// every save makes it).
TEST_F(DefaultProjectTest, DefaultFilesAreWhatTheEditorSavesForANewProject) {
  const fs::path defaults = fs::absolute(kProgramFolder);
  TempDir dir("new_project");
  CurrentFolder inProject(dir.Path());
  fs::create_directories("data/database");

  cEdDatabase database;
  ASSERT_EQ(database.SaveAll(), 1);
  EXPECT_EQ(cEdSystem().Save(g_szSystemPath), 1);
  EXPECT_EQ(cEdWorldMap().Save(g_szWorldMapPath), 1);
  cVector<cEdValInfo> names(256);
  EXPECT_EQ(SaveValInfo(names, g_szValInfoPath), 1);
  EXPECT_EQ(cEdPrjOption().Save(g_szPrjOptionPath), 1);
  EXPECT_EQ(cEdCommonPalette().Save(g_szCommonPalettePath), 1);

  std::vector<std::pair<const char*, const char*>> twins = {
      {g_szSystemPath, g_szSystemDefaultPath},
      {g_szWorldMapPath, g_szWorldMapDefaultPath},
      {g_szValInfoPath, g_szValInfoDefaultPath},
      {g_szPrjOptionPath, g_szPrjOptionDefaultPath},
      {g_szCommonPalettePath, g_szCommonPaletteDefaultPath},
  };
  for (int file = 0; file < kDatabaseFiles; ++file) {
    twins.emplace_back(g_aszDatabasePaths[file], g_aszDatabaseDefaultPaths[file]);
  }
  for (const auto& [saved, twin] : twins) {
    SCOPED_TRACE(twin);
    const std::string generated = ReadFileBytes((defaults / twin).string());
    ASSERT_NE(generated, "<missing>");
    EXPECT_EQ(ReadFileBytes(saved), generated);
  }
  // Entry 0 of both effect lists is the empty effect.
  cVector<cEdCharaEffect> charaEffects;
  ASSERT_EQ(LoadList(charaEffects, (defaults / g_aszDatabaseDefaultPaths[kDbCharaEffect]).string().c_str()), 1);
  EXPECT_EQ(charaEffects[0].m_nKind, 0);
  EXPECT_EQ(charaEffects[1].m_nKind, 1);
}

// A program started in a folder with default\ but no data\ makes data\ from it; the
// project then loads from data\ as the programs load it.
TEST_F(DefaultProjectTest, DataMadeFromDefault) {
  TempDir dir("fresh_project");
  fs::copy(kProgramFolder / "default", fs::path(dir.Path()) / "default",
           fs::copy_options::recursive);
  CurrentFolder inProject(dir.Path());
  SetRecordedBoxAnswer(IDYES);
  ASSERT_EQ(CreateDefaultData(nullptr), 1);
  SetRecordedBoxAnswer(IDOK);
  EXPECT_TRUE(fs::is_directory("data/work"));
  EXPECT_TRUE(fs::is_directory("data/pltx"));
  EXPECT_TRUE(fs::is_directory("data/stgx/old_ver"));

  cVector<cEdValInfo> names;
  EXPECT_EQ(LoadValInfo(names, g_szValInfoPath), 1);
  EXPECT_EQ(Database().LoadAll(), 1);
  EXPECT_EQ(SystemData().Load(g_szSystemPath), 1);
  EXPECT_EQ(CommonPalette().Load(g_szCommonPalettePath), 1);
  EXPECT_EQ(PrjOption().Load(g_szPrjOptionPath), 1);
  EXPECT_EQ(WorldMap().Load(g_szWorldMapPath), 1);
  ASSERT_EQ(LoadStage(g_szDefaultStagePath, 1, nullptr), 1);
  EXPECT_EQ(CurrentStage().m_strPath, "data\\stgx\\Default.stgx_690");
  EXPECT_EQ(CurrentStage().HasPlayer(), 1);
  // Every file is the same as its twin.
  for (const auto& entry : fs::recursive_directory_iterator("default")) {
    if (!entry.is_regular_file()) continue;
    fs::path twin = fs::path("data") / fs::relative(entry.path(), "default");
    EXPECT_EQ(ReadFileBytes(twin.string()), ReadFileBytes(entry.path().string())) << twin;
  }
  // One box: the question.
  EXPECT_EQ(RecordedBoxes().size(), 1u);
}

// Every picture, effect, sound and music file the default data names is in the program
// folder (paths are relative to it, with '\' separators).
TEST_F(DefaultProjectTest, EveryMediaFileTheDataNamesExists) {
  CurrentFolder inProgram(kProgramFolder);
  cEdDatabase database;
  database.ForEachList([&](auto& list, int file) {
    ASSERT_EQ(LoadList(list, g_aszDatabaseDefaultPaths[file]), 1) << g_aszDatabaseDefaultPaths[file];
  });
  cEdSystem system;
  ASSERT_EQ(system.Load(g_szSystemDefaultPath), 1);
  std::vector<std::string> paths(system.m_vstrSound.begin(), system.m_vstrSound.end());
  auto addPaths = [&](const auto& list) {
    for (const auto& entry : list) paths.push_back(entry.m_strPath);
  };
  addPaths(database.m_vEffect);
  addPaths(database.m_vPicture);
  addPaths(database.m_vSound);
  addPaths(database.m_vBgm);
  for (std::string path : paths) {
    if (path.empty()) continue;
    for (char& c : path) c = c == '\\' ? '/' : c;
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  }
}

}  // namespace
