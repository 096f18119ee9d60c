#pragma once
// Little-endian numbers as bytes, for building and reading the bytes of files in tests.
#include <cstddef>
#include <cstdint>
#include <string>

inline std::string Byte(uint8_t v) { return std::string(1, static_cast<char>(v)); }
inline std::string Le16(uint16_t v) { return Byte(v & 0xFF) + Byte(v >> 8); }
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// The number stored at a byte offset, or 0 where the bytes end first.
inline uint16_t At16(const std::string& bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               static_cast<uint8_t>(bytes[at + 1]) << 8);
}
inline uint32_t At32(const std::string& bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 4) return 0;
  return At16(bytes, at) | static_cast<uint32_t>(At16(bytes, at + 2)) << 16;
}
