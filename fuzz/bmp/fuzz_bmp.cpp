// The BMP reader on any bytes: it must refuse or accept them without reading outside
// them, and an accepted picture must be as large as its header says and no larger than
// the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/controls/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BmpImage image;
  if (DecodeBmp(data, size, &image) != BmpResult::kOk) return 0;
  if (image.width <= 0 || image.height <= 0 ||
      (image.bits != 8 && image.bits != 24 && image.bits != 32) ||
      image.colorCount < 0 || image.colorCount > 256 ||
      image.pixels.size() != image.RowBytes() * static_cast<size_t>(image.height) ||
      image.pixels.size() > size) {
    std::abort();
  }
  volatile uint8_t sum = 0;
  for (uint8_t byte : image.pixels) sum = sum + byte;
  (void)sum;
  return 0;
}
