// The lists of the play-state records as the screens draw them, read back as the texts
// that reached the font of the null drawing library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/null_draw.h"
#include "game/shell/shell_draw.h"
#include "project/system_data.h"

namespace {

using Texts = std::vector<std::string>;

// Every test draws with the global SystemData, so SetUp keeps a copy and TearDown puts it back,
// and the ranking switches a test sets do not reach other tests.
class ShellDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = SystemData();
    const char* words[] = {"Score", "Left", "Clear", "HP", "SP"};
    // Words 5 to 9 are the labels of the five result kinds, kind k at word 5 + k, and word 24 is
    // the hint drawn when a table can switch kinds.
    for (int kind = 0; kind < 5; ++kind) SystemData().m_vstrWord[5 + kind] = words[kind];
    SystemData().m_vstrWord[24] = "V:switch";
    ClearNullDrawTexts();
  }
  void TearDown() override { SystemData() = system_; }

  DDSURFACEDATA target_;

 private:
  cEdSystem system_;
};

TEST_F(ShellDrawTest, SlotListShowsNumbersAndSaveTimes) {
  cVector<cSlotHeader> headers(99);
  headers[10].m_bUsed = 1;
  headers[10].m_Time = {2026, 12, 1, 14, 13, 37, 5, 0};
  // Rows start at index 9 and are numbered index + 1, so three rows show 10, 11 and 12. Only the
  // used slot 10 adds its save time, built from the first, second, fourth, fifth and sixth fields
  // of the time.
  DrawSlotList(&target_, 0, 0, headers, 9, 3);
  EXPECT_EQ(NullDrawTexts(), (Texts{"10", "11", "2026/12/14 13:37\n", "12"}));

  ClearNullDrawTexts();
  DrawSlotList(&target_, 0, 0, headers, 97, 5);  // rows past the last slot stay empty
  EXPECT_EQ(NullDrawTexts(), (Texts{"98", "99"}));
}

TEST_F(ShellDrawTest, RankingTable) {
  cRanking ranking;
  ranking.m_vList[kRankClearTime].Insert("ab", 6000);
  ranking.m_vList[kRankClearTime].Insert("c", 9000);
  SystemData().m_vRanking[0].m_vbItem = {1, 0, 1, 0, 0};
  // Clear times are in hundredths of a second, so 6000 shows as 01:00.00 and 9000 as 01:30.00. The
  // switch hint comes last because two kinds are switched on.
  DrawTable(&target_, 0, 0, ranking, kRankClearTime, 1, 0, true);
  EXPECT_EQ(NullDrawTexts(), (Texts{"Ranking     Clear", "1", "ab", "01:00.00", "2", "c",
                                    "01:30.00", "V:switch"}));

  ClearNullDrawTexts();
  SystemData().m_vRanking[0].m_vbItem = {1, 0, 0, 0, 0};  // one kind: no switch hint
  ranking.m_vList[kRankScore].Insert("x", 1200);
  DrawTable(&target_, 0, 0, ranking, kRankScore, -1, 0, true);
  EXPECT_EQ(NullDrawTexts(), (Texts{"Ranking     Score", "1", "x", "1200"}));
}

TEST_F(ShellDrawTest, StageResultsShowTheKindsTheStageAndGenreRank) {
  cSaveData state;
  state.m_nStageScore = 500;
  state.m_nClearTime = 12345;
  state.m_nHpLeft = 7;
  const int ranks[5] = {0, -1, -1, -1, -1};
  cVector<int32_t> stageRanking = {1, 0, 1, 1, 0};
  SystemData().m_vRanking[1].m_vbItem = {1, 1, 1, 0, 0};
  // Without single-stage play a kind shows only if both the stage and the genre rank it, here
  // kinds 0 and 2. HP is left out because the genre does not rank kind 3, and 12345 shows as
  // 02:03.45.
  DrawStageResults(&target_, 336, 224, ranks, stageRanking, state, 1, false);
  EXPECT_EQ(NullDrawTexts(), (Texts{"Score", "500", "Clear", "02:03.45"}));

  ClearNullDrawTexts();  // single-stage play shows every kind the stage ranks
  DrawStageResults(&target_, 336, 224, ranks, stageRanking, state, 1, true);
  EXPECT_EQ(NullDrawTexts(), (Texts{"Score", "500", "Clear", "02:03.45", "HP", "7"}));

  ClearNullDrawTexts();
  DrawStageResults(&target_, 336, 224, ranks, cVector<int32_t>(5, 0), state, 1, true);
  EXPECT_TRUE(NullDrawTexts().empty());
}

}  // namespace
