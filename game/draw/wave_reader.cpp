#include "game/draw/wave_reader.h"

#include <cstdio>
#include <cstring>

#include "base/file_bytes.h"

namespace {

constexpr size_t kChunkHeader = 8;  // four-character code and 32-bit size
constexpr size_t kFormatBytes = 16;  // the PCM format record as stored

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A chunk found by FindChunk: its content starts at offset and holds size bytes (which
// may run past the end of the file; the caller decides).
struct Chunk {
  uint64_t offset;
  uint64_t size;
};

// The chunk that follows a chunk, on an even offset.
uint64_t NextChunk(const Chunk& chunk) {
  return chunk.offset + chunk.size + (chunk.size & 1);
}

// Walks the chunks whose headers lie in [from, end) and returns the first with the
// code (and, for RIFF chunks, the form type); false when none does.
bool FindChunk(const uint8_t* bytes, uint64_t from, uint64_t end, const char* code,
               const char* form, Chunk* found) {
  uint64_t at = from;
  while (at + kChunkHeader <= end) {
    Chunk chunk{at + kChunkHeader, Read32(bytes + at + 4)};
    bool match = std::memcmp(bytes + at, code, 4) == 0;
    if (match && form) {
      match = chunk.size >= 4 && chunk.offset + 4 <= end &&
              std::memcmp(bytes + chunk.offset, form, 4) == 0;
    }
    if (match) {
      *found = chunk;
      return true;
    }
    at = NextChunk(chunk);
  }
  return false;
}

}  // namespace

bool FindWaveChunks(const uint8_t* bytes, size_t size, WAVECHUNKS* chunks) {
  if (!bytes) return false;
  const uint64_t fileEnd = size;

  Chunk riff;
  if (!FindChunk(bytes, 0, fileEnd, "RIFF", "WAVE", &riff)) return false;
  // The chunks of the form, up to its stated size or the end of the file.
  const uint64_t formStart = riff.offset + 4;
  const uint64_t formEnd = riff.offset + riff.size < fileEnd ? riff.offset + riff.size : fileEnd;

  Chunk fmt;
  if (!FindChunk(bytes, formStart, formEnd, "fmt ", nullptr, &fmt)) return false;
  if (fmt.size < kFormatBytes || fmt.offset + kFormatBytes > fileEnd) return false;
  const uint8_t* f = bytes + fmt.offset;
  WAVEFORMATDATA format;
  format.wFormatTag = Read16(f);
  format.nChannels = Read16(f + 2);
  format.nSamplesPerSec = Read32(f + 4);
  format.nAvgBytesPerSec = Read32(f + 8);
  format.nBlockAlign = Read16(f + 12);
  format.wBitsPerSample = Read16(f + 14);
  if (format.wFormatTag != WAVE_TAG_PCM) return false;
  if (format.nChannels == 0 || format.nSamplesPerSec == 0 || format.nBlockAlign == 0 ||
      format.wBitsPerSample == 0) {
    return false;
  }
  // Samples of 8, 16, 24 or 32 bits: DirectSound makes no buffer for the sizes between,
  // and PCM has no larger ones.
  if (format.wBitsPerSample % 8 != 0 || format.wBitsPerSample > 32) return false;
  // A format that contradicts itself is no format DirectSound can be handed: a frame
  // holds each channel's sample in whole bytes, and the byte rate is frames × frame size.
  const uint32_t frameBytes = static_cast<uint32_t>(format.nChannels) *
                              ((static_cast<uint32_t>(format.wBitsPerSample) + 7) / 8);
  if (format.nBlockAlign != frameBytes ||
      format.nAvgBytesPerSec != static_cast<uint64_t>(format.nSamplesPerSec) * frameBytes) {
    return false;
  }

  // The samples follow the format: the search goes on after the "fmt " chunk.
  Chunk data;
  if (!FindChunk(bytes, NextChunk(fmt), formEnd, "data", nullptr, &data)) return false;
  if (data.offset + data.size > fileEnd) return false;  // cut short

  chunks->format = format;
  chunks->dataOffset = static_cast<size_t>(data.offset);
  chunks->dataSize = static_cast<size_t>(data.size);
  return true;
}

bool LoadWave(const char* path, WAVEDATA* wave) {
  FreeWave(wave);
  std::vector<uint8_t>& bytes = wave->samples;
  const bool ok = LoadFileBytes(path, &bytes);

  WAVECHUNKS chunks;
  if (!ok || !FindWaveChunks(bytes.data(), bytes.size(), &chunks)) {
    FreeWave(wave);
    return false;
  }
  // Keep only the samples, in the same memory.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(chunks.dataOffset));
  bytes.resize(chunks.dataSize);
  wave->format = chunks.format;
  return true;
}

void FreeWave(WAVEDATA* wave) {
  wave->format = {};
  std::vector<uint8_t>().swap(wave->samples);
}
