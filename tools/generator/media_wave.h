#pragma once
// PCM WAV files: a RIFF "WAVE" form with a 16-byte "fmt " chunk and one "data" chunk.

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a PCM WAV file holding the given sample bytes (8-bit samples unsigned,
// wider ones signed little-endian). A data chunk of odd size is followed by its pad byte.
// Empty when the format does not describe whole samples (bits other than 8, 16, 24 or 32,
// no channels, a rate of 0) or the samples are not whole frames.
std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples, uint32_t rate,
                                uint16_t bits, uint16_t channels);

// Writes bytes to a file (created or replaced); false when it cannot be written whole.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
