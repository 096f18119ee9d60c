// The replay the end-to-end play-through of Game.exe saved at its clear, played headless
// over the built program's project data: it must reach the clear with the score, time
// left and clear time the same play registered in the stage's ranking. Runs after the
// end-to-end driver, on the run folders it leaves; without them (the driver did not run)
// there is nothing to check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/game/shell/replay_player.h"

namespace fs = std::filesystem;

namespace {

class PlaythroughReplayTest : public testing::TestWithParam<const char*> {};

TEST_P(PlaythroughReplayTest, TheSavedReplayAgreesWithTheRanking) {
  const fs::path run = fs::path(KORVANE_PLAYTHROUGH_DIR) / GetParam();
  const fs::path replay = run / "user_data" / "rplx" / "W1_00.rplx_690";
  const fs::path ranking = run / "user_data" / "story" / "W1.rkg";
  if (!fs::exists(replay) || !fs::exists(ranking)) {
    GTEST_SKIP() << "no play-through in " << run.string();
  }
  GameFolder folder(KORVANE_PROGRAM_DIR, "game");
  ASSERT_EQ(folder.error(), "");
  ASSERT_EQ(LoadProjectData(), "");
  EXPECT_EQ(CheckGameReplay(replay.string().c_str(), ranking.string().c_str()), "");
}

INSTANTIATE_TEST_SUITE_P(DrawingPaths, PlaythroughReplayTest,
                         testing::Values("playthrough_directdraw", "playthrough_direct3d"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(12);
                         });

}  // namespace
