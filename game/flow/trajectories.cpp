// The ten trajectory steps of a shot: aim once, home between two distances, wave across
// the flight, fall. Distances become numbers of steps at the shot's nominal speed.
#include <cmath>

#include "game/flow/shots.h"
#include "game/play/chara.h"
#include "game/play/play_globals.h"

namespace {

enum {
  kStraight,
  kAimPlayer,
  kAimNearest,
  kAimTarget,
  kHomePlayer,
  kHomeNearest,
  kHomeTarget,
  kHomeNearestRenew,
  kWave,
  kFall,
};

int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// Steps for a distance in half blocks at the nominal speed: 0 for no distance or no speed.
int32_t StepsFor(int16_t halfBlocks, double speed) {
  if (halfBlocks == 0 || speed == 0) return 0;
  return Trunc(halfBlocks * 16 / speed);
}

// The nominal speed and the first (and for homing the last) step, on the first step.
void StartSteps(cShotObject& shot, bool homing) {
  if (shot.m_nTrajStep != 0) return;
  const cEdShot& r = shot.m_Shot;
  shot.m_dNominalSpeed =
      (r.m_nSpeed + r.m_nSpeedPerClone * shot.m_nIndex) * 0.1 / PlayField().settings.dTime;
  shot.m_nTrajFirst = StepsFor(r.m_anMoveParam[0], shot.m_dNominalSpeed);
  if (homing) shot.m_nTrajLast = StepsFor(r.m_anMoveParam[1], shot.m_dNominalSpeed);
}

double ScreenCentreX(const cGameObject& o) {
  return o.m_anScreenRect[cGameObject::kLeft] + o.m_anGraphicBox[2] / 2;
}
double ScreenCentreY(const cGameObject& o) {
  return o.m_anScreenRect[cGameObject::kTop] + o.m_anGraphicBox[3] / 2;
}

// The nearest character of a faction to the shot; none for a faction outside the eight.
cChara* NearestOfFaction(const cShotObject& shot, int faction) {
  if (faction < 0 || faction >= kFactions) return nullptr;
  return FindNearestTo(ScreenCentreX(shot), ScreenCentreY(shot),
                       PlayGlobals().factionCharas[faction]);
}

cChara* LiveTarget(cShotObject& shot) {
  cChara* target = shot.m_pTarget;
  return target != nullptr && !target->IsDying() ? target : nullptr;
}

// The velocity toward a character's centre at the nominal speed.
void AimVelocity(cShotObject& shot, const cChara& target, double& vx, double& vy) {
  int direction = 0;
  CalcAimVelocity(vx, vy, direction, &shot, ScreenCentreX(shot), ScreenCentreY(shot),
                  ScreenCentreX(target), ScreenCentreY(target), shot.m_dNominalSpeed, 0, 0, 0);
}

void Aim(cShotObject& shot, int kind) {
  if (shot.m_bTrajDone) return;
  StartSteps(shot, false);
  if (shot.m_nTrajStep == shot.m_nTrajFirst) {
    shot.UpdateScreenRect();
    cChara* target = kind == kAimPlayer   ? &P1()
                     : kind == kAimTarget ? LiveTarget(shot)
                                          : NearestOfFaction(shot, shot.m_Shot.m_anMoveParam[1]);
    if (target != nullptr) {
      AimVelocity(shot, *target, shot.m_dShotVx, shot.m_dShotVy);
      if (shot.m_bAccelOn) shot.SplitAcceleration(shot.m_dShotVx, shot.m_dShotVy);
    }
    shot.m_bTrajDone = 1;
  }
  ++shot.m_nTrajStep;
}

void Home(cShotObject& shot, int kind) {
  if (shot.m_bTrajDone) return;
  StartSteps(shot, true);
  if (shot.m_nTrajStep >= shot.m_nTrajLast) {
    shot.m_bTrajDone = 1;
    ++shot.m_nTrajStep;
    return;
  }
  if (shot.m_nTrajStep >= shot.m_nTrajFirst) {
    shot.UpdateScreenRect();
    cChara* target = kind == kHomePlayer   ? &P1()
                     : kind == kHomeTarget ? LiveTarget(shot)
                                           : NearestOfFaction(shot, shot.m_Shot.m_anMoveParam[2]);
    if (target != nullptr) shot.HomeStep(*target);
  }
  ++shot.m_nTrajStep;
}

// A velocity component that changed sign in this step is held at 0 for it.
double NoSignFlip(double before, double after) {
  return (before < 0 && after > 0) || (before > 0 && after < 0) ? 0 : after;
}

void Wave(cShotObject& shot) {
  const cEdShot& r = shot.m_Shot;
  const double amplitude = r.m_anMoveParam[0] * 16.0;
  const double rate = r.m_anMoveParam[1];
  // A wave speed of 0 is no wave.
  if (rate == 0) return;
  const double t = PlayField().settings.dTime;
  double delta;
  if (shot.m_nTrajStep == 0) {
    const double start = r.m_anMoveParam[2] + (shot.m_bFacingRight ? 0 : 180);
    shot.m_dWavePhase = start / rate * t;
    shot.m_nTrajStep = 1;
    double theta = std::atan2(shot.m_dShotVy, shot.m_dShotVx);
    if (theta < 0) theta += 6.283185307179586;
    const double phi = (theta * 57.29577951308239 - 90) * 0.017453292519943278;
    shot.m_dWaveCos = std::cos(phi);
    shot.m_dWaveSin = std::sin(phi);
    delta = WaveStep(amplitude, rate, shot.m_dWavePhase, 1.0, 0.0);
    shot.m_dShotVx += delta * shot.m_dWaveCos;
    shot.m_dShotVy += delta * shot.m_dWaveSin;
  } else {
    delta = WaveVelocity(amplitude, rate, shot.m_dWavePhase, 1.0, 0.0);
    shot.m_dShotVx = NoSignFlip(shot.m_dShotVx, shot.m_dShotVx + delta * shot.m_dWaveCos);
    shot.m_dShotVy = NoSignFlip(shot.m_dShotVy, shot.m_dShotVy + delta * shot.m_dWaveSin);
  }
  if (shot.m_bAccelOn) shot.SplitAcceleration(shot.m_dShotVx, shot.m_dShotVy);
}

void Fall(cShotObject& shot) {
  if (shot.m_bTrajDone) return;
  StartSteps(shot, false);
  if (shot.m_nTrajStep >= shot.m_nTrajFirst) {
    shot.m_dVy = shot.m_dShotVy;
    shot.m_bFlying = 0;
    shot.m_bTrajDone = 1;
  }
  ++shot.m_nTrajStep;
}

void TrajAimPlayer(cShotObject& shot) { Aim(shot, kAimPlayer); }
void TrajAimNearest(cShotObject& shot) { Aim(shot, kAimNearest); }
void TrajAimTarget(cShotObject& shot) { Aim(shot, kAimTarget); }
void TrajHomePlayer(cShotObject& shot) { Home(shot, kHomePlayer); }
void TrajHomeNearest(cShotObject& shot) { Home(shot, kHomeNearest); }
void TrajHomeTarget(cShotObject& shot) { Home(shot, kHomeTarget); }
void TrajWave(cShotObject& shot) { Wave(shot); }
void TrajFall(cShotObject& shot) { Fall(shot); }

using TrajectoryStep = void (*)(cShotObject&);
// Kinds 5 and 7 share one step: both look the nearest character up on every step.
const TrajectoryStep kTrajectorySteps[kTrajectoryKinds] = {
    nullptr,         TrajAimPlayer,   TrajAimNearest, TrajAimTarget, TrajHomePlayer,
    TrajHomeNearest, TrajHomeTarget,  TrajHomeNearest, TrajWave,     TrajFall,
};

}  // namespace

void cShotObject::HomeStep(const cChara& target) {
  double vx = 0, vy = 0;
  AimVelocity(*this, target, vx, vy);
  if (!m_bAccelOn) {
    m_dShotVx = vx;
    m_dShotVy = vy;
    return;
  }
  if (m_nTrajStep == m_nTrajFirst) {
    m_dShotVx = vx;
    m_dShotVy = vy;
  }
  SplitAcceleration(vx, vy);
}

void RunTrajectory(cShotObject& shot) {
  const int kind = shot.m_Shot.m_nMoveType;
  // "直進" and kinds outside the table do nothing.
  if (kind <= 0 || kind >= kTrajectoryKinds) return;
  kTrajectorySteps[kind](shot);
}
