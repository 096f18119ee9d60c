#pragma once
// The play scene's nested frame loops (the waits of an extra life, a message, an effect or
// a picture, and the ranking display) run on a worker of their own while the game thread
// waits; the worker's side of such a loop is the thread port of seams.h.

#include "game/play/modal_wait.h"
#include "game/play/seams.h"

class cGameScene;

// The host of a nested loop over the play scene: the thread port, the scene's quit flag
// and the scene's drawing without play (Draw (0, 1, 0, 1)).
class cSceneLoopHost : public cModalLoopHost {
 public:
  explicit cSceneLoopHost(cGameScene& scene) : m_Scene(scene) {}
  Message TakeMessage() override { return LoopThreadPort().TakeMessage(); }
  void PostQuit() override { LoopThreadPort().PostQuit(); }
  void Nap() override { LoopThreadPort().Nap(); }
  bool AppActive() override { return LoopThreadPort().AppActive(); }
  bool QuitFlag() override;
  void DrawScene() override;

 private:
  cGameScene& m_Scene;
};

// Runs ModalLoop over the scene's modal wait on the pause loop's worker and returns
// once it has ended.
void RunSceneModalLoop(cGameScene& scene);
