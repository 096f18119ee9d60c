// The frame of play and its sub-steps, traced over the stage harness; the replay
// plumbing: recording, playing back and comparing frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "game/play/input_state.h"
#include "game/play/random.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/command.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/stage.h"
#include "project/system_data.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

constexpr int kSpace = 0x20, kF1 = 0x70;

int Count(const std::vector<int>& v, int value) {
  return static_cast<int>(std::count(v.begin(), v.end(), value));
}

int TriggersOf(int key, int trigger) {
  int n = 0;
  for (const auto& t : FakeLog().triggers) n += (t.key == key && t.trigger == trigger) ? 1 : 0;
  return n;
}

// A 20 x 15 stage with the player in the air at (5, 5); flying when asked.
StageBuilder AirStage(int fly = 0) {
  StageBuilder b(20, 15);
  b.Player(5, 5).m_nFly = static_cast<int8_t>(fly);
  return b;
}

TEST(PlayFrame, FreeFallAtGravityPerSubStep) {
  StageHarness h;
  ASSERT_TRUE(h.Start(AirStage().stage));
  const double g = PlayField().settings.dGravity;
  EXPECT_EQ(g, 0.5 / 100);
  double y = P1().m_dY, vy = 0;
  for (int frame = 1; frame <= 3; ++frame) {
    h.Step();
    for (int k = 0; k < 10; ++k) {
      vy += g;
      y += vy;
    }
    EXPECT_EQ(P1().m_dVy, vy) << frame;
    EXPECT_DOUBLE_EQ(P1().m_dY, y) << frame;
  }
  EXPECT_EQ(h.scene().m_nSubStepTotal, 30);
  EXPECT_EQ(h.scene().m_nFramesDrawn, 3);
}

TEST(PlayFrame, TimeLimitRunsOutAfterSixtyFrames) {
  StageHarness h;
  StageBuilder b = AirStage(1);
  b.stage.m_bTimeLimit = 1;
  b.stage.m_nTimeLimit = 1;
  ASSERT_TRUE(h.Start(b.stage));
  h.StepFrames(59);
  EXPECT_FALSE(P1().IsDying());
  EXPECT_EQ(h.scene().m_nTimeLeft, 1);
  h.Step();
  EXPECT_TRUE(P1().IsDying());
  EXPECT_EQ(h.scene().m_nTimeLeft, 0);
  EXPECT_EQ(Count(h.host.sounds, 8), 1);
  // The frame that ended with the death was not drawn.
  EXPECT_EQ(h.scene().m_nFramesDrawn, 59);

  // At 999 a positive change keeps 999; without a limit nothing counts.
  cGameScene& scene = h.scene();
  scene.m_nTimeLeft = 999;
  for (int i = 0; i < 120; ++i) EXPECT_EQ(scene.CountTimeLimit(5), 0);
  EXPECT_EQ(scene.m_nTimeLeft, 999);
  scene.m_bTimeLimitOff = 1;
  scene.m_nTimeLeft = 1;
  for (int i = 0; i < 120; ++i) EXPECT_EQ(scene.CountTimeLimit(-1), 0);
  EXPECT_EQ(scene.m_nTimeLeft, 1);
}

TEST(PlayFrame, PlayTimeStopsAt599999) {
  StageHarness h;
  ASSERT_TRUE(h.Start(AirStage(1).stage));
  cGameScene& scene = h.scene();
  h.StepFrames(3);
  EXPECT_EQ(scene.m_nPlayTime, 5);  // 3 x 100 / 60
  scene.m_nPlayFrames = 359998;
  scene.m_nPlayTime = 359998 * 100 / 60;
  scene.CountPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 599998);
  scene.CountPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 599999);
  const int frames = scene.m_nPlayFrames;
  scene.CountPlayTime();
  EXPECT_EQ(scene.m_nPlayTime, 599999);
  EXPECT_EQ(scene.m_nPlayFrames, frames);
}

TEST(PlayFrame, SqueezeKillsOnlyWithoutGrace) {
  for (int grace = 0; grace < 2; ++grace) {
    StageHarness h;
    ASSERT_TRUE(h.Start(AirStage(1).stage));
    P1().m_nModeGrace = grace ? 100 : 0;
    const double x = P1().m_dX, y = P1().m_dY;
    // The player's flows push it right and report walls on both sides.
    h.SetScript([](cChara& chara, int trigger) {
      if (trigger != 0 || chara.m_nComputer != 0) return;
      chara.m_dMoveVx = 0.3;
      chara.m_abContact[cChara::kContactLeft] = 1;
      chara.m_abContact[cChara::kContactRight] = 1;
    });
    h.Step();
    EXPECT_EQ(P1().IsDying(), grace == 0) << grace;
    if (grace == 0) {
      // Put back where the sub-step found it: the first sub-step, so at the start.
      EXPECT_EQ(P1().m_dX, x);
      EXPECT_EQ(P1().m_dY, y);
      EXPECT_EQ(Count(h.host.sounds, 8), 1);
      EXPECT_EQ(h.scene().m_nFramesDrawn, 0);
      EXPECT_EQ(h.scene().m_nSubStepTotal, 1);
    } else {
      EXPECT_GT(P1().m_dX, x);
      EXPECT_EQ(h.scene().m_nSubStepTotal, 10);
    }
  }
}

TEST(PlayFrame, BlockCharactersLeavingTheField) {
  // MoveX 4 (off the field sideways): removed silently; MoveY 7 (below the stage, walking):
  // death with sound 9. Without a death effect its death display ends in the frame's
  // drawing, which takes it out of play in the same frame.
  struct Case {
    const char* name;
    bool sideways;
    size_t left;
    int sound9;
  } cases[] = {{"sideways", true, 0, 0}, {"below", false, 0, 1}};
  for (const Case& c : cases) {
    StageHarness h;
    StageBuilder b = AirStage(1);
    b.Chara(8, 5).m_bBlock = 1;
    ASSERT_TRUE(h.Start(b.stage));
    const bool sideways = c.sideways;
    h.SetScript([sideways](cChara& chara, int trigger) {
      if (trigger != 0 || chara.m_nComputer == 0) return;
      if (sideways) {
        chara.m_dX = 1;
        chara.m_dMoveVx = -3;
        chara.m_dKnockX = -3;
      } else {
        chara.m_dY = (15 + 10) * 32 + 1;
        chara.m_dVy = 1;
      }
    });
    h.Step();
    EXPECT_EQ(PlayGlobals().charas.size(), c.left) << c.name;
    EXPECT_EQ(Count(h.host.sounds, 9), c.sound9) << c.name;
  }
}

TEST(PlayFrame, WhilePlayerDiesOnlyBookkeepingScrollAndShotsRun) {
  StageHarness h;
  StageBuilder b = AirStage(1);
  b.Chara(8, 5);
  b.Chara(9, 5).m_bBlock = 1;
  b.stage.m_nScrollModeX = 1;  // automatic scroll: the camera keeps moving
  b.stage.m_nAutoScrollX = 10;
  b.stage.m_nWidth = 60;
  ASSERT_TRUE(h.Start(b.stage));
  h.Step();
  const int runsBefore = TriggersOf(1, 0) + TriggersOf(2, 0);
  EXPECT_EQ(runsBefore, 20);
  P1().Die();
  cShotObject shot;
  shot.m_nLifetime = kUnlimitedLifetime;
  AddShot(shot);
  const double camera = PlayField().axis[0].m_dPos;
  const int total = h.scene().m_nSubStepTotal;
  PlayGlobals().charas.front().m_nLifetime = 1;  // would run out at once
  h.Step();
  EXPECT_EQ(TriggersOf(1, 0) + TriggersOf(2, 0), runsBefore);
  EXPECT_EQ(TriggersOf(0, 0), 10);  // the player's flows ran only in the first frame
  EXPECT_EQ(PlayGlobals().charas.size(), 2u);
  EXPECT_GT(PlayField().axis[0].m_dPos, camera);
  EXPECT_EQ(h.scene().m_nSubStepTotal, total + 10);
  EXPECT_EQ(PlayGlobals().shots.size(), 1u);
}

// A shot is tested against its removal area in the first sub-step of a frame only: one
// that is out of its area from sub-step 2 on stays until the next frame.
TEST(PlayFrame, ShotsLeaveTheirRemovalAreaInTheFirstSubStep) {
  StageHarness h;
  StageBuilder b = AirStage(1);
  cEdStageParam& area = b.stage.m_vParam[kParamPlayerShot];
  area.m_bLeft = 1;
  area.m_nLeft = 0;
  ASSERT_TRUE(h.Start(b.stage));
  // In sub-step 2 of the first frame the player's flows put a shot of the player's side
  // left of the view (which starts at 320).
  int placedIn = 0;
  h.SetScript([&placedIn](cChara& chara, int trigger) {
    if (trigger != 0 || chara.m_nComputer != 0 || placedIn) return;
    if (PlayGlobals().nSubStep != 2) return;
    placedIn = 2;
    cShotObject shot;
    shot.m_nLifetime = kUnlimitedLifetime;
    shot.m_bAutoRemove = 1;
    shot.m_nSide = 0;
    shot.m_nWidth = shot.m_nHeight = 16;
    shot.m_dX = 100;
    shot.m_dFarX = 115;
    shot.m_dY = 500;
    shot.m_dFarY = 515;
    AddShot(shot);
  });
  h.Step();
  ASSERT_EQ(placedIn, 2);
  EXPECT_EQ(PlayGlobals().shots.size(), 1u);
  h.Step();
  EXPECT_TRUE(PlayGlobals().shots.empty());
}

TEST(PlayFrame, LifetimesCountInSubSteps) {
  StageHarness h;
  StageBuilder b = AirStage(1);
  b.Chara(8, 5);
  b.Item(9, 5);
  ASSERT_TRUE(h.Start(b.stage));
  PlayGlobals().charas.front().m_nLifetime = 15;
  PlayGlobals().items.front().m_nLifetime = 9;
  h.Step();
  EXPECT_EQ(PlayGlobals().charas.size(), 1u);
  EXPECT_TRUE(PlayGlobals().items.empty());  // below 0 at the tenth sub-step
  h.Step();
  EXPECT_TRUE(PlayGlobals().charas.empty());
  EXPECT_TRUE(PlayGlobals().factionCharas[1].empty());
  EXPECT_EQ(Count(h.host.sounds, 9), 0);
}

TEST(PlayFrame, PauseAndSaveKeysEndTheFrameEarly) {
  StageHarness h;
  ASSERT_TRUE(h.Start(AirStage(1).stage));
  h.extraKeys = {kF1};
  h.Step();
  EXPECT_EQ(h.scene().m_nFrameCounter, 0);
  EXPECT_EQ(h.scene().m_nState, kStatePlay);
  h.extraKeys = {kSpace};
  h.Step();
  EXPECT_EQ(h.scene().m_nState, kStatePause);
  EXPECT_EQ(h.scene().m_nSavedState, kStatePlay);
  EXPECT_EQ(Count(h.host.sounds, 4), 1);
  EXPECT_EQ(h.scene().m_nFramesDrawn, 0);
  EXPECT_EQ(h.scene().m_nSubStepTotal, 0);
}

TEST(PlayFrame, ButtonHeldThroughAMenuActsOnlyAfterRelease) {
  StageHarness h;
  ASSERT_TRUE(h.Start(AirStage(1).stage));
  h.scene().m_bButtonHoldOff = 1;
  h.Step({0, 1});
  EXPECT_EQ(InputStates()[0].m_nButton, 0);
  EXPECT_EQ(h.scene().m_bButtonHoldOff, 1);
  h.Step({0, 0});
  EXPECT_EQ(h.scene().m_bButtonHoldOff, 0);
  h.Step({0, 1});
  EXPECT_EQ(InputStates()[0].m_nButton, 1);
}

// ---------------------------------------------------------------------------------------
// Replays

// A stage with a computer character whose flows draw from the generator, and the player's
// flows reading the input.
StageBuilder ReplayStage() {
  StageBuilder b(30, 15);
  b.Player(5, 5).m_nFly = 1;
  b.Chara(10, 5).m_nFly = 1;
  return b;
}

FrameInput ScriptedInput(int frame) {
  FrameInput in;
  in.dir = static_cast<uint16_t>((frame / 37) % 2 ? 2 : ((frame / 53) % 3 == 0 ? 1 : 0));
  in.buttons = static_cast<uint16_t>((frame % 17) < 4 ? 1 : 0);
  return in;
}

class ReplayTest : public ::testing::Test {
 protected:
  ReplayScope replay{"play_frame_test.rplx_690"};
  const char* const kPath = replay.path;
};

TEST_F(ReplayTest, PlaybackMatchesRecordingFrameByFrame) {
  StageHarness h;
  h.SetScript(InputWalkScript());
  ASSERT_TRUE(h.Start(ReplayStage().stage));
  for (int frame = 0; frame < 600; ++frame) h.Step(ScriptedInput(frame));
  const std::vector<FrameDigest> recorded = h.trace;
  EXPECT_NE(recorded.front().random, recorded.back().random);
  EXPECT_NE(recorded.front().x, recorded.back().x);
  ASSERT_EQ(Recorder(0).Save(kPath, PlayStage(), StartStateStage(), ReplayStartState(0)), 1);

  // Playback: the keyboard is ignored (other keys held), the recording drives play.
  g_nPlayMode = kModeReplay;
  ASSERT_TRUE(h.Start(StartStateStage()));
  PlayStage().m_strPath = kPath;
  for (int frame = 0; frame < 600; ++frame) h.Step(FrameInput{8, 0xFF});
  EXPECT_EQ(FirstDifference(recorded, h.trace), "");

  // The recording is exhausted: the stage is set up again from the file, state 1.
  h.Step();
  EXPECT_EQ(h.scene().m_nState, kStateBanner);
  EXPECT_EQ(h.scene().m_nFrameCounter, 0);
  EXPECT_EQ(PlayStage().m_strPath, kPath);
  EXPECT_EQ(Recorder(0).m_nDirPos + Recorder(0).m_nDirRun, 0);

  // A comparison names the first frame that differs.
  std::vector<FrameDigest> changed = recorded;
  changed[41].hp += 1;
  EXPECT_EQ(FirstDifference(recorded, changed).rfind("frame 42: hp=", 0), 0u);
}

TEST_F(ReplayTest, RecordedWordsAreTheMaskedOnes) {
  StageHarness h;
  ASSERT_TRUE(h.Start(ReplayStage().stage));
  h.scene().m_bButtonHoldOff = 1;
  h.Step({3, 1});  // left and right held, a button held through a menu
  P1().m_bDirInputOff = 1;
  h.Step({2, 0});  // directions blocked by the player's flows; the button released
  P1().m_bButtonInputOff = 1;
  h.Step({4, 2});  // buttons blocked
  h.Step({0, 2});
  h.extraKeys = {kF1};
  h.Step({8, 0});  // a save key: no frame, nothing recorded
  h.extraKeys.clear();

  const cReplay& r = Recorder(0);
  const std::vector<uint16_t> dirs(r.m_vDirValue.begin(), r.m_vDirValue.end());
  const std::vector<uint16_t> buttons(r.m_vButtonValue.begin(), r.m_vButtonValue.end());
  const std::vector<int32_t> buttonRuns(r.m_vButtonCount.begin(), r.m_vButtonCount.end());
  EXPECT_EQ(dirs, (std::vector<uint16_t>{3, 0, 4, 0}));
  EXPECT_EQ(buttons, (std::vector<uint16_t>{0, 2}));
  EXPECT_EQ(buttonRuns, (std::vector<int32_t>{3, 1}));

  // Left and right together play back as both bits.
  ASSERT_EQ(Recorder(0).Save(kPath, PlayStage(), StartStateStage(), ReplayStartState(0)), 1);
  g_nPlayMode = kModeReplay;
  ASSERT_TRUE(h.Start(StartStateStage()));
  h.Step();
  EXPECT_EQ(InputStates()[0].m_nDir, 3);
  EXPECT_EQ(InputStates()[0].m_nDirCode, cInputState::GetDir(3));
  // SPACE still pauses a replay.
  h.extraKeys = {kSpace};
  h.Step();
  EXPECT_EQ(h.scene().m_nState, kStatePause);
}

}  // namespace

namespace {

// Traces through the block tests: the landing snap, the wall push and a platform that
// moves before the player riding it.
TEST(PlayFrameBlocks, LandingSnapsToTheFloor) {
  StageHarness h;
  StageBuilder b(20, 15);
  b.Player(5, 4);
  b.Floor(7, 0, 19);
  ASSERT_TRUE(h.Start(b.stage));
  h.StepFrames(60);
  // Free fall until the feet reach the floor's cell, then back into the last pixel row
  // above it (the fraction of the position kept), landing again whenever gravity takes
  // the feet over the boundary.
  const double floorTop = (7 + 10) * 32;
  int landed = 0, landings = 0;
  for (int i = 0; i < 60; ++i) {
    const FrameDigest& d = h.trace[i];
    EXPECT_LT(d.farY, floorTop) << i;
    if (d.farY >= floorTop - 1 && landed == 0) landed = i;
    if (landed) {
      EXPECT_GE(d.farY, floorTop - 1) << i;
    }
    landings += d.contact[cChara::kContactDown];
  }
  EXPECT_GT(landed, 0);
  EXPECT_GT(landings, 0);
  EXPECT_FALSE(P1().IsDying());
}

TEST(PlayFrameBlocks, WallStopsTheWalker) {
  StageHarness h;
  StageBuilder b(20, 15);
  b.Player(5, 6);
  b.Floor(7, 0, 19);
  b.Block(8, 6);
  ASSERT_TRUE(h.Start(b.stage));
  h.SetScript(InputWalkScript());
  h.StepFrames(60, FrameInput{2, 0});
  const double wall = (8 + 10) * 32;
  for (const FrameDigest& d : h.trace) EXPECT_LT(d.farX, wall);
  EXPECT_GE(P1().m_dFarX, wall - 1);
  EXPECT_FALSE(P1().IsDying());
}

TEST(PlayFrameBlocks, PlatformMovesBeforeThePlayerRidesIt) {
  StageHarness h;
  StageBuilder b(20, 15);
  b.Player(5, 8);
  cEdChara& platform = b.Chara(5, 10);
  platform.m_bBlock = 1;
  platform.m_nFly = 1;
  ASSERT_TRUE(h.Start(b.stage));
  h.StepFrames(40);  // the player lands on the platform
  const cComChara& lift = PlayGlobals().charas.front();
  ASSERT_EQ(P1().m_dFarY + 1, lift.m_dY);
  h.SetScript([](cChara& chara, int trigger) {
    if (trigger == 0 && chara.IsBlockChara()) chara.m_dMoveVy = -0.1;
  });
  const double start = lift.m_dY;
  for (int frame = 0; frame < 5; ++frame) {
    h.Step();
    EXPECT_EQ(P1().m_dFarY + 1, lift.m_dY) << frame;
  }
  EXPECT_LT(lift.m_dY, start);
  EXPECT_FALSE(P1().IsDying());
}

}  // namespace

namespace {

// A character summoned by a flow is in the list the running walk goes on over, but acts
// only once the activity pass of the next sub-step has marked it. It does not run the
// "before the stage" flows.
TEST(PlayFrameSummons, SummonedCharacterJoinsTheRunningWalk) {
  StageHarness h;
  StageBuilder b = AirStage(1);
  b.Chara(8, 5).m_nFly = 1;
  ASSERT_TRUE(h.Start(b.stage));
  cEdChara summoned = b.stage.m_vChara[1];
  summoned.m_nActRange = 3;
  int summons = 0;
  cGameScene& scene = h.scene();
  h.SetScript([&](cChara& chara, int trigger) {
    if (trigger != 0 || chara.m_nKey != 1 || summons > 0) return;
    ++summons;
    cEdShot command;
    scene.SpawnChara(PlayGlobals().charas, 12 * 32, 5 * 32, 1, 0, 0, command, summoned,
                     scene.m_nCharaIdCounter);
  });
  h.Step();
  ASSERT_EQ(PlayGlobals().charas.size(), 2u);
  EXPECT_EQ(TriggersOf(2, 0), 9);  // from the sub-step after the one it was made in
  EXPECT_EQ(TriggersOf(2, 18), 0);
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Automatic removal, the death of a character its own flows killed, a character the
// hit-point check erases while the pass stands on it, and a rider lifted into a ceiling.

// The automatic removal of sub-step 1 by the three areas: an object present beyond the
// view by more than the margin goes, in view it stays; for characters present is what
// counts, whether or not they act.
TEST(PlayFrameRemoval, AreasRemoveWhatIsPresentBeyondTheView) {
  struct Case {
    const char* name;
    int area;  // kParamEnemy, kParamBlockEnemy or kParamItem
    int column;
    bool removed;
  };
  // The view shows stage columns 0 to 19; column 30 is beyond it by more than the margin.
  const Case cases[] = {{"enemy in view", kParamEnemy, 10, false},
                        {"enemy out of view", kParamEnemy, 30, true},
                        {"block enemy in view", kParamBlockEnemy, 10, false},
                        {"block enemy out of view", kParamBlockEnemy, 30, true},
                        {"item in view", kParamItem, 10, false},
                        {"item out of view", kParamItem, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageHarness h;
    StageBuilder b(40, 15);
    b.Player(2, 5).m_nFly = 1;
    if (c.area == kParamItem) {
      b.Item(c.column, 5);
    } else {
      cEdChara& enemy = b.Chara(c.column, 5);
      enemy.m_nFly = 1;
      enemy.m_bBlock = static_cast<int8_t>(c.area == kParamBlockEnemy ? 1 : 0);
    }
    ASSERT_EQ(b.stage.m_vParam.size(), static_cast<size_t>(kStageParamCount));
    b.stage.m_vParam[c.area].m_bRight = 1;
    b.stage.m_vParam[c.area].m_nRight = 2;
    ASSERT_TRUE(h.Start(b.stage));
    if (c.area == kParamItem) {  // the items' stand-ins place nothing: at the cell, a cell wide
      cItemObject& item = PlayGlobals().items.front();
      item.m_nWidth = item.m_nHeight = 32;
      item.m_dX = (c.column + 10) * 32;
      item.m_dY = (5 + 10) * 32;
      item.ClampPosX(2);
      item.ClampPosY(2);
    }
    h.Step();
    const size_t left = c.area == kParamItem ? PlayGlobals().items.size()
                                              : PlayGlobals().charas.size();
    EXPECT_EQ(left, c.removed ? 0u : 1u);
  }
}

// A character whose own flows took its last hit point: with the System's death-effect
// option it stays to show its death (system sound 9), without it it leaves play at once.
TEST(PlayFrameRemoval, OwnFlowsKillByTheDeathEffectOption) {
  for (int option : {1, 0}) {
    SCOPED_TRACE(option);
    const int32_t saved = SystemData().m_bCommandKillEffect;
    SystemData().m_bCommandKillEffect = option;
    StageHarness h;
    StageBuilder b = AirStage(1);
    b.Chara(8, 5).m_nFly = 1;
    ASSERT_TRUE(h.Start(b.stage));
    size_t listedAtSecondSubStep = 99;
    h.SetScript([&listedAtSecondSubStep](cChara& chara, int trigger) {
      if (trigger != 0) return;
      if (chara.m_nComputer != 0) chara.m_nHp = 0;
      if (chara.m_nComputer == 0 && PlayGlobals().nSubStep == 2) {
        listedAtSecondSubStep = PlayGlobals().charas.size();
      }
    });
    h.Step();
    SystemData().m_bCommandKillEffect = saved;
    EXPECT_EQ(Count(h.host.sounds, 9), option);
    EXPECT_EQ(listedAtSecondSubStep, option ? 1u : 0u);
  }
}

// The hit-point check after X's flows kills Y, whose death flow marks X for removal: the
// check erases X while the character pass stands on it, and nothing of X is moved (the
// pass moved freed memory before).
TEST(PlayFrameRemoval, ACharacterTheCheckErasesIsNotMoved) {
  const int32_t option = SystemData().m_bCommandKillEffect;
  SystemData().m_bCommandKillEffect = 0;  // Y is erased at once too
  StageHarness h;
  StageBuilder b = AirStage(1);
  b.Chara(8, 5).m_nFly = 1;  // Y, key 1
  cEdChara& x = b.Chara(9, 5);  // X, key 2
  x.m_nFly = 1;
  cEdFlow flow;
  flow.m_vCommand.push_back(BlankCommand(0, kCmdWait, 10));
  x.m_vFlow.push_back(flow);
  ASSERT_TRUE(h.Start(b.stage));
  cComChara& y = PlayGlobals().charas.front();
  cComChara& xChara = PlayGlobals().charas.back();
  ASSERT_EQ(xChara.m_nKey, 2);
  xChara.m_vFlow[0].m_bRunning = 1;
  FakeLog().stepAnswer = 0;
  FakeLog().onStep = [&y](cChara& chara) {
    if (chara.m_nKey != 2) return;
    y.m_nHp = 0;
    PlayGlobals().bHpCheck = 1;
  };
  h.SetScript([&xChara](cChara& chara, int trigger) {
    if (trigger == 3 && chara.m_nKey == 1) xChara.m_bRemove = 1;
  });
  h.Step();
  FakeLog().onStep = nullptr;
  SystemData().m_bCommandKillEffect = option;
  EXPECT_TRUE(PlayGlobals().charas.empty());
  EXPECT_TRUE(PlayGlobals().factionCharas[1].empty());
  EXPECT_EQ(h.scene().m_nState, kStatePlay);
  EXPECT_EQ(h.scene().m_nFramesDrawn, 1);
}

// A platform rises under its rider into a ceiling: the rider stopped by the ceiling (U)
// and lifted by the platform (D) is crushed, instead of being pushed into the ceiling while
// the platform passes through it.
TEST(PlayFrameBlocks, RisingPlatformCrushesItsRiderAgainstACeiling) {
  StageHarness h;
  StageBuilder b(20, 15);
  b.Player(5, 8);
  cEdChara& platform = b.Chara(5, 10);
  platform.m_bBlock = 1;
  platform.m_nFly = 1;
  b.Block(5, 6);  // a ceiling a cell above the rider's head
  ASSERT_TRUE(h.Start(b.stage));
  h.StepFrames(40);  // the player lands on the platform
  const cComChara& lift = PlayGlobals().charas.front();
  ASSERT_EQ(P1().m_dFarY + 1, lift.m_dY);
  ASSERT_FALSE(P1().IsDying());
  h.SetScript([](cChara& chara, int trigger) {
    if (trigger == 0 && chara.IsBlockChara()) chara.m_dMoveVy = -0.1;
  });
  const double ceiling = (6 + 10 + 1) * 32;  // below the ceiling cell
  for (int frame = 0; frame < 120 && !P1().IsDying(); ++frame) {
    h.Step();
    EXPECT_GE(P1().m_dY, ceiling - 2) << frame;
  }
  // Crushed on the platform, which is still below the ceiling (before, the rider let go
  // of it and the platform rose through both).
  EXPECT_TRUE(P1().IsDying());
  EXPECT_EQ(P1().m_nRiding, lift.m_nKey);
  EXPECT_GT(lift.m_dY, ceiling);
}

}  // namespace
