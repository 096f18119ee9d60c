#pragma once
// The frame of the shell's menu screens (the screen of scene kind Kind): the menu keys'
// repeat and the latched buttons, the screen's entry on its first frame, then the handler
// of its current state.
#include <cstdint>

#include "game/play/shell_services.h"
#include "game/shell/game_shell_win.h"

template <class Screen, int States, int Kind>
class cMenuScreen : public cScene {
 public:
  using Handler = void (Screen::*)();

  void RunFrame() override {
    StartScreenFrame(*this, m_nState, Kind);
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
