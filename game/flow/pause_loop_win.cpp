// The pause loop's host on the pause worker: its message queue, the play scene's quit
// flag and the scene drawn without running play.
#include "game/flow/pause_loop.h"
#include "game/play/game_scene.h"
#include "game/play/modal_wait_win.h"

namespace {

class cScenePauseHost : public cThreadLoopHost {
 public:
  bool QuitFlag() override {
    const cGameScene* scene = CurrentGameScene();
    return scene != nullptr && scene->m_bQuit != 0;
  }
  void DrawScene() override {
    if (cGameScene* scene = CurrentGameScene()) scene->Draw(0, 1, 0, 1);
  }
};

}  // namespace

cModalLoopHost& PauseLoopHost() {
  static cScenePauseHost host;
  return host;
}
