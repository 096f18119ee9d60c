// The stage clear over the stage harness: the results and extra lives, the ranking
// positions, the next stage of each play mode, the registration, and the per-stage
// surfaces made through a recording surface maker.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/menu_cursor.h"
#include "base/report.h"
#include "game/play/seams.h"
#include "game/play/surface_maker.h"
#include "game/records/ranking.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/database.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/play/recording_maker.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_support.h"

namespace {

// Counts the ranking displays without running them (the ranking loop waits for a key).
class RankingRuns : public cNestedLoopRunner {
 public:
  // Installs itself as the nested loop runner on construction and puts the earlier runner back on
  // destruction, so instances must end in reverse order of creation.
  RankingRuns() : previous_(SetNestedLoopRunner(this)) {}
  ~RankingRuns() override { SetNestedLoopRunner(previous_); }
  // The loop body is dropped, so no ranking screen ever waits for a key. Only loops of the Ranking
  // kind are counted; every other nested loop passes silently.
  void Run(NestedLoop loop, const std::function<void()>&) override {
    if (loop == NestedLoop::Ranking) ++count;
  }
  int count = 0;

 private:
  cNestedLoopRunner* previous_;
};

// The smallest stage the tests start: one player and one floor. The builder is returned and each
// caller hands its stage member to Start.
StageBuilder ClearStage() {
  StageBuilder b(20, 15);
  b.Player(5, 5);
  b.Floor(14, 0, 19);
  return b;
}

// The shell's globals a test changes, put back at the end.
struct ShellGlobals {
  // Both the constructor and the destructor reset the globals, so a case starts from the same
  // values whatever ran before it. Inside a case loop, each iteration's instance resets again.
  ShellGlobals() { Reset(); }
  ~ShellGlobals() { Reset(); }
  static void Reset() {
    g_bDirectStage = g_bFromEditor = g_bRankingOn = g_bCarryOverOn = 0;
    std::fill(std::begin(g_abRankingList), std::end(g_abRankingList), 0);
    g_nRankingMode = 0;
    g_szFixedRankingName[0] = '\0';
    g_bNameEntryDone = 0;
    g_bAppActive = 1;
    g_nPlayMode = kModeFree;
    g_nPlayGenre = kGenreFree;
    // A default system record replaces the whole settings object, so settings such as the
    // extra-life or stock switches a test turns on do not reach the next test.
    SystemData() = cEdSystem();
    Ranking().Reset();
    // Drops any recording loader a test installed, so later tests reach whatever loader is the
    // default.
    SetStageLoad(nullptr);
  }
};

// A stage loader that loads nothing but records what it was asked.
struct LoadRecord {
  // The fields hold what the last call was asked. numbered starts at -1 so an untouched record is
  // visible.
  std::string path;
  int numbered = -1;
  cGameStage* copyTo = nullptr;
  // Returned as the load result; a case sets 0 to make the next stage fail to load.
  int answer = 1;
};
// RecordingLoad is a free function with no captured state, so it reports through this global. Each
// case resets it with a fresh LoadRecord before the call it checks.
LoadRecord g_load;
int RecordingLoad(const char* path, int numbered, cGameStage* copyTo) {
  g_load.path = path;
  g_load.numbered = numbered;
  g_load.copyTo = copyTo;
  return g_load.answer;
}

// Counts how often a sound number appears in a recorded sound list.
int Count(const std::vector<int>& v, int x) {
  return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// Worked numbers: the stage score of 250 plus the play score of 170 gives 420, the clear time of
// 1000 plus the play time of 345 gives 1345, and the lives go from 98 to 99. The remaining HP of 7
// is copied into the play state.
TEST(StageClear, ResultsAndExtraLivesThroughTheScene) {
  ShellGlobals shell;
  StageHarness h;
  ASSERT_TRUE(h.Start(ClearStage().stage));
  cGameScene& scene = h.scene();
  SystemData().m_b1UpAtClear = 1;
  SystemData().m_nScorePer1Up = 100;
  cSaveData& state = PlayState();
  state.m_nStageScore = 250;
  state.m_nLives = 98;
  state.m_nClearTime = 1000;
  PlayGlobals().nScore = 170;
  scene.m_nPlayTime = 345;
  // The frame counter is zeroed so that only the clear's own waits are counted against 2 * 31.
  h.manager.frames = 0;
  P1().m_nHp = 7;
  // Sounds made while starting the stage are dropped, so the comparison sees only the clear's
  // sounds.
  h.host.sounds.clear();

  scene.OnStageClear();
  EXPECT_EQ(state.m_nStageScore, 420);
  EXPECT_EQ(state.m_nLives, 99);
  EXPECT_EQ(state.m_nClearTime, 1345);
  EXPECT_EQ(state.m_nHpLeft, 7);
  EXPECT_EQ(state.m_nTimeLeft, 0);  // no time limit on this stage
  EXPECT_EQ(h.host.sounds, (std::vector<int>{14, 15, 15}));
  // Two timed waits of kind 4, each pacing its 30 frames (and the one that ends it).
  EXPECT_EQ(scene.m_ModalWait.nKind, 4);
  EXPECT_EQ(h.manager.frames, 2 * 31);
  EXPECT_EQ(h.loops.runs.size(), 2u);
  EXPECT_TRUE(PlayGlobals().modals.empty());  // each display's entry is removed again
}

// Score per extra life is 10 and the play score is 50. The quit flag is set just before the first
// nested loop runs, so the lives stop at 4, one above 3, and exactly one close request follows.
TEST(StageClear, QuitDuringAnExtraLifeClosesAndGivesNoMore) {
  ShellGlobals shell;
  StageHarness h;
  ASSERT_TRUE(h.Start(ClearStage().stage));
  SystemData().m_b1UpAtClear = 1;
  SystemData().m_nScorePer1Up = 10;
  PlayState().m_nLives = 3;
  PlayGlobals().nScore = 50;
  h.loops.beforeRun = [&h](NestedLoop) { h.scene().m_bQuit = 1; };
  CloseProbe probe;
  h.scene().OnStageClear();
  EXPECT_EQ(PlayState().m_nLives, 4);
  EXPECT_EQ(probe.TakeCloseRequests(), 1);
}

// Which clears are ranked: mid-chain never, test play always, the editor's test play
// keeps the result values without positions.
TEST(StageClear, RankingPositionsByPlayKind) {
  // directStage, rankingOn, fromEditor and nextStage go into the matching globals and the scene.
  // ranked is the expected m_bRanked flag, and results says whether the first result value holds
  // the score.
  struct Case {
    const char* name;
    int directStage, rankingOn, fromEditor, nextStage;
    bool ranked;
    bool results;
  } cases[] = {
      {"chain end", 0, 1, 0, 0, true, true},
      {"ranking off", 0, 0, 0, 0, false, false},
      {"mid-chain", 0, 1, 0, 3, false, false},
      {"test play", 1, 0, 0, 3, true, true},
      {"editor", 1, 0, 1, 0, false, true},
  };
  // One temporary folder serves every case; each case rewrites the same stage-3 file into it.
  TempDir dir("stage_clear_rank");
  for (const Case& c : cases) {
    ShellGlobals shell;
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    // A stage-3 file next to the "forest." key lets a clear at stage 2 count as part of a chain.
    WriteFileBytes(dir.File("forest-3.stgx_690"), "x");
    PlayState().m_bAreas = 1;
    PlayState().m_strStageKey = dir.File("forest.");
    g_bDirectStage = c.directStage;
    g_bRankingOn = c.rankingOn;
    g_bFromEditor = c.fromEditor;
    g_nPlayGenre = kGenreFree;
    // Item 3 is switched off in the genre's ranking items and item 4 in the global ranking list.
    // Ranked cases therefore expect positions 0 for items 0 to 2 and -1 for items 3 and 4.
    SystemData().m_vRanking[kGenreFree].m_vbItem.assign(5, 1);
    SystemData().m_vRanking[kGenreFree].m_vbItem[3] = 0;  // remaining HP not ranked
    std::fill(std::begin(g_abRankingList), std::end(g_abRankingList), 1);
    g_abRankingList[4] = 0;  // nor remaining SP
    h.scene().m_nNextStage = c.nextStage;
    PlayGlobals().nScore = 500;
    h.scene().OnStageClear();
    cGameScene& scene = h.scene();
    EXPECT_EQ(scene.m_bRanked != 0, c.ranked) << c.name;
    EXPECT_EQ(scene.m_vRankingResult[0], c.results ? 500 : 0) << c.name;
    // Unranked cases expect -1 in all five positions, including those whose result value is still
    // kept.
    const std::vector<int32_t> expected =
        c.ranked ? std::vector<int32_t>{0, 0, 0, -1, -1} : std::vector<int32_t>(5, -1);
    EXPECT_EQ(std::vector<int32_t>(scene.m_vRankingPos.begin(), scene.m_vRankingPos.end()),
              expected)
        << c.name;
  }
}

// The play state of a story world whose first stage is forest-1 and which is now at
// stage 2.
void StoryChain(const std::string& base) {
  // Marks the play as a chained story at world 5, area 2. The caller's base is the stage key that
  // stage file names are built from.
  cSaveData& state = PlayState();
  state.m_bAreas = 1;
  state.m_strStageKey = base;
  state.m_nWorld = 5;
  state.m_nArea = 2;
}

// Each of the three modes takes the same chain step from stage 2 to stage 3. Both stage-3 files
// exist, and the loaded path must be the one ending in _690.
TEST(NextStage, ChainStepLoadsIntoTheStartStateStageAndResetsTheRecorders) {
  TempDir dir("next_stage_chain");
  for (int mode : {kModeNewGame, kModeChallenge, kModeFree}) {
    ShellGlobals shell;
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    WriteFileBytes(dir.File("forest-3.stgx_600"), "x");
    WriteFileBytes(dir.File("forest-3.stgx_690"), "x");
    StoryChain(dir.File("forest."));
    g_nPlayMode = mode;
    g_load = LoadRecord();
    // The recording loader sees the path and the target stage without reading any file.
    SetStageLoad(&RecordingLoad);
    // Both recorders are given an entry here, so their emptiness after the step shows the step
    // cleared them.
    Recorder(0).Record(1, 2);
    Recorder(1).Record(1, 2);
    h.scene().m_nNextStage = 3;
    EXPECT_EQ(h.scene().NextStage(), kNextPlayAgain) << mode;
    EXPECT_EQ(g_load.path, dir.File("forest-3.stgx_690")) << mode;
    EXPECT_EQ(g_load.copyTo, &StartStateStage()) << mode;
    EXPECT_EQ(PlayState().m_nArea, 3) << mode;
    EXPECT_TRUE(Recorder(0).IsEmpty() && Recorder(1).IsEmpty()) << mode;
    // A chain step inside the world must not mark world 5 as cleared.
    EXPECT_EQ(PlayState().m_vnWorldClear[5], 0) << mode;
  }
}

// The game clear action of the current event page decides the step. Actions 0 and 1 lead to the
// world map, and action 1 also counts one playthrough. Action 2 leads to the title with the menu
// cursor on row 1.
TEST(NextStage, StoryEndOfWorldByGameClearAction) {
  struct Case {
    int action;
    int next;
    int playthroughs;
    int row;
  } cases[] = {{0, kNextWorldMap, 0, -1}, {1, kNextWorldMap, 1, -1}, {2, kNextTitle, 0, 1}};
  TempDir dir("next_stage_story");
  for (const Case& c : cases) {
    ShellGlobals shell;
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    StoryChain(dir.File("forest."));  // no forest-3: the world ends here
    cSaveData& state = PlayState();
    state.m_nStageScore = 700;
    state.m_nTotalScore = 0;
    cEdEventPage page;
    page.m_nGameClear = c.action;
    // The page is a local, so the play state points at it only until the end of this iteration.
    state.m_pCurrentPage = &page;
    g_nPlayMode = kModeContinue;
    // Row -1 is never chosen by the step, so an unchanged row shows that no row was set.
    MenuCursor().Current().row = -1;
    SetStageLoad(&RecordingLoad);
    g_load = LoadRecord();
    h.scene().m_nNextStage = 3;
    EXPECT_EQ(h.scene().NextStage(), c.next) << c.action;
    EXPECT_TRUE(g_load.path.empty()) << c.action;
    // With no stage 3 the area is not advanced, and no load is attempted.
    EXPECT_EQ(state.m_nArea, 2) << c.action;
    EXPECT_EQ(state.m_nPlaythroughs, c.playthroughs) << c.action;
    EXPECT_EQ(MenuCursor().Current().row, c.row) << c.action;
    if (c.action != 1) {
      EXPECT_EQ(state.m_vnWorldClear[5], 1) << c.action;
    }
    // The stage score of 700 is recorded as the best for the chain's key.
    EXPECT_EQ(state.BestOf(dir.File("forest.")), 700) << c.action;
    // Cleared before the page local goes out of scope, so the play state is not left pointing at
    // it.
    state.m_pCurrentPage = nullptr;
  }
}

// Worked sums with a total of 1000. A best of 500 beats 300, so the sum stays 1000. A best of 200
// is replaced by 300, so the sum gains 100 and becomes 1100. A best of 0 is replaced by 10, giving
// 1010.
TEST(NextStage, ChallengeBestSumAndOpenCount) {
  struct Case {
    int best, total, index, open;
    int sum, newBest, newOpen;
  } cases[] = {
      {500, 300, 2, 2, 1000, 500, 3},  // below the best: cleared, the sum unchanged
      {200, 300, 1, 3, 1100, 300, 3},  // a better total raises the sum by the difference
      {0, 10, 4, 4, 1010, 10, 4},      // the last stage keeps the open count at 4
  };
  for (const Case& c : cases) {
    ShellGlobals shell;
    TempDir dir("next_stage_challenge");
    CurrentFolder here(dir.Path());
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    // With four challenge worlds, clearing world 2 at open count 2 opens a third. Clearing world 4
    // leaves the count at 4.
    SystemData().m_nChallengeWorlds = 4;
    cSaveData& state = PlayState();
    state.m_vChallenge.resize(4);
    state.m_vChallenge[c.index - 1].m_nBest = c.best;
    state.m_nStageScore = c.total;
    state.m_nTotalScore = 1000;
    state.m_nWorld = c.index;
    state.m_nUnlocked = c.open;
    g_nPlayMode = kModeChallenge;
    EXPECT_EQ(h.scene().NextStage(), kNextChallenge);
    EXPECT_EQ(state.m_vChallenge[c.index - 1].m_bCleared, 1);
    EXPECT_EQ(state.m_vChallenge[c.index - 1].m_nBest, c.newBest);
    EXPECT_EQ(state.m_nTotalScore, c.sum);
    EXPECT_EQ(state.m_nUnlocked, c.newOpen);
  }
}

// A failed load or a chain end sends play to the title and leaves the area at 2. Options mode
// leads to the challenge screen.
TEST(NextStage, FreeTestPlayReplayAndOtherModes) {
  struct Case {
    const char* name;
    int mode, directStage, chained, nextStage, loads;
    int next;
  } cases[] = {
      {"test play", kModeFree, 1, 1, 3, 1, kNextPlayAgain},
      {"single stage", kModeFree, 0, 0, 3, 1, kNextPlayAgain},
      {"chain", kModeFree, 0, 1, 3, 1, kNextPlayAgain},
      {"chain, load fails", kModeFree, 0, 1, 3, 0, kNextTitle},
      {"chain end", kModeFree, 0, 1, 0, 1, kNextTitle},
      {"options", kModeOptions, 0, 0, 0, 1, kNextChallenge},
  };
  TempDir dir("next_stage_free");
  // Stage 3 exists for every case, so the title outcomes come only from the load answer or a next
  // stage of 0.
  WriteFileBytes(dir.File("forest-3.stgx_690"), "x");
  for (const Case& c : cases) {
    ShellGlobals shell;
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    StoryChain(dir.File("forest."));
    PlayState().m_bAreas = c.chained;
    g_nPlayMode = c.mode;
    g_bDirectStage = c.directStage;
    g_load = LoadRecord();
    g_load.answer = c.loads;
    SetStageLoad(&RecordingLoad);
    h.scene().m_nNextStage = c.nextStage;
    EXPECT_EQ(h.scene().NextStage(), c.next) << c.name;
    if (c.next == kNextTitle) {
      EXPECT_EQ(PlayState().m_nArea, 2) << c.name;
    }
  }
  // A replay plays again from the stage-start lives.
  ShellGlobals shell;
  StageHarness h;
  ASSERT_TRUE(h.Start(ClearStage().stage));
  // A replay restores the lives saved at the stage start, 3, over the current 9.
  PlayState().m_nSavedLives = 3;
  PlayState().m_nLives = 9;
  g_nPlayMode = kModeReplay;
  EXPECT_EQ(h.scene().NextStage(), kNextPlayAgain);
  EXPECT_EQ(PlayState().m_nLives, 3);
}

// HP and time are stocked, so player 0's HP of 6 and the scene's 77 time units are stored. The
// carry-over flag is raised in the play state.
TEST(NextStage, CarryOverStoresEachPlayer) {
  ShellGlobals shell;
  StageHarness h;
  ASSERT_TRUE(h.Start(ClearStage().stage));
  SystemData().m_vbStock.assign(kCarryKinds, 0);
  SystemData().m_vbStock[kCarryHp] = 1;
  SystemData().m_vbStock[kCarryTime] = 1;
  g_bCarryOverOn = 1;
  g_bDirectStage = 1;
  P1().m_nHp = 6;
  h.scene().m_nTimeLeft = 77;
  h.scene().NextStage();
  EXPECT_EQ(PlayState().m_bCarryOver, 1);
  EXPECT_EQ(PlayState().m_vCarryChara[0].m_nHp, 6);
  EXPECT_EQ(PlayState().m_vCarryChara[0].m_nTime, 77);
}

// The name entry: the dialog shows the scene's ranking name, writes it and says it is
// done.
class NameDialog : public FakeHostRequests {
 public:
  // Each request is counted. An undelivered request returns false and touches nothing. Otherwise
  // the name the scene held is kept as shown, the scene name is replaced, and completion is
  // signalled only when finish is set.
  bool RequestNameEntry() override {
    ++nameEntries;
    if (!nameEntryDelivered) return false;
    if (CurrentGameScene()) {
      shown = CurrentGameScene()->m_strRankingName;
      CurrentGameScene()->m_strRankingName = name;
    }
    if (finish) g_bNameEntryDone = 1;
    return true;
  }
  // The name the dialog types in; shown stays empty when the dialog never ran.
  std::string name = "ZZZ";
  std::string shown;
  bool finish = true;
};

TEST(RegisterRanking, NameKindsAndWhatIsRegistered) {
  struct Case {
    const char* label;
    int mode;
    bool delivered, finish;
    const char* name;  // "" nothing registered
  } cases[] = {
      {"fixed", 1, true, true, "FIX"},
      {"fixed, kind 3", 3, true, true, "FIX"},
      {"entered", 0, true, true, "ZZZ"},
      {"entered, kind 2", 2, true, true, "ZZZ"},
      {"request not delivered", 0, false, true, ""},
      {"closing while waiting", 2, true, false, ""},
  };
  for (const Case& c : cases) {
    ShellGlobals shell;
    TempDir dir("register_ranking");
    CurrentFolder here(dir.Path());
    StageHarness h;
    NameDialog dialog;
    RankingRuns rankings;
    dialog.nameEntryDelivered = c.delivered;
    dialog.finish = c.finish;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    cGameScene& scene = h.scene();
    g_bRankingOn = 1;
    g_nRankingMode = c.mode;
    std::snprintf(g_szFixedRankingName, sizeof g_szFixedRankingName, "FIX");
    // The last name entered is the play state's ranking name (saved with it).
    PlayState().m_strRankingName = "OLD";
    PlayState().m_strStageKey = "forest.";
    // Items 0 and 2 are placed first, with values 4321 and 900. Item 1 has position -1, so its
    // list must stay unused.
    scene.m_bRanked = 1;
    scene.m_vRankingPos.assign(5, -1);
    scene.m_vRankingPos[0] = 0;
    scene.m_vRankingPos[2] = 0;
    scene.m_vRankingResult.assign(5, 0);
    scene.m_vRankingResult[0] = 4321;
    scene.m_vRankingResult[2] = 900;
    // Closing: the quit flag is set while the game thread waits for the dialog.
    if (!c.finish) scene.m_bQuit = 1;
    scene.RegisterRanking();
    // An empty expected name marks the cases where nothing is registered.
    const bool registered = c.name[0] != '\0';
    EXPECT_EQ(scene.m_bRegistered != 0, registered) << c.label;
    EXPECT_EQ(rankings.count, registered ? 1 : 0) << c.label;
    // Sound 16 is made once for a registration and never for a failed one.
    EXPECT_EQ(Count(dialog.sounds, 16), registered ? 1 : 0) << c.label;
    const cRankingEntry& top = Ranking().m_vList[0].m_vEntry[0];
    EXPECT_EQ(top.m_bUsed != 0, registered) << c.label;
    if (registered) {
      EXPECT_EQ(top.m_strName, c.name) << c.label;
      EXPECT_EQ(top.m_nValue, 4321) << c.label;
      EXPECT_EQ(Ranking().m_vList[2].m_vEntry[0].m_nValue, 900) << c.label;
      EXPECT_EQ(Ranking().m_vList[1].m_vEntry[0].m_bUsed, 0) << c.label;
      // Entered names show the previous name OLD in the dialog and then become the play state's
      // ranking name. Fixed names leave the dialog unshown and OLD kept.
      const bool entered = c.mode == 0 || c.mode == 2;
      EXPECT_EQ(dialog.shown, entered ? "OLD" : "") << c.label;
      EXPECT_EQ(PlayState().m_strRankingName, entered ? c.name : "OLD") << c.label;
      // Registered once only.
      scene.RegisterRanking();
      EXPECT_EQ(rankings.count, 1) << c.label;
    }
  }
}

TEST(StageSurfaces, ExclusiveSwordAndEffectSetsWithSharingAndErrorLines) {
  TempDir dir("stage_surfaces");
  const std::string log = dir.File("error.log");
  // Load failures are written to a log in the temporary folder. The log is closed again before the
  // checks read it.
  SetErrorLogFile(1, log.c_str());
  StageHarness h;
  RecordingMaker maker;
  cEdDatabase& db = Database();
  // The database is copied here and restored at the end, so the edited bitmap lists do not leak
  // into other tests.
  const cEdDatabase saved = db;
  db.m_vBmpCharaExc.resize(3);
  db.m_vBmpCharaExc[1].m_strPath = "bmp\\chara_sp\\a.bmp";
  // Entry 2's bitmap does not exist and is marked huge with size 3. Entry 0 has no path.
  db.m_vBmpCharaExc[2].m_strPath = "bmp\\chara_sp\\missing.bmp";
  db.m_vBmpCharaExc[2].m_bHuge = 1;
  db.m_vBmpCharaExc[2].m_nHugeSize = 3;
  db.m_vSwordType.resize(1);
  db.m_vSwordType[0].m_strLeftBmp = "bmp\\sword\\l.bmp";
  db.m_vSwordType[0].m_strRightBmp = "bmp\\sword\\r.bmp";
  db.m_vEffect.resize(2);
  db.m_vEffect[1].m_strPath = "bmp\\effect\\missing.bmp";
  cGameScene& scene = h.scene();
  scene.LoadCharaExcBitmaps();
  scene.LoadSwordBitmaps();
  scene.LoadEffectBitmaps();
  SetErrorLogFile(0, "");

  const auto& exc = PlayGlobals().excSurfaces;
  ASSERT_EQ(exc.size(), 3u);  // entry 0 has no surfaces
  EXPECT_EQ(exc[0][0], nullptr);
  struct Expect {
    int system, shares, mirror;
  } excKinds[] = {{0, 0, 0}, {0, 1, 96}, {1, 1, 0}, {1, 1, 96}};
  for (int k = 0; k < 4; ++k) {
    const RecordingMaker::Made& made = maker.live.at(exc[2][k]);
    EXPECT_EQ(made.request.bSystemMemory, excKinds[k].system) << k;
    EXPECT_EQ(made.request.bShares, excKinds[k].shares) << k;
    EXPECT_EQ(made.request.nMirrorX, excKinds[k].mirror) << k;
    EXPECT_EQ(made.shared, k == 0 ? nullptr : exc[2][0]) << k;
  }
  // The ordinary entry 1 mirrors at 32 rather than the huge entry's 96.
  EXPECT_EQ(maker.live.at(exc[1][1]).request.nMirrorX, 32);
  ASSERT_EQ(scene.m_vSwordSurfaces.size(), 1u);
  const auto& sword = scene.m_vSwordSurfaces[0];
  EXPECT_EQ(maker.live.at(sword[1]).request.path, "bmp\\sword\\r.bmp");
  // Sword surfaces 2 and 3 share surfaces 0 and 1, so the left and right bitmaps are each loaded
  // once.
  EXPECT_EQ(maker.live.at(sword[2]).shared, sword[0]);
  EXPECT_EQ(maker.live.at(sword[3]).shared, sword[1]);
  ASSERT_EQ(scene.m_vEffectSurfaces.size(), 2u);
  EXPECT_EQ(maker.live.at(scene.m_vEffectSurfaces[1][1]).shared, scene.m_vEffectSurfaces[1][0]);
  // The drawing finds entry 1's pair, loaded from its bitmap; entry 0 and a number past the
  // list have none.
  ASSERT_NE(scene.EffectSurfaces(1), nullptr);
  EXPECT_EQ(maker.live.at((*scene.EffectSurfaces(1))[0]).request.path, "bmp\\effect\\missing.bmp");
  EXPECT_EQ(scene.EffectSurfaces(0), nullptr);
  EXPECT_EQ(scene.EffectSurfaces(2), nullptr);
  // Loaded from the last surface of a set to the first.
  EXPECT_EQ(maker.order[0], "bmp\\chara_sp\\a.bmp");
  // Index 8 comes after the two character sets' eight loads, so it is the sword's right bitmap.
  EXPECT_EQ(maker.order[8], "bmp\\sword\\r.bmp");
  // Each missing bitmap writes its line and play goes on with a blank surface.
  const std::string text = ReadFileBytes(log);
  auto lines = [&text](const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  };
  // The missing character bitmap logs once per surface of its set, four times. The missing effect
  // bitmap logs twice, and the present sword bitmaps log nothing.
  EXPECT_EQ(lines("専用bmp bmp\\chara_sp\\missing.bmp 読み込み失敗！"), 4);
  EXPECT_EQ(lines("エフェクト bmp\\effect\\missing.bmp 読み込み失敗！"), 2);
  EXPECT_EQ(lines("ソード"), 0);

  // A reload releases the earlier set first; the scene's release leaves nothing.
  scene.LoadCharaExcBitmaps();
  // Reloading releases the 8 character surfaces first. 8 remain live again, beside 4 sword and 2
  // effect surfaces.
  EXPECT_EQ(maker.released, 8);
  EXPECT_EQ(maker.live.size(), 8u + 4u + 2u);
  scene.ReleaseStageSurfaces();
  EXPECT_TRUE(maker.live.empty());
  EXPECT_TRUE(PlayGlobals().excSurfaces.empty());
  EXPECT_TRUE(scene.m_vSwordSurfaces.empty());

  // Empty databases give empty sets.
  db.m_vBmpCharaExc.clear();
  db.m_vEffect.clear();
  scene.LoadCharaExcBitmaps();
  scene.LoadEffectBitmaps();
  EXPECT_TRUE(PlayGlobals().excSurfaces.empty());
  EXPECT_TRUE(scene.m_vEffectSurfaces.empty());
  db = saved;
}

TEST(StageSurfaces, ShotSheetsHaveRoomyCells) {
  StageHarness h;
  RecordingMaker maker;
  // The table is filled with 71 distinct dummy pointers, each backed by one char. Only entries 63
  // and 64 are known to the maker, as the two destination sheets.
  std::vector<DDSURFACEDATA*>& table = PlayGlobals().surfaceTable;
  std::vector<std::unique_ptr<char>> cells;
  for (int i = 0; i < 71; ++i) {
    cells.emplace_back(new char);
    table.push_back(reinterpret_cast<DDSURFACEDATA*>(cells.back().get()));
  }
  for (int i : {63, 64}) maker.live[table[i]];
  h.scene().BuildShotSheets();
  // Each sheet is 256x960: 8 columns by 30 rows of 32-pixel cells, 240 cells in all, so two sheets
  // take 480 copies.
  EXPECT_EQ(maker.live[table[63]].drawn, (std::vector<std::string>{"fill 0,0 256x960 0"}));
  ASSERT_EQ(maker.copies.size(), 480u);
  const RecordingMaker::Copy& last = maker.copies[239];
  EXPECT_EQ(last.dst, table[63]);
  EXPECT_EQ(last.src, table[20]);
  // Worked cell for the last copy of the first sheet, column 7 and row 29. It lands at 32*7+8 =
  // 232 and 32*29+8 = 936, and reads the 16x16 source at 112 and 464, centred with an 8-pixel
  // margin.
  EXPECT_EQ(std::vector<int>({last.x, last.y, last.sx, last.sy, last.w, last.h}),
            std::vector<int>({32 * 7 + 8, 32 * 29 + 8, 16 * 7, 16 * 29, 16, 16}));
  // The second sheet starts again at x 8 and reads from the next table entry, 21.
  EXPECT_EQ(maker.copies[240].dst, table[64]);
  EXPECT_EQ(maker.copies[240].src, table[21]);
  EXPECT_EQ(maker.copies[240].x, 8);
  // Emptied before the backing chars are freed, so the global table keeps no pointers to them.
  table.clear();
}

TEST(StageSurfaces, SightMaskBySightKindAndRadius) {
  struct Case {
    int sight;
    double radius;
    int bits;
    // Expected draw calls on the mask. -1x-1 marks a fill of the whole surface.
    std::vector<std::string> mask;
    std::vector<std::string> hole;  // empty: no hole made
  } cases[] = {
      {1, 0, 32, {"fill 0,0 -1x-1 16"}, {}},
      {3, 0, 32, {"fill 0,0 -1x-1 16"}, {}},
      {1, 40, 32, {"fill 0,0 -1x-1 16", "circle 680,520 r40 from hole"}, {"fill 0,0 -1x-1 0"}},
      {2, 40, 8, {"fill 0,0 -1x-1 16", "circle 680,520 r40 from hole"}, {"clear"}},
      {4, 40, 32, {"fill 0,0 -1x-1 16", "fill 640,480 80x80 0"}, {}},
  };
  for (const Case& c : cases) {
    StageHarness h;
    RecordingMaker maker;
    P1().m_Type.m_nSight = static_cast<int8_t>(c.sight);
    P1().m_dSightRadius = c.radius;
    PlayGlobals().nScreenBits = c.bits;
    h.scene().MakeSightMask();
    const cPlayGlobals& g = PlayGlobals();
    const int r = static_cast<int>(c.radius);
    ASSERT_NE(g.pSightMask, nullptr);
    EXPECT_EQ(maker.live[g.pSightMask].width, 1280 + 2 * r);
    EXPECT_EQ(maker.live[g.pSightMask].height, 960 + 2 * r);
    EXPECT_EQ(g.nSightMaskW, 1280 + 2 * r);
    EXPECT_EQ(maker.live[g.pSightMask].drawn, c.mask) << c.sight << " " << c.radius;
    EXPECT_EQ(maker.live.size(), c.hole.empty() ? 1u : 2u);
    if (!c.hole.empty()) {
      EXPECT_EQ(maker.live[h.scene().m_pSightHole].width, 2 * r);
      EXPECT_EQ(maker.live[h.scene().m_pSightHole].drawn, c.hole);
    }
    // A second mask replaces the first.
    h.scene().MakeSightMask();
    EXPECT_EQ(maker.live.size(), c.hole.empty() ? 1u : 2u);
    h.scene().ReleaseStageSurfaces();
    EXPECT_EQ(PlayGlobals().pSightMask, nullptr);
  }
  // A mask that cannot be made closes the game.
  StageHarness h;
  RecordingMaker maker;
  // Creation fails, so no mask is kept and at least one close request is made.
  maker.failCreate = true;
  P1().m_Type.m_nSight = 1;
  CloseProbe probe;
  h.scene().MakeSightMask();
  EXPECT_EQ(PlayGlobals().pSightMask, nullptr);
  EXPECT_GE(probe.TakeCloseRequests(), 1);
}

// The window was closed while a nested loop held a frame (the game then posts the close
// again): whatever state that frame left, a flow's stage clear after its message
// included, every later frame of the scene asks for the close and runs nothing else.
TEST(StageClear, TheQuitFlagAsksForTheCloseInEveryState) {
  // In every state, each of the two steps makes one close request. The state stays unchanged and
  // the manager holds no scenes.
  ShellGlobals shell;
  for (int state : {kStatePlay, kStatePause, kStateClearWait, kStateMissChoice, kStateGameOver,
                    kStateLeave}) {
    StageHarness h;
    ASSERT_TRUE(h.Start(ClearStage().stage));
    h.scene().m_nState = state;
    h.scene().m_bQuit = 1;
    CloseProbe probe;
    h.Step();
    h.Step();
    EXPECT_EQ(probe.TakeCloseRequests(), 2) << state;
    EXPECT_EQ(h.scene().m_nState, state) << state;
    EXPECT_TRUE(h.manager.scenes.empty()) << state;
  }
}

// Setting a new stage clears a pending next stage number back to 0.
TEST(SetStage, ForgetsTheNextStageNumber) {
  StageHarness h;
  ASSERT_TRUE(h.Start(ClearStage().stage));
  h.scene().m_nNextStage = 4;
  ASSERT_TRUE(h.scene().SetStage(1, 0));
  EXPECT_EQ(h.scene().m_nNextStage, 0);
}

}  // namespace
