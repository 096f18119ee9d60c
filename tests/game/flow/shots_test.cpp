// Shots and swords over the play globals: set-up, sub-step motion and limits, the block
// test, the trajectories, the pursuing lists, and the shot and sword commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <iterator>
#include <vector>

#include "game/flow/shots.h"
#include "game/play/chara.h"
#include "game/play/quiet_canvas.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/seams.h"
#include "project/command.h"
#include "project/database.h"
#include "project/system_data.h"
#include "tests/support/test_support.h"

namespace {

class SoundLog : public cHostRequests {
 public:
  SoundLog() : previous_(SetHostRequests(this)) {}
  ~SoundLog() override { SetHostRequests(previous_); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  void RequestSound(int n) override { sounds.push_back(n); }
  void RequestMusic(int, int) override {}
  bool RequestNameEntry() override { return true; }
  std::vector<int> sounds;

 private:
  cHostRequests* previous_;
};

// The angle of a velocity in the shots' sense (0 left, 90 up), 0..360.
double AngleOf(double vx, double vy) {
  double a = std::atan2(-vy, -vx) * 57.29577951308232;
  if (a < 0) a += 360;
  return a;
}

class ShotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    cPlaySettings& s = PlayField().settings;
    s.nSubSteps = 2;
    s.dTime = 2;
    s.dTime2 = 4;
    s.dMaxSpeed = 100;
    ASSERT_TRUE(PlayField().SetUp(40, 30));
    cGameStage& stage = PlayStage();
    for (int i = 0; i < 4; ++i) stage.m_anPlayerShotBox[i] = stage.m_anEnemyShotBox[i] = 16;
    previousDatabase_ = SetDatabase(&database_);
    database_.m_vSwordType.resize(1);
    cEdSwordFrame frame;
    frame.m_nWidth = 24;
    frame.m_nHeight = 8;
    frame.m_nTime = 1;
    database_.m_vSwordType[0].m_vFrame.assign(2, frame);
    SystemData().m_bCompatAutoScroll = 0;
    PlaceChara(P1(), 1, 0, 800, 600);
  }
  void TearDown() override {
    SetDatabase(previousDatabase_);
    ResetPlayGlobals();
  }

  // A 32 x 32 character at field (x, y) in the view.
  static void PlaceChara(cChara& c, int key, int faction, double x, double y) {
    c.m_nKey = key;
    c.m_nFaction = faction;
    c.m_nWidth = c.m_nHeight = 32;
    c.m_anGraphicBox[2] = c.m_anGraphicBox[3] = 32;
    c.m_bPresent = 1;
    c.m_bOnScreen = 1;
    c.m_dX = x;
    c.m_dY = y;
    c.ClampPosX(-1);
    c.ClampPosY(-1);
    c.UpdateScreenRect();
  }
  cComChara& AddChara(int key, int faction, double x, double y) {
    PlayGlobals().charas.emplace_back();
    cComChara& c = PlayGlobals().charas.back();
    PlaceChara(c, key, faction, x, y);
    c.m_nComputer = 1;
    FileChara(c);
    return c;
  }

  // A shot record flying right at the given speed (tenths of a pixel per frame).
  static cEdShot Record(int speed) {
    cEdShot r;
    r.m_nCount = 1;
    r.m_nFormation = 4;  // "爆発": one object at the shooter's centre
    r.m_nDirection = 3;
    r.m_nSpeed = static_cast<int16_t>(speed);
    r.m_nGiant = 1;
    r.m_bSameFaction = 1;
    r.m_nPierceBlocks = 1;
    return r;
  }
  // A shot of the record from a descriptor at (x, y) with velocity (vx, vy) per frame.
  static cShotObject MakeShot(const cEdShot& r, double x, double y, double vx, double vy,
                              cChara& shooter) {
    cVolleyDesc d;
    d.nX = static_cast<int32_t>(x);
    d.nY = static_cast<int32_t>(y);
    d.dVx = vx;
    d.dVy = vy;
    d.dSpeed = std::hypot(vx, vy);
    d.nRange = r.m_nRange;
    d.nLifetime = r.m_nLife;
    cShotObject shot;
    shot.InitShot(1, shooter, 11, r, d);
    return shot;
  }
  // One sub-step of the play engine's shot processing; 1 when the shot is removed.
  static int Step(cShotObject& shot) {
    if (shot.Move() != 0) return 1;
    shot.ApplyGravity();
    shot.FallStep();
    shot.Accelerate();
    return shot.HitsBlock();
  }
  // Sub-steps until the shot is removed (at most limit).
  static int StepsUntilRemoved(cShotObject& shot, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      if (Step(shot)) return i;
    }
    return -1;
  }

  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
};

TEST_F(ShotTest, LifetimeAndRangeEndTheFlight) {
  // Lifetime 1 (0.1 s) at 2 sub-steps a frame: 12 sub-steps of motion, gone on the 13th.
  cEdShot r = Record(40);
  r.m_bLifeOn = 1;
  r.m_nLife = 1;
  cShotObject shot = MakeShot(r, 600, 500, 4, 0, P1());
  EXPECT_EQ(StepsUntilRemoved(shot), 13);
  EXPECT_DOUBLE_EQ(shot.m_dX, 600 + 12 * 2);

  // A range of 2 half blocks for a 16-pixel shot leaves 16 pixels; at 20 pixels a
  // sub-step that is less than a frame, so it covers them in T = 2 sub-steps.
  r = Record(400);
  r.m_bRangeOn = 1;
  r.m_nRange = 2;
  shot = MakeShot(r, 600, 500, 40, 0, P1());
  EXPECT_EQ(shot.m_nTravelFrames, 2);
  EXPECT_DOUBLE_EQ(shot.m_dShotVx, 8);
  EXPECT_EQ(StepsUntilRemoved(shot), 3);
  EXPECT_DOUBLE_EQ(shot.m_dX, 616);

  // Stopping at the range end: it stays, with no trajectory, until its lifetime ends.
  r.m_bNoVanishAtEnd = 1;
  r.m_nMoveType = 1;  // aims at P1 after 10 hbl: the range ends first, and with it the aim
  r.m_anMoveParam[0] = 10;
  r.m_bLifeOn = 1;
  r.m_nLife = 2;
  shot = MakeShot(r, 600, 500, 40, 0, P1());
  EXPECT_EQ(StepsUntilRemoved(shot), 25);
  EXPECT_DOUBLE_EQ(shot.m_dX, 616);
  EXPECT_EQ(shot.m_Shot.m_nMoveType, 0);

  // A speed without a velocity and a short range: the split has nothing to share out, so
  // the shot stays where it is.
  r = Record(400);
  r.m_bRangeOn = 1;
  r.m_nRange = 3;
  cVolleyDesc still;
  still.nX = 600;
  still.nY = 500;
  still.dSpeed = 40;
  still.nRange = 3;
  shot.InitShot(2, P1(), 11, r, still);
  EXPECT_EQ(shot.m_nTravelFrames, 2);
  EXPECT_EQ(shot.m_dShotVx, 0);
  EXPECT_EQ(shot.m_dShotVy, 0);
}

TEST_F(ShotTest, MirroredAngleAndAccelerationSplit) {
  cEdShot r = Record(40);
  r.m_nDirection = 2;  // "左": table angle 0
  r.m_nAngleOffset = 30;
  r.m_bMirrorRotation = 1;
  P1().m_bFacingRight = 1;
  FireShot(P1(), r, 0);
  ASSERT_EQ(PlayGlobals().shots.size(), 1u);
  const cShotObject& right = PlayGlobals().shots.back();
  EXPECT_NEAR(AngleOf(right.m_dShotVx, right.m_dShotVy), 330, 1e-9);
  P1().m_bFacingRight = 0;
  FireShot(P1(), r, 0);
  const cShotObject& left = PlayGlobals().shots.back();
  EXPECT_NEAR(AngleOf(left.m_dShotVx, left.m_dShotVy), 30, 1e-9);

  // Extra volleys step the speed, and the acceleration is split along the velocity.
  PlayGlobals().shots.clear();
  r = Record(40);
  r.m_nClones = 2;
  r.m_nSpeedPerClone = 20;
  r.m_bAccelOn = 1;
  r.m_nAccel = 60;
  FireShot(P1(), r, 0);
  ASSERT_EQ(PlayGlobals().shots.size(), 3u);
  double expected = 2;
  for (const cShotObject& shot : PlayGlobals().shots) {
    EXPECT_NEAR(shot.m_dShotVx, expected, 1e-12);
    EXPECT_NEAR(shot.m_dAx, PerSecToPerFrame(3.0), 1e-12);
    EXPECT_NEAR(shot.m_dAy, 0, 1e-12);
    expected += 1;
  }
}

TEST_F(ShotTest, FactionsOutsideTheEightAreFiledNowhere) {
  CloseProbe probe;
  AddChara(3, 1, 620, 600);
  cEdShot r = Record(40);
  r.m_bSameFaction = 0;
  for (int faction : {9, -1}) {
    r.m_nFaction = static_cast<int8_t>(faction);
    FireShot(P1(), r, 0);
    EXPECT_EQ(PlayGlobals().shots.back().m_nFaction, faction);
  }
  EXPECT_EQ(PlayGlobals().shots.size(), 2u);
  for (const std::vector<cShotObject*>& list : PlayGlobals().factionShots) {
    EXPECT_TRUE(list.empty());
  }
  EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

TEST_F(ShotTest, AutoScrollCarryFollowsTheCompatibilityOption) {
  cScrollAxis& x = PlayField().axis[0];
  x.m_dAutoSpeed = 1.5;
  x.m_bAuto = 1;
  x.m_bAtLimit = 0;
  cEdShot r = Record(40);
  r.m_bScrollSync = 1;
  for (int compat : {0, 1}) {
    PlayField().settings.bAutoScrollCompat = compat;
    cShotObject shot = MakeShot(r, 600, 500, 4, 0, P1());
    ASSERT_EQ(shot.Move(), 0);
    EXPECT_DOUBLE_EQ(shot.m_dVx, compat ? 2 : 3.5) << compat;
  }
  // Not scrolling with the screen: never carried.
  PlayField().settings.bAutoScrollCompat = 0;
  r.m_bScrollSync = 0;
  cShotObject shot = MakeShot(r, 600, 500, 4, 0, P1());
  shot.Move();
  EXPECT_DOUBLE_EQ(shot.m_dVx, 2);
}

TEST_F(ShotTest, BlockTestCoversWideShotsAndCellsOffTheGrid) {
  // A block in field column 11 between the corners of an 80-pixel shot at x = 320.
  cEdBlock& block = PlayField().blocks.At(11, 20).block;
  block.m_nGraphicNo = 1;
  block.m_nBlockType = 1;
  block.m_nIgnoreGroup = 7;
  cEdShot r = Record(0);
  r.m_nPierceBlocks = 0;
  r.m_nGiant = 5;
  cShotObject wide = MakeShot(r, 320, 640, 0, 0, P1());
  ASSERT_EQ(wide.m_nWidth, 80);
  EXPECT_EQ(wide.HitsBlock(), 1);
  wide.m_Shot.m_nPierceBlocks = 1;
  EXPECT_EQ(wide.HitsBlock(), 0);

  r.m_nGiant = 1;
  cShotObject narrow = MakeShot(r, 11 * 32 + 8, 640, 0, 0, P1());
  EXPECT_EQ(narrow.HitsBlock(), 1);

  // Rows and columns above, below or beside the grid hold no block and raise no error.
  CloseProbe probe;
  narrow.m_anCell[cGameObject::kTop] = -1;
  narrow.m_anCell[cGameObject::kBottom] = 70;
  EXPECT_EQ(narrow.HitsBlock(), 0);
  narrow.m_anCell[cGameObject::kTop] = narrow.m_anCell[cGameObject::kBottom] = 20;
  narrow.m_anCell[cGameObject::kLeft] = -3;
  narrow.m_anCell[cGameObject::kRight] = 200;
  EXPECT_EQ(narrow.HitsBlock(), 0);
  wide.m_Shot.m_nPierceBlocks = 0;
  wide.m_dY = -200;
  EXPECT_EQ(wide.HitsBlock(), 0);
  wide.m_dY = 5000;
  EXPECT_EQ(wide.HitsBlock(), 0);
  EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

// Records the plain and stretched blits as "op sheet sx,sy wxh -> x,y"; the rest of the
// canvas does nothing.
class BlitLog : public cQuietCanvas {
 public:
  std::vector<std::string> calls;
  void BltFast(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
               int) override {
    Add("blt", s, sx, sy, w, h, x, y);
  }
  void StretchBlt(DDSURFACEDATA*, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                  int sw, int sh, int) override {
    Add("stretch", s, sx, sy, sw, sh, x, y, w, h);
  }

 private:
  template <class... Values>
  void Add(const char* op, DDSURFACEDATA* sheet, Values... values) {
    std::string line = std::string(op) + " " +
                       std::to_string(reinterpret_cast<uintptr_t>(sheet) / 16);
    for (int v : {values...}) line += " " + std::to_string(v);
    calls.push_back(line);
  }
};

TEST_F(ShotTest, DrawCutsTheCellFromTheSheetOfItsFacing) {
  BlitLog canvas;
  cPlayGlobals& g = PlayGlobals();
  g.pCanvas = &canvas;
  for (uintptr_t i = 0; i < 64; ++i) {
    g.surfaceTable.push_back(reinterpret_cast<DDSURFACEDATA*>(i * 16));
  }
  const double scrollX = PlayField().X().m_dPos, scrollY = PlayField().Y().m_dPos;
  cEdShot r = Record(40);
  r.m_nGraphicNo = 31;  // the second group of 30: two frames further right, row 1
  cShotObject shot = MakeShot(r, 600, 500, 4, 0, P1());
  shot.Draw(nullptr);
  shot.m_bFacingRight = 0;
  shot.Draw(nullptr);
  const int x = 600 - static_cast<int>(scrollX), y = 500 - static_cast<int>(scrollY);
  const std::string at = " 16 16 " + std::to_string(x) + " " + std::to_string(y);
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0], "blt 21 32 16" + at);
  EXPECT_EQ(canvas.calls[1], "blt 20 32 16" + at);
  // Scaled: stretched from the system-memory sheet, the source one cell.
  canvas.calls.clear();
  r.m_nGiant = 2;
  cShotObject big = MakeShot(r, 600, 500, 4, 0, P1());
  big.Draw(nullptr);
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0], "stretch 39 32 16 16 16 " + std::to_string(x) + " " +
                                 std::to_string(y) + " 32 32");
  // Hidden shots draw nothing.
  canvas.calls.clear();
  big.m_bHidden = 1;
  big.Draw(nullptr);
  EXPECT_TRUE(canvas.calls.empty());
}

// ---------------------------------------------------------------------------------------
// Trajectories

struct TrajCase {
  const char* name;
  int kind;
  int t1, t2, t3;
  int steps;
  bool turned;  // the velocity no longer points right after the steps
};

TEST_F(ShotTest, TrajectoriesAimHomeAndGoStraight) {
  // The shot flies right at 2 pixels a sub-step from (600, 600); P1 is straight above it
  // and a faction-2 character straight below it.
  PlaceChara(P1(), 1, 0, 600 - 8, 300);
  AddChara(7, 2, 600 - 8, 900);
  const TrajCase cases[] = {
      {"aim at P1 after 4 hbl: not yet on step 31", 1, 4, 0, 0, 32, false},
      {"aim at P1 after 4 hbl: turns on step 32", 1, 4, 0, 0, 33, true},
      {"aim at P1 at once", 1, 0, 0, 0, 1, true},
      {"aim at the nearest of faction 2", 2, 0, 2, 0, 1, true},
      {"no character of faction 3: straight", 2, 0, 3, 0, 50, false},
      {"faction outside the eight: straight", 2, 0, 9, 0, 50, false},
      {"homing with no end distance never homes", 4, 0, 0, 0, 50, false},
      {"homing on P1 between 0 and 8 hbl", 4, 0, 8, 0, 2, true},
      {"homing on the nearest of faction 2", 5, 0, 8, 2, 2, true},
      {"homing, renewed target", 7, 0, 8, 2, 2, true},
      {"homing on a faction outside the eight", 7, 0, 8, -1, 20, false},
      {"aim at a target it does not have", 3, 0, 0, 0, 20, false},
      {"kind outside the table", 12, 4, 4, 4, 20, false},
      {"negative kind", -3, 4, 4, 4, 20, false},
      {"wave of speed 0", 8, 2, 0, 0, 20, false},
  };
  for (const TrajCase& c : cases) {
    cEdShot r = Record(40);
    r.m_nMoveType = static_cast<int8_t>(c.kind);
    r.m_anMoveParam[0] = static_cast<int16_t>(c.t1);
    r.m_anMoveParam[1] = static_cast<int16_t>(c.t2);
    r.m_anMoveParam[2] = static_cast<int16_t>(c.t3);
    cShotObject shot = MakeShot(r, 600, 600, 4, 0, P1());
    for (int i = 0; i < c.steps; ++i) shot.Move();
    const bool turned = std::fabs(shot.m_dShotVy) > 1e-9;
    EXPECT_EQ(turned, c.turned) << c.name;
    if (!c.turned) {
      EXPECT_NEAR(shot.m_dShotVx, 2, 1e-12) << c.name;
    }
  }
}

TEST_F(ShotTest, HomingOnTheTargetStopsWhenItIsGone) {
  cComChara& target = AddChara(9, 1, 600 - 8, 300);
  P1().m_pTarget = &target;
  cEdShot r = Record(40);
  r.m_nMoveType = 6;
  r.m_anMoveParam[1] = 100;
  SpawnFromShotRecord([] {
    cVolleyDesc d;
    d.nX = 600;
    d.nY = 600;
    d.dVx = 4;
    d.dSpeed = 4;
    return d;
  }(), P1(), 11, r);
  cShotObject& shot = PlayGlobals().shots.back();
  ASSERT_EQ(shot.m_pTarget, &target);
  EXPECT_EQ(target.m_vPursuingShots, std::vector<cShotObject*>{&shot});
  shot.Move();
  EXPECT_LT(shot.m_dShotVy, 0);  // toward the target above
  const double vx = shot.m_dShotVx, vy = shot.m_dShotVy;
  // The target leaves play: the shot forgets it and keeps its last velocity.
  EraseCharaNode(PlayGlobals().charas.begin());
  EXPECT_EQ(shot.m_pTarget, nullptr);
  for (int i = 0; i < 10; ++i) shot.Move();
  EXPECT_DOUBLE_EQ(shot.m_dShotVx, vx);
  EXPECT_DOUBLE_EQ(shot.m_dShotVy, vy);
}

TEST_F(ShotTest, PursuingListsHoldOnlyAimingShotsOnce) {
  cComChara& target = AddChara(9, 1, 900, 300);
  P1().m_pTarget = &target;
  P1().m_bFacingRight = 1;
  // Aim at the target while the screen scrolls automatically: AimAngle makes and drops
  // a temporary shot of its own, which must leave no trace in the list.
  PlayField().axis[0].m_dAutoSpeed = 1;
  target.m_bScrollSync = 1;
  for (int kind : {0, 1, 3, 6}) {
    PlayGlobals().shots.clear();
    target.m_vPursuingShots.clear();
    cEdShot r = Record(40);
    r.m_nCount = 3;
    r.m_nFormation = 2;  // "拡散"
    r.m_anFormationParam[0] = 10;
    r.m_bAimAtTarget = 1;
    r.m_nMoveType = static_cast<int8_t>(kind);
    FireShot(P1(), r, 0);
    ASSERT_EQ(PlayGlobals().shots.size(), 3u) << kind;
    const bool keeps = kind == 3 || kind == 6;
    EXPECT_EQ(target.m_vPursuingShots.size(), keeps ? 3u : 0u) << kind;
    for (cShotObject& shot : PlayGlobals().shots) {
      EXPECT_EQ(shot.m_pTarget, keeps ? &target : nullptr) << kind;
      EXPECT_EQ(ContainsKey(target.m_vPursuingShots, &shot), keeps ? 1 : 0) << kind;
    }
  }
  // The shot list's removal takes a shot out of its target's list.
  EraseShotNode(PlayGlobals().shots.begin());
  EXPECT_EQ(target.m_vPursuingShots.size(), 2u);
  for (cShotObject* shot : target.m_vPursuingShots) EXPECT_EQ(shot->m_pTarget, &target);
}

TEST_F(ShotTest, WaveAndFallSteps) {
  // A wave flying left: the flight direction is 180 degrees, so the wave runs at 90.
  cEdShot r = Record(40);
  r.m_nMoveType = 8;
  r.m_anMoveParam[0] = 2;
  r.m_anMoveParam[1] = 10;
  cShotObject wave = MakeShot(r, 600, 600, -4, 0, P1());
  wave.Move();
  EXPECT_NEAR(wave.m_dWaveCos, 0, 1e-12);
  EXPECT_NEAR(wave.m_dWaveSin, 1, 1e-12);
  EXPECT_NEAR(wave.m_dShotVx, -2, 1e-12);
  EXPECT_NE(wave.m_dShotVy, 0);

  // "落下" with t1 = 0 falls from its first step: gravity takes over its vertical motion.
  PlayField().settings.dGravity = 0.5;
  r = Record(40);
  r.m_nMoveType = 9;
  cShotObject fall = MakeShot(r, 600, 600, 4, 0, P1());
  const double y = fall.m_dY;
  Step(fall);
  EXPECT_EQ(fall.m_bFlying, 0);
  EXPECT_DOUBLE_EQ(fall.m_dY, y + 0.5);
  Step(fall);
  EXPECT_DOUBLE_EQ(fall.m_dY, y + 1.5);
}

// A wave starts on the same side of its line of flight whichever way the shot flies: the
// start angle is turned by 180 degrees for a shot facing left. A velocity part that would
// change sign in a step is held at 0 for that step.
TEST_F(ShotTest, WaveStartsByFacingAndHoldsAtASignChange) {
  cEdShot r = Record(40);
  r.m_nMoveType = 8;
  r.m_anMoveParam[0] = 2;   // A = 32 pixels
  r.m_anMoveParam[1] = 10;  // 10 degrees
  r.m_anMoveParam[2] = 0;   // start angle
  const double omega = 10 * 0.017453292519943295, T = 2;
  for (double vx : {4.0, -4.0}) {
    cShotObject shot = MakeShot(r, 600, 600, vx, 0, P1());
    ASSERT_EQ(shot.m_bFacingRight, vx > 0 ? 1 : 0);
    shot.Move();
    EXPECT_NEAR(shot.m_dShotVy, -32 * omega / T, 1e-9) << vx;  // upward either way
  }

  // Flying right, the upward speed falls back to 0 and turns downward: the step that
  // would cross 0 stops at 0, the next one goes on from there.
  cShotObject shot = MakeShot(r, 600, 600, 4, 0, P1());
  std::vector<double> vy;
  for (int i = 0; i < 40; ++i) {
    shot.Move();
    vy.push_back(shot.m_dShotVy);
  }
  size_t first = 0;
  while (first < vy.size() && vy[first] < 0) ++first;
  ASSERT_GT(first, 1u);
  ASSERT_LT(first + 1, vy.size());
  EXPECT_EQ(vy[first], 0.0);
  EXPECT_GT(vy[first + 1], 0.0);
}

// ---------------------------------------------------------------------------------------
// Commands

cEdCommand ShotCommand(int kind, const cEdShot& shot) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(kind);
  command.m_nSound = 4;
  command.m_bSoundOffscreenMute = 1;
  command.m_pShot = std::make_shared<cEdShot>(shot);
  return command;
}

TEST_F(ShotTest, ShotCommandFiresOnceEveryActionCycle) {
  SoundLog log;
  cEdCommand command = ShotCommand(11, Record(40));
  cCommandState state;
  state.m_pCommand = &command;
  // One second at 2 sub-steps: 120 calls fire on calls 1, 13, 25, ..., 109.
  std::vector<int> fired;
  for (int call = 1; call <= 120; ++call) {
    const size_t before = PlayGlobals().shots.size();
    CmdShot(P1(), state);
    if (PlayGlobals().shots.size() != before) fired.push_back(call);
  }
  std::vector<int> expected;
  for (int call = 1; call <= 109; call += 12) expected.push_back(call);
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(log.sounds, std::vector<int>(10, 16 + 4));
  // Off screen with the visibility flag: still fires, silently.
  P1().m_bOnScreen = 0;
  log.sounds.clear();
  cCommandState again;
  again.m_pCommand = &command;
  const size_t before = PlayGlobals().shots.size();
  CmdShot(P1(), again);
  EXPECT_EQ(PlayGlobals().shots.size(), before + 1);
  EXPECT_TRUE(log.sounds.empty());
}

TEST_F(ShotTest, SwordSwingsOnceBesideItsOwnerAndEndsWithIt) {
  SoundLog log;
  cComChara& owner = AddChara(12, 1, 640, 640);
  owner.m_bFacingRight = 1;
  cEdShot record = Record(0);
  record.m_nMoveType = 0;  // sword type 0: two frames of 24 x 8, 0.1 s each
  cEdCommand command = ShotCommand(12, record);
  cCommandState state;
  state.m_pCommand = &command;
  for (int call = 0; call < 240; ++call) CmdSword(owner, state);
  ASSERT_EQ(PlayGlobals().shots.size(), 1u);
  EXPECT_EQ(log.sounds.size(), 1u);
  cShotObject& sword = PlayGlobals().shots.back();
  EXPECT_EQ(sword.m_bTravelling, 0);
  ASSERT_EQ(sword.Move(), 0);
  // In front of the owner facing right, centred on it vertically.
  EXPECT_DOUBLE_EQ(sword.m_dX, 640 + 32);
  EXPECT_DOUBLE_EQ(sword.m_dY, 640 + 16 - 4);
  EXPECT_EQ(sword.m_nWidth, 24);
  // Two frames of 12 sub-steps and one more each: gone after 26 sub-steps.
  int steps = 1;
  while (sword.Move() == 0 && steps < 100) ++steps;
  EXPECT_EQ(steps + 1, 26);

  // The owner leaves play: the sword goes on the next sub-step.
  PlayGlobals().shots.clear();
  cCommandState second;
  second.m_pCommand = &command;
  CmdSword(owner, second);
  cShotObject& orphan = PlayGlobals().shots.back();
  EraseCharaNode(PlayGlobals().charas.begin());
  EXPECT_EQ(orphan.Move(), 1);
}

TEST_F(ShotTest, SwordTypeWithoutFramesIsReportedAndHarmless) {
  CloseProbe probe;
  database_.m_vSwordType[0].m_vFrame.clear();
  cEdShot record = Record(0);
  cEdCommand command = ShotCommand(12, record);
  cCommandState state;
  state.m_pCommand = &command;
  CmdSword(P1(), state);
  EXPECT_GE(probe.TakeCloseRequests(), 1);  // "err V[...]" and the close request
  ASSERT_EQ(PlayGlobals().shots.size(), 1u);
  EXPECT_EQ(PlayGlobals().shots.back().Move(), 1);
  // A sword type outside the database likewise.
  command.m_pShot->m_nMoveType = 5;
  cCommandState other;
  other.m_pCommand = &command;
  CmdSword(P1(), other);
  EXPECT_GE(probe.TakeCloseRequests(), 1);
}

}  // namespace
