#pragma once
// Editor.exe as a whole: its start-up in a fixed order, the message loop with the idle
// pass, and the shutdown. One UI thread owns every window; the only worker is the stage
// loader (project/stage_file.h), which the frame's end waits for. Every path is relative
// to the project folder, the program's current folder.
//
// Start-up: the report "Report_Editor.txt" with the version and the system report, one
// instance only (mutex "エディター"), the window class "Korvane_Editor", then InitEditor:
// the data version, data\ made from default\ when missing, the folders, music and sound
// previews, the editor configuration, the project (project_load.h), the stage of the last
// exit, the frame window off screen (main_frame.h), the main editor and its palettes.
// Shutdown (after WM_QUIT): the last stage and the configuration saved (once start-up
// completed), the common variable names saved, sound and music released, the keyboard
// hook removed.

#include <windows.h>

#include <cstdint>
#include <string>

#include "base/window.h"

class cBgm;
class cMainEditor;

struct cEditorApp {
  uint8_t m_bStarted = 0;     // start-up completed: the shutdown saves the configuration
  int32_t m_bActive = 0;      // the application is active: the loop runs the idle pass
  int32_t m_nEditMode = 0;    // 0 the stage map, 1 the world map editor
  uint8_t m_bFocusRepair = 0;  // set at a restore: the next idle pass gives the focus back
  cMainEditor* m_lpMainEditor = nullptr;  // null before it exists and once its window went
  std::string m_strAppFolder;             // the project folder at start-up
  int m_nFps = 0;                         // idle passes in the last second
  unsigned m_nIdlePasses = 0;
};

cEditorApp& EditorApp();
// The editor's music manager (one slot: the previews of the settings and database windows).
cBgm& EditorBgm();
// The window manager of the editor's modeless windows and sheets.
cWndManager& EditorWindows();

// Editor.exe's entry: start-up, loop and shutdown; the exit code.
int RunEditor(HINSTANCE instance);
// The window class "Korvane_Editor" of the frame; false when it cannot be registered.
bool RegisterEditorClass(HINSTANCE instance);
// The start-up after the class; false ends the program (without UnInitEditor).
bool InitEditor();
// The message loop until WM_QUIT: messages first through the window manager's filter,
// then translated and dispatched; with none, the idle pass while the editor is active,
// else a wait. The quit message's code.
int RunEditorLoop();
// One idle pass: the pacing (60 passes a second while the database sheet shows an
// animated preview, else a wait for the next message), passive while a full-screen game
// holds a 640 × 480 desktop, the focus given back after a restore, the idle operation of
// every managed window (the map's drag tracking), the data sheets of the palette windows
// and the database sheet's preview, the palette windows repainted. Always 1.
int EditorIdle();
void UnInitEditor();
