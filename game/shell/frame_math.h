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
void ApplyPaletteVariant(PalEntry* palette, int colour);

// The blend table of a colour: "bmp\hbt\hbtNN.dat" with two digits.
std::string BlendTablePath(int colour);
