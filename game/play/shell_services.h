#pragma once
// What the play engine calls of the game shell: the screen base and the frame driver,
// the shell's globals, and the shell operations of play. The game shell (game/shell)
// defines them; the play engine's test programs link recording stand-ins in its place.
// The play-state records themselves (cSaveData, cReplay, the ranking lists) sit below the
// engine in korvane_shell_records (game/records), which play calls directly.

#include <cstdint>

#include "base/checked.h"

class cInputState;

// The base of every screen. The play scene (scene kind 4) derives from it.
class cScene {
 public:
  virtual ~cScene() = default;
  virtual void RunFrame() = 0;
  virtual void Enter() = 0;
  virtual void FadeIn() = 0;
  virtual void Leave() {}
};

// Scene kinds of cSceneManager::SetScene.
enum { kSceneTitle, kSceneWorldMap, kSceneWorldMenu, kSceneChallenge, kScenePlay, kSceneOptions,
       kSceneKinds };

// The frame driver's operations that play uses (the nested frame loops, the play scene's
// screen changes).
class cSceneManager {
 public:
  virtual ~cSceneManager() = default;
  // Creates the screen of that kind (at the start of the next frame) and deletes the
  // previous one; the current screen's kind becomes the previous kind.
  virtual void SetScene(int kind) = 0;
  // Paces one frame at the current frame rate.
  virtual void WaitFrame() = 0;
  // Shows the back buffer.
  virtual void Present() = 0;
  // Restores the primary and every registered surface after a loss; false when that
  // failed (the caller then asks the game to close).
  virtual bool RestoreLostSurfaces() = 0;
  // Fills element 0 of the records with this frame's input: the configured poll (1, 60)
  // when the key configuration's use flag is set, else the built-in poll (0, 3, 60).
  virtual void ReadInput(cVector<cInputState>& states) = 0;

  int32_t m_nLastBgm = 0;  // the music asked for last; SetStage sets 0
};
// The game's frame driver (the shell installs it).
cSceneManager& SceneManager();
cSceneManager* SetSceneManager(cSceneManager* manager);

// Play modes and genres.
enum { kModeNewGame, kModeContinue, kModeChallenge, kModeFree, kModeReplay, kModeOptions,
       kModeExit };
enum { kGenreStory, kGenreChallenge, kGenreFree, kGenreReplay };

// The shell's globals that play reads.
extern int32_t g_nPlayMode;
extern int32_t g_nPlayGenre;
extern int32_t g_bDirectStage;      // a single stage given on the command line (test play)
extern int32_t g_bFromEditor;       // started by the editor for test play; set once
extern int32_t g_bRankingOn;
extern int32_t g_bCarryOverOn;
extern int32_t g_abRankingList[5];  // the ranking state's list switches
extern int32_t g_nRankingMode;      // options: ranking registration 0-3
extern char g_szFixedRankingName[16];
extern int32_t g_bAppActive;
extern volatile int32_t g_bNameEntryDone;  // set by the window after the name entry

// 1 when a replay save (F1 current, F2 previous attempt) ran in this frame.
int CheckReplaySaveKeys();
// Prepares a single-stage play (free play, a stage chosen in the stage dialog, test play)
// and loads the stage; 0 when the load failed.
int LoadStageForPlay(const char* path, int numbered);
// The shared menu cursor back to one zeroed entry.
void ResetMenuCursor();
// The palette animation of one frame, when the system settings enable it.
void CyclePalette();
// Suspends (1) or resumes (0) the game's worker threads around a modal dialog.
void SuspendWorkers(int suspend);
