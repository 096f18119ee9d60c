#pragma once
// Reading PCM WAV files for the sound effects. The RIFF rules are those of the Windows
// multimedia file functions: the first RIFF chunk of form "WAVE" in the file, its "fmt "
// chunk, then the first "data" chunk after that; chunks start on even offsets (a chunk of
// odd size is followed by a pad byte) and unknown chunks are stepped over. Every size is
// checked against the bytes that are really there: a chunk that runs past the end of the
// file, a "fmt " chunk too short for the PCM format record, a format other than PCM
// (tag 1), a format without channels, rate, sample size or block size, samples of other
// than 8, 16, 24 or 32 bits, and a format that contradicts itself (a block size other
// than channels × bytes per sample, a byte rate other than rate × block size) are
// refused.
//
// Portable: the Windows build and the host test build share it.

#include <cstddef>
#include <cstdint>
#include <vector>

// The PCM format record of a "fmt " chunk (the first 16 bytes of the chunk; longer
// chunks carry extra bytes that PCM does not use).
struct WAVEFORMATDATA {
  uint16_t wFormatTag;
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
};

// Where the parts of a WAV file lie in its bytes.
struct WAVECHUNKS {
  WAVEFORMATDATA format;
  size_t dataOffset;  // the samples: bytes [dataOffset, dataOffset + dataSize)
  size_t dataSize;
};

// A loaded WAV: its format and its samples.
struct WAVEDATA {
  WAVEFORMATDATA format = {};
  std::vector<uint8_t> samples;
};

enum : uint16_t { WAVE_TAG_PCM = 1 };

// Finds the format and the samples in the bytes of a WAV file; false when the bytes are
// not a PCM WAV file by the rules above (*chunks is then undefined).
bool FindWaveChunks(const uint8_t* bytes, size_t size, WAVECHUNKS* chunks);

// Reads a WAV file into *wave; false (and *wave emptied) when the file cannot be read or
// FindWaveChunks refuses it.
bool LoadWave(const char* path, WAVEDATA* wave);
// Frees the samples.
void FreeWave(WAVEDATA* wave);
