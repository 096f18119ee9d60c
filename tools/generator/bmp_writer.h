#pragma once
// 8-bit indexed pictures and the BMP files the programs load them from.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/generator/palette.h"

// A picture of palette indices, row by row from the top.
class IndexedImage {
 public:
  IndexedImage(int width, int height, uint8_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Index at (x, y); 0 (the key colour) outside the picture.
  uint8_t Get(int x, int y) const { return Inside(x, y) ? pixels_[Offset(x, y)] : 0; }
  // Writes inside the picture only.
  void Set(int x, int y, uint8_t index) {
    if (Inside(x, y)) pixels_[Offset(x, y)] = index;
  }
  void Fill(int x, int y, int w, int h, uint8_t index);
  // Copies a w × h block of another picture to (dx, dy); with keyed set, index 0 of the
  // source leaves the destination as it was.
  void Blit(const IndexedImage& src, int sx, int sy, int w, int h, int dx, int dy,
            bool keyed = true);
  void Blit(const IndexedImage& src, int dx, int dy, bool keyed = true) {
    Blit(src, 0, 0, src.width_, src.height_, dx, dy, keyed);
  }
  // The same picture flipped left to right.
  IndexedImage Mirrored() const;
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  size_t Offset(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

// Little-endian fields of the files the generator writes.
void Put16(std::vector<uint8_t>& out, uint32_t value);
void Put32(std::vector<uint8_t>& out, uint32_t value);

// The bytes of an 8-bit BI_RGB BMP file: file header, 40-byte information header, all 256
// colour-table entries and the rows bottom-up, each padded to 4 bytes.
std::vector<uint8_t> EncodeIndexedBmp(const IndexedImage& image, const Palette& palette);

// Writes the picture against the program palette; reports the file on the generator's
// output, false (with a message) when it cannot be written.
bool WriteIndexedBmp(const std::string& path, const IndexedImage& image);
bool WriteIndexedBmp(const std::string& path, const IndexedImage& image,
                     const Palette& palette);
