/*
 * Keeps the mouse-button state of a cMouse: each Update call reads the buttons, then derives press
 * and release edges from them. The previous states and the press latches are module-wide and
 * shared by every cMouse.
 */
#include "base/mouse.h"

#include <atomic>

#include "base/platform.h"

namespace {

std::atomic<MouseButtonSource> g_buttonSource{nullptr};

// Module-wide: the states before the last update, and the press latches.
int g_previousLeft = 0;
int g_previousRight = 0;
int g_leftLatch = 0;
int g_rightLatch = 0;

bool ButtonDown(int button) {
  MouseButtonSource source = g_buttonSource.load();
  return source ? source(button) : PlatformMouseButtonDown(button);
}

// Pressed is 1 only on the first down after an up: downs 1,1,0,1 give pressed 1,0,0,1.
void PressEdge(int down, int& latch, int& pressed) {
  if (!down) {
    latch = 0;
    pressed = 0;
  } else if (!latch) {
    latch = 1;
    pressed = 1;
  } else {
    pressed = 0;
  }
}

}  // namespace

void SetMouseButtonSource(MouseButtonSource source) { g_buttonSource = source; }

int cMouse::Update(int flags) {
  g_previousLeft = m_bLeftDown;
  g_previousRight = m_bRightDown;
  if (flags & 1) {
    m_bLeftDown = ButtonDown(0) ? 1 : 0;
    m_bRightDown = ButtonDown(1) ? 1 : 0;
  }
  if (flags & 2) {
    PressEdge(m_bLeftDown, g_leftLatch, m_bLeftPressed);
    PressEdge(m_bRightDown, g_rightLatch, m_bRightPressed);
  }
  if (flags & 4) {
    // Without flag 1, the previous and current states are equal, so no release is seen.
    m_bLeftReleased = g_previousLeft && !m_bLeftDown;
    m_bRightReleased = g_previousRight && !m_bRightDown;
  }
  return 1;
}
