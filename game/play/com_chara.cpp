/*
 * Activity tests and per-object behaviour for computer characters. MarkActive and IsActive work as
 * two passes over one shared vector of group marks. The first pass records which characters are in
 * view and marks their groups. The second decides whether each character acts, from those marks,
 * its jump flag and whether it was activated before. cComChara::Setup builds a character from its
 * type and the stage's box settings, filling hit boxes, drop item and activity state; its
 * movement, flow and jump overrides place the hit boxes after each axis step.
 */
#include "game/play/com_chara.h"

#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"

void cActivityState::SetRange(int actionRange) {
  // Ranges 2 and 3 ignore x and ranges 1 and 3 ignore y, so range 3 sets both and any range
  // outside 1-3 tests both axes.
  bIgnoreX = actionRange == 2 || actionRange == 3;
  bIgnoreY = actionRange == 1 || actionRange == 3;
  bActivated = 0;
}

int MarkActive(const cGameObject& object, cActivityState& activity, cVector<uint8_t>& marks) {
  activity.bInView = object.IsInViewAxes(activity.bIgnoreX, activity.bIgnoreY);
  // The marks vector must already have an entry at nGroup; this is the only place a mark is
  // written.
  if (activity.bInView && activity.bHasGroup) marks[activity.nGroup] = 1;
  return activity.bInView;
}

int IsActive(cGameObject& object, cActivityState& activity, const cVector<uint8_t>& marks,
             int jumping, int airborne) {
  // A walking character that is jumping, or that was activated before and is now airborne, stays
  // active outside the view and outside any marked group; flyers get no such rule.
  const bool active =
      activity.bInView || (activity.bHasGroup && marks[activity.nGroup] != 0) ||
      (!object.m_bFlying && (jumping || (activity.bActivated && airborne)));
  if (!active) return 0;
  activity.bActivated = 1;
  // Judge 1 clears both axes for good, so every later MarkActive finds the character in view.
  if (activity.nActionJudge == 1) {
    activity.bIgnoreX = 1;
    activity.bIgnoreY = 1;
  }
  object.UpdateScreenRect();
  return 1;
}

// ---------------------------------------------------------------------------------------
// Computer characters


void cComChara::ScaleHitBoxes(double scale) {
  if (IsBlockChara()) {
    // Block characters skip scaling and take a box the size of the whole character, placed at the
    // origin.
    m_BodyBox.box = m_ShotBox.box = cHitBox{0, 0, m_nWidth, m_nHeight};
    return;
  }
  m_BodyBox.Scale(scale);
  m_ShotBox.Scale(scale);
}

void cComChara::UpdateHitBoxesX() {
  m_BodyBox.PlaceX(m_dX);
  m_ShotBox.PlaceX(m_dX);
}

void cComChara::UpdateHitBoxesY() {
  m_BodyBox.PlaceY(m_dY);
  m_ShotBox.PlaceY(m_dY);
}

void cComChara::Setup(int32_t key, const cEdChara& given, const cItemObject* dropItem,
                      double spawnX, double spawnY, int16_t clone) {
  cEdChara type = given;
  // The edit goes to a copy, so the caller's type keeps its zero while Init and SetScale see a
  // giant factor of 1.
  if (type.m_nGiant == 0) type.m_nGiant = 1;
  Init(&type, spawnX, spawnY, clone);
  const cGameStage& stage = PlayStage();
  // fly selects the stage settings: box array entries 0-1 and anchor 0 for walkers, entries 2-3
  // and anchor 1 for flyers.
  const int fly = type.m_nFly != 0 ? 1 : 0;
  int32_t w = 32, h = 32, ox = 0, oy = 0;
  if (!type.m_bBlock) {
    w = stage.m_anEnemyBlockBox[fly * 2];
    h = stage.m_anEnemyBlockBox[fly * 2 + 1];
    // For a 24 x 20 block box, ox = 4; anchor 1 puts it at the bottom of the 32 x 32 cell with oy
    // = 12, and any other anchor centres it with oy = 6.
    ox = (32 - w) / 2;
    oy = stage.m_anEnemyBlockAnchor[fly] == 1 ? 32 - h : (32 - h) / 2;
  }
  cGameObject::Setup(key, type.m_nControl, type.m_nPlayerNo, type.m_nFaction, type.m_nGraphicNo,
                     nullptr, 0, ox, oy, w, h, 32, 32, type.m_bFaceRight, type.m_nFly, clone);
  if (type.m_bBlock) {
    m_BodyBox.base = cHitBox{0, 0, 32, 32};
    m_ShotBox.base = cHitBox{0, 0, 32, 32};
  } else {
    SetBodyBoxByMode(type.m_nBodyHitRange, stage.m_anEnemyCharaAnchor[fly] == 1,
                     &stage.m_anEnemyCharaBox[fly * 2], stage.m_anEnemyVsShotBox,
                     stage.m_anEnemyShotBox);
    m_ShotBox.base = HitBoxFor(0, stage.m_anEnemyVsShotBox[0], stage.m_anEnemyVsShotBox[1], ox, oy);
  }
  // The working boxes start out equal to the bases before SetScale applies the giant factor.
  m_BodyBox.box = m_BodyBox.base;
  m_ShotBox.box = m_ShotBox.base;
  SetScale(type.m_nGiant, 1);
  if (dropItem != nullptr) {
    m_DropItem = *dropItem;
    // The carried item is there as long as its carrier: its death gives it to the player.
    m_DropItem.m_bPresent = 1;
  } else {
    m_DropItem = cItemObject();
    // Item id 0 is what GetDropItem and StepDropItemIcon treat as carrying nothing.
    m_DropItem.m_nItemId = 0;
  }
  m_nIconCounter = 0;
  m_Activity = cActivityState();
  m_Activity.SetRange(type.m_nActRange);
  m_Activity.bHasGroup = type.m_bGroup;
  m_Activity.nGroup = type.m_nGroupNo;
  m_Activity.nActionJudge = type.m_nActJudge;
  m_bRunMark = 0;
  m_Animator.SetAnime(type.m_nFly == 0 ? 1 : 0, true);
  AddFlows(m_Type.m_vFlow, m_bFacingRight, 0, -1);
}

void cComChara::CopyFromTemplate(const cChara& other) {
  cChara::CopyFromTemplate(other);
  // The extra computer-character fields are copied only when the source is a cComChara; from any
  // other cChara they keep their current values.
  if (const auto* com = dynamic_cast<const cComChara*>(&other)) {
    m_bRunMark = com->m_bRunMark;
    m_DropItem = com->m_DropItem;
    m_nIconCounter = com->m_nIconCounter;
    m_Activity = com->m_Activity;
  }
}

void cComChara::MakeFromTemplate(cComChara& made, const cComChara& original) {
  made.CopyFromTemplate(original);
}

void cComChara::PlaceAtCell(int column, int row) {
  // For column 2, row 2 and base graphic offsets (4, 6): x = 12 * 32 + 4 + 0.5 = 388.5 and y = 12
  // * 32 + 6 = 390.
  m_dX = (column + 10) * 32 + m_anBaseGraphicBox[0] + 0.5;
  m_dY = (row + 10) * 32 + m_anBaseGraphicBox[1];
  ApplyScale(Scale(), 1);
  StepX();
  StepY();
}

int cComChara::MoveX() {
  // A horizontal knockback replaces the velocity outright; otherwise the walking speed, after
  // friction, is added to it.
  if (m_dKnockX != 0) {
    m_dVx = m_dKnockX;
  } else if (m_dMoveVx != 0) {
    ApplyFriction(m_dMoveVx, m_bFrictionX);
    m_dVx += m_dMoveVx;
  }
  const int code = VelocityStepX(2);
  StepX();
  // Code 3 from the x step is reported as 4; every other code passes through.
  return code == 3 ? 4 : code;
}

int cComChara::MoveY() {
  ApplyKnockbackY();
  // Only flyers that are not being knocked back add their vertical walking speed; a walker's y
  // motion comes from ApplyKnockbackY and FallStep.
  if (m_dKnockY == 0 && m_bFlying && m_dMoveVy != 0) {
    ApplyFriction(m_dMoveVy, m_bFrictionY);
    m_dVy += m_dMoveVy;
  }
  const int code = FallStep(2);
  StepY();
  // Flyers report codes 3 and 6 as 8, walkers report 5 and 6 as 7, and all other codes pass
  // through.
  if (m_bFlying) return (code == 3 || code == 6) ? 8 : code;
  return (code == 5 || code == 6) ? 7 : code;
}

int cComChara::RunFlows(int dying) {
  cPlayGlobals& g = PlayGlobals();
  g.pCurrent = this;
  g.nCommandResult = 0;
  g.bHpCheck = 0;
  const cPlayField& field = PlayField();
  // Velocity starts at zero on each run without scroll sync or under the compatibility setting.
  // Otherwise it starts at the field's auto-scroll speed on each axis that is not at its limit,
  // and on y only for flyers.
  if (field.settings.bAutoScrollCompat || !m_bScrollSync) {
    m_dVx = 0;
    if (m_bFlying) m_dVy = 0;
  } else {
    m_dVx = field.X().m_bAtLimit ? 0 : field.X().m_dAutoSpeed;
    if (m_bFlying) m_dVy = field.Y().m_bAtLimit ? 0 : field.Y().m_dAutoSpeed;
  }
  BeginFlowRun();
  ApplyFlowStepAnims();
  const int ended = RunFlowList(dying, 1);
  // pCurrent is cleared before EndFlowRun, so nothing run after the flows sees this character as
  // current.
  g.pCurrent = nullptr;
  EndFlowRun();
  // A character whose HP is 0 or less counts as ended even when its flow list did not end.
  return (ended || m_nHp <= 0) ? 1 : 0;
}

int cComChara::Jump(cCommandState& state) {
  // A jump is refused while any of these four values is non-zero, and the first non-zero value is
  // returned.
  for (int32_t blocker : {m_bAirborne, m_bHeadBump, m_bKnockBack, m_nAirborne}) {
    if (blocker != 0) return blocker;
  }
  if (state.m_pCommand != nullptr) PlayDbSound(state.m_pCommand->m_nSound);
  m_dVy = state.m_dSpeed;
  m_bJumping = 1;
  m_bJumpCut = 1;
  m_nRiding = 0;
  return 1;
}

int cComChara::StepDropItemIcon() {
  if (m_DropItem.m_nItemId == 0 || !m_bOnScreen || m_Type.m_bTransparent ||
      m_DropItem.m_bHidden) {
    return 0;
  }
  ++m_nIconCounter;
  // The counter runs 1 to 96: values 64 through 96 show the icon, which is 33 of every 96 frames,
  // and 96 then wraps to 0.
  const int shown = m_nIconCounter >= 64;
  if (m_nIconCounter >= 96) m_nIconCounter = 0;
  return shown;
}
