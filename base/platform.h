#pragma once
// The few platform calls that the portable folders need. The Windows build implements
// them with the Windows API (platform_win.cpp); the host test build with stand-ins
// (platform_host.cpp). Window code proper stays in the Windows-only files.

#ifdef _WIN32
#include <windows.h>
#include <cstddef>
#include <cstdint>
#else
#include <cstddef>
#include <cstdint>
struct HWND__;
typedef struct HWND__* HWND;
typedef unsigned int UINT;

// Message box types and results, with the Windows values.
enum : unsigned {
  MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
  MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
  MB_ICONINFORMATION = 0x40, MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };
#ifndef MAX_PATH
#define MAX_PATH 260
#endif
#endif

// Shows a plain system message box owned by the active window; returns the button id.
int PlatformMessageBox(const char* text, const char* caption, unsigned type);

// Posts WM_CLOSE (wParam 0, lParam 0) to a window.
void PlatformPostClose(HWND wnd);

// The current folder into out[size]; false when it cannot be read or does not fit.
bool PlatformCurrentFolder(char* out, size_t size);
// The path of file `to` relative to folder `from` (both absolute) into out[size];
// false when no relative form exists (another drive) or it does not fit.
bool PlatformRelativePath(const char* from, const char* to, char* out, size_t size);
// The millisecond clock of the frame loops (timeGetTime on Windows), wrapping at 2^32.
uint32_t PlatformTimeMs();
// True while the mouse button is held (0 left, 1 right).
bool PlatformMouseButtonDown(int button);

#ifndef _WIN32
// What the host stand-ins were asked to do, for the host tests.
struct HostPlatformLog {
  int closePosts = 0;
  HWND lastCloseTarget = nullptr;
  int messageBoxes = 0;
  int destroyedWindows = 0;
};
HostPlatformLog& GetHostPlatformLog();
#endif

// The absolute form of a path against the current folder, into out[size]; false when it
// cannot be made or does not fit.
bool PlatformFullPath(const char* path, char* out, size_t size);
// True when the path is relative (to the current folder or drive).
bool PlatformIsRelativePath(const char* path);

// Whether two file names (or whole paths) are equal as the file system compares names:
// letters in either case are the same (on Windows the full-width ones too, through the
// system's case table; the host stand-in folds A to Z only, stepping over double-byte
// characters).
bool PlatformSameFileName(const char* a, const char* b);

// Moves a file onto another path, replacing a file there; false when it cannot.
bool PlatformReplaceFile(const char* from, const char* to);

// Destroys a window; false when it cannot (no window, or one of another thread).
bool PlatformDestroyWindow(HWND wnd);

// Folders and files by path; the host stand-ins read '\' as a separator, as Windows does.
// True when the path names an existing folder (a trailing separator is allowed).
bool PlatformIsDirectory(const char* path);
// True when a file or folder of that name exists.
bool PlatformPathExists(const char* path);
// Copies a folder and everything in it to a folder of the new name, which must not exist;
// false at the first file or folder that cannot be copied (what was copied stays).
bool PlatformCopyFolder(const char* from, const char* to);
// Deletes a folder and everything in it; false when something remains.
bool PlatformDeleteFolder(const char* path);

// The size of a full-screen window's client area on the main screen.
void PlatformFullScreenSize(int32_t* width, int32_t* height);
