/*
 * Wraps the Win32 calls the base library needs behind plain functions: message boxes, window
 * closing, paths, the millisecond clock, mouse state, and file and folder copying and deletion.
 * The path functions take a char buffer with its size and return false rather than write a text
 * that does not fit. Folder copy and delete walk a tree through one listing helper that calls a
 * visitor for each entry and recurses into subfolders, stopping at the first entry that fails.
 */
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
  // GetCurrentDirectoryA returns the length without terminator when the text fits, and the size
  // needed with terminator when it does not: with size 10 and a 12-character folder it returns 13,
  // so the call fails.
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

uint32_t PlatformTimeMs() { return ::timeGetTime(); }

bool PlatformMouseButtonDown(int button) {
  // A negative SHORT means the high bit is set, that is, the button is down now; 0 picks the left
  // button and any other value the right one.
  return ::GetAsyncKeyState(button == 0 ? VK_LBUTTON : VK_RBUTTON) < 0;
}

bool PlatformFullPath(const char* path, char* out, size_t size) {
  DWORD n = ::GetFullPathNameA(path, static_cast<DWORD>(size), out, nullptr);
  return n != 0 && n < size;
}

bool PlatformSameFileName(const char* a, const char* b) {
  wchar_t wideA[MAX_PATH * 2], wideB[MAX_PATH * 2];
  const int lengthA = ::MultiByteToWideChar(CP_ACP, 0, a, -1, wideA, MAX_PATH * 2);
  const int lengthB = ::MultiByteToWideChar(CP_ACP, 0, b, -1, wideB, MAX_PATH * 2);
  // When either name cannot be converted, for instance when it needs more than MAX_PATH*2 wide
  // characters, the names are compared byte for byte and with case.
  if (lengthA == 0 || lengthB == 0) return std::strcmp(a, b) == 0;
  return ::CompareStringOrdinal(wideA, -1, wideB, -1, TRUE) == CSTR_EQUAL;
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

#include <cstring>
#include <string>

bool PlatformIsDirectory(const char* path) {
  DWORD attributes = ::GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool PlatformPathExists(const char* path) {
  return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Calls visit(name, attributes) for every entry of a folder but "." and ".."; false when
// the folder cannot be listed or visit returns false.
template <class Visit>
bool ForEachEntry(const std::string& folder, Visit visit) {
  WIN32_FIND_DATAA found;
  HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  do {
    if (std::strcmp(found.cFileName, ".") == 0 || std::strcmp(found.cFileName, "..") == 0) {
      // In a do-while, continue jumps to the loop condition, so the next entry is still fetched
      // and ok keeps its last value.
      continue;
    }
    ok = visit(std::string(found.cFileName), found.dwFileAttributes);
  } while (ok && ::FindNextFileA(find, &found));
  // FindNextFileA failing with ERROR_NO_MORE_FILES is the normal end; any other error, or a
  // visitor returning false, makes the listing fail.
  bool listed = ok && ::GetLastError() == ERROR_NO_MORE_FILES;
  ::FindClose(find);
  return listed;
}

bool CopyFolderTree(const std::string& from, const std::string& to) {
  // CreateDirectoryA fails when the target already exists, so a tree is only copied into a new
  // folder; an entry that fails leaves the partial copy in place.
  if (to.size() >= MAX_PATH || !::CreateDirectoryA(to.c_str(), nullptr)) return false;
  return ForEachEntry(from, [&](const std::string& name, DWORD attributes) {
    std::string source = from + "\\" + name;
    std::string target = to + "\\" + name;
    if (source.size() >= MAX_PATH || target.size() >= MAX_PATH) return false;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return CopyFolderTree(source, target);
    return ::CopyFileA(source.c_str(), target.c_str(), TRUE) != 0;
  });
}

bool DeleteFolderTree(const std::string& path) {
  bool emptied = ForEachEntry(path, [&](const std::string& name, DWORD attributes) {
    std::string entry = path + "\\" + name;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return DeleteFolderTree(entry);
    ::SetFileAttributesA(entry.c_str(), FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFileA(entry.c_str()) != 0;
  });
  // The folder removal is tried even when emptying failed, and succeeds only once the folder is
  // empty.
  return ::RemoveDirectoryA(path.c_str()) != 0 && emptied;
}

}  // namespace

bool PlatformCopyFolder(const char* from, const char* to) { return CopyFolderTree(from, to); }

bool PlatformDeleteFolder(const char* path) {
  // A path naming a file, or nothing at all, is refused before any deletion.
  return PlatformIsDirectory(path) && DeleteFolderTree(path);
}

void PlatformFullScreenSize(int32_t* width, int32_t* height) {
  *width = ::GetSystemMetrics(SM_CXFULLSCREEN);
  *height = ::GetSystemMetrics(SM_CYFULLSCREEN);
}
