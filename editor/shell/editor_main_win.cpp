// Editor.exe's entry point. The openers of the later folders' windows are filled here
// (window_openers.h) before the editor starts.
#include <windows.h>

#include "editor/shell/editor_app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunEditor(instance); }
