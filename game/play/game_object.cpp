/*
 * Implements the shared geometry of cGameObject and the free helpers behind the movement commands.
 * Setup copies the base sizes into the current ones, and SetScale later rederives size and graphic
 * box from those bases, so successive scales never compound; ApplyScale then shifts x and calls
 * the virtual KeepFooting hook, and SetScale finishes with ScaleHitBoxes. Within this file each
 * position change ends in ClampPosX or ClampPosY, whose FinishX/FinishY refresh the far edge, the
 * hit boxes and the covered cells that TouchesBlock and the view and area tests read. The velocity
 * helpers take the time scale, speed limit and scroll speeds from the play field and its settings.
 */
#include "game/play/game_object.h"

#include <cmath>

#include "project/stage.h"

namespace {

// The coordinate is truncated to an integer first, then divided into 32-pixel cells: 330.7 becomes
// 330, and 330 >> 5 is cell 10, the first column of the stage proper.
int CellOf(double coordinate) { return static_cast<int>(coordinate) >> 5; }


}  // namespace

void cGameObject::Setup(int32_t key, int32_t computer, int32_t inputIndex, int32_t faction,
                        int32_t graphic, const ANIMEFRAME* const* frames, int startAnime,
                        int32_t graphicOffsetX, int32_t graphicOffsetY, int32_t baseWidth,
                        int32_t baseHeight, int32_t baseGraphicWidth,
                        int32_t baseGraphicHeight, int32_t facingRight, int moveKind,
                        int16_t clone) {
  m_nKey = key;
  m_nComputer = computer;
  m_nInputIndex = inputIndex;
  m_nFaction = faction;
  m_nGraphic = graphic;
  // Without a frame table the animator keeps whatever state it already had.
  if (frames != nullptr) {
    m_Animator.Build(frames);
    m_Animator.SetAnime(startAnime, true);
  }
  m_anBaseGraphicBox[0] = graphicOffsetX;
  m_anBaseGraphicBox[1] = graphicOffsetY;
  m_anBaseGraphicBox[2] = baseGraphicWidth;
  m_anBaseGraphicBox[3] = baseGraphicHeight;
  // The current box starts equal to the base box; SetScale always rescales from the base, never
  // from these current values.
  for (int i = 0; i < 4; ++i) m_anGraphicBox[i] = m_anBaseGraphicBox[i];
  m_nBaseWidth = m_nWidth = baseWidth;
  m_nBaseHeight = m_nHeight = baseHeight;
  m_bFacingRight = facingRight;
  m_nClone = clone;
  // The largest int32_t value stands for a lifetime without limit.
  m_nLifetime = 2147483647;
  m_dVx = m_dVy = 0;
  m_dMoveVx = m_dMoveVy = 0;
  m_bPresent = 0;
  m_bOnScreen = 0;
  m_bHidden = 0;
  // An unknown kind leaves m_bFlying and m_nBlockMode as they were before this call.
  SetMoveKind(moveKind);
}

void cGameObject::SetMoveKind(int kind) {
  switch (kind) {
    // Only kind 0 clears m_bFlying, so only walking objects receive gravity in ApplyGravity.
    case 0: m_bFlying = 0; m_nBlockMode = 1; break;
    case 1: m_bFlying = 1; m_nBlockMode = 0; break;
    case 2: m_bFlying = 1; m_nBlockMode = 1; break;
    case 3: m_bFlying = 1; m_nBlockMode = 2; break;
    default: break;
  }
}

void cGameObject::SetScale(double newScale, double oldScale) {
  if (newScale == oldScale) return;
  // Sizes are truncated: a base width of 25 at scale 1.5 gives 37.
  m_nWidth = static_cast<int32_t>(newScale * m_nBaseWidth);
  m_nHeight = static_cast<int32_t>(newScale * m_nBaseHeight);
  for (int i = 0; i < 4; ++i) {
    m_anGraphicBox[i] = static_cast<int32_t>(newScale * m_anBaseGraphicBox[i]);
  }
  // Runs after the new width is stored, so the clamp inside KeepCentreX uses the scaled size.
  ApplyScale(newScale, oldScale);
  ScaleHitBoxes(newScale);
}

void cGameObject::ApplyScale(double newScale, double oldScale) {
  if (newScale == oldScale) return;
  KeepCentreX(newScale, oldScale);
  KeepFooting(newScale, oldScale);
}

void cGameObject::KeepCentreX(double newScale, double oldScale) {
  // Moves x back by half the growth: base width 32 going from scale 1 to 2 gives x -= 16, so the
  // 64-pixel body keeps its centre. The half is integer division.
  m_dX -= (newScale - oldScale) * (m_nBaseWidth / 2);
  // Mode 2 clamps to the whole field, and ClampPosX also refreshes the far edge and cells.
  ClampPosX(2);
}

void cGameObject::FinishX() {
  // The far edge is inclusive: x 320 and width 32 give 351.
  m_dFarX = m_dX + m_nWidth - 1;
  UpdateHitBoxesX();
  m_anCell[kLeft] = CellOf(m_dX);
  m_anCell[kRight] = CellOf(m_dFarX);
}

void cGameObject::FinishY() {
  m_dFarY = m_dY + m_nHeight - 1;
  UpdateHitBoxesY();
  m_anCell[kTop] = CellOf(m_dY);
  m_anCell[kBottom] = CellOf(m_dFarY);
}

namespace {

// Where a clamp left an object on one axis.
enum ClampSide {
  kInside,
  kFieldLow, kFieldHigh,    // placed at the field's edge (mode 2)
  kStageLow, kStageHigh,    // outside the stage proper (mode 2)
  kScrollLow, kScrollHigh,  // outside the scroll range (modes 1 and 2)
  kClamped,                 // moved inside (modes 0 and 1)
};

// Clamps one axis's position for an object of the given size: mode 0 to the scroll
// range, 1 to the stage proper, 2 to the field.
ClampSide ClampOnAxis(double& pos, int size, const cScrollAxis& axis, int mode) {
  // Inclusive far edge; the upper limits below are exclusive, so a hit on one places the far edge
  // one pixel inside.
  const double far = pos + size - 1;
  // Mode 0 always returns kClamped, moved or not; when the object is larger than the range, the
  // low edge wins.
  if (mode == 0) {
    if (pos < axis.m_nMin) {
      pos = axis.m_nMin;
    } else if (far >= axis.m_nMax) {
      pos = axis.m_nMax - size;
    }
    return kClamped;
  }
  // In mode 1 an unmoved object falls through to the scroll-range tests below.
  if (mode == 1) {
    if (pos < axis.StageStart()) {
      pos = axis.StageStart();
      return kClamped;
    }
    if (far >= axis.StageEnd()) {
      pos = axis.StageEnd() - size;
      return kClamped;
    }
  } else if (mode == 2) {
    // Mode 2 checks the field edges first, then reports (without moving) whether the object is
    // outside the stage proper, and only then falls through to the scroll range.
    if (pos < 0) {
      pos = 0;
      return kFieldLow;
    }
    if (far >= axis.m_nExtent) {
      pos = axis.m_nExtent - size;
      return kFieldHigh;
    }
    if (pos < axis.StageStart()) return kStageLow;
    if (far >= axis.StageEnd()) return kStageHigh;
  } else {
    return kInside;
  }
  // Reached only by mode 1 without a clamp and by mode 2 inside the stage proper.
  if (pos < axis.m_nMin) return kScrollLow;
  if (far >= axis.m_nMax) return kScrollHigh;
  return kInside;
}

}  // namespace

// Codes: 0 inside the scroll range, 1 outside it, 2 outside the stage proper, 3 placed
// at the field's edge.
int cGameObject::ClampPosX(int mode) {
  // Indexed in ClampSide order. The X codes do not tell low from high, and a clamp in modes 0 or 1
  // reports 0, the same as inside.
  static const int kCodes[] = {0, 3, 3, 2, 2, 1, 1, 0};
  const int code = kCodes[ClampOnAxis(m_dX, m_nWidth, PlayField().X(), mode)];
  FinishX();
  return code;
}

// Codes by side: 3 field top, 6 field bottom, 2 above the stage, 5 below it, 1 above the
// scroll range, 4 below it, 0 inside.
int cGameObject::ClampPosY(int mode) {
  // The Y codes keep the side: in mode 2 an object whose far edge passes the field's extent is
  // placed at the edge and yields kFieldHigh, code 6.
  static const int kCodes[] = {0, 3, 6, 2, 5, 1, 4, 0};
  const int code = kCodes[ClampOnAxis(m_dY, m_nHeight, PlayField().Y(), mode)];
  FinishY();
  return code;
}

namespace {

// Symmetric cut to plus or minus the settings' maximum speed.
double LimitSpeed(double v) {
  const double limit = FieldSettings().dMaxSpeed;
  if (v > limit) return limit;
  if (v < -limit) return -limit;
  return v;
}

}  // namespace

int cGameObject::VelocityStepX(int mode) {
  // The cut velocity is stored, so the limit persists beyond this step.
  m_dVx = LimitSpeed(m_dVx);
  m_dX += m_dVx;
  return ClampPosX(mode);
}

int cGameObject::FallStep(int mode) {
  m_dVy = LimitSpeed(m_dVy);
  m_dY += m_dVy;
  return ClampPosY(mode);
}

void cGameObject::ApplyFriction(double& velocity, int enabled) const {
  if (!enabled) return;
  // Friction never reverses the motion: velocity 0.3 with friction 0.5 becomes -0.2 and is then
  // set to 0.
  if (velocity > 0) {
    velocity -= m_dFriction;
    if (velocity < 0) velocity = 0;
  } else if (velocity < 0) {
    velocity += m_dFriction;
    if (velocity > 0) velocity = 0;
  }
}

void cGameObject::UpdateScreenRect() {
  const cPlayField& field = PlayField();
  // Position and view are truncated separately: x 400.7, box offset 8 and view 320.2 give left 400
  // - 8 - 320 = 72; the right edge is then left + graphic width - 1.
  m_anScreenRect[kLeft] = static_cast<int32_t>(m_dX) - m_anGraphicBox[0] -
                          static_cast<int32_t>(field.X().m_dPos);
  m_anScreenRect[kRight] = m_anScreenRect[kLeft] + m_anGraphicBox[2] - 1;
  m_anScreenRect[kTop] = static_cast<int32_t>(m_dY) - m_anGraphicBox[1] -
                         static_cast<int32_t>(field.Y().m_dPos);
  m_anScreenRect[kBottom] = m_anScreenRect[kTop] + m_anGraphicBox[3] - 1;
}

int cGameObject::IsInView() const { return IsInViewAxes(0, 0); }

int cGameObject::IsInViewAxes(int ignoreX, int ignoreY) const {
  const cPlayField& field = PlayField();
  const double vx = field.X().m_dPos;
  const double vy = field.Y().m_dPos;
  // The view is 640 by 480 pixels from the scroll position; an ignore flag makes that axis pass
  // regardless.
  bool x = ignoreX || (m_dFarX >= vx && m_dX < vx + 640);
  bool y = ignoreY || (m_dFarY >= vy && m_dY < vy + 480);
  return x && y;
}

int cGameObject::IsInsideArea(int wholeField) const {
  const cPlayField& field = PlayField();
  if (wholeField) {
    return m_dX >= 0 && m_dFarX < field.X().m_nExtent && m_dY >= 0 &&
           m_dFarY < field.Y().m_nExtent;
  }
  return m_dX >= field.X().StageStart() && m_dFarX < field.X().StageEnd() &&
         m_dY >= field.Y().StageStart() && m_dFarY < field.Y().StageEnd();
}

int cGameObject::IsOutsideRemovalArea(const cEdStageParam& area) const {
  // An object on screen is never reported for removal.
  if (m_bOnScreen) return 0;
  const cPlayField& field = PlayField();
  const int viewX = static_cast<int>(field.X().m_dPos);
  const int viewY = static_cast<int>(field.Y().m_dPos);
  const int x = static_cast<int>(m_dX), farX = static_cast<int>(m_dFarX);
  const int y = static_cast<int>(m_dY), farY = static_cast<int>(m_dFarY);
  // Margins count in 32-pixel cells beyond the view: with m_nLeft 2 and view x 1000 the object
  // goes once its far edge is at 936 or less.
  if (area.m_bLeft && farX <= viewX - area.m_nLeft * 32) return 1;
  if (area.m_bRight && x >= viewX + area.m_nRight * 32 + 640) return 1;
  if (area.m_bTop && farY <= viewY - area.m_nTop * 32) return 1;
  if (area.m_bBottom && y >= viewY + area.m_nBottom * 32 + 480) return 1;
  // Touching the field border removes the object even when no side of the area is enabled.
  if (m_dX <= 0 || m_dFarX >= field.X().m_nExtent - 1) return 1;
  if (m_dY <= 0 || m_dFarY >= field.Y().m_nExtent - 1) return 1;
  return 0;
}

int cGameObject::OverlapsRange(double left, double top, double right, double bottom) const {
  return m_dX <= right && m_dFarX >= left && m_dY <= bottom && m_dFarY >= top;
}

int cGameObject::TouchesBlock() const {
  cPlayField& field = PlayField();
  const int corners[4][2] = {{m_anCell[kLeft], m_anCell[kTop]},
                             {m_anCell[kLeft], m_anCell[kBottom]},
                             {m_anCell[kRight], m_anCell[kTop]},
                             {m_anCell[kRight], m_anCell[kBottom]}};
  for (const auto& corner : corners) {
    // The four corners use the cells stored by the last FinishX and FinishY, so they reflect the
    // position only after both axes were clamped.
    cFieldCell& cell = field.blocks.At(corner[0], corner[1]);
    if (GetBlockHitType(cell, m_nFaction, field.blockSubject) != 0) return 1;
  }
  return 0;
}

// Example: a 100, size 32 gives half 16, centre 116 and body 100 to 132; back 0, front 20 give the
// band 116 to 152, which meets a target band 140 to 180 with margin 0, so the result is 1.
int cGameObject::BandOverlap(int a, int size, int c, int d, int margin, int back, int front,
                             int wholeBody) {
  const int half = size / 2;
  const int centre = a + half;
  const int left = centre - half;
  const int right = centre + half;
  // A positive reach extends from the body edge; a zero or negative reach is measured from the
  // centre instead.
  int lower = (back > 0 ? left : centre) - back;
  int upper = (front > 0 ? right : centre) + front;
  // Without this, both reaches 0 would shrink the band to the centre point alone.
  if (wholeBody && back == 0 && front == 0) {
    lower = left;
    upper = right;
  }
  // The margin narrows the other band at both ends before the inclusive overlap test.
  return lower <= d - margin && upper >= c + margin;
}

// ---------------------------------------------------------------------------------------

namespace {

double ImpactPart(double c, double t) {
  // Solves t·v² + v = 32·c for v; with t 1 and c 1 this gives (√129 − 1) / 2, about 5.18, and c −1
  // gives the mirrored −5.18.
  if (c > 0) return (std::sqrt(1 + 128 * t * c) - 1) / (2 * t);
  if (c < 0) return -(std::sqrt(1 - 128 * t * c) - 1) / (2 * t);
  return 0;
}

// The velocity that meets a target moving with the screen at (sx, sy) at the ground
// speed of (vx, vy), solved for the axis with the larger distance (major) first. False,
// with the straight velocity or only the major axis replaced, where a denominator is zero
// or there is no meeting point.
bool InterceptOnAxis(double& major, double& minor, double dMajor, double dMinor,
                     double fromMajor, double toMajor, double sMajor, double sMinor,
                     double speed2) {
  // r is the square of (dMajor·sMinor − dMinor·sMajor), the part of the scroll across the line to
  // the target.
  const double r = dMajor * dMajor * sMinor * sMinor + dMinor * dMinor * sMajor * sMajor -
                   2 * dMajor * dMinor * sMajor * sMinor;
  const double d2 = dMajor * dMajor;
  // The major axis has the larger distance, so a zero here means both distances are zero.
  if (d2 == 0) return false;
  const double w = dMinor * dMinor / d2 + 1;
  if (w == 0) return false;
  const double y = (2 * sMajor * dMinor * dMinor - 2 * dMinor * dMajor * sMinor) / d2;
  // A target that the scroll carries away faster than the mover can go has no meeting
  // point: the straight velocity stays.
  const double discriminant = y * y - 4 * w * (r / d2 - speed2);
  if (!(discriminant >= 0)) return false;
  // The root on the side of the target.
  const double root = std::sqrt(discriminant);
  // Root of w·m² − y·m + (r/d2 − speed2) = 0 for the new major velocity m, taking the sign of the
  // major distance.
  const double newMajor = (y + (dMajor < 0 ? -root : root)) / (2 * w);
  const double denominator = sMajor - newMajor;
  // Stored before the checks below, so a false return from here on has replaced the major axis
  // only.
  major = newMajor;
  if (denominator == 0) return false;
  // tau is the time to meet along the major axis, the major gap divided by the closing speed.
  const double tau = (fromMajor - toMajor) / denominator;
  if (tau == 0) return false;
  // The minor velocity that closes the minor gap in the same time while the target drifts at
  // sMinor.
  minor = (dMinor + tau * sMinor) / tau;
  return true;
}

bool InterceptVelocity(double& vx, double& vy, double dx, double dy, double fromX,
                       double fromY, double toX, double toY, double sx, double sy) {
  const double speed2 = vx * vx + vy * vy;
  // Ties choose y as the major axis.
  if (std::fabs(dy) >= std::fabs(dx)) {
    return InterceptOnAxis(vy, vx, dy, dx, fromY, toY, sy, sx, speed2);
  }
  return InterceptOnAxis(vx, vy, dx, dy, fromX, toX, sx, sy, speed2);
}

}  // namespace

void CalcImpactVelocity(double& vx, double& vy, int8_t impact, double dx, double dy) {
  // Impact 0 leaves the velocities untouched; a zero direction stops the object.
  if (impact == 0) return;
  const double s = std::fabs(dx) + std::fabs(dy);
  if (s == 0) {
    vx = 0;
    vy = 0;
    return;
  }
  const double t = FieldSettings().dTime;
  // The direction is split by |dx| + |dy|, so the two parts of impact 4 towards (3, −1) are 3 and
  // −1 before conversion.
  vx = ImpactPart(impact * dx / s, t);
  vy = ImpactPart(impact * dy / s, t);
}

int CalcAimVelocity(double& vx, double& vy, int& direction, const cGameObject* mover,
                    double fromX, double fromY, double toX, double toY, double speed,
                    int inverse, int noDiagonal, int reportReach) {
  const cPlayField& field = PlayField();
  const double sx = field.X().RunningAutoSpeed();
  const double sy = field.Y().RunningAutoSpeed();
  const double dx = toX - fromX;
  const double dy = toY - fromY;
  vx = 0;
  vy = 0;
  // A negative speed with noDiagonal takes the straight branch, where it points the vector away
  // from the target.
  const bool flee = speed < 0 && !noDiagonal;
  if (flee) {
    // 1/√2 keeps the diagonal escape at |speed|; equal coordinates count as from ≥ to, so they
    // move in the positive direction.
    const double part = std::fabs(speed) * 0.7071067811865476;
    vx = fromX >= toX ? part : -part;
    vy = fromY >= toY ? part : -part;
  } else {
    double d = std::sqrt(dx * dx + dy * dy);
    // Equal points give zero velocity instead of a division by zero.
    if (d == 0) d = 1;
    vx = speed * dx / d;
    vy = speed * dy / d;
  }
  bool fallback = false;
  // With the compatibility option the scroll speed is added for every mover, a null one included.
  if (field.settings.bAutoScrollCompat) {
    vx += sx;
    vy += sy;
  } else if (mover != nullptr) {
    const bool synced = mover->m_bScrollSync != 0;
    enum { kNothing, kSubtract, kIntercept } correction = kNothing;
    // An unsynced mover subtracts the scroll unless it flees without inverse; a synced one fleeing
    // subtracts, a synced one aiming intercepts, and a synced one with inverse gets no correction.
    if (!synced) {
      correction = (!flee || inverse) ? kSubtract : kNothing;
    } else if (!inverse) {
      correction = flee ? kSubtract : kIntercept;
    }
    if (correction == kSubtract) {
      vx -= sx;
      vy -= sy;
    } else if (correction == kIntercept && (sx != 0 || sy != 0)) {
      fallback = !InterceptVelocity(vx, vy, dx, dy, fromX, fromY, toX, toY, sx, sy);
    }
  }
  // Direction follows the final vx.
  direction = vx > 0 ? 2 : (vx < 0 ? 1 : 0);
  // Flight and a failed intercept never report reaching the target.
  if (flee || fallback) return 0;
  // Reached when both distances are below |speed|: speed 4 with dx 3, dy −2 returns 1.
  if (reportReach && std::fabs(dx) < std::fabs(speed) && std::fabs(dy) < std::fabs(speed)) {
    return 1;
  }
  return 0;
}

namespace {

int Homing(double& v, double& other, int& direction, const cGameObject* mover, double from,
           double to, double speed, int skipCarry, int reportReach, int axis) {
  // Equal positions count as the target being to the left: direction 1, v −speed.
  if (from >= to) {
    direction = 1;
    v = -speed;
  } else {
    direction = 2;
    v = speed;
  }
  other = 0;
  const cPlayField& field = PlayField();
  // Unlike CalcAimVelocity, the scroll is carried only for a synced mover and only under the
  // compatibility option.
  if (!skipCarry && mover != nullptr && mover->m_bScrollSync &&
      field.settings.bAutoScrollCompat) {
    v += field.axis[axis].RunningAutoSpeed();
  }
  // Strictly more than the remaining gap: speed 5 at distance 5 is not yet a reach.
  return reportReach && std::fabs(speed) > std::fabs(from - to);
}

}  // namespace

int HomingVelocityX(double& v, double& other, int& direction, const cGameObject* mover,
                    double from, double to, double speed, int skipCarry, int reportReach) {
  return Homing(v, other, direction, mover, from, to, speed, skipCarry, reportReach, 0);
}

int HomingVelocityY(double& v, double& other, int& direction, const cGameObject* mover,
                    double from, double to, double speed, int skipCarry, int reportReach) {
  int result = Homing(v, other, direction, mover, from, to, speed, skipCarry, reportReach, 1);
  // Cleared because direction describes horizontal movement, which this axis does not set.
  direction = 0;
  return result;
}

namespace {

constexpr double kRadian = 0.017453292519943295;

void AdvancePhase(double& phase, double step) {
  const double period = FieldSettings().dTime * 360;
  phase += step;
  // Wraps at most once: with T 1 the period is 360, and phase 350 plus step 20 becomes 10.
  if (phase >= period) phase -= period;
}

}  // namespace

// The rate of change of amplitude·sin(k·theta) over the frame time, taken at the phase before it
// advances: amplitude 10, rate 90, phase 0, T 1 give 10 · π/2 ≈ 15.7.
double WaveStep(double amplitude, double rate, double& phase, double phaseStep,
                double offset) {
  const double t = FieldSettings().dTime;
  const double k = rate * kRadian;
  const double theta = phase / t + offset;
  const double result = amplitude * k * std::cos(k * theta) / t;
  AdvancePhase(phase, phaseStep);
  return result;
}

// The second derivative of the same wave, divided by the settings' squared time value; at phase 0
// the sine is 0, so the result is 0.
double WaveVelocity(double amplitude, double rate, double& phase, double phaseStep,
                    double offset) {
  const double t = FieldSettings().dTime;
  const double k = rate * kRadian;
  const double theta = phase / t + offset;
  const double result = -amplitude * k * k * std::sin(k * theta) / FieldSettings().dTime2;
  AdvancePhase(phase, phaseStep);
  return result;
}

double PerSecToPerFrame(double value) {
  // Divides by the time scale and by 60: 120 with T 1 gives 2.
  return value / FieldSettings().dTime * 0.016666666666666666;
}

// A percentage over the squared time value: 50 with dTime2 1 gives 0.5.
double PercentSpeed(double value) { return value * 0.01 / FieldSettings().dTime2; }
