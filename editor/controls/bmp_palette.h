#pragma once
// The editor's one 256-colour main palette, shared by every 8-bit drawing surface, and the
// colours that decide transparency: the key colour (a palette index for 8-bit pictures)
// and the transparent colour (an RGB colour for 24- and 32-bit pictures).

#include <array>
#include <cstdint>

// One colour as four bytes in RGBQUAD order: blue, green, red, reserved.
struct PaletteColor {
  uint8_t blue = 0;
  uint8_t green = 0;
  uint8_t red = 0;
  uint8_t reserved = 0;
};

struct MainPalette {
  PaletteColor keyColor;
  std::array<PaletteColor, 256> entries{};
  int keyIndex = 0;           // palette index of the key colour
  PaletteColor transparent;   // the transparent colour of 24- and 32-bit pictures
  int maskIndex = 0;          // what non-key pixels become in an 8-bit mask
};

// The program's palette.
MainPalette& GetMainPalette();

// Colour n of the main palette as the 8-bit surfaces show it: entry 0 is black and entry
// 255 white whatever the palette file holds there (entry 0 is usually the key colour), so
// that a fill with colour 0 matches the pictures' own colour 0. A number outside the
// palette gives colour 0.
PaletteColor SurfaceColor(int n);

// Reads the colour table of an 8-bit BMP into entries (256; entries the file does not
// give become black). A relative path is made absolute first. False, with the entries
// unchanged, when the path cannot be made absolute or the file is not a readable 8-bit
// BMP.
bool ReadBmpPalette(PaletteColor* entries, const char* path);
// ReadBmpPalette into the main palette (the project passes "bmp\plt\Palette.bmp").
bool LoadMainPalette(const char* path);
// Stores the key colour and makes the key index the first palette entry of that colour
// (unchanged when none has it).
void SetKeyColor(PaletteColor color);
// Stores the transparent colour of 24- and 32-bit pictures.
void SetProjectColor(PaletteColor color);
// Makes the mask index the first palette entry whose blue, green and red equal the three
// bytes (unchanged when none does).
void FindColorIndex(const uint8_t* blueGreenRed);
