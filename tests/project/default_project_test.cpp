// The default project the build generates (build/windows/program/default): every file
// loads with its record class and writes back to the same bytes, holds what the programs
// need to start and play, and a missing data\ is made from it.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/paths.h"
#include "project/data_paths.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/database.h"
#include "project/default_data.h"
#include "project/flow.h"
#include "project/item.h"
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
    // The records of the default files name entries of the default databases, which
    // the programs load before anything else.
    database_.ForEachList([&](auto& list, int file) {
      const fs::path path = kProgramFolder / g_aszDatabaseDefaultPaths[file];
      ASSERT_EQ(LoadList(list, path.string().c_str()), 1);
    });
    previousDatabase_ = SetDatabase(&database_);
  }
  void TearDown() override {
    SetDatabase(previousDatabase_);
    ClearRecordedBoxes();
  }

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
  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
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

  // The common palette holds the default cast for a new author to pick, after the empty
  // entry 0 of each list; the entries inherit nothing.
  cEdCommonPalette palette;
  ExpectRoundTrip(palette, g_szCommonPaletteDefaultPath, kLoad, kSave);
  const auto namesOf = [](const auto& list) {
    std::vector<std::string> out;
    for (const auto& entry : list) out.push_back(entry.m_strName);
    return out;
  };
  EXPECT_EQ(namesOf(palette.m_vBlock),
            (std::vector<std::string>{"", "草地", "土", "足場", "しげみ", "花"}));
  EXPECT_EQ(namesOf(palette.m_vChara),
            (std::vector<std::string>{"", "主人公", "スライム", "コウモリ", "ガード"}));
  EXPECT_EQ(palette.m_vItem.size(), 7u);
  EXPECT_EQ(palette.m_vItem.back().m_strName, "ゴール");
  EXPECT_EQ(palette.m_vBlock[0].m_nGraphicNo, 0);
  EXPECT_EQ(palette.m_vBlock[1].m_nBlockType, 1);
  EXPECT_EQ(palette.m_vBlock[4].m_nBlockType, 0);
  // The player and the walker carry their flows, as on the stages.
  EXPECT_EQ(palette.m_vChara[1].m_nControl, cEdChara::kControlPlayer);
  EXPECT_FALSE(palette.m_vChara[1].m_vFlow.empty());
  EXPECT_FALSE(palette.m_vChara[2].m_vFlow.empty());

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

// The files the default project keeps at a new project's defaults are what the editor
// saves for a new project, byte for byte (the common palette holds the cast instead).
TEST_F(DefaultProjectTest, SettingsFilesAreWhatTheEditorSavesForANewProject) {
  const fs::path defaults = fs::absolute(kProgramFolder);
  TempDir dir("new_project");
  CurrentFolder inProject(dir.Path());
  fs::create_directories("data");

  cVector<cEdValInfo> names(256);
  EXPECT_EQ(SaveValInfo(names, g_szValInfoPath), 1);
  EXPECT_EQ(cEdPrjOption().Save(g_szPrjOptionPath), 1);

  const std::vector<std::pair<const char*, const char*>> twins = {
      {g_szValInfoPath, g_szValInfoDefaultPath},
      {g_szPrjOptionPath, g_szPrjOptionDefaultPath},
  };
  for (const auto& [saved, twin] : twins) {
    SCOPED_TRACE(twin);
    const std::string generated = ReadFileBytes((defaults / twin).string());
    ASSERT_NE(generated, "<missing>");
    EXPECT_EQ(ReadFileBytes(saved), generated);
  }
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

// ---------------------------------------------------------------------------------------
// The game the default project plays

// Whether a placed block stops characters.
bool SolidAt(const cEdStage& stage, int x, int y) {
  const int cell = stage.CellIndex(x, y);
  return cell >= 0 && stage.m_vBlock[cell].m_nGraphicNo != 0 &&
         stage.m_vBlock[cell].m_nBlockType == 1;
}

// The first placed item whose effect clears the stage, or null; its cell in *x, *y.
const cEdItem* FindGoal(const cEdStage& stage, int* x, int* y) {
  for (int row = 0; row < stage.m_nHeight; ++row) {
    for (int column = 0; column < stage.m_nWidth; ++column) {
      const cEdItem& item = stage.m_vItem[stage.CellIndex(column, row)];
      if (item.m_nGraphicNo == 0) continue;
      for (const cEdCommand& command : item.m_vCommand) {
        if (command.FlowType() != kCmdStageClear) continue;
        *x = column;
        *y = row;
        return &item;
      }
    }
  }
  return nullptr;
}

// The flow types of every command of a character's flows started by the trigger, with
// the key slot each flow waits for (-1 for none).
std::vector<std::pair<int, int>> KeyedCommands(const cEdChara& chara, int trigger) {
  std::vector<std::pair<int, int>> found;
  for (const cEdFlow& flow : chara.m_vFlow) {
    if (flow.m_nTrigger != trigger) continue;
    int slot = -1;
    if (!flow.m_vKeyCond.empty()) {
      const cVector<uint8_t>& keys = flow.m_vKeyCond.back().m_vKey;
      for (int k = 0; k < static_cast<int>(keys.size()); ++k) {
        if (keys[k] == 1) slot = k;
      }
    }
    for (const cEdCommand& command : flow.m_vCommand) found.emplace_back(command.FlowType(), slot);
  }
  return found;
}

bool Has(const std::vector<std::pair<int, int>>& list, int type, int slot) {
  return std::find(list.begin(), list.end(), std::make_pair(type, slot)) != list.end();
}

// Every stage the game plays holds the player of the template stage, a goal item that
// clears it with a wall behind it, and a way to the goal that a player holding → reaches
// with jumps of any height: no step up or down of more than one block, and room above
// every step.
TEST_F(DefaultProjectTest, PlayStagesAreClearedByWalkingRightAndJumping) {
  CurrentFolder inProgram(kProgramFolder);
  cEdStage templateStage;
  ASSERT_EQ(templateStage.Load("default\\stgx\\Default.stgx_690"), 1);
  int tx = -1, ty = -1;
  templateStage.FindPlayer(&tx, &ty);
  ASSERT_GE(tx, 0);
  const cEdChara templatePlayer = templateStage.m_vChara[templateStage.CellIndex(tx, ty)];
  // The template's player moves, jumps and shoots by the keys.
  const std::vector<std::pair<int, int>> keyed = KeyedCommands(templatePlayer, 0);
  EXPECT_TRUE(Has(keyed, kCmdLineMove, 1));  // ←
  EXPECT_TRUE(Has(keyed, kCmdLineMove, 2));  // →
  EXPECT_TRUE(Has(keyed, kCmdJump, 11));     // Z
  EXPECT_TRUE(Has(keyed, kCmdShot, 12));     // X
  EXPECT_EQ(templatePlayer.m_bFixDirection, 0);

  for (const char* name : {"W1-1", "c01-1"}) {
    SCOPED_TRACE(name);
    std::string path;
    const std::string named = std::string("default\\stgx\\") + name + ".stgx";
    ASSERT_TRUE(FindNumberedFileStr(path, named, g_szStageTag));
    EXPECT_EQ(path, std::string("default\\stgx\\") + name + ".stgx_690");
    cEdStage stage;
    ExpectRoundTrip(stage, path, kLoad, kSave);
    EXPECT_GT(stage.m_nWidth, 20);  // it scrolls
    EXPECT_EQ(stage.m_bTimeLimit, 1);
    EXPECT_LT(stage.m_nWarningTime, stage.m_nTimeLimit);
    EXPECT_GT(stage.m_nBgm, 0);
    EXPECT_LT(stage.m_nBgm, static_cast<int>(database_.m_vBgm.size()));
    ASSERT_FALSE(stage.m_vBackground.empty());
    EXPECT_FALSE(stage.m_vBackground[0].m_strImage.empty());
    EXPECT_GT(stage.m_nPlayerImmune, 0);  // a short grace after a hit

    int px = -1, py = -1;
    stage.FindPlayer(&px, &py);
    ASSERT_GE(px, 0);
    const cEdChara& player = stage.m_vChara[stage.CellIndex(px, py)];
    ASSERT_EQ(player.m_vFlow.size(), templatePlayer.m_vFlow.size());
    for (int f = 0; f < static_cast<int>(player.m_vFlow.size()); ++f) {
      EXPECT_TRUE(player.m_vFlow[f] == templatePlayer.m_vFlow[f]) << f;
    }

    int gx = -1, gy = -1;
    ASSERT_NE(FindGoal(stage, &gx, &gy), nullptr);
    EXPECT_GT(gx, px);
    EXPECT_EQ(gy, py);
    // A wall behind the goal higher than any jump: a player cannot pass over it.
    for (int y = gy - 3; y <= gy; ++y) EXPECT_TRUE(SolidAt(stage, gx + 1, y)) << "row " << y;

    // The walk from the player to the goal.
    auto floorOf = [&](int x) {
      for (int y = py; y < stage.m_nHeight; ++y) {
        if (SolidAt(stage, x, y)) return y;
      }
      return stage.m_nHeight;  // a fall out of the stage
    };
    int previous = floorOf(px);
    EXPECT_EQ(previous, py + 1);
    for (int x = px + 1; x <= gx; ++x) {
      const int floor = floorOf(x);
      EXPECT_LE(floor, py + 2) << "column " << x;
      EXPECT_LE(std::abs(floor - previous), 1) << "column " << x;
      EXPECT_FALSE(SolidAt(stage, x, floor - 1) || SolidAt(stage, x, floor - 2)) << "column " << x;
      previous = floor;
    }
  }
}

// The first stage's enemies: each hurts by touch, dies with the explosion and gives a
// score; between them they walk, fly and shoot. Its items score, heal and clear.
TEST_F(DefaultProjectTest, FirstStageHasEnemiesOfEachKindAndItems) {
  CurrentFolder inProgram(kProgramFolder);
  cEdStage stage;
  ASSERT_EQ(stage.Load("default\\stgx\\W1-1.stgx_690"), 1);
  std::vector<int> moves;
  for (const cEdChara& chara : stage.m_vChara) {
    if (chara.m_nGraphicNo == 0 || chara.m_nControl != cEdChara::kControlComputer) continue;
    SCOPED_TRACE(chara.m_strName);
    EXPECT_GT(chara.m_nBodyPower, 0);
    EXPECT_GT(chara.m_nScore, 0);
    EXPECT_NE(chara.m_nFaction, 0);
    const std::vector<std::pair<int, int>> onDeath = KeyedCommands(chara, 3);
    ASSERT_TRUE(Has(onDeath, kCmdEffect, -1));
    for (const auto& command : KeyedCommands(chara, 0)) moves.push_back(command.first);
  }
  for (int kind : {kCmdGroundMove, kCmdCircleMove, kCmdShot}) {
    EXPECT_NE(std::find(moves.begin(), moves.end(), kind), moves.end()) << kind;
  }
  // The explosion the death flows show has its frames.
  ASSERT_GT(database_.m_vEffect.size(), 1u);
  EXPECT_EQ(database_.m_vEffect[1].m_vFrame.size(), 8u);

  int scoring = 0, healing = 0;
  for (const cEdItem& item : stage.m_vItem) {
    for (const cEdCommand& command : item.m_vCommand) {
      if (command.FlowType() != kCmdStatus) continue;
      // Added to the system's score (actor 2, value 3) or to the taker's hp (0, 1).
      if (command.m_vParam[3] == 2 && command.m_vParam[4] == 3) ++scoring;
      if (command.m_vParam[3] == 0 && command.m_vParam[4] == 1) ++healing;
      EXPECT_EQ(command.m_vParam[5], 1);  // added
      EXPECT_GT(command.m_vParam[7], 0);
    }
  }
  EXPECT_GT(scoring, 0);
  EXPECT_GT(healing, 0);
}

// Every file the default data names is in the program folder: the database's effect
// bitmaps, sounds and music, the system sounds and the play stages' backgrounds.
TEST_F(DefaultProjectTest, EveryMediaFileTheDataNamesExists) {
  CurrentFolder inProgram(kProgramFolder);
  std::vector<std::string> named;
  auto paths = [&](const auto& list) {
    for (size_t i = 1; i < list.size(); ++i) named.push_back(list[i].m_strPath);  // 0 is none
  };
  paths(database_.m_vEffect);
  paths(database_.m_vSound);
  paths(database_.m_vBgm);
  cEdSystem system;
  ASSERT_EQ(system.Load(g_szSystemDefaultPath), 1);
  for (const std::string& sound : system.m_vstrSound) named.push_back(sound);
  for (const char* stagePath : {"default\\stgx\\W1-1.stgx_690", "default\\stgx\\c01-1.stgx_690"}) {
    cEdStage stage;
    ASSERT_EQ(stage.Load(stagePath), 1);
    for (const cEdBackground& layer : stage.m_vBackground) {
      if (!layer.m_bFillColor) named.push_back("bmp\\back\\" + layer.m_strImage);
    }
  }
  EXPECT_GT(named.size(), 20u);
  for (const std::string& file : named) EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

// The world map leads from its start over passable chips to the event whose world page
// starts the first stage; System.dat counts the challenge stages there are.
TEST_F(DefaultProjectTest, WorldMapLeadsToTheFirstStage) {
  CurrentFolder inProgram(kProgramFolder);
  cEdWorldMap map;
  ASSERT_EQ(map.Load(g_szWorldMapDefaultPath), 1);
  ASSERT_EQ(map.m_vEvent.size(), 1u);
  const cEdEvent& event = map.m_vEvent[0];
  ASSERT_FALSE(event.m_vPage.empty());
  const cEdEventPage& page = event.m_vPage[0];
  EXPECT_EQ(page.m_nType, cEdEventPage::kWorld);
  EXPECT_EQ(page.m_strStartStage, "data\\stgx\\W1-1.stgx_690");
  // Its twin under default\ is what a new data\ gets.
  EXPECT_TRUE(fs::exists("default" + page.m_strStartStage.substr(4)));

  auto passable = [&](int x, int y) {
    const int cell = map.CellIndex(x, y);
    if (cell < 0) return false;
    const int chip = map.m_vGrid[cell];
    return chip >= 0 && chip < static_cast<int>(map.m_vChip.size()) &&
           !map.m_vChip[chip].m_bImpassable;
  };
  ASSERT_TRUE(passable(map.m_nStartX, map.m_nStartY));
  std::vector<std::pair<int, int>> open = {{map.m_nStartX, map.m_nStartY}};
  std::vector<bool> seen(static_cast<size_t>(map.m_nWidth * map.m_nHeight), false);
  seen[static_cast<size_t>(map.m_nStartY * map.m_nWidth + map.m_nStartX)] = true;
  bool reached = false;
  while (!open.empty() && !reached) {
    const auto [x, y] = open.back();
    open.pop_back();
    for (const auto& [dx, dy] : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1),
                                 std::make_pair(0, -1)}) {
      const int nx = x + dx, ny = y + dy;
      if (nx == event.m_nX && ny == event.m_nY) reached = true;
      if (!passable(nx, ny) || seen[static_cast<size_t>(ny * map.m_nWidth + nx)]) continue;
      seen[static_cast<size_t>(ny * map.m_nWidth + nx)] = true;
      open.emplace_back(nx, ny);
    }
  }
  EXPECT_TRUE(reached);

  cEdSystem system;
  ASSERT_EQ(system.Load(g_szSystemDefaultPath), 1);
  EXPECT_FALSE(system.m_strTitle.empty());
  EXPECT_EQ(system.m_bReplayKeys, 1);
  EXPECT_EQ(system.m_vRanking[0].m_bOn, 1);
  EXPECT_EQ(system.m_vnInfinite[0], 0);
  EXPECT_GT(system.m_vnLives[0], 0);
  int challenges = 0;
  while (true) {
    char stage[64];
    std::snprintf(stage, sizeof stage, "default\\stgx\\c%02d-1.stgx_690", challenges + 1);
    if (!fs::exists(stage)) break;
    ++challenges;
  }
  EXPECT_GE(challenges, 1);
  EXPECT_EQ(system.m_nChallengeWorlds, challenges);
  for (const std::string& sound : system.m_vstrSound) EXPECT_FALSE(sound.empty());
}

}  // namespace
