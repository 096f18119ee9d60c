// The movement commands: the velocities as functions of values, then the handlers on a
// live character of a small field.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/flow/movement.h"
#include "game/play/com_chara.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "project/command.h"
#include "project/move_shot.h"
#include "tests/game/flow/command_charas.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/play/test_field.h"

namespace {

constexpr double kK = 0.7071067811865475;
constexpr double kDegree = 0.017453292519943295;

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayGlobals();
    SetUpTestField();
    NewMove(command_);
    state_.m_pCommand = &command_;
  }
  void TearDown() override { ResetPlayGlobals(); }

  cEdMove& Move() { return *command_.GetMove(); }

  // A computer character at field (x, y), facing right unless asked.
  cComChara& AddChara(double x, double y, int flying = 0, int fixed = 0, int right = 1) {
    cCommandCharaTraits traits;
    traits.flying = flying;
    traits.fixedFacing = fixed;
    traits.facingRight = right;
    return AddCommandChara(x, y, traits);
  }

  cEdCommand command_;
  cCommandState state_;
};

// ---------------------------------------------------------------------------------------
// Directions and velocities

TEST(MoveVelocity, DirectionCodesByFlyingAndFixedFacing) {
  struct Case {
    int code, flying, fixed;
    double vx, vy;
    int request;
  };
  const double s = 2;
  const Case cases[] = {
      {2, 0, 0, -s, 0, 1},          {3, 0, 0, s, 0, 2},
      {3, 0, 1, s, 0, 0},           // a fixed facing asks for nothing
      {6, 1, 0, 0, -s, 0},          {7, 1, 0, 0, s, 0},
      {6, 0, 0, 0, 0, 0},           // up and down need flight
      {8, 1, 0, -s * kK, -s * kK, 1}, {9, 1, 0, -s * kK, s * kK, 1},
      {10, 1, 0, s * kK, -s * kK, 2}, {11, 1, 0, s * kK, s * kK, 2},
      {11, 0, 0, s * kK, 0, 2},     // a diagonal on the ground keeps its horizontal part
      {1, 1, 0, 0, 0, 0},           {12, 1, 0, 0, 0, 0},  // unresolved codes do not move
  };
  for (const Case& c : cases) {
    const cMoveVelocity v = DirectionVelocityOf(s, c.code, c.flying, c.fixed);
    EXPECT_DOUBLE_EQ(v.vx, c.vx) << c.code << "/" << c.flying << "/" << c.fixed;
    EXPECT_DOUBLE_EQ(v.vy, c.vy) << c.code << "/" << c.flying << "/" << c.fixed;
    EXPECT_EQ(v.request, c.request) << c.code << "/" << c.flying << "/" << c.fixed;
  }
}

TEST(MoveVelocity, ResolvedCodesByFacingAndStartDirection) {
  struct Case {
    int code, right, flying, entry, resolved;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 3},  {0, 0, 0, 0, 2},  {1, 1, 0, 0, 2},  {1, 0, 0, 0, 3},
      {4, 1, 1, 0, 7},  {4, 0, 1, 0, 6},  {5, 1, 1, 0, 6},  {5, 0, 1, 0, 7},
      {10, 1, 0, 0, 10},                                        // others unchanged
      {12, 1, 1, 0, 3}, {12, 0, 1, 0, 2},                       // neutral is the front
      {12, 1, 1, 1, 2}, {12, 1, 1, 3, 6}, {12, 1, 1, 5, 8}, {12, 1, 1, 8, 11},
      {12, 1, 0, 5, 2}, {12, 0, 0, 7, 3},                       // walking: left or right
      {12, 1, 1, 9, 0},                                         // any direction
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDirectionCode(c.code, c.right, c.flying, c.entry), c.resolved)
        << c.code << " facing " << c.right << " entry " << c.entry;
  }
}

TEST(MoveVelocity, AngleVelocityTurnsFromTheCodesBaseAngle) {
  // Right is 180 degrees: +30 turns it to 210, moving right and down.
  const cMoveVelocity v = AngleVelocityOf(2, 3, 30, 1, 0);
  EXPECT_NEAR(v.vx, 2 * std::cos(30 * kDegree), 1e-12);
  EXPECT_NEAR(v.vy, 2 * std::sin(30 * kDegree), 1e-12);
  EXPECT_EQ(v.request, 2);
  // Not flying: no vertical part.
  EXPECT_EQ(AngleVelocityOf(2, 3, 30, 0, 0).vy, 0);
}

// At an angle of 0 every code's base angle points where the code moves without one.
TEST(MoveVelocity, BaseAngleOfEveryCodeIsItsDirection) {
  for (int code : {2, 3, 6, 7, 8, 9, 10, 11}) {
    const cMoveVelocity byAngle = AngleVelocityOf(2, code, 0, 1, 0);
    const cMoveVelocity byCode = DirectionVelocityOf(2, code, 1, 0);
    EXPECT_NEAR(byAngle.vx, byCode.vx, 1e-12) << code;
    EXPECT_NEAR(byAngle.vy, byCode.vy, 1e-12) << code;
    EXPECT_EQ(byAngle.request, byCode.request) << code;
  }
}

TEST(MoveVelocity, TargetMoveUntilReachedAndAntiJitter) {
  int32_t calls = 99;
  // 2 dots a call over 10 dots: 5 calls.
  cMoveVelocity v = TargetVelocityOf(10, 0, 2, 0, 0, 0, 1, 0, calls);
  EXPECT_EQ(calls, 5);
  EXPECT_DOUBLE_EQ(v.vx, 2);
  EXPECT_EQ(v.request, 2);
  // Without run-until-reached the calls are those of the time setting.
  calls = 99;
  TargetVelocityOf(10, 0, 2, 0, 0, 0, 0, 0, calls);
  EXPECT_EQ(calls, 99);
  // Less than one call away with anti-jitter: no motion, no turn.
  v = TargetVelocityOf(-1, 1, 2, 0, 0, 0, 1, 1, calls);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(v.vx, 0);
  EXPECT_EQ(v.vy, 0);
  EXPECT_EQ(v.request, 0);
  // A disabled axis stays 0; the point itself gives no motion.
  v = TargetVelocityOf(3, 4, 5, 1, 0, 0, 0, 0, calls);
  EXPECT_EQ(v.vx, 0);
  EXPECT_DOUBLE_EQ(v.vy, 4);
  v = TargetVelocityOf(0, 0, 5, 0, 0, 0, 1, 0, calls);
  EXPECT_EQ(v.vx, 0);
  EXPECT_EQ(calls, 0);
}

TEST(MoveVelocity, InertiaTurnsSlowlyAndStopsAtTheMaximum) {
  // T = 10: 6 dots a call is 6 / 10 / 60 = 0.01 per frame.
  SetUpTestField();
  double inertial = 0;
  EXPECT_EQ(InertiaStep(inertial, 6, 0.5, 0.025), 0);
  EXPECT_DOUBLE_EQ(inertial, 0.01);
  InertiaStep(inertial, 6, 0.5, 0.025);
  InertiaStep(inertial, 6, 0.5, 0.025);
  EXPECT_DOUBLE_EQ(inertial, 0.025);  // clamped
  // Against the motion the increment takes the turn factor.
  EXPECT_EQ(InertiaStep(inertial, -6, 0.5, 0.025), 1);
  EXPECT_DOUBLE_EQ(inertial, 0.02);
  inertial = -0.025;
  InertiaStep(inertial, -6, 0.5, 0.025);
  EXPECT_DOUBLE_EQ(inertial, -0.025);
}

TEST(MoveVelocity, AvoidOffscreenEdgesWithAndWithoutAutoScroll) {
  struct Case {
    const char* name;
    int code;
    int32_t left, top, right, bottom;
    double scroll, speed;
    int held;
    double vx, vy;
  };
  // Stage 2000 x 1000 pixels; speed 3; the view's x scroll 100 unless given.
  const Case cases[] = {
      {"still, beyond the right edge, watch left", 2, 610, 100, 641, 131, 100, 0, 0, -3, 0},
      {"still, inside", 2, 600, 100, 631, 131, 100, 0, 0, 0, 0},
      {"still, before the left edge, watch right", 3, -5, 100, 26, 131, 100, 0, 0, 3, 0},
      {"still, beyond the bottom, watch up", 6, 100, 450, 131, 481, 100, 0, 0, 0, -3},
      {"still, before the top, watch down", 7, 100, -10, 131, 21, 100, 0, 0, 0, 3},
      {"diagonal 9 watches left and down", 9, 610, -10, 641, 21, 100, 0, 0, -3, 3},
      {"held scroll counts as still", 2, 610, 100, 641, 131, 100, 1, 1, -3, 0},
      // Scrolling at 1: the margin grows by |v + 1| = 2 and the scroll speed is added.
      {"scrolling, near the right edge", 2, 607, 100, 638, 131, 100, 1, 0, 1 - 3, 0},
      {"scrolling, at scroll 0", 2, 607, 100, 638, 131, 0, 1, 0, 0, 0},
      {"scrolling, at the stage end", 2, 607, 100, 638, 131, 1360, 1, 0, 0, 0},
      {"scrolling, near the left edge", 3, 0, 100, 33, 131, 100, 1, 0, 1 + 3, 0},
  };
  for (const Case& c : cases) {
    cAvoidView view;
    view.left = c.left;
    view.top = c.top;
    view.right = c.right;
    view.bottom = c.bottom;
    view.scroll[0] = c.scroll;
    view.scrollSpeed[0] = c.speed;
    view.held[0] = c.held;
    view.stageSize[0] = 2000;
    view.stageSize[1] = 1000;
    const cMoveVelocity v = AvoidOffscreenVelocityOf(c.code, 3, view, 1);
    EXPECT_DOUBLE_EQ(v.vx, c.vx) << c.name;
    EXPECT_DOUBLE_EQ(v.vy, c.vy) << c.name;
    // A walking character drops the vertical part.
    EXPECT_EQ(AvoidOffscreenVelocityOf(c.code, 3, view, 0).vy, 0) << c.name;
  }
}

// ---------------------------------------------------------------------------------------
// Handlers on a character

TEST_F(MovementTest, UpRightOnTheGroundMovesRightAndTurnsRight) {
  cComChara& chara = AddChara(640, 640, 0, 0, 0);
  Move().m_nDirection = 10;
  state_.m_nDir = 10;
  state_.m_dSpeed = 2;
  CmdStraightMove(chara, state_);
  EXPECT_DOUBLE_EQ(chara.m_dVx, 2 * kK);
  EXPECT_EQ(chara.m_dVy, 0);
  EXPECT_EQ(chara.m_bFacingRight, 1);
  // Flying with code 11: right and down at equal speeds.
  cComChara& flyer = AddChara(640, 640, 1);
  cCommandState other;
  other.m_pCommand = &command_;
  other.m_nDir = 11;
  other.m_dSpeed = 2;
  CmdStraightMove(flyer, other);
  EXPECT_DOUBLE_EQ(flyer.m_dVx, flyer.m_dVy);
  EXPECT_GT(flyer.m_dVx, 0);
}

TEST_F(MovementTest, ReverseOnTurnAndKeepFacing) {
  // Fixed facing with reverse-on-turn: after a turn command it moves the other way.
  cComChara& chara = AddChara(640, 640, 0, 1, 1);
  Move().m_bReverseOnTurn = 1;
  state_.m_nDir = 0;  // front
  state_.m_dSpeed = 2;
  CmdStraightMove(chara, state_);
  EXPECT_DOUBLE_EQ(chara.m_dVx, 2);
  cEdCommand turn;
  turn.m_nType = kCmdTurn;
  turn.m_vParam.assign(1, 0);  // face left
  cCommandState turnState;
  turnState.m_pCommand = &turn;
  CmdTurn(chara, turnState);
  EXPECT_EQ(chara.m_bFacingRight, 0);
  chara.m_dVx = 0;
  CmdStraightMove(chara, state_);
  EXPECT_DOUBLE_EQ(chara.m_dVx, -2);
  chara.m_dVx = 0;
  CmdStraightMove(chara, state_);  // no further turn: keeps going left
  EXPECT_DOUBLE_EQ(chara.m_dVx, -2);

  // Keep-facing: a free character moving left never turns.
  cComChara& keeper = AddChara(640, 640, 0, 0, 1);
  Move().m_bKeepFacing = 1;
  Move().m_bReverseOnTurn = 0;
  cCommandState left;
  left.m_pCommand = &command_;
  left.m_nDir = 2;
  left.m_dSpeed = 2;
  for (int i = 0; i < 3; ++i) CmdStraightMove(keeper, left);
  EXPECT_EQ(keeper.m_bFacingRight, 1);
  EXPECT_DOUBLE_EQ(keeper.m_dVx, -6);
}

TEST_F(MovementTest, TurnActsOnlyWithFixedFacingOncePerCycle) {
  cComChara& free = AddChara(640, 640, 0, 0, 1);
  cComChara& fixed = AddChara(800, 640, 0, 1, 1);
  cEdCommand turn;
  turn.m_nType = kCmdTurn;
  turn.m_vParam.assign(1, 0);
  cCommandState s1, s2;
  s1.m_pCommand = s2.m_pCommand = &turn;
  CmdTurn(free, s1);
  EXPECT_EQ(free.m_bFacingRight, 1);
  // Face the target (at the left), then the opposite, each on the first call of a cycle
  // of 60 calls.
  fixed.m_pTarget = &free;
  turn.m_vParam[0] = 3;  // away from the target
  CmdTurn(fixed, s2);
  EXPECT_EQ(fixed.m_bFacingRight, 1);
  turn.m_vParam[0] = 2;
  for (int i = 1; i < 60; ++i) CmdTurn(fixed, s2);
  EXPECT_EQ(fixed.m_bFacingRight, 1);  // not the first call of a cycle
  CmdTurn(fixed, s2);
  EXPECT_EQ(fixed.m_bFacingRight, 0);
}

// Turn kinds 4 and 5 face towards and away from the last wall met, and do nothing before
// the first one.
TEST_F(MovementTest, TurnByTheLastWallWaitsForTheFirstWall) {
  struct Case {
    int kind, wall, facingBefore, facingAfter;
  };
  const Case cases[] = {{4, kWallSideNone, 1, 1},  {4, kWallSideNone, 0, 0},
                        {5, kWallSideNone, 1, 1},  {5, kWallSideNone, 0, 0},
                        {4, kWallSideRight, 0, 1}, {5, kWallSideRight, 1, 0},
                        {4, kWallSideLeft, 1, 0},  {5, kWallSideLeft, 0, 1}};
  cEdCommand turn;
  turn.m_nType = kCmdTurn;
  turn.m_vParam.assign(1, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " wall " + std::to_string(c.wall) + " facing " +
                 std::to_string(c.facingBefore));
    cComChara& chara = AddChara(640, 640, 0, 1, c.facingBefore);
    ASSERT_EQ(chara.m_nWallSide, kWallSideNone);  // none met when placed
    chara.m_nWallSide = c.wall;
    turn.m_vParam[0] = c.kind;
    cCommandState state;
    state.m_pCommand = &turn;
    CmdTurn(chara, state);
    EXPECT_EQ(chara.m_bFacingRight, c.facingAfter);
  }
}

TEST_F(MovementTest, GroundTurnAtCliffsBumpsAndUnderPush) {
  // A floor of three cells (field columns 19 to 21, row 21); walkers (16 x 24) stand on it
  // at y 648.
  cPlayField& field = PlayField();
  auto floor = [&](int column) {
    cEdBlock& block = field.blocks.At(column, 21).block;
    block.m_nGraphicNo = 1;
    block.m_nBlockType = 1;
    block.m_nIgnoreGroup = -1;
  };
  for (int column = 19; column <= 21; ++column) floor(column);
  state_.m_dSpeed = 1;

  // Over the right end: solid under the left edge, nothing under the right: turns left
  // (the velocity of this call still by the old facing).
  cComChara& walker = AddChara(21 * 32 + 20, 648, 0, 1, 1);
  CmdGroundTurnMove(walker, state_);
  EXPECT_EQ(walker.m_bFacingRight, 0);
  EXPECT_DOUBLE_EQ(walker.m_dVx, 1);
  walker.m_dVx = 0;
  CmdGroundTurnMove(walker, state_);
  EXPECT_DOUBLE_EQ(walker.m_dVx, -1);

  // Over the left end facing left: turns right.
  cComChara& other = AddChara(19 * 32 - 8, 648, 0, 1, 0);
  cCommandState s2 = state_;
  CmdGroundTurnMove(other, s2);
  EXPECT_EQ(other.m_bFacingRight, 1);

  // In the middle a bump reverses at once; the other character moved 4 px towards it
  // (against its facing) since the contact: twice that is added.
  cComChara& middle = AddChara(20 * 32, 648, 0, 1, 1);
  cComChara& bumped = AddChara(20 * 32 + 40, 648, 0, 1, 0);
  middle.m_bBumped = 1;
  middle.m_nBumpedKey = bumped.m_nKey;
  middle.m_dBumpedX = bumped.m_dX + 4;
  cCommandState s3 = state_;
  CmdGroundTurnMove(middle, s3);
  EXPECT_EQ(middle.m_bFacingRight, 0);
  EXPECT_DOUBLE_EQ(middle.m_dVx, -1 - 8);
  EXPECT_EQ(middle.m_bBumped, 0);

  // Pushed by an outside velocity: no turn at the cliff, the facing's velocity.
  cComChara& pushed = AddChara(21 * 32 + 20, 648, 0, 1, 1);
  pushed.m_dKnockX = 0.5;
  cCommandState s4 = state_;
  CmdGroundTurnMove(pushed, s4);
  EXPECT_EQ(pushed.m_bFacingRight, 1);
  EXPECT_DOUBLE_EQ(pushed.m_dVx, 1);

  // Feet below the grid and edges beyond it count as no block: no turn, no crash.
  cComChara& outside = AddChara(2, 1280 - 33, 0, 1, 1);
  outside.m_dX = -40;
  outside.m_dFarY = 5000;
  cCommandState s5 = state_;
  CmdGroundTurnMove(outside, s5);
  EXPECT_EQ(outside.m_bFacingRight, 1);
}

TEST_F(MovementTest, ChargeWithoutTargetStandsStill) {
  cComChara& chara = AddChara(640, 640, 1);
  chara.m_pTarget = nullptr;
  state_.m_dSpeed = 2;
  for (int i = 0; i < 5; ++i) CmdChargeMove(chara, state_);
  EXPECT_EQ(chara.m_dVx, 0);
  EXPECT_EQ(chara.m_dVy, 0);
  // A target being removed counts as none.
  cCommandState s2 = state_;
  s2.m_bInitialised = 0;
  cComChara& target = AddChara(900, 640);
  target.m_bRemove = 1;
  chara.m_pTarget = &target;
  CmdChargeMove(chara, s2);
  EXPECT_EQ(chara.m_dVx, 0);
}

TEST_F(MovementTest, ChargeAimsOnceAndKeepsItsVelocity) {
  cComChara& chara = AddChara(640, 640, 1);
  cComChara& target = AddChara(740, 640, 1);
  chara.m_pTarget = &target;
  state_.m_dSpeed = 2;
  CmdChargeMove(chara, state_);
  EXPECT_NEAR(chara.m_dVx, 2, 1e-9);
  EXPECT_NEAR(chara.m_dVy, 0, 1e-9);
  target.m_dY = 300;  // moved away: the charge does not follow
  chara.m_dVx = chara.m_dVy = 0;
  CmdChargeMove(chara, state_);
  EXPECT_NEAR(chara.m_dVx, 2, 1e-9);
  EXPECT_NEAR(chara.m_dVy, 0, 1e-9);
}

TEST_F(MovementTest, HomingDelayRenewsAtTheNotedPoint) {
  cComChara& chara = AddChara(640, 640, 1);
  cComChara& target = AddChara(740, 640, 1);
  chara.m_pTarget = &target;
  Move().m_bTargetXOn = Move().m_bTargetYOn = 1;
  state_.m_dSpeed = 1;
  state_.m_nAmplitude = 3;  // renewed every 3 calls
  auto call = [&] {
    chara.m_dVx = chara.m_dVy = 0;
    CmdHomingMove(chara, state_);
  };
  call();  // aims at the target now: straight right
  EXPECT_NEAR(chara.m_dVx, 1, 1e-9);
  target.m_dY = 640 - 100;  // the target rises
  call();
  call();
  EXPECT_NEAR(chara.m_dVy, 0, 1e-9) << "unchanged between renewals";
  call();  // call 3: aims at the point noted at the first call, notes the new one
  EXPECT_NEAR(chara.m_dVy, 0, 1e-9);
  call();
  call();
  call();  // call 6: aims at the point noted at call 3, above
  EXPECT_LT(chara.m_dVy, 0);

  // Without a delay the aim follows every call; without a target nothing moves.
  cCommandState s2 = state_;
  s2.m_nAmplitude = 0;
  s2.m_bInitialised = 0;
  chara.m_dVx = chara.m_dVy = 0;
  CmdHomingMove(chara, s2);
  EXPECT_LT(chara.m_dVy, 0);
  chara.m_pTarget = nullptr;
  chara.m_dVx = chara.m_dVy = 0;
  CmdHomingMove(chara, s2);
  EXPECT_EQ(chara.m_dVx, 0);
}

TEST_F(MovementTest, DisableMoveClearsEveryMotion) {
  cComChara& chara = AddChara(640, 640, 1);
  chara.m_dVx = chara.m_dMoveVx = chara.m_dKnockX = 1;
  chara.m_dVy = chara.m_dMoveVy = chara.m_dKnockY = 1;
  chara.m_abJustWarped[0] = chara.m_abJustWarped[1] = 1;
  CmdDisableMove(chara, state_);
  EXPECT_EQ(chara.m_dVx + chara.m_dMoveVx + chara.m_dKnockX, 0);
  EXPECT_EQ(chara.m_dVy + chara.m_dMoveVy + chara.m_dKnockY, 0);
  EXPECT_EQ(chara.m_abJustWarped[0] + chara.m_abJustWarped[1], 0);
  EXPECT_EQ(chara.m_bMoveCancelled, 1);
}

// One full turn in each sense comes back to its start after the calls of its duration;
// a quarter turn is a quarter of the circle in the sense's direction.
TEST_F(MovementTest, CircleReturnsToItsStartInEverySense) {
  struct Case {
    int sense, right;
    double quarterX, quarterY;  // after a quarter turn, radius 32
  };
  const Case cases[] = {
      {0, 1, -32, -32}, {1, 1, -32, 32},  // clockwise, anticlockwise (y down)
      {2, 0, -32, -32}, {2, 1, -32, 32},  // by facing: left clockwise, right anti
      {3, 0, -32, 32},  {3, 1, -32, -32},
  };
  for (const Case& c : cases) {
    cComChara& chara = AddChara(640, 640, 1, 1, c.right);
    cCommandState state;
    state.m_pCommand = &command_;
    state.m_nDir = c.sense;
    // Radius 2 half blocks, a full turn of 360 degrees in 6 tenths at ten sub-steps:
    // 360 calls of one degree.
    state.m_nAmplitude = 2 * 16 * 10;
    state.m_nStartAngle = 0;
    state.m_nEndAngle = 3600;
    state.m_nDuration = 360;
    state.m_dSpeed = 3600.0 / 360 / 10;
    double x = 0, y = 0;
    for (int call = 1; call <= state.m_nDuration; ++call) {
      chara.m_dVx = chara.m_dVy = 0;
      CmdCircleMove(chara, state);
      x += chara.m_dVx;
      y += chara.m_dVy;
      if (call == 90) {
        EXPECT_NEAR(x, c.quarterX, 0.5) << c.sense << "/" << c.right;
        EXPECT_NEAR(y, c.quarterY, 0.5) << c.sense << "/" << c.right;
      }
    }
    EXPECT_NEAR(x, 0, 1e-6) << c.sense << "/" << c.right;
    EXPECT_NEAR(y, 0, 1e-6) << c.sense << "/" << c.right;
  }
}

TEST_F(MovementTest, CircleOfRadiusZeroDoesNothing) {
  cComChara& chara = AddChara(640, 640, 1);
  state_.m_dSpeed = 1;
  CmdCircleMove(chara, state_);
  EXPECT_EQ(chara.m_dVx, 0);
  EXPECT_EQ(state_.m_bInitialised, 0);
}

TEST_F(MovementTest, JumpStartsOnceAndCountsItsCalls) {
  cComChara& chara = AddChara(640, 640);
  chara.m_abJustWarped[0] = 1;
  state_.m_dSpeed = -3;
  CmdJump(chara, state_);
  EXPECT_EQ(chara.m_bJumping, 1);
  EXPECT_DOUBLE_EQ(chara.m_dVy, -3);
  EXPECT_EQ(chara.m_abJustWarped[0], 0);
  chara.m_dVy = 0;
  chara.m_nAirborne = 1;  // in the air: the slot refuses a second start
  CmdJump(chara, state_);
  EXPECT_EQ(chara.m_dVy, 0);
  EXPECT_EQ(state_.m_nSubStep, 2);
}

// A straight move by target coordinates relative to the placement heads for the point
// counted from the centre of the cell the character was placed in, wherever the
// character stands when the move starts.
TEST(MoveOnStage, PlacementRelativeTargetCountsFromTheCellCentre) {
  StageBuilder b(20, 15, 1);
  b.Floor(14, 0, 19);
  b.Player(2, 13);
  cEdChara& enemy = b.Chara(10, 5);
  enemy.m_nFly = 1;
  cEdCommand command = BlankCommand(0, kCmdLineMove, 1);
  NewMove(command);
  cEdMove& move = *command.GetMove();
  move.m_nDirMode = 1;     // by target coordinates
  move.m_nTargetMode = 0;  // "配置位置からの相対座標"
  move.m_bTargetXOn = move.m_bTargetYOn = 1;
  move.m_nTargetX = -2;  // 2 blocks left, 1 block down of the placement
  move.m_nTargetY = 1;
  move.m_bFlipX = move.m_bFlipY = 0;
  move.m_bUntilTarget = 1;
  move.m_bAntiJitter = 1;
  move.m_nTimingMode = 0;
  move.m_nSpeed = 20;  // 2 dots a frame
  cEdFlow flow;
  flow.m_nTrigger = 0;
  flow.m_vCommand.push_back(command);
  enemy.m_vFlow.push_back(flow);

  StageHarness h;
  ASSERT_TRUE(h.Start(b.stage));
  cComChara& chara = PlayGlobals().charas.front();
  const double placedX = (10 + 10) * 32 + 16, placedY = (5 + 10) * 32 + 16;
  // Carried 3 blocks right and 2 up before the first frame: from here the point lies
  // down and to the left, where a target relative to the present position would lie up
  // and to the right of the placement.
  chara.SetCentre(placedX + 96, placedY - 64);
  h.StepFrames(150);
  EXPECT_NEAR(chara.CentreX(), placedX - 64, 2);
  EXPECT_NEAR(chara.CentreY(), placedY + 32, 2);
}

}  // namespace
