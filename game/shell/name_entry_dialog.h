#pragma once
// The name-entry dialog: a small modal dialog (template 102, name_entry.rc) in which the
// player types a ranking name of at most three characters (a double-byte character
// counts once). The main window runs it when the game thread asks (WM_USER+1), with the
// worker threads suspended and the drawing layer in dialog mode.
#include <windows.h>

#include <string>

#include "base/control.h"
#include "game/shell/shell_dialog.h"

class cNameEntryDlg : public cShellDialog {
 public:
  // parent: the game window. name: the text edited; OK stores the edit's text there,
  // closing the dialog stores nothing. english: the label reads "     Name".
  // windowMode: the dialog opens at (240, 220) from the game window's top-left corner
  // (else from the screen's), with the mouse cursor 80 and 65 pixels further.
  cNameEntryDlg(HWND parent, std::string* name, bool english, bool windowMode);

  // Runs the dialog; IDOK when OK stored the name, else 0.
  int Run();

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Where the dialog opens (screen coordinates).
  POINT m_ptPlace = {};

 private:
  std::string* m_pName;
  bool m_bEnglish;
  cTextEdit m_Edit;
};

// The string the dialog edits: the options' ranking name while the options screen is
// active (play mode kModeOptions), otherwise the play scene's name buffer.
std::string* NameEntryTarget(int playMode, std::string* playSceneName);
