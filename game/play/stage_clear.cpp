// The stage clear: results, rankings and the choice of what follows.

#include "game/play/game_scene.h"

void cGameScene::OnStageClear() {}
void cGameScene::AddStageResults() {}
bool cGameScene::FindChainStage(std::string& path, int) {
  path.clear();
  return false;
}
bool cGameScene::IsChainEnd(int) { return true; }
int cGameScene::NextStage() { return kNextTitle; }
void cGameScene::RegisterRanking() {}
