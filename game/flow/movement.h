#pragma once
// The movement commands (kinds 2 to 9) and the jump (kind 10): each call works out a
// velocity for this call and hands it to the character through cChara::ApplyMove; the
// character's own steps then move it and resolve collisions.
//
// The arithmetic is kept in functions of plain values, so that tables of cases test it;
// the cChara members of chara.h and the handlers below read the character and the
// command state and call them.

#include <cstdint>

#include "game/play/chara.h"

// A velocity for one call and the facing it asks for (0 none, 1 left, 2 right).
struct cMoveVelocity {
  double vx = 0, vy = 0;
  int32_t request = 0;
};

// An input direction entry (0 neutral, 1 left, 2 right, 3 up, 4 down, 5 up-left,
// 6 down-left, 7 up-right, 8 down-right, 9 any) as a direction code: neutral is the
// front, any direction 0; a character that is not flying turns a diagonal into left or
// right.
int StartDirectionCode(int entry, int facingRight, int flying);
// Codes 0 front, 1 back, 4 "前Y", 5 "後Y" by the facing; 12 the start direction entry;
// every other code unchanged.
int ResolveDirectionCode(int code, int facingRight, int flying, int startEntry);
// The velocity of a resolved code at speed s: left, right, up and down, the diagonals at
// s / sqrt(2) on each axis; the vertical part only when flying; codes outside 2..11 do
// not move. The facing request only while the facing is not fixed (none for up and down).
cMoveVelocity DirectionVelocityOf(double speed, int code, int flying, int facingFixed);
// The velocity at the code's base angle plus angle (degrees): x = -cos a x s and, when
// flying, y = -sin a x s; requests as DirectionVelocityOf.
cMoveVelocity AngleVelocityOf(double speed, int code, int angle, int flying, int facingFixed);
// The velocity towards an offset (dx, dy) at speed t with the axes' disable flags; with
// run-until-reached the calls left become |u| / |t|, and with the anti-jitter flag a move
// of less than one call does not move at all. callsLeft is left alone otherwise.
cMoveVelocity TargetVelocityOf(double dx, double dy, double speed, int noX, int noY,
                               int facingFixed, int untilReached, int antiJitter,
                               int32_t& callsLeft);

// What the avoid-offscreen move reads of the screen: the character's screen rectangle,
// and per axis the scroll position and stage size (stage pixels), the automatic scroll
// speed and whether it is held at a limit.
struct cAvoidView {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  double scroll[2] = {};
  double scrollSpeed[2] = {};
  int32_t held[2] = {};
  double stageSize[2] = {};
};
// The velocity that keeps away from the watched screen edges (codes after resolution:
// 2 left, 3 right, 6 up, 7 down, the diagonals both); the vertical part only when flying.
cMoveVelocity AvoidOffscreenVelocityOf(int code, double speed, const cAvoidView& view,
                                       int flying);

// One axis of an inertial move: the inertial velocity grows by the new velocity per frame
// (times the turn factor when it points against the present inertial velocity) and is
// clamped to +-maximum. Returns whether the axis turned.
int InertiaStep(double& inertial, double velocity, double turnFactor, double maximum);

// The handlers of kinds 2 to 10.
void CmdStraightMove(cChara& chara, cCommandState& state);
void CmdGroundTurnMove(cChara& chara, cCommandState& state);
void CmdCircleMove(cChara& chara, cCommandState& state);
void CmdChargeMove(cChara& chara, cCommandState& state);
void CmdHomingMove(cChara& chara, cCommandState& state);
void CmdAvoidOffscreenMove(cChara& chara, cCommandState& state);
void CmdDisableMove(cChara& chara, cCommandState& state);
void CmdTurn(cChara& chara, cCommandState& state);
void CmdJump(cChara& chara, cCommandState& state);

