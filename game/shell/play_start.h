#pragma once
// Preparing the play state for a new story and for a single stage (free play, a stage
// chosen in the stage dialog, a stage given at launch, the editor's test play).
#include <cstdint>
#include <functional>

#include "base/checked.h"

class cOptionData;
class cSaveData;

// The play state reset (cSaveData::Reset), placed at the world map's start, no
// playthroughs, and the story's lives: 999999 with infinite lives, else lives on entry
// the initial lives and lives one fewer.
void ResetProgress();

// Loads a stage as load(path, numbered) does (1 on success; with numbered the newest
// generation of the name) after resetting the play state; then world 1, area 1, the
// free-play lives (999999 for a stage given at launch or with infinite lives, else as
// the story's rule with the free-play settings) and the stage key of the path made
// relative to the current folder. 0 when the load failed (the loader reported it).
using PlayStageLoader = std::function<int(const char* path, int numbered)>;
int LoadStageForPlayWith(const char* path, int numbered, bool directStage,
                         const PlayStageLoader& load);

#ifdef _WIN32
// The stage loader's load into the play stage, keeping its start state (the load of
// LoadStageForPlay, game/play/shell_services.h, and of a challenge stage); a stage that
// loaded gives the ranking its list switches.
int LoadIntoPlayStage(const char* path, int numbered);
#endif

// The ranking's list switches (g_abRankingList) from a stage's ranking items: the
// results the stage ranks. A kind the stage does not list is off.
void TakeRankingSwitches(const cVector<int32_t>& stageItems);

// The lives at the start of a genre's play: 999999 (lives on entry too) when infinite
// is asked for or the System record makes the genre's lives infinite, else lives on
// entry the genre's initial lives and lives one fewer.
void StartLives(cSaveData& state, int genre, bool infinite);

// The play scene's copy of the options' ranking registration: the mode (g_nRankingMode)
// and the fixed name (g_szFixedRankingName, cut to fit).
void TakeRankingOptions(const cOptionData& options);
