#pragma once
// The nested frame loop of play's waits (a game wait, a message window, an effect or a
// picture that holds the game thread): while the code that asked for the wait is blocked,
// this loop paces, reads input, draws the play scene without running play and presents,
// until the wait is over. The wait's arithmetic (key delay, fresh press, frames left, the
// quit timer) is in plain functions; the loop reaches its thread's message queue, the
// scene and the frame driver through a small host, so it runs on any thread.

#include <cstdint>

#include "base/checked.h"

class cInputState;

// The play scene's modal wait record.
struct ModalWait {
  enum { kMessage = 1, kEffect = 2, kPicture = 3, kOther = 4 };
  int32_t nKind = 0;
  int32_t nKeyDelay = 0;   // frames before a key press counts
  int32_t bWaitKey = 0;    // waits for button 1; else a timed wait
  int32_t nFramesLeft = 0;
};

// The outcome of one wait step.
struct cWaitStep {
  int32_t bLeave = 0;     // the wait is over
  int32_t nSound = 0;     // system sound to play (0 none)
  int32_t bHoldOff = 0;   // the closing press must not act in play
};
// One frame's wait step on the loop's input (element 0 of its copy, history updated):
// a running key delay counts down; a key wait ends on a fresh press of button 1 (set
// now, clear one frame back) with sound 12 for a message, 1 otherwise, and the hold-off;
// a timed wait counts its frames down and ends below 0.
cWaitStep ModalWaitStep(ModalWait& wait, const cInputState& input);

// The quit timer of the loop: started the first time the quit flag is seen; due once
// 2000 ms have passed (compared as a difference, so the clock's wrap does no harm).
class cQuitTimer {
 public:
  // Starts the timer on the first call; true once now - start >= 2000.
  bool Due(uint32_t now);

 private:
  int32_t m_bStarted = 0;
  uint32_t m_nStart = 0;
};

// What the loop needs of its thread and of the play scene.
class cModalLoopHost {
 public:
  enum Message { kNone, kQuit, kOther };
  virtual ~cModalLoopHost() = default;
  // Takes the next message off the thread's queue.
  virtual Message TakeMessage() = 0;
  // Posts a quit message to the thread's own queue.
  virtual void PostQuit() = 0;
  // Sleeps about 1 ms (the application is inactive).
  virtual void Nap() = 0;
  virtual bool AppActive() = 0;
  // The play scene's quit flag.
  virtual bool QuitFlag() = 0;
  // Draws the play scene without running play (Draw (0, 1, 0, 1)).
  virtual void DrawScene() = 0;
};

// The loop of a wait: 0 at once when the scene's quit flag is set on entry, else 1 once
// the wait is over or a quit message arrived. It works on a copy of the input records
// (the play's histories and run lists stay as they were), sets holdOff when a key closes
// the wait, and reaches the frame driver through SceneManager() (pacing, surface restore
// with the close request on failure, input, present) and the clock through TimeNow().
int ModalLoop(ModalWait& wait, const cVector<cInputState>& inputs, cModalLoopHost& host,
              int32_t& holdOff);
