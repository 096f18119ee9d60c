// The ranking display's nested frame loop (the body of the ranking loop's worker).

#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/play/scene_canvas.h"
#include "game/records/save_data.h"

namespace {

// Where the table of the current list is drawn.
constexpr int kRankingTableX = 184, kRankingTableY = 64;

}  // namespace

// Returns 1 both for a quit message and for button 1. Messages of kind kOther are skipped, and an
// inactive application naps without drawing.
int RankingLoop(cGameScene& scene, cModalLoopHost& host) {
  cSaveData& state = PlayState();
  state.SelectEnabledItem(g_nPlayGenre, 0);
  cInputState& input = InputStates()[0];
  for (;;) {
    const cModalLoopHost::Message message = host.TakeMessage();
    if (message == cModalLoopHost::kQuit) return 1;
    if (message == cModalLoopHost::kOther) continue;
    if (!host.AppActive()) {
      host.Nap();
      continue;
    }
    cSceneManager& manager = SceneManager();
    manager.WaitFrame();
    // A failed surface restore requests the game's close, but this frame is still read and drawn.
    if (!manager.RestoreLostSurfaces()) RequestGameClose();
    manager.ReadInput(InputStates());
    input.LatchButtons(0);
    input.UpdateKeyRepeat();
    if (input.m_nButton & 1) {  // button 1
      PlaySystemSound(1);
      return 1;
    }
    // Button 4 changes the ranking list only when the genre has two or more menu items.
    if ((input.m_nButton & 8) && CountMenuItems(g_nPlayGenre) >= 2) {  // button 4
      PlaySystemSound(6);
      state.SelectEnabledItem(g_nPlayGenre, 1);
    }
    scene.Draw(0, 1, 0, 1);
    // A kind outside the scene's ranking positions draws the table with cursor -1.
    const int kind = state.m_nRankingSel;
    const bool listed = kind >= 0 && kind < static_cast<int>(scene.m_vRankingPos.size());
    const int cursor = listed ? scene.m_vRankingPos[kind] : -1;
    SceneCanvas().RankingTable(kRankingTableX, kRankingTableY, kind, cursor);
    manager.Present();
  }
}
