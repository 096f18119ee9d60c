// The challenge list: the stage files of the numbered stages, how many stages the list
// offers, the play state of a chosen stage and the results its ranking takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "game/play/shell_services.h"
#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/challenge_list.h"
#include "game/shell/play_start.h"
#include "project/system_data.h"
#include "tests/game/records/records_test.h"

namespace {

class ChallengeListTest : public ShellRecordsTest {};

TEST_F(ChallengeListTest, StagePathsAndTheirNewestGeneration) {
  EXPECT_EQ(ChallengeStagePath(1), "data\\stgx\\c01-1.stgx");
  EXPECT_EQ(ChallengeStagePath(12), "data\\stgx\\c12-1.stgx");
  EXPECT_EQ(ChallengeStagePath(99), "data\\stgx\\c99-1.stgx");

  std::filesystem::create_directories("data/stgx");
  for (const char* name : {"c01-1.stgx_600", "c01-1.stgx_690", "c01-2.stgx_700",
                           "c02-1.stgx_100"}) {
    ASSERT_TRUE(WriteFileBytes(std::string("data/stgx/") + name, "stage"));
  }
  const struct {
    int stage;
    bool found;
    const char* file;
  } cases[] = {
      {1, true, "data\\stgx\\c01-1.stgx_690"},  // not the newer second area
      {2, true, "data\\stgx\\c02-1.stgx_100"},
      {3, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    std::string file;
    EXPECT_EQ(FindChallengeStage(file, c.stage), c.found);
    EXPECT_EQ(file, c.file);
  }
}

TEST_F(ChallengeListTest, StagesOfferedAndRowsShown) {
  const struct {
    const char* name;
    int allOpen;
    int stages;    // the System record's number of challenge stages
    int unlocked;
    int entries;   // the play state's challenge entries
    int count;
  } cases[] = {
      {"one unlocked, all-selectable off: one row", 0, 5, 1, 5, 1},
      {"three unlocked", 0, 5, 3, 5, 3},
      {"all selectable", 1, 5, 1, 5, 5},
      {"no challenge stages: an empty list", 1, 0, 1, 0, 0},
      {"nothing unlocked: an empty list", 0, 5, 0, 5, 0},
      {"unlocked beyond the entries: only rows with an entry", 0, 5, 4, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cEdSystem system;
    system.m_bChallengeAllOpen = c.allOpen;
    system.m_nChallengeWorlds = c.stages;
    cSaveData state;
    state.m_nUnlocked = c.unlocked;
    state.m_vChallenge.assign(static_cast<size_t>(c.entries), cChallengeEntry());
    EXPECT_EQ(ChallengeStageCount(system, state), c.count);
  }

  // A play state made for a project without challenge stages still unlocks one stage;
  // the list stays empty.
  SystemData().m_nChallengeWorlds = 0;
  SystemData().m_bChallengeAllOpen = 0;
  cSaveData state;
  state.Reset();
  state.Validate();
  EXPECT_EQ(state.m_nUnlocked, 1);
  EXPECT_EQ(ChallengeStageCount(SystemData(), state), 0);

  const struct {
    int count, scroll, rows;
  } pages[] = {{25, 0, 10}, {25, 15, 10}, {25, 20, 5}, {3, 0, 3}, {0, 0, 0}, {4, 9, 0}};
  for (const auto& p : pages) {
    SCOPED_TRACE(std::to_string(p.count) + " from " + std::to_string(p.scroll));
    EXPECT_EQ(ChallengeRowsShown(p.count, p.scroll), p.rows);
  }
}

TEST_F(ChallengeListTest, AChosenStageSetsUpThePlayState) {
  const struct {
    const char* name;
    int infinite;
    int livesOnEntry;
    int lives;
  } cases[] = {
      {"initial lives, one in play", 0, 3, 2},
      {"infinite lives", 1, kInfiniteLives, kInfiniteLives},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SystemData().m_vnLives[kGenreChallenge] = 3;
    SystemData().m_vnLives[kGenreStory] = 7;
    SystemData().m_vnInfinite[kGenreChallenge] = c.infinite;
    cSaveData state;
    state.Reset();
    state.m_nArea = 4;
    state.m_nTotalScore = 120;
    BeginChallengeStage(state, 3, "data\\stgx\\c03-1.stgx_690");
    EXPECT_EQ(state.m_strStageKey, "data\\stgx\\c03.");
    EXPECT_EQ(state.m_bAreas, 1);
    EXPECT_EQ(state.m_nWorld, 3);
    EXPECT_EQ(state.m_nArea, 1);
    EXPECT_EQ(state.m_nLivesOnEntry, c.livesOnEntry);
    EXPECT_EQ(state.m_nLives, c.lives);
    EXPECT_EQ(state.m_nTotalScore, 120);  // the challenge's total stays
    std::string ranking;
    ASSERT_TRUE(MakeRankingPath(ranking, kGenreChallenge, state.m_strStageKey));
    EXPECT_EQ(ranking, "user_data\\challenge\\c03.rkg");
  }
}

// The stage played decides which results rank: its ranking items become the ranking's
// list switches, whatever the switches of the stage before.
TEST_F(ChallengeListTest, AStagesRankingItemsAreTheRankingSwitches) {
  const struct {
    const char* name;
    std::vector<int32_t> items;
    std::vector<int32_t> switches;
  } cases[] = {
      {"all five", {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
      {"score and clear time", {1, 0, 1, 0, 0}, {1, 0, 1, 0, 0}},
      {"a stored value other than 1", {0, 0, 0, 0, 7}, {0, 0, 0, 0, 1}},
      {"a short list: the missing kinds off", {1}, {1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(g_abRankingList), std::end(g_abRankingList), 1);
    cVector<int32_t> items;
    for (int32_t item : c.items) items.push_back(item);
    TakeRankingSwitches(items);
    EXPECT_EQ(std::vector<int32_t>(std::begin(g_abRankingList), std::end(g_abRankingList)),
              c.switches);
  }
}

// The options' registration mode and fixed name are what the stage clear registers with.
TEST_F(ChallengeListTest, TheOptionsRankingRegistrationReachesPlay) {
  cOptionData options;
  const struct {
    int mode;
    const char* name;
  } cases[] = {{kRegisterAutoFixed, "xyz"}, {kRegisterManualEntered, ""}};
  for (const auto& c : cases) {
    options.m_nRegistration = c.mode;
    options.m_strName = c.name;
    TakeRankingOptions(options);
    EXPECT_EQ(g_nRankingMode, c.mode);
    EXPECT_STREQ(g_szFixedRankingName, c.name);
  }
}

}  // namespace
