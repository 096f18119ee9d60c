// Pictures of the game's screens: the title (bmp\Title.bmp), the picture menu
// (bmp\GameMode.bmp), the text window and status bar backgrounds (bmp\Window.bmp,
// bmp\StatusWindow.bmp), the banner words and big digits (bmp\Word.bmp) and the
// accessory sheet of cursors, status icons, map markers and gauges (bmp\Accessory.bmp).

#include <cmath>
#include <string>
#include <vector>

#include "tools/generator/bitmaps.h"
#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/icons.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/pixel_font.h"

namespace {

// Splits shade into a whole step and a fraction, and DitherUp decides per pixel whether this pixel
// takes the next step up. Shade 2.4 thus mixes Ui(2) and Ui(3) pixels, giving a tone between the
// two palette steps.
uint8_t UiDithered(double shade, int x, int y) {
  int whole = int(std::floor(shade));
  if (DitherUp(x, y, shade - whole)) ++whole;
  return pal::Ui(whole);
}

// ---------------------------------------------------------------------------------------
// Words.

BigTextStyle WordStyle(int ramp) {
  // Shared look of the banner words: triple width, quadruple height, a 2-pixel gap, shades 14 at
  // the top to 7 at the bottom, a black outline and a shadow. Only the ramp varies here; callers
  // change other fields on the returned copy.
  BigTextStyle style;
  style.sx = 3;
  style.sy = 4;
  style.gap = 2;
  style.ramp = ramp;
  style.topShade = 14;
  style.bottomShade = 7;
  style.outline = pal::kLineBlack;
  style.shadow = true;
  return style;
}

// Word placed in its box: align -1 left, 0 centre, 1 right.
void PlaceWord(IndexedImage& image, int x, int y, int w, int h, const std::string& text,
               const BigTextStyle& style, int align) {
  const int width = BigTextWidth(text, style);
  // Right alignment keeps 2 pixels spare at the box's right edge. Centring uses integer division,
  // so a 90-pixel word in a 128 box starts at x + 19. Vertical placement always centres on the
  // style's height.
  const int left = align < 0 ? x : align > 0 ? x + w - width - 2 : x + (w - width) / 2;
  DrawBigText(image, left, y + (h - BigTextHeight(style)) / 2, text, style);
}

IndexedImage WordSheet() {
  // The top 128 rows hold the words. Below them are two rows of 32-pixel digit cells, gold at y
  // 128 for the stage number and grey at y 160 for the time, ten across filling the 320 width.
  IndexedImage image(320, 192);
  // "STAGE" sits at the right of its box: the stage number follows it on screen.
  PlaceWord(image, 0, 0, 128, 32, "STAGE", WordStyle(pal::kGold), 1);
  PlaceWord(image, 0, 32, 128, 32, "REPLAY", WordStyle(pal::kSky), 0);
  PlaceWord(image, 0, 64, 128, 32, "CLEAR!", WordStyle(pal::kGold), 0);
  PlaceWord(image, 0, 96, 144, 32, "GAMEOVER", WordStyle(pal::kRed), 0);
  PlaceWord(image, 160, 0, 80, 32, "READY", WordStyle(pal::kLime), 0);
  // Digits are drawn wider than the words (sx 4 instead of 3), and the time digits get a lighter
  // shade range of 15 to 10.
  BigTextStyle stage = WordStyle(pal::kGold);
  stage.sx = 4;
  BigTextStyle time = WordStyle(pal::kGrey);
  time.sx = 4;
  time.topShade = 15;
  time.bottomShade = 10;
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, char('0' + d));
    // Digit d goes to x 32 × d in both rows; for example '7' sits at x 224.
    PlaceWord(image, d * 32, 128, 32, 32, digit, stage, 0);
    PlaceWord(image, d * 32, 160, 32, 32, digit, time, 0);
  }
  return image;
}

// One 32-pixel row per title menu item, in the order of the title item kinds.
IndexedImage GameModeSheet() {
  // Row i holds items[i]. The height 224 is 7 × 32, so adding an item needs both a taller image
  // and a larger loop bound.
  static const char* const items[7] = {"NEW GAME", "CONTINUE", "CHALLENGE", "FREE PLAY",
                                       "REPLAY",   "OPTIONS",  "QUIT"};
  IndexedImage image(192, 224);
  BigTextStyle style = WordStyle(pal::kGrey);
  style.sx = 2;
  style.sy = 3;
  style.topShade = 15;
  style.bottomShade = 9;
  // Left-aligned from x 4 in a 188-wide box, which reaches the 192-pixel right edge.
  for (int i = 0; i < 7; ++i) PlaceWord(image, 4, i * 32, 188, 32, items[i], style, -1);
  return image;
}

// ---------------------------------------------------------------------------------------
// Window and status bar.

IndexedImage WindowPicture() {
  IndexedImage image(640, 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // A diagonal sine stripe of ±0.35 that repeats every 48 pixels along x + y.
      const double stripe = std::sin((x + y) * kPi / 24) * 0.35;
      // The base shade falls from 2.4 at the top to about 1.4 at the bottom before the stripe is
      // added.
      image.Set(x, y, UiDithered(2.4 + stripe - y / 480.0, x, y));
    }
  }
  return image;
}

IndexedImage StatusBar() {
  IndexedImage image(640, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The shade falls from 4.2 in row 0 to 1.16 in row 19. The two checks below then replace the
      // first and last rows with a light line (Ui 7) and a black line.
      uint8_t c = UiDithered(4.2 - y * 0.16, x, y);
      if (y == 0) c = pal::Ui(7);
      if (y == 19) c = pal::kBlack;
      image.Set(x, y, c);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------
// Accessory sheet.

// A small person seen from the front or from behind, for the world-map marker.
IndexedImage MapWalker(bool back, int frame) {
  // Each part is a separate mask painted in turn: legs, boots, body, arms, head, hair, then scarf.
  // The order sets which part shows where they overlap, and the eyes and outline come last.
  IndexedImage cell(32, 32);
  auto paint = [&](const Mask& m, int ramp, int base) {
    Shading s;
    s.ramp = ramp;
    s.base = base;
    Paint(cell, m, s);
  };
  // Any nonzero frame gives step 1. This raises the left foot and lowers the right by one pixel
  // and swings the arms the opposite way. On frame 1 the legs end at y 29 and y 30 instead of both
  // at y 30 and y 29.
  const int step = frame ? 1 : 0;
  Mask legs(32, 32);
  legs.Rect(12, 24, 15, 30 - step).Rect(17, 24, 20, 29 + step);
  paint(legs, pal::kBlue, 3);
  Mask boots(32, 32);
  boots.Rect(11, 28 - step, 15, 31 - step).Rect(17, 27 + step, 21, 30 + step);
  paint(boots, pal::kBrown, 4);
  Mask body(32, 32);
  body.Ellipse(16, 21, 6, 5).Rect(10, 21, 22, 26);
  paint(body, pal::kBlue, 8);
  Mask arms(32, 32);
  arms.Capsule(9, 19, 8.5, 24 + step, 1.5).Capsule(23, 19, 23.5, 25 - step, 1.5);
  paint(arms, pal::kBlue, 7);
  Mask head(32, 32);
  head.Circle(16, 11, 7.5);
  paint(head, pal::kSkin, 11);
  Mask hair(32, 32);
  // Seen from behind, the hair is a full circle slightly larger than the head. From the front, it
  // is the region above a V line (y 8.5 at x 16, 10 at x 10 and x 22) kept to the head mask. The
  // tuft polygon is added in both views.
  if (back) hair.Circle(16, 10.5, 7.8);
  else hair.Shape([](double x, double y) { return y < 8.5 + 0.25 * std::abs(x - 16); }, true).Keep(head);
  hair.Polygon({{17, 3}, {22, 1.5}, {21, 6}});
  paint(hair, pal::kBrown, 5);
  Mask scarf(32, 32);
  scarf.Ellipse(16, 18, 6, 1.8);
  paint(scarf, pal::kRed, 8);
  if (!back) {
    for (int x : {13, 18}) cell.Set(x, 11, pal::kLineNavy), cell.Set(x, 12, pal::kLineNavy);
  }
  Outline(cell, 0, 0, 32, 32);
  return cell;
}

IndexedImage SideWalker(bool right, int frame) {
  // The hero's own standing and walking frames, shrunk to fit the map square.
  IndexedImage cell(32, 32);
  Mask legs(32, 32);
  // Walking frames spread the leg ends to x 12 and x 20 and lift the scarf tail by 1.5 pixels.
  const double stride = frame ? 3 : 0;
  legs.Capsule(15, 24, 15 - stride, 29.5, 1.6).Capsule(17, 24, 17 + stride, 29.5, 1.6);
  Shading s;
  s.ramp = pal::kBlue;
  s.base = 3;
  Paint(cell, legs, s);
  Mask body(32, 32);
  body.Ellipse(16, 21, 5, 5).Rect(11, 21, 21, 26);
  s.base = 8;
  Paint(cell, body, s);
  Mask head(32, 32);
  head.Circle(15.5, 11, 7.5);
  s.ramp = pal::kSkin;
  s.base = 11;
  Paint(cell, head, s);
  Mask hair(32, 32);
  // Hair covers the head above a line rising from y 8 at x 8, plus everything right of x 19.5. The
  // eyes at x 10 and 14 sit on the left side, so this drawing faces left.
  hair.Shape([](double x, double y) { return y < 8 + 0.32 * (x - 8) || x > 19.5; }, true).Keep(head);
  hair.Polygon({{19, 4}, {25, 5.5}, {22, 9}, {24.5, 11.5}, {20, 12.5}});
  s.ramp = pal::kBrown;
  s.base = 5;
  Paint(cell, hair, s);
  Mask scarf(32, 32);
  scarf.Ellipse(16, 18, 5.5, 1.8).Polygon({{19, 17}, {25, 16.5 - stride / 2}, {24, 19.5}});
  s.ramp = pal::kRed;
  s.base = 8;
  Paint(cell, scarf, s);
  for (int x : {10, 14}) cell.Set(x, 11, pal::kLineNavy), cell.Set(x, 12, pal::kLineNavy);
  Outline(cell, 0, 0, 32, 32);
  // Only the left-facing view is drawn; the right-facing frame is its mirror, so the two views
  // always match.
  return right ? cell.Mirrored() : cell;
}

// A 50 × 16 gauge cell: a dark-rimmed bar in rows 3-12 holding the fill colours.
IndexedImage GaugeCell(int ramp, bool empty) {
  // Rows 0-2 and 13-15 are never set, leaving a 10-row bar centred in the 16-pixel cell.
  IndexedImage cell(50, 16);
  for (int y = 3; y <= 12; ++y) {
    for (int x = 0; x < 50; ++x) {
      const bool rim = y == 3 || y == 12 || x == 0 || x == 49;
      uint8_t c;
      if (rim) c = pal::kLineBlack;
      else if (empty) c = pal::Ui(y == 4 ? 2 : 1);
      else c = pal::Shade(ramp, y == 4 ? 14 : y == 5 ? 12 : 10 - (y - 6) / 2);
      cell.Set(x, y, c);
    }
  }
  return cell;
}

IndexedImage CheckMark() {
  IndexedImage cell(32, 32);
  Mask disc(32, 32);
  disc.Circle(16, 16, 13);
  Shading s;
  s.ramp = pal::kGreen;
  s.base = 8;
  s.light = 4;
  Paint(cell, disc, s);
  Mask tick(32, 32);
  // Two capsules make the tick: a short stroke down to (14, 22), then a long stroke up to (23,
  // 10), both from the same joint.
  tick.Capsule(9, 16, 14, 22, 2).Capsule(14, 22, 23, 10, 2);
  PaintFlat(cell, tick, pal::kWhite);
  Outline(cell, 0, 0, 32, 32);
  return cell;
}

IndexedImage AccessorySheet() {
  // Fixed slots on a 128 × 224 sheet. Cursors and the check mark sit in rows 0-31, status icons at
  // y 32, life and ranking at y 48, and walkers at y 64 and 96. Five gauge cells run from y 128 to
  // 192 in steps of 16, with gauge strips at 208-217.
  IndexedImage image(128, 224);
  DrawIcon(image, 2, 3, 26, Icon::kArrowRight);          // menu cursor
  DrawIcon(image, 64, 0, 16, Icon::kArrowRight);         // small cursor
  DrawIcon(image, 80, 0, 16, Icon::kRing);               // the choice made before
  image.Blit(CheckMark(), 96, 0);                        // stage cleared
  const Icon status[5] = {Icon::kCrown, Icon::kCoin, Icon::kHeart, Icon::kBolt, Icon::kExtraLife};
  for (int i = 0; i < 5; ++i) DrawIcon(image, 16 * i, 32, 16, status[i]);
  DrawIcon(image, 0, 48, 16, Icon::kExtraLife);          // life
  DrawIcon(image, 16, 48, 16, Icon::kTrophy);            // ranking
  for (int frame = 0; frame < 2; ++frame) {
    image.Blit(MapWalker(false, frame), frame * 32, 64);       // down
    image.Blit(MapWalker(true, frame), 64 + frame * 32, 64);   // up
    image.Blit(SideWalker(false, frame), 64 + frame * 32, 96); // left
    // In row 96 the right-facing frames take x 0 and 32 and the left-facing ones x 64 and 96, the
    // reverse of the down/up order in row 64.
    image.Blit(SideWalker(true, frame), frame * 32, 96);       // right
  }
  // Gauges: frame, normal fill, low fill, loss and gain, for hit points (x 0) and SP (64).
  const int fills[2] = {pal::kLime, pal::kSky};
  for (int g = 0; g < 2; ++g) {
    // Hit points use the left 64 columns and SP the right 64. Each gauge cell is 50 wide, so 14
    // columns stay unused per half.
    const int x = g * 64;
    image.Blit(GaugeCell(fills[g], true), x, 128, false);
    image.Blit(GaugeCell(fills[g], false), x, 144, false);
    image.Blit(GaugeCell(pal::kRed, false), x, 160, false);
    image.Blit(GaugeCell(pal::kBrown, false), x, 176, false);
    image.Blit(GaugeCell(pal::kGold, false), x, 192, false);
    // Rows of the gauges over characters: background, level, warning, loss, gain.
    const uint8_t rows[5] = {pal::kLineBlack, pal::Shade(fills[g], 11), pal::Shade(pal::kRed, 10),
                             pal::Shade(pal::kRed, 5), pal::Shade(pal::kGold, 14)};
    // Five 2-pixel strips, each 50 wide, fill y 208 to 217. Strip r takes rows[r] at y 208 + 2r,
    // so the warning strip covers rows 212-213.
    for (int r = 0; r < 5; ++r) image.Fill(x, 208 + 2 * r, 50, 2, rows[r]);
  }
  return image;
}

// ---------------------------------------------------------------------------------------
// Title picture.

void Scaled(IndexedImage& image, const IndexedImage& src, int sx, int sy, int w, int h,
            int dx, int dy, int scale, bool mirror = false) {
  // Nearest-neighbour enlargement: output pixel (x, y) reads src at (sx + x / scale, sy + y /
  // scale), so scale 3 turns each source pixel into a 3 × 3 block. With mirror, columns are read
  // from the right, and pixels equal to pal::kKey are skipped so the scene shows through.
  for (int y = 0; y < h * scale; ++y) {
    for (int x = 0; x < w * scale; ++x) {
      const int px = mirror ? w - 1 - x / scale : x / scale;
      const uint8_t c = src.Get(sx + px, sy + y / scale);
      if (c != pal::kKey) image.Set(dx + x, dy + y, c);
    }
  }
}

IndexedImage TitlePicture(const IndexedImage& characters) {
  IndexedImage image(640, 480);
  // Sky: light at the horizon, deeper above.
  for (int y = 0; y < 480; ++y) {
    // The shade rises from 7.2 in row 0 to about 16.4 in row 479.
    for (int x = 0; x < 640; ++x) image.Set(x, y, DitheredShade(pal::kSky, 7.2 + y / 52.0, x, y));
  }
  // Clouds.
  for (const Point& c : std::vector<Point>{{90, 150}, {540, 120}, {330, 215}, {600, 250}}) {
    Mask m(640, 480);
    m.Ellipse(c.x, c.y, 46, 14).Circle(c.x - 16, c.y - 8, 16).Circle(c.x + 14, c.y - 12, 20);
    // The rectangle passed with false takes pixels away, cutting each cloud flat 6 pixels below
    // its centre.
    m.Rect(0, int(c.y + 6), 640, 480, false);
    Shading s;
    s.ramp = pal::kGrey;
    s.base = 14;
    s.light = 1;
    s.dark = 3;
    s.radius = 3;
    Paint(image, m, s);
  }
  // Far mountains, near hills and the meadow.
  auto ridge = [&](int ramp, double base, double height, double amplitude, int seed, double grad) {
    for (int x = 0; x < 640; ++x) {
      // The ridge top in each column is height minus amplitude times a 3:1 blend of coarse (x / 7)
      // and fine (x / 2) noise.
      const double top = height - amplitude * (Noise(x / 7.0, 0, 640, seed) * 0.75 +
                                               Noise(x / 2.0, 0, 640, seed + 1) * 0.25);
      // Everything from the top down to the image bottom is filled, so each later ridge paints
      // over the lower part of the one before. A top above the image is clamped to row 0.
      for (int y = std::max(0, int(top)); y < 480; ++y) {
        // The first two rows below the top get +2 as a lit rim, and the shade drops by grad for
        // every row below it.
        image.Set(x, y, DitheredShade(ramp, base + (y - top < 2 ? 2 : 0) - (y - top) * grad, x, y));
      }
    }
  };
  // Painted far to near: violet from around y 300, teal from 350 and green from 395, each with
  // less height variation than the one before, then the meadow from row 420.
  ridge(pal::kViolet, 8, 300, 110, 3, 0.01);
  ridge(pal::kTeal, 7, 350, 70, 7, 0.012);
  ridge(pal::kGreen, 8, 395, 40, 11, 0.015);
  for (int y = 420; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      uint8_t c = DitheredShade(pal::kLime, 9 - (y - 420) * 0.06, x, y);
      // Row 420 is replaced by a single bright line along the meadow's edge.
      if (y == 420) c = pal::Shade(pal::kLime, 12);
      image.Set(x, y, c);
    }
  }
  // The cast, at three times their size, away from the menu in the middle.
  Scaled(image, characters, 32 * 3, 32 * 1, 32, 32, 56, 326, 3);      // hero, jumping
  // The hero above reads cell column 3, row 1 at scale 3, making it 96 pixels square. The others
  // read their cells at scale 2 and mirrored; for example, the slime's 64-pixel copy spans x 470
  // to 533.
  Scaled(image, characters, 0, 32 * 3, 32, 32, 470, 378, 2, true);    // slime
  Scaled(image, characters, 32, 32 * 5, 32, 32, 520, 170, 2, true);   // bird
  Scaled(image, characters, 32, 32 * 4, 32, 32, 560, 396, 2, true);   // beetle
  // The name.
  BigTextStyle logo;
  logo.sx = 8;
  logo.sy = 9;
  logo.gap = 6;
  logo.ramp = pal::kGold;
  logo.topShade = 15;
  logo.bottomShade = 6;
  logo.outline = pal::kLineBrown;
  logo.shadow = true;
  const std::string name = "KORVANE";
  const int width = BigTextWidth(name, logo);
  // The logo is centred across the 640 width from its measured size, with its top at y 48.
  DrawBigText(image, (640 - width) / 2, 48, name, logo);
  const std::string tag = "A 2D ACTION ADVENTURE";
  // The tagline is drawn into its own strip, 2 pixels wider than the text and offset by (1, 1), so
  // Outline can ring it in dark blue. The strip is then blitted centred, 14 pixels below the logo.
  IndexedImage line(SmallTextWidth(tag, 2) + 2, 11);
  DrawSmallText(line, 1, 1, tag, pal::kWhite, 2);
  Outline(line, 0, 0, line.Width(), line.Height(), pal::Shade(pal::kBlue, 2));
  image.Blit(line, (640 - line.Width()) / 2, 48 + BigTextHeight(logo) + 14);
  return image;
}

bool WriteScreenPictures(const GeneratorOutput& out) {
  // The title is built from CharacterSheetOne, so the cell coordinates in TitlePicture depend on
  // that sheet's layout. The && chain stops at the first failed write.
  return WriteIndexedBmp(out.Path("bmp\\Word.bmp"), WordSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\GameMode.bmp"), GameModeSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\Window.bmp"), WindowPicture()) &&
         WriteIndexedBmp(out.Path("bmp\\StatusWindow.bmp"), StatusBar()) &&
         WriteIndexedBmp(out.Path("bmp\\Accessory.bmp"), AccessorySheet()) &&
         WriteIndexedBmp(out.Path("bmp\\Title.bmp"), TitlePicture(CharacterSheetOne()));
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: screens, words and accessories", WriteScreenPictures);
