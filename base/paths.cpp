#include "base/paths.h"

#include <cstring>

#include "base/platform.h"

bool MakeAbsolutePath(char* path) {
  if (!PlatformIsRelativePath(path)) return true;
  char full[MAX_PATH];
  if (!PlatformFullPath(path, full, sizeof full)) return false;
  std::memcpy(path, full, std::strlen(full) + 1);
  return true;
}
