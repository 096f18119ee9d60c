// The WAV reader on any bytes: it must refuse or accept them without reading outside
// them, and an accepted file's samples must lie inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/draw/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WAVECHUNKS chunks;
  if (!FindWaveChunks(data, size, &chunks)) return 0;
  if (chunks.format.wFormatTag != WAVE_TAG_PCM || chunks.format.nChannels == 0 ||
      chunks.dataOffset > size || chunks.dataSize > size - chunks.dataOffset) {
    std::abort();
  }
  // Touch every sample, so that the sanitizer sees any byte outside the input.
  volatile uint8_t sum = 0;
  for (size_t i = 0; i < chunks.dataSize; ++i) sum = sum + data[chunks.dataOffset + i];
  (void)sum;
  return 0;
}
