/*
 * Decodes an uncompressed BMP held in memory into a picture whose rows run top-down without
 * padding. Each header field, the colour table and the pixel area are checked against the buffer
 * size before anything is copied. ReadBmpFile loads the whole file and passes its bytes to
 * DecodeBmp.
 */
#include "editor/controls/bmp_reader.h"

#include <cstdio>
#include <cstring>

#include "base/file_bytes.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

BmpResult DecodeBmp(const uint8_t* data, size_t size, BmpImage* image) {
  // The minimum is 54 bytes: the 14-byte file header and the 40-byte information header.
  if (size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M') {
    return BmpResult::kBad;
  }
  const uint32_t offBits = Le32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  const uint32_t headerSize = Le32(info);
  // An oversized header would put the colour table past the end of the buffer.
  if (headerSize < kInfoHeaderSize || headerSize > size - kFileHeaderSize) {
    return BmpResult::kBad;
  }
  const int32_t width = static_cast<int32_t>(Le32(info + 4));
  const int32_t rawHeight = static_cast<int32_t>(Le32(info + 8));
  const uint16_t bits = Le16(info + 14);
  const uint32_t compression = Le32(info + 16);
  const uint32_t colorsUsed = Le32(info + 32);

  if (bits != 8 && bits != 24 && bits != 32) return BmpResult::kUnsupportedDepth;
  // INT32_MIN is rejected because negating it for a top-down picture would overflow.
  if (compression != kBiRgb || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) {
    return BmpResult::kBad;
  }
  const bool topDown = rawHeight < 0;
  const int32_t height = topDown ? -rawHeight : rawHeight;

  // The colour table follows the information header; 0 entries means all 256 at 8 bits.
  const uint64_t tableStart = kFileHeaderSize + static_cast<uint64_t>(headerSize);
  uint64_t tableEntries = 0;
  if (bits == 8) tableEntries = colorsUsed == 0 ? 256 : colorsUsed;
  // For example, an 8-bit file that gives 0 colours used needs 256 entries, so with a 40-byte
  // header it must hold at least 54 + 1024 = 1078 bytes. The sums are taken in 64 bits so that a
  // huge count cannot wrap.
  if (tableStart + tableEntries * 4 > size) return BmpResult::kBad;

  // Pixels start at bfOffBits, after the headers; every row is padded to 4 bytes.
  const uint64_t rowBytes = static_cast<uint64_t>(width) * (bits / 8);
  // For example, width 3 at 24 bits gives 9 bytes per row, padded to a stride of 12.
  const uint64_t stride = (rowBytes + 3) & ~static_cast<uint64_t>(3);
  if (offBits < tableStart || offBits > size) return BmpResult::kBad;
  // offBits was checked not to exceed size just above, so size - offBits cannot wrap.
  if (stride * static_cast<uint64_t>(height) > size - offBits) return BmpResult::kBad;

  BmpImage out;
  out.width = width;
  out.height = height;
  out.bits = bits;
  // A larger table has been checked to fit, but only its first 256 entries are kept.
  const uint64_t kept = tableEntries < 256 ? tableEntries : 256;
  out.colorCount = static_cast<int32_t>(kept);
  std::memcpy(out.palette.data(), data + tableStart, static_cast<size_t>(kept * 4));
  out.pixels.resize(static_cast<size_t>(rowBytes * height));
  for (int32_t y = 0; y < height; ++y) {
    // In a bottom-up file, output row 0 comes from the last stored row.
    const int32_t fileRow = topDown ? y : height - 1 - y;
    std::memcpy(out.pixels.data() + rowBytes * y, data + offBits + stride * fileRow,
                static_cast<size_t>(rowBytes));
  }
  *image = std::move(out);
  return BmpResult::kOk;
}

BmpResult ReadBmpFile(const char* path, BmpImage* image) {
  std::vector<uint8_t> bytes;
  if (!LoadFileBytes(path, &bytes)) return BmpResult::kCannotOpen;
  return DecodeBmp(bytes.data(), bytes.size(), image);
}
