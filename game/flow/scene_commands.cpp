// Flow control, stage clear, game wait, warp and target.
#include "game/flow/scene_commands.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>
#include <vector>

#include "game/flow/flow_context.h"
#include "game/flow/formations.h"
#include "game/flow/movement.h"
#include "game/flow/pause_loop.h"
#include "game/play/block_tests.h"
#include "game/play/game_scene.h"
#include "game/play/play_field.h"
#include "game/play/play_globals.h"
#include "game/records/save_data.h"
#include "project/command.h"
#include "project/flow.h"
#include "project/move_shot.h"
#include "project/world_map.h"

namespace {


int32_t Param(const cEdCommand& command, int index) {
  // A parameter past the end of the command's list reads as 0.
  return index < static_cast<int>(command.m_vParam.size()) ? command.m_vParam[index] : 0;
}

// A warp clears both axes' just-warped flags first and sets them again only for a place relative
// to the screen.
void ClearJustWarped(cChara& chara) { chara.m_abJustWarped[0] = chara.m_abJustWarped[1] = 0; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Flow control

namespace {

bool IsSelected(const cFlowInstance& flow, const cFlowInstance* running, int selection, int id) {
  // Selection 0 picks only the running flow, 1 every other flow, and 2 flows whose ID equals a
  // nonzero id; any other selection picks none. With no running flow, 0 matches nothing and 1
  // matches every flow.
  switch (selection) {
    case 0: return &flow == running;
    case 1: return &flow != running;
    case 2: return id != 0 && flow.m_pFlow != nullptr && flow.m_pFlow->m_nFlowId == id;
    default: return false;
  }
}

}  // namespace

int ControlFlows(cChara& chara, cFlowInstance* running, int operation, int selection, int id) {
  // Counts the flows selected; an unknown operation takes its count back, so the result is the
  // number actually acted on.
  int count = 0;
  // Flows are addressed by index: a start may run other flows inline.
  for (int i = 0; i < static_cast<int>(chara.m_vFlow.size()); ++i) {
    cFlowInstance& flow = chara.m_vFlow[i];
    if (!IsSelected(flow, running, selection, id)) continue;
    ++count;
    const int32_t serial = flow.m_nRunId;
    // Operation 0 restarts, 1 finishes, 2 pauses, 3 resumes, 4 marks for removal and 5 stops. Each
    // one but 4 also updates the character's entries for the flow's run ID.
    switch (operation) {
      case 0:
        flow.Finish(chara);
        chara.DropFlowEntries(serial);
        chara.m_vFlow[i].Start(chara);
        break;
      case 1:
        flow.Finish(chara);
        chara.DropFlowEntries(serial);
        break;
      case 2:
        flow.Pause();
        chara.DropSpentFlowEntries(serial);
        break;
      case 3:
        flow.Resume();
        chara.ResetFlowCounters(serial);
        break;
      case 4:
        // Removal is only flagged here, with the character's remove-flows flag set alongside.
        flow.m_bDeleted = 1;
        chara.m_bRemoveFlows = 1;
        break;
      case 5:
        flow.Stop(chara);
        chara.DropFlowEntries(serial);
        break;
      default:
        --count;
        break;
    }
  }
  return count;
}

void CmdFlowControl(cChara& chara, cCommandState& state) {
  if (state.m_pCommand == nullptr) return;
  const cEdCommand& command = *state.m_pCommand;
  // Parameter 0 is the operation, 1 the selection and 2 the flow ID.
  const int operation = Param(command, 0);
  cFlowInstance* running = CurrentFlow();
  const int selection = Param(command, 1);
  const int id = Param(command, 2);
  const int count = ControlFlows(chara, running, operation, selection, id);
  // Every operation but resume ends the running flow's step: what it runs may have
  // changed under it.
  if (count == 0 || operation == 3 || running == nullptr) return;
  // With m_nCallsLeft set to 2, RunFrame's decrement after this handler leaves 1, which is above
  // 0. The command therefore reports incomplete, and Step returns on the abort.
  running->m_bAbortStep = 1;
  // The runner takes the abort only from a command that has not completed: a command of
  // this call is kept incomplete with one call left, which the restarted flow runs as a
  // fresh command of no duration.
  if (operation == 0 && IsSelected(*running, running, selection, id)) state.m_nCallsLeft = 2;
}

// ---------------------------------------------------------------------------------------
// Stage clear

int CmdStageClearBody(cChara& /*chara*/, const cEdCommand& command,
                      const cCommandBodyArgs& /*args*/) {
  cSaveData& play = PlayState();
  cGameScene* scene = CurrentGameScene();
  int32_t next = 0;
  // Parameter 0 picks the next stage: 0 the area after the present one, 1 the number in parameter
  // 1, and any other value 0.
  switch (Param(command, 0)) {
    case 0: next = play.m_nArea + 1; break;
    case 1: next = Param(command, 1); break;
    default: next = 0; break;
  }
  // Without a play scene the next stage is dropped, but the map position and the forced start
  // still go into the play state.
  if (scene != nullptr) scene->m_nNextStage = next;
  if (Param(command, 2)) {
    // The world-map position, clamped to the map at both ends.
    const cEdWorldMap& map = WorldMap();
    // Clamped into 0..width-1: x 40 on a map 32 wide becomes 31, and -3 becomes 0.
    play.m_nMapX = std::max(0, std::min(Param(command, 3), map.m_nWidth - 1));
    play.m_nMapY = std::max(0, std::min(Param(command, 4), map.m_nHeight - 1));
  }
  if (Param(command, 5)) {
    play.m_bForcedStart = 1;
    play.m_nForcedX = Param(command, 6);
    play.m_nForcedY = Param(command, 7);
    const int facing = Param(command, 8);
    // Facing parameter 2 copies the first player's facing; any other nonzero value gives 1 and 0
    // gives 0.
    play.m_nForcedDir = facing == 2 ? P1().m_bFacingRight : (facing != 0 ? 1 : 0);
  } else {
    play.m_bForcedStart = 0;
  }
  return 1;
}

void CmdStageClear(cChara& chara, cCommandState& state) {
  const int result = RunCommandBody(CmdStageClearBody, chara, state);
  // Only a nonzero body result is stored, so a result of 0 leaves the stored command result as it
  // was.
  if (result != 0) PlayGlobals().nCommandResult = result;
}

// ---------------------------------------------------------------------------------------
// Game wait

void RunGameWait(int32_t frames) {
  // The wait stays among the modal items for as long as the loop runs. A std::list iterator stays
  // valid while other items come and go, so exactly this entry is erased afterwards.
  std::list<cModalItem>& modals = PlayGlobals().modals;
  cModalItem wait;
  wait.m_nKind = cModalItem::kWait;
  wait.m_nFramesLeft = frames;
  modals.push_back(wait);
  const auto entry = std::prev(modals.end());
  SetModalWait(0, 0, frames, 0);
  RunPauseLoop();
  modals.erase(entry);
}

int CmdGameWaitBody(cChara& /*chara*/, const cEdCommand& command,
                    const cCommandBodyArgs& /*args*/) {
  // Each unit of parameter 0 is six frames, so 10 waits 60 frames.
  RunGameWait(Param(command, 0) * 6);
  return 0;
}

void CmdGameWait(cChara& chara, cCommandState& state) { RunCommandBody(CmdGameWaitBody, chara, state); }

// ---------------------------------------------------------------------------------------
// Warp

void MoveAlongCode(double& x, double& y, double d, int code) {
  // The codes are as resolved: 2 left, 3 right, 6 up and 7 down by d. Codes 8 to 11 are the
  // diagonals at d times kDiagonal on each axis, for example 9 moves left and down. Any other code
  // leaves the point where it is.
  const double k = d * kDiagonal;
  switch (code) {
    case 2: x -= d; break;
    case 3: x += d; break;
    case 6: y -= d; break;
    case 7: y += d; break;
    case 8: x -= k; y -= k; break;
    case 9: x -= k; y += k; break;
    case 10: x += k; y -= k; break;
    case 11: x += k; y += k; break;
    default: break;
  }
}

namespace {

// What a warp puts back when the new place is refused.
struct cSavedPlace {
  // Holds everything the warp may change: the position, the far position, both boxes and the four
  // cells.
  explicit cSavedPlace(const cChara& c)
      : x(c.m_dX), y(c.m_dY), farX(c.m_dFarX), farY(c.m_dFarY), body(c.m_BodyBox),
        shot(c.m_ShotBox) {
    std::copy(std::begin(c.m_anCell), std::end(c.m_anCell), cell);
  }
  void Restore(cChara& c) const {
    c.m_dX = x;
    c.m_dY = y;
    c.m_dFarX = farX;
    c.m_dFarY = farY;
    c.m_BodyBox = body;
    c.m_ShotBox = shot;
    std::copy(std::begin(cell), std::end(cell), c.m_anCell);
  }
  double x, y, farX, farY;
  cCharaBox body, shot;
  int32_t cell[4] = {};
};

}  // namespace

int CmdWarpBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& /*args*/) {
  const cEdMove* move = command.GetMove();
  if (move == nullptr) return 0;
  ClearJustWarped(chara);
  const cSavedPlace saved(chara);
  // The distance grows per clone and is then multiplied by 16. A base of 3 with 2 per clone at
  // clone number 1 gives (2 * 1 + 3) * 16 = 80.
  const double distance = (move->m_nDistancePerClone * chara.m_nClone + move->m_nDistance) * 16.0;
  const cPlayField& field = PlayField();
  bool screenPlace = false;
  switch (move->m_nDirMode) {
    case 1: {  // from the target, along the direction resolved by its facing
      const cChara* target = chara.m_pTarget;
      if (target == nullptr) return 0;
      // Starts from the target's centre and goes along the direction code resolved by the target's
      // own facing and flying, with no start entry.
      double x = target->CentreX(), y = target->CentreY();
      MoveAlongCode(x, y, distance,
                    ResolveDirectionCode(move->m_nDirection, target->m_bFacingRight,
                                         target->m_bFlying, 0));
      chara.SetCentreX(x);
      chara.SetCentreY(y);
      break;
    }
    case 2: {  // target coordinates
      // Each offset is its dots plus whole units of 32: 2 units and 5 dots give 69.
      int32_t tx = move->m_nTargetXDots + move->m_nTargetX * 32;
      int32_t ty = move->m_nTargetYDots + move->m_nTargetY * 32;
      // The flips apply only while the warping character faces right.
      if (chara.m_bFacingRight && move->m_bFlipX) tx = -tx;
      if (chara.m_bFacingRight && move->m_bFlipY) ty = -ty;
      // Mode 0 is relative to the character's own centre, and mode 1 goes to the given column and
      // row and then adds the dots. Any other mode is relative to the play field's view position
      // and counts as a screen place.
      switch (move->m_nTargetMode) {
        case 0:
          chara.SetCentreX(chara.CentreX() + tx);
          chara.SetCentreY(chara.CentreY() + ty);
          break;
        case 1:
          chara.WarpToColumn(move->m_nTargetX);
          chara.SetCentreX(chara.CentreX() + move->m_nTargetXDots);
          chara.WarpToRow(move->m_nTargetY);
          chara.SetCentreY(chara.CentreY() + move->m_nTargetYDots);
          break;
        default:
          chara.SetCentreX(field.X().m_dPos + tx);
          chara.SetCentreY(field.Y().m_dPos + ty);
          screenPlace = true;
          break;
      }
      break;
    }
    default: {  // its own direction
      double x = chara.CentreX(), y = chara.CentreY();
      MoveAlongCode(x, y, distance, chara.ResolveDirection(move->m_nDirection));
      chara.SetCentreX(x);
      chara.SetCentreY(y);
      break;
    }
  }
  // A place outside the area or on a blocked spot puts everything back and returns 0.
  if (!chara.IsInsideArea(1) || IsSpotBlocked(chara)) {
    saved.Restore(chara);
    return 0;
  }
  // A character that is not flying has both vertical velocities zeroed.
  if (!chara.m_bFlying) chara.m_dVy = chara.m_dMoveVy = 0;
  if (screenPlace) {
    // For a screen place, each axis records the new position along with its just-warped flag.
    chara.m_abJustWarped[0] = chara.m_abJustWarped[1] = 1;
    chara.m_adWarpedPos[0] = chara.m_dX;
    chara.m_adWarpedPos[1] = chara.m_dY;
  }
  return 1;
}

void CmdWarp(cChara& chara, cCommandState& state) { RunCommandBody(CmdWarpBody, chara, state); }

// ---------------------------------------------------------------------------------------
// Target

namespace {

// The first character of a list that passes the filter within the range: 0 on screen
// first, 1 anywhere, 2 on screen only.
template <class List>
cChara* FirstInRange(List& list, const cCharaFilter& filter, int range) {
  auto first = [&](int onScreenOnly) -> cChara* {
    // Goes in list order, skipping null, absent and filtered-out characters; the first one to pass
    // is returned.
    for (cChara* chara : list) {
      if (chara == nullptr || !chara->m_bPresent || !filter.Passes(*chara)) continue;
      if (onScreenOnly && !chara->m_bOnScreen) continue;
      return chara;
    }
    return nullptr;
  };
  // Range 1 takes the first match anywhere. Any other range tries on-screen characters first;
  // range 2 then stops, while every other range falls back to anywhere.
  if (range == 1) return first(0);
  cChara* found = first(1);
  if (found != nullptr || range == 2) return found;
  return first(0);
}

}  // namespace

int CmdSetTargetBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& /*args*/) {
  // The old target loses its back-reference first, so a failed search leaves no target and no
  // stale entry.
  if (chara.m_pTarget != nullptr) RemovePointer(chara.m_pTarget->m_vTargetedBy, &chara);
  chara.m_pTarget = nullptr;
  cPlayGlobals& g = PlayGlobals();
  const int faction = Param(command, 1);
  const bool allFactions = Param(command, 2) != 0;
  const int range = Param(command, 3);
  cCharaFilter filter;
  filter.skipKey = Param(command, 4);
  filter.key = chara.m_nKey;
  filter.skipInvincible1 = Param(command, 5);
  filter.skipInvincible2 = Param(command, 6);
  filter.skipBlockCharas = Param(command, 7);
  filter.matchGroup = Param(command, 8);
  filter.group = Param(command, 9);
  // The faction lists searched; a faction outside 0..7 gives none.
  std::vector<std::vector<cChara*>*> lists;
  if (allFactions) {
    for (int f = 0; f < kFactions; ++f) lists.push_back(&g.factionCharas[f]);
  } else if (faction >= 0 && faction < kFactions) {
    lists.push_back(&g.factionCharas[faction]);
  }
  // The search point is the character's graphic centre on the screen.
  const double x = chara.m_anScreenRect[cGameObject::kLeft] + chara.m_anGraphicBox[2] / 2;
  const double y = chara.m_anScreenRect[cGameObject::kTop] + chara.m_anGraphicBox[3] / 2;
  cChara* target = nullptr;
  // Parameter 0 picks the target: 0 the first player, 1 the character itself, 2 the nearest across
  // the lists and 3 the first in range in list order. Any other value finds none.
  switch (Param(command, 0)) {
    case 0: target = &P1(); break;
    case 1: target = &chara; break;
    case 2: {
      // Takes the nearest from each faction list, then the nearest of those, using the same range
      // and filter.
      std::vector<cChara*> nearest;
      for (auto* list : lists) {
        if (cChara* found = FindNearestTarget(x, y, *list, range, filter)) nearest.push_back(found);
      }
      target = nearest.empty() ? nullptr : FindNearestTarget(x, y, nearest, range, filter);
      break;
    }
    case 3:
      for (auto* list : lists) {
        target = FirstInRange(*list, filter, range);
        if (target != nullptr) break;
      }
      break;
    default: break;
  }
  if (target == nullptr) return 0;
  chara.m_pTarget = target;
  // The character goes into the target's targeted-by list only once, however often it picks the
  // same target.
  if (!ContainsKey<cChara>(target->m_vTargetedBy, &chara)) target->m_vTargetedBy.push_back(&chara);
  return 1;
}

void CmdSetTarget(cChara& chara, cCommandState& state) { RunCommandBody(CmdSetTargetBody, chara, state); }
