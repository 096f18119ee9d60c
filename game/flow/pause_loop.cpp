/*
 * Runs the play scene's wait record as a nested frame loop through NestedLoopRunner, and sets the
 * scene's button hold-off when the loop reports it; builds without Windows get a host whose queue
 * gives a quit message at once.
 */
#include "game/flow/pause_loop.h"

#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/seams.h"

void RunPauseLoop() {
  NestedLoopRunner().Run(NestedLoop::Pause, [] {
    cGameScene* scene = CurrentGameScene();
    if (scene == nullptr) return;
    // Starts at 0 on every run, so no hold-off from an earlier wait carries over.
    int32_t holdOff = 0;
    ModalLoop(scene->m_ModalWait, InputStates(), PauseLoopHost(), holdOff);
    if (holdOff) scene->m_bButtonHoldOff = 1;
  });
}

#ifndef _WIN32
namespace {

// No thread and no display: the loop sees a quit message at once.
class cEndingLoopHost : public cModalLoopHost {
 public:
  Message TakeMessage() override { return kQuit; }
  void PostQuit() override {}
  void Nap() override {}
  bool AppActive() override { return true; }
  bool QuitFlag() override { return false; }
  void DrawScene() override {}
};

}  // namespace

cModalLoopHost& PauseLoopHost() {
  static cEndingLoopHost host;
  return host;
}
#endif
