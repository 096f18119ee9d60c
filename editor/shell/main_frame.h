#pragma once
// The editor's top-level window, of class "Korvane_Editor" and titled "Korvane" for good
// (the game finds it by both to send its notices). It sits off screen and draws nothing:
// it is the taskbar window, the owner of every editor window, the target of the editor's
// close requests and the window whose end ends the program (the program's main window).
// It owns the main editor and makes it anew after a stage change (WM_USER with 1).
//
// Its messages: WM_CLOSE asks "終了しますか？" (Escape too); WM_DESTROY waits for the stage
// loader and ends the loop; WM_ACTIVATEAPP keeps the active flag and hides the editor's
// windows with the minimised frame or shows them again; every system command but the
// restore is swallowed; WM_COPYDATA takes the game's notices.

#include <windows.h>

#include "base/window.h"

class cMainEditor;
class cEditModeWindow;

constexpr char kEditorClass[] = "Korvane_Editor";
constexpr char kEditorTitle[] = "Korvane";

class cMainFrame : public cTopWindow {
 public:
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM, LPARAM) override {
    m_bInitialised = 1;
    return 0;
  }

  // Makes the frame window at (9999, 9999), 1 × 1 pixels of client, shown, and makes it
  // the program's main window. Null when it cannot be made.
  HWND CreateFrame(HINSTANCE instance);
  // Deletes the main editor (if any), makes a new one shown and makes it the editor's.
  void CreateMainEditor();
  // Deletes the main editor object (its window, if it still has one, goes with it).
  void DeleteMainEditor();
  // The game's notices: dwData 0 (the game ended) makes the undo store anew for a stage
  // with a path, activates the main editor and clears the game-running flag; the 32-bit
  // value is read only when the data holds one. Other notices change nothing.
  void OnCopyData(const COPYDATASTRUCT* data);
  // After a stage change (wParam 1): the main editor is made anew with its palettes and
  // the editing tools back to their start (cStageEditState::ResetEditing); the stage path,
  // the open flag and the modified flags stay.
  void ReloadStage(WPARAM wParam);
  // Back from the minimised state: the frame restored, the windows of the edit mode shown
  // again, the focus given back at the next idle pass.
  void Restore();

  cMainEditor* m_lpMainEditor = nullptr;
};

cMainFrame& MainFrame();
// The window of the current edit mode (the main editor, or the world map window in mode
// 1); null when it has none.
cEditModeWindow* ModeWindow();
