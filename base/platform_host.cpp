#include "base/platform.h"
#include "base/sjis.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

HostPlatformLog& GetHostPlatformLog() {
  static HostPlatformLog log;
  return log;
}

int PlatformMessageBox(const char* text, const char* caption, unsigned type) {
  ++GetHostPlatformLog().messageBoxes;
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  // The low four bits select the button set: the yes/no kinds answer IDYES, every other kind IDOK.
  switch (type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

void PlatformPostClose(HWND wnd) {
  HostPlatformLog& log = GetHostPlatformLog();
  ++log.closePosts;
  log.lastCloseTarget = wnd;
}

// getcwd fails, and so does this call, when the folder does not fit in size.
bool PlatformCurrentFolder(char* out, size_t size) { return ::getcwd(out, size) != nullptr; }

// "from" and "to" are absolute paths with '/' separators; the result is "./a/b" below the
// folder or "../x" beside it, as the Windows form ".\a\b" or "..\x".
bool PlatformRelativePath(const char* from, const char* to, char* out, size_t size) {
  auto split = [](const char* path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p) {
      if (*p == '/' || *p == '\0') {
        if (!part.empty()) parts.push_back(part);
        part.clear();
        if (!*p) break;
      } else {
        part += *p;
      }
    }
    return parts;
  };
  if (from[0] != '/' || to[0] != '/') return false;
  std::vector<std::string> a = split(from), b = split(to);
  size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  // from "/a" to "/a/x" gives "./x"; from "/a/b/c" to "/a/x" gives "../../x"; equal paths give
  // ".".
  std::string result = common == a.size() ? "." : "";
  for (size_t i = common; i < a.size(); ++i) result += result.empty() ? ".." : "/..";
  for (size_t i = common; i < b.size(); ++i) result += "/" + b[i];
  // The result must leave room for its terminator.
  if (result.size() >= size) return false;
  std::memcpy(out, result.c_str(), result.size() + 1);
  return true;
}

uint32_t PlatformTimeMs() {
  using namespace std::chrono;
  // The steady clock's count, truncated to 32 bits, wraps as timeGetTime does.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The host has no buttons; tests supply them through SetMouseButtonSource.
bool PlatformMouseButtonDown(int) { return false; }

#include <climits>
#include <cstring>
#include <unistd.h>

bool PlatformFullPath(const char* path, char* out, size_t size) {
  if (!PlatformIsRelativePath(path)) {
    size_t len = std::strlen(path);
    if (len >= size) return false;
    std::memcpy(out, path, len + 1);
    return true;
  }
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return false;
  // The folder and the path are joined with '/' as they stand, without resolving "." or ".."; a
  // return of size or more means the text was cut.
  int n = std::snprintf(out, size, "%s/%s", cwd, path);
  return n > 0 && static_cast<size_t>(n) < size;
}

// Only a leading '/' makes a path absolute here.
bool PlatformIsRelativePath(const char* path) { return path[0] != '/'; }

bool PlatformSameFileName(const char* a, const char* b) { return SjisEqualIgnoringCase(a, b); }

bool PlatformReplaceFile(const char* from, const char* to) {
  // std::rename, which on POSIX hosts replaces an existing file at to.
  return std::rename(from, to) == 0;
}

bool PlatformDestroyWindow(HWND wnd) {
  if (!wnd) return false;
  HostPlatformLog& log = GetHostPlatformLog();
  ++log.destroyedWindows;
  return true;
}

#include <filesystem>
#include <string>

namespace {

// A Windows path as the host names it.
// A Windows path with '\' separators as a host path; the second byte of a double-byte
// character is never a separator.
std::filesystem::path HostPath(const char* path) {
  std::string text = path;
  for (size_t i = 0; i < text.size(); ++i) {
    // A lead byte with a byte after it skips that byte, so a trail byte of 0x5C stays a '\'.
    if (IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == '\\') {
      text[i] = '/';
    }
  }
  return std::filesystem::path(text);
}

}  // namespace

bool PlatformIsDirectory(const char* path) {
  std::error_code ec;
  return std::filesystem::is_directory(HostPath(path), ec);
}

bool PlatformPathExists(const char* path) {
  std::error_code ec;
  // symlink_status counts a link even when its target is missing; an error reads as not found.
  return std::filesystem::exists(std::filesystem::symlink_status(HostPath(path), ec));
}

bool PlatformCopyFolder(const char* from, const char* to) {
  std::error_code ec;
  std::filesystem::path target = HostPath(to);
  // An existing target, even a file, refuses the copy.
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return false;
  std::filesystem::copy(HostPath(from), target, std::filesystem::copy_options::recursive, ec);
  return !ec;
}

bool PlatformDeleteFolder(const char* path) {
  std::error_code ec;
  std::filesystem::path folder = HostPath(path);
  // symlink_status does not follow links, so a link to a folder is refused, not deleted through.
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, ec))) return false;
  std::filesystem::remove_all(folder, ec);
  return !ec;
}

// The test display's fixed size, 1024 by 768.
void PlatformFullScreenSize(int32_t* width, int32_t* height) {
  // The host build has no screen: that of the test display.
  *width = 1024;
  *height = 768;
}
