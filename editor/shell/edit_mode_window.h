#pragma once
// The window of an edit mode: the main editor while the stage map is edited (mode 0), the
// world map editor while it is open (mode 1). The frame hides its editor windows when the
// application is minimised and shows them again at the restore, through the window of
// the current mode; the editor's idle pass gives that window the focus back after a
// restore.

#include "editor/controls/modeless.h"

class cEditModeWindow : public cModelessDialog {
 public:
  // Hides this window and every editor window that goes with it.
  virtual void HideAllWindows() = 0;
  // Shows them again as the mode shows them.
  virtual void ShowAllWindows() = 0;

  // Set while the windows are hidden together with the minimised frame.
  int m_bMinimizedTogether = 0;
};
