/*
 * Steps a modal wait one frame at a time and runs the nested loop that drives those steps.
 * ModalLoop copies the input records and clears player 1's copy. On each frame it takes a message,
 * reads input into the copy, updates the history and the latching, and asks ModalWaitStep whether
 * to leave. Leaving plays the step's sound and sets the caller's hold-off.
 */
#include "game/play/modal_wait.h"

#include "base/timing.h"
#include "game/play/input_state.h"
#include "game/play/play_services.h"
#include "game/play/shell_services.h"

cWaitStep ModalWaitStep(ModalWait& wait, const cInputState& input) {
  cWaitStep step;
  // The key delay blocks both kinds of wait: while it runs, neither a press nor the frame count is
  // examined.
  if (wait.nKeyDelay > 0) {
    --wait.nKeyDelay;
    return step;
  }
  if (wait.bWaitKey) {
    const bool fresh = (input.ValueAt(1, 0) & 1) && !(input.ValueAt(1, 1) & 1);
    if (fresh) {
      step.bLeave = 1;
      step.nSound = wait.nKind == ModalWait::kMessage ? 12 : 1;
      step.bHoldOff = 1;
    }
    return step;
  }
  // The count drops before the test, so nFramesLeft 3 leaves on the fourth step (2, 1, 0, -1).
  if (--wait.nFramesLeft < 0) step.bLeave = 1;
  return step;
}

bool cQuitTimer::Due(uint32_t now) {
  if (!m_bStarted) {
    m_bStarted = 1;
    m_nStart = now;
  }
  return now - m_nStart >= 2000;
}

int ModalLoop(ModalWait& wait, const cVector<cInputState>& inputs, cModalLoopHost& host,
              int32_t& holdOff) {
  if (host.QuitFlag()) return 0;
  // Clearing element 0 of the copy makes the first frame see no earlier press.
  cVector<cInputState> copy = inputs;
  cInputState& input = copy[0];
  input.ClearHistory();
  input.ResetRuns();
  input.ClearDir();
  input.ClearButtons();
  cQuitTimer quitTimer;
  for (;;) {
    const cModalLoopHost::Message message = host.TakeMessage();
    if (message == cModalLoopHost::kQuit) break;
    if (message == cModalLoopHost::kOther) continue;
    if (!host.AppActive()) {
      host.Nap();
      continue;
    }
    if (host.QuitFlag()) {
      // The window is closing: no more frames; the quit follows 2 seconds later should
      // the shell's own quit message not arrive.
      if (quitTimer.Due(TimeNow())) host.PostQuit();
      continue;
    }
    cSceneManager& manager = SceneManager();
    manager.WaitFrame();
    if (!manager.RestoreLostSurfaces()) RequestGameClose();
    manager.ReadInput(copy);
    input.UpdateHistory();
    input.LatchButtons(0);
    // When this returns true, the rest of the frame is skipped: no wait step, drawing or present.
    if (CheckReplaySaveKeys()) continue;
    const cWaitStep step = ModalWaitStep(wait, input);
    if (step.bLeave) {
      if (step.nSound) PlaySystemSound(step.nSound);
      if (step.bHoldOff) holdOff = 1;
      break;
    }
    host.DrawScene();
    manager.Present();
  }
  return 1;
}
