#pragma once
// The bitmap conversion: an 8-bit BMP file rewritten in the colour layout the game's
// pictures use. Every pixel becomes the nearest colour of the conversion palette
// (bmp\plt\Palette2.bmp) among the numbers 16 to 207 (a nearest 1 to 15 or 208 to 254
// counts as 16, 0 as 52 and 255 as 31), unless it is the transparent colour (it becomes 0)
// or the line colour to replace (it becomes the line colour out, as it stands). The file
// written carries the conversion palette with the line colours (10 to 15) and the
// colour-animation entries (208 to 239) of the editor's main palette.

#include <array>
#include <cstdint>

#include "editor/controls/bmp_palette.h"

// The tool's choices (the editor configuration's).
struct ConvertSettings {
  bool useTransparent = false;
  int transparent = 0;
  bool replaceLine = false;
  int lineIn = 0;
  int lineOut = 0;
};

// What each of the 256 colours of a source palette becomes: the conversion palette's
// nearest entry (GetNearestPaletteIndex over a logical palette of its 256 colours), moved
// into 16 to 207 as above. False when the logical palette cannot be made.
bool NearestConversionColors(const PaletteColor* conversion, const PaletteColor* source,
                             std::array<uint8_t, 256>* colours);

// Converts the file `in` into `out` (the same path overwrites it: the input is read whole
// first). The input must be a BMP the editor's reader takes, of 8 bits. The output has the
// input's size and orientation, its pixels rows padded to four bytes, and consistent
// headers: a 40-byte information header, 256 colours (colour count 0), the pixels at 1078
// and the file size they make. 1 on success; 0 after the error box "%s のロードに失敗！"
// (an input that cannot be read), "%s は256色ではありません！" (another depth; nothing is
// written) or "%s のオープンに失敗！" (the output cannot be written), or after the
// out-of-memory box.
int ConvertBitmap(const char* out, const char* in, const ConvertSettings& settings,
                  const PaletteColor* conversion, const PaletteColor* main);
