/*
 * Decodes a PNG file into packed 8-bit RGB through stb_image's in-memory loader, and counts the
 * pixels at which two such buffers differ beyond a per-channel tolerance.
 */
#include "tests/game/play/png_reader.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include "tests/support/test_support.h"

bool ReadPngRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height) {
  if (!FileExists(path)) return false;
  const std::string bytes = ReadFileBytes(path);
  int channels = 0;
  // The final 3 makes stb convert any channel layout to RGB; channels only receives the file's own
  // count.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), width, height,
                                          &channels, 3);
  if (pixels == nullptr) return false;
  rgb->assign(pixels, pixels + static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3);
  stbi_image_free(pixels);
  return true;
}

int CountDifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                         int channelTolerance) {
  int differing = 0;
  // Only whole pixels present in both buffers are compared, e.g. sizes 7 and 9 compare two pixels.
  for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3) {
    for (size_t k = 0; k < 3; ++k) {
      if (std::abs(int(a[i + k]) - int(b[i + k])) > channelTolerance) {
        ++differing;
        break;
      }
    }
  }
  return differing;
}
