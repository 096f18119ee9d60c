/*
 * Holds the editor's single main palette as a function-local static, created on first use and
 * shared by every caller of GetMainPalette. Loading copies an 8-bit BMP's colour table, read
 * through the BMP reader, straight into the 256 entries. The key and mask indexes are found by
 * searching those entries for a colour, so they only mean something once a palette has been
 * loaded.
 */
#include "editor/controls/bmp_palette.h"

#include <cstring>

#include "base/paths.h"
#include "editor/controls/bmp_reader.h"

namespace {

bool SameRgb(const PaletteColor& a, uint8_t blue, uint8_t green, uint8_t red) {
  return a.blue == blue && a.green == green && a.red == red;
}

// The first entry of the colour, or -1.
int FindEntry(const MainPalette& palette, uint8_t blue, uint8_t green, uint8_t red) {
  for (size_t i = 0; i < palette.entries.size(); ++i) {
    if (SameRgb(palette.entries[i], blue, green, red)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

MainPalette& GetMainPalette() {
  static MainPalette palette;
  return palette;
}

PaletteColor SurfaceColor(int n) {
  // Zero and any number outside 1 to 254 give the all-zero colour, which is black.
  if (n <= 0 || n >= 256) return PaletteColor{};
  if (n == 255) return PaletteColor{255, 255, 255, 0};
  return GetMainPalette().entries[static_cast<size_t>(n)];
}

bool ReadBmpPalette(PaletteColor* entries, const char* path) {
  char full[kPathBuffer];
  // The path must fit in the buffer together with its terminator; a longer one fails before
  // anything is copied.
  if (std::strlen(path) >= sizeof full) return false;
  std::strcpy(full, path);
  if (!MakeAbsolutePath(full)) return false;
  BmpImage image;
  if (ReadBmpFile(full, &image) != BmpResult::kOk || image.bits != 8) return false;
  static_assert(sizeof(PaletteColor) == 4, "RGBQUAD layout");
  // The 1024 bytes of the decoded table are 256 entries of 4 bytes; entries the file leaves out
  // arrive as zeros.
  std::memcpy(entries, image.palette.data(), image.palette.size());
  return true;
}

bool LoadMainPalette(const char* path) {
  return ReadBmpPalette(GetMainPalette().entries.data(), path);
}

void SetKeyColor(PaletteColor color) {
  MainPalette& palette = GetMainPalette();
  palette.keyColor = color;
  int index = FindEntry(palette, color.blue, color.green, color.red);
  if (index >= 0) palette.keyIndex = index;
}

void SetProjectColor(PaletteColor color) { GetMainPalette().transparent = color; }

void FindColorIndex(const uint8_t* blueGreenRed) {
  MainPalette& palette = GetMainPalette();
  int index = FindEntry(palette, blueGreenRed[0], blueGreenRed[1], blueGreenRed[2]);
  if (index >= 0) palette.maskIndex = index;
}
