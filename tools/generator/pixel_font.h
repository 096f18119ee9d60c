#pragma once
// Our own small bitmap font: printable ASCII on a 5 × 7 grid with two descender rows,
// proportional widths. Drawn 1:1 for the debug sheet and scaled up, shaded and outlined
// for the title words and numbers.

#include <cstdint>
#include <string>

#include "tools/generator/bmp_writer.h"

struct Glyph {
  int width;          // 0 for a character the font lacks
  uint8_t rows[9];    // bit 4 is the leftmost column
  bool Pixel(int column, int row) const { return (rows[row] >> (4 - column)) & 1; }
};
constexpr int kGlyphRows = 9;
constexpr int kGlyphCapHeight = 7;

// The glyph of an ASCII character, left-aligned in its 5 columns.
const Glyph& GlyphOf(char c);
// Columns a glyph really uses (space: 3).
int GlyphAdvance(char c);

// 1:1 text: each glyph pixel in the colour; returns the width drawn.
int DrawSmallText(IndexedImage& image, int x, int y, const std::string& text, uint8_t index,
                  int spacing = 1);
int SmallTextWidth(const std::string& text, int spacing = 1);

// Scaled text: every glyph pixel becomes sx × sy pixels, filled with a ramp from a light
// top to a darker bottom, with a one-pixel outline round the letters (so letters `gap`
// pixels apart stay apart).
struct BigTextStyle {
  int sx = 3;
  int sy = 4;
  int gap = 2;
  int ramp = 0;
  int topShade = 14;
  int bottomShade = 7;
  int outline = -1;     // outline index; -1 takes the ramp's darkest shade
  bool shadow = false;  // a dark drop shadow one pixel down and right
};
int BigTextWidth(const std::string& text, const BigTextStyle& style);
int BigTextHeight(const BigTextStyle& style);
// Draws with the outline's top-left corner at (x, y).
void DrawBigText(IndexedImage& image, int x, int y, const std::string& text,
                 const BigTextStyle& style);
