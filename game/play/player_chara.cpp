/*
 * Moves, jumps and sizes the character the player controls. Setup builds it from a placed record.
 * SetMode and SizesFor lay out its graphic and hit boxes from the play stage's player settings,
 * and RebuildEntryList rebuilds the box display list from them, so it follows every resize. Each
 * frame RunFlows sets a base velocity and runs the flows, whose jump commands land in Jump. MoveX
 * and MoveY then apply the speeds, and StepX and StepY let the camera follow before clamping.
 */
#include "game/play/player_chara.h"

#include <algorithm>
#include <cmath>

#include "game/play/input_state.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "game/play/play_stage.h"

// The sign of the speed is dropped. Example: fast speed 30, slow speed 10 and time scale 1 give m
// 3 and n 1. At speed 2 with heights 4 and 2 the result is (4 - 2) × 2 / 3 + 2 ≈ 3.33.
double JumpHeightForSpeed(double speed, double fastSpeed, double fastHeight, double slowSpeed,
                          double slowHeight, double timeScale) {
  const double s = std::fabs(speed);
  const double m = fastSpeed / (10 * timeScale);
  const double n = slowSpeed / (10 * timeScale);
  if (s >= m) return fastHeight;
  if (s <= n) return slowHeight;
  return (fastHeight - slowHeight) * s / m + slowHeight;
}

namespace {


// The colours of the box display, by the stage's colour index.
constexpr int32_t kBoxColours[8] = {208, 212, 216, 220, 224, 228, 232, 236};

}  // namespace

void cPlayerChara::ScaleHitBoxes(double scale) {
  m_BodyBox.Scale(scale);
  m_ShotBox.Scale(scale);
  m_ItemBox.Scale(scale);
}

void cPlayerChara::UpdateHitBoxesX() {
  m_BodyBox.PlaceX(m_dX);
  m_ShotBox.PlaceX(m_dX);
  m_ItemBox.PlaceX(m_dX);
}

void cPlayerChara::UpdateHitBoxesY() {
  m_BodyBox.PlaceY(m_dY);
  m_ShotBox.PlaceY(m_dY);
  m_ItemBox.PlaceY(m_dY);
}

// Works on a copy, so a scale (m_nGiant) of 0 becomes 1 without changing the stage's record.
// SetMode lays the boxes out unscaled before SetScale is given the scale, so the two calls keep
// this order.
void cPlayerChara::Setup(int32_t key, const cEdChara& given, double spawnX, double spawnY) {
  cEdChara type = given;
  if (type.m_nGiant == 0) type.m_nGiant = 1;
  Init(&type, spawnX, spawnY, 0);
  int32_t ox = 0, oy = 0, w = 0, h = 0;
  SizesFor(0, ox, oy, w, h);
  cGameObject::Setup(key, type.m_nControl, type.m_nPlayerNo, type.m_nFaction, type.m_nGraphicNo,
                     nullptr, 0, ox, oy, w, h, 32, 32, 1, 0, 0);
  m_pInput = &InputStates()[type.m_nPlayerNo];
  SetMode(type.m_nFly, 0);
  SetScale(type.m_nGiant, 1);
  m_bFacingRight = type.m_bFaceRight;
  m_bLastFacing = m_bFacingRight;
  m_nHoldCount = 0;
  m_bHoldAllowed = 1;
  m_bNoJump = 0;
  m_bJumped = 0;
  m_nBlockAction = 0;
  m_dBlockActionFactor = 1;
  m_nBlockActionLeft = 0;
  m_nItemRepeatDelay = 0;
  m_dSpeedBlockAccel = 4 / FieldSettings().dTime;
  m_vQueuedItemCommands.clear();
  RebuildEntryList();
  m_vTouching.clear();
  AddFlows(m_Type.m_vFlow, m_bFacingRight, 0, -1);
}

// Flying 0 reads the first two box values and flying 1 the next two. Width 20 and height 28 give
// offset x 6, and offset y 4 with anchor 1 (the bottom of the 32-pixel cell) or 2 otherwise
// (centred).
void cPlayerChara::SizesFor(int flying, int32_t& offsetX, int32_t& offsetY, int32_t& w,
                            int32_t& h) const {
  const cGameStage& stage = PlayStage();
  const int f = flying ? 1 : 0;
  w = stage.m_anPlayerBlockBox[f * 2];
  h = stage.m_anPlayerBlockBox[f * 2 + 1];
  offsetX = (32 - w) / 2;
  offsetY = stage.m_anPlayerBlockAnchor[f] == 1 ? 32 - h : (32 - h) / 2;
}

// When m_bFlying after SetMoveKind differs from its value before, a grace of 2 is set. Leaving
// flight zeroes every velocity, so flight speed does not carry into walking.
void cPlayerChara::SetMode(int moveKind, int rescale) {
  const int wasFlying = m_bFlying;
  m_Type.m_nFly = static_cast<int8_t>(moveKind);
  SetMoveKind(moveKind);
  if (wasFlying != m_bFlying) {
    m_nModeGrace = 2;
    if (wasFlying) m_dVx = m_dVy = m_dMoveVx = m_dMoveVy = 0;
  }
  const int f = m_bFlying ? 1 : 0;
  int32_t ox = 0, oy = 0, w = 0, h = 0;
  SizesFor(f, ox, oy, w, h);
  m_anBaseGraphicBox[0] = ox;
  m_anBaseGraphicBox[1] = oy;
  m_anBaseGraphicBox[2] = m_anBaseGraphicBox[3] = 32;
  std::copy(m_anBaseGraphicBox, m_anBaseGraphicBox + 4, m_anGraphicBox);
  m_nBaseWidth = m_nWidth = w;
  m_nBaseHeight = m_nHeight = h;
  const cGameStage& stage = PlayStage();
  SetBodyBoxByMode(m_Type.m_nBodyHitRange, stage.m_anPlayerCharaAnchor[f] == 1,
                   &stage.m_anPlayerCharaBox[f * 2], stage.m_anPlayerVsShotBox,
                   stage.m_anPlayerShotBox);
  m_ShotBox.base = HitBoxFor(0, stage.m_anPlayerVsShotBox[0], stage.m_anPlayerVsShotBox[1], ox, oy);
  m_ItemBox.base = HitBoxFor(0, stage.m_anPlayerVsItemBox[0], stage.m_anPlayerVsItemBox[1], ox, oy);
  // Boxes restart from their unscaled bases, so a second SetMode does not scale twice. Rescaling
  // truncates, so base width 21 at scale 1.5 gives 31.
  m_BodyBox.box = m_BodyBox.base;
  m_ShotBox.box = m_ShotBox.base;
  m_ItemBox.box = m_ItemBox.base;
  if (rescale) {
    const double scale = Scale();
    m_nWidth = static_cast<int32_t>(m_nBaseWidth * scale);
    m_nHeight = static_cast<int32_t>(m_nBaseHeight * scale);
    for (int i = 0; i < 4; ++i) {
      m_anGraphicBox[i] = static_cast<int32_t>(m_anBaseGraphicBox[i] * scale);
    }
    ScaleHitBoxes(scale);
  }
  RebuildEntryList();
}

// The list is rebuilt from scratch, so colour cycles restart at 0. Kind 0 has no hit box and takes
// the character's current width and height.
void cPlayerChara::RebuildEntryList() {
  const cGameStage& stage = PlayStage();
  // The stage keeps display and colour in the order block, character, shot, item boxes.
  static const int kStageSlot[4] = {0, 1, 3, 2};
  const cHitBox* boxes[4] = {nullptr, &m_BodyBox.box, &m_ItemBox.box, &m_ShotBox.box};
  for (int kind = 0; kind < 4; ++kind) {
    cBoxDisplay& entry = m_aBoxDisplay[kind];
    entry = cBoxDisplay();
    entry.nKind = kind;
    entry.nMode = stage.m_anBoxShow[kStageSlot[kind]];
    const int32_t colour = stage.m_anBoxColor[kStageSlot[kind]];
    // An out-of-range colour index takes the nearest end of the table: -3 gives entry 0 and 12
    // gives entry 7.
    entry.nColor = kBoxColours[std::max(0, std::min(colour, 7))];
    entry.w = boxes[kind] ? boxes[kind]->w : m_nWidth;
    entry.h = boxes[kind] ? boxes[kind]->h : m_nHeight;
  }
  // Largest area first; entries of equal area keep kind order, since the sort is stable.
  std::stable_sort(m_aBoxDisplay, m_aBoxDisplay + 4, [](const cBoxDisplay& a, const cBoxDisplay& b) {
    return a.w * a.h > b.w * b.h;
  });
}

// Because the list is sorted by area, each entry finds its box by kind. Its position is the box's
// offset inside the graphic box, plus the graphic box offset, plus the screen rectangle's corner
// as UpdateScreenRectCamera last set it. Kind 0 adds no box offset.
void cPlayerChara::StepBoxDisplay(int cycleColours) {
  for (cBoxDisplay& entry : m_aBoxDisplay) {
    const cHitBox* box = entry.nKind == 1   ? &m_BodyBox.box
                         : entry.nKind == 2 ? &m_ItemBox.box
                         : entry.nKind == 3 ? &m_ShotBox.box
                                            : nullptr;
    entry.x = (box ? box->x : 0) + m_anGraphicBox[0] + m_anScreenRect[kLeft];
    entry.y = (box ? box->y : 0) + m_anGraphicBox[1] + m_anScreenRect[kTop];
    if (cycleColours) entry.nCycle = (entry.nCycle + 1) % 32;
  }
}

int cPlayerChara::IsNotTouching(const cItemObject* item) const {
  return std::find(m_vTouching.begin(), m_vTouching.end(), item) == m_vTouching.end() ? 1 : 0;
}

void cPlayerChara::ForgetTouching(const cItemObject* item) {
  m_vTouching.erase(std::remove(m_vTouching.begin(), m_vTouching.end(), item), m_vTouching.end());
}

void cPlayerChara::ShowItemMessage(int itemId, int a, int b) {
  cModalItem item;
  item.m_nKind = cModalItem::kGraphic;
  item.m_nGraphicKind = itemId;
  item.m_nGraphicNo = a;
  item.m_nGraphicAnim = b;
  item.m_nPosition = 4;  // above the player
  item.m_nWidth = item.m_nHeight = 16;
  item.m_nDisplayMode = 2;
  item.m_nFramesLeft = 30;
  item.m_nChara = m_nKey;
  PlayGlobals().modals.push_back(item);
}

// On an automatic-scroll axis the position and the view are truncated separately; otherwise their
// difference is truncated. Position 100.2 against view 50.5 gives 100 - 50 = 50 in the first case
// and 49 (from 49.7) in the second, before the graphic offset is subtracted. The same lambda
// serves the top edge, and right and bottom are inclusive edges.
void cPlayerChara::UpdateScreenRectCamera() {
  const cPlayField& field = PlayField();
  auto left = [](double pos, int32_t offset, const cScrollAxis& axis) {
    if (axis.m_bAuto) {
      return static_cast<int32_t>(pos) - offset - static_cast<int32_t>(axis.m_dPos);
    }
    return static_cast<int32_t>(pos - axis.m_dPos) - offset;
  };
  m_anScreenRect[kLeft] = left(m_dX, m_anGraphicBox[0], field.X());
  m_anScreenRect[kRight] = m_anScreenRect[kLeft] + m_anGraphicBox[2] - 1;
  m_anScreenRect[kTop] = left(m_dY, m_anGraphicBox[1], field.Y());
  m_anScreenRect[kBottom] = m_anScreenRect[kTop] + m_anGraphicBox[3] - 1;
}

int cPlayerChara::StepX() {
  PlayField().axis[0].Follow(m_dX, m_nWidth);
  return ClampPosX(m_bFlying ? 0 : 1);
}

int cPlayerChara::StepY() {
  PlayField().axis[1].Follow(m_dY, m_nHeight);
  return ClampPosY(m_bFlying ? 0 : 1);
}

int cPlayerChara::MoveX() {
  if (m_dKnockX != 0) {
    m_dVx = m_dKnockX;
  } else if (m_dMoveVx != 0) {
    ApplyFriction(m_dMoveVx, m_bFrictionX);
    if (m_nBlockAction == 3 && m_nBlockActionLeft != 0 && m_dMoveVx != 0) {
      const double push = PerSecToPerFrame(m_dSpeedBlockAccel) * (m_dBlockActionFactor - 1);
      const double pushed = m_dMoveVx + (m_dMoveVx > 0 ? push : -push);
      m_dMoveVx = (pushed > 0) == (m_dMoveVx > 0) ? pushed : 0;
    }
    m_dVx += m_dMoveVx;
  }
  const double limit = FieldSettings().dMaxSpeed;
  m_dVx = std::max(-limit, std::min(m_dVx, limit));
  m_dX += m_dVx;
  StepX();
  return 0;
}

// A walking character falls in FallStep mode 2 and a flying one in mode 0. For a walking
// character, codes 5 and 6 are both returned as 7.
int cPlayerChara::MoveY() {
  ApplyKnockbackY();
  if (m_bFlying && m_dKnockY == 0) {
    ApplyFriction(m_dMoveVy, m_bFrictionY);
    m_dVy += m_dMoveVy;
  }
  const int code = FallStep(m_bFlying ? 0 : 2);
  StepY();
  if (!m_bFlying && (code == 5 || code == 6)) return 7;
  return code;
}

// The character is current in the play globals while its flows run. The base velocity is set
// first. Under the auto-scroll compatibility setting, a flying character rides both axes'
// automatic scroll (0 at an axis limit), and a walking one gets horizontal speed 0 with its fall
// left alone. With scroll sync, the horizontal speed follows the scroll, and the vertical one too
// when flying. Otherwise both are zeroed.
int cPlayerChara::RunFlows(int dying) {
  cPlayGlobals& g = PlayGlobals();
  g.pCurrent = this;
  g.nCommandResult = 0;
  g.bHpCheck = 0;
  const cPlayField& field = PlayField();
  auto running = [](const cScrollAxis& axis) { return axis.m_bAtLimit ? 0.0 : axis.m_dAutoSpeed; };
  if (field.settings.bAutoScrollCompat) {
    if (m_bFlying) {
      m_dVx = running(field.X());
      m_dVy = running(field.Y());
    } else {
      m_dVx = 0;
    }
  } else if (m_bScrollSync) {
    m_dVx = running(field.X());
    if (m_bFlying) m_dVy = running(field.Y());
  } else {
    m_dVx = 0;
    if (m_bFlying) m_dVy = 0;
  }
  BeginFlowRun();
  m_bDirInputOff = m_bButtonInputOff = m_bJumped = 0;
  ApplyFlowStepAnims();
  m_bRunningFlows = 1;
  const int ended = RunFlowList(dying, 0);
  m_bRunningFlows = 0;
  g.pCurrent = nullptr;
  ReleaseJumpKeys();
  // Swapping the queue out first means any command queued while these are applied goes to a fresh
  // list, not the one being iterated.
  std::vector<cEdCommand> queued;
  queued.swap(m_vQueuedItemCommands);
  for (const cEdCommand& command : queued) ItemCmdChangeFlow(*this, command, 1);
  EndFlowRun();
  // Jump sets m_bJumped, so a run with no jump command clears the hold state and the next jump
  // starts fresh.
  if (!m_bJumped) {
    m_nHoldCount = 0;
    m_bHoldAllowed = 1;
    m_bHeadBump = 0;
  }
  return (ended || m_nHp <= 0) ? 1 : 0;
}

void cPlayerChara::ReleaseJumpKeys() {
  if (m_pInput == nullptr) return;
  for (cFlowInstance& flow : m_vFlow) {
    if (flow.m_vKeyCond.empty()) continue;
    for (cCommandState& state : flow.m_vState) {
      const cEdCommand* command = state.m_pCommand;
      if (!state.m_bStarted || command == nullptr || command->m_nType != kCmdJump) continue;
      if (!CheckPresenceList(*m_pInput, *flow.m_vKeyCond.back(), !m_bFacingRight)) {
        state.m_bStarted = 0;
      }
    }
  }
}

// Runs at most once per flow run. With parameter 0 at 0, the jump needs no key held. Any other
// value needs the flow's last key condition held, and 2 also sets the speed from the move speed,
// using the height times 16.
int cPlayerChara::Jump(cCommandState& state) {
  if (m_bFlying || m_bJumped) return 0;
  const cEdCommand* command = state.m_pCommand;
  auto param = [command](int i) {
    return command != nullptr && i < static_cast<int>(command->m_vParam.size())
               ? command->m_vParam[i]
               : 0;
  };
  // The flow that holds the command, for its key sequence.
  const cFlowInstance* flow = nullptr;
  for (const cFlowInstance& instance : m_vFlow) {
    for (const cCommandState& s : instance.m_vState) {
      if (&s == &state) flow = &instance;
    }
  }
  const bool hasKeys = flow != nullptr && !flow->m_vKeyCond.empty();
  bool held = true;
  if (param(0) != 0) {
    held = hasKeys && m_pInput != nullptr &&
           CheckPresenceList(*m_pInput, *flow->m_vKeyCond.back(), !m_bFacingRight) != 0;
  }
  const cPlaySettings& s = FieldSettings();
  if (param(0) == 2) {
    const double height = JumpHeightForSpeed(m_dMoveVx, param(1), param(2), param(3), param(4), s.dTime);
    state.m_dSpeed = JumpSpeedFor(height * 16, m_nComputer);
  }
  // The duration is the hold phase in frames. Let go early while rising, the upward speed drops to
  // 30%: with duration 10, released at count 4 at speed -6, it goes on at -1.8. Held to the full
  // count, the jump is cut and holding is disallowed until the counters reset.
  const int32_t frames = state.m_nDuration;
  const bool rides = m_nRiding != 0;
  if (!held || m_bNoJump) {
    if (m_nHoldCount > 0 && m_nHoldCount < frames && !m_bJumpCut && !m_bHeadBump && !m_bNoJump &&
        !m_bKnockBack) {
      m_nRiding = 0;
      if (m_dVy < 0) m_dVy *= 0.3;
      m_bJumpCut = 1;
    }
    m_nHoldCount = 0;
    m_bHoldAllowed = 1;
    m_bHeadBump = 0;
  } else {
    ++m_nHoldCount;
    if (m_nHoldCount == frames && (!m_bJumpCut || rides) && m_bHoldAllowed && !m_bHeadBump &&
        (m_dVy < 0 || rides)) {
      m_bJumpCut = 1;
      m_bHoldAllowed = 0;
    } else if (m_nHoldCount <= s.nSubSteps && !m_bAirborne && (!m_bJumpCut || rides) &&
               m_bHoldAllowed && !m_bHeadBump && !m_bKnockBack && !state.m_bStarted) {
      // The jump starts only within the first nSubSteps held counts, on the ground and not yet
      // started. A riding character jumps only on the last sub-step, about 2% faster, and stops
      // riding.
      m_bJumping = 1;
      bool jumped = false;
      if (rides) {
        if (PlayGlobals().nSubStep == s.nSubSteps) {
          m_dVy = state.m_dSpeed * 1.0199999809265137;
          m_nRiding = 0;
          jumped = true;
        }
      } else {
        m_dVy = state.m_dSpeed;
        jumped = true;
      }
      if (jumped) {
        state.m_bStarted = 1;
        if (command != nullptr) PlayDbSound(command->m_nSound);
      }
    }
  }
  if (IsStanding() && m_dVy >= 0) {
    auto reset = [this]() {
      m_nHoldCount = 0;
      m_bHoldAllowed = 1;
      m_bHeadBump = 0;
      m_bKnockBack = 0;
    };
    if (hasKeys) {
      // Let go of on the ground, the key may start the command's jump again: without
      // this a jump driven by a key would jump once for the life of its flow.
      if (!held) {
        reset();
        state.m_bWork = 0;
        state.m_bStarted = 0;
      }
    } else {
      // A keyless jump resets on each landing, so it can fire again as soon as the character
      // stands.
      reset();
      state.m_bStarted = 0;
    }
  }
  m_bJumped = 1;
  return 0;
}

// Player state is copied only from another player character, and m_bRunningFlows is not copied.
void cPlayerChara::CopyFromTemplate(const cChara& other) {
  cChara::CopyFromTemplate(other);
  if (const auto* player = dynamic_cast<const cPlayerChara*>(&other)) {
    m_pInput = player->m_pInput;
    m_nHoldCount = player->m_nHoldCount;
    m_bHoldAllowed = player->m_bHoldAllowed;
    m_bNoJump = player->m_bNoJump;
    m_dSpeedBlockAccel = player->m_dSpeedBlockAccel;
    m_bJumped = player->m_bJumped;
    m_bDirInputOff = player->m_bDirInputOff;
    m_bButtonInputOff = player->m_bButtonInputOff;
    m_bLastFacing = player->m_bLastFacing;
    m_vTouching = player->m_vTouching;
    m_nBlockAction = player->m_nBlockAction;
    m_dBlockActionFactor = player->m_dBlockActionFactor;
    m_nBlockActionLeft = player->m_nBlockActionLeft;
    m_nItemRepeatDelay = player->m_nItemRepeatDelay;
    m_ItemBox = player->m_ItemBox;
    std::copy(player->m_aBoxDisplay, player->m_aBoxDisplay + 4, m_aBoxDisplay);
    m_vQueuedItemCommands = player->m_vQueuedItemCommands;
  }
}
