// The play scene's entry, its states around play, the miss and the lives, the frame
// drawing's passes and the ranking loop, over the stage harness with a canvas that records
// what the scene asks it to draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/menu_cursor.h"
#include "base/platform.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/scene_canvas.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/system_data.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

constexpr int kVkSpace = 0x20;

// What the scene drew in one frame.
class RecordingCanvas : public cQuietSceneCanvas {
 public:
  RecordingCanvas() : previous_(SetSceneCanvas(this)) {}
  ~RecordingCanvas() override { SetSceneCanvas(previous_); }
  RecordingCanvas(const RecordingCanvas&) = delete;
  RecordingCanvas& operator=(const RecordingCanvas&) = delete;

  bool LoadSceneSurfaces(const cVector<cEdBackground>&, int all) override {
    loads.push_back(all);
    return loadAnswer;
  }
  void ReleaseSceneSurfaces() override { ++releases; }
  void Word(const cWordImage& image) override { frame += WordName(image); }
  void WordInterlaced(const cWordImage& image, int) override { frame += "~" + WordName(image); }
  void Menu(int, int, int first, int count, int, int) override {
    frame += "menu" + std::to_string(first) + "x" + std::to_string(count);
  }
  void BeginBatch() override { ++batches; }
  void Player(cPlayerChara& player, int hold) override {
    ++players;
    cQuietSceneCanvas::Player(player, hold);
  }
  void Text(int, int, const std::string& text) override { texts.push_back(text); }
  void RankingTable(int, int, int kind, int) override { tables.push_back(kind); }

  static std::string WordName(const cWordImage& image) {
    if (image.sy == kWordStage.sy && image.sx == kWordStage.sx) return "stage";
    if (image.sx == kWordReady.sx) return "ready";
    if (image.sy == kWordReplay.sy) return "replay";
    if (image.sy == kWordClear.sy) return "clear";
    return "gameover";
  }

  std::string frame;  // emptied by the test between frames
  std::vector<int> loads;
  int releases = 0;
  bool loadAnswer = true;
  int batches = 0;
  int players = 0;
  std::vector<std::string> texts;
  std::vector<int> tables;

 private:
  cSceneCanvas* previous_;
};

// The scene's globals back to an ordinary free play.
void ResetShellGlobals() {
  g_nPlayMode = kModeFree;
  g_nPlayGenre = kGenreFree;
  g_bDirectStage = 0;
  g_bFromEditor = 0;
  g_bRankingOn = 0;
  g_nRankingMode = 0;
  SystemData() = cEdSystem();
}

class SceneStatesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetShellGlobals(); }
  void TearDown() override { ResetShellGlobals(); }

  // A 20 x 15 stage with a floor and the player on it, entered as a new play would be:
  // the state of entry, so the next frame runs Enter.
  void EnterStage(bool stageImage, bool ready, int lives = 3) {
    StageBuilder b(20, 15);
    b.Floor(14, 0, 19);
    b.Player(5, 13);
    b.stage.m_bShowStageImage = stageImage;
    b.stage.m_bShowReady = ready;
    ASSERT_TRUE(h.Start(b.stage));
    PlayState().m_nLivesOnEntry = lives;
    PlayState().m_nArea = 1;
    h.scene().m_nState = kStateEnter;
  }

  // Steps a frame and returns what was drawn of the words and menus.
  std::string Frame(FrameInput input = FrameInput()) {
    canvas.frame.clear();
    h.Step(input);
    return canvas.frame;
  }

  // SPACE for one frame: the pause menu opens over the running state.
  void OpenPause() {
    h.extraKeys = {kVkSpace};
    Frame();
    h.extraKeys.clear();
    ASSERT_EQ(h.scene().m_nState, kStatePause);
  }

  // Opens the pause menu from play, moves the cursor once (direction bits) from
  // "つづける" and decides.
  void PickPauseRow(uint16_t move) {
    h.scene().m_nState = kStatePlay;
    OpenPause();
    Frame();
    h.scene().m_bButtonHoldOff = 0;
    Frame(FrameInput{move, 0});
    Frame(FrameInput{0, 1});
  }

  // Makes P1 die and steps until its miss has been handled (the state leaves play).
  void MissAndWait() {
    ASSERT_EQ(P1().Die(), 0);
    for (int i = 0; i < 200 && h.scene().m_nState == kStatePlay; ++i) h.Step();
  }

  RecordingCanvas canvas;
  StageHarness h;
};

// ---------------------------------------------------------------------------------------
// Entry and the start banners

TEST_F(SceneStatesTest, StartBannersRunTheirFramesThenPlayBegins) {
  struct Case {
    const char* name;
    bool stageImage, ready;
    int mode, direct;
    int stageFrames, readyFrames, replayFrames;
  };
  const Case cases[] = {
      {"both banners", true, true, kModeFree, 0, 79, 79, 0},
      {"only STAGE X", true, false, kModeFree, 0, 79, 0, 0},
      {"only READY", false, true, kModeFree, 0, 0, 79, 0},
      {"none", false, false, kModeFree, 0, 0, 0, 0},
      {"test play from the editor", true, true, kModeFree, 1, 0, 0, 0},
      {"replay", true, true, kModeReplay, 0, 0, 0, 79},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterStage(c.stageImage, c.ready);
    g_nPlayMode = c.mode;
    g_bDirectStage = c.direct;
    // The entry frame fades in (at once on the quiet canvas) and leaves state 0.
    Frame();
    EXPECT_EQ(h.scene().m_nState, kStateBanner);
    int stage = 0, ready = 0, replay = 0, frames = 0;
    while (h.scene().m_nState == kStateBanner && frames < 400) {
      const std::string drawn = Frame();
      ++frames;
      stage += drawn == "stage";
      ready += drawn == "ready";
      replay += drawn == "replay";
      if (drawn.empty()) break;
    }
    EXPECT_EQ(stage, c.stageFrames);
    EXPECT_EQ(ready, c.readyFrames);
    EXPECT_EQ(replay, c.replayFrames);
    // The banners' last frame is the one that starts play.
    EXPECT_EQ(frames, c.stageFrames + c.readyFrames + c.replayFrames + 1);
    EXPECT_EQ(h.scene().m_nState, kStatePlay);
    EXPECT_EQ(h.scene().m_nBanner1, 0);
    g_nPlayMode = kModeFree;
    g_bDirectStage = 0;
  }
}

TEST_F(SceneStatesTest, FirstEntryLoadsEverythingAndTakesALifeReentryOnlyTheBackgrounds) {
  EnterStage(false, false, 3);
  Frame();
  EXPECT_EQ(canvas.loads, std::vector<int>{1});
  EXPECT_EQ(PlayState().m_nLives, 2);
  // Leaving for the next stage of a chain keeps the scene: its entry loads only the
  // background slots and keeps the lives.
  h.scene().m_nState = kStateLeave;
  h.scene().m_nNextScene = kScenePlay;
  Frame();
  EXPECT_EQ(h.scene().m_nState, kStateEnter);
  EXPECT_EQ(h.manager.scenes, std::vector<int>{kScenePlay});
  Frame();
  EXPECT_EQ(canvas.loads, (std::vector<int>{1, 0}));
  EXPECT_EQ(PlayState().m_nLives, 2);
  EXPECT_EQ(h.scene().m_nState, kStateBanner);
}

TEST_F(SceneStatesTest, FailedEntryRunsNoStateUntilTheSceneIsGone) {
  EnterStage(true, true);
#ifndef _WIN32
  const int closes = GetHostPlatformLog().closePosts;
#endif
  canvas.loadAnswer = false;
  const int drawn = h.scene().m_nFramesDrawn;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), "");
  EXPECT_EQ(h.scene().m_nFramesDrawn, drawn);
  EXPECT_EQ(h.scene().m_nState, kStateFadeIn);
  EXPECT_EQ(canvas.loads.size(), 1u);
#ifndef _WIN32
  EXPECT_EQ(GetHostPlatformLog().closePosts, closes + 1);
#endif
}

// ---------------------------------------------------------------------------------------
// The pause menu

TEST_F(SceneStatesTest, PauseOpensOnContinueAndResumesTheSavedStateAndSubStep) {
  struct Case {
    int state, subState;
    int button;  // 1 decide on "つづける", 2 cancel
  };
  const Case cases[] = {{kStatePlay, 0, 1},      {kStatePlay, 0, 2},     {kStateClearWait, 1, 1},
                        {kStateClearWait, 1, 2}, {kStateGameOver, 0, 1}, {kStateGameOver, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " button " << c.button);
    EnterStage(false, false);
    Frame();
    h.scene().m_nState = c.state;
    h.scene().m_nSubState = c.subState;
    h.extraKeys = {kVkSpace};
    Frame();
    h.extraKeys.clear();
    ASSERT_EQ(h.scene().m_nState, kStatePause);
    EXPECT_EQ(h.scene().m_nSavedState, c.state);
    EXPECT_EQ(Frame(), "menu19x3");  // free play offers the retry
    EXPECT_EQ(MenuCursor().Current().row, 1);
    h.scene().m_bButtonHoldOff = 0;
    Frame(FrameInput{0, static_cast<uint16_t>(c.button == 1 ? 1 : 2)});
    EXPECT_EQ(h.scene().m_nState, c.state);
    EXPECT_EQ(h.scene().m_nSubState, c.subState);
    EXPECT_EQ(h.scene().m_bButtonHoldOff, 1);
    EXPECT_EQ(h.host.sounds.back(), c.button);
  }
}

TEST_F(SceneStatesTest, RetryIsOfferedByTheModeAndItsClearedMark) {
  struct Case {
    const char* name;
    int mode;
    int option, mark;
    int items;
  };
  const Case cases[] = {
      {"free play", kModeFree, 0, 0, 3},
      {"story, option and world cleared", kModeNewGame, 1, 1, 3},
      {"story, option, world not cleared", kModeContinue, 1, 0, 2},
      {"story, world cleared, no option", kModeNewGame, 0, 1, 2},
      {"challenge, option and stage cleared", kModeChallenge, 1, 1, 3},
      {"challenge, stage not cleared", kModeChallenge, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterStage(false, false);
    Frame();
    g_nPlayMode = c.mode;
    cSaveData& state = PlayState();
    SystemData().m_bStoryRetryCleared = c.option;
    SystemData().m_bChallengeRetryCleared = c.option;
    state.m_nWorld = 1;
    state.m_vnWorldClear.assign(4, 0);
    state.m_vnWorldClear[1] = c.mark;
    state.m_vChallenge.resize(2);
    state.m_vChallenge[0].m_bCleared = c.mark;
    Frame();  // the banner frame that starts play
    OpenPause();
    EXPECT_EQ(Frame(), "menu19x" + std::to_string(c.items));
  }
}

TEST_F(SceneStatesTest, PauseRetryRebuildsTheStageAndQuitLeavesOrClosesTestPlay) {
  EnterStage(false, false);
  Frame();
  Frame();  // play
  ASSERT_EQ(h.scene().m_nState, kStatePlay);
  P1().m_dX += 100;
  const double startX = P1().m_dX - 100;
  // Retry: the cursor from "つづける" down to "リトライ".
  PickPauseRow(8);
  EXPECT_EQ(h.scene().m_nState, kStateBanner);
  EXPECT_EQ(P1().m_dX, startX);
  EXPECT_EQ(h.scene().m_bButtonHoldOff, 1);

  // Quit: to the title with the cursor on the play mode's row.
  PickPauseRow(4);
  EXPECT_EQ(h.scene().m_nState, kStateLeave);
  EXPECT_EQ(h.scene().m_nNextScene, kSceneTitle);
  EXPECT_EQ(MenuCursor().Current().row, kModeFree);

  // Quit in test play of a stage given on the command line closes the game.
#ifndef _WIN32
  const int closes = GetHostPlatformLog().closePosts;
#endif
  g_bDirectStage = 1;
  PickPauseRow(4);
  EXPECT_EQ(h.scene().m_nState, kStateLeave);
#ifndef _WIN32
  EXPECT_EQ(GetHostPlatformLog().closePosts, closes + 1);
#endif
}

// ---------------------------------------------------------------------------------------
// Lives and the miss

TEST_F(SceneStatesTest, UseLifeByTheLivesRule) {
  struct Case {
    const char* name;
    int direct;
    int lives;
    int result, livesAfter;
  };
  const Case cases[] = {
      {"test play", 1, 3, 1, 3},          {"infinite", 0, 999999, 1, 999999},
      {"none left", 0, 0, 0, 0},          {"negative", 0, -2, 0, -2},
      {"an ordinary life", 0, 3, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_bDirectStage = c.direct;
    cSaveData state;
    state.m_nLives = c.lives;
    EXPECT_EQ(h.scene().UseLife(state), c.result);
    EXPECT_EQ(state.m_nLives, c.livesAfter);
  }
}

TEST_F(SceneStatesTest, MissLeadsToRetryGameOverOrTheAfterMissChoice) {
  struct Case {
    const char* name;
    int mode;
    int lives;
    int mapAfterDeath;
    int state;
    int livesAfter;
  };
  const Case cases[] = {
      {"a life left: retry", kModeFree, 1, 0, kStateBanner, 0},
      {"no life left: game over", kModeFree, 0, 0, kStateGameOver, 0},
      {"story with the map option", kModeNewGame, 2, 1, kStateMissChoice, 1},
      {"free play ignores the map option", kModeFree, 2, 1, kStateBanner, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterStage(false, false);
    Frame();
    Frame();
    ASSERT_EQ(h.scene().m_nState, kStatePlay);
    g_nPlayMode = c.mode;
    SystemData().m_bStoryMapAfterDeath = c.mapAfterDeath;
    PlayState().m_nLives = c.lives;
    const double startX = P1().m_dX;
    P1().m_dX += 64;
    MissAndWait();
    EXPECT_EQ(h.scene().m_nState, c.state);
    EXPECT_EQ(PlayState().m_nLives, c.livesAfter);
    if (c.state == kStateBanner) {
      // The stage is rebuilt as it was loaded.
      EXPECT_FALSE(P1().IsDying());
      EXPECT_EQ(P1().m_dX, startX);
    }
    g_nPlayMode = kModeFree;
  }
}

TEST_F(SceneStatesTest, MissDuringPlaybackRestartsTheReplayWithoutALife) {
  const char* path = "scene_states_test.rplx_690";
  SystemData().m_bReplayKeys = 1;
  EnterStage(false, false);
  Frame();
  Frame();
  for (int i = 0; i < 30; ++i) Frame(FrameInput{static_cast<uint16_t>(i < 15 ? 2 : 0), 0});
  ASSERT_EQ(Recorder(0).Save(path, PlayStage(), StartStateStage(), ReplayStartState(0)), 1);
  g_nPlayMode = kModeReplay;
  ASSERT_TRUE(h.Start(StartStateStage()));
  PlayStage().m_strPath = path;
  for (int i = 0; i < 5; ++i) Frame();
  const int lives = PlayState().m_nLives;
  MissAndWait();
  EXPECT_EQ(h.scene().m_nState, kStateBanner);
  EXPECT_EQ(PlayState().m_nLives, lives);
  EXPECT_FALSE(P1().IsDying());
  EXPECT_EQ(Recorder(0).m_nDirPos + Recorder(0).m_nDirRun, 0);
  std::remove(path);
}

TEST_F(SceneStatesTest, AfterMissChoiceRetriesOrGoesBackToTheMap) {
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row);
    EnterStage(false, false);
    Frame();
    Frame();
    g_nPlayMode = kModeNewGame;
    SystemData().m_bStoryMapAfterDeath = 1;
    MissAndWait();
    ASSERT_EQ(h.scene().m_nState, kStateMissChoice);
    EXPECT_EQ(Frame(), "menu22x2");
    // The menu's frames cost no further life.
    EXPECT_EQ(PlayState().m_nLives, 1);
    if (row == 1) Frame(FrameInput{8, 0});
    Frame(FrameInput{0, 1});

    if (row == 0) {
      EXPECT_EQ(h.scene().m_nState, kStateBanner);
      EXPECT_FALSE(P1().IsDying());
    } else {
      EXPECT_EQ(h.scene().m_nState, kStateLeave);
      EXPECT_EQ(h.scene().m_nNextScene, kSceneWorldMap);
      EXPECT_EQ(PlayState().m_bReturnAfterMiss, 1);
    }
    g_nPlayMode = kModeFree;
  }
}

TEST_F(SceneStatesTest, GameOverWaitsForTheDecideButtonThenLeavesForTheTitle) {
  EnterStage(false, false);
  Frame();
  PlayStage().m_bShowGameOver = 1;
  h.scene().m_nState = kStateGameOver;
  EXPECT_EQ(Frame(), "gameover");
  EXPECT_EQ(Frame(FrameInput{0, 1}), "");
  EXPECT_EQ(h.scene().m_nState, kStateLeave);
  EXPECT_EQ(h.scene().m_nNextScene, kSceneTitle);
  // Leaving fades out, then asks for the title and waits to be entered again.
  Frame();
  EXPECT_EQ(h.manager.scenes, std::vector<int>{kSceneTitle});
  EXPECT_EQ(h.scene().m_nState, kStateEnter);
}

// ---------------------------------------------------------------------------------------
// The clear wait

TEST_F(SceneStatesTest, ClearWaitAcceptsTheDecideButtonOnceTheBannerHasRun) {
  struct Case {
    bool banner;
    int firstFrame;  // the first frame whose decide press leaves
  };
  for (const Case& c : {Case{true, 51}, Case{false, 2}}) {
    SCOPED_TRACE(c.banner);
    EnterStage(false, false);
    Frame();
    PlayStage().m_bShowClear = c.banner;
    h.scene().m_nState = kStateClearWait;
    h.scene().m_nSubState = 0;
    int frame = 0;
    while (h.scene().m_nState == kStateClearWait && frame < 100) {
      ++frame;
      // A fresh press every frame: pressed on odd frames, released on even ones, and
      // pressed on the frame being tested.
      const bool press = frame == c.firstFrame || frame == c.firstFrame - 1 ||
                         (frame < c.firstFrame - 1 && frame % 2 == 1);
      Frame(FrameInput{0, static_cast<uint16_t>(press ? 1 : 0)});
      if (frame == c.firstFrame - 1) {
        h.scene().m_nState = kStateClearWait;  // never leaves before its frame
        InputStates()[0].m_bLatched = 0;
      }
    }
    EXPECT_EQ(frame, c.firstFrame);
    EXPECT_EQ(h.scene().m_nState, kStateLeave);
  }
}

TEST_F(SceneStatesTest, ClearWaitShowsTheBannerComingInThenWhole) {
  EnterStage(false, false);
  Frame();
  PlayStage().m_bShowClear = 1;
  h.scene().m_nState = kStateClearWait;
  std::vector<std::string> frames;
  for (int i = 0; i < 27; ++i) frames.push_back(Frame());
  EXPECT_EQ(frames[0], "~clear");   // counter 4
  EXPECT_EQ(frames[23], "~clear");  // counter 96
  EXPECT_EQ(frames[24], "clear");   // counter 100
  EXPECT_EQ(frames[26], "clear");
  EXPECT_EQ(h.scene().m_nState, kStateClearWait);
}

TEST_F(SceneStatesTest, ClearWaitWithSkipDecideLeavesOnItsOwn) {
  EnterStage(false, false);
  Frame();
  PlayStage().m_bSkipDecide = 1;
  PlayStage().m_bShowClear = 1;
  h.scene().m_nState = kStateClearWait;
  int frames = 0;
  while (h.scene().m_nState == kStateClearWait && frames < 100) {
    Frame();
    ++frames;
  }
  // The counter reaches 200 on frame 50; the next frame leaves.
  EXPECT_EQ(frames, 51);
}

TEST_F(SceneStatesTest, RankingHintOnlyWhileAManualRegistrationIsOpen) {
  EnterStage(false, false);
  Frame();
  SystemData().m_vstrWord[27] = "F3";
  h.scene().m_nState = kStateClearWait;
  h.scene().m_vRankingPos.assign(kRankingLists, -1);
  Frame();
  EXPECT_TRUE(canvas.texts.empty());
  h.scene().m_vRankingPos[1] = 0;
  Frame();
  EXPECT_EQ(canvas.texts, std::vector<std::string>{"F3"});
  g_nRankingMode = 2;
  Frame();
  EXPECT_EQ(canvas.texts.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// The frame's drawing

TEST_F(SceneStatesTest, ObjectPassesAreEightWithTheZOptionAndOneWithout) {
  for (int z = 0; z < 2; ++z) {
    SCOPED_TRACE(z);
    EnterStage(false, false);
    Frame();
    PlayStage().m_bUseZ = z;
    canvas.batches = 0;
    canvas.players = 0;
    h.scene().Draw(0, 1, 0, 1);
    // Items, characters and shots in a batch each per pass, then the effects.
    EXPECT_EQ(canvas.batches, z ? 3 * 8 + 1 : 4);
    EXPECT_EQ(canvas.players, 1);
  }
}

TEST_F(SceneStatesTest, CharacterLeavesPlayOnceItsDeathDisplayEnds) {
  StageBuilder b(20, 15);
  b.Floor(14, 0, 19);
  b.Player(5, 13);
  b.Chara(8, 13);
  ASSERT_TRUE(h.Start(b.stage));
  ASSERT_EQ(PlayGlobals().charas.size(), 1u);
  cComChara& chara = PlayGlobals().charas.front();
  chara.m_bDying = 1;  // no death effect: its display is over at once
  h.scene().Draw(0, 1, 0, 1);
  EXPECT_TRUE(PlayGlobals().charas.empty());
  EXPECT_TRUE(PlayGlobals().factionCharas[1].empty());
  EXPECT_EQ(PlayGlobals().factionCharas[0].size(), 1u);  // P1 stays
}

TEST_F(SceneStatesTest, HintLineByHowTheGameWasStarted) {
  SystemData().m_vstrWord[25] = "title";
  SystemData().m_vstrWord[26] = "end";
  EnterStage(false, false);
  Frame();
  struct Case {
    int direct, editor, hints;
    std::vector<std::string> texts;
  };
  const Case cases[] = {{1, 1, 1, {"end"}}, {0, 1, 1, {"title"}}, {0, 0, 1, {}}, {1, 0, 0, {}}};
  for (const Case& c : cases) {
    g_bDirectStage = c.direct;
    g_bFromEditor = c.editor;
    canvas.texts.clear();
    h.scene().Draw(0, 1, 0, c.hints);
    EXPECT_EQ(canvas.texts, c.texts);
  }
}

// ---------------------------------------------------------------------------------------
// The modal wait record and the ranking loop

TEST_F(SceneStatesTest, ModalWaitRecordGetsTheKeyDelayOnlyForAMessageWaitingForAKey) {
  struct Case {
    int kind, waitKey, flag, delay;
  };
  const Case cases[] = {{1, 1, 0, 10}, {1, 1, 1, 0}, {1, 0, 0, 0}, {2, 1, 0, 0}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SetModalWait(c.kind, c.waitKey, 30, c.flag);
    const ModalWait& wait = h.scene().m_ModalWait;
    EXPECT_EQ(wait.nKind, c.kind);
    EXPECT_EQ(wait.bWaitKey, c.waitKey);
    EXPECT_EQ(wait.nFramesLeft, 30);
    EXPECT_EQ(wait.nKeyDelay, c.delay) << c.kind << c.waitKey << c.flag;
  }
}

// The ranking loop's thread on the test's thread: no messages, the application active.
class IdleHost : public cModalLoopHost {
 public:
  Message TakeMessage() override { return ++passes > 50 ? kQuit : kNone; }
  void PostQuit() override {}
  void Nap() override {}
  bool AppActive() override { return true; }
  bool QuitFlag() override { return false; }
  void DrawScene() override {}
  int passes = 0;
};

TEST_F(SceneStatesTest, RankingLoopSwitchesListsOnlyWhenTheGenreEnablesTwo) {
  struct Case {
    int enabled;  // ranking lists the genre enables, from list 0
    std::vector<int> tables;
  };
  const Case cases[] = {{1, {0, 0, 0}}, {2, {0, 1, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled);
    EnterStage(false, false);
    Frame();
    cEdMenu& menu = SystemData().m_vRanking[g_nPlayGenre];
    menu.m_bOn = 1;
    menu.m_vbItem.assign(kRankingLists, 0);
    for (int i = 0; i < c.enabled; ++i) menu.m_vbItem[i] = 1;
    PlayState().m_nRankingSel = 0;
    canvas.tables.clear();
    const size_t sounds = h.host.sounds.size();
    // Frame 1 nothing, frame 2 button 4, frame 3 released, frame 4 button 1.
    int frame = 0;
    h.manager.onRead = [&frame](cVector<cInputState>& states) {
      ++frame;
      states[0].m_nButton = frame == 2 ? 8 : frame == 4 ? 1 : 0;
    };
    IdleHost host;
    EXPECT_EQ(RankingLoop(h.scene(), host), 1);
    h.manager.onRead = nullptr;
    EXPECT_EQ(canvas.tables, c.tables);
    std::vector<int> expected;
    if (c.enabled >= 2) expected.push_back(6);
    expected.push_back(1);
    EXPECT_EQ(std::vector<int>(h.host.sounds.begin() + static_cast<long>(sounds), h.host.sounds.end()),
              expected);
  }
}

}  // namespace
