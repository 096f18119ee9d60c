#pragma once
// Builds the bytes of WAV files for the tests, sizes stated as the test wants them.
#include <cstdint>
#include <string>

#include "tests/support/le_bytes.h"

namespace wave_bytes {

using ::Le16;
using ::Le32;

// A chunk: code, stated size (the body's own size unless given), body, and the pad
// byte after an odd-sized body unless pad is false.
inline std::string Chunk(const std::string& code, const std::string& body,
                         int64_t statedSize = -1, bool pad = true) {
  uint32_t size = statedSize < 0 ? static_cast<uint32_t>(body.size())
                                 : static_cast<uint32_t>(statedSize);
  std::string out = code + Le32(size) + body;
  if (pad && (body.size() & 1)) out += '\0';
  return out;
}

// The 16 bytes of a format record; the block align and byte rate agree with the rest
// unless given.
inline std::string Format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits,
                          int64_t blockAlign = -1, int64_t byteRate = -1) {
  uint32_t align = blockAlign < 0 ? (bits + 7) / 8 * channels : static_cast<uint32_t>(blockAlign);
  uint32_t perSecond = byteRate < 0 ? rate * align : static_cast<uint32_t>(byteRate);
  return Le16(tag) + Le16(channels) + Le32(rate) + Le32(perSecond) + Le16(align) + Le16(bits);
}

// "RIFF", its size (the body's plus 4 unless given), "WAVE" and the chunks.
inline std::string Riff(const std::string& chunks, int64_t statedSize = -1) {
  uint32_t size = statedSize < 0 ? static_cast<uint32_t>(chunks.size() + 4)
                                 : static_cast<uint32_t>(statedSize);
  return "RIFF" + Le32(size) + "WAVE" + chunks;
}

// A plain PCM file.
inline std::string Pcm(uint32_t channels, uint32_t rate, uint32_t bits,
                       const std::string& samples) {
  return Riff(Chunk("fmt ", Format(1, channels, rate, bits)) + Chunk("data", samples));
}

// Samples of an 8-bit square tone, seconds long at the rate.
inline std::string Tone8(uint32_t rate, double seconds) {
  std::string out(static_cast<size_t>(rate * seconds), '\0');
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>((i / 25) % 2 ? 0xA0 : 0x60);
  return out;
}

}  // namespace wave_bytes
