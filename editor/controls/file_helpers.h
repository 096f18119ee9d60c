#pragma once
// Editor helpers beside the base library's path functions: folder cuts that respect
// Shift-JIS double-byte characters, extension tests, the gliding step of a point, the
// free-memory figure, and (Windows build) file enumeration, the folder browser, the exit
// question, cursors, formatted window texts and message boxes owned by a window.
// StripPath itself is the base library's (base/paths.h).

#include <cstdint>
#include <string>
#include <vector>

#include "base/format_attr.h"
#include "base/platform.h"

// Cuts the path after its last backslash that is not the second byte of a double-byte
// character, so that a path becomes its folder with a trailing backslash; a text without
// such a backslash becomes empty.
void CutToFolder(std::string& path);
// True when the text after the path's last '.' equals the extension exactly (letter case
// counts); false for a path without a dot.
bool ExtensionIs(const char* path, const char* extension);

// Moves the point (x, y) toward the target in up to 10 sub-steps of 0.1 × speed along
// the major axis (a line-drawing walk); true as soon as both coordinates, cut to whole
// numbers, equal the target. A point already on its target stays and gives true.
bool StepToward(double& x, double& y, int targetX, int targetY, double speed);

// Free physical memory in bytes (64-bit), and the same figure saturated at UINT_MAX for
// the places that show it as a 32-bit number.
uint64_t GetFreeMemoryBytes();
unsigned GetFreeMemory();
// Where the free-memory figure comes from (the system by default; tests set their own).
// Null restores the system; returns the previous source.
using FreeMemorySource = uint64_t (*)();
FreeMemorySource SetFreeMemorySource(FreeMemorySource source);
// The system's own figure (GlobalMemoryStatusEx; 0 on the host build).
uint64_t SystemFreeMemory();

#ifdef _WIN32
// Appends "<folder>\<name>" for every entry matching "<folder>\*.<extension>", in the
// order the file system gives them; false, with names unchanged, when none matches.
bool EnumFiles(std::vector<std::string>& names, const char* folder, const char* extension);
// The folder browser, opened on the start folder (made absolute); out (260 bytes) gets
// the chosen folder. False after Cancel.
bool ChooseFolder(HWND owner, char* out, const char* start, const char* title);
// "終了しますか？" with Yes and No; true on Yes.
bool ConfirmExit(HWND owner);
void SetWaitCursor();
void SetArrowCursor();
// Appends the formatted text (at most 1023 bytes) to the window's current text.
void SetWindowTextF(HWND window, const char* format, ...) KV_PRINTF(2, 3);
// A message box owned by the window; it goes through the base library's box (ShowMessage),
// so that the drawing layer or a test can take it over.
int MesBox(HWND owner, const char* text, const char* caption, unsigned type);
// Formats into at most 1023 bytes and shows it with MesBox, caption "エラー", OK.
int ShowErrorOnF(HWND owner, const char* format, ...) KV_PRINTF(2, 3);
#endif
