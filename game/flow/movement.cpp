// The movement commands, the turn and the jump.
#include "game/flow/movement.h"

#include <cmath>

#include "game/flow/formations.h"

#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "project/command.h"
#include "project/move_shot.h"

namespace {

// Degrees to radians (pi / 180), used by AngleVelocityOf and by the charge's angle offset.
constexpr double kRadian = 0.017453292519943295;
// A horizontal speed within this of zero picks no facing, so rounding noise near zero cannot turn
// the character.
constexpr double kTiny = 1e-8;

const cPlaySettings& Settings() { return PlayField().settings; }

bool FacingFixed(const cChara& chara) { return chara.m_Type.m_bFixDirection != 0; }

const cEdMove* MoveOf(const cCommandState& state) {
  return state.m_pCommand != nullptr ? state.m_pCommand->GetMove() : nullptr;
}

// Both just-warped flags are cleared together; every movement handler here calls this before
// moving, except CmdChargeMove.
void ClearJustWarped(cChara& chara) { chara.m_abJustWarped[0] = chara.m_abJustWarped[1] = 0; }

// The running character's start direction: that of the flow being stepped.
int CurrentStartEntry() {
  // With no flow being stepped the start entry is 0.
  const cFlowInstance* flow = CurrentFlow();
  return flow != nullptr ? flow->m_nStartDir : 0;
}

// The target a command aims at: none while it is being removed.
cChara* LiveTarget(const cChara& chara) {
  cChara* target = chara.m_pTarget;
  // A target flagged for removal or dying counts as none, so the charge and homing moves do not
  // chase it.
  if (target == nullptr || target->m_bRemove || target->IsDying()) return nullptr;
  return target;
}

// The handlers keep these state fields between calls and pass them to ApplyMove each call.
void StoreVelocity(cCommandState& state, const cMoveVelocity& v) {
  state.m_dVx = v.vx;
  state.m_dVy = v.vy;
  state.m_nFacingRequest = v.request;
}

// Codes 2, 8 and 9 move left (negative vx in DirectionVelocityOf) and request 1, which ApplyMove
// turns into facing left; 3, 10 and 11 move right and request 2. Vertical codes and a fixed facing
// request 0, no change.
int RequestFor(int code, int facingFixed) {
  if (facingFixed) return 0;
  switch (code) {
    case 2: case 8: case 9: return 1;
    case 3: case 10: case 11: return 2;
    default: return 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Directions and velocities

int StartDirectionCode(int entry, int facingRight, int flying) {
  if (entry == 9) return 0;  // the any-direction entry
  int code = MapSourceId(entry, facingRight);
  // A grounded character has no diagonals: 8 and 9 fold into 2, and 10 and 11 into 3, so only the
  // horizontal sense remains.
  if (!flying) {
    if (code == 8 || code == 9) code = 2;
    if (code == 10 || code == 11) code = 3;
  }
  return code;
}

int ResolveDirectionCode(int code, int facingRight, int flying, int startEntry) {
  // Code 12 means the flow's start direction; all other codes are resolved by ResolveShotDirection
  // with the same facing and start entry.
  if (code == 12) return StartDirectionCode(startEntry, facingRight, flying);
  return ResolveShotDirection(code, facingRight, startEntry);
}

cMoveVelocity DirectionVelocityOf(double speed, int code, int flying, int facingFixed) {
  cMoveVelocity v;
  // Each axis of a diagonal is scaled by kDiagonal; vertical is 0 on the ground, so up, down and
  // the vertical part of a diagonal vanish there. E.g. speed 4, code 9 while flying gives vx = -4
  // * kDiagonal and vy = +4 * kDiagonal.
  const double k = speed * kDiagonal;
  const double vertical = flying ? 1 : 0;
  switch (code) {
    case 2: v.vx = -speed; break;
    case 3: v.vx = speed; break;
    case 6: v.vy = -speed * vertical; break;
    case 7: v.vy = speed * vertical; break;
    case 8: v.vx = -k; v.vy = -k * vertical; break;
    case 9: v.vx = -k; v.vy = k * vertical; break;
    case 10: v.vx = k; v.vy = -k * vertical; break;
    case 11: v.vx = k; v.vy = k * vertical; break;
    // An unknown code returns a zero velocity with request 0.
    default: return v;
  }
  v.request = RequestFor(code, facingFixed);
  return v;
}

cMoveVelocity AngleVelocityOf(double speed, int code, int angle, int flying, int facingFixed) {
  // Degrees are added first and then converted: at a total of 0 the move is vx = -speed (left); at
  // 90 it is vy = -speed.
  const double a = (DirectionAngle(code) + angle) * kRadian;
  cMoveVelocity v;
  v.vx = -std::cos(a) * speed;
  if (flying) v.vy = -std::sin(a) * speed;
  // The request follows the resolved code and not the rotated angle, so an angle that sends a
  // leftward code to the right still requests facing left.
  v.request = RequestFor(code, facingFixed);
  return v;
}

cMoveVelocity TargetVelocityOf(double dx, double dy, double speed, int noX, int noY,
                               int facingFixed, int untilReached, int antiJitter,
                               int32_t& callsLeft) {
  cMoveVelocity v;
  // u is the distance, and dx / u scales the move to the given speed: dx 30, dy 40, speed 5 gives
  // u 50, vx 3, vy 4. At u 0 the velocity stays zero. An axis switched off by noX or noY still
  // counts in u.
  const double u = std::sqrt(dx * dx + dy * dy);
  if (u != 0) {
    if (!noX) v.vx = dx / u * speed;
    if (!noY) v.vy = dy / u * speed;
  }
  if (!facingFixed) {
    if (v.vx < -kTiny) v.request = 1;
    else if (v.vx > kTiny) v.request = 2;
  }
  // callsLeft is the truncated count of steps needed to cover u, e.g. u 50 at speed 4 gives 12.5,
  // so 12. With anti-jitter, a target closer than one step stops the move, so it does not
  // overshoot back and forth.
  if (untilReached && speed != 0) {
    const double calls = std::fabs(u) / std::fabs(speed);
    callsLeft = static_cast<int32_t>(calls);
    if (antiJitter && calls < 1) {
      v.vx = v.vy = 0;
      v.request = 0;
    }
  }
  return v;
}

cMoveVelocity AvoidOffscreenVelocityOf(int code, double speed, const cAvoidView& view,
                                       int flying) {
  // The horizontal and vertical senses of each code follow the same table as DirectionVelocityOf.
  const bool left = code == 2 || code == 8 || code == 9;
  const bool right = code == 3 || code == 10 || code == 11;
  const bool up = code == 6 || code == 8 || code == 10;
  const bool down = code == 7 || code == 9 || code == 11;
  cMoveVelocity result;
  // One axis: the low edge (left or top), the high edge (right or bottom), the far
  // screen limit (608 or 448) and the view size (640 or 480).
  auto axis = [&](int a, bool towardLow, bool towardHigh, int32_t lowEdge, int32_t highEdge,
                  int farLimit, int viewSize) {
    const double v = view.scrollSpeed[a];
    const double scroll = view.scroll[a];
    const double room = view.stageSize[a] - viewSize;
    // With no auto-scroll, or with the axis held at its limit, a move applies only when it brings
    // the character in from the far side: leftward with the left edge past 608, or rightward with
    // the right edge short of 32. Otherwise the axis gives 0.
    if (v == 0 || view.held[a]) {
      if (towardLow && lowEdge > farLimit) return -speed;
      if (towardHigh && highEdge < 32) return speed;
      return 0.0;
    }
    // With auto-scroll the thresholds widen by |v + 1| (v 2 gives 3, so leftward motion starts
    // past 605). The result includes v so the character keeps pace with the view, and applies only
    // while the scroll stays inside the stage's scrollable room.
    const double margin = std::fabs(v + 1);
    if (towardLow && lowEdge > farLimit - margin && scroll > 0 && scroll + v <= room) {
      return v - speed;
    }
    if (towardHigh && highEdge < 32 + margin && scroll + v > 0 && scroll < room) {
      return v + speed;
    }
    return 0.0;
  };
  result.vx = axis(0, left, right, view.left, view.right, 608, 640);
  result.vy = axis(1, up, down, view.top, view.bottom, 448, 480);
  // The vertical axis is worked out regardless and then dropped for a grounded character.
  if (!flying) result.vy = 0;
  return result;
}

int InertiaStep(double& inertial, double velocity, double turnFactor, double maximum) {
  // The per-second velocity becomes a per-frame increment added to the carried speed. An increment
  // against the carried direction is scaled by turnFactor, e.g. carried 3, increment -1, factor 2
  // gives 1. The result is clamped to plus or minus maximum, and the return reports the turn.
  double increment = PerSecToPerFrame(velocity);
  const int turned = (inertial > 0 && velocity < 0) || (inertial < 0 && velocity > 0);
  if (turned) increment *= turnFactor;
  inertial += increment;
  if (inertial > maximum) inertial = maximum;
  if (inertial < -maximum) inertial = -maximum;
  return turned;
}

// ---------------------------------------------------------------------------------------
// The character's side

int cChara::ResolveDirection(int code) const {
  // The flow's start entry is what code 12 resolves to.
  return ResolveDirectionCode(code, m_bFacingRight, m_bFlying, CurrentStartEntry());
}

void cChara::DirectionVelocity(cCommandState& state, int code) const {
  StoreVelocity(state, DirectionVelocityOf(state.m_dSpeed, ResolveDirection(code), m_bFlying,
                                           FacingFixed(*this)));
}

void cChara::AngleVelocity(cCommandState& state, int code) const {
  StoreVelocity(state, AngleVelocityOf(state.m_dSpeed, ResolveDirection(code), state.m_nAngle,
                                       m_bFlying, FacingFixed(*this)));
}

void cChara::TargetVelocity(cCommandState& state, const cEdMove& move) {
  const cPlayField& field = PlayField();
  double toX = 0, toY = 0;
  switch (move.m_nTargetMode) {
    case 0:  // from the placement position
      toX = m_dSpawnX + state.m_nTargetX;
      toY = m_dSpawnY + state.m_nTargetY;
      break;
    case 1:  // from the current position
      toX = CentreX() + state.m_nTargetX;
      toY = CentreY() + state.m_nTargetY;
      break;
    case 2: {  // a stage point, counted from the first visible block
      // Shifting by 5 divides the view position by 32, the block size, giving the first visible
      // block. Adding 16 aims at the block centre: a scroll of 100 gives column 3, so toX = 96 +
      // targetX + 16.
      const int32_t column = static_cast<int32_t>(field.X().m_dPos) >> 5;
      const int32_t row = static_cast<int32_t>(field.Y().m_dPos) >> 5;
      toX = column * 32 + state.m_nTargetX + 16;
      toY = row * 32 + state.m_nTargetY + 16;
      break;
    }
    default:  // a screen point
      toX = field.X().m_dPos + state.m_nTargetX + 16;
      toY = field.Y().m_dPos + state.m_nTargetY + 16;
      break;
  }
  // An axis switched off aims at the current centre, giving a zero difference there, so the move
  // stays on the other axis.
  const double dx = move.m_bTargetXOn ? toX - CentreX() : 0;
  const double dy = move.m_bTargetYOn ? toY - CentreY() : 0;
  StoreVelocity(state, TargetVelocityOf(dx, dy, state.m_dSpeed, move.m_bNoHorizontal,
                                        move.m_bNoVertical, FacingFixed(*this),
                                        move.m_bUntilTarget, move.m_bAntiJitter,
                                        state.m_nCallsLeft));
}

void cChara::GroundTurnVelocity(cCommandState& state) {
  state.m_dVx = DirSign() * state.m_dSpeed;
  state.m_dVy = 0;
  state.m_nFacingRequest = 0;
  // After a bump the character requests the facing opposite its current one and reverses vx. If
  // the other character is still live, its shift since the bump, d, is added, doubled when it
  // points against the old facing: facing right at speed 2 with d -1 gives -2 - 2 = -4. The bump
  // flag is cleared, so this happens once.
  if (m_bBumped) {
    state.m_nFacingRequest = m_bFacingRight ? 1 : 2;
    state.m_dVx = -state.m_dVx;
    if (const cChara* other = FindLiveChara(m_nBumpedKey)) {
      const double d = other->m_dX - m_dBumpedX;
      const bool against = (d < 0 && m_bFacingRight) || (d > 0 && !m_bFacingRight);
      state.m_dVx += against ? 2 * d : d;
    }
    m_bBumped = 0;
    return;
  }
  // The cells under the two edges, one row below the feet; outside the grid counts as
  // no block.
  cPlayField& field = PlayField();
  // The rows are the cell count shifted down by m_nShift; the columns include the margin cells on
  // both sides.
  const int rows = static_cast<int>(field.blocks.m_vCell.size()) >> field.blocks.m_nShift;
  const int columns = field.blocks.m_nWidth + 2 * cBlockMap::kMarginCells;
  // The row just below the feet: a far Y of 95 gives 96.1 / 32, row 3, clamped to the last row.
  int row = static_cast<int>((m_dFarY + 1.1) / 32);
  if (row > rows - 1) row = rows - 1;
  auto solid = [&](int column) {
    if (row < 0 || column < 0 || column >= columns) return 0;
    return GetBlockHitType(field.blocks.At(column, row), m_nFaction, field.blockSubject) != 0
               ? 1
               : 0;
  };
  const int left = solid(m_anCell[kLeft]);
  const int right = solid(m_anCell[kRight]);
  // Ground under only one edge turns the character toward it, so it turns back at a ledge; ground
  // under both edges or neither leaves the request at 0.
  if (left && !right) state.m_nFacingRequest = 1;
  if (!left && right) state.m_nFacingRequest = 2;
}

void cChara::ChargeVelocity(cCommandState& state, const cEdMove& move, double toX, double toY) {
  const int jitter = move.m_bAntiJitter;
  // Both axes on uses AimAt and only vertical on uses HomeTowardY; every other case, including
  // both axes switched off, uses HomeTowardX.
  if (!move.m_bNoHorizontal && !move.m_bNoVertical) {
    AimAt(state, this, toX, toY, 0, jitter);
  } else if (move.m_bNoHorizontal && !move.m_bNoVertical) {
    HomeTowardY(state, this, toY, 0, jitter);
  } else {
    HomeTowardX(state, this, toX, 0, jitter);
  }
}

void cChara::AvoidOffscreenVelocity(cCommandState& state, const cEdMove& move) {
  const cPlayField& field = PlayField();
  cAvoidView view;
  view.left = m_anScreenRect[kLeft];
  view.top = m_anScreenRect[kTop];
  view.right = m_anScreenRect[kRight];
  view.bottom = m_anScreenRect[kBottom];
  for (int a = 0; a < 2; ++a) {
    const cScrollAxis& axis = field.axis[a];
    // The scroll is measured from the stage start, so 0 is the stage's first position and
    // stageSize minus the view size is the room left to scroll.
    view.scroll[a] = axis.m_dPos - axis.StageStart();
    view.scrollSpeed[a] = axis.m_dAutoSpeed;
    view.held[a] = axis.m_bAtLimit;
    view.stageSize[a] = axis.StageEnd() - axis.StageStart();
  }
  StoreVelocity(state, AvoidOffscreenVelocityOf(ResolveDirection(move.m_nDirection),
                                                state.m_dSpeed, view, m_bFlying));
}

int cChara::ApplyMove(double vx, double vy, int request, cCommandState& state,
                      const cEdMove& move, int forceFacing) {
  // A fixed facing changes only when forceFacing is set, as the ground turn does; KeepFacing
  // blocks any change.
  if ((!FacingFixed(*this) || forceFacing) && !move.m_bKeepFacing) {
    if (request == 1) m_bFacingRight = 0;
    if (request == 2) m_bFacingRight = 1;
  }
  // With inertia the move feeds the carried speeds m_dMoveVx and m_dMoveVy, capped by the
  // command's maximum, and a friction flag is cleared only on an axis that did not turn. Without
  // inertia the velocity is added straight to m_dVx and m_dVy.
  if (move.m_bInertia) {
    if (!InertiaStep(m_dMoveVx, vx, move.m_dTurnSpeedFactor, state.m_dMaxSpeed)) {
      m_bFrictionX = 0;
    }
    if (!InertiaStep(m_dMoveVy, vy, move.m_dTurnSpeedFactor, state.m_dMaxSpeed)) {
      m_bFrictionY = 0;
    }
  } else {
    m_dVx += vx;
    m_dVy += vy;
  }
  if (!move.m_bNoMoveAnime) {
    // The flag marks the animation as set by the flow; flying characters get animation 3 and
    // grounded ones animation 1.
    m_bAnimSetByFlow = 1;
    m_Animator.ChangeAnime(m_bFlying ? 3 : 1, false);
  }
  // The result is always 1.
  return 1;
}

// ---------------------------------------------------------------------------------------
// Handlers

void CmdStraightMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  if (move == nullptr) return;
  ClearJustWarped(chara);
  // The velocity is computed only on the first call and reused afterwards: direction mode 1 aims
  // at a target, a nonzero angle uses the angled velocity, and anything else uses the plain
  // direction.
  if (!state.m_bInitialised) {
    state.m_bInitialised = 1;
    if (move->m_nDirMode == 1) {
      chara.TargetVelocity(state, *move);
    } else if (state.m_nAngle != 0) {
      chara.AngleVelocity(state, state.m_nDir);
    } else {
      chara.DirectionVelocity(state, state.m_nDir);
    }
  } else if (move->m_bReverseOnTurn && FacingFixed(chara) &&
             chara.m_bFacingRight != state.m_nLastFacing) {
    state.m_dVx = -state.m_dVx;
    state.m_dVy = -state.m_dVy;
  }
  if (!chara.m_bFlying) state.m_dVy = 0;
  chara.ApplyMove(state.m_dVx, state.m_dVy, state.m_nFacingRequest, state, *move, 0);
  state.m_nLastFacing = chara.m_bFacingRight;
}

void CmdGroundTurnMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  if (move == nullptr || chara.m_bFlying) return;
  ClearJustWarped(chara);
  // A nonzero knockback walks straight along the facing instead of checking bumps and ledges.
  if (chara.m_dKnockX != 0) {
    // Pushed by an outside velocity: no turn.
    state.m_dVx = chara.DirSign() * state.m_dSpeed;
    state.m_dVy = 0;
    state.m_nFacingRequest = 0;
  } else {
    chara.GroundTurnVelocity(state);
  }
  // forceFacing is 1 here, so the turn changes the facing even when it is fixed.
  chara.ApplyMove(state.m_dVx, state.m_dVy, state.m_nFacingRequest, state, *move, 1);
}

void CmdCircleMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  // Amplitude 0 leaves the circle move doing nothing.
  if (move == nullptr || state.m_nAmplitude == 0) return;
  ClearJustWarped(chara);
  if (!state.m_bInitialised) {
    state.m_bInitialised = 1;
    // Both phases start at the start angle; the vertical one is read 90 or 270 degrees apart, by
    // the sense, so the two waves trace a circle.
    state.m_adWork[0] = state.m_adWork[1] = state.m_nStartAngle;
  }
  // The rotation sense: 0 clockwise, 1 anticlockwise; 2 and 3 by the facing.
  int sense = state.m_nDir;
  if (sense == 2) sense = chara.m_bFacingRight ? 1 : 0;
  if (sense == 3) sense = chara.m_bFacingRight ? 0 : 1;
  // One degree of phase per degree of turn (rate 1): a turn of the command's range takes
  // the calls its duration gives.
  const double step = state.m_dSpeed * Settings().dTime;
  double vx = 0, vy = 0;
  if (!move->m_bNoHorizontal) {
    vx = -WaveStep(state.m_nAmplitude, 1, state.m_adWork[0], step, 0) * state.m_dSpeed;
  }
  if (!move->m_bNoVertical && chara.m_bFlying) {
    const double offset = sense == 1 ? 90 : 270;
    vy = -WaveStep(state.m_nAmplitude, 1, state.m_adWork[1], step, offset) * state.m_dSpeed;
  }
  state.m_dVx = vx;
  state.m_dVy = vy;
  chara.ApplyMove(vx, vy, 0, state, *move, 0);
}

void CmdChargeMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  if (move == nullptr) return;
  // The charge velocity is computed once, at the first call, and kept until the command ends.
  if (!state.m_bInitialised) {
    state.m_bInitialised = 1;
    state.m_dVx = state.m_dVy = 0;
    state.m_nFacingRequest = 0;
    cChara* target = LiveTarget(chara);
    if (target == nullptr) return;  // runs out its time without moving
    if (chara.m_bFlying) {
      double x = 0, y = 0;
      target->GetMoveTarget(x, y, state);
      chara.ChargeVelocity(state, *move, x, y);
    } else if (!move->m_bNoHorizontal) {
      chara.HomeTowardX(state, &chara, target->CentreX() + state.m_nTargetX, 0,
                        move->m_bAntiJitter);
    }
    if (state.m_nAngle != 0) {
      // The aimed velocity is rotated by the command's angle and set back to full speed; a
      // grounded character keeps vy 0.
      const double a = (std::atan2(state.m_dVx, state.m_dVy) / kRadian + 90 + state.m_nAngle) *
                       kRadian;
      state.m_dVx = state.m_dSpeed * std::cos(a);
      if (chara.m_bFlying) state.m_dVy = -state.m_dSpeed * std::sin(a);
    }
  }
  if (!chara.m_bFlying) state.m_dVy = 0;
  chara.ApplyMove(state.m_dVx, state.m_dVy, state.m_nFacingRequest, state, *move, 0);
}

void CmdHomingMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  cChara* target = LiveTarget(chara);
  if (move == nullptr || target == nullptr) return;
  ClearJustWarped(chara);
  // A grounded character with horizontal movement switched off has nothing to home along.
  if (!chara.m_bFlying && move->m_bNoHorizontal) return;
  double x = 0, y = 0;
  target->GetMoveTarget(x, y, state);
  // A grounded character aims at the target's centre X plus the offset rather than at its move
  // target.
  if (!chara.m_bFlying) x = target->CentreX() + state.m_nTargetX;
  auto aim = [&](double toX, double toY) {
    if (chara.m_bFlying) {
      chara.ChargeVelocity(state, *move, toX, toY);
    } else {
      chara.HomeTowardX(state, &chara, toX, 0, move->m_bAntiJitter);
      state.m_dVy = 0;
    }
  };
  // The homing delay: the aim renewed every d calls at the point noted at the previous
  // renewal.
  const int32_t delay = state.m_nAmplitude;
  int32_t& calls = state.m_anWork[0];
  // A delay of 0 or less re-aims every call at the current point. Otherwise the first call aims at
  // the current point and notes it, then each call where the counter is a multiple of the delay
  // aims at the noted point and notes the current one. With delay 3 the re-aims come when the
  // counter reads 3, 6 and so on.
  if (delay <= 0) {
    aim(x, y);
  } else if (!state.m_bInitialised) {
    state.m_bInitialised = 1;
    aim(x, y);
    state.m_adWork[0] = x;
    state.m_adWork[1] = y;
  } else if (calls % delay == 0) {
    aim(state.m_adWork[0], state.m_adWork[1]);
    state.m_adWork[0] = x;
    state.m_adWork[1] = y;
  }
  chara.ApplyMove(state.m_dVx, state.m_dVy, state.m_nFacingRequest, state, *move, 0);
  // The counter advances on every call that gets this far, whatever the delay.
  ++calls;
}

void CmdAvoidOffscreenMove(cChara& chara, cCommandState& state) {
  const cEdMove* move = MoveOf(state);
  if (move == nullptr) return;
  ClearJustWarped(chara);
  chara.AvoidOffscreenVelocity(state, *move);
  chara.ApplyMove(state.m_dVx, state.m_dVy, state.m_nFacingRequest, state, *move, 0);
}

void CmdDisableMove(cChara& chara, cCommandState& /*state*/) {
  // All velocity sources are zeroed (own, inertial and knockback), and the cancelled flag is set.
  chara.m_dVx = chara.m_dVy = 0;
  chara.m_dMoveVx = chara.m_dMoveVy = 0;
  chara.m_dKnockX = chara.m_dKnockY = 0;
  ClearJustWarped(chara);
  chara.m_bMoveCancelled = 1;
}

void CmdTurn(cChara& chara, cCommandState& state) {
  // Only a character with a fixed facing turns by command; the command also needs to act this
  // cycle.
  if (!FacingFixed(chara) || state.m_pCommand == nullptr) return;
  if (!ActsThisCycle(state)) return;
  const cEdCommand& command = *state.m_pCommand;
  PlayCommandSound(chara, command, false);
  // The turn kind is the first parameter, 0 when there is none.
  const int kind = command.m_vParam.empty() ? 0 : command.m_vParam[0];
  switch (kind) {
    case 0: chara.m_bFacingRight = 0; break;
    case 1: chara.m_bFacingRight = 1; break;
    case 2:
    case 3: {
      const cChara* target = chara.m_pTarget;
      if (target == nullptr) break;
      // A target at the same X counts as not to the right, so kind 2 faces left and kind 3 faces
      // right.
      const int right = target->CentreX() > chara.CentreX() ? 1 : 0;
      chara.m_bFacingRight = kind == 2 ? right : !right;
      break;
    }
    case 4:  // towards the last wall met; nothing before the first
    case 5:  // away from it
      if (chara.m_nWallSide == kWallSideNone) break;
      // Kind 4 faces the wall's side (a right wall gives right) and kind 5 faces away from it.
      chara.m_bFacingRight = (chara.m_nWallSide == kWallSideRight) == (kind == 4) ? 1 : 0;
      break;
    default: break;
  }
}

void CmdJump(cChara& chara, cCommandState& state) {
  ClearJustWarped(chara);
  chara.Jump(state);
  // The sub-step advances after each jump call.
  ++state.m_nSubStep;
}
