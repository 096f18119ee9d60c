// The ogg reader on any bytes: it opens them or refuses them, and an opened file decodes
// through one loop to its end without reading outside the input. (That a loop plays the
// same samples again is checked on good files by the reader's tests: after a damaged
// packet the decoder's state is not fully reset by the seek to the start, so a damaged
// stream may decode a little differently on its second pass.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vox/ogg_source.h"

namespace {

// Decoding stops here: a few hostile bytes can stand for minutes of sound, and a pass
// this long already reaches every kind of packet the input holds.
constexpr int kMostFrames = 1 << 15;
constexpr int kPiece = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cOggSource ogg;
  if (!ogg.OpenMemory(std::vector<uint8_t>(data, data + size))) return 0;
  ogg.SetLoop(1);
  std::vector<int16_t> all;
  std::vector<int16_t> piece(kPiece * cOggSource::kOutputChannels);
  for (;;) {
    const int n = ogg.Read(piece.data(), kPiece);
    if (n < 0 || n > kPiece) std::abort();
    all.insert(all.end(), piece.begin(), piece.begin() + n * cOggSource::kOutputChannels);
    if (n < kPiece) break;
    if (all.size() > 2u * kMostFrames * cOggSource::kOutputChannels) return 0;
  }
  if (!ogg.Ended() || ogg.Read(piece.data(), 1) != 0) std::abort();
  return 0;
}
