/*
 * Small editor helpers: path trimming, extension matching, a point moved toward a target in short
 * Bresenham-style steps, and a free-memory figure with a replaceable source. StepToward updates
 * caller-held double coordinates and returns true once their truncated values reach the target, so
 * repeated calls finish the path. The memory functions share one global source, which
 * SetFreeMemorySource swaps.
 */
#include "editor/controls/file_helpers.h"

#include <climits>
#include <cstring>

#include "base/paths.h"
#include "base/sjis.h"

// Keeps everything up to and including the last backslash: "a\b\c.bmp" becomes "a\b\", and a path
// with none becomes empty.
void CutToFolder(std::string& path) {
  ptrdiff_t slash = SjisFindLast(path.c_str(), '\\');
  path.resize(slash < 0 ? 0 : static_cast<size_t>(slash) + 1);
}

bool ExtensionIs(const char* path, const char* extension) {
  char found[kPathBuffer];
  // The comparison is exact and case-sensitive.
  return GetExtension(found, path) && std::strcmp(found, extension) == 0;
}

namespace {

// The signed step and the positive distance of one axis.
void AxisStep(int distance, double speed, double* step, int* length) {
  *step = distance < 0 ? -0.1 * speed : 0.1 * speed;
  *length = distance < 0 ? -distance : distance;
}

}  // namespace

bool StepToward(double& x, double& y, int targetX, int targetY, double speed) {
  auto arrived = [&] {
    return static_cast<int>(x) == targetX && static_cast<int>(y) == targetY;
  };
  if (arrived()) return true;
  double stepX, stepY;
  int dx, dy;
  AxisStep(targetX - static_cast<int>(x), speed, &stepX, &dx);
  AxisStep(targetY - static_cast<int>(y), speed, &stepY, &dy);
  // The longer axis moves by 0.1 × speed on every sub-step, and the shorter one only when the
  // error term reaches the longer distance. With dx 10, dy 5 and speed 10, x moves 1.0 each time
  // and y every second time.
  if (dy < dx) {
    int error = dx / 2;
    for (int i = 0; i < 10; ++i) {
      error += dy;
      if (error >= dx) {
        y += stepY;
        error -= dx;
      }
      x += stepX;
      if (arrived()) return true;
    }
  } else {
    // Equal distances take this branch, and both axes then move on every sub-step.
    int error = dy / 2;
    for (int i = 0; i < 10; ++i) {
      int m = dx + error;
      if (m >= dy) {
        x += stepX;
        m -= dy;
      }
      y += stepY;
      if (arrived()) return true;
      error = m;
    }
  }
  return false;
}

namespace {
FreeMemorySource g_freeMemorySource = nullptr;
}  // namespace

FreeMemorySource SetFreeMemorySource(FreeMemorySource source) {
  FreeMemorySource previous = g_freeMemorySource;
  g_freeMemorySource = source;
  return previous;
}

uint64_t GetFreeMemoryBytes() {
  return g_freeMemorySource ? g_freeMemorySource() : SystemFreeMemory();
}

unsigned GetFreeMemory() {
  uint64_t bytes = GetFreeMemoryBytes();
  // Clamped rather than wrapped, so a figure above UINT_MAX reads as UINT_MAX.
  return bytes > UINT_MAX ? UINT_MAX : static_cast<unsigned>(bytes);
}

#ifdef _WIN32
uint64_t SystemFreeMemory() {
  MEMORYSTATUSEX status;
  // dwLength must be set before the call; a failed call reports 0 bytes free.
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return 0;
  return status.ullAvailPhys;
}
#else
// The host build has no use for the figure beyond its tests, which set their own source.
uint64_t SystemFreeMemory() { return 0; }
#endif
