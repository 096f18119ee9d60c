#include "base/platform.h"

#include <mmsystem.h>
#include <shlwapi.h>

#include <cstring>

int PlatformMessageBox(const char* text, const char* caption, unsigned type) {
  return ::MessageBoxA(::GetActiveWindow(), text, caption, type);
}

void PlatformPostClose(HWND wnd) { ::PostMessageA(wnd, WM_CLOSE, 0, 0); }

bool PlatformCurrentFolder(char* out, size_t size) {
  DWORD n = ::GetCurrentDirectoryA(static_cast<DWORD>(size), out);
  return n != 0 && n < size;
}

bool PlatformRelativePath(const char* from, const char* to, char* out, size_t size) {
  char relative[MAX_PATH];
  if (!::PathRelativePathToA(relative, from, FILE_ATTRIBUTE_DIRECTORY, to,
                             FILE_ATTRIBUTE_ARCHIVE)) {
    return false;
  }
  size_t length = std::strlen(relative);
  if (length >= size) return false;
  std::memcpy(out, relative, length + 1);
  return true;
}

bool PlatformPathExists(const char* path) {
  return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

uint32_t PlatformTimeMs() { return ::timeGetTime(); }

bool PlatformMouseButtonDown(int button) {
  return ::GetAsyncKeyState(button == 0 ? VK_LBUTTON : VK_RBUTTON) < 0;
}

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
