/*
 * Computes where each object of one volley appears and how it moves, for six formations picked
 * from a table by the record's formation index. RunFormation checks the index and calls one
 * formation. Each formation builds a Frame from the view, the descriptor and the record, then sets
 * the descriptor's line start, per-object step and velocity. It adds the volley offsets and passes
 * the same descriptor to spawn once per object, with only nX and nY (and, for fanned or circled
 * formations, the velocity) changed between calls. Only the two straight formations and the spread
 * formation call aim.
 */
#include "game/flow/formations.h"

#include <cmath>

#include "project/command.h"
#include "project/move_shot.h"

// Scales both axes of a diagonal step or velocity so that its length matches the straight one: a
// speed of 4 becomes about 2.83 on each axis.
const double kDiagonal = 1 / std::sqrt(2.0);

namespace {

// Turns degrees into radians for std::sin and std::cos; kToDegrees turns the radians from
// std::atan2 back into degrees.
constexpr double kDegree = 0.017453292519943295;
constexpr double kToDegrees = 57.29577951308232;

// Truncates toward zero, so negative values move up: -2.7 becomes -2, 2.7 becomes 2.
int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// The values every formation reads, in the names of the placement rules.
struct Frame {
  // L, T, R, B are the shooter's inclusive screen rectangle, W and H its image size, sx and sy the
  // scroll, n the object count, w and h the object size, and s the speed; q is always half of g.
  double L, T, R, B;
  int W, H;
  double sx, sy;
  int n;
  int w, h;
  double g, q;  // p1 x 16, p1 x 8
  double s;
};

Frame FrameOf(const cEdShot& record, const cVolleyDesc& desc, const cFormationView& view) {
  Frame f;
  f.L = view.nLeft;
  f.T = view.nTop;
  f.R = view.nRight;
  f.B = view.nBottom;
  f.W = view.nWidth;
  f.H = view.nHeight;
  f.sx = view.dScrollX;
  f.sy = view.dScrollY;
  // A negative count becomes 0, so the loops below spawn nothing and Burst and Surround return
  // early.
  f.n = record.m_nCount < 0 ? 0 : record.m_nCount;
  f.w = desc.nWidth;
  f.h = desc.nHeight;
  f.g = record.m_anFormationParam[0] * 16.0;
  f.q = record.m_anFormationParam[0] * 8.0;
  f.s = desc.dSpeed;
  return f;
}

// The line of "直進A" without an angle, for n objects; false for a code without a line
// (the descriptor keeps its position and velocity).
bool PlaceLine(cVolleyDesc& d, const Frame& f, int n) {
  const double K = kDiagonal;
  const int w2 = f.w >> 1, h2 = f.h >> 1, W2 = f.W >> 1, H2 = f.H >> 1;
  // across counts the gaps between n objects; yMid and xMid pull the start back by half the line
  // so it is centred on the shooter. With n = 3, p1 = 1 (g 16, q 8) and h = 16: across x q + n x
  // h2 = 16 + 24 = 40, half of the span 2 x 32 + 16 = 80.
  const double across = (n - 1);
  const double yMid = f.sy + f.T + H2 - across * f.q - n * h2;
  const double xMid = f.sx + f.L + W2 - across * f.q - n * w2;
  // The diagonal starts sit off the shooter's centre by kDiagonal times the half sizes, x8 on the
  // left side and x10 on the right, y8base above and y9base below; yShift and the x term pull them
  // back along the diagonal so the line is centred.
  const double x8 = std::trunc(std::trunc(f.sx) + f.L + W2 + (1 - W2 - w2) * K - w2) -
                    K * across * (f.q + w2);
  const double x10 =
      std::trunc(std::trunc(f.sx) + f.L + W2 + K * (f.R + w2 - W2 - f.L + 1) - w2) -
      K * across * (f.q + w2);
  const double y8base = std::trunc(std::trunc(f.sy) + f.T + H2 - K * (H2 + h2) - h2);
  const double y9base =
      std::trunc(std::trunc(f.sy) + f.T + H2 + K * (f.B + h2 - f.T - H2 + 1) - h2);
  const double yShift = K * across * (h2 + f.q);
  double x, y, vx, vy;
  int stepX, stepY;
  // Codes 2 and 3 lay a column just outside the left or right edge that moves left or right. Codes
  // 6 and 7 lay a row above or below that moves up or down. Codes 8 to 11 lay diagonal lines
  // moving up-left, down-left, up-right and down-right.
  switch (d.nDir) {
    case 2:
    case 3:
      x = d.nDir == 2 ? f.L + f.sx + 1 - f.w : f.sx + f.R + 1;
      y = yMid;
      stepX = 0;
      stepY = Trunc(f.g + f.h);
      vx = d.nDir == 2 ? -f.s : f.s;
      vy = 0;
      break;
    case 6:
    case 7:
      x = xMid;
      y = d.nDir == 6 ? f.sy + f.T - f.h : f.sy + f.B + 1;
      stepX = Trunc(f.g + f.w);
      stepY = 0;
      vx = 0;
      vy = d.nDir == 6 ? -f.s : f.s;
      break;
    case 8:
      x = x8;
      y = y8base + yShift;
      stepX = Trunc(K * (f.g + f.w));
      stepY = Trunc(K * (-f.g - f.h));
      vx = -K * f.s;
      vy = -K * f.s;
      break;
    case 9:
      x = x8;
      y = y9base - yShift;
      stepX = Trunc(K * (f.g + f.w));
      stepY = Trunc(K * (f.g + f.h));
      vx = -K * f.s;
      vy = K * f.s;
      break;
    case 10:
      x = x10;
      y = y8base - yShift;
      stepX = Trunc(K * (f.g + f.w));
      stepY = Trunc(K * (f.g + f.h));
      vx = K * f.s;
      vy = -K * f.s;
      break;
    case 11:
      x = x10;
      y = y9base + yShift;
      stepX = Trunc(K * (f.g + f.w));
      stepY = Trunc(K * (-f.g - f.h));
      vx = K * f.s;
      vy = K * f.s;
      break;
    default:
      return false;
  }
  d.nLineX = Trunc(x);
  d.nLineY = Trunc(y);
  d.nStepX = stepX;
  d.nStepY = stepY;
  d.dVx = vx;
  d.dVy = vy;
  return true;
}

// The shooter's centre in the scroll's coordinates.
double CentreX(const Frame& f) { return f.L + (f.W >> 1) + f.sx; }
double CentreY(const Frame& f) { return f.T + (f.H >> 1) + f.sy; }

void AddOffsets(cVolleyDesc& d) {
  d.nLineX += d.nOffsetX;
  d.nLineY += d.nOffsetY;
}

// Walks from the line start by the step n times, writing each position into the shared descriptor
// before spawn sees it.
void SpawnLine(cVolleyDesc& d, int n, const SpawnFunction& spawn) {
  int32_t x = d.nLineX, y = d.nLineY;
  for (int i = 0; i < n; ++i) {
    d.nX = x;
    d.nY = y;
    spawn(d);
    x += d.nStepX;
    y += d.nStepY;
  }
}

// The angle of the first step of a rotated formation: aimed from the shooter's centre
// (plus the offsets), or the code's angle; both with the angle offset.
double OutlineAngle(const cEdShot& record, cVolleyDesc& d, const Frame& f,
                    const AimFunction& aim) {
  // Aiming measures from the shooter's centre moved by the volley offsets, because that is where
  // the line will sit once AddOffsets runs.
  if (record.m_bAimAtTarget) {
    return aim(CentreX(f) + d.nOffsetX, CentreY(f) + d.nOffsetY, d) + d.nAngle;
  }
  return d.nAngle + DirectionAngle(d.nDir);
}

// The velocity at angle c + the angle offset, c aimed from the first object's centre or
// the code's angle.
void AimedVelocity(const cEdShot& record, cVolleyDesc& d, const AimFunction& aim) {
  const double c = record.m_bAimAtTarget
                       ? aim(d.nLineX + (d.nWidth >> 1), d.nLineY + (d.nHeight >> 1), d)
                       : DirectionAngle(d.nDir);
  VelocityAtAngle(d.dVx, d.dVy, c + d.nAngle, d.dSpeed);
}

// With no angle and no aim, PlaceLine's axis-aligned line and velocity stand. With an angle or aim
// but m_bAngleMovesOrigin clear, the line stays and only the velocity turns. With it set, the
// start moves to the outline point at the angle and the line is laid across the travel.
void FormationStraightA(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
               const AimFunction& aim, const SpawnFunction& spawn) {
  const Frame f = FrameOf(record, d, view);
  if (d.nAngle == 0 && !record.m_bAimAtTarget) {
    PlaceLine(d, f, f.n);
    AddOffsets(d);
  } else if (!record.m_bAngleMovesOrigin) {
    PlaceLine(d, f, f.n);
    AddOffsets(d);
    AimedVelocity(record, d, aim);
  } else {
    double c = OutlineAngle(record, d, f, aim);
    PlaceOnOutline(d, view, c);
    AddOffsets(d);
    if (record.m_bAimAtTarget) {
      c = aim(d.nLineX + (f.w >> 1), d.nLineY + (f.h >> 1), d) + d.nAngle;
    }
    const double S = std::sin(c * kDegree), C = std::cos(c * kDegree);
    const double across = f.n - 1;
    double x = d.nLineX, y = d.nLineY;
    // Both branches give a step perpendicular to the velocity (-C, -S) and centre the line on the
    // outline point. At c = 90 (up), S = 1 and C = 0: x moves left by (q + w/2) x (n - 1), and the
    // step is (g + w, 0).
    if ((S >= 0 && C >= 0) || (S < 0 && C < 0)) {
      x -= S * (f.q + f.w / 2) * across;
      d.nStepX = Trunc(S * (f.g + f.w));
      y += C * (f.q + f.h / 2) * across;
      d.nStepY = Trunc(C * (-f.g - f.h));
    } else {
      x += S * (f.q + f.w / 2) * across;
      d.nStepX = Trunc(S * (-f.g - f.w));
      y -= C * (f.q + f.h / 2) * across;
      d.nStepY = Trunc(C * (f.g + f.h));
    }
    d.nLineX = Trunc(x);
    d.nLineY = Trunc(y);
    d.dVx = -C * f.s;
    d.dVy = -S * f.s;
  }
  SpawnLine(d, f.n, spawn);
}

// A column rising from the shooter's bottom edge, starting just outside the left or right side
// chosen by the code, or for 6 and 7 by the facing. PlaceLine is called only for the code's
// velocity; its line start is overwritten below.
void FormationStraightB(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
               const AimFunction& aim, const SpawnFunction& spawn) {
  const Frame f = FrameOf(record, d, view);
  PlaceLine(d, f, f.n);  // for the velocity of the code
  const double left = f.L + f.sx + 1 - f.w, right = f.sx + f.R + 1;
  switch (d.nDir) {
    case 2: case 8: case 9: d.nLineX = Trunc(left); break;
    case 3: case 10: case 11: d.nLineX = Trunc(right); break;
    case 6: case 7: d.nLineX = Trunc(view.bFacingRight ? right : left); break;
    default: break;
  }
  // The lowest object's bottom lines up with the shooter's bottom, and the step of -(g + h) stacks
  // the others upward.
  d.nLineY = Trunc(f.sy + f.B - f.h + 1);
  d.nStepX = 0;
  d.nStepY = Trunc(-f.g - f.h);
  AddOffsets(d);
  if (d.nAngle != 0 || record.m_bAimAtTarget) AimedVelocity(record, d, aim);
  SpawnLine(d, f.n, spawn);
}

// Every object starts at one point and only the velocities fan out, p1 degrees apart (p1 unscaled
// here), centred on the aimed or code angle plus the angle offset.
void FormationSpread(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
            const AimFunction& aim, const SpawnFunction& spawn) {
  const Frame f = FrameOf(record, d, view);
  const int w2 = f.w >> 1, h2 = f.h >> 1;
  if (record.m_bAngleMovesOrigin) {
    PlaceOnOutline(d, view, OutlineAngle(record, d, f, aim));
  } else {
    switch (d.nDir) {
      case 2:
      case 3:
        d.nLineX = Trunc(d.nDir == 2 ? f.sx + f.L - f.w + 1 : f.sx + f.R + 1);
        d.nLineY = Trunc(f.sy + f.T + (f.H >> 1) - h2);
        break;
      case 6:
      case 7:
        d.nLineX = Trunc(f.sx + f.L + (f.W >> 1) - w2);
        d.nLineY = Trunc(d.nDir == 6 ? f.sy + f.T - f.h : f.sy + f.B + 1);
        break;
      default:
        PlaceLine(d, f, 1);
        break;
    }
  }
  AddOffsets(d);
  const double c = record.m_bAimAtTarget
                       ? aim(d.nLineX + w2, d.nLineY + h2, d)
                       : DirectionAngle(d.nDir);
  const double p1 = record.m_anFormationParam[0];
  // half is the middle index: with n = 4 it is 1.5, so p1 = 10 gives c - 15, c - 5, c + 5, c + 15;
  // with n = 3 it is 1, giving c - 10, c, c + 10.
  const double half = (f.n & 1) ? (f.n >> 1) : (f.n >> 1) - 0.5;
  double angle = c + d.nAngle - p1 * half;
  d.nX = d.nLineX;
  d.nY = d.nLineY;
  for (int i = 0; i < f.n; ++i) {
    VelocityAtAngle(d.dVx, d.dVy, angle, d.dSpeed);
    spawn(d);
    angle += p1;
  }
}

// Lines come from the edge of the 640 by 480 area at the scroll toward the focus character. For 2,
// 3, 6 and 7 they start at the edge opposite the travel, aligned with the focus centre. For
// diagonals they start where the diagonal through the focus centre meets whichever edge it reaches
// first.
void FormationThunder(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
             const AimFunction& /*aim*/, const SpawnFunction& spawn) {
  if (!view.bHasFocus) return;
  const Frame f = FrameOf(record, d, view);
  const double K = kDiagonal;
  // With the compat option the spacing is dropped and objects follow each other end to end.
  const double g = view.bThunderCompat ? 0 : f.g;
  const double cx = view.nFocusLeft + (view.nFocusWidth >> 1);
  const double cy = view.nFocusTop + (view.nFocusHeight >> 1);
  const double s = f.s;
  double x, y;
  switch (d.nDir) {
    case 2:
    case 3:
      x = d.nDir == 2 ? f.sx + 640 - f.w : f.sx;
      y = f.sy + view.nFocusTop + (view.nFocusHeight >> 1) - (f.h >> 1);
      d.nStepX = Trunc(d.nDir == 2 ? -f.w - g : f.w + g);
      d.nStepY = 0;
      d.dVx = d.nDir == 2 ? -s : s;
      d.dVy = 0;
      break;
    case 6:
    case 7:
      x = f.sx + view.nFocusLeft + (view.nFocusWidth >> 1) - (f.w >> 1);
      y = d.nDir == 6 ? f.sy + 480 - f.h : f.sy;
      d.nStepX = 0;
      d.nStepY = Trunc(d.nDir == 6 ? -f.h - g : f.h + g);
      d.dVx = 0;
      d.dVy = d.nDir == 6 ? -s : s;
      break;
    case 8: {
      const double a = 640 - cx, b = 480 - cy;
      // a and b are the distances from the focus centre to the right and bottom edges; the smaller
      // one decides which edge the diagonal reaches first.
      if (a < b) {
        x = f.sx + 640 - f.w;
        y = f.sy + cy + a - f.h;
      } else {
        x = f.sx + cx + b - f.w;
        y = f.sy + 480 - f.h;
      }
      break;
    }
    case 9: {
      const double a = 640 - cx, b = cy;
      if (a < b) {
        x = f.sx + 640 - f.w;
        y = f.sy + cy - a;
      } else {
        x = f.sx + cx + b - f.w;
        y = f.sy;
      }
      break;
    }
    case 10: {
      const double a = cx, b = 480 - cy;
      if (a < b) {
        x = f.sx;
        y = f.sy + cy + a - f.h;
      } else {
        x = f.sx + cx - b;
        y = f.sy + 480 - f.h;
      }
      break;
    }
    case 11: {
      const double a = cx, b = cy;
      if (a < b) {
        x = f.sx;
        y = f.sy + cy - a;
      } else {
        x = f.sx + cx - b;
        y = f.sy;
      }
      break;
    }
    default:
      return;
  }
  // Only codes 8 to 11 get here with nDir >= 8, since other codes returned above; their steps and
  // velocities share one form, with signs from the code.
  if (d.nDir >= 8) {
    // Diagonals travel left for 8 and 9, up for 8 and 10.
    const int sxSign = d.nDir <= 9 ? -1 : 1;
    const int sySign = (d.nDir == 8 || d.nDir == 10) ? -1 : 1;
    d.nStepX = Trunc(K * (sxSign * (f.w + g)));
    d.nStepY = Trunc(K * (sySign * (f.h + g)));
    d.dVx = sxSign * K * s;
    d.dVy = sySign * K * s;
  }
  // Lines across the travel, centred on the focus. Fewer than one line counts as one.
  const int lines = record.m_anFormationParam[1] < 1 ? 1 : record.m_anFormationParam[1];
  const int32_t apart = record.m_anFormationParam[2] * 16;
  d.nRowStepX = d.nRowStepY = 0;
  if (lines >= 2) {
    // back centres the lines on the focus. With apart = 32, 2 lines shift back 16 and sit at -16
    // and +16; 3 lines shift back 32 and sit at -32, 0 and +32.
    const int32_t back = ((lines - 1) >> 1) * apart + ((lines & 1) ? 0 : apart / 2);
    const int32_t kApart = Trunc(K * apart), kBack = Trunc(K * back);
    switch (d.nDir) {
      case 2: case 3: d.nRowStepY = apart; y -= back; break;
      case 6: case 7: d.nRowStepX = apart; x -= back; break;
      case 8: case 11:
        d.nRowStepX = kApart; d.nRowStepY = -kApart; x -= kBack; y += kBack;
        break;
      default:  // 9, 10
        d.nRowStepX = kApart; d.nRowStepY = kApart; x -= kBack; y -= kBack;
        break;
    }
  }
  // An angle offset turns only the velocity; positions and steps keep the code's direction.
  if (d.nAngle != 0) VelocityAtAngle(d.dVx, d.dVy, DirectionAngle(d.nDir) + d.nAngle, s);
  d.nLineX = Trunc(x);
  d.nLineY = Trunc(y);
  AddOffsets(d);
  // Every object index is spawned on every line, with positions computed from the indices rather
  // than walked.
  for (int i = 0; i < f.n; ++i) {
    for (int line = 0; line < lines; ++line) {
      d.nX = d.nLineX + i * d.nStepX + line * d.nRowStepX;
      d.nY = d.nLineY + i * d.nStepY + line * d.nRowStepY;
      spawn(d);
    }
  }
}

// Every object starts at the shooter's centre plus offsets, and the velocities split the circle
// evenly: n = 4 from angle 0 gives 0, 90, 180 and 270.
void FormationBurst(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
           const AimFunction& /*aim*/, const SpawnFunction& spawn) {
  const Frame f = FrameOf(record, d, view);
  if (f.n <= 0) return;
  d.nX = d.nLineX = Trunc(f.L + (f.W >> 1) + f.sx - (f.w >> 1)) + d.nOffsetX;
  d.nY = d.nLineY = Trunc(f.T + (f.H >> 1) + f.sy - (f.h >> 1)) + d.nOffsetY;
  const double c = DirectionAngle(d.nDir) + d.nAngle;
  for (int i = 0; i < f.n; ++i) {
    VelocityAtAngle(d.dVx, d.dVy, c + i * (360.0 / f.n), d.dSpeed);
    spawn(d);
  }
}

// Objects sit on a circle of radius p1 x 16 around the focus centre, and each moves toward that
// centre because its velocity is the negated direction of its offset.
void FormationSurround(const cEdShot& record, cVolleyDesc& d, const cFormationView& view,
              const AimFunction& /*aim*/, const SpawnFunction& spawn) {
  const Frame f = FrameOf(record, d, view);
  if (!view.bHasFocus || f.n <= 0) return;
  const double radius = record.m_anFormationParam[0] * 16.0;
  d.nLineX = Trunc(view.nFocusLeft + (view.nFocusWidth >> 1) + f.sx - (f.w >> 1)) + d.nOffsetX;
  d.nLineY = Trunc(view.nFocusTop + (view.nFocusHeight >> 1) + f.sy - (f.h >> 1)) + d.nOffsetY;
  const double start = DirectionAngle(d.nDir) + d.nAngle;
  for (int i = 0; i < f.n; ++i) {
    const double u = (start + i * (360.0 / f.n)) * kDegree;
    d.nX = d.nLineX + Trunc(radius * std::cos(u) + 0.5);
    d.nY = d.nLineY + Trunc(radius * std::sin(u) + 0.5);
    d.dVx = -std::cos(u) * f.s;
    d.dVy = -std::sin(u) * f.s;
    spawn(d);
  }
}

using Formation = void (*)(const cEdShot&, cVolleyDesc&, const cFormationView&,
                           const AimFunction&, const SpawnFunction&);
// The order must follow the formation enum, because the record's formation index picks the entry.
const Formation kFormations[kFormationCount] = {
    FormationStraightA, FormationStraightB, FormationSpread,
    FormationThunder,   FormationBurst,     FormationSurround};

}  // namespace

int ResolveShotDirection(int code, int facingRight, int storedInput) {
  switch (code) {
    case 0: return facingRight ? 3 : 2;
    case 1: return facingRight ? 2 : 3;
    case 4: return facingRight ? 7 : 6;
    case 5: return facingRight ? 6 : 7;
    case 12: return MapSourceId(storedInput, facingRight);
    default: return code;
  }
}

int DirectionAngle(int code) {
  switch (code) {
    case 2: return 0;
    case 3: return 180;
    case 6: return 90;
    case 7: return 270;
    case 8: return 45;
    case 9: return 315;
    case 10: return 135;
    case 11: return 225;
    default: return 0;
  }
}

void VelocityAtAngle(double& vx, double& vy, double angle, double speed) {
  vx = -std::cos(angle * kDegree) * speed;
  vy = -std::sin(angle * kDegree) * speed;
}

// Adding 180 brings atan2's result into the left-is-0 convention. A target straight to the right
// gives 0 + 180 = 180; one straight to the left gives 180 + 180 = 360, the same direction as 0.
int AimAngleAt(double x, double y, int hasTarget, double targetX, double targetY,
               int facingRight) {
  if (!hasTarget) return facingRight ? 180 : 0;
  return Trunc(std::atan2(targetY - y, targetX - x) * kToDegrees + 180 + 0.5);
}

// Each clone index adds the per-clone step: base 8, step 4 gives 8, 12, 16. Facing right with the
// flip flag negates the whole sum.
int32_t ShotOffsetX(const cEdShot& record, int index, int facingRight) {
  const int32_t v = record.m_nOriginX + index * record.m_nOriginXPerClone;
  return facingRight && record.m_bFlipOriginX ? -v : v;
}

int32_t ShotOffsetY(const cEdShot& record, int index, int facingRight) {
  const int32_t v = record.m_nOriginY + index * record.m_nOriginYPerClone;
  return facingRight && record.m_bFlipOriginY ? -v : v;
}

// The point is the shooter's centre plus (r sin b + t cos b, t sin b - r cos b), minus half the
// object, with b the angle turned by 225 degrees. When r equals t this is a circle of radius r x
// sqrt 2, and angle 0 puts the point that far left of the centre, angle 90 that far above.
void PlaceOnOutline(cVolleyDesc& d, const cFormationView& view, double angle) {
  const double K = kDiagonal;
  const int w2 = d.nWidth >> 1, h2 = d.nHeight >> 1;
  const int W2 = view.nWidth >> 1, H2 = view.nHeight >> 1;
  const double r = K * (view.nBottom + h2 - view.nTop - H2 + 1);
  const double t = K * (w2 + view.nRight - view.nLeft - W2 + 1);
  const double b = (angle + 225) * kDegree;
  d.nLineX = Trunc(view.nLeft + W2 + view.dScrollX + r * std::sin(b) + t * std::cos(b) - w2);
  d.nLineY = Trunc(view.nTop + H2 + view.dScrollY + t * std::sin(b) - r * std::cos(b) - h2);
}

// An index outside the table spawns nothing and leaves the descriptor as the caller built it.
void RunFormation(const cEdShot& record, cVolleyDesc& desc, const cFormationView& view,
                  const AimFunction& aim, const SpawnFunction& spawn) {
  const int formation = record.m_nFormation;
  if (formation < 0 || formation >= kFormationCount) return;
  kFormations[formation](record, desc, view, aim, spawn);
}
