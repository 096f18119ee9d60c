/*
 * Turns palette-index pictures into 8-bit BMP files. IndexedImage keeps one byte per pixel,
 * row-major from the top, and clips every write to its bounds. EncodeIndexedBmp lays out the
 * headers, the colour table and the bottom-up padded rows. WriteIndexedBmp writes those bytes and
 * reports success or failure to the generator.
 */
#include "tools/generator/bmp_writer.h"

#include <algorithm>
#include <cstdio>

#include "tools/generator/generator.h"

// Negative sizes clamp to 0 and give an empty picture. The pixel count is multiplied in size_t
// after the clamp.
IndexedImage::IndexedImage(int width, int height, uint8_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

// Only the part of the rectangle that lies inside the picture is written; a zero or negative w or
// h writes nothing. Example: Fill(-2, 0, 5, 1) sets columns 0 to 2 of row 0.
void IndexedImage::Fill(int x, int y, int w, int h, uint8_t index) {
  for (int row = std::max(y, 0); row < std::min(y + h, height_); ++row) {
    for (int col = std::max(x, 0); col < std::min(x + w, width_); ++col) {
      pixels_[Offset(col, row)] = index;
    }
  }
}

// Source pixels outside src are skipped and Set drops those outside this picture, so the block may
// overhang either picture.
void IndexedImage::Blit(const IndexedImage& src, int sx, int sy, int w, int h, int dx, int dy,
                        bool keyed) {
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      if (!src.Inside(sx + col, sy + row)) continue;
      uint8_t index = src.pixels_[src.Offset(sx + col, sy + row)];
      if (keyed && index == 0) continue;
      Set(dx + col, dy + row, index);
    }
  }
}

// Pixel (x, y) lands at (width − 1 − x, y); with width 32, column 0 goes to column 31.
IndexedImage IndexedImage::Mirrored() const {
  IndexedImage out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.pixels_[Offset(width_ - 1 - x, y)] = pixels_[Offset(x, y)];
  }
  return out;
}

// Low byte first (little-endian); bits above 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

std::vector<uint8_t> EncodeIndexedBmp(const IndexedImage& image, const Palette& palette) {
  const uint32_t width = static_cast<uint32_t>(image.Width());
  const uint32_t height = static_cast<uint32_t>(image.Height());
  // Rows are rounded up to a multiple of 4 bytes: width 13 gives 16, width 160 stays 160.
  const uint32_t stride = (width + 3) & ~3u;
  // 14-byte file header plus 40-byte info header plus 256 four-byte colour entries, 1078 bytes;
  // this needs a palette of exactly 256 entries.
  const uint32_t bitsOffset = 14 + 40 + 256 * 4;
  const uint32_t bitsSize = stride * height;

  std::vector<uint8_t> out;
  out.reserve(bitsOffset + bitsSize);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, bitsOffset + bitsSize);
  Put32(out, 0);
  Put32(out, bitsOffset);
  // BITMAPINFOHEADER: bottom-up rows, 8 bits, no compression, a full colour table.
  Put32(out, 40);
  Put32(out, width);
  // A positive height marks the rows as stored bottom-up.
  Put32(out, height);
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // BI_RGB
  Put32(out, bitsSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  // Colour table in RGBQUAD order.
  for (const Rgb& c : palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (uint32_t row = 0; row < height; ++row) {
    // The first stored row is the picture's bottom row.
    const int y = static_cast<int>(height - 1 - row);
    for (uint32_t x = 0; x < stride; ++x) {
      // Padding bytes past the width are 0.
      out.push_back(x < width ? image.Get(static_cast<int>(x), y) : 0);
    }
  }
  return out;
}

bool WriteIndexedBmp(const std::string& path, const IndexedImage& image) {
  return WriteIndexedBmp(path, image, ProgramPalette());
}

bool WriteIndexedBmp(const std::string& path, const IndexedImage& image,
                     const Palette& palette) {
  const std::vector<uint8_t> bytes = EncodeIndexedBmp(image, palette);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return GeneratorFailed("cannot create " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even when the write fell short, and either failure is reported.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}
