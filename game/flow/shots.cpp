// Firing: the volleys of a shot command, the aim toward the shooter's target, the spawn
// of one shot, and the shot and sword command handlers.
#include "game/flow/shots.h"

#include <algorithm>
#include <cmath>

#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "project/command.h"
#include "project/database.h"
#include "project/system_data.h"

namespace {

// Degrees per radian, turning atan2's result into degrees.
constexpr double kToDegrees = 57.29577951308232;

int ScaleOf(const cEdShot& record) { return record.m_nGiant < 1 ? 1 : record.m_nGiant; }

// Hands out the scene's counter and then increments it; with no scene, every shot gets key 0 and
// no counter changes.
int32_t NextObjectKey() {
  cGameScene* scene = CurrentGameScene();
  return scene != nullptr ? scene->m_nObjectCounter++ : 0;
}

// The input direction noted when the running flow started.
int StoredInputDirection() {
  const cFlowInstance* flow = CurrentFlow();
  return flow != nullptr ? flow->m_nStartDir : 0;
}

// The shot angle of a volley: mirrored facing right when the record says so, then spread.
int VolleyAngle(const cEdShot& record, int angle, int facingRight) {
  // Mirroring turns 30 into 330. The spread then adds a remainder from 0 to 2 × spread, minus
  // spread, so a spread of 3 adds -3 to 3.
  if (record.m_bMirrorRotation && facingRight) angle = 360 - angle;
  const int spread = record.m_nSpread;
  if (spread != 0) angle += PlayRandom().Next() % (2 * spread + 1) - spread;
  return angle;
}

double ScreenCentreX(const cGameObject& o) {
  // The graphic width is halved as an integer before the add: a box 15 wide centres 7 pixels in.
  return o.m_anScreenRect[cGameObject::kLeft] + o.m_anGraphicBox[2] / 2;
}
double ScreenCentreY(const cGameObject& o) {
  return o.m_anScreenRect[cGameObject::kTop] + o.m_anGraphicBox[3] / 2;
}

}  // namespace

cFormationView FormationViewOf(const cChara& shooter, const cEdShot& record, double scrollX,
                               double scrollY) {
  cFormationView view;
  view.nLeft = shooter.m_anScreenRect[cGameObject::kLeft];
  view.nTop = shooter.m_anScreenRect[cGameObject::kTop];
  view.nRight = shooter.m_anScreenRect[cGameObject::kRight];
  view.nBottom = shooter.m_anScreenRect[cGameObject::kBottom];
  view.nWidth = shooter.m_anGraphicBox[2];
  view.nHeight = shooter.m_anGraphicBox[3];
  view.bFacingRight = shooter.m_bFacingRight ? 1 : 0;
  view.dScrollX = scrollX;
  view.dScrollY = scrollY;
  // Aim target 0 is the shooter's own target, which may be null and then sets no focus; 1 is the
  // first player; any other value is the shooter.
  const cChara* focus = record.m_nAimTarget == 0   ? shooter.m_pTarget
                        : record.m_nAimTarget == 1 ? &P1()
                                                   : &shooter;
  if (focus != nullptr) {
    view.bHasFocus = 1;
    view.nFocusLeft = focus->m_anScreenRect[cGameObject::kLeft];
    view.nFocusTop = focus->m_anScreenRect[cGameObject::kTop];
    view.nFocusWidth = focus->m_anGraphicBox[2];
    view.nFocusHeight = focus->m_anGraphicBox[3];
  }
  view.bThunderCompat = SystemData().m_bCompatThunderbolt;
  return view;
}

int AimAngle(double x, double y, cChara& shooter, const cEdShot& record, cVolleyDesc& desc) {
  const cChara* target = shooter.m_pTarget;
  const cPlayField& field = PlayField();
  // Without a target, AimAngleAt gets no aim point and works from the facing alone.
  if (target == nullptr) return AimAngleAt(x, y, 0, 0, 0, shooter.m_bFacingRight);
  // Adding the scroll to the screen centres puts the target in field pixels, like (x, y).
  const double tx = ScreenCentreX(*target) + field.X().m_dPos;
  const double ty = ScreenCentreY(*target) + field.Y().m_dPos;
  const bool scrolling = field.X().RunningAutoSpeed() != 0 || field.Y().RunningAutoSpeed() != 0;
  if (scrolling && !record.m_bScrollSync && target->m_bScrollSync) {
    // The scroll carries the target: aim where a shot of this volley meets it. The
    // temporary shot never joins a list.
    cShotObject probe;
    // The probe is built as kind 11 from the same record and descriptor, so CalcAimVelocity sees
    // the real shot's boxes.
    probe.InitShot(0, shooter, 11, record, desc);
    const double t = field.settings.dTime;
    // The same per-volley speed InitShot would derive: speed 20, per clone 5, volley 2 and dTime 4
    // give (20 + 10) × 0.1 / 4 = 0.75.
    const double speed = (record.m_nSpeed + record.m_nSpeedPerClone * desc.nIndex) * 0.1 / t;
    double vx = 0, vy = 0;
    int direction = 0;
    CalcAimVelocity(vx, vy, direction, &probe, x, y, tx, ty, speed, 0, 0, 0);
    // Multiplying back by dTime keeps dSpeed in the descriptor's units, which InitShot divides
    // again.
    desc.dSpeed = std::sqrt(vx * vx + vy * vy) * t;
    // atan2 gives -180 to 180 degrees, and adding 180 moves this into 0 to 360.
    return static_cast<int>(std::atan2(vy, vx) * kToDegrees + 180);
  }
  return AimAngleAt(x, y, 1, tx, ty, shooter.m_bFacingRight);
}

void SpawnFromShotRecord(const cVolleyDesc& desc, cChara& shooter, int kind,
                         const cEdShot& record) {
  if (kind != 11) return;
  cShotObject shot;
  shot.InitShot(NextObjectKey(), shooter, 11, record, desc);
  cShotObject& added = AddShot(shot);
  const int trajectory = record.m_nMoveType;
  // ContainsKey stops the same shot from joining the pursuing list twice.
  if ((trajectory == 3 || trajectory == 6) && added.m_pTarget != nullptr) {
    std::vector<cShotObject*>& pursuing = added.m_pTarget->m_vPursuingShots;
    if (!ContainsKey(pursuing, &added)) pursuing.push_back(&added);
  } else {
    added.m_pTarget = nullptr;
  }
}

void FireShot(cChara& shooter, const cEdShot& record, int storedInput) {
  const int facing = shooter.m_bFacingRight ? 1 : 0;
  const int size = 16 * ScaleOf(record);
  const int direction = ResolveShotDirection(record.m_nDirection, facing, storedInput);
  // Computer shooters refresh their own screen rectangle and their target's, since FormationViewOf
  // and AimAngle read them.
  if (shooter.m_nComputer == 1) {
    shooter.UpdateScreenRect();
    if (shooter.m_pTarget != nullptr) shooter.m_pTarget->UpdateScreenRect();
  }
  const cFormationView view =
      FormationViewOf(shooter, record, PlayField().X().m_dPos, PlayField().Y().m_dPos);
  int angle = VolleyAngle(record, record.m_nAngleOffset, facing);
  double speed = record.m_nSpeed * 0.1;
  int32_t range = record.m_nRange, lifetime = record.m_nLife;
  const AimFunction aim = [&](double x, double y, cVolleyDesc& d) {
    return AimAngle(x, y, shooter, record, d);
  };
  const SpawnFunction spawn = [&](const cVolleyDesc& d) {
    SpawnFromShotRecord(d, shooter, 11, record);
  };
  // A negative clone count still fires one volley.
  const int volleys = std::max<int>(0, record.m_nClones) + 1;
  for (int i = 0; i < volleys; ++i) {
    cVolleyDesc desc;
    desc.nIndex = i;
    desc.dSpeed = speed;
    desc.nAngle = angle;
    desc.nRange = range;
    desc.nLifetime = lifetime;
    desc.nWidth = desc.nHeight = size;
    desc.nOffsetX = ShotOffsetX(record, i, facing);
    desc.nOffsetY = ShotOffsetY(record, i, facing);
    desc.nDir = direction;
    RunFormation(record, desc, view, aim, spawn);
    // Each later volley adds the per-clone steps: speed 20 with per clone 5 fires at 2.0, 2.5 and
    // 3.0. The angle is rebuilt from the base offset plus i + 1 per-clone steps, with a fresh
    // spread draw.
    speed += record.m_nSpeedPerClone * 0.1;
    angle = VolleyAngle(record, record.m_nAngleOffset + record.m_nAngleOffsetPerClone * (i + 1),
                        facing);
    range += record.m_nRangePerClone;
    lifetime += record.m_nLifePerClone;
  }
}

void CmdShot(cChara& chara, cCommandState& state) {
  const cEdCommand* command = state.m_pCommand;
  // Fires only on sub-step 0, which wraps at 6 × nSubSteps: with 2 sub-steps, a command that stays
  // active fires every 12 calls.
  if (state.m_nSubStep == 0 && command != nullptr && command->GetShot() != nullptr) {
    PlayCommandSound(chara, *command);
    FireShot(chara, *command->GetShot(), StoredInputDirection());
  }
  if (++state.m_nSubStep >= 6 * PlayField().settings.nSubSteps) state.m_nSubStep = 0;
}

void CmdSword(cChara& chara, cCommandState& state) {
  const cEdCommand* command = state.m_pCommand;
  // The sub-step never wraps here, so the sword is made only on the first call.
  const bool first = state.m_nSubStep == 0;
  ++state.m_nSubStep;
  if (!first || command == nullptr || command->GetShot() == nullptr) return;
  const cEdShot& record = *command->GetShot();
  PlayCommandSound(chara, *command);
  // A sword type outside the database, or one without frames, is reported by the checked
  // list and its stand-in entry is used.
  const cEdSwordType& type = Database().m_vSwordType[record.m_nMoveType];
  const cEdSwordFrame& frame = type.m_vFrame[0];
  // The sword takes its size from the type's first frame.
  cVolleyDesc desc;
  desc.nWidth = frame.m_nWidth;
  desc.nHeight = frame.m_nHeight;
  cShotObject sword;
  sword.InitShot(NextObjectKey(), chara, 12, record, desc);
  // Swords never pursue, so the stored copy's target is cleared.
  AddShot(sword).m_pTarget = nullptr;
}
