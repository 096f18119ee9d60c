#pragma once
// The wait loop's host on a real thread (Windows build): the loop takes its messages off
// the calling thread's queue, posts its quit there, naps with Sleep and reads the game
// shell's application-active flag. The play scene adds its quit flag and its drawing.

#include "game/play/modal_wait.h"

class cThreadLoopHost : public cModalLoopHost {
 public:
  // PeekMessage with removal: WM_QUIT, another message (dropped), or none.
  Message TakeMessage() override;
  // WM_QUIT to the calling thread's own queue.
  void PostQuit() override;
  void Nap() override;
  bool AppActive() override;
};
