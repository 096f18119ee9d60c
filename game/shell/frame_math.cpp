/*
 * Implements the frame driver's shared arithmetic. A level swings between bounds, and the
 * invincibility tints are built on top of it. A 16-sample ring averages the frame work time. The
 * 8-bit palette is changed either by rotating or by copying its colour groups, and a 6-call
 * counter drives the four-entry colour cycle. Each cInvincibleColours::Step writes the tint table
 * from the current levels before it advances them, so the next call shows the stepped values.
 */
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
  // A negative step counts as 0. Working in 64 bits keeps value plus step from overflowing before
  // it is compared with the bounds.
  const int64_t by = std::max<int32_t>(step, 0);
  if (direction == 0) {
    const int64_t next = static_cast<int64_t>(value) + by;
    // For example, with value 250, step 10 and maximum 255: 260 reaches the maximum, so the value
    // stays 250 and only the direction turns.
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
  // The mean is recomputed only when the index wraps back to 0, once every 16 calls.
  if (++m_nIndex < kSamples) return;
  m_nIndex = 0;
  uint64_t sum = 0;
  for (uint32_t sample : m_anSample) sum += sample;
  // Shifting by 4 divides the sum by the 16 samples.
  m_nMean = static_cast<uint32_t>(sum >> 4);
}

std::string FpsText(int fps, uint32_t meanMs) {
  char text[64];
  std::snprintf(text, sizeof text, "FPS%2d(%2d)", fps, static_cast<int>(meanMs));
  return text;
}

void ApplyPaletteVariant(PalEntry* palette, int colour) {
  // Colour 0 and colours outside 0 to 23 leave the palette untouched.
  if (colour <= 0 || colour >= kPaletteVariants) return;
  if (colour < kRotatingVariants) {
    // A shift of 16 x colour turns the 192 entries by whole groups. Colour 3, for example, moves
    // each entry 48 places.
    RotatePalette(palette, kGroupFirst, kGroupLast, kGroupSize * colour, 1, palette);
    return;
  }
  PalEntry group[kGroupSize];
  // Colour 12 copies entries 16 to 31, and colour 23 copies entries 192 to 207. The group is
  // copied out first because the loop below overwrites its source.
  std::copy_n(palette + (colour - (kRotatingVariants - 1)) * kGroupSize, kGroupSize, group);
  for (int first = kGroupFirst; first <= kGroupLast; first += kGroupSize) {
    std::copy_n(group, kGroupSize, palette + first);
  }
}

bool cColourCycle::Step(PalEntry* palette) {
  // Only every 6th call turns the groups; the other calls return false without touching the
  // palette.
  if (++m_nCalls < 6) return false;
  m_nCalls = 0;
  for (int first = kFirst; first <= kLast; first += 4) {
    RotatePalette(palette, first, first + 3, 1, 1, palette);
  }
  return true;
}

namespace {

uint32_t Argb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

}  // namespace

void cInvincibleColours::Step(int32_t speed, TintColour* out) {
  for (int i = 1; i < kEntries; ++i) {
    const int n = m_anLevel[i];
    int r = 0, g = 0, b = 0;
    const int kind = i == 9 ? 3 + (m_nKind9 & 3) : i;  // entry 9 as red, green, blue, yellow
    switch (kind) {
      case 1: case 2: r = g = b = n; break;
      case 3: r = n; break;
      case 4: g = n; break;
      case 5: b = n; break;
      case 6: r = g = n; break;
      case 7: r = n; b = n / 4; break;
      case 8: r = n / 4; b = n; break;
    }
    out[i].colour = Argb(r, g, b);
    // Entry 2 is the only one whose operation subtracts; every other entry adds.
    out[i].op = i == 2 ? kTintSubtract : kTintAdd;
  }
  for (int i = 1; i < kEntries; ++i) {
    // PingPong returns 1 only when a level turns at 0, so entry 9's colour advances once per full
    // swing.
    if (PingPong(m_anLevel[i], m_anDirection[i], speed, 0, 255) && i == 9) {
      m_nKind9 = (m_nKind9 + 1) % 4;
    }
  }
}

std::string BlendTablePath(int colour) {
  char path[32];
  std::snprintf(path, sizeof path, "bmp\\hbt\\hbt%02d.dat", colour);
  return path;
}
