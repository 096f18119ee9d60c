// Test play apart from the game's start: the checks of a press in their order, the game
// program found by the project options' path or by string 1 of the current folder's
// programs (opened as images of resources, so no program's code runs), and that string
// read from Game.exe itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/shell/test_play.h"
#include "project/prj_option.h"
#include "tests/support/test_support.h"

namespace {

TEST(TestPlayTest, ChecksInOrder) {
  TestPlayFacts ready;
  ready.programFound = true;
  ready.stageOpen = true;
  ready.hasPlayer = true;
  struct Case {
    const char* name;
    TestPlayFacts facts;
    bool saves;  // what the stage save gives
    TestPlayOutcome outcome;
    bool saved;  // whether the save ran
  };
  auto with = [&](auto change) {
    TestPlayFacts facts = ready;
    change(facts);
    return facts;
  };
  const Case cases[] = {
      {"no program", with([](TestPlayFacts& f) { f.programFound = false; }), true,
       TestPlayOutcome::kNoProgram, false},
      {"a second press within three seconds",
       with([](TestPlayFacts& f) {
         f.gameRunning = true;
         f.sinceStart = 2999;
       }), true,
       TestPlayOutcome::kIgnored, false},
      {"a press after three seconds",
       with([](TestPlayFacts& f) {
         f.gameRunning = true;
         f.sinceStart = 3000;
       }), true,
       TestPlayOutcome::kAlreadyRunning, false},
      {"a stage never saved", with([](TestPlayFacts& f) { f.stagePathEmpty = true; }), true,
       TestPlayOutcome::kNoStagePath, false},
      {"no player", with([](TestPlayFacts& f) { f.hasPlayer = false; }), true,
       TestPlayOutcome::kNoPlayer, false},
      {"a failed save", ready, false, TestPlayOutcome::kSaveFailed, true},
      // The whole game's test play checks and saves an open stage as well.
      {"a stage saved first", ready, true, TestPlayOutcome::kLaunch, true},
      {"the whole game without a stage",
       with([](TestPlayFacts& f) {
         f.stageOpen = false;
         f.hasPlayer = false;
       }), false,
       TestPlayOutcome::kLaunch, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool saved = false;
    EXPECT_EQ(CheckTestPlay(c.facts,
                            [&] {
                              saved = true;
                              return c.saves;
                            }),
              c.outcome);
    EXPECT_EQ(saved, c.saved);
  }
  EXPECT_STREQ(TestPlayMessage(TestPlayOutcome::kNoProgram), "ゲームプログラムが見つかりません！");
  EXPECT_STREQ(TestPlayMessage(TestPlayOutcome::kNoStagePath),
               "ステージファイルのパスが無効です！\n1度はステージを保存しないと、テストプレイは実行"
               "できません！");
  EXPECT_EQ(std::string(TestPlayMessage(TestPlayOutcome::kAlreadyRunning)).rfind(
                "二重起動はできません！\n", 0),
            0u);
  EXPECT_EQ(TestPlayMessage(TestPlayOutcome::kIgnored), nullptr);
}

class GameProgramTest : public ::testing::Test {
 protected:
  GameProgramTest() : dir_("game_program"), inFolder_(dir_.Path()) {}
  void SetUp() override {
    find_ = PrjOption().m_bFindGame;
    path_ = PrjOption().m_strGamePath;
  }
  void TearDown() override {
    PrjOption().m_bFindGame = find_;
    PrjOption().m_strGamePath = path_;
  }

  TempDir dir_;
  CurrentFolder inFolder_;
  int32_t find_ = 0;
  std::string path_;
};

// A configured path must name a file; automatic search takes the program whose string 1
// reads "GAME", passing by a program without it and a text named .exe.
TEST_F(GameProgramTest, FoundByThePathOrByItsString) {
  cEdPrjOption& options = PrjOption();
  options.m_bFindGame = 0;
  options.m_strGamePath = "Missing.exe";
  std::string path = "left over";
  EXPECT_FALSE(FindGameProgram(&path));
  EXPECT_EQ(path, "");

  char self[MAX_PATH] = "";
  ASSERT_TRUE(::GetModuleFileNameA(nullptr, self, sizeof self));
  ASSERT_TRUE(::CopyFileA(self, "Plain.exe", FALSE));
  ASSERT_TRUE(WriteFileBytes("Text.exe", std::string("not a program\r\n")));
  options.m_bFindGame = 1;
  EXPECT_FALSE(FindGameProgram(&path));
  ASSERT_TRUE(::CopyFileA(KORVANE_STANDIN_EXE, "StandIn.exe", FALSE));
  std::vector<std::string> names;
  ASSERT_TRUE(ListExeFiles(names));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Plain.exe", "StandIn.exe", "Text.exe"}));
  EXPECT_TRUE(FindGameProgram(&path));
  EXPECT_EQ(path, "StandIn.exe");

  options.m_bFindGame = 0;
  options.m_strGamePath = "Text.exe";
  EXPECT_TRUE(FindGameProgram(&path));
  EXPECT_EQ(path, "Text.exe");
}

TEST(TestPlayTest, TheGamesStringOne) {
  HMODULE game = ::LoadLibraryExA(KORVANE_PROGRAM_DIR "/Game.exe", nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(LoadStringResource(game, 1), L"GAME");
  EXPECT_EQ(LoadStringResource(game, 2), L"");
  EXPECT_EQ(LoadStringResource(game, 40), L"");
  ::FreeLibrary(game);
}

}  // namespace
