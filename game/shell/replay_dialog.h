#pragma once
// The replay file dialogs and what the main window does for the replay requests of the
// game thread (WM_USER+3 load, WM_USER+4 save). They run on the main thread, with the
// drawing layer in dialog mode while a dialog is open.
#include <string>

// The save dialog in user_data\rplx with the proposed name of the stage key (none for
// an empty key); true with the chosen path. english: the English title.
bool SaveReplayDialog(std::string& path, const std::string& stageKey, bool english);
// The open dialog for "*.rplx_*" files in user_data\rplx; true with the chosen path.
bool OpenReplayDialog(std::string& path, bool english);

// WM_USER+3: the open dialog, then the replay into the current recorder, the play stage,
// its start copy and the live play state; 1 when a replay was loaded (its path in
// loadedPath, for the restarts). A file that does not load asks the game to close.
int RunReplayLoadRequest(bool english, std::string* loadedPath);
// WM_USER+4: the save dialog for the current (0) or previous (1) attempt, then the file;
// a file that cannot be written asks the game to close. 1 when a file was written.
int RunReplaySaveRequest(int which, bool english);
