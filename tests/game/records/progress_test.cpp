// What the stage flow does to the play state: the stock of carried values, the stage-start
// snapshot and its restore, best scores and their total, playthroughs, challenge clears
// and the choice of the ranking list.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/save_data.h"
#include "project/stage.h"
#include "tests/game/records/records_test.h"

namespace {

class ProgressTest : public ShellRecordsTest {};

TEST_F(ProgressTest, BestScoresAndTheirTotal) {
  cSaveData s;
  // Each key keeps its highest score and the total is the sum of the bests: 300 does not replace
  // 500, 800 does, and the key "w1." is distinct from "W1.", adding 10 to make 810.
  s.RecordBest("W1.", 500);
  s.RecordBest("W1.", 300);
  EXPECT_EQ(s.m_nTotalScore, 500);
  EXPECT_EQ(s.BestOf("W1."), 500);
  s.RecordBest("W1.", 800);
  EXPECT_EQ(s.m_nTotalScore, 800);
  s.RecordBest("w1.", 10);  // keys compare exactly
  EXPECT_EQ(s.m_nTotalScore, 810);
  EXPECT_EQ(s.BestOf("W9."), 0);

  // The total counts only stages the world map still starts.
  auto worldWith = [](std::vector<const char*> stages) {
    // Each call replaces all world-map events with one single-page event per stage, its page
    // marked as a world entry that starts that stage.
    WorldMap().m_vEvent.clear();
    for (const char* stage : stages) {
      cEdEvent event;
      event.m_vPage.resize(1);
      event.m_vPage[0].m_nType = cEdEventPage::kWorld;
      event.m_vPage[0].m_strStartStage = stage;
      WorldMap().m_vEvent.push_back(event);
    }
  };
  cSaveData t;
  t.RecordBest("data\\stgx\\W1.", 100);
  t.RecordBest("data\\stgx\\W2.", 20);
  t.RecordBest("data\\stgx\\Boss.", 3);
  // With all three worlds on the map the total is 100 + 20 + 3 = 123. Dropping W2's event and
  // turning Boss's page into a road leaves only W1's 100.
  worldWith({"data\\stgx\\W1-1.stgx", "data\\stgx\\W2-1.stgx", "data\\stgx\\Boss.stgx"});
  t.RecomputeTotal();
  EXPECT_EQ(t.m_nTotalScore, 123);
  worldWith({"data\\stgx\\W1-1.stgx", "data\\stgx\\Boss.stgx"});
  WorldMap().m_vEvent[1].m_vPage[0].m_nType = cEdEventPage::kRoad;
  t.RecomputeTotal();
  EXPECT_EQ(t.m_nTotalScore, 100);
}

TEST_F(ProgressTest, SelectEnabledItemSkipsDisabledKinds) {
  // Only items 0 and 2 are enabled. Steps move among them and wrap at both ends, while a step of 0
  // from a disabled item moves forward to the next enabled one (1 to 2, 3 wrapping to 0). With
  // nothing enabled the selection stays at 3.
  SystemData().m_vRanking[1].m_vbItem = {1, 0, 1, 0, 0};
  struct Case {
    int from, steps, want;
  } cases[] = {{0, 1, 2}, {2, 1, 0}, {0, 2, 0}, {0, -1, 2}, {2, -1, 0},
               {1, 0, 2}, {3, 0, 0}, {2, 0, 2}, {4, 1, 0}};
  for (const Case& c : cases) {
    cSaveData s;
    s.m_nRankingSel = c.from;
    s.SelectEnabledItem(1, c.steps);
    EXPECT_EQ(s.m_nRankingSel, c.want) << c.from << " by " << c.steps;
  }
  SystemData().m_vRanking[1].m_vbItem = {0, 0, 0, 0, 0};
  cSaveData s;
  s.m_nRankingSel = 3;
  s.SelectEnabledItem(1, 1);
  EXPECT_EQ(s.m_nRankingSel, 3);
}

TEST_F(ProgressTest, CarryOverStoreRestoreAndResetAfterDeath) {
  cEdSystem& system = SystemData();
  // Every carried kind is stocked except Z, and only hit points are reset after a death.
  system.m_vbStock.assign(kCarryKinds, 1);
  system.m_vbStock[kCarryZ] = 0;
  system.m_vbResetAfterDeath.assign(kCarryKinds, 0);
  system.m_vbResetAfterDeath[kCarryHp] = 1;

  cEdChara player;
  player.m_nGraphicNo = 0;
  player.m_nAnimSet = 5;
  player.m_nZ = 6;
  player.m_nHp = 30;
  player.m_vFlow.resize(2);
  cSaveData s;
  cEdChara untouched;
  cEdStageBase stage;
  // With nothing stored yet, the restore must leave the character exactly as default-constructed.
  s.RestoreCarryOver(0, untouched, stage);  // nothing stored yet
  EXPECT_TRUE(untouched == cEdChara());

  // Of these arguments the later checks show 4 returning as SP, 3 as the start effect, 50 as the
  // time limit, 7 as the lives and 9 as the music; Z is not stocked, so its mark stays 0.
  s.StoreCarryOver(0, player, 12, 4, 3, 1, 1, 50, 7, 9);
  EXPECT_EQ(s.m_bCarryOver, 1);
  EXPECT_EQ(s.m_vnCarryMark[kCarryZ], 0);
  s.ClearCarryOverMarks();  // a miss

  cEdChara next;
  next.m_nZ = 2;
  stage.m_nTimeLimit = 300;
  s.m_nLives = 1;
  s.RestoreCarryOver(0, next, stage);
  EXPECT_EQ(next.m_nGraphicNo, 1);  // a stored graphic 0 comes back as 1
  EXPECT_EQ(next.m_nAnimSet, 5);
  EXPECT_EQ(next.m_nZ, 2);  // not a stock kind
  EXPECT_EQ(next.m_nHp, 30);
  EXPECT_EQ(next.m_vFlow.size(), 2u);
  EXPECT_EQ(next.m_nStartCharaEffect, 3);
  EXPECT_EQ(stage.m_nTimeLimit, 50);
  EXPECT_EQ(stage.m_nBgm, 9);
  EXPECT_EQ(s.m_nLives, 7);

  int32_t hp = 10, sp = 0;
  // The clear after the miss leaves HP at the stage's own 10, while the stocked SP takes the
  // stored 4.
  s.RestoreCarryOverExtra(0, &hp, &sp);
  EXPECT_EQ(hp, 10);  // reset after death: the stage's own hit points
  EXPECT_EQ(sp, 4);
}

TEST_F(ProgressTest, StageStartSnapshotAndRestore) {
  struct Case {
    int full, genre;
    bool testPlay;
    int storyOption, freeOption, testOption;
    bool varsBack;
  } cases[] = {
      {0, kGenreStory, false, 0, 1, 1, false},
      {0, kGenreStory, false, 1, 0, 0, true},
      {0, kGenreFree, false, 1, 0, 1, false},
      {0, kGenreFree, true, 0, 0, 1, true},
      {0, kGenreReplay, false, 0, 0, 0, true},
      {1, kGenreStory, false, 0, 0, 0, true},
  };
  // RestoreOnMiss always returns and restores the stage-start score of 100. Common variables come
  // back with a full restore, in replays, or when the option of the genre allows it, the test
  // option applying to test play. Lives come back only with a full restore.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.full << " genre " << c.genre);
    SystemData().m_bStoryRestoreVars = c.storyOption;
    SystemData().m_bFreeRestoreVars = c.freeOption;
    SystemData().m_bTestRestoreVars = c.testOption;
    cSaveData s;
    s.m_nLives = 3;
    s.m_nStageScore = 100;
    s.m_vnCommonVar[5] = 1;
    s.SaveStageStart();
    s.m_nLives = 2;
    s.m_nStageScore = 250;
    s.m_vnCommonVar[5] = 9;
    EXPECT_EQ(s.RestoreOnMiss(c.full, c.genre, c.testPlay), 100);
    EXPECT_EQ(s.m_nStageScore, 100);
    EXPECT_EQ(s.m_vnCommonVar[5], c.varsBack ? 1 : 9);
    EXPECT_EQ(s.m_nLives, c.full ? 3 : 2);
  }
}

TEST_F(ProgressTest, ChallengeClearsAndPlaythroughs) {
  SystemData().m_nChallengeWorlds = 3;
  cSaveData s;
  s.Validate();
  s.m_nStageScore = 500;
  // A first clear marks the stage, records its best, adds it to the total and unlocks the next
  // stage. A later clear raises the best and total only with a higher score.
  s.ClearChallenge(1);
  EXPECT_EQ(s.m_vChallenge[0].m_bCleared, 1);
  EXPECT_EQ(s.m_vChallenge[0].m_nBest, 500);
  EXPECT_EQ(s.m_nTotalScore, 500);
  EXPECT_EQ(s.m_nUnlocked, 2);
  s.m_nStageScore = 300;  // lower: the best and the total stay
  s.ClearChallenge(1);
  EXPECT_EQ(s.m_nTotalScore, 500);
  s.m_nStageScore = 800;
  s.ClearChallenge(1);
  EXPECT_EQ(s.m_nTotalScore, 800);
  EXPECT_EQ(s.m_nUnlocked, 2);
  // Stage 3 is the last of three, so the unlocked count stops at 3; its best of 800 plus stage 1's
  // 800 gives 1600.
  s.ClearChallenge(3);  // the last stage: capped at the number of stages
  EXPECT_EQ(s.m_nUnlocked, 3);
  EXPECT_EQ(s.m_nTotalScore, 1600);

  WorldMap().m_nStartX = 4;
  WorldMap().m_nStartY = 6;
  s.m_vnWorldClear[0] = s.m_vnWorldClear[9] = 1;
  // A new playthrough bumps the count, clears every world flag and moves the map position to the
  // world map's start.
  s.BeginNextPlaythrough();
  EXPECT_EQ(s.m_nPlaythroughs, 1);
  EXPECT_EQ(s.m_vnWorldClear, cVector<int32_t>(kWorldFlags, 0));
  EXPECT_EQ(s.m_nMapX, 4);
  EXPECT_EQ(s.m_nMapY, 6);

  s.ClearResults();
  EXPECT_EQ(s.m_nTotalScore, 0);
}

}  // namespace
