#pragma once
// The mouse-button state that every window keeps in its cursor record: the buttons held
// now and their press and release edges. The previous states and the press latches are
// module-wide, shared by every window of the program.

class cMouse {
 public:
  // The word is kept as given (windows pass 7); every other field starts at 0.
  explicit cMouse(int word = 7) : m_nWord(word) {}

  // Flag 1 reads the buttons; flag 2 updates the press edges (pressed is 1 only at the
  // first update that sees a button down); flag 4 the release edges. Returns 1.
  int Update(int flags);

  int m_nX = 0;  // position in view coordinates
  int m_nY = 0;
  int m_nWord;
  int m_bLeftDown = 0;
  int m_bRightDown = 0;
  int m_bLeftPressed = 0;
  int m_bRightPressed = 0;
  int m_bLeftReleased = 0;
  int m_bRightReleased = 0;
};

// Replaces where the buttons are read from (0 left, 1 right); null restores the system's
// asynchronous key state.
using MouseButtonSource = bool (*)(int button);
void SetMouseButtonSource(MouseButtonSource source);
