/*
 * Draws the editor's toolbar strips and writes them as indexed bitmaps. Each picture function
 * paints one 16 × 15 cell with masks and ramps. Pictures() pairs each strip's file name with its
 * picture functions in button order. DrawToolbarStrip finds the entry whose name matches a
 * kToolbarStrips record, draws each cell separately, outlines it and places it side by side. The
 * generator step writes every strip with ToolbarPalette, whose key entry is the button-face grey.
 */
#include "tools/generator/toolbar_strips.h"

#include <cstring>

#include "tools/generator/bitmaps.h"
#include "tools/generator/generator.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"

namespace {

// Masks are made without a scale, so every coordinate below is a pixel of the 16 × 15 cell.
constexpr int kW = kToolbarPictureWidth;
constexpr int kH = kToolbarPictureHeight;

using Picture = void (*)(IndexedImage& cell);

Mask Shape() { return Mask(kW, kH); }

// Paints a shape with a ramp, lit from the top left with a narrow rim (the pictures are
// small).
void Fill(IndexedImage& cell, const Mask& mask, int ramp, int base) {
  // Light, dark and radius are fixed for all toolbar pictures, so only the ramp and its base shade
  // vary from call to call.
  Shading shading;
  shading.ramp = ramp;
  shading.base = base;
  shading.light = 2;
  shading.dark = 2;
  shading.radius = 1;
  Paint(cell, mask, shading);
}

// ---- The main editor's palettes ----

void BlockPalette(IndexedImage& cell) {
  Mask earth = Shape();
  earth.Rect(1, 2, 15, 14);
  Fill(cell, earth, pal::kBrown, 8);
  Mask grass = Shape();
  grass.Rect(1, 2, 15, 5);
  Fill(cell, grass, pal::kGreen, 10);
  // Mortar between the stones of the earth.
  const uint8_t mortar = pal::Shade(pal::kBrown, 4);
  Line(cell, 1, 9, 14, 9, mortar);
  Line(cell, 8, 5, 8, 8, mortar);
  Line(cell, 4, 10, 4, 13, mortar);
  Line(cell, 11, 10, 11, 13, mortar);
}

void CharaPalette(IndexedImage& cell) {
  Mask body = Shape();
  body.Capsule(8, 11, 8, 12.6, 3.4);
  Fill(cell, body, pal::kBlue, 9);
  Mask face = Shape();
  face.Circle(8, 6.4, 3.4);
  Fill(cell, face, pal::kSkin, 12);
  Mask cap = Shape();
  cap.Ellipse(8, 3.8, 4.2, 2.4).Rect(0, 5, kW, kH, false);
  Fill(cell, cap, pal::kRed, 9);
  // The eyes are set last, after the cap, so no later fill covers them.
  cell.Set(7, 7, pal::kLineBlack);
  cell.Set(9, 7, pal::kLineBlack);
}

void ItemPalette(IndexedImage& cell) {
  Mask coin = Shape();
  coin.Circle(8, 7.5, 6.2);
  Fill(cell, coin, pal::kGold, 12);
  Mask slot = Shape();
  slot.Rect(7, 4, 9, 11);
  Fill(cell, slot, pal::kGold, 8);
  // The two white pixels are placed after the slot's fill and make a highlight at the coin's upper
  // left.
  cell.Set(5, 4, pal::kPureWhite);
  cell.Set(4, 5, pal::kPureWhite);
}

// ---- Test play ----

void PlayTriangle(IndexedImage& cell, double left, double top, double right, double bottom,
                  int ramp) {
  Mask triangle = Shape();
  // The three points make a triangle pointing right. For TestPlayStage they are (3.5, 1), (14,
  // 7.5) and (3.5, 14), with the tip at the middle height.
  triangle.Polygon({{left, top}, {right, (top + bottom) / 2}, {left, bottom}});
  Fill(cell, triangle, ramp, 10);
}

void TestPlayStage(IndexedImage& cell) { PlayTriangle(cell, 3.5, 1, 14, 14, pal::kGreen); }

void TestPlayGame(IndexedImage& cell) {
  // The world behind, the start in front.
  Mask globe = Shape();
  globe.Circle(6, 7.5, 5.4);
  Fill(cell, globe, pal::kSky, 10);
  Mask land = Shape();
  land.Ellipse(4.5, 5.5, 2.4, 1.6).Ellipse(7, 10, 2, 1.4).Keep(globe);
  Fill(cell, land, pal::kGreen, 9);
  // The globe is outlined before the triangle is painted, so the gold triangle overlaps the
  // globe's outline rather than being cut by it.
  Outline(cell, 0, 0, kW, kH);
  PlayTriangle(cell, 9, 3, 15.5, 12, pal::kGold);
}

// ---- The palette windows' pens ----

void Pencil(IndexedImage& cell, double x0, double y0, double x1, double y1, double r) {
  // Lead and wood at (x0, y0), the body towards (x1, y1), an eraser at its end.
  const double dx = x1 - x0, dy = y1 - y0;
  Mask body = Shape();
  // Positions are fractions of the way from the tip to the end: wood from 0.1 to 0.28, body from
  // 0.3 to 0.8 and eraser from 0.88 to 1. For PenNormal, dx = 11.5 and dy = -11.5, so the body
  // runs from (5.45, 9.55) to (11.2, 3.8).
  body.Capsule(x0 + dx * 0.3, y0 + dy * 0.3, x1 - dx * 0.2, y1 - dy * 0.2, r);
  Fill(cell, body, pal::kGold, 11);
  Mask eraser = Shape();
  eraser.Capsule(x1 - dx * 0.12, y1 - dy * 0.12, x1, y1, r);
  Fill(cell, eraser, pal::kPink, 10);
  Mask wood = Shape();
  wood.Capsule(x0 + dx * 0.1, y0 + dy * 0.1, x0 + dx * 0.28, y0 + dy * 0.28, r * 0.8);
  Fill(cell, wood, pal::kSkin, 11);
  // The tip pixel is the truncated (x0, y0) and is set after all three fills so it stays black.
  cell.Set(static_cast<int>(x0), static_cast<int>(y0), pal::kLineBlack);
}

void PenNormal(IndexedImage& cell) { Pencil(cell, 2, 13, 13.5, 1.5, 1.8); }

void PenLine(IndexedImage& cell) {
  Mask line = Shape();
  line.Capsule(3, 12, 13, 3, 0.7);
  Fill(cell, line, pal::kBlue, 6);
  Mask ends = Shape();
  ends.Circle(2.5, 12.5, 1.9).Circle(13.5, 2.5, 1.9);
  Fill(cell, ends, pal::kRed, 10);
}

void PenRectangle(IndexedImage& cell) {
  Mask frame = Shape();
  frame.Rect(1, 2, 15, 13).Rect(4, 5, 12, 10, false);
  Fill(cell, frame, pal::kBlue, 10);
}

void PenFill(IndexedImage& cell) {
  // A bucket whose paint runs over its rim into a pool.
  Mask bucket = Shape();
  bucket.Polygon({{6, 4}, {15, 4}, {13.5, 13.5}, {7.5, 13.5}});
  Fill(cell, bucket, pal::kGrey, 12);
  Mask rim = Shape();
  rim.Ellipse(10.5, 4, 4.5, 1.6);
  Fill(cell, rim, pal::kBlue, 7);
  Mask paint = Shape();
  paint.Capsule(6.5, 4.5, 3, 9, 1.3).Ellipse(3.5, 12, 3, 1.8);
  Fill(cell, paint, pal::kBlue, 10);
}

void PenParameters(IndexedImage& cell) {
  Mask sheet = Shape();
  sheet.Rect(2, 1, 12, 14);
  Fill(cell, sheet, pal::kGrey, 14);
  const uint8_t text = pal::Shade(pal::kGrey, 7);
  for (int y = 4; y <= 10; y += 3) Line(cell, 4, y, 9, y, text);
  // The sheet is outlined before the small pencil is drawn, so the pencil lies over the sheet's
  // edge.
  Outline(cell, 0, 0, kW, kH);
  Pencil(cell, 8, 14, 14.5, 7.5, 1.2);
}

// ---- The right click of the palette windows ----

// A mouse whose right button is lit.
void MouseRightButton(IndexedImage& cell) {
  Mask body = Shape();
  body.Ellipse(5.5, 8.5, 4.6, 6);
  Fill(cell, body, pal::kGrey, 13);
  Mask right = Shape();
  // The whole body ellipse is repainted red, restricted by the two rectangles, so only the right
  // button is lit.
  right.Ellipse(5.5, 8.5, 4.6, 6).Rect(0, 0, 6, kH, false).Rect(0, 8, kW, kH, false);
  Fill(cell, right, pal::kRed, 10);
  // The divider lines are drawn after both fills so they show over the red button.
  Line(cell, 5, 3, 5, 7, pal::Shade(pal::kGrey, 6));
  Line(cell, 1, 8, 9, 8, pal::Shade(pal::kGrey, 6));
  Outline(cell, 0, 0, kW, kH);
}

void RightClickEdits(IndexedImage& cell) {
  MouseRightButton(cell);
  Pencil(cell, 9, 14, 14.8, 7, 1.1);
}

void RightClickMenu(IndexedImage& cell) {
  MouseRightButton(cell);
  Mask menu = Shape();
  menu.Rect(10, 1, 15, 11);
  Fill(cell, menu, pal::kGrey, 15);
  for (int y = 3; y <= 9; y += 3) Line(cell, 11, y, 14, y, pal::Shade(pal::kBlue, 6));
}

// ---- The world map's palettes ----

void MapChips(IndexedImage& cell) {
  const struct {
    int x0, y0, x1, y1, ramp, base;
  } chips[] = {{1, 1, 8, 7, pal::kGreen, 9},
               {8, 1, 15, 7, pal::kSky, 10},
               {1, 7, 8, 14, pal::kBrown, 9},
               {8, 7, 15, 14, pal::kGold, 12}};
  // The four rectangles tile the cell in quadrants, split at x 8 and y 7.
  for (const auto& c : chips) {
    Mask chip = Shape();
    chip.Rect(c.x0, c.y0, c.x1, c.y1);
    Fill(cell, chip, c.ramp, c.base);
  }
  // The seams are drawn after all four chips, so they cover the shared edges at row 7 and column
  // 8.
  const uint8_t seam = pal::Shade(pal::kGrey, 3);
  Line(cell, 1, 7, 14, 7, seam);
  Line(cell, 8, 1, 8, 13, seam);
}

void Events(IndexedImage& cell) {
  Mask pole = Shape();
  pole.Rect(3, 1, 5, 13);
  Fill(cell, pole, pal::kGrey, 9);
  Mask flag = Shape();
  flag.Polygon({{5, 1.5}, {14.5, 4.5}, {5, 8}});
  Fill(cell, flag, pal::kRed, 10);
  Mask foot = Shape();
  foot.Rect(1, 12, 8, 14);
  Fill(cell, foot, pal::kBrown, 8);
}

struct StripPictures {
  const char* file;
  std::vector<Picture> pictures;
};

const std::vector<StripPictures>& Pictures() {
  // The file names must be spelled exactly as in kToolbarStrips, because DrawToolbarStrip matches
  // them with strcmp. A strip whose name is missing here is drawn with no pictures.
  static const std::vector<StripPictures> pictures = {
      {"e_bmp\\ToolBar_Palette.bmp", {BlockPalette, CharaPalette, ItemPalette}},
      {"e_bmp\\ToolBar_TestPlay.bmp", {TestPlayStage, TestPlayGame}},
      {"e_bmp\\ToolBar_Pen.bmp", {PenNormal, PenLine, PenRectangle, PenFill, PenParameters}},
      {"e_bmp\\ToolBar_PltEdit.bmp", {RightClickEdits, RightClickMenu}},
      {"e_bmp\\ToolBar_WorldPalette.bmp", {MapChips, Events}},
  };
  return pictures;
}

bool WriteToolbarStrips(const GeneratorOutput& out) {
  for (const ToolbarStrip& strip : kToolbarStrips) {
    // Stops at the first strip that fails to write, so the strips after it are not written.
    if (!WriteIndexedBmp(out.Path(strip.file), DrawToolbarStrip(strip), ToolbarPalette())) {
      return false;
    }
  }
  return true;
}

}  // namespace

const Palette& ToolbarPalette() {
  static const Palette palette = [] {
    Palette p = ProgramPalette();
    // Only the key entry changes. Every other index keeps the program palette's colour, so
    // pictures drawn with pal:: shades look the same as in the other bitmaps.
    p[pal::kKey] = {192, 192, 192};
    return p;
  }();
  return palette;
}

IndexedImage DrawToolbarStrip(const ToolbarStrip& strip) {
  // Width is count × 16. For the pen strip, count 5 gives 80 × 15, and PenFill, the fourth
  // picture, lands at x 48.
  IndexedImage image(strip.count * kW, kH);
  for (const StripPictures& entry : Pictures()) {
    if (std::strcmp(entry.file, strip.file) != 0) continue;
    // Cells beyond the entry's picture list are never drawn and stay at index 0. Extra pictures
    // beyond count are ignored.
    for (int i = 0; i < strip.count && i < static_cast<int>(entry.pictures.size()); ++i) {
      // Each picture is drawn into its own cell, so shapes that reach past the cell's edge cannot
      // spill into the next button.
      IndexedImage cell(kW, kH);
      entry.pictures[static_cast<size_t>(i)](cell);
      Outline(cell, 0, 0, kW, kH);
      image.Blit(cell, i * kW, 0);
    }
  }
  return image;
}

// Registered with the bitmap steps' order value.
GENERATOR_STEP(kBitmapStepOrder, "bitmaps: the editor's toolbar pictures", WriteToolbarStrips);
