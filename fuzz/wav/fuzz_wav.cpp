// The WAV reader on any bytes: it must refuse or accept them without reading outside
// them; an accepted file has a format that agrees with itself and samples that lie
// inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/draw/wave_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WAVECHUNKS chunks;
  if (!FindWaveChunks(data, size, &chunks)) return 0;
  const WAVEFORMATDATA& format = chunks.format;
  const uint32_t frameBytes = format.nChannels * ((format.wBitsPerSample + 7u) / 8u);
  if (format.wFormatTag != WAVE_TAG_PCM || format.nChannels == 0 ||
      format.nBlockAlign != frameBytes ||
      format.nAvgBytesPerSec != static_cast<uint64_t>(format.nSamplesPerSec) * frameBytes ||
      chunks.dataOffset > size || chunks.dataSize > size - chunks.dataOffset) {
    std::abort();
  }
  // Touch every sample, so that the sanitizer sees any byte outside the input.
  volatile uint8_t sum = 0;
  for (size_t i = 0; i < chunks.dataSize; ++i) sum = sum + data[chunks.dataOffset + i];
  (void)sum;
  return 0;
}
