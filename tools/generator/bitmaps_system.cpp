// The program palette picture and the debug font sheet.

#include "tools/generator/bitmaps.h"

#include <string>

#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/pixel_font.h"

namespace {

// bmp\plt\Palette.bmp: its colour table is the program palette, its top-left pixel the
// key colour, and rows 8-23 of columns 0-15 hold index row·16 + column, from which the
// 16- and 32-bit displays read the palette back. The editor's conversion palette
// bmp\plt\Palette2.bmp is the same picture.
IndexedImage PalettePicture() {
  IndexedImage image(16, 24, pal::kKey);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) image.Set(c, 8 + r, uint8_t(r * 16 + c));
  }
  return image;
}

// bmp\Debug.bmp: 16 columns × 10 rows of 8 × 16 cells; the ASCII codes 0x20-0x7E sit at
// column code mod 16, row code div 16 (rows 2-7). White letters with a black rim, in
// colours the 8-bit colour variants leave alone.
IndexedImage DebugFont() {
  IndexedImage image(128, 160, pal::kKey);
  for (int code = 0x21; code < 0x7F; ++code) {
    const char c = char(code);
    const int x = (code % 16) * 8, y = (code / 16) * 16;
    IndexedImage cell(8, 16, pal::kKey);
    DrawSmallText(cell, (8 - GlyphAdvance(c)) / 2, 3, std::string(1, c), pal::kPureWhite);
    Outline(cell, 0, 0, 8, 16, pal::kLineBlack);
    image.Blit(cell, x, y);
  }
  return image;
}

bool WriteSystemSheets(const GeneratorOutput& out) {
  const IndexedImage palette = PalettePicture();
  return WriteIndexedBmp(out.Path("bmp\\plt\\Palette.bmp"), palette) &&
         WriteIndexedBmp(out.Path("bmp\\plt\\Palette2.bmp"), palette) &&
         WriteIndexedBmp(out.Path("bmp\\Debug.bmp"), DebugFont());
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: palette and debug font", WriteSystemSheets);
