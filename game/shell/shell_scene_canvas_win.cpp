// The play scene's canvas as the game runs it.

#include "game/shell/shell_scene_canvas_win.h"

#include "game/play/play_stage.h"
#include "game/play/shell_services.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/shell_draw.h"
#include "game/shell/system_ini.h"

void cShellSceneCanvas::StageResults(int x, int y, const cVector<int32_t>& ranks) {
  const cVector<int32_t>& stageRanking = PlayStage().m_vnRanking;
  // A stage record always carries its five switches; a short one shows nothing.
  if (static_cast<int>(stageRanking.size()) < kRankItemCount) return;
  int newRanks[kRankItemCount];
  for (int kind = 0; kind < kRankItemCount; ++kind) {
    newRanks[kind] = kind < static_cast<int>(ranks.size()) ? ranks[kind] : -1;
  }
  DrawStageResults(Target(), x, y, newRanks, stageRanking, PlayState(), g_nPlayGenre,
                   g_bDirectStage != 0);
}

void cShellSceneCanvas::RankingTable(int x, int y, int kind, int cursor) {
  const cRanking& ranking = Ranking();
  if (kind < 0 || kind >= static_cast<int>(ranking.m_vList.size())) return;
  DrawTable(Target(), x, y, ranking, kind, cursor, g_nPlayGenre, SystemIni().m_nEnglish != 0);
}
