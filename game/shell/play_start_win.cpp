// The single-stage preparation's load over the real stage loader.
#include "game/play/play_stage.h"
#include "game/play/stage_loader.h"
#include "game/shell/play_start.h"

int LoadIntoPlayStage(const char* path, int numbered) {
  if (!LoadPlayStage(path, numbered, &StartStateStage())) return 0;
  TakeRankingSwitches(PlayStage().m_vnRanking);
  return 1;
}
