#pragma once
// The arithmetic of the frame driver that every screen shares: the level that swings
// between two bounds (the invincibility colours), the frame-rate line's mean work time,
// and the palette variants of the options' colour number at 8 bits.
#include <cstdint>
#include <string>

struct PalEntry;

// One step of a level that swings between minimum and maximum. Going up (direction 0)
// the step is added; when that reaches or passes the maximum the level stays, the
// direction becomes 1 and 0 is returned. Going down the step is subtracted; when that
// reaches or passes the minimum the level stays, the direction becomes 0 and 1 is
// returned (the level turned at the minimum). A negative step counts as 0.
int PingPong(int32_t& value, int32_t& direction, int32_t step, int32_t minimum,
             int32_t maximum);

// The mean work time of the frame-rate line: a ring of 16 samples (milliseconds); the
// mean is recomputed each time the ring has been filled again, and is 0 before that.
class cFrameTimeMean {
 public:
  static constexpr int kSamples = 16;
  void Add(uint32_t workMs);
  uint32_t Mean() const { return m_nMean; }

 private:
  uint32_t m_anSample[kSamples] = {};
  int m_nIndex = 0;
  uint32_t m_nMean = 0;
};

// "FPS%2d(%2d)" with the frames of the last second and the mean work time.
std::string FpsText(int fps, uint32_t meanMs);

// The palette variants of the colours 0 to 23 on the 12 colour groups of 16 entries from
// entry 16 to 207: colours 0 to 11 turn the groups by that many places toward the lower
// entries (entry i takes entry i + 16 x colour, wrapping), colours 12 to 23 show group
// colour - 11 (entries 16 x (colour - 11) onward) in every group. Colour 0, a colour
// outside 0 to 23 and the entries outside 16 to 207 are left as they are.
constexpr int kPaletteVariants = 24;
// The entries a variant sets on the display's palette: 0 to 254 (entry 255 keeps what
// the display shows).
constexpr int kPaletteVariantEntries = 255;
void ApplyPaletteVariant(PalEntry* palette, int colour);

// The blend table of a colour: "bmp\hbt\hbtNN.dat" with two digits.
std::string BlendTablePath(int colour);

// The colour animation at 8 bits: every 6th call turns each of the eight 4-entry groups
// from entry 208 (208-211, ..., 236-239) by one entry toward the lower entries (the
// group's first colour moves to its last entry). True on the calls that turned them,
// when entries 208 to 239 are to be set on the display's palette.
class cColourCycle {
 public:
  static constexpr int kFirst = 208;
  static constexpr int kLast = 239;
  bool Step(PalEntry* palette);

 private:
  int m_nCalls = 0;
};

// The invincibility colours of the Direct3D path, entries 1 to 9 of the tint table: each
// entry owns a level that swings between 0 and 255 (PingPong, all with one speed). An
// entry is a colour 0xFFRRGGBB from its level n and a colour operation: 1 grey (n, n, n)
// added, 2 the same grey subtracted, then added: 3 (n, 0, 0), 4 (0, n, 0), 5 (0, 0, n),
// 6 (n, n, 0), 7 (n, 0, n / 4), 8 (n / 4, 0, n), 9 red, green, blue or yellow in turn, the
// next one each time its level turns at 0.
constexpr int32_t kTintAdd = 7;
constexpr int32_t kTintSubtract = 10;
struct TintColour {
  uint32_t colour = 0xFFFFFFFF;
  int32_t op = 0;
};
class cInvincibleColours {
 public:
  static constexpr int kEntries = 10;  // entry 0 is not animated
  // Rebuilds entries 1 to 9 of out from the levels as they are, then steps the levels.
  void Step(int32_t speed, TintColour* out);

  int32_t m_anLevel[kEntries] = {};
  int32_t m_anDirection[kEntries] = {};
  int32_t m_nKind9 = 0;  // 0 red, 1 green, 2 blue, 3 yellow
};
