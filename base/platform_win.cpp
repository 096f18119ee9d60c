#include "base/platform.h"

int PlatformMessageBox(const char* text, const char* caption, unsigned type) {
  return ::MessageBoxA(::GetActiveWindow(), text, caption, type);
}

void PlatformPostClose(HWND wnd) { ::PostMessageA(wnd, WM_CLOSE, 0, 0); }

bool PlatformFullPath(const char* path, char* out, size_t size) {
  DWORD n = ::GetFullPathNameA(path, static_cast<DWORD>(size), out, nullptr);
  return n != 0 && n < size;
}

bool PlatformIsRelativePath(const char* path) {
  // "C:\..." and "\\server\..." are absolute; "\folder" is relative to the drive.
  if (path[0] && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return false;
  if ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')) return false;
  return true;
}

bool PlatformReplaceFile(const char* from, const char* to) {
  return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

bool PlatformDestroyWindow(HWND wnd) { return wnd && ::DestroyWindow(wnd) != 0; }
