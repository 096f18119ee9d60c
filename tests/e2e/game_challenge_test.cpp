// Game.exe's challenge list driven from outside: a challenge stage whose flow clears it at
// once is played from the list and ranked with the fixed name, a missing stage is refused
// with a box while the list stays, the list reopens on the row of the stage played and
// shows that stage's ranking; the list on both drawing paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "game/play/shell_services.h"
#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/ed_data.h"
#include "project/flow.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/game_scenario.h"
#include "tests/e2e/game_screens.h"

namespace {

using e2e::Dialog;
using e2e::GameProgram;
using e2e::GameRun;
using e2e::kStartMs;
using e2e::Match;
using e2e::StartAs;
using e2e::WindowIni;

// A challenge stage's load, play, clear and ranking, up to the list again.
constexpr DWORD kPlayMs = 2 * e2e::kWaitMs;

// A floor under the player, whose one flow clears the stage as soon as the stage runs;
// the stage ranks the score and shows no banners.
cEdStage ClearAtOnceStage() {
  cEdStage stage;
  cEdBlock floor;
  floor.m_strName = "floor";
  floor.m_nGraphicKind = kGraphicBlock;
  floor.m_nGraphicNo = 1;
  floor.m_nBlockType = 1;  // solid
  for (int x = 0; x < stage.m_nWidth; ++x) {
    stage.m_vBlock[stage.CellIndex(x, stage.m_nHeight - 1)] = floor;
  }
  cEdCommand clear = BlankCommand(0, kCmdStageClear);
  clear.m_vParam[0] = 2;  // the last stage of its chain
  cEdFlow flow;
  flow.m_nTrigger = 0;  // always
  flow.m_vCommand.push_back(clear);
  cEdChara hero;
  hero.m_strName = "hero";
  hero.m_nGraphicKind = kGraphicChara;
  hero.m_nGraphicNo = 1;
  hero.m_nControl = cEdChara::kControlPlayer;
  hero.m_vFlow.push_back(flow);
  stage.PutChara(stage.CellIndex(3, stage.m_nHeight - 2), hero);
  stage.m_vnRanking[kRankScore] = 1;
  // No banners to wait for.
  stage.m_bShowStageImage = 0;
  stage.m_bShowReady = 0;
  stage.m_bShowClear = 0;
  return stage;
}

class GameChallengeTest : public testing::Test {
 protected:
  void SetUp() override { SetDataVersion(kDataVersion, 0); }
  void TearDown() override { SystemData() = cEdSystem(); }

  // The copy: the System record with `stages` challenge stages, all of them selectable,
  // best scores shown and the challenge ranking on for the score; the stages 1 to
  // `playable` that clear at once (any other challenge stage file of the default data
  // removed); the fixed-name automatic ranking registration; the drawing path.
  void MakeFixture(GameRun& run, int stages, int playable, int direct3d = 0) {
    ASSERT_TRUE(run.MakeCopy());
    ASSERT_TRUE(run.WriteFile("System.ini", WindowIni(direct3d)));
    cEdSystem& system = SystemData();
    ASSERT_EQ(system.Load(run.Path("data\\System.dat").c_str()), 1);
    system.m_nChallengeWorlds = stages;
    system.m_bChallengeAllOpen = 1;
    system.m_bChallengeHighScore = 1;
    system.m_vTitleMenu[kModeChallenge].m_bShow = 1;
    system.m_vRanking[kGenreChallenge].m_bOn = 1;
    system.m_vRanking[kGenreChallenge].m_vbItem[kRankScore] = 1;
    ASSERT_EQ(system.Save(run.Path("data\\System.dat").c_str()), 1);

    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA(run.Path("data\\stgx\\c*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        ::DeleteFileA(run.Path(std::string("data\\stgx\\") + found.cFileName).c_str());
      } while (::FindNextFileA(find, &found));
      ::FindClose(find);
    }
    cEdStage stage = ClearAtOnceStage();
    for (int n = 1; n <= playable; ++n) {
      const std::string name = "data\\stgx\\c0" + std::to_string(n) + "-1.stgx_690";
      ASSERT_EQ(stage.Save(run.Path(name).c_str()), 1);
    }

    cOptionData options;
    options.m_nRegistration = kRegisterAutoFixed;
    ::CreateDirectoryA(run.Path("user_data").c_str(), nullptr);
    ASSERT_EQ(options.SaveFile(run.Path("user_data\\Option.dat").c_str()), 1);
  }

  e2e::EditorWindow editor_;
};

// Presses Z (button 1) until a file of the copy appears: the stage's clear wait takes the
// press once it is ready, and so does the ranking table after it.
testing::AssertionResult PressUntilFile(GameRun& run, const std::string& file) {
  return run.PressUntil('Z', [&] { return run.FileExists(file); }, "the file " + file, kPlayMs);
}

// Whether an area shows the same pixels in both pictures.
bool SameArea(const e2e::Picture& a, const e2e::Picture& b, int x0, int y0, int width,
              int height) {
  for (int y = y0; y < y0 + height; ++y) {
    for (int x = x0; x < x0 + width; ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

// Waits for the challenge list and checks the row its cursor shows on.
void ExpectListOnRow(e2e::GameScreens& screens, int expected) {
  int row = -1;
  ASSERT_TRUE(screens.WaitForMenu(e2e::kChallengeList, &row, kPlayMs));
  EXPECT_EQ(row, expected);
}

// Starts the game on the fixture and opens the challenge list from the title
// ("チャレンジ", the third item).
void OpenTheList(GameRun& run, e2e::GameScreens& screens) {
  ASSERT_TRUE(run.Start(StartAs::Player));
  ASSERT_TRUE(run.WaitForWindow(kStartMs));
  ASSERT_TRUE(run.WaitForLine("Mode : Window", Match::Whole, kStartMs));
  ASSERT_TRUE(screens.Choose(e2e::kTitleMenu, 2,
                             [&] { return screens.CursorRowNow(e2e::kChallengeList) >= 0; },
                             "the challenge list"));
  // The list opens on the first stage.
  ASSERT_NO_FATAL_FAILURE(ExpectListOnRow(screens, 0));
}

TEST_F(GameChallengeTest, PlayAStageFromTheListRefuseAMissingOneAndComeBack) {
  GameRun run(GameProgram("challenge_list"));
  e2e::GameScreens screens(run);
  ASSERT_NO_FATAL_FAILURE(MakeFixture(run, 3, 2));
  ASSERT_NO_FATAL_FAILURE(OpenTheList(run, screens));
  ASSERT_TRUE(run.Screenshot("challenge_list_directdraw.png"));

  // Stage 3 has no file: a box, and the list stays.
  ASSERT_TRUE(screens.Choose(e2e::kChallengeList, 2, [&] { return run.DialogOpening(); },
                             "the box of the missing stage"));
  Dialog box;
  ASSERT_TRUE(run.WaitForDialog("エラー", &box));
  EXPECT_EQ(box.Text(), "ステージファイル data\\stgx\\c03-1.stgx が読み込めません！");
  ASSERT_TRUE(box.Press(IDOK));
  ASSERT_TRUE(box.WaitForClose());
  EXPECT_TRUE(run.Running());
  ASSERT_NO_FATAL_FAILURE(ExpectListOnRow(screens, 2));

  // Stage 1: cleared at once, ranked with the fixed name, and the list again.
  ASSERT_TRUE(screens.Choose(e2e::kChallengeList, 0));
  ASSERT_TRUE(PressUntilFile(run, "user_data\\challenge\\c01.rkg"));
  ASSERT_TRUE(PressUntilFile(run, "user_data\\challenge\\Challenge.dat"));
  cSaveData state;
  ASSERT_EQ(state.LoadFile(run.Path("user_data\\challenge\\Challenge.dat").c_str()), 1);
  ASSERT_EQ(state.m_vChallenge.size(), 3u);
  EXPECT_EQ(state.m_vChallenge[0].m_bCleared, 1);
  EXPECT_EQ(state.m_vChallenge[1].m_bCleared, 0);
  EXPECT_EQ(state.m_nUnlocked, 2);
  cRanking ranking;
  cEdData& rankingRecord = ranking;
  ASSERT_EQ(rankingRecord.Load(run.Path("user_data\\challenge\\c01.rkg").c_str()), 1);
  EXPECT_EQ(ranking.m_vList[kRankScore].m_vEntry[0].m_bUsed, 1);
  EXPECT_EQ(ranking.m_vList[kRankScore].m_vEntry[0].m_strName, "aaa");

  // Stage 2, one row down, played from the list: the list reopens with the cursor on its
  // row, and stage 2 is cleared too.
  ASSERT_NO_FATAL_FAILURE(ExpectListOnRow(screens, 0));
  ASSERT_TRUE(screens.Choose(e2e::kChallengeList, 1));
  ASSERT_TRUE(PressUntilFile(run, "user_data\\challenge\\c02.rkg"));
  ASSERT_TRUE(::DeleteFileA(run.Path("user_data\\challenge\\Challenge.dat").c_str()));
  ASSERT_TRUE(PressUntilFile(run, "user_data\\challenge\\Challenge.dat"));
  ASSERT_NO_FATAL_FAILURE(ExpectListOnRow(screens, 1));
  e2e::Picture back;
  ASSERT_TRUE(run.Screenshot("challenge_list_back.png", &back));
  ASSERT_EQ(state.LoadFile(run.Path("user_data\\challenge\\Challenge.dat").c_str()), 1);
  EXPECT_EQ(state.m_vChallenge[1].m_bCleared, 1);

  // Button 3 shows the ranking of the stage at the cursor beside the list.
  e2e::Picture shown;
  ASSERT_TRUE(screens.PressUntilScreen('C', "the ranking table", [&](const e2e::Picture& p) {
    return !SameArea(back, p, 292, 108, 270, 350);
  }));
  ASSERT_TRUE(run.Screenshot("challenge_list_ranking.png", &shown));
  EXPECT_FALSE(SameArea(back, shown, 292, 108, 270, 350)) << "no ranking table";
  EXPECT_EQ(screens.CursorRow(shown, e2e::kChallengeList), 1);

  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
  EXPECT_FALSE(run.HasLine("err V[", Match::Start));
  EXPECT_FALSE(run.HasLine("err L[", Match::Start));
}

// The list on the Direct3D path: drawn, and its cursor follows the keys.
TEST_F(GameChallengeTest, TheListOnDirect3D) {
  GameRun run(GameProgram("challenge_direct3d"));
  e2e::GameScreens screens(run);
  ASSERT_NO_FATAL_FAILURE(MakeFixture(run, 3, 1, 1));
  ASSERT_NO_FATAL_FAILURE(OpenTheList(run, screens));
  ASSERT_TRUE(run.Screenshot("challenge_list_direct3d.png"));
  ASSERT_TRUE(screens.MoveCursor(e2e::kChallengeList, 1));
  EXPECT_TRUE(run.HasLine("Device ", Match::Start)) << "not on Direct3D";
  ASSERT_TRUE(run.Close());
  ASSERT_TRUE(run.WaitForExit());
}

}  // namespace
