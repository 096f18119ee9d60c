// World map pictures: the map chips (bmp\WorldMapChip.bmp), the event marks
// (bmp\WorldEvent.bmp) and a background picture (bmp\WorldBack.bmp).

#include <cmath>
#include <functional>

#include "tools/generator/bitmaps.h"
#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/icons.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Crests are 5-pixel dashes every 16 columns on rows 4 and 12 of each 16-row band. The row-4
// dashes shift 4 columns per band, and the row-12 dashes are offset by 8. Crest pixels get the
// flat shade int(base) + 4, so base 7 gives 11. All other pixels dither around base plus 0.8 ×
// noise.
uint8_t Water(int x, int y, double base) {
  const bool crest = (y % 16 == 4 && (x + 4 * (y / 16)) % 16 < 5) || (y % 16 == 12 && (x + 8) % 16 < 5);
  return crest ? pal::Shade(pal::kBlue, int(base) + 4) : DitheredShade(pal::kBlue, base + 0.8 * Noise(x, y, 32, 3), x, y);
}

// Pixels whose hash exceeds 0.94 become flat lime shade 11 specks. The rest dither around shade
// 7.5 with noise.
uint8_t Grass(int x, int y) {
  if (Hash(x, y, 5) > 0.94) return pal::Shade(pal::kLime, 11);
  return DitheredShade(pal::kLime, 7.5 + 1.2 * Noise(x, y, 32, 7), x, y);
}

// The ground function sets every one of the 32 × 32 pixels. The optional top layer is drawn into a
// key-filled picture, outlined, and then blitted keyed, so only its painted pixels cover the
// ground.
IndexedImage Chip(const std::function<uint8_t(int, int)>& ground,
                  const std::function<void(IndexedImage&)>& top = nullptr) {
  IndexedImage chip(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) chip.Set(x, y, ground(x, y));
  }
  if (top) {
    IndexedImage over(32, 32);
    top(over);
    Outline(over, 0, 0, 32, 32);
    chip.Blit(over, 0, 0);
  }
  return chip;
}

// The sheet holds 5 × 3 slots of 32 × 32. Chip n goes to column n % 5 and row n / 5, so chip 7
// lands at (64, 32). The blit is unkeyed, so each chip replaces its slot whole.
IndexedImage ChipSheet() {
  IndexedImage image(160, 96);
  auto put = [&](int chip, const IndexedImage& picture) {
    image.Blit(picture, 32 * (chip % 5), 32 * (chip / 5), false);
  };
  // Sea, deep sea and shallows differ only in the base shade passed to Water: 7, 4 and 10.
  put(sheet::kChipSea, Chip([](int x, int y) { return Water(x, y, 7); }));
  put(sheet::kChipMountain, Chip(Grass, [](IndexedImage& t) {
        Mask m(32, 32);
        m.Polygon({{2, 29}, {16, 3}, {30, 29}});
        PaintShaded(t, m, pal::kBrown, 7, 4, 3);
        Mask snow(32, 32);
        // The snow cap shares the mountain's apex (16, 3) and is painted after the rock, so it
        // lies on the peak.
        snow.Polygon({{11, 12.5}, {16, 3}, {21, 12.5}, {18, 11}, {16, 13}, {14, 11}});
        PaintShaded(t, snow, pal::kGrey, 14, 1, 2);
      }));
  put(sheet::kChipForest, Chip(Grass, [](IndexedImage& t) {
        for (const Point& p : {Point{9, 10}, Point{23, 8}, Point{15, 22}}) {
          Mask trunk(32, 32);
          // The trunk starts 5 rows below the crown's centre, and the crown is painted after it so
          // it covers the trunk's top.
          trunk.Rect(int(p.x) - 1, int(p.y) + 5, int(p.x) + 2, int(p.y) + 9);
          PaintShaded(t, trunk, pal::kBrown, 5, 1, 1);
          Mask crown(32, 32);
          crown.Circle(p.x, p.y, 6.5);
          PaintShaded(t, crown, pal::kGreen, 7, 4, 3);
        }
      }));
  put(sheet::kChipRocks, Chip(Grass, [](IndexedImage& t) {
        Mask m(32, 32);
        m.Circle(11, 18, 8).Circle(22, 21, 7).Circle(17, 11, 6);
        PaintShaded(t, m, pal::kGrey, 8, 4, 3);
      }));
  put(sheet::kChipDeepSea, Chip([](int x, int y) { return Water(x, y, 4); }));
  put(sheet::kChipGrass, Chip(Grass));
  // Hash specks lift the sand by 2 shades.
  put(sheet::kChipSand, Chip([](int x, int y) {
        return DitheredShade(pal::kGold, 11 + 1.2 * Noise(x, y, 32, 9) + (Hash(x, y, 9) > 0.93 ? 2 : 0), x, y);
      }));
  put(sheet::kChipRoad, Chip([](int x, int y) {
        // The road is a horizontal band about y = 15.5 whose half-width varies with noise of x
        // alone. Its top and bottom edges therefore mirror each other.
        const bool road = std::abs(y - 15.5) < 6 + 1.2 * Noise(x, 0, 32, 13);
        return road ? DitheredShade(pal::kBrown, 9 + Noise(x, y, 32, 15), x, y) : Grass(x, y);
      }));
  // Rows 0-5 and 26-31 are water, and rows 6 and 25 are dark edges. Columns where x % 6 == 5 are
  // plank seams, and rows 7 and 8 are lighter than the rest of the deck. The explicit return type
  // lets every branch's value be taken as uint8_t.
  put(sheet::kChipBridge, Chip([](int x, int y) -> uint8_t {
        if (y < 6 || y > 25) return Water(x, y, 7);
        if (y == 6 || y == 25) return pal::Shade(pal::kBrown, 3);
        return x % 6 == 5 ? pal::Shade(pal::kBrown, 4) : pal::Shade(pal::kBrown, y < 9 ? 11 : 9);
      }));
  put(sheet::kChipFlowers, Chip(Grass, [](IndexedImage& t) {
        DrawIcon(t, 3, 4, 10, Icon::kFlower);
        DrawIcon(t, 17, 10, 10, Icon::kFlower);
        DrawIcon(t, 6, 19, 10, Icon::kFlower);
      }));
  put(sheet::kChipTown, Chip(Grass, [](IndexedImage& t) {
        for (const Point& p : {Point{9, 14}, Point{22, 20}}) {
          Mask wall(32, 32);
          // Each house is a wall with an overlapping roof, and its door is the two pixels set
          // below.
          wall.Rect(int(p.x) - 6, int(p.y), int(p.x) + 6, int(p.y) + 9);
          PaintShaded(t, wall, pal::kSkin, 13, 1, 3);
          Mask roof(32, 32);
          roof.Polygon({{p.x - 8, p.y + 1}, {p.x, p.y - 8}, {p.x + 8, p.y + 1}});
          PaintShaded(t, roof, pal::kRed, 8, 3, 3);
          t.Set(int(p.x), int(p.y) + 5, pal::Shade(pal::kBrown, 3));
          t.Set(int(p.x), int(p.y) + 6, pal::Shade(pal::kBrown, 3));
        }
      }));
  put(sheet::kChipCastle, Chip(Grass, [](IndexedImage& t) {
        Mask wall(32, 32);
        wall.Rect(5, 12, 27, 29);
        // Merlons start at x = 5, 11, 17 and 23, four of them on rows 9 to 12.
        for (int x = 5; x < 27; x += 6) wall.Rect(x, 9, x + 3, 12);
        PaintShaded(t, wall, pal::kGrey, 10, 2, 3);
        Mask gate(32, 32);
        // The gate is a rectangle topped by a circle for the arch. The pole is painted after the
        // flag, so it stays visible over the flag's edge.
        gate.Rect(13, 20, 19, 29).Circle(16, 20, 3);
        PaintFlat(t, gate, pal::Shade(pal::kGrey, 2));
        Mask flag(32, 32);
        flag.Polygon({{16, 1}, {24, 3.5}, {16, 6}});
        PaintShaded(t, flag, pal::kRed, 9, 2, 2);
        Mask pole(32, 32);
        pole.Rect(15, 1, 16, 9);
        PaintFlat(t, pole, pal::Shade(pal::kGrey, 6));
      }));
  put(sheet::kChipCave, Chip(Grass, [](IndexedImage& t) {
        Mask rock(32, 32);
        rock.Ellipse(16, 22, 14, 13).Rect(0, 30, 32, 32, false);
        PaintShaded(t, rock, pal::kGrey, 7, 3, 3);
        Mask mouth(32, 32);
        mouth.Ellipse(16, 26, 6, 7).Rect(0, 30, 32, 32, false);
        PaintFlat(t, mouth, pal::kBlack);
      }));
  put(sheet::kChipSnow, Chip([](int x, int y) {
        return DitheredShade(pal::kGrey, 13.5 + Noise(x, y, 32, 17) + (Hash(x, y, 19) > 0.95 ? -2 : 0), x, y);
      }));
  put(sheet::kChipShallows, Chip([](int x, int y) { return Water(x, y, 10); }));
  return image;
}

// Event row r: column 0 before the world is cleared, column 1 after.
IndexedImage EventSheet() {
  // The sheet is 2 columns × 6 rows of 32 × 32 cells; row r, state c lands at (32c, 32r). Each
  // cell starts key-filled and is blitted keyed, so unpainted pixels stay transparent. Each lambda
  // captures c by value for its state.
  IndexedImage image(64, 192);
  auto put = [&](int row, int cleared, const std::function<void(IndexedImage&)>& draw) {
    IndexedImage cell(32, 32);
    draw(cell);
    Outline(cell, 0, 0, 32, 32);
    image.Blit(cell, cleared * 32, row * 32);
  };
  for (int c = 0; c < 2; ++c) {
    put(sheet::kEventStage, c, [c](IndexedImage& t) {
      Mask disc(32, 32);
      disc.Ellipse(16, 18, 10, 8);
      // The stage disc is red before the world is cleared and gold after, with a lighter inner
      // disc; only the cleared state adds a star.
      PaintShaded(t, disc, c ? pal::kGold : pal::kRed, 9, 4, 3);
      Mask inner(32, 32);
      inner.Ellipse(16, 17, 5, 3.6);
      PaintShaded(t, inner, c ? pal::kGold : pal::kRed, 13, 1, 2);
      if (c) DrawIcon(t, 9, 3, 14, Icon::kStar);
    });
    put(sheet::kEventRoad, c, [c](IndexedImage& t) {
      for (int i = 0; i < 3; ++i) {
        Mask stone(32, 32);
        // The three stones sit at x = 7, 16 and 25.
        stone.Ellipse(7 + i * 9, 16, 3.4, 2.8);
        PaintShaded(t, stone, c ? pal::kGold : pal::kGrey, c ? 11 : 8, 3, 2);
      }
    });
    put(sheet::kEventGate, c, [c](IndexedImage& t) {
      Mask posts(32, 32);
      posts.Rect(4, 6, 9, 30).Rect(23, 6, 28, 30).Rect(4, 5, 28, 9);
      PaintShaded(t, posts, pal::kGrey, 8, 3, 3);
      // Bars and a lock are drawn only before clearing, so the cleared gate shows open.
      if (!c) {
        Mask bars(32, 32);
        for (int x = 11; x < 23; x += 4) bars.Rect(x, 9, x + 2, 30);
        PaintShaded(t, bars, pal::kGrey, 5, 2, 2);
        DrawIcon(t, 10, 12, 12, Icon::kLock);
      }
    });
    put(sheet::kEventCastle, c, [c](IndexedImage& t) {
      Mask keep(32, 32);
      keep.Rect(6, 12, 26, 30);
      for (int x = 6; x < 26; x += 5) keep.Rect(x, 8, x + 3, 12);
      keep.Rect(12, 4, 20, 12);
      // The castle is violet before clearing and light grey after, and a flag appears only once
      // cleared.
      PaintShaded(t, keep, c ? pal::kGrey : pal::kViolet, c ? 11 : 5, 3, 3);
      Mask gate(32, 32);
      gate.Rect(13, 21, 19, 30).Circle(16, 21, 3);
      PaintFlat(t, gate, pal::Shade(pal::kGrey, 1));
      if (c) {
        Mask flag(32, 32);
        flag.Polygon({{16, 0}, {25, 2}, {16, 4}});
        PaintShaded(t, flag, pal::kGreen, 9, 2, 2);
      }
    });
    put(sheet::kEventTower, c, [c](IndexedImage& t) {
      Mask tower(32, 32);
      tower.Rect(10, 9, 22, 30);
      PaintShaded(t, tower, c ? pal::kSkin : pal::kBrown, c ? 12 : 6, 3, 3);
      Mask roof(32, 32);
      roof.Polygon({{7, 10}, {16, 0}, {25, 10}});
      PaintShaded(t, roof, c ? pal::kBlue : pal::kGrey, c ? 9 : 5, 3, 3);
      Mask window(32, 32);
      window.Rect(14, 14, 18, 19);
      // The tower window is black before clearing and a bright gold after.
      PaintFlat(t, window, c ? pal::Shade(pal::kGold, 14) : pal::kBlack);
    });
    put(sheet::kEventStar, c, [c](IndexedImage& t) {
      // A ring before clearing becomes a star after.
      DrawIcon(t, 4, 4, 24, c ? Icon::kStar : Icon::kRing);
    });
  }
  return image;
}

IndexedImage WorldBackground() {
  IndexedImage image(640, 480);
  for (int y = 0; y < 480; ++y) {
    // The noise is sampled at a quarter of the pixel coordinates, so the shade drifts slowly
    // across the picture. Crests still follow the full-resolution pattern.
    for (int x = 0; x < 640; ++x) image.Set(x, y, Water(x, y, 6 + 1.5 * Noise(x / 4.0, y / 4.0, 160, 23)));
  }
  return image;
}

bool WriteWorldPictures(const GeneratorOutput& out) {
  // The && chain stops at the first failed write, so later files are not written.
  return WriteIndexedBmp(out.Path("bmp\\WorldMapChip.bmp"), ChipSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\WorldEvent.bmp"), EventSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\WorldBack.bmp"), WorldBackground());
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: world map", WriteWorldPictures);
