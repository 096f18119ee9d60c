/*
 * Fills the play state at the start of a story or of a single stage, and copies a stage's ranking
 * items and the options' ranking settings into the globals that play reads.
 */
#include "game/shell/play_start.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "base/paths.h"
#include "game/play/shell_services.h"
#include "game/records/option_data.h"
#include "game/records/save_data.h"
#include "project/system_data.h"
#include "project/world_map.h"

void StartLives(cSaveData& state, int genre, bool infinite) {
  const cEdSystem& system = SystemData();
  if (infinite || system.m_vnInfinite[genre]) {
    state.m_nLivesOnEntry = kInfiniteLives;
    state.m_nLives = kInfiniteLives;
  } else {
    state.m_nLivesOnEntry = system.m_vnLives[genre];
    // Lives count one below lives on entry: initial lives of 3 give 3 on entry and 2 now.
    state.m_nLives = system.m_vnLives[genre] - 1;
  }
}

void ResetProgress() {
  cSaveData& state = PlayState();
  state.Reset();
  state.m_nMapX = WorldMap().m_nStartX;
  state.m_nMapY = WorldMap().m_nStartY;
  state.m_nPlaythroughs = 0;
  StartLives(state, kGenreStory, false);
}

int LoadStageForPlayWith(const char* path, int numbered, bool directStage,
                         const PlayStageLoader& load) {
  cSaveData& state = PlayState();
  state.Reset();
  // The state is reset before the load, so a failed load still leaves it reset.
  if (!load(path, numbered)) return 0;
  state.m_nWorld = 1;
  state.m_nArea = 1;
  StartLives(state, kGenreFree, directStage);
  std::string key = path;
  MakeRelativePathStr(key);
  state.SetStagePath(key.c_str());
  return 1;
}

void TakeRankingSwitches(const cVector<int32_t>& stageItems) {
  for (size_t i = 0; i < std::size(g_abRankingList); ++i) {
    // Only the first five items count: a stage with the two items {1, 0} gives switches 1, 0, 0,
    // 0, 0.
    g_abRankingList[i] = i < stageItems.size() && stageItems[i] != 0 ? 1 : 0;
  }
}

void TakeRankingOptions(const cOptionData& options) {
  g_nRankingMode = options.m_nRegistration;
  std::snprintf(g_szFixedRankingName, sizeof g_szFixedRankingName, "%s",
                options.m_strName.c_str());
}
