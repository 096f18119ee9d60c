/*
 * Maps challenge stage numbers to their stage files and works out how many stages and rows the
 * list shows; BeginChallengeStage then sets up the play state after the chosen file was loaded.
 */
#include "game/shell/challenge_list.h"

#include <algorithm>
#include <cstdio>

#include "base/paths.h"
#include "game/play/shell_services.h"
#include "game/records/save_data.h"
#include "game/shell/play_start.h"
#include "project/data_paths.h"
#include "project/system_data.h"

std::string ChallengeStagePath(int stage) {
  char path[64];
  std::snprintf(path, sizeof path, "%s%02d-1.%s", g_szChallengeStagePrefix, stage,
                g_szStageTag);
  return path;
}

bool FindChallengeStage(std::string& file, int stage) {
  return FindNumberedFileStr(file, ChallengeStagePath(stage), g_szStageTag);
}

int ChallengeStageCount(const cEdSystem& system, const cSaveData& state) {
  const int stages = system.m_bChallengeAllOpen ? system.m_nChallengeWorlds : state.m_nUnlocked;
  const int entries = static_cast<int>(state.m_vChallenge.size());
  // Clamping to the entry count keeps each row's challenge entry in range: 12 selectable stages
  // with 10 entries give 10, and a negative count gives 0.
  return std::clamp(stages, 0, entries);
}

int ChallengeRowsShown(int count, int scroll) {
  return std::clamp(count - scroll, 0, kChallengeRows);
}

void BeginChallengeStage(cSaveData& state, int stage, const std::string& loadedPath) {
  state.SetStagePath(loadedPath.c_str());
  state.m_nWorld = stage;
  state.m_nArea = 1;
  StartLives(state, kGenreChallenge, false);
  // Set to 1 whatever SetStagePath derived from the loaded path.
  state.m_bAreas = 1;
}
