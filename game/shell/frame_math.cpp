#include "game/shell/frame_math.h"

#include <algorithm>
#include <cstdio>

#include "game/draw/pixel.h"
#include "game/draw/pixel_effects_math.h"

namespace {

constexpr int kGroupFirst = 16;
constexpr int kGroupLast = 207;
constexpr int kGroupSize = 16;
constexpr int kRotatingVariants = 12;

}  // namespace

int PingPong(int32_t& value, int32_t& direction, int32_t step, int32_t minimum,
             int32_t maximum) {
  const int64_t by = std::max<int32_t>(step, 0);
  if (direction == 0) {
    const int64_t next = static_cast<int64_t>(value) + by;
    if (next >= maximum) {
      direction = 1;
    } else {
      value = static_cast<int32_t>(next);
    }
    return 0;
  }
  const int64_t next = static_cast<int64_t>(value) - by;
  if (next <= minimum) {
    direction = 0;
    return 1;
  }
  value = static_cast<int32_t>(next);
  return 0;
}

void cFrameTimeMean::Add(uint32_t workMs) {
  m_anSample[m_nIndex] = workMs;
  if (++m_nIndex < kSamples) return;
  m_nIndex = 0;
  uint64_t sum = 0;
  for (uint32_t sample : m_anSample) sum += sample;
  m_nMean = static_cast<uint32_t>(sum >> 4);
}

std::string FpsText(int fps, uint32_t meanMs) {
  char text[64];
  std::snprintf(text, sizeof text, "FPS%2d(%2d)", fps, static_cast<int>(meanMs));
  return text;
}

void ApplyPaletteVariant(PalEntry* palette, int colour) {
  if (colour <= 0 || colour >= kPaletteVariants) return;
  if (colour < kRotatingVariants) {
    RotatePalette(palette, kGroupFirst, kGroupLast, kGroupSize * colour, 1, palette);
    return;
  }
  PalEntry group[kGroupSize];
  std::copy_n(palette + (colour - (kRotatingVariants - 1)) * kGroupSize, kGroupSize, group);
  for (int first = kGroupFirst; first <= kGroupLast; first += kGroupSize) {
    std::copy_n(group, kGroupSize, palette + first);
  }
}

std::string BlendTablePath(int colour) {
  char path[32];
  std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", colour);
  return path;
}
