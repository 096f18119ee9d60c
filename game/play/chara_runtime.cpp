// The live character: set-up, its flows, frames and graphics, status, damage, motion
// state and death.
#include <algorithm>
#include <cmath>

#include "game/play/chara.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"
#include "project/database.h"
#include "project/system_data.h"

namespace {


// The frames of an animation up to its end: 6 x the sum of its frame times.
int32_t AnimeFrames(int anime) {
  const cEdAnime& record = Database().m_vAnime[anime];
  int32_t sum = 0;
  for (const cEdAnimeFrame& frame : record.m_vFrame) sum += frame.m_nTime;
  // Example: frame times 2, 3 and 5 give 60 frames.
  return sum * 6;
}

// The per-kind set-up of a command's run state.
void SetUpCommandState(cCommandState& state, cEdCommand& command, int16_t clone, int computer,
                       int mirrored) {
  // Adjusts, by command kind, the run state that AddFlows has already given its general duration,
  // speed and direction; mirroring flips angles and target offsets.
  const cPlaySettings& s = FieldSettings();
  const int kind = command.FlowType();
  cEdMove* move = command.GetMove();
  auto angleOf = [&](const cEdMove& m) {
    // Example: 30 per clone, clone 2 and base 10 give 70; mirrored with rotation mirroring, 290.
    int32_t angle = m.m_nAnglePerClone * clone + m.m_nAngle;
    if (mirrored && m.m_bMirrorRotation) angle = 360 - angle;
    while (angle >= 360) angle -= 360;
    return angle;
  };
  auto offsetsOf = [&](const cEdMove& m) {
    // Targets are in dots, 32 per cell: 2 cells and 5 dots give 69.
    state.m_nTargetX = m.m_nTargetX * 32 + m.m_nTargetXDots;
    state.m_nTargetY = m.m_nTargetY * 32 + m.m_nTargetYDots;
    if (mirrored && m.m_bFlipX) state.m_nTargetX = -state.m_nTargetX;
    if (mirrored && m.m_bFlipY) state.m_nTargetY = -state.m_nTargetY;
  };
  auto timing = [&](const cEdMove& m) {
    // Any timing mode but 0 lets CalcDuration recompute the duration.
    if (m.m_nTimingMode != 0) state.CalcDuration(command, clone);
  };
  switch (kind) {
    case kCmdLineMove:
      if (move == nullptr) break;
      state.m_nAngle = angleOf(*move);
      // A line move uses its target offsets only in direction mode 1.
      if (move->m_nDirMode == 1) offsetsOf(*move);
      timing(*move);
      break;
    case kCmdGroundMove:
    case kCmdAvoidMove:
      if (move != nullptr) timing(*move);
      break;
    case kCmdCircleMove: {
      if (move == nullptr) break;
      int32_t half = 0;
      // Mirroring in X starts half a turn on and reverses the direction; a Y flip reverses it
      // again, so both flips together keep the direction.
      if (mirrored) {
        if (move->m_bFlipX) {
          half = 180;
          state.m_nDir ^= 1;
        }
        if (move->m_bFlipY) state.m_nDir ^= 1;
      }
      // Example: radius 5 and 4 substeps give an amplitude of 320; the radius is held to 0 through
      // 20.
      const int32_t radius =
          std::max(0, std::min(move->m_nRadiusPerClone * clone + move->m_nRadius, 20));
      state.m_nAmplitude = radius * 16 * s.nSubSteps;
      // The distance fields give the end angle; both angles are in substeps.
      state.m_nStartAngle = (half + move->m_nAnglePerClone * clone + move->m_nAngle) * s.nSubSteps;
      state.m_nEndAngle =
          (half + move->m_nDistancePerClone * clone + move->m_nDistance) * s.nSubSteps;
      // The sign of the sweep follows the base angle and distance. Example: start 0, end 90,
      // duration 30 and time 1 give a speed of 3.
      const double sweep = move->m_nAngle < move->m_nDistance
                               ? state.m_nEndAngle - state.m_nStartAngle
                               : state.m_nStartAngle - state.m_nEndAngle;
      // A command of no frames or a move of no speed keeps the other value: the division
      // would give an infinite speed or frame count.
      if (move->m_nTimingMode == 0) {
        if (state.m_nDuration != 0) state.m_dSpeed = sweep / state.m_nDuration / s.dTime;
      } else if (move->m_nTimingMode == 1) {
        if (state.m_dSpeed != 0) {
          state.m_nDuration = static_cast<int32_t>(std::fabs(sweep / state.m_dSpeed / s.dTime));
        }
      }
      break;
    }
    case kCmdChargeMove:
      if (move == nullptr) break;
      state.m_nAngle = angleOf(*move);
      offsetsOf(*move);
      timing(*move);
      break;
    case kCmdHomingMove:
      if (move == nullptr) break;
      offsetsOf(*move);
      // Unlike the circle move, the homing radius is not clamped.
      state.m_nAmplitude = (move->m_nRadiusPerClone * clone + move->m_nRadius) * s.nSubSteps;
      timing(*move);
      break;
    case kCmdJump: {
      // The third parameter is the height; without it the height is 0. The command's own time is
      // overwritten with the jump's frames, and the duration follows from that.
      const int32_t height = command.m_vParam.size() > 2 ? command.m_vParam[2] : 0;
      state.m_dSpeed = JumpSpeedFor(16.0 * height, computer);
      command.m_nTime = static_cast<int16_t>(JumpFrames(height, computer));
      state.m_nDuration = command.m_nTime * s.nSubSteps * 6;
      break;
    }
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Boxes

void cCharaBox::Scale(double scale) {
  // Scaling always starts from the unscaled base, so repeated calls do not compound; 30 wide at
  // 1.5 gives 45, truncated.
  box.x = static_cast<int32_t>(base.x * scale);
  box.y = static_cast<int32_t>(base.y * scale);
  box.w = static_cast<int32_t>(base.w * scale);
  box.h = static_cast<int32_t>(base.h * scale);
}

void cCharaBox::PlaceX(double x) {
  // The right edge is inclusive: x 100.7 with box x 4 and width 24 gives left 104, right 127.
  rect.left = static_cast<int32_t>(x) + box.x;
  rect.right = rect.left + box.w - 1;
}

void cCharaBox::PlaceY(double y) {
  rect.top = static_cast<int32_t>(y) + box.y;
  rect.bottom = rect.top + box.h - 1;
}

// ---------------------------------------------------------------------------------------
// Construction and copies

cChara::cChara() {
  // Starts with no flows, all variables at 0 and each switch vector sized to kSwitches.
  m_Type.m_vFlow.clear();
  m_vVar.assign(kVars, 0);
  for (auto& flags : m_vSwitch) flags.assign(kSwitches, 0);
}

cChara& cChara::operator=(const cChara& other) {
  // Self-assignment would only rebind to the same flows, so it returns early.
  if (this == &other) return *this;
  cGameObject::operator=(other);
  cCharaData::operator=(other);
  // The instances point into the type they were built from: into this copy's own.
  RebindFlows();
  return *this;
}

// ---------------------------------------------------------------------------------------
// Set-up

void cChara::Init(const cEdChara* type, double spawnX, double spawnY, int16_t clone) {
  // Resets the run state, targets player 1 and registers with its targeted-by list.
  m_nClone = clone;
  m_vTargetedBy.clear();
  cPlayerChara& p1 = P1();
  m_pTarget = &p1;
  // The check keeps a second Init from listing this character twice.
  if (!ContainsKey<cChara>(p1.m_vTargetedBy, this)) p1.m_vTargetedBy.push_back(this);
  m_nNextSerial = 0;
  for (auto& flags : m_vSwitch) flags.assign(kSwitches, 0);
  m_dKnockX = m_dKnockY = m_dPrevKnockY = 0;
  m_bKnockBack = m_bJumping = m_bJumpCut = m_bHeadBump = m_bRising = 0;
  m_nRiding = 0;
  m_dRidingX = m_dRidingY = 0;
  m_bRideReleased = 0;
  m_nModeGrace = 0;
  m_abMoved[0] = m_abMoved[1] = 0;
  m_nAirborne = m_bAirborne = 0;
  m_pFootBlock = nullptr;
  m_nLandedBlock = m_nLandedBlockPrev = 0;
  ClearContactFlags();
  std::fill(m_adPrev, m_adPrev + 4, 0.0);
  m_dSpawnX = spawnX;
  m_dSpawnY = spawnY;
  m_nHp = m_nSp = 0;
  m_HpGauge = cStatusGauge();
  m_SpGauge = cStatusGauge();
  m_vVar.assign(kVars, 0);
  // With no type the previous type stays and HP and SP stay 0; the values below are still derived
  // from m_Type.
  if (type != nullptr) {
    m_Type = *type;
    m_nHp = m_Type.m_nHp;
    m_nSp = m_Type.m_nSp;
  }
  m_bScrollSync = m_Type.m_bScrollSync;
  m_dSightRadius = SightRadius(m_Type.m_nSightRange);
  m_dFriction = PercentSpeed(m_Type.m_nStopEase);
  // The start effect and a forced reload of the animation set come last, after m_Type is set.
  StartEffect(m_Type.m_nStartCharaEffect, m_Type.m_nStartEffectMode, m_Type.m_bStartEffectLoop);
  m_lFlowAnim.clear();
  SetAnimSet(m_Type.m_nAnimSet, 1);
}

// ---------------------------------------------------------------------------------------
// Flows

int cChara::AddFlows(const cVector<cEdFlow>& given, int mirrored, int insert, int position) {
  // The flows may be the type's own list, which the insertion changes.
  const cVector<cEdFlow> flows = given;
  // In replace mode m_Type.m_vFlow is left as it is and the new instances are bound to its first
  // count flows.
  const int count = static_cast<int>(flows.size());
  int first = 0;
  if (!insert) {
    m_vFlow.clear();
    m_vFlow.resize(flows.size());
  } else if (position >= 0 && position < static_cast<int>(m_Type.m_vFlow.size())) {
    first = position;
    m_Type.m_vFlow.insert(m_Type.m_vFlow.begin() + position, flows.begin(), flows.end());
    m_vFlow.insert(m_vFlow.begin() + position, flows.size(), cFlowInstance());
  } else {
    first = static_cast<int>(m_Type.m_vFlow.size());
    m_Type.m_vFlow.insert(m_Type.m_vFlow.end(), flows.begin(), flows.end());
    m_vFlow.resize(m_vFlow.size() + flows.size());
  }
  const cPlaySettings& s = FieldSettings();
  for (int n = 0; n < count; ++n) {
    const int k = first + n;
    // Each new instance is cleared, pointed at its flow in m_Type.m_vFlow and given the next run
    // serial, which its animation entries are matched by.
    cFlowInstance& instance = m_vFlow[k];
    instance = cFlowInstance();
    cEdFlow& flow = m_Type.m_vFlow[k];
    instance.m_nIndex = k;
    instance.m_pFlow = &flow;
    instance.m_nRunId = m_nNextSerial++;
    for (cEdKeyCond& key : flow.m_vKeyCond) instance.m_vKeyCond.push_back(&key);
    for (cEdCommand& command : flow.m_vCommand) {
      cCommandState state;
      state.m_pCommand = &command;
      state.m_nDuration =
          CommandFrames(command.m_nTimePerClone, m_nClone, command.m_nTime, s.nSubSteps);
      if (const cEdMove* move = command.GetMove()) {
        state.m_dSpeed = CommandSpeed(move->m_nSpeedPerClone, m_nClone, move->m_nSpeed, s.dTime);
        // Inertia adds a top speed: 0.1 of the stored value per frame time.
        if (move->m_bInertia) state.m_dMaxSpeed = move->m_nMaxSpeed * 0.1 / s.dTime;
        state.m_nDir = move->m_nDirection;
      }
      SetUpCommandState(state, command, m_nClone, m_nComputer, mirrored);
      instance.m_vState.push_back(state);
    }
    // Inserted flows are marked as matched before unless they are hold-repeat flows.
    if (insert && !flow.m_bHoldRepeat) instance.m_bMatchedBefore = 1;
  }
  // Inserting into m_Type.m_vFlow moves the flows, so every instance, not just the new ones, has
  // its pointers set again.
  if (insert) RebindFlows();
  // Each command's animation is timed to end when the command starts.
  for (int n = 0; n < count; ++n) {
    cFlowInstance& instance = m_vFlow[first + n];
    const cEdFlow& flow = m_Type.m_vFlow[first + n];
    // Each animation starts where the earlier non-parallel commands end: durations 30 and 20 put
    // the third command's animation at 50.
    int32_t start = 0;
    for (int j = 0; j < static_cast<int>(flow.m_vCommand.size()); ++j) {
      const cEdCommand& command = flow.m_vCommand[j];
      if (command.m_nAnime != 0) {
        cAnimScheduleEntry entry =
            ScheduleAnimation(start, AnimeFrames(command.m_nAnime), s.nSubSteps);
        entry.nAnime = command.m_nAnime;
        entry.nBaseTime = command.m_nTime * 6;
        const int kind = command.FlowType();
        // Jump and sword animations are not timed to their command.
        entry.bTimed = (kind == kCmdJump || kind == kCmdSword) ? 0 : 1;
        instance.m_vAnimSchedule.push_back(entry);
      }
      if (!command.m_bParallel) start += instance.m_vState[j].m_nDuration;
    }
  }
  return count;
}

// Sets index, flow, key-condition and command pointers for each pair up to the shorter list;
// surplus instances or states are left untouched.
void cChara::RebindFlows() {
  const int count = std::min(m_vFlow.size(), m_Type.m_vFlow.size());
  for (int i = 0; i < count; ++i) {
    cFlowInstance& instance = m_vFlow[i];
    cEdFlow& flow = m_Type.m_vFlow[i];
    instance.m_nIndex = i;
    instance.m_pFlow = &flow;
    instance.m_vKeyCond.resize(flow.m_vKeyCond.size());
    for (int j = 0; j < static_cast<int>(flow.m_vKeyCond.size()); ++j) {
      instance.m_vKeyCond[j] = &flow.m_vKeyCond[j];
    }
    const int states = std::min(instance.m_vState.size(), flow.m_vCommand.size());
    for (int j = 0; j < states; ++j) instance.m_vState[j].m_pCommand = &flow.m_vCommand[j];
  }
}

// An index out of range is ignored.
void cChara::RemoveFlowAt(int index) {
  if (index < 0 || index >= static_cast<int>(m_vFlow.size())) return;
  cFlowInstance& instance = m_vFlow[index];
  // The instance is finished while it is still in place, and its animation entries go with its run
  // id.
  instance.Finish(*this);
  DropFlowEntries(instance.m_nRunId);
  if (index < static_cast<int>(m_Type.m_vFlow.size())) {
    m_Type.m_vFlow.erase(m_Type.m_vFlow.begin() + index);
  }
  m_vFlow.erase(m_vFlow.begin() + index);
  // Erasing shifts the later flows, so the rest are rebound.
  RebindFlows();
}

int cChara::RemoveFlows(int tag) {
  // Tag 0 removes every flow and animation entry and returns 0.
  if (tag == 0) {
    for (cFlowInstance& instance : m_vFlow) instance.Finish(*this);
    m_vFlow.clear();
    m_Type.m_vFlow.clear();
    m_lFlowAnim.clear();
    return 0;
  }
  int first = -1;
  // After a removal the next flow has slid into i, so i is not advanced. Returns the first removed
  // index, or -1 when none match.
  for (int i = 0; i < static_cast<int>(m_Type.m_vFlow.size());) {
    if (m_Type.m_vFlow[i].m_nFlowId == tag) {
      if (first < 0) first = i;
      RemoveFlowAt(i);
    } else {
      ++i;
    }
  }
  return first;
}

// The copied instances still point into the source's type until rebound to this one.
void cChara::CopyFlowInstances(const cVector<cFlowInstance>& instances) {
  m_vFlow = instances;
  RebindFlows();
}

// ---------------------------------------------------------------------------------------
// Animations, boxes and warps

void cChara::SetAnimSet(int animSet, int force) {
  // The same set is not rebuilt unless forced.
  if (animSet == m_nAnimSet && !force) return;
  m_nAnimSet = animSet;
  m_Animator.m_vAnime.clear();
  cVector<cEdAnimeSet>& sets = Database().m_vAnimeSet;
  // Bit 15 marks no set: entry 0 through the checked vector's report.
  const cEdAnimeSet& set = sets[(animSet & 0x8000) ? -1 : animSet];
  for (const cEdAnime& anime : set.m_vAnime) {
    cVector<ANIMEFRAME> frames;
    for (const cEdAnimeFrame& frame : anime.m_vFrame) {
      // Frame times are stored times 6, so 4 becomes 24, and each animation ends with a loop
      // marker.
      frames.push_back(ANIMEFRAME{frame.m_nCell, frame.m_nTime * 6, 1});
    }
    frames.push_back(ANIMEFRAME{ANIME_LOOP, 0, 1});
    m_Animator.m_vAnime.push_back(frames);
  }
  // A new set always starts at animation 0, frame 0.
  m_Animator.m_nAnime = 0;
  m_Animator.m_nFrame = 0;
  m_Animator.m_nCount = 0;
}

void cChara::SetHitBox(int bottomAligned, int32_t w, int32_t h) {
  // Sets both the unscaled base box and the current box, each from its own graphic box origin.
  m_BodyBox.base = HitBoxFor(bottomAligned, w, h, m_anBaseGraphicBox[0], m_anBaseGraphicBox[1]);
  m_BodyBox.box = HitBoxFor(bottomAligned, w, h, m_anGraphicBox[0], m_anGraphicBox[1]);
}

void cChara::SetBodyBoxByMode(int mode, int anchorBottom, const int32_t* charaBox,
                              const int32_t* vsShotBox, const int32_t* shotBox) {
  // Mode 0 uses the character box and the anchor; modes 1 and 2 are always top-anchored; any other
  // mode gets 32 by 32.
  switch (mode) {
    case 0:
      SetHitBox(anchorBottom, charaBox[0], charaBox[1]);
      break;
    case 1:
      SetHitBox(0, vsShotBox[0], vsShotBox[1]);
      break;
    case 2:
      SetHitBox(0, shotBox[0], shotBox[1]);
      break;
    default:
      SetHitBox(0, 32, 32);
      break;
  }
}

void cChara::WarpToCell(int column, int row) {
  WarpToColumn(column);
  WarpToRow(row);
}

void cChara::WarpToColumn(int column) {
  // Columns are offset by 10 cells: column 0 with box x 4 gives 324.5, then the centre is adjusted
  // from scale 1 to the current scale.
  m_dX = (column + 10) * 32 + m_anGraphicBox[0] + 0.5;
  KeepCentreX(Scale(), 1);
  StepX();
}

void cChara::WarpToRow(int row) {
  m_dY = (row + 10) * 32 + m_anGraphicBox[1];
  KeepFooting(Scale(), 1);
  StepY();
}

void cChara::KeepFooting(double newScale, double oldScale) {
  // Moves y so the bottom of the base graphic stays put as the scale changes; the same scale
  // changes nothing.
  if (newScale == oldScale) return;
  const double d = newScale - oldScale;
  if (FieldSettings().bGiantFlyCompat) {
    m_dY -= d * m_nBaseHeight;
  } else {
    // Example: scale 1 to 2 with box y 0 and height 32 moves y up by 32.
    m_dY -= d * m_anBaseGraphicBox[3] - d * m_anBaseGraphicBox[1];
  }
  StepY();
}

void cChara::SetCentre(double x, double y) {
  SetCentreX(x);
  SetCentreY(y);
}

void cChara::SetCentreX(double x) {
  m_dX = x - m_nWidth / 2;
  StepX();
}

void cChara::SetCentreY(double y) {
  m_dY = y - m_nHeight / 2;
  StepY();
}

namespace {
// Zeroes the command's velocity and calls left, so it does nothing more.
void StopCommand(cCommandState& state) {
  state.m_dVx = state.m_dVy = 0;
  state.m_nCallsLeft = 0;
}
}  // namespace

void cChara::SetCentreAndStop(double x, double y, cCommandState& state) {
  SetCentre(x, y);
  m_dMoveVx = m_dMoveVy = 0;
  StopCommand(state);
}

void cChara::SetCentreXAndStop(double x, cCommandState& state) {
  SetCentreX(x);
  m_dMoveVx = 0;
  StopCommand(state);
}

void cChara::SetCentreYAndStop(double y, cCommandState& state) {
  SetCentreY(y);
  m_dMoveVy = 0;
  StopCommand(state);
}

// ---------------------------------------------------------------------------------------
// Frames and graphics

int32_t cChara::ChooseFrame(int hold) {
  // Held frames advance nothing. Otherwise each unpaused flow animation is updated: ended ones are
  // removed, the rest count a frame down.
  if (!hold) {
    m_Animator.Update();
    for (auto it = m_lFlowAnim.begin(); it != m_lFlowAnim.end();) {
      if (it->bPaused) {
        ++it;
        continue;
      }
      if (it->animator.Update() == ANIME_END) {
        it = m_lFlowAnim.erase(it);
      } else {
        --it->nFramesLeft;
        ++it;
      }
    }
  }
  std::vector<cFlowAnimChoice> choices;
  for (const cFlowAnim& anim : m_lFlowAnim) {
    choices.push_back(cFlowAnimChoice{anim.bPaused, anim.bPriority, anim.nFramesLeft});
  }
  // ChooseFlowAnim indexes the list in order; -1 falls back to the main animator.
  const int chosen = ChooseFlowAnim(choices);
  if (chosen < 0) return m_Animator.GetImage();
  auto it = m_lFlowAnim.begin();
  std::advance(it, chosen);
  return it->animator.GetImage();
}

int32_t cChara::GraphicRow(cGraphicChoice& choice) const {
  // A set outside the list was reported when it was chosen; its entry 0 stands in.
  const cVector<cEdAnimeSet>& sets = Database().m_vAnimeSet;
  const bool known = m_nAnimSet >= 0 && m_nAnimSet < static_cast<int>(sets.size());
  static const cEdAnimeSet kNoSet;
  const cEdAnimeSet& set = known ? sets[m_nAnimSet] : sets.empty() ? kNoSet : sets.front();
  // The row is the type's offset plus the set's shifts for flying, block characters and
  // invincibility.
  int32_t row = m_Type.m_nGraphicOffset;
  if (m_Type.m_nFly != 0) row += set.m_nFlyShift;
  if (IsBlockChara()) row += set.m_nBlockShift;
  choice.bTint = 0;
  if (IsInvincible()) {
    row += set.m_nInvincibleShift;
    const cPlayGlobals& g = PlayGlobals();
    // A tint index from data outside the table of nine colours is none.
    const int tint = m_Type.m_nInvincibleEffect;
    // A tint needs Direct3D and the system option, and only indexes 1 through 9 apply.
    if (g.bDirect3D && SystemData().m_bInvincibleEffect && tint > 0 && tint < 10) {
      choice.bTint = 1;
      choice.dwTintColor = g.tint[tint].dwColor;
      choice.nTintOp = g.tint[tint].nOp;
    }
  }
  return row;
}

cGraphicChoice ChooseGraphic(int use, int kind, int32_t index, int32_t frame, int facingRight,
                             int32_t offset) {
  const cPlayGlobals& g = PlayGlobals();
  cGraphicChoice choice;
  choice.nKind = kind;
  choice.nIndex = index;
  choice.cell = ChooseGraphicCell(use, kind, index, frame, facingRight, offset, g.sheets);
  // Video memory is used only without Direct3D and with video stretching on.
  choice.bVideoMemory = !g.bDirect3D && g.bVideoStretch;
  return choice;
}

// ---------------------------------------------------------------------------------------
// Status

int cChara::ChangeHp(int32_t change, int force, int showGauge) {
  return ChangeHpValue(m_nHp, m_Type.m_nHp, change, force, m_Type.m_nInvincible != 0, showGauge,
                       m_HpGauge);
}

int cChara::ChangeSp(int32_t change, int showGauge) {
  return ChangeSpValue(m_nSp, m_Type.m_nSp, change, showGauge, m_SpGauge);
}

void cChara::SetInvincible() {
  const cGameStage& stage = PlayStage();
  // The immunity time comes from the stage, the enemy or player value by character kind, in
  // substeps.
  m_Invincible.Set(m_nComputer ? stage.m_nEnemyImmune : stage.m_nPlayerImmune,
                   FieldSettings().nSubSteps);
}

void cChara::AddAttackerInvincibility(int32_t key) {
  const cGameStage& stage = PlayStage();
  if (m_nComputer) {
    m_Invincible.AddAttacker(key, stage.m_nEnemyImmune, stage.m_nEnemySameImmune,
                             FieldSettings().nSubSteps);
  } else {
    m_Invincible.AddAttacker(key, stage.m_nPlayerImmune, stage.m_nPlayerSameImmune,
                             FieldSettings().nSubSteps);
  }
}

// ---------------------------------------------------------------------------------------
// Damage and impacts

namespace {

int32_t DamageOf(int32_t power, int32_t defence) {
  // Power of 0 or less passes through: -5 becomes a change of +5, which heals.
  if (power <= 0) return power;
  // Example: power 50 against defence 20 deals 30; power 10 deals 0.
  return std::max(0, std::min(power - defence, 999999));
}

cRect RectOf(const RectD& r) {
  return cRect{static_cast<int32_t>(r.left), static_cast<int32_t>(r.top),
               static_cast<int32_t>(r.right), static_cast<int32_t>(r.bottom)};
}

}  // namespace

int cChara::TakeContactDamage(cChara& attacker) {
  const int32_t power = attacker.m_Type.m_nBodyPower;
  // Triggers fire on nonzero power or impact even when defence cuts the damage to 0.
  const int result = ChangeHp(-DamageOf(power, m_Type.m_nDefense), 0, 1);
  if (attacker.m_Type.m_nBodyEffect != 0) {
    PlayGlobals().effects.push_back(MakeEffect(attacker.m_Type.m_nBodyEffect,
                                               RectOf(Rect()), RectOf(attacker.Rect()),
                                               attacker.Scale()));
  }
  ImpactFromContact(attacker);
  if (power != 0) StartFlowsByTrigger(1);
  if (attacker.m_Type.m_nBodyImpact != 0) StartFlowsByTrigger(2);
  return result;
}

int cChara::TakeShotDamage(cShotObject& shot) {
  const int result = ChangeHp(-DamageOf(shot.m_nPower, m_Type.m_nDefense), 0, 1);
  if (shot.m_nHitEffect != 0) {
    PlayGlobals().effects.push_back(MakeEffect(shot.m_nHitEffect, RectOf(Rect()),
                                               RectOf(shot.m_rcHit), shot.m_dScale));
  }
  ImpactFromShot(shot);
  if (shot.m_nPower != 0) StartFlowsByTrigger(1);
  if (shot.m_nImpact != 0) StartFlowsByTrigger(2);
  return result;
}

void cChara::ApplyImpact(int8_t impact, double dx, double dy) {
  // Impact 0 does nothing. A nonzero impact resisted down to 0 still clears opposed velocities and
  // marks knockback.
  if (impact == 0) return;
  const int32_t effective = EffectiveImpact(impact, m_Type.m_nImpactResist);
  if (effective != 0) {
    CalcImpactVelocity(m_dKnockX, m_dKnockY, static_cast<int8_t>(effective), dx, dy);
  }
  ClearOpposedVelocity(m_dKnockX, m_dMoveVx);
  ClearOpposedVelocity(m_dKnockY, m_dMoveVy);
  ClearOpposedVelocity(m_dKnockY, m_dVy);
  m_bKnockBack = 1;
}

void cChara::ImpactFromContact(const cChara& attacker) {
  double dy = attacker.m_dVy;
  const cPlaySettings& s = FieldSettings();
  // A walking attacker passes its vertical speed only when falling at least 8 substeps of gravity:
  // with 4 substeps and gravity 0.5, vy 16 or more.
  if (attacker.m_Type.m_nFly == 0 && attacker.m_dVy < 8 * s.nSubSteps * s.dGravity) {
    dy = 0;
  }
  ApplyImpact(attacker.m_Type.m_nBodyImpact, attacker.m_dVx, dy);
}

void cChara::ImpactFromShot(const cShotObject& shot) {
  // A travelling shot pushes along its velocity, a still one horizontally by its facing sign.
  if (shot.m_bTravelling) {
    ApplyImpact(shot.m_nImpact, shot.m_dVx, shot.m_dVy);
  } else {
    ApplyImpact(shot.m_nImpact, shot.DirSign(), 0);
  }
}

void cChara::ApplyKnockbackY() {
  // Flying adds the knock; a standing character drops a downward knock; otherwise last frame's
  // knock in vy is swapped for this one: vy 5, previous 3, now 2 gives 4.
  if (m_dKnockY != 0) {
    if (m_bFlying) {
      m_dVy += m_dKnockY;
    } else if (m_dKnockY > 0 && IsStanding()) {
      m_dKnockY = 0;
    } else {
      m_dVy = m_dKnockY + (m_dVy - m_dPrevKnockY);
    }
  }
  m_dPrevKnockY = m_dKnockY;
}

void cChara::DecayKnockback(double& value) const {
  // Moves the value toward 0 by 1/dTime without crossing it: dTime 0.5 gives 3, 1, 0.
  const double step = 1 / FieldSettings().dTime;
  if (value > 0) {
    value = value - step < 0 ? 0 : value - step;
  } else if (value < 0) {
    value = value + step > 0 ? 0 : value + step;
  }
}

// ---------------------------------------------------------------------------------------
// Gravity and contact

void cChara::ApplyGravity() {
  // No gravity while flying, riding, rising or knocked upward.
  if (m_bFlying || m_nRiding != 0 || m_bRising || m_dKnockY < 0) return;
  m_dVy += FieldSettings().dGravity;
}

int cChara::IsStanding() const {
  // Riding counts as standing; otherwise the foot block must hit this faction.
  if (m_nRiding != 0) return 1;
  if (m_pFootBlock == nullptr) return 0;
  return GetBlockHitType(*m_pFootBlock, m_nFaction, PlayField().blockSubject) != 0 ? 1 : 0;
}

void cChara::Land() {
  m_abContact[kContactDown] = 1;
  m_nAirborne = 0;
  m_bAirborne = 0;
  m_bJumping = 0;
  m_bJumpCut = 0;
  m_bKnockBack = 0;
  // Only computer characters clear the head bump on landing.
  if (m_nComputer) m_bHeadBump = 0;
  StopAtBlock(LandedY(m_dY, m_dFarY), 15);
}

void cChara::HeadBump() {
  m_abContact[kContactUp] = 1;
  // A head bump marks the jump as cut so it does not go on rising.
  m_bJumping = 1;
  m_bJumpCut = 1;
  m_bHeadBump = 1;
  StopAtBlock(BumpedY(m_dY), 14);
}

void cChara::StopAtBlock(double y, int sideTrigger) {
  // Vertical motion stops and y is placed before the triggers 9 and 13 and the side trigger run.
  m_dVy = 0;
  m_dMoveVy = 0;
  m_dY = y;
  StepY();
  StartFlowsByTrigger(9);
  StartFlowsByTrigger(13);
  StartFlowsByTrigger(sideTrigger);
}

void cChara::StopRiding(int mark) {
  m_nRiding = 0;
  // A vertical knock is kept when the ride ends.
  if (m_dKnockY == 0) m_dVy = 0;
  if (mark) m_bRideReleased = 1;
}

void cChara::ClearContactFlags() { std::fill(m_abContact, m_abContact + 4, 0); }

void cChara::SavePosition() {
  m_adPrev[0] = m_dX;
  m_adPrev[1] = m_dY;
  m_adPrev[2] = m_dFarX;
  m_adPrev[3] = m_dFarY;
}

void cChara::RestorePosition() {
  m_dX = m_adPrev[0];
  m_dY = m_adPrev[1];
  m_dFarX = m_adPrev[2];
  m_dFarY = m_adPrev[3];
}

// ---------------------------------------------------------------------------------------
// Death

int cChara::Die() {
  // Starts the trigger-3 flows, the ones RunFlowList treats as death flows, runs the flows, then
  // scores.
  StartFlowsByTrigger(3);
  RunFlows(1);
  AddScore(m_Type.m_nScore);
  cPlayGlobals& g = PlayGlobals();
  int cleared = 0;
  if (cItemObject* item = GetDropItem()) {
    // Only an item result of 1 ends the death here.
    cleared = ApplyItemToPlayer(item, P1()) == 1;
  }
  // A command result of 1 or such an item returns 1 before the character is marked dying or loses
  // its targets.
  if (g.nCommandResult == 1 || cleared) return 1;
  // Targets are unlinked both ways so no character keeps a pointer to this one.
  for (cChara* chara : m_vTargetedBy) {
    if (chara->m_pTarget == this) chara->m_pTarget = nullptr;
  }
  m_vTargetedBy.clear();
  if (m_pTarget != nullptr) RemovePointer<cChara>(m_pTarget->m_vTargetedBy, this);
  m_pTarget = nullptr;
  m_bDying = 1;
  // The death effect never loops.
  StartEffect(m_Type.m_nDeathCharaEffect, m_Type.m_nDeathEffectMode, 0);
  return 0;
}

void cChara::StartEffect(int effect, int mode, int loop) {
  // Effect 0 only clears the state.
  m_nCharaEffect = static_cast<int16_t>(effect);
  m_Effect = cEffectState();
  m_nEffectPhase = 0;
  m_bBlink = 0;
  if (effect != 0) m_Effect.Init(effect, mode, loop);
}

// ---------------------------------------------------------------------------------------
// Flow animations

void cChara::DropFlowEntries(int32_t serial) {
  m_lFlowAnim.remove_if([serial](const cFlowAnim& a) { return a.nSerial == serial; });
}

void cChara::DropSpentFlowEntries(int32_t serial) {
  // Entries of the run that are spent are removed; the others are paused and kept.
  for (auto it = m_lFlowAnim.begin(); it != m_lFlowAnim.end();) {
    if (it->nSerial != serial) {
      ++it;
    } else if (it->nFramesLeft <= 0) {
      it = m_lFlowAnim.erase(it);
    } else {
      it->bPaused = 1;
      ++it;
    }
  }
}

void cChara::ResetFlowCounters(int32_t serial) {
  for (cFlowAnim& anim : m_lFlowAnim) {
    if (anim.nSerial == serial) anim.bPaused = 0;
  }
}

// ---------------------------------------------------------------------------------------
// Movement commands

int cChara::AimAt(cCommandState& state, const cGameObject* mover, double toX, double toY,
                  int inverse, int reportReach) {
  // Sets the command velocity toward the point and asks to face it; on reaching it with
  // until-target set, snaps there and stops. Returns reached.
  int direction = 0;
  const cEdMove* move = state.m_pCommand ? state.m_pCommand->GetMove() : nullptr;
  const int reached = CalcAimVelocity(state.m_dVx, state.m_dVy, direction, mover, CentreX(),
                                      CentreY(), toX, toY, state.m_dSpeed, inverse, 0,
                                      reportReach);
  state.m_nFacingRequest = direction;
  if (reached && move != nullptr && move->m_bUntilTarget) SetCentreAndStop(toX, toY, state);
  return reached;
}

int cChara::HomeToward(int axis, cCommandState& state, const cGameObject* mover, double to,
                       int skipCarry, int reportReach) {
  int direction = 0;
  const cEdMove* move = state.m_pCommand ? state.m_pCommand->GetMove() : nullptr;
  const int reached =
      axis == 0 ? HomingVelocityX(state.m_dVx, state.m_dVy, direction, mover, CentreX(), to,
                                  state.m_dSpeed, skipCarry, reportReach)
                : HomingVelocityY(state.m_dVy, state.m_dVx, direction, mover, CentreY(), to,
                                  state.m_dSpeed, skipCarry, reportReach);
  // Only the horizontal homing turns the character.
  if (axis == 0) state.m_nFacingRequest = direction;
  if (reached && move != nullptr && move->m_bUntilTarget) {
    if (axis == 0) {
      SetCentreXAndStop(to, state);
    } else {
      SetCentreYAndStop(to, state);
    }
  }
  return reached;
}

void cChara::GetMoveTarget(double& x, double& y, const cCommandState& state) const {
  const cEdMove* move = state.m_pCommand ? state.m_pCommand->GetMove() : nullptr;
  const double tx = CentreX() + state.m_nTargetX;
  const double ty = CentreY() + state.m_nTargetY;
  // Without a move both axes are used; an axis turned off keeps the centre.
  const int useX = move == nullptr || move->m_bTargetXOn;
  const int useY = move == nullptr || move->m_bTargetYOn;
  x = useX ? tx : CentreX();
  y = useY ? ty : CentreY();
}

// ---------------------------------------------------------------------------------------
// Items

int cChara::RunItemCommands(const cVector<cEdCommand>& commands) {
  cPlayGlobals& g = PlayGlobals();
  // Each command runs on player 1; the run stops with 2 once this character's HP is below 1, or
  // with the first nonzero result.
  g.nCommandResult = 0;
  int result = 0;
  for (const cEdCommand& command : commands) {
    const int r = RunItemCommand(static_cast<cPlayerChara&>(P1()), command);
    if (m_nHp < 1) return 2;
    if (r != 0) return r;
  }
  if (m_nHp < 1) result = 2;
  return result;
}

// Players are searched before computer characters; null when no key matches.
cChara* FindLiveChara(int32_t key) {
  cPlayGlobals& g = PlayGlobals();
  for (cPlayerChara& player : g.Player) {
    if (player.m_nKey == key) return &player;
  }
  for (cComChara& chara : g.charas) {
    if (chara.m_nKey == key) return &chara;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// The flow runner both kinds of character share

void cChara::BeginFlowRun() {
  // Clears the flags the flows set again each run; the mode grace counts down to 0.
  m_bRising = 0;
  m_bFrictionX = m_bFrictionY = 1;
  m_bHidden = 0;
  m_bAnimSetByFlow = 0;
  if (m_nModeGrace > 0) --m_nModeGrace;
}

int cChara::RunFlowList(int dying, int endOnRemoveMark) {
  // Flows removed or added while stepping take effect after the run; count by index.
  for (int i = 0; i < static_cast<int>(m_vFlow.size()); ++i) {
    cFlowInstance& instance = m_vFlow[i];
    if (!instance.m_bRunning) continue;
    const cEdFlow* flow = instance.m_pFlow;
    // A flow with no commands is finished even if stopped or paused.
    if (flow == nullptr || flow->m_vCommand.empty()) {
      instance.Finish(*this);
      continue;
    }
    if (instance.m_bStopped || instance.m_bPaused) continue;
    const int deathFlow = flow->m_nTrigger == 3;
    // While dying only death flows run.
    if (dying && !deathFlow) continue;
    // Step may add flows and move the vector, so the instance is found again by index.
    if (instance.Step(*this)) m_vFlow[i].Finish(*this);
    if (endOnRemoveMark && m_bRemove) return 1;
    // A non-death flow that drops HP to 0 ends the run with 1.
    if (!dying && !deathFlow && m_nHp <= 0) return 1;
  }
  return 0;
}

void cChara::EndFlowRun() {
  if (m_bRemoveFlows) {
    m_bRemoveFlows = 0;
    // Backwards, so removals do not shift the indexes still to visit.
    for (int i = static_cast<int>(m_vFlow.size()) - 1; i >= 0; --i) {
      if (m_vFlow[i].m_bDeleted) RemoveFlowAt(i);
    }
  }
  if (m_bResetSwitches) {
    m_bResetSwitches = 0;
    // Vectors 0 and 1 are the two flags of a switch, vector 2 its reset request.
    for (int n = 0; n < kSwitches; ++n) {
      if (m_vSwitch[2][n]) m_vSwitch[0][n] = m_vSwitch[1][n] = 0;
    }
  }
  // With no flow animation and no move velocity, animation 2 plays when flying, otherwise 0.
  if (!m_bAnimSetByFlow && m_dMoveVx == 0 && m_dMoveVy == 0) {
    m_Animator.ChangeAnime(m_bFlying ? 2 : 0, true);
  }
}
