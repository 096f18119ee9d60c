#pragma once
// The play scene (scene kind 4): the screen on which a stage is played. It runs one of
// eight states per frame, builds the play state from the loaded stage (SetStage), places
// and summons characters, items and blocks, and runs the frame of play with its
// sub-steps. The live objects themselves are the play globals (play_globals.h); the
// scroll axes, speed settings and block map are the play field (play_field.h).
//
// Positions handed to the summons are stage pixels (0 at the stage's top-left cell, as
// the summon commands compute them); the scene adds the 320-pixel margin of the field.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "base/checked.h"
#include "game/play/flow_services.h"
#include "game/play/modal_wait.h"
#include "game/play/play_globals.h"
#include "game/play/screen_effects.h"
#include "game/play/shell_services.h"
#include "game/play/status_window.h"

class cEdShot;
class cSaveData;
struct SURFACEFILEDATA;

// Results of the block, contact and kill operations the frame maps: go on, the stage was
// cleared, the player must die.
enum { kPlayGoOn = 0, kPlayCleared = 1, kPlayPlayerDies = 2 };

// The play scene's states.
enum {
  kStateEnter = -1,
  kStateFadeIn,
  kStateBanner,
  kStatePlay,
  kStatePause,
  kStateClearWait,
  kStateMissChoice,
  kStateGameOver,
  kStateLeave,
  kStateCount
};

// The two shot sheets with roomy cells (32 x 32 cells with an 8-pixel border) are these
// entries of the surface table: the plain sheet and the mirrored one.
constexpr int kShotSheetPlain = 63;
constexpr int kShotSheetMirrored = 64;

// Timeless values of the frame.
constexpr int32_t kUnlimitedLifetime = 2147483647;
constexpr int32_t kMaxPlayTime = 599999;  // 1/100 s: 99 min 59.99 s
constexpr int kStageVars = 255;
constexpr int kRankingLists = 5;

// What NextStage leads to: the scene kinds that follow a cleared stage.
enum { kNextTitle = 0, kNextWorldMap = 1, kNextChallenge = 3, kNextPlayAgain = 4 };

class cGameScene : public cScene {
 public:
  using Handler = void (cGameScene::*)();

  cGameScene();
  ~cGameScene() override;
  cGameScene(const cGameScene&) = delete;
  cGameScene& operator=(const cGameScene&) = delete;

  // Runs Enter when it is due (state -1, then state 0), then the current state's handler.
  void RunFrame() override;
  void Enter() override;
  void FadeIn() override;
  void Leave() override;
  void ShowStartBanner();
  void PlayFrame();
  void PauseMenu();
  void StageClearWait();
  void MissChoice();
  void GameOverWait();

  // The frame's drawing, shared by every state and the nested loops: the layers, the
  // objects in one or eight Z passes, effects, messages, the screen effect, the status
  // window, the hints and the screen colour, in that order. It also runs what play leaves
  // to it: animators and character effects advance, P1's miss is handled once its death
  // display ends, characters whose death display ended leave play, finished effects,
  // messages and pictures are retired. Counts the frames drawn.
  void Draw(int inPlay, int hold, int tick, int hints);
  // P1's share of each object pass; once its death display has ended, the miss: the
  // replay restarts, game over, the after-miss choice or a retry.
  void HandleMiss(int hold);
  // 1 when play may go on after a miss: test play and infinite lives keep the lives, 0
  // or fewer give 0, else one life is taken.
  int UseLife(cSaveData& state);
  // One character's drawing; 1 when its death display is over.
  int DrawChara(cComChara& chara, int hold);
  // The first entry's reset of the play state.
  void ResetPlayState();
  // The stage clear: the results added to the play state (with the extra lives), then
  // whether the clear enters the rankings (positions and result values).
  void OnStageClear();
  void AddStageResults();
  // The next stage of the stage chain: its path (newest generation) and true, or an empty
  // path and false. A chain ends at a number for which none is found.
  bool FindChainStage(std::string& path, int number);
  bool IsChainEnd(int number);
  // At the end of the clear wait: what comes next by play mode, as a scene kind
  // (kNextTitle, kNextWorldMap, kNextChallenge or kNextPlayAgain).
  int NextStage();
  // Registers the clear in the rankings it entered (once) and shows them.
  void RegisterRanking();

  // The per-stage surfaces: the character-exclusive sheets, the sword and effect
  // surfaces (first entry of the scene), the two shot sheets with roomy cells, and the
  // sight mask of P1 over the play globals' mask surface. ReleaseStageSurfaces releases
  // every one of them (the scene's destruction).
  void LoadCharaExcBitmaps();
  void LoadSwordBitmaps();
  void LoadEffectBitmaps();
  // The two surfaces of Effect entry e as LoadEffectBitmaps keeps them (video memory,
  // system memory); null for entry 0, which has none, and for an entry past the list.
  const std::array<DDSURFACEDATA*, 2>* EffectSurfaces(int entry) const;
  void BuildShotSheets();
  void MakeSightMask();
  void ReleaseStageSurfaces();

  // SPACE held: system sound 4, the state and sub-step saved, pause menu. 1 when so.
  int CheckPauseKey();

  // Builds the play state from the loaded stage. restore: the current stage is first
  // restored from the start-state stage (a retry, a miss, a replay restart, a re-entry);
  // fresh: a new start (music restarted unless kept). False, with the game asked to
  // close, when the stage has no player or the block map cannot be allocated.
  bool SetStage(int restore, int fresh);

  // The per-stage surface lists a set-up empties: the pictures (their surfaces released,
  // their parameter records and the picture list emptied) and the message-window
  // surfaces with their companion list.
  void ClearPictures();
  void ClearMessageSurfaces();
  // The screen effect and the screen colour back to none.
  void ResetScreenEffect();
  void ResetScreenColour() { m_ScreenColour = cScreenColour(); }

  // Play time and the time limit of one frame.
  void CountPlayTime();
  // 1 when the time ran out this frame.
  int CountTimeLimit(int delta);

  // Placing and summoning. Placed: at a stage cell, the id counter advanced for each
  // object kept. Summoned: at stage pixels (x, y).
  void PlaceStageChara(std::list<cComChara>& list, int column, int row, int32_t& idCounter,
                       const cEdChara& record, const cItemObject* heldItem);
  void PlaceStageItem(std::list<cItemObject>& list, int column, int row, int32_t& idCounter,
                      const cEdItem& record);
  void SpawnChara(std::list<cComChara>& list, double x, double y, int faction, int facing,
                  int summonerFacing, const cEdShot& command, const cEdChara& entry,
                  int32_t& idCounter);
  void SpawnItem(std::list<cItemObject>& list, double x, double y, int summonerFacing,
                 const cEdShot& command, const cEdItem& entry, int32_t& idCounter);
  // Writes, erases or toggles the block of the cell nearest to (x, y). 1 when the cell
  // changed.
  int SpawnBlock(double x, double y, int facing, const cEdShot& command, const cEdBlock& entry);
  // A summoned block under the player or an active character gives it two flow runs of
  // grace from the squeeze deaths; 1 when an abort switch of the command asks for the
  // summon to be undone. Column and row are field cells.
  int BlockSummonHitsObjects(int column, int row, const cEdShot& command);
  // The toggled-cell list: a cell toggles once per list; the summon command empties it.
  void ClearToggledCells() { m_vToggledCells.clear(); }

  // Removal of a character from the scene (silent: no death, no sound).
  std::list<cComChara>::iterator RemoveChara(std::list<cComChara>::iterator node);

  // Members, in the order of the scene record.
  int32_t m_nState = kStateEnter;
  int32_t m_nSubState = 0;
  Handler m_aHandler[kStateCount];
  int32_t m_nSavedState = 0, m_nSavedSubState = 0;
  // The picture command's pictures, in drawing order, each with its front/back key.
  std::vector<cPictureEntry> m_vPictures;
  // The running screen effect: its entry number (0 none) and run state, and the work
  // values of its handler.
  cEffectState m_ScreenEffect;
  cScreenEffectWork m_ScreenEffectWork;
  cScreenColour m_ScreenColour;
  ModalWait m_ModalWait;
  int32_t m_bQuit = 0;
  // The flow instance and command state of the character running its flows (the
  // character itself is PlayGlobals().pCurrent).
  cFlowInstance* m_pCurrentFlow = nullptr;
  cCommandState* m_pCurrentCommand = nullptr;
  int32_t m_nPlayerCount = 1;
  int32_t m_nSubStepTotal = 0;
  cVector<int32_t> m_vContactSubSteps;
  int32_t m_nTimeLeft = 0;
  int32_t m_bTimeLimitOff = 0;
  int32_t m_nPlayFrames = 0;
  int32_t m_nPlayTime = 0;
  int32_t m_nBanner1 = 0, m_nBanner2 = 0;
  int32_t m_nSeed = 0;
  int32_t m_bButtonHoldOff = 0;
  cVector<int32_t> m_vStageVar;
  cVector<uint8_t> m_vActivityMarks;
  int32_t m_nCharaIdCounter = 0;
  int32_t m_nItemIdCounter = 0;
  int32_t m_nObjectCounter = 0;
  int32_t m_abAreaRemoval[3] = {};
  cVector<int32_t> m_vRankingPos;
  cVector<int32_t> m_vRankingResult;
  int32_t m_bRanked = 0;
  int32_t m_bRegistered = 0;
  // Set by the stage-clear command: the stage number of the chain to play next, 0 none.
  int32_t m_nNextStage = 0;
  // The name this clear is registered under.
  std::string m_strRankingName;
  // The stage's surfaces besides those of the play globals (the character-exclusive
  // sheets and the sight mask) and the surface table (the shot sheets). Sword types from
  // entry 0: left and right bitmap in video memory, then in system memory; effects at
  // their entry's index (entry 0 has none): video memory, system memory. Both are loaded
  // when the scene is first entered and kept across set-ups. The sight hole is the
  // circle cut into the sight mask. The picture and message-window surfaces are made
  // while a stage runs and released when their lists are emptied.
  std::vector<std::array<DDSURFACEDATA*, 4>> m_vSwordSurfaces;
  std::vector<std::array<DDSURFACEDATA*, 2>> m_vEffectSurfaces;
  DDSURFACEDATA* m_pSightHole = nullptr;
  cCheckedList<std::shared_ptr<DDSURFACEDATA>> m_lPictureSurfaces;
  cCheckedList<std::shared_ptr<SURFACEFILEDATA>> m_lPictureFiles;
  cCheckedList<std::shared_ptr<DDSURFACEDATA>> m_lMessageSurfaces;
  cCheckedList<std::shared_ptr<SURFACEFILEDATA>> m_lMessageFiles;
  std::vector<int32_t> m_vToggledCells;
  int32_t m_nFrameCounter = 0;  // play frames since SetStage (replays and traces)
  int32_t m_nFramesDrawn = 0;
  int32_t m_nNextScene = 0;
  int32_t m_nPlayingBgm = -1;  // the stage music asked for by the last set-up
  // Entry: set when the entry failed (the game is closing; no state runs any more), and
  // once the scene has left and is entered again for the next stage or a reload.
  int32_t m_bEnterFailed = 0;
  int32_t m_bEnteredBefore = 0;
  int32_t m_bSurfacesLoaded = 0;  // the scene's surfaces are released with it
  // The menus' left edges, centred each frame.
  int32_t m_nPauseMenuX = 320;
  int32_t m_nMissMenuX = 320;

 private:
  // The frame's sub-step sections; false when the frame ends there.
  bool RunSubStep(int k);
  bool RunCharas(bool blockCharas);
  bool RunPlayer();
  void RunShots(int k);
  void RunAreaRemoval();
  // P1 dies (system sound 8); a clear meanwhile leads to the clear wait.
  void PlayerDies();
  // A named death of P1: the error line, then PlayerDies; "Dead SP" and "Dead 9" first
  // put P1 back where the sub-step found it.
  void PlayerDiesNamed(const char* name, int restore);
  // Maps a play result: 1 the clear, 2 P1 dies. False when the frame ends.
  bool MapResult(int result);
  // The hit-point check a flow asked for, mapped.
  bool MapHpCheck();
  // The pictures of one side (front 1: in front of the characters); a finished picture
  // leaves the list with its surface and the surface's record.
  void DrawPictures(DDSURFACEDATA* target, int front, int hold);
  // What the status window shows.
  const cEdStatusItem* const* StatusItems() const;
  cStatusValues StatusValues() const;
  // A character whose own flows killed it or asked for its removal; false when the frame
  // ends.
  bool KillAfterFlows(cCharaListCursor& at, int silentIfRemoveMark);
  // Kills a character (death, then its removal result); 1 cleared, 2 P1 dies.
  int KillChara(cComChara& chara);
  void StartClear();
  void ReadFrameInput();
};

// The live play scene, or null.
cGameScene* CurrentGameScene();

// The ranking display after a registration (the body of the ranking loop's worker): the
// first enabled ranking list of the genre, then frames of the scene with that list's
// table until button 1; button 4 switches to the next enabled list when the genre
// enables two or more. Returns 1.
int RankingLoop(cGameScene& scene, cModalLoopHost& host);
