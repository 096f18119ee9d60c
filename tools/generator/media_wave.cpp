/*
 * Packs PCM sample bytes into a RIFF WAVE file with a 44-byte header, and writes byte buffers to
 * disk. EncodeWave returns an empty vector for an unsupported format or data that is not whole
 * sample frames.
 */
#include "tools/generator/media_wave.h"

#include <cstdio>

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> EncodeWave(const std::vector<uint8_t>& samples, uint32_t rate,
                                uint16_t bits, uint16_t channels) {
  if ((bits != 8 && bits != 16 && bits != 24 && bits != 32) || channels == 0 || rate == 0) {
    return {};
  }
  const uint32_t blockAlign = uint32_t(channels) * (bits / 8u);
  // The upper bound keeps the RIFF size field within 32 bits.
  if (samples.size() % blockAlign != 0 || samples.size() > 0x7FFFFF00u) return {};
  const uint32_t dataSize = static_cast<uint32_t>(samples.size());
  // RIFF chunks need an even length; the pad byte counts in the RIFF size but not in dataSize.
  const uint32_t pad = dataSize & 1u;

  std::vector<uint8_t> out;
  out.reserve(44 + dataSize + pad);
  PutTag(out, "RIFF");
  // 4 bytes of "WAVE", the 24-byte fmt chunk, then the data chunk header and bytes.
  Put32(out, 4 + (8 + 16) + (8 + dataSize + pad));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, bits);
  PutTag(out, "data");
  Put32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (pad) out.push_back(0);
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // True only if every byte was written and the close succeeded.
  return std::fclose(file) == 0 && wrote;
}
