#pragma once
// The one BMP reader of the editor: the drawing surfaces, the main palette and the bitmap
// conversion tool all load their files through it. It takes uncompressed (BI_RGB) files
// of 8, 24 or 32 bits per pixel with an information header of 40 bytes or more, rows
// bottom-up or top-down, and checks every count and offset against the bytes it is given
// before it allocates anything. No window code: the host build compiles it too.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class BmpResult {
  kOk,
  kCannotOpen,        // the file cannot be opened or read
  kUnsupportedDepth,  // a readable header with a depth other than 8, 24 or 32
  kBad,               // anything else: not a BMP, compressed, cut short, absurd sizes
};

// A decoded picture. Rows run top-down, each exactly width × (bits / 8) bytes (no
// padding). The colour table holds 256 RGBQUAD entries (blue, green, red, reserved);
// entries the file does not give are zero.
struct BmpImage {
  int32_t width = 0;
  int32_t height = 0;  // always positive
  int32_t bits = 0;    // 8, 24 or 32
  int32_t colorCount = 0;  // colour-table entries read from the file (at most 256)
  std::array<uint8_t, 1024> palette{};
  std::vector<uint8_t> pixels;

  size_t RowBytes() const {
    return static_cast<size_t>(width) * static_cast<size_t>(bits / 8);
  }
  const uint8_t* Row(int32_t y) const { return pixels.data() + RowBytes() * y; }
};

// Decodes a whole file held in memory; *image is only changed on kOk.
BmpResult DecodeBmp(const uint8_t* data, size_t size, BmpImage* image);
// Reads and decodes a file.
BmpResult ReadBmpFile(const char* path, BmpImage* image);
