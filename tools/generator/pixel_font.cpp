/*
 * Turns the glyph strings below into a 128-entry bitmap table on first use, then draws text from
 * it. Text is drawn either 1:1 or scaled into a mask that is shaded, optionally shadowed and
 * outlined. Every drawing and measuring function looks glyphs up through GlyphOf. Characters with
 * no entry, and bytes of 128 or more, come back with width 0 and draw nothing. The width functions
 * follow the same arithmetic as the drawing loops, so a caller can size a picture with
 * BigTextWidth and BigTextHeight before calling DrawBigText.
 */
#include "tools/generator/pixel_font.h"

#include <algorithm>
#include <cstring>

#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"

namespace {

// Rows separated by '|'; 'X' sets a pixel. Missing rows are blank.
struct GlyphSource {
  char c;
  const char* rows;
};

// Each string is read row by row, and the longest row sets the glyph's width. Rows beyond
// kGlyphRows are not read.
const GlyphSource kGlyphs[] = {
    {' ', "...|...|...|...|...|...|..."},
    {'!', "X|X|X|X|X|.|X"},
    {'"', "X.X|X.X|X.X"},
    {'#', ".X.X.|.X.X.|XXXXX|.X.X.|XXXXX|.X.X.|.X.X."},
    {'$', "..X..|.XXXX|X.X..|.XXX.|..X.X|XXXX.|..X.."},
    {'%', "XX...|XX..X|...X.|..X..|.X...|X..XX|...XX"},
    {'&', ".XX..|X..X.|X.X..|.X...|X.X.X|X..X.|.XX.X"},
    {'\'', "X|X|X"},
    {'(', "..X|.X.|X..|X..|X..|.X.|..X"},
    {')', "X..|.X.|..X|..X|..X|.X.|X.."},
    {'*', ".....|..X..|X.X.X|.XXX.|X.X.X|..X..|....."},
    {'+', ".....|..X..|..X..|XXXXX|..X..|..X..|....."},
    {',', "..|..|..|..|..|XX|XX|.X|X."},
    {'-', "....|....|....|XXXX|....|....|...."},
    {'.', "..|..|..|..|..|XX|XX"},
    {'/', "....X|....X|...X.|..X..|.X...|X....|X...."},
    {'0', ".XXX.|X...X|X..XX|X.X.X|XX..X|X...X|.XXX."},
    {'1', ".X.|XX.|.X.|.X.|.X.|.X.|XXX"},
    {'2', ".XXX.|X...X|....X|...X.|..X..|.X...|XXXXX"},
    {'3', "XXXXX|...X.|..X..|...X.|....X|X...X|.XXX."},
    {'4', "...X.|..XX.|.X.X.|X..X.|XXXXX|...X.|...X."},
    {'5', "XXXXX|X....|XXXX.|....X|....X|X...X|.XXX."},
    {'6', "..XX.|.X...|X....|XXXX.|X...X|X...X|.XXX."},
    {'7', "XXXXX|....X|...X.|..X..|.X...|.X...|.X..."},
    {'8', ".XXX.|X...X|X...X|.XXX.|X...X|X...X|.XXX."},
    {'9', ".XXX.|X...X|X...X|.XXXX|....X|...X.|.XX.."},
    {':', "..|..|XX|XX|..|XX|XX"},
    {';', "..|..|XX|XX|..|XX|XX|.X|X."},
    {'<', "...X|..X.|.X..|X...|.X..|..X.|...X"},
    {'=', ".....|.....|XXXXX|.....|XXXXX|.....|....."},
    {'>', "X...|.X..|..X.|...X|..X.|.X..|X..."},
    {'?', ".XXX.|X...X|....X|...X.|..X..|.....|..X.."},
    {'@', ".XXX.|X...X|....X|.XX.X|X.X.X|X.X.X|.XXX."},
    {'A', ".XXX.|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'B', "XXXX.|X...X|X...X|XXXX.|X...X|X...X|XXXX."},
    {'C', ".XXX.|X...X|X....|X....|X....|X...X|.XXX."},
    {'D', "XXX..|X..X.|X...X|X...X|X...X|X..X.|XXX.."},
    {'E', "XXXX|X...|X...|XXX.|X...|X...|XXXX"},
    {'F', "XXXX|X...|X...|XXX.|X...|X...|X..."},
    {'G', ".XXX.|X...X|X....|X.XXX|X...X|X...X|.XXXX"},
    {'H', "X...X|X...X|X...X|XXXXX|X...X|X...X|X...X"},
    {'I', "XXX|.X.|.X.|.X.|.X.|.X.|XXX"},
    {'J', "..XXX|...X.|...X.|...X.|...X.|X..X.|.XX.."},
    {'K', "X...X|X..X.|X.X..|XX...|X.X..|X..X.|X...X"},
    {'L', "X...|X...|X...|X...|X...|X...|XXXX"},
    {'M', "X...X|XX.XX|X.X.X|X.X.X|X...X|X...X|X...X"},
    {'N', "X...X|X...X|XX..X|X.X.X|X..XX|X...X|X...X"},
    {'O', ".XXX.|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'P', "XXXX.|X...X|X...X|XXXX.|X....|X....|X...."},
    {'Q', ".XXX.|X...X|X...X|X...X|X.X.X|X..X.|.XX.X"},
    {'R', "XXXX.|X...X|X...X|XXXX.|X.X..|X..X.|X...X"},
    {'S', ".XXXX|X....|X....|.XXX.|....X|....X|XXXX."},
    {'T', "XXXXX|..X..|..X..|..X..|..X..|..X..|..X.."},
    {'U', "X...X|X...X|X...X|X...X|X...X|X...X|.XXX."},
    {'V', "X...X|X...X|X...X|X...X|X...X|.X.X.|..X.."},
    {'W', "X...X|X...X|X...X|X.X.X|X.X.X|X.X.X|.X.X."},
    {'X', "X...X|X...X|.X.X.|..X..|.X.X.|X...X|X...X"},
    {'Y', "X...X|X...X|.X.X.|..X..|..X..|..X..|..X.."},
    {'Z', "XXXXX|....X|...X.|..X..|.X...|X....|XXXXX"},
    {'[', "XXX|X..|X..|X..|X..|X..|XXX"},
    {'\\', "X....|X....|.X...|..X..|...X.|....X|....X"},
    {']', "XXX|..X|..X|..X|..X|..X|XXX"},
    {'^', "..X..|.X.X.|X...X"},
    {'_', ".....|.....|.....|.....|.....|.....|.....|XXXXX"},
    {'`', "X..|.X.|..X"},
    {'a', ".....|.....|.XXX.|....X|.XXXX|X...X|.XXXX"},
    {'b', "X....|X....|XXXX.|X...X|X...X|X...X|XXXX."},
    {'c', "....|....|.XXX|X...|X...|X...|.XXX"},
    {'d', "....X|....X|.XXXX|X...X|X...X|X...X|.XXXX"},
    {'e', ".....|.....|.XXX.|X...X|XXXXX|X....|.XXX."},
    {'f', "..XX|.X..|.X..|XXX.|.X..|.X..|.X.."},
    {'g', ".....|.....|.XXXX|X...X|X...X|X...X|.XXXX|....X|.XXX."},
    {'h', "X....|X....|X.XX.|XX..X|X...X|X...X|X...X"},
    {'i', ".X.|...|XX.|.X.|.X.|.X.|XXX"},
    {'j', "...X|....|..XX|...X|...X|...X|...X|X..X|.XX."},
    {'k', "X...|X...|X..X|X.X.|XX..|X.X.|X..X"},
    {'l', "XX.|.X.|.X.|.X.|.X.|.X.|XXX"},
    {'m', ".....|.....|XX.X.|X.X.X|X.X.X|X.X.X|X.X.X"},
    {'n', ".....|.....|X.XX.|XX..X|X...X|X...X|X...X"},
    {'o', ".....|.....|.XXX.|X...X|X...X|X...X|.XXX."},
    {'p', ".....|.....|XXXX.|X...X|X...X|X...X|XXXX.|X....|X...."},
    {'q', ".....|.....|.XXXX|X...X|X...X|X...X|.XXXX|....X|....X"},
    {'r', "....|....|X.XX|XX..|X...|X...|X..."},
    {'s', "....|....|.XXX|X...|.XX.|...X|XXX."},
    {'t', ".X..|.X..|XXX.|.X..|.X..|.X.X|..X."},
    {'u', ".....|.....|X...X|X...X|X...X|X..XX|.XX.X"},
    {'v', ".....|.....|X...X|X...X|X...X|.X.X.|..X.."},
    {'w', ".....|.....|X...X|X...X|X.X.X|X.X.X|.X.X."},
    {'x', ".....|.....|X...X|.X.X.|..X..|.X.X.|X...X"},
    {'y', ".....|.....|X...X|X...X|X...X|X...X|.XXXX|....X|.XXX."},
    {'z', ".....|.....|XXXXX|...X.|..X..|.X...|XXXXX"},
    {'{', "..X|.X.|.X.|X..|.X.|.X.|..X"},
    {'|', "X|X|X|X|X|X|X"},
    {'}', "X..|.X.|.X.|..X|.X.|.X.|X.."},
    {'~', ".....|.....|.X...|X.X.X|...X.|.....|....."},
};

struct GlyphTable {
  // Zero-initialised, so a character without a source keeps width 0 and blank rows.
  Glyph glyphs[128] = {};
  GlyphTable() {
    for (const GlyphSource& source : kGlyphs) {
      Glyph& g = glyphs[static_cast<unsigned char>(source.c)];
      int row = 0, column = 0;
      for (const char* p = source.rows; ; ++p) {
        // A '|' or the terminating NUL closes a row and widens the glyph to that row's length. For
        // '1', ".X.|XX.|..." gives row 0 the value 0x08 and width 3.
        if (*p == '|' || *p == '\0') {
          g.width = std::max(g.width, column);
          ++row, column = 0;
          // Stopping at kGlyphRows keeps writes inside rows[9].
          if (*p == '\0' || row == kGlyphRows) break;
          continue;
        }
        // Column 0 maps to bit 4, matching Glyph::Pixel. Any other character only moves to the
        // next column.
        if (*p == 'X') g.rows[row] |= uint8_t(1 << (4 - column));
        ++column;
      }
    }
  }
};

const GlyphTable& Table() {
  // Parsed once, on the first call, through a function-local static.
  static const GlyphTable table;
  return table;
}

}  // namespace

const Glyph& GlyphOf(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  // Bytes of 128 or more (negative when char is signed) fall back to entry 0, which has no source
  // and therefore width 0.
  return Table().glyphs[u < 128 ? u : 0];
}

// The space advances 3 because its rows are three dots long.
int GlyphAdvance(char c) { return GlyphOf(c).width; }

int DrawSmallText(IndexedImage& image, int x, int y, const std::string& text, uint8_t index,
                  int spacing) {
  int pen = x;
  for (char c : text) {
    const Glyph& g = GlyphOf(c);
    // All kGlyphRows rows are drawn, so descenders reach y + 8.
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int col = 0; col < g.width; ++col) {
        if (g.Pixel(col, row)) image.Set(pen + col, y + row, index);
      }
    }
    pen += g.width + spacing;
  }
  // The trailing spacing is left out. "ab" with spacing 1 gives 5 + 1 + 5 + 1 - 1 = 11.
  return pen - x - (text.empty() ? 0 : spacing);
}

int SmallTextWidth(const std::string& text, int spacing) {
  int width = 0;
  for (char c : text) width += GlyphAdvance(c) + spacing;
  return text.empty() ? 0 : width - spacing;
}

int BigTextWidth(const std::string& text, const BigTextStyle& style) {
  int width = 0;
  for (char c : text) width += GlyphAdvance(c) * style.sx + style.gap;
  // Drops the final gap and adds 2 for the one-pixel outline on each side, plus 1 for the shadow
  // column. "A" with the defaults gives 15 + 2 - 2 + 2 = 17.
  return text.empty() ? 0 : width - style.gap + 2 + (style.shadow ? 1 : 0);
}

int BigTextHeight(const BigTextStyle& style) {
  // Only the cap rows count, because DrawBigText does not draw descender rows. The defaults give 7
  // × 4 + 2 = 30.
  return kGlyphCapHeight * style.sy + 2 + (style.shadow ? 1 : 0);
}

void DrawBigText(IndexedImage& image, int x, int y, const std::string& text,
                 const BigTextStyle& style) {
  const int w = BigTextWidth(text, style), h = BigTextHeight(style);
  Mask letters(w, h);
  // Letters start one pixel in from the left and the top, which leaves room for the outline inside
  // the w × h picture.
  int pen = 1;
  for (char c : text) {
    const Glyph& g = GlyphOf(c);
    for (int row = 0; row < kGlyphCapHeight; ++row) {
      for (int col = 0; col < g.width; ++col) {
        if (g.Pixel(col, row)) {
          letters.Rect(pen + col * style.sx, 1 + row * style.sy, pen + (col + 1) * style.sx,
                       1 + (row + 1) * style.sy);
        }
      }
    }
    pen += g.width * style.sx + style.gap;
  }
  IndexedImage word(w, h);
  const int inner = kGlyphCapHeight * style.sy;
  for (int yy = 0; yy < h; ++yy) {
    // The fill runs from topShade on row 1 to bottomShade on the last letter row, with dithering
    // in between. With the defaults (sy 4), row 1 is shade 14 and row 28 is shade 7.
    const double t = std::clamp((yy - 1) / double(std::max(inner - 1, 1)), 0.0, 1.0);
    const double shade = style.topShade + (style.bottomShade - style.topShade) * t;
    for (int xx = 0; xx < w; ++xx) {
      if (!letters.Get(xx, yy)) continue;
      int s = int(shade);
      if (DitherUp(xx, yy, shade - s)) ++s;
      // A bright lip on the top edge of every stroke.
      if (!letters.Get(xx, yy - 1)) s = std::max(s, style.topShade) + 1;
      word.Set(xx, yy, pal::Shade(style.ramp, s));
    }
  }
  const uint8_t outline =
      style.outline >= 0 ? uint8_t(style.outline) : pal::Shade(style.ramp, 0);
  if (style.shadow) {
    // Fills key pixels whose up-left neighbour is a letter, using the extra row and column that
    // width and height reserve. It tests the letters mask rather than the word, so earlier shadow
    // pixels do not cast more shadow.
    for (int yy = h - 1; yy >= 1; --yy) {
      for (int xx = w - 1; xx >= 1; --xx) {
        if (word.Get(xx, yy) == pal::kKey && letters.Get(xx - 1, yy - 1)) {
          word.Set(xx, yy, pal::kLineBlack);
        }
      }
    }
  }
  // Shadow pixels are no longer key, so the outline wraps round the shadow too, in the same
  // outline colour.
  Outline(word, 0, 0, w, h, outline);
  // Places the finished word with its outline's top-left corner at (x, y).
  image.Blit(word, x, y);
}
