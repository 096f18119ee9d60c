// The play scene's entry, its states other than play, the miss and the lives, the modal
// wait record and the ranking loop.

#include <string>

#include "base/menu_cursor.h"
#include "game/play/game_scene.h"
#include "game/play/modal_wait.h"
#include "game/play/play_services.h"
#include "game/play/scene_canvas.h"
#include "game/records/ranking.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/system_data.h"

namespace {

// Key code read through InputDevices().KeyDown for the manual ranking registration in the clear
// wait.
constexpr int kVkF3 = 0x72;
// The menus and the hint line.
constexpr int kMenuY = 272;
// Vertical step between menu rows, handed to the cursor's MoveGrid together with kMenuY as the
// first row's y.
constexpr int kMenuRowHeight = 16;
// The y of the ranking hint, which the clear wait centres on x 320.
constexpr int kHintY = 456;
// System words.
constexpr int kWordQuit = 19;
// First of the two words of the after-miss menu: row 0 retries the stage, row 1 goes to the world
// map.
constexpr int kWordRetryAfterMiss = 22;
// The hint is shown only while a manual registration is still possible.
constexpr int kWordRankingHint = 27;
// Banner frames: a banner shows while its counter is below 80.
constexpr int kBannerEnd = 80;
// The clear wait's counter: the "CLEAR！" banner runs to 100, the decide key counts from 200.
constexpr int kClearBannerDone = 100;
// The decide key is taken only once m_nBanner1 reaches this. With the banner adding 4 each drawn
// frame, that happens after 50 frames. A stage without the clear banner sets the counter straight
// to this value.
constexpr int kClearWaitDone = 200;
// The clear's ranking panel.
constexpr int kResultsX = 336, kResultsY = 224;

// Button numbers are 1-based: button 1 tests bit 0 of m_nButton and button 2 tests bit 1.
bool ButtonDown(const cInputState& input, int button) {
  return (input.m_nButton & (1 << (button - 1))) != 0;
}

// The cursor sound of a menu: a vertical move.
void CursorSound(const cInputState& input) {
  // Only direction bits 4 and 8 sound, so a row change plays system sound 0 and any other
  // direction is silent.
  if (input.m_nDir & (4 | 8)) PlaySystemSound(0);
}

const std::string& SystemWord(int index) { return SystemData().m_vstrWord[index]; }

// Registration modes of the options: 0 and 1 by F3, 2 and 3 automatic.
bool ManualRegistration() { return g_nRankingMode == 0 || g_nRankingMode == 1; }

// One frame of a menu of system words (words first .. first + items - 1; measured over
// `measured` words): on the first sub-step the cursor is put on startRow; on the running
// one the buttons are latched, the cursor moves on its grid at the centred x, and a move
// sounds. P1's input, or null on any other sub-step.
cInputState* MenuFrame(int32_t& subState, int startRow, int first, int measured, int items,
                       int32_t& x) {
  cMenuCursor& cursor = MenuCursor();
  // Sub-state 0 places the cursor and then falls through, so input is read on that same first
  // frame too.
  if (subState == 0) {
    cursor.Current().row = startRow;
    subState = 1;
  } else if (subState != 1) {
    // Past sub-state 1 the menu is idle, and callers return without drawing.
    return nullptr;
  }
  cInputState& input = InputStates()[0];
  input.LatchButtons(0);
  input.UpdateKeyRepeat();
  // The x is written through to the caller's field, so its later Menu draw uses the x the cursor
  // grid used. PauseMenu measures 3 words while showing 2 or 3, so its menu does not shift when
  // the retry row appears.
  x = CalcTextBlockX(320, first, measured, 1);
  cursor.MoveGrid(input.m_nDir, x, kMenuY, 0, kMenuRowHeight, 1, items);
  CursorSound(input);
  return &input;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Entry

void cGameScene::ResetPlayState() {
  cSaveData& state = PlayState();
  // Lives restart from the count stored on entry, not from the count left now.
  state.m_nLives = state.m_nLivesOnEntry;
  state.m_nStageScore = 0;
  state.m_nAreaScore = 0;
  state.m_nTimeLeft = 0;
  state.m_nClearTime = 0;
  state.m_nHpLeft = 0;
  state.m_nSpLeft = 0;
  state.m_bCarryOver = 0;
  PlayField().axis[0].m_dPos = 0;
  PlayField().axis[1].m_dPos = 0;
  m_nSubState = 0;
  m_nBanner1 = m_nBanner2 = 0;
  m_bButtonHoldOff = 0;
  m_nTimeLeft = 0;
  m_bRegistered = 0;
  PlayGlobals().modals.clear();
  // In replay mode both recorders are left as they stand.
  if (g_nPlayMode != kModeReplay) {
    Recorder(0).Reset();
    Recorder(1).Reset();
  }
  // A direct stage start always plays area 1.
  if (g_bDirectStage) state.m_nArea = 1;
  // The ranking is loaded for the current genre and stage key before the clear wait can register
  // into it.
  if (g_bRankingOn) Ranking().Load(g_nPlayGenre, state.m_strStageKey);
}

void cGameScene::Enter() {
  // Both ranking vectors are refilled with kRankingLists zeros on every entry, re-entry included.
  m_vRankingPos.assign(kRankingLists, 0);
  m_vRankingResult.assign(kRankingLists, 0);
  cSceneCanvas& canvas = SceneCanvas();
  // Leave sets m_bEnteredBefore, so a return to this scene keeps the bitmaps and the play state
  // and loads the surfaces with 0 instead of 1.
  const int reentry = m_bEnteredBefore;
  if (!canvas.LoadSceneSurfaces(PlayStage().m_vBackground, reentry ? 0 : 1)) {
    // The load routine has named the file; the game closes, and until the scene is
    // destroyed no state runs on the surfaces that are missing.
    m_bEnterFailed = 1;
    RequestGameClose();
    return;
  }
  m_bSurfacesLoaded = 1;
  if (!reentry) {
    // On a first entry the bitmaps and shot sheets are built and the state is reset before UseLife
    // takes the first life.
    LoadCharaExcBitmaps();
    LoadSwordBitmaps();
    LoadEffectBitmaps();
    BuildShotSheets();
    ResetPlayState();
    UseLife(PlayState());
  }
  // A failed SetStage marks the entry failed but, unlike a failed surface load, requests no close.
  if (!SetStage(reentry, 1)) {
    m_bEnterFailed = 1;
    return;
  }
  // The cursor and the sub-state are reset last, so the first menu state starts its frame from 0.
  ResetMenuCursor();
  m_nSubState = 0;
}

void cGameScene::FadeIn() {
  Draw(0, 1, 0, 1);
  // The scene is drawn under the fade each frame; once Fade(1) reports done, the start banner
  // takes over.
  if (SceneCanvas().Fade(1)) m_nState = kStateBanner;
}

void cGameScene::ShowStartBanner() {
  Draw(0, 1, 0, 1);
  cSceneCanvas& canvas = SceneCanvas();
  const cGameStage& stage = PlayStage();
  // A direct stage start skips every banner and goes to play on the first frame.
  if (!g_bDirectStage) {
    if (g_nPlayMode == kModeReplay) {
      // Each banner counts its own counter to kBannerEnd and shows for counts 1 to 79. Replay
      // shows only the replay word.
      if (++m_nBanner1 < kBannerEnd) {
        canvas.Word(kWordReplay);
        return;
      }
    } else {
      if (stage.m_bShowStageImage && ++m_nBanner1 < kBannerEnd) {
        canvas.Word(kWordStage);
        canvas.StageNumber(PlayState().m_nArea);
        return;
      }
      // The ready banner runs on m_nBanner2 after the stage banner, so the two follow each other.
      if (stage.m_bShowReady && ++m_nBanner2 < kBannerEnd) {
        canvas.Word(kWordReady);
        return;
      }
    }
  }
  cPlayerChara& p1 = P1();
  // Animation 2 if flying, otherwise 0, restarted just before play begins.
  p1.m_Animator.SetAnime(p1.m_bFlying ? 2 : 0, true);
  m_nBanner1 = 0;
  m_nState = kStatePlay;
}

// ---------------------------------------------------------------------------------------
// Menus

void cGameScene::PauseMenu() {
  // When the replay save keys take the frame, no menu frame runs.
  if (CheckReplaySaveKeys()) return;
  const cEdSystem& system = SystemData();
  const cSaveData& state = PlayState();
  // Free mode always offers retry. Story modes offer it only when system data allows it and the
  // current world is marked cleared. Challenge mode offers it when the challenge for world - 1 is
  // cleared. The bounds checks make an out-of-range world offer no retry.
  bool retry = false;
  if (g_nPlayMode == kModeFree) {
    retry = true;
  } else if (g_nPlayMode == kModeNewGame || g_nPlayMode == kModeContinue) {
    retry = system.m_bStoryRetryCleared && state.m_nWorld >= 0 &&
            state.m_nWorld < static_cast<int>(state.m_vnWorldClear.size()) && state.m_vnWorldClear[state.m_nWorld];
  } else if (g_nPlayMode == kModeChallenge) {
    // Challenge entries count from world 1, so world 3 reads m_vChallenge[2].
    const int index = state.m_nWorld - 1;
    retry = system.m_bChallengeRetryCleared && index >= 0 &&
            index < static_cast<int>(state.m_vChallenge.size()) && state.m_vChallenge[index].m_bCleared;
  }
  const int items = retry ? 3 : 2;
  // Row 0 quits, row 1 resumes and row 2 retries; the cursor starts on row 1, the resume row.
  cInputState* frame = MenuFrame(m_nSubState, 1, kWordQuit, 3, items, m_nPauseMenuX);
  if (frame == nullptr) return;
  const cInputState& input = *frame;
  cMenuCursor& cursor = MenuCursor();
  if (ButtonDown(input, 1)) {
    PlaySystemSound(1);
    switch (cursor.Current().row) {
      case 0:
        m_nState = kStateLeave;
        // Quitting on a direct stage while retry is offered closes the game instead of going to
        // the title.
        if (items == 3 && g_bDirectStage) {
          RequestGameClose();
          return;
        }
        m_nNextScene = kSceneTitle;
        cursor.Current().row = g_nPlayMode;
        m_nSubState = 0;
        return;
      case 1:
        m_bButtonHoldOff = 1;
        // Resuming restores the state and sub-state that were saved when the pause began.
        m_nState = m_nSavedState;
        m_nSubState = m_nSavedSubState;
        return;
      default:
        m_bButtonHoldOff = 1;
        // Retry restores with first argument 1, as a replay miss does, then rebuilds the stage and
        // restarts from the banner.
        PlayState().RestoreOnMiss(1, g_nPlayGenre, g_bDirectStage != 0);
        SetStage(1, 0);
        m_nSubState = 0;
        m_nState = kStateBanner;
        return;
    }
  }
  // Button 2 resumes just as row 1 does, but plays sound 2.
  if (ButtonDown(input, 2)) {
    PlaySystemSound(2);
    m_bButtonHoldOff = 1;
    m_nState = m_nSavedState;
    m_nSubState = m_nSavedSubState;
    return;
  }
  // Drawing happens only on a frame where no choice was made, at the x that MenuFrame computed.
  Draw(0, 1, 0, 1);
  const CursorState& at = cursor.Current();
  SceneCanvas().Menu(m_nPauseMenuX, kMenuY, kWordQuit, items, at.px, at.py);
}

void cGameScene::MissChoice() {
  if (CheckReplaySaveKeys()) return;
  // Two words and two rows, with the cursor starting on retry.
  cInputState* frame = MenuFrame(m_nSubState, 0, kWordRetryAfterMiss, 2, 2, m_nMissMenuX);
  if (frame == nullptr) return;
  cMenuCursor& cursor = MenuCursor();
  if (ButtonDown(*frame, 1)) {
    PlaySystemSound(1);
    if (cursor.Current().row == 0) {
      // HandleMiss has already restored the state before this menu, so retry only rebuilds the
      // stage.
      SetStage(1, 0);
      m_nState = kStateBanner;
    } else {
      PlayState().m_bReturnAfterMiss = 1;
      m_nNextScene = kSceneWorldMap;
      cursor.Current().row = g_nPlayMode;
      m_nSubState = 0;
      m_nState = kStateLeave;
    }
    return;
  }
  Draw(0, 1, 0, 1);
  const CursorState& at = cursor.Current();
  SceneCanvas().Menu(m_nMissMenuX, kMenuY, kWordRetryAfterMiss, 2, at.px, at.py);
}

// ---------------------------------------------------------------------------------------
// The clear wait, game over and leaving

void cGameScene::StageClearWait() {
  const cGameStage& stage = PlayStage();
  // With skip decide on, the pause, replay save and F3 keys are all ignored, and the wait ends on
  // the counter alone.
  const bool skipDecide = stage.m_bSkipDecide != 0;
  if (!skipDecide) {
    if (CheckPauseKey()) return;
    CheckReplaySaveKeys();
    // Manual modes register on F3 on any frame of the wait, even before the banner is done.
    if (ManualRegistration() && InputDevices().KeyDown(kVkF3)) RegisterRanking();
  }
  if (m_nSubState == 0) {
    m_nBanner1 = 0;
    m_nSubState = 1;
  } else if (m_nSubState != 1) {
    return;
  }
  cInputState& input = InputStates()[0];
  input.LatchButtons(0);
  input.UpdateKeyRepeat();
  auto leave = [this]() {
    m_nNextScene = NextStage();
    m_nBanner1 = 0;
    m_nSubState = 0;
    m_nState = kStateLeave;
  };
  if (skipDecide) {
    if (m_nBanner1 >= kClearWaitDone) {
      leave();
      return;
    }
  } else if (ButtonDown(input, 1) && m_nBanner1 >= kClearWaitDone) {
    // Automatic modes register on decide when m_bRanked is set; otherwise decide only plays its
    // sound.
    if (m_bRanked && !ManualRegistration()) {
      RegisterRanking();
    } else {
      PlaySystemSound(1);
    }
    leave();
    return;
  }

  cSceneCanvas& canvas = SceneCanvas();
  bool anyRank = false;
  // anyRank is true when any list position is not -1.
  for (int i = 0; i < static_cast<int>(m_vRankingPos.size()); ++i) anyRank = anyRank || m_vRankingPos[i] != -1;
  // The hint appears only in a manual mode, with some rank found and not yet registered, on a
  // stage that waits for decide.
  if (skipDecide || m_bRegistered || !anyRank || !ManualRegistration()) {
    Draw(0, 1, 0, 1);
  } else {
    Draw(0, 1, 0, 0);
    const std::string& hint = SystemWord(kWordRankingHint);
    // Centred at 8 pixels per byte on each side: a 20-byte hint starts at x 160.
    canvas.Text(320 - static_cast<int>(hint.size()) * 8, kHintY, hint);
  }
  if (stage.m_bShowClear) {
    // The counter rises by 4 a frame, and the interlace argument 100 - counter shrinks toward 0,
    // 96 on the first frame.
    m_nBanner1 += 4;
    if (m_nBanner1 < kClearBannerDone) {
      canvas.WordInterlaced(kWordClear, kClearBannerDone - m_nBanner1);
    } else {
      canvas.Word(kWordClear);
    }
  } else {
    // Without the banner, decide is accepted from the next frame.
    m_nBanner1 = kClearWaitDone;
  }
  if (m_nBanner1 >= kClearWaitDone && g_bRankingOn && !skipDecide) {
    canvas.StageResults(kResultsX, kResultsY, m_vRankingPos);
  }
}

void cGameScene::GameOverWait() {
  // Pause is checked before the replay keys; if either takes the frame, decide is not read.
  if (CheckPauseKey()) return;
  if (CheckReplaySaveKeys()) return;
  if (ButtonDown(InputStates()[0], 1)) {
    PlaySystemSound(1);
    m_nState = kStateLeave;
    m_nNextScene = kSceneTitle;
    return;
  }
  Draw(0, 1, 0, 1);
  if (PlayStage().m_bShowGameOver) SceneCanvas().Word(kWordGameOver);
}

void cGameScene::Leave() {
  Draw(0, 1, 0, 1);
  cSceneCanvas& canvas = SceneCanvas();
  // This state waits here each frame until Fade(0) completes.
  if (!canvas.Fade(0)) return;
  canvas.FillEmpty();
  // Free play outside the challenge genre reloads its stage from its path before the next scene,
  // and closes the game if that load fails.
  if (g_nPlayMode == kModeFree && g_nPlayGenre != kGenreChallenge) {
    const cGameStage& stage = PlayStage();
    if (!LoadStageForPlay(stage.m_strPath.c_str(), stage.m_bNumbered)) RequestGameClose();
  }
  PlayGlobals().nFrameRate = 60;
  // This makes the next Enter skip the bitmap loading and the play-state reset.
  m_bEnteredBefore = 1;
  m_nState = kStateEnter;
  SceneManager().SetScene(m_nNextScene);
}

// ---------------------------------------------------------------------------------------
// The miss and the lives

int cGameScene::UseLife(cSaveData& state) {
  // Returns 1 when play may go on. Direct stages and unlimited lives never spend a life, and 0 or
  // fewer lives return 0 unchanged. Otherwise one life is taken, so 1 life becomes 0 and still
  // returns 1.
  if (g_bDirectStage) return 1;
  if (state.m_nLives == kUnlimitedLives) return 1;
  if (state.m_nLives <= 0) return 0;
  --state.m_nLives;
  return 1;
}

void cGameScene::HandleMiss(int hold) {
  cPlayerChara& p1 = P1();
  cSceneCanvas& canvas = SceneCanvas();
  p1.UpdateScreenRectCamera();
  // While P1 is alive, the player and both gauges are drawn, and nothing else happens.
  if (!p1.IsDying()) {
    canvas.Player(p1, hold);
    p1.DrawHpGauge(canvas.Target());
    p1.DrawSpGauge(canvas.Target());
    return;
  }
  // The miss waits until DrawDying reports the death display done.
  if (!p1.DrawDying(canvas.Target(), hold)) return;
  // The miss is decided once, by the frame of play: the after-miss menu, game over and
  // a pause draw P1 with its death display ended and must not take another life.
  if (m_nState != kStatePlay) return;
  cSaveData& state = PlayState();
  // Replay never spends a life: it restores with 1 and sets the stage again with second argument
  // 1.
  if (g_nPlayMode == kModeReplay) {
    state.RestoreOnMiss(1, g_nPlayGenre, g_bDirectStage != 0);
    SetStage(1, 1);
    m_nState = kStateBanner;
    return;
  }
  if (!UseLife(state)) {
    m_nState = kStateGameOver;
    return;
  }
  // Stock-in stages clear the carry-over marks before the restore.
  if (PlayStage().m_bStockIn) state.ClearCarryOverMarks();
  state.RestoreOnMiss(0, g_nPlayGenre, g_bDirectStage != 0);
  const bool story = g_nPlayMode == kModeNewGame || g_nPlayMode == kModeContinue;
  // Story modes with the map-after-death option go to the after-miss menu; every other case
  // restarts the stage.
  if (story && SystemData().m_bStoryMapAfterDeath) {
    m_nSubState = 0;
    m_nState = kStateMissChoice;
    return;
  }
  SetStage(1, 0);
  m_nState = kStateBanner;
}

// ---------------------------------------------------------------------------------------
// The modal wait and the ranking loop

void SetModalWait(int kind, int waitForKey, int frames, int flag) {
  cGameScene* scene = CurrentGameScene();
  // With no current game scene, the call does nothing.
  if (scene == nullptr) return;
  ModalWait& wait = scene->m_ModalWait;
  wait.nKind = kind;
  wait.bWaitKey = waitForKey;
  wait.nFramesLeft = frames;
  // A key-waiting message with flag 0 waits 10 before the key counts; every other case waits 0.
  wait.nKeyDelay = (waitForKey && kind == ModalWait::kMessage && flag == 0) ? 10 : 0;
}
