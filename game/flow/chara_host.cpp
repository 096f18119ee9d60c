/*
 * Gives character scripts read and write access to game state on behalf of one running character,
 * self_. Chara turns an object code (My, Target, Player) into a character, and every per-character
 * call goes through it, doing nothing or returning 0 or false when the code resolves to no
 * character. Properties come from the character, from its type record m_Type, from the scene,
 * stage and play globals, and variables from the vectors of the play field's block subject. Some
 * stores have side effects: a sight change rebuilds the sight radius and mask, and a scroll-speed
 * change reapplies auto-scroll.
 */
#include "game/flow/chara_host.h"

#include "base/checked.h"
#include "base/error_box.h"
#include "game/flow/flow_context.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "game/play/random.h"

namespace {

// Property codes 0 to 7 address m_vVar[1] to m_vVar[8]; for example, code 2 reads or writes
// m_vVar[3].
constexpr int kCharaVarProps = 8;  // "v1" .. "v8", entries 1 to 8 of the variables

// kExprCommon selects the common variables and every other scope the stage variables; the pointer
// may be null, which VariableCount counts as zero variables.
cVector<int32_t>* Variables(int scope) {
  const cConditionSubject& subject = PlayField().blockSubject;
  return scope == kExprCommon ? subject.pCommonVars : subject.pStageVars;
}

// Returns a reference so that StoreSysProp can write through it; axis 0 is X and any other value
// is Y.
int32_t& AutoScrollSpeed(int axis) {
  cGameStage& stage = PlayStage();
  return axis == 0 ? stage.m_nAutoScrollX : stage.m_nAutoScrollY;
}

}  // namespace

// Unknown codes give null, and Target gives null whenever the running character has no target.
cChara* cCharaHost::Chara(int object) const {
  switch (object) {
    case kExprMy: return &self_;
    case kExprTarget: return self_.m_pTarget;
    case kExprPlayer: return &P1();
  }
  return nullptr;
}

// True only when the code resolves to the running character itself; for example, Player is true
// when self_ is P1.
bool cCharaHost::IsRunningChara(int object) {
  cChara* chara = Chara(object);
  return chara != nullptr && chara == &self_;
}

int32_t cCharaHost::ReadCharaProp(int object, int prop) {
  cChara* c = Chara(object);
  if (c == nullptr) return 0;
  // Checked before the switch, so codes below kCharaVarProps are always variables, never named
  // properties.
  if (prop >= 0 && prop < kCharaVarProps) return c->m_vVar[prop + 1];
  const cEdChara& t = c->m_Type;
  switch (prop) {
    case kExprHp: return c->m_nHp;
    case kExprSp: return c->m_nSp;
    case kExprMaxHp: return t.m_nHp;
    case kExprMaxSp: return t.m_nSp;
    case kExprCharaId: return t.m_nCharaId;
    case kExprZ: return t.m_nZ;
    case kExprMark: return t.m_nMarkCell;
    case kExprSight: return t.m_nSightRange;
    case kExprPower: return t.m_nBodyPower;
    case kExprImpact: return t.m_nBodyImpact;
    case kExprDefence: return t.m_nDefense;
    case kExprImpactGuard: return t.m_nImpactResist;
    case kExprStop: return t.m_nStopEase;
    case kExprScore: return t.m_nScore;
  }
  return 0;
}

void cCharaHost::StoreCharaProp(int object, int prop, int32_t value) {
  cChara* c = Chara(object);
  if (c == nullptr) return;
  if (prop >= 0 && prop < kCharaVarProps) {
    c->m_vVar[prop + 1] = value;
    return;
  }
  cEdChara& t = c->m_Type;
  switch (prop) {
    case kExprHp: c->m_nHp = value; break;
    case kExprSp: c->m_nSp = value; break;
    case kExprMaxHp: t.m_nHp = value; break;
    case kExprMaxSp: t.m_nSp = value; break;
    // These fields are narrower than int32_t, so out-of-range values wrap; for example, 300 stored
    // into an int8_t field becomes 44.
    case kExprCharaId: t.m_nCharaId = static_cast<int8_t>(value); break;
    case kExprZ: t.m_nZ = static_cast<int8_t>(value); break;
    case kExprMark: t.m_nMarkCell = static_cast<int16_t>(value); break;
    // Only characters that are not computer-controlled get their radius and the scene's sight mask
    // rebuilt at once; a computer character keeps its stored radius.
    case kExprSight:
      t.m_nSightRange = static_cast<int8_t>(value);
      if (!c->m_nComputer) {
        c->m_dSightRadius = SightRadius(t.m_nSightRange);
        if (cGameScene* scene = CurrentGameScene()) scene->MakeSightMask();
      }
      break;
    case kExprPower: t.m_nBodyPower = value; break;
    case kExprImpact: t.m_nBodyImpact = static_cast<int8_t>(value); break;
    case kExprDefence: t.m_nDefense = value; break;
    case kExprImpactGuard: t.m_nImpactResist = static_cast<int8_t>(value); break;
    case kExprStop: t.m_nStopEase = static_cast<int16_t>(value); break;
    case kExprScore: t.m_nScore = value; break;
  }
}

// Unknown codes read 0, and the time reads 0 when there is no current game scene.
int32_t cCharaHost::ReadSysProp(int prop) {
  switch (prop) {
    case kExprTime: {
      cGameScene* scene = CurrentGameScene();
      return scene ? scene->m_nTimeLeft : 0;
    }
    case kExprScrollX: return AutoScrollSpeed(0);
    case kExprScrollY: return AutoScrollSpeed(1);
    case kExprSysScore: return PlayGlobals().nScore;
    case kExprLife: return PlayLives();
  }
  return 0;
}

void cCharaHost::StoreSysProp(int prop, int32_t value) {
  switch (prop) {
    case kExprTime:
      if (cGameScene* scene = CurrentGameScene()) scene->m_nTimeLeft = value;
      break;
    case kExprScrollX:
    case kExprScrollY: {
      const int axis = prop == kExprScrollX ? 0 : 1;
      AutoScrollSpeed(axis) = value;
      // Reapplies the axis's current on/off state so that SetAutoSpeed takes up the speed just
      // stored.
      SetAutoScrollOn(axis, AutoScrollOn(axis));
      break;
    }
    case kExprSysScore: PlayGlobals().nScore = value; break;
    case kExprLife: PlayLives() = value; break;
  }
}

int cCharaHost::VariableCount(int scope) {
  const cVector<int32_t>* vars = Variables(scope);
  return vars ? static_cast<int>(vars->size()) : 0;
}

int32_t cCharaHost::ReadVariable(int scope, int index) { return (*Variables(scope))[index]; }

void cCharaHost::StoreVariable(int scope, int index, int32_t value) {
  (*Variables(scope))[index] = value;
}

// The reported size is 8 for the character-variable scope and the vector's length for any other
// scope.
void cCharaHost::ReportBadIndex(int scope, int index) {
  // The checked container's report: its error line and the close of the main window.
  const int size = scope == kCharaVarScope ? kCharaVarProps : VariableCount(scope);
  ::ReportBadIndex(CheckedKind::Vector, index, static_cast<size_t>(size), sizeof(int32_t));
}

void cCharaHost::RequestDeathRecheck() {
  PlayGlobals().bHpCheck = 1;
}

int cCharaHost::NextRandom() { return PlayRandom().Next(); }

void cCharaHost::StartHpGauge(int32_t change) { self_.StartHpGauge(change); }
void cCharaHost::StartSpGauge(int32_t change) { self_.StartSpGauge(change); }

// Needed after the stop ease changes, because StoreCharaProp stores kExprStop without updating
// m_dFriction.
void cCharaHost::RecomputeStopping(int actor) {
  if (cChara* c = Chara(actor)) c->m_dFriction = PercentSpeed(c->m_Type.m_nStopEase);
}

bool cCharaHost::IsInvincible(int actor) {
  cChara* c = Chara(actor);
  return c != nullptr && c->m_Type.m_nInvincible != 0;
}

bool cCharaHost::IsPlayer(int actor) {
  cChara* c = Chara(actor);
  return c != nullptr && !c->m_nComputer;
}

void cCharaHost::ChangeHp(int actor, int32_t change, bool gauge) {
  if (cChara* c = Chara(actor)) c->ChangeHp(change, 1, gauge ? 1 : 0);
}

void cCharaHost::ChangeSp(int actor, int32_t change, bool gauge) {
  if (cChara* c = Chara(actor)) c->ChangeSp(change, gauge ? 1 : 0);
}

bool cCharaHost::TimeLimitOn() {
  cGameScene* scene = CurrentGameScene();
  return scene != nullptr && !scene->m_bTimeLimitOff;
}

int32_t AutoScrollOn(int axis) { return PlayField().axis[axis].m_bAuto; }

// Passes the axis's flag along with the stage's stored speed for that axis and the field's dTime.
void SetAutoScrollOn(int axis, int32_t on) {
  cPlayField& field = PlayField();
  field.axis[axis].SetAutoSpeed(on, AutoScrollSpeed(axis), field.settings.dTime);
}
