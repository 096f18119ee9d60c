#pragma once
// Volleys and formations: where the objects of one volley of a shot or summon command
// appear and with which velocity. Everything here works on plain values (the shooter's
// screen rectangle, the scroll position, the focus character's rectangle), so the shot
// command and the three summon commands share it and tables of cases can test it.
//
// Positions come out in the coordinates of the scroll position handed in: with the play
// field's scroll (field pixels) the objects are placed in field pixels, as shots are;
// with the scroll minus the field margin they come out in stage pixels, as the scene's
// summons take them. Angles are degrees: 0 points left, 90 up; a velocity of speed s at
// angle a is (-cos a x s, -sin a x s).

#include <cstdint>
#include <functional>

class cEdShot;

// 1 / sqrt(2), the diagonal factor of the formations.
extern const double kDiagonal;

enum {
  kFormationStraightA,
  kFormationStraightB,
  kFormationSpread,
  kFormationThunder,
  kFormationBurst,
  kFormationSurround,
  kFormationCount
};

// One object of a volley: built by the shot or summon command, filled by the formation.
struct cVolleyDesc {
  int32_t nIndex = 0;        // the volley number within the command
  double dSpeed = 0;         // pixels per frame
  int32_t nAngle = 0;        // angle offset, degrees
  int32_t nRange = 0;        // half blocks
  int32_t nLifetime = 0;     // tenths of a second
  double dVx = 0, dVy = 0;   // pixels per frame
  int32_t nX = 0, nY = 0;    // where the object is created
  int32_t nLineX = 0, nLineY = 0;
  int32_t nStepX = 0, nStepY = 0;        // from one object of a line to the next
  int32_t nRowStepX = 0, nRowStepY = 0;  // from one line to the next ("落雷")
  int32_t nWidth = 16, nHeight = 16;     // object size
  int32_t nOffsetX = 0, nOffsetY = 0;    // this volley's offsets
  int32_t nDir = 0;                      // resolved direction code
};

// What a formation reads besides the record and the descriptor.
struct cFormationView {
  // The shooter's screen rectangle (inclusive) and image size, and its facing.
  int32_t nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  int32_t nWidth = 0, nHeight = 0;
  int32_t bFacingRight = 0;
  // The scroll position.
  double dScrollX = 0, dScrollY = 0;
  // The focus of "落雷" and "包囲" (chosen by the record's aim origin): its screen
  // rectangle's left, top and its image size. Without a focus they fire nothing.
  int32_t bHasFocus = 0;
  int32_t nFocusLeft = 0, nFocusTop = 0, nFocusWidth = 0, nFocusHeight = 0;
  // The system option by which "落雷" ignores its spacing.
  int32_t bThunderCompat = 0;
};

// The angle from a point (in the scroll's coordinates) toward the shooter's target; it
// may set the descriptor's speed (the auto-scroll case).
using AimFunction = std::function<int(double x, double y, cVolleyDesc& desc)>;
// Receives every object of the volley: the descriptor with its spawn position and velocity.
using SpawnFunction = std::function<void(const cVolleyDesc& desc)>;

// The direction code after the facing: "前" 3 facing right else 2, "後" the reverse,
// "前Y" 7 or 6, "後Y" 6 or 7, "入力方向" from the stored input direction; others stay.
int ResolveShotDirection(int code, int facingRight, int storedInput);
// The angle of a resolved direction code (0 for codes without one).
int DirectionAngle(int code);
// The velocity of the given speed at an angle in degrees.
void VelocityAtAngle(double& vx, double& vy, double angle, double speed);
// The angle (degrees, rounded) from (x, y) toward a target centre; without a target 0
// facing left and 180 facing right.
int AimAngleAt(double x, double y, int hasTarget, double targetX, double targetY,
               int facingRight);
// The volley's offsets: base + i x step, negated facing right when the record mirrors it.
int32_t ShotOffsetX(const cEdShot& record, int index, int facingRight);
int32_t ShotOffsetY(const cEdShot& record, int index, int facingRight);
// Places a formation point on the shooter's outline at an angle: the descriptor's line
// start.
void PlaceOnOutline(cVolleyDesc& desc, const cFormationView& view, double angle);

// Runs the record's formation for one volley: the descriptor's direction, size, speed,
// angle offset and offsets are set by the caller. A formation outside the six fires
// nothing. aim is called only when the record aims at the target or rotates its
// formation; spawn once per object.
void RunFormation(const cEdShot& record, cVolleyDesc& desc, const cFormationView& view,
                  const AimFunction& aim, const SpawnFunction& spawn);
