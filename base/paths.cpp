/*
 * Path and file-name helpers over 260-byte buffers, built on the platform calls for absolute,
 * relative and same-file checks. The string overloads copy into a buffer, call the char version
 * and copy back, so they share its limit of 259 bytes plus the terminator. The extension helpers
 * work on the last '.' of the whole text.
 */
#include "base/paths.h"

#include <algorithm>
#include <cstring>

#include "base/platform.h"
#include "base/sjis.h"

namespace {

// Copies text into a path buffer when it fits; false (target untouched) otherwise.
bool CopyToPath(char* target, const std::string& text) {
  // Text of 260 bytes or more leaves no room for the terminator.
  if (text.size() >= kPathBuffer) return false;
  std::memcpy(target, text.c_str(), text.size() + 1);
  return true;
}

// The position of the last '.' of the text, or npos. A '.' is never the second byte of
// a double-byte character, so a plain search is exact.
size_t LastDot(const std::string& text) { return text.rfind('.'); }

}  // namespace

bool MakeAbsolutePath(char* path) {
  if (!PlatformIsRelativePath(path)) return true;
  char full[kPathBuffer];
  if (!PlatformFullPath(path, full, sizeof full)) return false;
  // full already fits in kPathBuffer, the size the caller's buffer is assumed to have.
  std::memcpy(path, full, std::strlen(full) + 1);
  return true;
}

bool MakeRelativePath(char* path) {
  if (PlatformIsRelativePath(path)) return true;
  char current[kPathBuffer];
  if (!PlatformCurrentFolder(current, sizeof current)) return false;
  char relative[kPathBuffer];
  if (!PlatformRelativePath(current, path, relative, sizeof relative)) return false;
  std::memcpy(path, relative, std::strlen(relative) + 1);
  return true;
}

bool MakeRelativePathStr(std::string& path) {
  char buffer[kPathBuffer];
  if (!CopyToPath(buffer, path)) return false;
  if (!MakeRelativePath(buffer)) return false;
  path = buffer;
  return true;
}

bool IsSamePath(const std::string& a, const std::string& b) {
  char fullA[kPathBuffer], fullB[kPathBuffer];
  // A path that cannot be made absolute is compared as given.
  const char* left = PlatformFullPath(a.c_str(), fullA, sizeof fullA) ? fullA : a.c_str();
  const char* right = PlatformFullPath(b.c_str(), fullB, sizeof fullB) ? fullB : b.c_str();
  return PlatformSameFileName(left, right);
}

bool StripDirectory(char* path) {
  ptrdiff_t slash = SjisFindLast(path, '\\');
  if (slash < 0) return false;
  // memmove, because source and target overlap: "dir\a.txt" becomes "a.txt".
  std::memmove(path, path + slash + 1, std::strlen(path + slash + 1) + 1);
  return true;
}

void StripPath(std::string& path) {
  ptrdiff_t slash = SjisFindLast(path.c_str(), '\\');
  std::string name = slash < 0 ? path : path.substr(static_cast<size_t>(slash) + 1);
  // The name is cut to at most 259 bytes through SjisCutLength.
  name.resize(SjisCutLength(name.c_str(), std::min(name.size(), kPathBuffer - 1)));
  path = name;
}

bool ChangeExtension(char* target, const char* source, const char* ext) {
  std::string text = source;
  size_t dot = LastDot(text);
  if (dot == std::string::npos) {
    // The plain copy is made only when it fits; false either way.
    CopyToPath(target, text);
    return false;
  }
  text.resize(dot);
  // ("a.b\c.txt", "bak") gives "a.b\c.bak"; with a null ext it gives "a.b\c".
  if (ext) {
    text += '.';
    text += ext;
  }
  return CopyToPath(target, text);
}

bool RemoveExtension(char* path) {
  char* dot = std::strrchr(path, '.');
  if (!dot) return false;
  *dot = '\0';
  return true;
}

bool RemoveExtensionStr(std::string& path) {
  size_t dot = LastDot(path);
  if (dot == std::string::npos) return false;
  path.resize(dot);
  return true;
}

bool GetExtension(char* target, const char* source) {
  const char* dot = std::strrchr(source, '.');
  if (!dot) return false;
  return CopyToPath(target, dot + 1);
}

bool InsertNumberTag(char* target, const char* source, int x, int y) {
  std::string text = source;
  size_t dot = LastDot(text);
  if (dot == std::string::npos) return false;
  // x and y each become one character, '0' plus the value: ("b.txt", 1, 2) gives "b_12.txt".
  const char tag[] = {'_', static_cast<char>('0' + x), static_cast<char>('0' + y), '\0'};
  text.insert(dot, tag);
  return CopyToPath(target, text);
}

bool FindNumberedFile(char* target, const char* path, const char* tag) {
  char base[kPathBuffer];
  if (!ChangeExtension(base, path, tag)) {
    // A path without a dot stays as it is; a name too long for a buffer is not found.
    if (std::strchr(path, '.') || !CopyToPath(base, path)) return false;
  }
  size_t length = std::strlen(base);
  // The four bytes of "_nnn" and the terminator must still fit.
  if (length + 4 >= kPathBuffer) return false;
  char name[kPathBuffer];
  std::memcpy(name, base, length);
  name[length] = '_';
  name[length + 4] = '\0';
  for (int n = 999; n >= 0; --n) {
    // n = 42 writes "042", so "save.dat" with tag "bak" gives "save.bak_042".
    name[length + 1] = static_cast<char>('0' + n / 100);
    name[length + 2] = static_cast<char>('0' + n / 10 % 10);
    name[length + 3] = static_cast<char>('0' + n % 10);
    if (PlatformPathExists(name)) {
      // length + 5 copies the base, the four added bytes and the terminator.
      std::memcpy(target, name, length + 5);
      return true;
    }
  }
  return false;
}

bool FindNumberedFileStr(std::string& target, const std::string& path, const char* tag) {
  char source[kPathBuffer];
  if (!CopyToPath(source, path)) return false;
  char found[kPathBuffer];
  if (!FindNumberedFile(found, source, tag)) return false;
  target = found;
  return true;
}

bool IsDbcsChar(const char* p) { return IsSjisPair(p); }

int CountChars(const char* text) {
  int count = 0;
  for (const char* p = text; *p;) {
    // "ab\n" followed by one double-byte pair counts 3.
    if (IsSjisPair(p)) {
      p += 2;
      ++count;
      continue;
    }
    if (*p != '\n') ++count;
    ++p;
  }
  return count;
}

void SplitMultiSelect(const char* buffer, size_t length, std::vector<std::string>& list) {
  std::vector<std::string> parts;
  size_t pos = 0;
  // Each part ends at a NUL; an empty part (two NULs in a row) or the end of length stops the
  // scan.
  while (pos < length && buffer[pos] != '\0') {
    size_t end = pos;
    while (end < length && buffer[end] != '\0') ++end;
    parts.emplace_back(buffer + pos, end - pos);
    pos = end + 1;
  }
  if (parts.empty()) return;
  if (parts.size() == 1) {
    list.push_back(parts[0]);
    return;
  }
  // "dir\0a.mid\0b.mid\0\0" gives "dir\a.mid" and "dir\b.mid".
  for (size_t i = 1; i < parts.size(); ++i) list.push_back(parts[0] + "\\" + parts[i]);
}
