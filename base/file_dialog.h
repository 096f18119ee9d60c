#pragma once
// The common open and save dialogs of both programs. In 8-bit colour on the DirectDraw
// path the display palette's entry 0 is black while a dialog is open (so that the
// dialog stays readable over the game's palette) and is restored afterwards.

#include <windows.h>

#include <string>
#include <vector>

// Clears the buffer (length bytes) and runs the open dialog: the file must exist, the
// current folder is kept. False when cancelled. With multiSelect several files may be
// chosen; when list is given the chosen full paths are appended to it (one path, or
// "<folder>\<name>" for each of several files), else the buffer holds the path.
bool OpenFileDialog(HWND owner, char* buffer, size_t length, const char* initialFolder,
                    const char* title, const char* filter, const char* defaultExt,
                    int multiSelect, std::vector<std::string>* list);
// Runs the save dialog on a 260-byte buffer, cleared first unless keepName is set (the
// buffer then proposes a name); asks before overwriting. True when a name was chosen
// (its full path in the buffer).
bool SaveFileDialog(HWND owner, char* buffer, const char* initialFolder, const char* title,
                    const char* filter, const char* defaultExt, int keepName);
