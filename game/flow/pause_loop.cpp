#include "game/flow/pause_loop.h"

#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/seams.h"
#include "game/play/shell_services.h"

#ifdef _WIN32
#include "game/play/modal_wait_win.h"
using cLoopThreadHost = cThreadLoopHost;
#else
// The host build has no thread queues: a quit posted to the loop is kept until taken.
class cLoopThreadHost : public cModalLoopHost {
 public:
  Message TakeMessage() override {
    if (!m_bQuit) return kNone;
    m_bQuit = false;
    return kQuit;
  }
  void PostQuit() override { m_bQuit = true; }
  void Nap() override {}
  bool AppActive() override { return g_bAppActive != 0; }

 private:
  bool m_bQuit = false;
};
#endif

namespace {

// The play scene's side of the loop: its quit flag and its drawing without play.
class cScenePauseHost : public cLoopThreadHost {
 public:
  explicit cScenePauseHost(cGameScene& scene) : m_Scene(scene) {}
  bool QuitFlag() override { return m_Scene.m_bQuit != 0; }
  void DrawScene() override { m_Scene.Draw(0, 1, 0, 1); }

 private:
  cGameScene& m_Scene;
};

}  // namespace

void RunPauseLoop() {
  cGameScene* scene = CurrentGameScene();
  if (scene == nullptr) return;
  NestedLoopRunner().Run(NestedLoop::Pause, [scene] {
    cScenePauseHost host(*scene);
    ModalLoop(scene->m_ModalWait, InputStates(), host, scene->m_bButtonHoldOff);
  });
}
