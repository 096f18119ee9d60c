#pragma once
// Small BMP files built byte by byte for the reader's tests and the drawing surfaces'.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/le_bytes.h"

namespace bmp_bytes {

struct BmpSpec {
  int32_t width = 4;
  int32_t height = 2;  // negative: rows stored top-down
  uint16_t bits = 8;
  uint32_t compression = 0;
  uint32_t headerSize = 40;
  uint32_t colorsUsed = 0;  // written to the header
  int tableEntries = 256;   // colour-table entries actually written
  uint32_t gap = 0;         // unused bytes between the colour table and the pixels
};

// The colour-table entry i of the built files: blue i, green 255 - i, red i / 2.
inline std::string TableEntry(int i) {
  return Byte(static_cast<uint8_t>(i)) + Byte(static_cast<uint8_t>(255 - i)) +
         Byte(static_cast<uint8_t>(i / 2)) + Byte(0);
}

// A whole file; rows are given top-down, each width × bits / 8 bytes, and are stored
// in the order the height's sign says, padded to 4 bytes.
inline std::string Build(const BmpSpec& spec, const std::vector<std::string>& rows) {
  std::string table;
  for (int i = 0; i < spec.tableEntries; ++i) table += TableEntry(i);
  const uint32_t offBits =
      14 + spec.headerSize + static_cast<uint32_t>(table.size()) + spec.gap;
  std::string pixels;
  const size_t count = rows.size();
  for (size_t i = 0; i < count; ++i) {
    const std::string& row = rows[spec.height < 0 ? i : count - 1 - i];
    pixels += row + std::string((4 - row.size() % 4) % 4, '\0');
  }
  std::string info = Le32(spec.headerSize) + Le32(static_cast<uint32_t>(spec.width)) +
                     Le32(static_cast<uint32_t>(spec.height)) + Le16(1) + Le16(spec.bits) +
                     Le32(spec.compression) + Le32(static_cast<uint32_t>(pixels.size())) +
                     Le32(2835) + Le32(2835) + Le32(spec.colorsUsed) + Le32(0);
  info.resize(spec.headerSize, '\0');
  const uint32_t fileSize = offBits + static_cast<uint32_t>(pixels.size());
  return "BM" + Le32(fileSize) + Le32(0) + Le32(offBits) + info + table +
         std::string(spec.gap, '\0') + pixels;
}

// Top-down rows of `height` rows whose byte at (x, y) is f(x, y).
template <class F>
std::vector<std::string> Rows(int rowBytes, int height, F f) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < rowBytes; ++x) row += static_cast<char>(f(x, y));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace bmp_bytes
