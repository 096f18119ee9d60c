#pragma once
// The challenge list: which numbered challenge stages a player may choose, where their
// files are, and the play state of a chosen stage. Challenge stage n (counted from 1) is
// the stage file "data\stgx\cNN-1.stgx" with NN two digits, of which the newest
// generation is played.
#include <string>

class cEdSystem;
class cSaveData;

// The rows of one page of the list.
constexpr int kChallengeRows = 10;

// "data\stgx\cNN-1.stgx" for stage n (counted from 1).
std::string ChallengeStagePath(int stage);
// The newest generation of stage n's file ("data\stgx\c01-1.stgx_690"); false when there
// is none.
bool FindChallengeStage(std::string& file, int stage);

// The number of stages the list offers: every challenge stage of the System record when
// it makes all of them selectable, else the play state's unlocked stages. Each row shows
// its challenge entry, so the count never passes the play state's entries; a project
// without challenge stages gives 0, an empty list.
int ChallengeStageCount(const cEdSystem& system, const cSaveData& state);
// The rows a page shows from row `scroll` on: min(10, count - scroll), 0 at least.
int ChallengeRowsShown(int count, int scroll);

// The play state of challenge stage n once its file was loaded from `loadedPath`: the
// stage key of that path, world n, area 1, the challenge's lives (999999 when infinite,
// else the initial lives with one of them in play) and the areas flag.
void BeginChallengeStage(cSaveData& state, int stage, const std::string& loadedPath);
