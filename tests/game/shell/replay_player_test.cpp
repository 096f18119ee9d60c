// The headless replay player over the built program folder's project data: a script run
// recorded and played back frame by frame, the default script and its seeded variations
// clearing the stage, the committed replays against their committed traces, and a replay
// checked against the ranking file the same play wrote.
//
// With KORVANE_RECORD_REPLAYS set to a folder, the committed replays and traces are made
// again there from the script runs (scripts/record-replays.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/records/ranking.h"
#include "project/command.h"
#include "project/condition.h"
#include "project/data_paths.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "tests/game/shell/default_stage_script.h"
#include "tests/game/shell/replay_player.h"

namespace fs = std::filesystem;

namespace {

// The stage the default script is played on when the program folder has no "W1-1": a
// 40 x 15 stage made here, whose player walks right while → is held and scores 1 on each
// press of Z and 10 on each press of X, which also shows a message waiting for a key;
// enemies score at random, and the goal item at the far end clears the stage.
constexpr char kFixtureStage[] = "data\\stgx\\Fixture-1.stgx";
constexpr char kFixtureFile[] = "data\\stgx\\Fixture-1.stgx_690";
// The same stage with a block in the way that kills the player: the script's walk ends in
// a miss.
constexpr char kMissStage[] = "data\\stgx\\Fixture-2.stgx";
constexpr char kMissFile[] = "data\\stgx\\Fixture-2.stgx_690";
constexpr char kDefaultStage[] = "data\\stgx\\W1-1.stgx";

cEdKeyCond Held(int slot) {
  cEdKeyCond step;
  step.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  step.m_vKey[slot] = 1;
  step.m_bEndless = 1;
  return step;
}

cEdCommand Command(int type, int tenths = 0) { return BlankCommand(0, type, tenths); }

cEdFlow KeyFlow(int slot, cEdCommand command, int holdRepeat) {
  cEdFlow flow;
  flow.m_vKeyCond.push_back(Held(slot));
  flow.m_bHoldRepeat = static_cast<uint8_t>(holdRepeat);
  flow.m_vCommand.push_back(command);
  return flow;
}

cEdFlow TimedFlow(const std::string& code, int tenths) {
  cEdFlow flow;
  cEdCommand command = Command(kCmdCode, tenths);
  command.m_strText = code;
  flow.m_vCommand.push_back(command);
  return flow;
}

cGameStage FixtureStage() {
  StageBuilder b(40, 15);
  b.Floor(14, 0, 39);
  cEdChara& player = b.Player(2, 13);
  cEdCommand walk = Command(kCmdLineMove, 1);
  NewMove(walk);
  walk.GetMove()->m_nDirection = 3;  // right
  walk.GetMove()->m_nSpeed = 20;
  player.m_vFlow.push_back(KeyFlow(2, walk, 1));
  for (const auto& [slot, code] : {std::pair<int, const char*>{11, "sys.score = sys.score + 1"},
                                   std::pair<int, const char*>{12, "sys.score = sys.score + 10"}}) {
    cEdCommand command = Command(kCmdCode);
    command.m_strText = code;
    player.m_vFlow.push_back(KeyFlow(slot, command, 0));
  }
  // X also shows a message that waits for a key (a nested loop the replay does not carry).
  cEdCommand message = Command(kCmdMessage);
  message.m_strText = "X";
  message.m_vParam[8] = 1;  // play waits until a key is pressed
  player.m_vFlow.back().m_vCommand.push_back(message);
  for (int column : {8, 18, 30}) {
    cEdChara& enemy = b.Chara(column, 13);
    enemy.m_nFaction = 2;  // no contact with the player
    enemy.m_vFlow.push_back(TimedFlow("sys.score = sys.score + rand(0, 3)", 3));
  }
  cEdItem& goal = b.Item(38, 13);
  goal.m_vCommand.push_back(BlankCommand(1, kCmdStageClear - kItemToFlowType));
  return b.stage;
}

cGameStage MissStage() {
  cGameStage stage = FixtureStage();
  cEdBlock deadly;
  deadly.m_nGraphicNo = 1;
  deadly.m_nBlockType = 2;  // kills the player
  deadly.m_nIgnoreGroup = -1;
  deadly.m_nCellX = 20;
  deadly.m_nCellY = 13;
  stage.m_vBlock.push_back(deadly);
  return stage;
}

std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The program folder's default stage, when it has one.
bool ProgramHasDefaultStage() {
  const fs::path stages = fs::path(KORVANE_PROGRAM_DIR) / "default" / "stgx";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(stages, ec)) {
    if (entry.path().filename().string().rfind("W1-1.stgx_", 0) == 0) return true;
  }
  return false;
}

// A game folder of the built program with its project data loaded and the fixture stage
// written beside the default ones.
class ReplayPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(folder_.error(), "");
    ASSERT_EQ(LoadProjectData(), "");
    cGameStage fixture = FixtureStage();
    ASSERT_EQ(fixture.Save(kFixtureFile), 1);
    cGameStage miss = MissStage();
    ASSERT_EQ(miss.Save(kMissFile), 1);
  }

  // The default stage when the program has one, else the fixture.
  const char* ScriptStage() const {
    return ProgramHasDefaultStage() ? kDefaultStage : kFixtureStage;
  }

  GameFolder folder_{KORVANE_PROGRAM_DIR, "game"};
};

const char* EndName(RunEnd end) {
  switch (end) {
    case RunEnd::kCleared: return "cleared";
    case RunEnd::kMissed: return "missed";
    case RunEnd::kOutOfInput: return "out of input";
    case RunEnd::kFailed: return "failed";
  }
  return "?";
}

// How a run ended, with player 1's last position and the score (what an author tuning a
// stage to the script wants to see).
std::string Describe(const PlayRun& run) {
  std::string text = std::string(EndName(run.end)) + " after " + std::to_string(run.frames) +
                     " frames";
  if (!run.trace.empty()) {
    const FrameDigest& last = run.trace.back();
    text += " (player 1 at " + std::to_string(static_cast<int>(last.x)) + ", " +
            std::to_string(static_cast<int>(last.y)) + ", hp " + std::to_string(last.hp) +
            ", score " + std::to_string(last.score) + ")";
  }
  return run.error.empty() ? text : text + ": " + run.error;
}

// ---------------------------------------------------------------------------------------
// Runs

TEST_F(ReplayPlayerTest, ScriptRunRecordsAReplayThatPlaysBackFrameByFrame) {
  ScriptRunOptions options;
  options.seed = 77;
  options.replayPath = "user_data\\rplx\\Fixture_00.rplx_690";
  const PlayRun script = PlayScript(kFixtureStage, ExpandScript(kDefaultStageScript), options);
  ASSERT_EQ(script.end, RunEnd::kCleared) << Describe(script);
  ASSERT_EQ(static_cast<int>(script.trace.size()), script.frames);
  // The player walked to the goal, scored and the enemies drew random numbers.
  EXPECT_GT(script.trace.back().x, 36 * 32);
  EXPECT_GT(script.results.score, 0);
  EXPECT_EQ(script.results.score, script.trace.back().score);
  EXPECT_NE(script.trace.front().random, script.trace.back().random);
  EXPECT_GT(script.results.clearTime, 0);

  const PlayRun replay = PlayReplay(options.replayPath.c_str());
  ASSERT_EQ(replay.end, RunEnd::kCleared) << Describe(replay);
  EXPECT_EQ(FirstDifference(script.trace, replay.trace), "");
  EXPECT_EQ(replay.frames, script.frames);
  EXPECT_EQ(replay.results.score, script.results.score);
  EXPECT_EQ(replay.results.timeLeft, script.results.timeLeft);
  EXPECT_EQ(replay.results.clearTime, script.results.clearTime);
  // Each X press stopped play for its message, in the recording and in the playback.
  EXPECT_GT(script.nestedLoops, 5);
  EXPECT_EQ(replay.nestedLoops, script.nestedLoops);

  // Another seed is another attempt: the enemies draw other numbers.
  options.seed = 78;
  options.replayPath.clear();
  const PlayRun other = PlayScript(kFixtureStage, ExpandScript(kDefaultStageScript), options);
  EXPECT_NE(FirstDifference(script.trace, other.trace), "");
}

TEST_F(ReplayPlayerTest, ADifferentRecordingIsNamedAtItsFirstFrame) {
  ScriptRunOptions options;
  options.replayPath = "user_data\\rplx\\Fixture_00.rplx_690";
  const PlayRun script = PlayScript(kFixtureStage, ExpandScript(kDefaultStageScript), options);
  ASSERT_EQ(script.end, RunEnd::kCleared) << Describe(script);
  // The first X press comes 10 frames later in a second run: its traces agree up to the
  // frame of the first press, and the difference names that frame and the score.
  std::vector<ScriptEvent> late = ExpandScript(kDefaultStageScript);
  for (ScriptEvent& event : late) {
    if (event.key == kScriptX && event.frame < 40) event.frame += 10;
  }
  const PlayRun changed = PlayScript(kFixtureStage, late, ScriptRunOptions());
  const std::string difference = FirstDifference(script.trace, changed.trace);
  EXPECT_EQ(difference.rfind("frame 31: ", 0), 0u) << difference;
  EXPECT_NE(difference.find("score="), std::string::npos) << difference;
}

TEST_F(ReplayPlayerTest, FailuresAreReportedNotPlayed) {
  EXPECT_EQ(PlayScript("data\\stgx\\Missing-1.stgx", {}).end, RunEnd::kFailed);
  EXPECT_EQ(PlayReplay("user_data\\rplx\\Missing_00.rplx_690").end, RunEnd::kFailed);
  // Without keys the player stands still: the script runs out before a clear.
  ScriptRunOptions options;
  options.maxFrames = 120;
  const PlayRun idle = PlayScript(kFixtureStage, {}, options);
  EXPECT_EQ(idle.end, RunEnd::kOutOfInput) << Describe(idle);
  EXPECT_EQ(idle.frames, 120);
}

// An observer sees each frame of play in order, after it ran, and the run is the same
// with it as without it.
TEST_F(ReplayPlayerTest, AnObserverSeesEachFrameOfPlayAndChangesNothing) {
  ScriptRunOptions options;
  options.maxFrames = 120;
  std::vector<double> playerX;
  options.observer = [&playerX](int frame) {
    EXPECT_EQ(frame, static_cast<int>(playerX.size()));
    playerX.push_back(P1().m_dX);
  };
  const std::vector<ScriptEvent> script = ExpandScript(kDefaultStageScript);
  const PlayRun watched = PlayScript(kFixtureStage, script, options);
  options.observer = nullptr;
  const PlayRun plain = PlayScript(kFixtureStage, script, options);
  EXPECT_EQ(FirstDifference(watched.trace, plain.trace), "");
  ASSERT_EQ(static_cast<int>(playerX.size()), watched.frames);
  EXPECT_GT(playerX.back(), playerX.front());  // the script walks the player right
}

// The default stage clears from its script at exact timing and with every event moved by
// up to three frames.
TEST_F(ReplayPlayerTest, DefaultScriptClearsInTwentyVariations) {
  const std::vector<ScriptEvent> exact = ExpandScript(kDefaultStageScript);
  const PlayRun run = PlayScript(ScriptStage(), exact);
  EXPECT_EQ(run.end, RunEnd::kCleared) << ScriptStage() << " exact: " << Describe(run);
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    ScriptRunOptions options;
    options.seed = seed;
    const PlayRun varied = PlayScript(ScriptStage(), JitterScript(exact, seed), options);
    EXPECT_EQ(varied.end, RunEnd::kCleared)
        << ScriptStage() << " variation " << seed << ": " << Describe(varied);
  }
}

// Every committed replay plays back to its committed trace, frame by frame, to its clear
// or to its miss. With KORVANE_RECORD_REPLAYS set, the replays of the script on the test's
// own stages (one cleared, one that ends in a miss) and, when the program has it, on the
// default stage are first made again in that folder with their traces.
TEST_F(ReplayPlayerTest, CommittedReplaysMatchTheirTraces) {
  const std::string recordTo = Getenv("KORVANE_RECORD_REPLAYS");
  if (!recordTo.empty()) {
    struct Recording {
      const char* stage;
      std::string name;
      RunEnd end;
    };
    std::vector<Recording> recordings = {{kFixtureStage, "Fixture-1", RunEnd::kCleared},
                                         {kMissStage, "Fixture-2", RunEnd::kMissed}};
    if (ProgramHasDefaultStage()) recordings.push_back({kDefaultStage, "W1-1", RunEnd::kCleared});
    for (const Recording& r : recordings) {
      ScriptRunOptions options;
      const std::string base = (fs::path(recordTo) / r.name).string();
      options.replayPath = base + ".rplx_690";
      const PlayRun run = PlayScript(r.stage, ExpandScript(kDefaultStageScript), options);
      ASSERT_EQ(EndName(run.end), EndName(r.end)) << r.stage << ": " << Describe(run);
      ASSERT_TRUE(WriteTrace((base + ".trace").c_str(), run.trace));
    }
  }
  int played = 0, missed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(KORVANE_REPLAYS_DIR, ec)) {
    if (entry.path().extension() != ".rplx_690") continue;
    const std::string replay = entry.path().string();
    SCOPED_TRACE(replay);
    std::vector<FrameDigest> committed;
    fs::path trace = entry.path();
    trace.replace_extension(".trace");
    ASSERT_TRUE(ReadTrace(trace.string().c_str(), &committed)) << trace;
    const PlayRun run = PlayReplay(replay.c_str());
    // A cleared run's trace ends with the clear; a missed one's before the miss's frame,
    // which is the last frame of the recording.
    EXPECT_TRUE(run.end == RunEnd::kCleared || run.end == RunEnd::kMissed) << Describe(run);
    EXPECT_EQ(FirstDifference(committed, run.trace), "");
    ++played;
    missed += run.end == RunEnd::kMissed ? 1 : 0;
  }
  EXPECT_GT(played, 0) << "no replay in " << KORVANE_REPLAYS_DIR;
  EXPECT_GT(missed, 0) << "no replay that ends in a miss in " << KORVANE_REPLAYS_DIR;
}

// A replay agrees with the ranking its play registered: the score, time left and clear
// time are among the ranking's entries; a ranking of another play is named.
TEST_F(ReplayPlayerTest, ReplayAgreesWithTheRankingOfItsPlay) {
  ScriptRunOptions options;
  options.replayPath = "user_data\\rplx\\Fixture_00.rplx_690";
  const PlayRun run = PlayScript(kFixtureStage, ExpandScript(kDefaultStageScript), options);
  ASSERT_EQ(run.end, RunEnd::kCleared) << Describe(run);
  const char* const rankingPath = "user_data\\story\\Fixture.rkg";
  auto writeRanking = [&](int score, int timeLeft, int clearTime) {
    cRanking ranking;
    ranking.m_vList[0].Insert("aaa", score + 100);  // an earlier, better play
    ranking.m_vList[0].Insert("aaa", score);
    ranking.m_vList[1].Insert("aaa", timeLeft);
    ranking.m_vList[2].Insert("aaa", clearTime);
    return ranking.cEdData::Save(rankingPath);
  };
  const ClearResults& r = run.results;
  ASSERT_EQ(writeRanking(r.score, r.timeLeft, r.clearTime), 1);
  EXPECT_EQ(CheckGameReplay(options.replayPath.c_str(), rankingPath), "");

  ASSERT_EQ(writeRanking(r.score + 1, r.timeLeft, r.clearTime + 5), 1);
  const std::string differences = CheckGameReplay(options.replayPath.c_str(), rankingPath);
  EXPECT_NE(differences.find("score " + std::to_string(r.score)), std::string::npos)
      << differences;
  EXPECT_NE(differences.find("clear time " + std::to_string(r.clearTime)), std::string::npos)
      << differences;
  EXPECT_EQ(differences.find("time left"), std::string::npos) << differences;

  EXPECT_NE(CheckGameReplay(options.replayPath.c_str(), "user_data\\story\\None.rkg"), "");
}

}  // namespace
