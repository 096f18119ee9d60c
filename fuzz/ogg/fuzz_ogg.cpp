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

// Decoding stops here: a few hostile bytes can stand for minutes of sound. A pass this
// long takes in a few packets of each block size; later packets are of the same kinds,
// and every frame decoded is time taken from the inputs still to be tried.
constexpr int kMostFrames = 1 << 12;
constexpr int kPiece = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cOggSource ogg;
  if (!ogg.OpenMemory(std::vector<uint8_t>(data, data + size))) return 0;
  ogg.SetLoop(1);
  std::vector<int16_t> piece(kPiece * cOggSource::kOutputChannels);
  for (int frames = 0;;) {
    const int n = ogg.Read(piece.data(), kPiece);
    if (n < 0 || n > kPiece) std::abort();
    frames += n;
    if (n < kPiece) break;
    if (frames > 2 * kMostFrames) return 0;
  }
  if (!ogg.Ended() || ogg.Read(piece.data(), 1) != 0) std::abort();
  return 0;
}
