// The play scene: its construction, the state table and the frame of play with its
// sub-steps.

#include "game/play/game_scene.h"

#include "base/report.h"
#include "base/timing.h"
#include "game/play/block_chara.h"
#include "game/play/block_tests.h"
#include "game/play/contacts.h"
#include "game/play/play_services.h"
#include "game/play/scene_canvas.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/system_data.h"

namespace {

cGameScene* g_pScene = nullptr;

constexpr int kVkSpace = 0x20;

// The System option that plays the death of a character its own status or code command
// killed.
bool CommandKillShowsDeath() { return SystemData().m_bCommandKillEffect != 0; }

}  // namespace

cGameScene* CurrentGameScene() { return g_pScene; }

cGameScene::cGameScene()
    : m_aHandler{&cGameScene::FadeIn,         &cGameScene::ShowStartBanner,
                 &cGameScene::PlayFrame,      &cGameScene::PauseMenu,
                 &cGameScene::StageClearWait, &cGameScene::MissChoice,
                 &cGameScene::GameOverWait,   &cGameScene::Leave},
      m_vStageVar(kStageVars, 0),
      m_vActivityMarks(kActivityGroups, 0) {
  // Without replay saving a set-up keeps the seed: each scene starts from the clock.
  m_nSeed = static_cast<int32_t>(TimeNow());
  g_pScene = this;
}

cGameScene::~cGameScene() {
  ReleaseStageSurfaces();
  if (m_bSurfacesLoaded) SceneCanvas().ReleaseSceneSurfaces();
  if (g_pScene == this) g_pScene = nullptr;
}

void cGameScene::RunFrame() {
  // After a failed entry the game is closing: nothing runs on what was never set up.
  if (m_bEnterFailed) return;
  // The window was closed while a nested loop ran: whatever state the frame that held
  // the loop left (a flow may have cleared the stage after its message), the close is
  // asked for again, now that no loop runs.
  if (m_bQuit) {
    RequestGameClose();
    return;
  }
  if (m_nState == kStateEnter) {
    Enter();
    m_nState = kStateFadeIn;
    if (m_bEnterFailed) return;
  }
  if (m_nState >= 0 && m_nState < kStateCount) (this->*m_aHandler[m_nState])();
}


int cGameScene::CheckPauseKey() {
  if (!InputDevices().KeyDown(kVkSpace)) return 0;
  PlaySystemSound(4);
  m_nSavedState = m_nState;
  m_nSavedSubState = m_nSubState;
  m_nSubState = 0;
  m_nState = kStatePause;
  return 1;
}

void cGameScene::CountPlayTime() {
  if (m_nPlayTime >= kMaxPlayTime) return;
  ++m_nPlayFrames;
  m_nPlayTime = m_nPlayFrames * 100 / 60;
  if (m_nPlayTime > kMaxPlayTime) m_nPlayTime = kMaxPlayTime;
}

int cGameScene::CountTimeLimit(int delta) {
  if (m_bTimeLimitOff || !EveryNthFrame(1, 60)) return 0;
  m_nTimeLeft += delta;
  if (m_nTimeLeft > 999) {
    m_nTimeLeft = 999;
    return 0;
  }
  if (m_nTimeLeft <= 0) {
    m_nTimeLeft = 0;
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------
// The frame of play

void cGameScene::StartClear() {
  OnStageClear();
  m_nState = kStateClearWait;
}

void cGameScene::PlayerDies() {
  PlaySystemSound(8);
  if (P1().Die() == 1) StartClear();
}

void cGameScene::PlayerDiesNamed(const char* name, int restore) {
  cPlayerChara& p1 = P1();
  if (restore) {
    WriteErrorLogF("Player[P1].LRUD = %d,%d,%d,%d", p1.m_abContact[0], p1.m_abContact[1],
                   p1.m_abContact[2], p1.m_abContact[3]);
    p1.RestorePosition();
  }
  WriteErrorLogF("%s", name);
  PlayerDies();
}

bool cGameScene::MapResult(int result) {
  if (result == kPlayCleared) {
    StartClear();
    return false;
  }
  if (result == kPlayPlayerDies) {
    PlayerDies();
    return false;
  }
  return true;
}

int cGameScene::KillChara(cComChara& chara) {
  const int result = DefeatChara(chara);
  if (result == kPlayCleared) {
    StartClear();
  } else if (result == kPlayPlayerDies) {
    PlayerDies();
  }
  return result;
}

bool cGameScene::KillAfterFlows(cCharaListCursor& at, int silentIfRemoveMark) {
  if (silentIfRemoveMark && (*at).m_bRemove) {
    RemoveChara(at.Node());
    return true;
  }
  const int result = KillChara(*at);
  // The death flows may have run a nested loop; the character is removed only while it
  // is still in play.
  auto remove = [this, &at]() {
    if (!at.Gone()) RemoveChara(at.Node());
  };
  if (CommandKillShowsDeath()) {
    if (result == 1) {
      remove();
      return false;
    }
    PlaySystemSound(9);
    return result == 0;
  }
  remove();
  return result == 0;
}

bool cGameScene::MapHpCheck() { return MapResult(CheckHpAfterFlows()); }

void cGameScene::ReadFrameInput() {
  cInputState& input = InputStates()[0];
  cPlayerChara& p1 = P1();
  if (p1.m_bDirInputOff) input.ClearDir();
  if (p1.m_bButtonInputOff) input.ClearButtons();
  if (input.m_nButton == 0) {
    m_bButtonHoldOff = 0;
  } else if (m_bButtonHoldOff) {
    input.m_nButton = 0;
  }
  input.UpdateHistory();
  input.UpdateRuns();
  if (SystemData().m_bReplayKeys) Recorder(0).Record(input.m_nDir, input.m_nButton);
}

void cGameScene::PlayFrame() {
  if (m_bQuit) {
    RequestGameClose();
    return;
  }
  if (CheckPauseKey()) return;
  if (CheckReplaySaveKeys()) return;
  ++m_nFrameCounter;

  cInputState& input = InputStates()[0];
  if (g_nPlayMode != kModeReplay) {
    ReadFrameInput();
  } else {
    input.ClearDir();
    input.ClearButtons();
    if (Recorder(0).Play(&input.m_nDir, &input.m_nButton) != 0) {
      PlayState().RestoreOnMiss(1, g_nPlayGenre, g_bDirectStage != 0);
      SetStage(1, 1);
      m_nState = kStateBanner;
      return;
    }
    input.m_nDirCode = cInputState::GetDir(input.m_nDir);
    input.UpdateHistory();
    input.UpdateRuns();
  }

  CountPlayTime();
  cPlayerChara& p1 = P1();
  if (CountTimeLimit(-1) && !p1.IsDying()) {
    PlayerDies();
    return;
  }

  cPlayGlobals& g = PlayGlobals();
  p1.ClearFlowMarks();
  p1.m_abMoved[0] = p1.m_abMoved[1] = 0;
  for (cComChara& chara : g.charas) {
    if (!chara.IsDying()) chara.ClearFlowMarks();
    chara.m_abMoved[0] = chara.m_abMoved[1] = 0;
  }

  const int subSteps = PlayField().settings.nSubSteps;
  for (int k = 1; k <= subSteps; ++k) {
    if (!RunSubStep(k)) return;
  }
  Draw(1, 0, 1, 1);
}

bool cGameScene::RunSubStep(int k) {
  cPlayGlobals& g = PlayGlobals();
  cPlayerChara& p1 = P1();
  g.nSubStep = k;
  ++m_nSubStepTotal;
  ::MarkActiveObjects(m_vActivityMarks);

  if (!p1.IsDying()) {
    for (auto node = g.charas.begin(); node != g.charas.end();) {
      if (!node->IsDying() && node->m_nLifetime != kUnlimitedLifetime && --node->m_nLifetime < 0) {
        node = RemoveChara(node);
      } else {
        ++node;
      }
    }
    for (auto node = g.items.begin(); node != g.items.end();) {
      if (node->m_nLifetime != kUnlimitedLifetime && --node->m_nLifetime < 0) {
        node = EraseItemNode(node);
      } else {
        ++node;
      }
    }
  }

  for (cComChara& chara : g.charas) {
    chara.CountDownInvincibility();
    chara.ClearContactFlags();
    chara.SavePosition();
  }
  p1.CountDownInvincibility();
  p1.ClearContactFlags();
  p1.SavePosition();
  p1.SaveLastFacing();
  p1.SaveContactFlag();

  PlayField().axis[0].Step();
  PlayField().axis[1].Step();

  if (!p1.IsDying()) {
    // Each pass starts from the block characters as they are now.
    RenewBlockCharaRoster();
    if (!RunCharas(true)) return false;
    RenewBlockCharaRoster();
    if (!RunPlayer()) return false;
    RenewBlockCharaRoster();
    if (!RunCharas(false)) return false;
  }
  RunShots(k);
  if (k == 1 && !p1.IsDying()) RunAreaRemoval();
  if (!p1.IsDying()) {
    if (!MapResult(ApplyBlockItem(p1))) return false;
    if (!MapResult(ResolveContacts(m_vContactSubSteps, k))) return false;
  }
  if (!p1.IsDying() && !MapResult(PickUpItems(p1))) return false;
  return true;
}

// Block characters (blockCharas) or the other characters that act in this sub-step: their
// flows, the hit-point check, their moves and block tests, and for the others riding, the
// block characters as solid bodies and the squeeze; then death, silent removal or the
// decay of their knock-back.
bool cGameScene::RunCharas(bool blockCharas) {
  cPlayGlobals& g = PlayGlobals();
  // The flows, the hit-point check and the deaths may take characters out of play, this
  // one among them: the cursor keeps the place.
  for (cCharaListCursor at(g.charas); !at.AtEnd(); at.Next()) {
    cComChara& chara = *at;
    if (chara.IsBlockChara() != blockCharas || chara.IsDying() || !chara.m_bRunMark) continue;
    chara.StartFlowsByTrigger(0);
    if (chara.RunFlows(0)) {
      if (!KillAfterFlows(at, blockCharas ? 0 : 1)) return false;
      continue;
    }
    if (g.bHpCheck && !MapHpCheck()) return false;
    // Erased by the check (a remove mark set from outside): nothing of it moves.
    if (at.Gone()) continue;
    if (!blockCharas && chara.m_nRiding != 0) RideOnChara(chara, g.charas);
    bool die = false, remove = false;
    if (chara.MoveX() == 4) remove = true;
    if (TestBlocksX(chara) == 2) die = true;
    chara.ApplyGravity();
    const int moveY = chara.MoveY();
    if (moveY == 7) die = true;
    if (moveY == 8) remove = true;
    if (TestBlocksY(chara) == 2) die = true;
    if (!blockCharas) {
      if (ResolveHits(chara, g.charas) == 2) die = true;
      RecheckBlocksX(chara);
      RecheckBlocksY(chara);
      const int* c = chara.m_abContact;
      if ((c[cChara::kContactUp] && c[cChara::kContactDown]) ||
          (c[cChara::kContactLeft] && c[cChara::kContactRight])) {
        die = true;
      }
    }
    if (die) {
      PlaySystemSound(9);
      const int result = KillChara(chara);
      if (result == 1) {
        if (!at.Gone()) RemoveChara(at.Node());
        return false;
      }
      if (result != 0) return false;
    } else if (remove) {
      RemoveChara(at.Node());
    } else {
      chara.DecayKnockbackX();
      chara.DecayKnockbackY();
    }
  }
  return true;
}

bool cGameScene::RunPlayer() {
  cPlayGlobals& g = PlayGlobals();
  cPlayerChara& p1 = P1();
  p1.StartFlowsByTrigger(0);
  if (p1.RunFlows(0)) {
    PlayerDies();
    return false;
  }
  if (!MapResult(g.nCommandResult)) return false;
  if (g.bHpCheck && !MapHpCheck()) return false;
  if (!MapResult(ApplyBlockEffect(p1))) return false;
  if (p1.m_nRiding != 0) RideOnChara(p1, g.charas);

  // Each test stops at the first death, which is named in the error log.
  auto dies = [this](const char* name, int restore) {
    PlayerDiesNamed(name, restore);
    return false;
  };
  p1.MoveX();
  ClampScreenX(p1);
  if (TestBlocksX(p1) == 2) return dies("Dead 1", 0);
  ClampScreenX(p1);
  p1.ApplyGravity();
  if (p1.MoveY() == 7) return dies("Dead 2", 0);
  if (ClampScreenY(p1) == 2) return dies("Dead 3", 0);
  if (TestBlocksY(p1) == 2) return dies("Dead 4", 0);
  if (ClampScreenY(p1) == 2) return dies("Dead 5", 0);
  const int* c = p1.m_abContact;
  auto squeezed = [c]() {
    return (c[cChara::kContactLeft] && c[cChara::kContactRight]) ||
           (c[cChara::kContactUp] && c[cChara::kContactDown]);
  };
  if (squeezed() && p1.m_nModeGrace == 0) return dies("Dead SP", 1);
  auto fatal = [&p1](int result) {
    return result == 2 && !p1.IsDying() && p1.m_nModeGrace == 0;
  };
  if (fatal(ResolveHits(p1, g.charas))) return dies("Dead 6", 0);
  if ((c[cChara::kContactLeft] || c[cChara::kContactRight]) && fatal(RecheckBlocksX(p1))) {
    return dies("Dead 7", 0);
  }
  if ((c[cChara::kContactUp] || c[cChara::kContactDown]) && fatal(RecheckBlocksY(p1))) {
    return dies("Dead 8", 0);
  }
  if (squeezed() && p1.m_nModeGrace == 0) return dies("Dead 9", 1);
  p1.DecayKnockbackX();
  p1.DecayKnockbackY();
  return true;
}

void cGameScene::RunShots(int k) {
  cPlayGlobals& g = PlayGlobals();
  const cGameStage& stage = PlayStage();
  for (auto node = g.shots.begin(); node != g.shots.end();) {
    cShotObject& shot = *node;
    if (shot.Move() != 0) {
      node = EraseShotNode(node);
      continue;
    }
    shot.ApplyGravity();
    shot.FallStep();
    shot.Accelerate();
    if (k == 1 && shot.m_bAutoRemove) {
      const int area = shot.m_nSide == 0 ? kParamPlayerShot : kParamEnemyShot;
      if (shot.IsOutsideRemovalArea(stage.m_vParam[area])) {
        node = EraseShotNode(node);
        continue;
      }
    }
    if (shot.HitsBlock() != 0) {
      node = EraseShotNode(node);
      continue;
    }
    ++node;
  }
}

void cGameScene::RunAreaRemoval() {
  cPlayGlobals& g = PlayGlobals();
  const cGameStage& stage = PlayStage();
  for (auto node = g.charas.begin(); node != g.charas.end();) {
    const int kind = node->IsBlockChara() ? 1 : 0;
    const int area = kind ? kParamBlockEnemy : kParamEnemy;
    // Active: the appearance conditions hold, in view or not.
    if (m_abAreaRemoval[kind] && !node->IsDying() && node->m_bPresent &&
        node->IsOutsideRemovalArea(stage.m_vParam[area])) {
      node = RemoveChara(node);
    } else {
      ++node;
    }
  }
  if (!m_abAreaRemoval[2]) return;
  for (auto node = g.items.begin(); node != g.items.end();) {
    if (node->IsOutsideRemovalArea(stage.m_vParam[kParamItem])) {
      node = EraseItemNode(node);
    } else {
      ++node;
    }
  }
}
