/*
 * Lets a nested modal loop read the play scene's quit flag and redraw the scene without play;
 * RunSceneModalLoop runs that loop over the scene's modal wait on the pause worker.
 */
#include "game/play/scene_loop.h"

#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/seams.h"

bool cSceneLoopHost::QuitFlag() { return m_Scene.m_bQuit != 0; }

void cSceneLoopHost::DrawScene() { m_Scene.Draw(0, 1, 0, 1); }

void RunSceneModalLoop(cGameScene& scene) {
  NestedLoopRunner().Run(NestedLoop::Pause, [&scene] {
    cSceneLoopHost host(scene);
    ModalLoop(scene.m_ModalWait, InputStates(), host, scene.m_bButtonHoldOff);
  });
}
