#pragma once
// The frame of the shell's menu screens: the menu keys' repeat and the latched buttons,
// the screen's entry on its first frame, then the handler of its current state.
#include <cstdint>

#include "game/play/input_state.h"
#include "game/play/shell_services.h"

template <class Screen, int States>
class cMenuScreen : public cScene {
 public:
  using Handler = void (Screen::*)();

  void RunFrame() override {
    cInputState& input = InputStates()[0];
    input.UpdateKeyRepeat();
    input.LatchButtons(3);
    if (m_nState == -1) {
      Enter();
      m_nState = 0;  // the fade-in
    }
    if (m_nState >= 0 && m_nState < States) {
      (static_cast<Screen*>(this)->*m_aHandler[m_nState])();
    }
  }

 protected:
  template <class... Handlers>
  explicit cMenuScreen(Handlers... handlers) : m_aHandler{handlers...} {}

  int32_t m_nState = -1;  // -1 until the first frame has entered the screen
  int32_t m_nStep = 0;
  Handler m_aHandler[States];
};
