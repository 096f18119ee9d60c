// The ranking display's loop for the test programs of the play scene: counted, nothing
// drawn.
#include "game/play/game_scene.h"

int g_rankingLoops = 0;

int RankingLoop(cGameScene&, cModalLoopHost&) {
  ++g_rankingLoops;
  return 1;
}
