#pragma once
// File-extension helpers of the music manager and the MIDI player. Paths are Shift-JIS
// byte strings; a '.' is never the trail byte of a double-byte character, so the last
// '.' of the text is always a real dot.
#include <cstring>
#include <string>

// The text after the last dot of the path; false (and an empty text) without a dot.
inline bool BgmGetExtension(std::string& extension, const char* path) {
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  extension = dot ? dot + 1 : "";
  return dot != nullptr;
}

// The path with everything after its last dot replaced by the extension; false (and the
// plain copy) when the path has no dot.
inline bool BgmChangeExtension(std::string& target, const char* path, const char* extension) {
  target = path ? path : "";
  size_t dot = target.rfind('.');
  if (dot == std::string::npos) return false;
  target.replace(dot + 1, std::string::npos, extension ? extension : "");
  return true;
}
