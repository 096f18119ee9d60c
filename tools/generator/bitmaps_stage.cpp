// Stage pictures: the block sheet (bmp\Block.bmp) and the shot sheet (bmp\Shot.bmp).

#include <cmath>
#include <functional>
#include <vector>

#include "tools/generator/bitmaps.h"
#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/icons.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// The edge of every block tile; the 256 × 480 block sheet holds 8 × 15 of them.
constexpr int kTile = 32;

// Fills a tile pixel by pixel; the function returns an index (0 leaves it transparent).
IndexedImage Tile(const std::function<uint8_t(int x, int y)>& colour) {
  // colour is called once for every pixel of the 32 × 32 tile, row by row, so each lambda below
  // must return a value for any x and y from 0 to 31.
  IndexedImage tile(kTile, kTile);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) tile.Set(x, y, colour(x, y));
  }
  return tile;
}

// Earth: brown with darker specks and a few pebbles; tiles seamlessly.
uint8_t Dirt(int x, int y, int seed = 1) {
  // The first matching rule wins. Rare specks appear where Hash passes 0.97. Pebbles appear where
  // double-frequency noise passes 0.86, with shade 9 in their cores above 0.9 and 7 at the rims.
  // Everything else is dithered brown at 4.2 + 2.4 × noise.
  const double n = Noise(x, y, kTile, seed);
  if (Hash(x, y, seed + 7) > 0.97) return pal::Shade(pal::kBrown, 8);
  const double pebble = Noise(x * 2.0, y * 2.0, kTile * 2, seed + 3);
  if (pebble > 0.86) return pal::Shade(pal::kBrown, pebble > 0.9 ? 9 : 7);
  return DitheredShade(pal::kBrown, 4.2 + 2.4 * n, x, y);
}

// A block with a lit top-left bevel and a shadowed bottom-right one.
uint8_t Bevel(int x, int y, int ramp, double base, int x0 = 0, int y0 = 0, int w = kTile,
              int h = kTile, double texture = 0, int seed = 0) {
  // lx and ly are the pixel's place inside the block starting at (x0, y0). Because the top/left
  // test comes first, the corners (w − 1, 0) and (0, h − 1) count as lit, while (1, h − 1) falls
  // to the dark branch. With texture 0 the inside is flat base.
  const int lx = x - x0, ly = y - y0;
  double shade = base + texture * (Noise(x, y, kTile, seed) - 0.5);
  if (lx == 0 || ly == 0) shade = base + 3;
  else if (lx == w - 1 || ly == h - 1) shade = base - 3;
  else if (lx == 1 || ly == 1) shade = base + 1.5;
  else if (lx == w - 2 || ly == h - 2) shade = base - 1.5;
  return DitheredShade(ramp, shade, x, y);
}

// Grass over earth; the sides flag rounded ends for the edges of a ledge.
IndexedImage GrassTop(bool left, bool right) {
  return Tile([=](int x, int y) -> uint8_t {
    // edge is the grass depth in column x: 8 plus up to 2.5 × noise, plus 1.5 on columns where x %
    // 4 == 1, which cuts the lower edge into blades.
    const double edge = 8 + 2.5 * Noise(x * 2.0, 0, kTile * 2, 11) + (x % 4 == 1 ? 1.5 : 0);
    // The rounded ends return 0 above a stepped curve. On the left, column 0 is cut above y 14,
    // column 1 above y 11 and column 2 above y 8; columns 31, 30 and 29 mirror this on the right.
    if ((left && x < 3 && y < 14 - x * 3) || (right && x > 28 && y < 14 - (31 - x) * 3)) return 0;
    if (y < edge) {
      // A bright first row, and a bright outer column on a rounded end; below that the grass
      // darkens 0.45 per row.
      if (y == 0 || (left && x == 0) || (right && x == 31)) return pal::Shade(pal::kLime, 12);
      return DitheredShade(pal::kLime, 9.5 - y * 0.45 + 1.5 * Noise(x, y, kTile, 5), x, y);
    }
    // A 1.5-pixel dark green band separates grass from earth, and the outer column of a rounded
    // end becomes dark brown.
    if (y < edge + 1.5) return pal::Shade(pal::kGreen, 3);
    if ((left && x == 0) || (right && x == 31)) return pal::Shade(pal::kBrown, 2);
    return Dirt(x, y);
  });
}

IndexedImage Brick() {
  return Tile([](int x, int y) -> uint8_t {
    // Bricks are 16 × 8, and every other row is shifted 8 pixels so the joints stagger. At (3,
    // 10), for example, the row is 1, bx is (3 + 8) % 16 = 11 and by is 2, so the pixel gets the
    // interior noise shade.
    const int row = y / 8, offset = row % 2 ? 8 : 0;
    const int bx = (x + offset) % 16, by = y % 8;
    // In each brick the last row and column are grey mortar, the first are lit and the second-last
    // are dark; these tests run in that order.
    if (by == 7 || bx == 15) return pal::Shade(pal::kGrey, 6);
    if (by == 0 || bx == 0) return pal::Shade(pal::kRed, 9);
    if (by == 6 || bx == 14) return pal::Shade(pal::kRed, 4);
    return DitheredShade(pal::kRed, 6 + 1.2 * Noise(x, y, kTile, 21), x, y);
  });
}

IndexedImage Stone() {
  return Tile([](int x, int y) -> uint8_t {
    const int bx = x % 16, by = y % 16;
    const int ox = x / 16 * 16, oy = y / 16 * 16;
    (void)bx, (void)by;
    // Four 16 × 16 bevelled blocks. Each block's origin goes into both the bevel and the noise
    // seed, giving seeds 31 + ox + oy.
    return Bevel(x, y, pal::kGrey, 8, ox, oy, 16, 16, 2.5, 31 + ox + oy);
  });
}

IndexedImage Plate(int ramp, double base) {
  // A full-tile bevel with light texture, then four rivets near the corners at (5, 5), (26, 5),
  // (5, 26) and (26, 26).
  IndexedImage tile = Tile([=](int x, int y) { return Bevel(x, y, ramp, base, 0, 0, kTile, kTile, 0.8, 41); });
  for (int cx : {5, 26}) {
    for (int cy : {5, 26}) {
      // Each rivet is a 2 × 2 group around int(base). With base 9 the four pixels are 13 at
      // top-left, 5 at bottom-right, and 10 and 8 on the other two.
      tile.Set(cx, cy, pal::Shade(ramp, int(base) + 4));
      tile.Set(cx + 1, cy + 1, pal::Shade(ramp, int(base) - 4));
      tile.Set(cx + 1, cy, pal::Shade(ramp, int(base) + 1));
      tile.Set(cx, cy + 1, pal::Shade(ramp, int(base) - 1));
    }
  }
  return tile;
}

IndexedImage BonusBlock() {
  IndexedImage tile = Plate(pal::kGold, 9);
  // The 20-pixel star is inset 6 on both axes, which centres it in the 32-pixel plate.
  DrawIcon(tile, 6, 6, 20, Icon::kStar);
  return tile;
}

IndexedImage Crate() {
  IndexedImage tile = Tile([](int x, int y) -> uint8_t {
    // frame is the 4-pixel border and brace is the band within 3 pixels of either diagonal. The
    // border is tested first, then the braces, then the planks.
    const bool frame = x < 4 || x > 27 || y < 4 || y > 27;
    const bool brace = std::abs(x - y) < 3 || std::abs(x - (31 - y)) < 3;
    if (frame) return Bevel(x, y, pal::kBrown, 8);
    // Brace pixels below the main diagonal (x < y) get 8, the rest 9.5.
    if (brace) return DitheredShade(pal::kBrown, 9 + (x < y ? -1 : 0.5), x, y);
    // Planks get a dark seam on every eighth row (y % 8 == 0), and noise elsewhere.
    return DitheredShade(pal::kBrown, (y % 8 == 0 ? 3 : 6) + 0.8 * Noise(x, y, kTile, 51), x, y);
  });
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

IndexedImage Ice() {
  return Tile([](int x, int y) -> uint8_t {
    // streak repeats every 23 steps along x + y; values 4 and 5 give two-pixel-wide bright
    // diagonals, for example at (2, 2) and (10, 18). The edge tests run first, so the borders are
    // never streaked.
    const int streak = (x + y) % 23;
    if (x == 0 || y == 0) return pal::Shade(pal::kSky, 15);
    if (x == 31 || y == 31) return pal::Shade(pal::kSky, 8);
    if (streak == 4 || streak == 5) return pal::Shade(pal::kSky, 15);
    return DitheredShade(pal::kSky, 12 - y * 0.06, x, y);
  });
}

// A thin ledge: only the top is drawn, the rest stays transparent.
IndexedImage Ledge(bool ropes) {
  IndexedImage tile = Tile([=](int x, int y) -> uint8_t {
    if (ropes) {
      // Rope bridge: 8-wide planks in rows 2-9, each with its own bevel and a dark gap where x % 8
      // == 7. Row 0 is a dotted rope on even columns, and everything else returns 0.
      if (y >= 2 && y < 10) return x % 8 == 7 ? pal::Shade(pal::kBrown, 3) : Bevel(x, y, pal::kBrown, 9, x / 8 * 8, 2, 8, 8);
      if (y == 0 && x % 2 == 0) return pal::Shade(pal::kSkin, 9);
      return 0;
    }
    // Plain ledge: an 8-row textured board, with supports down to row 13 at x / 3 == 2 or 8, which
    // is columns 6-8 and 24-26.
    if (y < 8) return Bevel(x, y, pal::kBrown, 9, 0, 0, kTile, 8, 1.5, 61);
    if (y < 14 && (x / 3 == 2 || x / 3 == 8)) return DitheredShade(pal::kBrown, 5, x, y);
    return 0;
  });
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

IndexedImage Spikes() {
  IndexedImage tile(kTile, kTile);
  Mask m(kTile, kTile);
  // Four triangles, one per 8-pixel span, with bases on row 31 and tips at (8i + 4, 13).
  for (int i = 0; i < 4; ++i) m.Polygon({{i * 8.0 + 0.5, 31}, {i * 8.0 + 4, 13}, {i * 8.0 + 7.5, 31}});
  Shading s;
  s.ramp = pal::kGrey;
  s.base = 10;
  s.light = 4;
  s.dark = 4;
  s.radius = 1;
  Paint(tile, m, s);
  // After shading, the filled band over rows 28-31 covers the spike bases as a plinth.
  tile.Fill(0, 28, kTile, 4, pal::Shade(pal::kGrey, 5));
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

IndexedImage Conveyor(bool leftward) {
  IndexedImage tile = Tile([=](int x, int y) -> uint8_t {
    // Rows 0-3 and 28-31 form a bevelled grey frame; the belt lies between them.
    if (y < 4 || y > 27) return Bevel(x, y, pal::kGrey, 7);
    // Each stripe lies along a constant x + |y − 16|, so its row-16 point is the furthest right.
    // Rightward belts use 31 − x, which mirrors the stripes. Stripes repeat every 12 columns and
    // are 3 wide.
    const int chevron = ((leftward ? x : 31 - x) + std::abs(y - 16)) % 12;
    // Across a stripe the shade steps 11, 10, 9.
    if (chevron < 3) return pal::Shade(pal::kGold, 11 - chevron);
    return DitheredShade(pal::kGrey, 3 + (y % 6 == 0 ? 1 : 0), x, y);
  });
  return tile;
}

IndexedImage Liquid(int ramp, double base, bool surface, bool bubbles) {
  return Tile([=](int x, int y) -> uint8_t {
    // The surface follows a sine wave between 1.5 and 4.5 pixels deep with a 16-pixel period.
    // Everything above the wave returns 0, followed by a 1.5-pixel crest at int(base) + 5.
    const double wave = 3 + 1.5 * std::sin(x * kPi / 8);
    if (surface && y < wave) return 0;
    if (surface && y < wave + 1.5) return pal::Shade(ramp, int(base) + 5);
    // Bubbles are spots where double-frequency noise passes 0.78.
    if (bubbles && Noise(x * 2.0, y * 2.0, kTile * 2, 71) > 0.78) return pal::Shade(ramp, int(base) + 4);
    // Thin +2 ripples appear where a slanted sine passes 0.92. The body adds noise and darkens
    // 0.03 per row.
    const double ripple = std::sin((x + y * 0.5) * kPi / 8) > 0.92 ? 2 : 0;
    return DitheredShade(ramp, base + ripple + 1.2 * Noise(x, y, kTile, 73) - y * 0.03, x, y);
  });
}

IndexedImage SoftTop(int topRamp, double topBase, int fillRamp, double fillBase, bool filled) {
  return Tile([=](int x, int y) -> uint8_t {
    // A filled tile uses edge −1, which no row is above or within one of, so the whole tile is
    // fill. Otherwise the top layer is 7 plus 2 × noise rows deep, followed by a one-row seam at
    // int(topBase) − 3.
    const double edge = filled ? -1 : 7 + 2 * Noise(x * 2.0, 0, kTile * 2, 83);
    const double n = Noise(x, y, kTile, 85);
    if (y < edge) return DitheredShade(topRamp, topBase + (y == 0 ? 3 : 0) - y * 0.25 + n, x, y);
    if (y < edge + 1) return pal::Shade(topRamp, int(topBase) - 3);
    // The fill carries noise plus scattered +2 grains where Hash passes 0.93.
    return DitheredShade(fillRamp, fillBase + 1.8 * n + (Hash(x, y, 87) > 0.93 ? 2 : 0), x, y);
  });
}

IndexedImage CaveRock() {
  return Tile([](int x, int y) -> uint8_t {
    // n blends two noise octaves, 60/40.
    const double n = Noise(x, y, kTile, 91) * 0.6 + Noise(x * 2.0, y * 2.0, kTile * 2, 93) * 0.4;
    const double crack = std::abs(n - 0.5);
    // Cracks follow the thin contour where n lies within 0.025 of 0.5, so they form winding lines
    // rather than spots, drawn at violet shade 1.
    if (crack < 0.025) return pal::Shade(pal::kViolet, 1);
    return DitheredShade(pal::kViolet, 3 + 3 * n, x, y);
  });
}

IndexedImage CastleWall() {
  return Tile([](int x, int y) -> uint8_t {
    const int row = y / 16, offset = row % 2 ? 16 : 0;
    // Stones are 32 × 16, and odd rows shift by 16. ox is the left edge of the stone holding x. In
    // row 1 at x 5, (5 + 16) / 32 × 32 − 16 = −16, so that stone spans −16 to 15 and its bevel
    // continues from the tile on the left.
    const int ox = (x + offset) / 32 * 32 - offset;
    return Bevel(x, y, pal::kGrey, 6, ox, row * 16, 32, 16, 1.5, 97 + row);
  });
}

IndexedImage Pillar(bool top) {
  IndexedImage tile = Tile([=](int x, int y) -> uint8_t {
    // The optional capital is an 8-row bevel across the full width.
    if (top && y < 8) return Bevel(x, y, pal::kSkin, 11, 0, 0, kTile, 8);
    if (x < 5 || x > 26) return 0;
    // The shaft spans x 5-26 and is brightest at x 13, losing 0.45 per column away from it. Dark
    // flutes fall at x 5, 11, 17 and 23.
    const double round = 11 - std::abs(x - 13.0) * 0.45;
    return DitheredShade(pal::kSkin, round + ((x - 5) % 6 == 0 ? -2 : 0), x, y);
  });
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

IndexedImage Ladder() {
  IndexedImage tile = Tile([](int x, int y) -> uint8_t {
    // Each rail darkens 1.2 per column across its 4-pixel width.
    if (x >= 5 && x < 9) return DitheredShade(pal::kBrown, 8 - (x - 5) * 1.2, x, y);
    if (x >= 23 && x < 27) return DitheredShade(pal::kBrown, 8 - (x - 23) * 1.2, x, y);
    // Rungs span x 9-22 in rows 6-8 of every 16, so each tile has two rungs, with a lit top row.
    if (x >= 9 && x < 23 && (y % 16 == 6 || y % 16 == 7 || y % 16 == 8)) {
      return pal::Shade(pal::kBrown, y % 16 == 6 ? 10 : 6);
    }
    return 0;
  });
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

IndexedImage Shapes(const std::function<void(IndexedImage&)>& draw) {
  IndexedImage tile(kTile, kTile);
  // draw works on a blank tile, and Outline runs after it so the outline covers everything draw
  // put down.
  draw(tile);
  Outline(tile, 0, 0, kTile, kTile);
  return tile;
}

Mask M() { return Mask(kTile, kTile); }

IndexedImage BlockSheet() {
  IndexedImage image(256, 480);
  // The same 15-per-column numbering as the mark sheet; for example, cell 17 lands at (32, 64).
  auto put = [&](int cell, const IndexedImage& tile) { image.Blit(tile, (cell / 15) * kTile, (cell % 15) * kTile); };
  put(sheet::kGrassTop, GrassTop(false, false));
  put(sheet::kDirt, Tile([](int x, int y) { return Dirt(x, y); }));
  put(sheet::kGrassLeft, GrassTop(true, false));
  put(sheet::kGrassRight, GrassTop(false, true));
  put(sheet::kBrick, Brick());
  put(sheet::kStone, Stone());
  put(sheet::kHardBlock, Plate(pal::kGrey, 9));
  put(sheet::kBonusBlock, BonusBlock());
  put(sheet::kUsedBlock, Plate(pal::kBrown, 5));
  put(sheet::kCrate, Crate());
  put(sheet::kIce, Ice());
  put(sheet::kPlatform, Ledge(false));
  put(sheet::kBridge, Ledge(true));
  put(sheet::kSpikes, Spikes());
  put(sheet::kSpring, Shapes([](IndexedImage& t) { DrawIcon(t, 0, 0, 32, Icon::kSpring); }));
  put(sheet::kConveyorLeft, Conveyor(true));
  put(sheet::kConveyorRight, Conveyor(false));
  put(sheet::kLava, Liquid(pal::kRed, 8, false, true));
  put(sheet::kWater, Liquid(pal::kBlue, 7, false, false));
  // Water and its surface use the same ramp, base and noise seeds, so the body of the surface tile
  // matches plain water below it.
  put(sheet::kWaterTop, Liquid(pal::kBlue, 7, true, false));
  put(sheet::kSandTop, SoftTop(pal::kGold, 12, pal::kGold, 9, false));
  put(sheet::kSand, SoftTop(pal::kGold, 12, pal::kGold, 9, true));
  // The snow top sits over brown earth, while full snow is grey throughout.
  put(sheet::kSnowTop, SoftTop(pal::kGrey, 14, pal::kBrown, 4.5, false));
  put(sheet::kSnow, SoftTop(pal::kGrey, 14, pal::kGrey, 12.5, true));
  put(sheet::kCaveRock, CaveRock());
  put(sheet::kCastleWall, CastleWall());
  put(sheet::kPillar, Pillar(false));
  put(sheet::kPillarTop, Pillar(true));
  put(sheet::kLadder, Ladder());
  put(sheet::kCloud, Shapes([](IndexedImage& t) {
        Mask m = M();
        m.Circle(9, 16, 7).Circle(17, 12, 9).Circle(24, 17, 7).Rect(5, 16, 28, 23);
        PaintShaded(t, m, pal::kGrey, 14, 1, 3);
      }));
  put(sheet::kBush, Shapes([](IndexedImage& t) {
        Mask m = M();
        m.Circle(9, 23, 7).Circle(17, 19, 9).Circle(25, 24, 6).Rect(3, 24, 30, 31);
        PaintShaded(t, m, pal::kGreen, 8, 4, 3);
      }));
  put(sheet::kFlowers, Shapes([](IndexedImage& t) {
        Mask stems = M();
        stems.Rect(7, 20, 8, 31).Rect(16, 16, 17, 31).Rect(25, 22, 26, 31);
        PaintShaded(t, stems, pal::kGreen, 6, 1, 1);
        DrawIcon(t, 2, 13, 11, Icon::kFlower);
        DrawIcon(t, 11, 9, 11, Icon::kFlower);
        DrawIcon(t, 20, 15, 11, Icon::kFlower);
      }));
  put(sheet::kTallGrass, Shapes([](IndexedImage& t) {
        Mask m = M();
        for (int i = 0; i < 7; ++i) {
          // Seven blades with bases 4.3 apart. Tips lean 3 right on odd blades and 2 left on even
          // ones, with tip rows 14 + (5i mod 9): 14, 19, 15, 20, 16, 21, 17.
          const double x = 3 + i * 4.3;
          m.Polygon({{x - 2, 31}, {x + (i % 2 ? 3 : -2), 14.0 + (i * 5) % 9}, {x + 2, 31}});
        }
        PaintShaded(t, m, pal::kLime, 7, 3, 2);
      }));
  put(sheet::kTreeTrunk, Tile([](int x, int y) -> uint8_t {
        if (x < 9 || x > 22) return 0;
        // The trunk spans columns 9-22 and is brightest at x 13. Dark streaks appear where noise
        // stretched three times along x passes 0.6.
        const double bark = 8 - std::abs(x - 13.0) * 0.5 + (Noise(x * 3.0, y, kTile * 3, 101) > 0.6 ? -2 : 0);
        return DitheredShade(pal::kBrown, bark, x, y);
      }));
  put(sheet::kTreeTop, Shapes([](IndexedImage& t) {
        Mask m = M();
        m.Circle(16, 15, 13).Circle(8, 20, 7).Circle(24, 20, 7);
        PaintShaded(t, m, pal::kGreen, 8, 4, 3);
        // Six highlight pixels at x 8 to 23 in steps of 3, with rows 9 + (7i mod 11): 9, 16, 12,
        // 19, 15, 11.
        for (int i = 0; i < 6; ++i) t.Set(8 + i * 3, 9 + (i * 7) % 11, pal::Shade(pal::kGreen, 12));
      }));
  put(sheet::kFence, Tile([](int x, int y) -> uint8_t {
        const int px = x % 16;
        // Two posts per tile at x 5-10 of each 16, from row 10 down, with their top corners
        // (columns 5 and 10 in rows 10-11) cut. Each post is its own 6 × 22 bevel, and posts are
        // tested first so they stand in front of the rails.
        if (px >= 5 && px < 11 && y >= 10 && !(y < 12 && (px == 5 || px == 10))) return Bevel(x, y, pal::kSkin, 12, x / 16 * 16 + 5, 10, 6, 22);
        // The rails fill rows 15-18 and 24-27 across the whole tile.
        if ((y >= 15 && y < 19) || (y >= 24 && y < 28)) return DitheredShade(pal::kSkin, 10, x, y);
        return 0;
      }));
  put(sheet::kSignArrow, Shapes([](IndexedImage& t) {
        Mask post = M();
        post.Rect(14, 16, 18, 31);
        PaintShaded(t, post, pal::kBrown, 6, 2, 2);
        Mask board = M();
        board.Polygon({{3, 6}, {22, 6}, {29, 12}, {22, 18}, {3, 18}});
        PaintShaded(t, board, pal::kBrown, 10, 2, 3);
        Mask arrow = M();
        arrow.Polygon({{7, 11}, {17, 11}, {17, 9}, {22, 12}, {17, 15}, {17, 13}, {7, 13}});
        PaintFlat(t, arrow, pal::Shade(pal::kBrown, 3));
      }));
  put(sheet::kDoor, Tile([](int x, int y) -> uint8_t {
        // Grey 4-pixel jambs, each bevelled as its own strip. A gold handle sits at x 19, rows
        // 13-16.
        if (x < 4 || x > 27) return Bevel(x, y, pal::kGrey, 7, x < 4 ? 0 : 28, 0, 4, kTile);
        if (x == 19 && y > 12 && y < 17) return pal::Shade(pal::kGold, 13);
        // Plank seams fall where (x − 4) % 8 == 0; noise is added only to the non-seam shade.
        return DitheredShade(pal::kBrown, (x - 4) % 8 == 0 ? 3 : 6.5 + Noise(x, y, kTile, 111), x, y);
      }));
  put(sheet::kDoorTop, Tile([](int x, int y) -> uint8_t {
        // The arch is centred at (15.5, 32), the middle of the tile's bottom edge. Beyond radius
        // 15.5 the tile is empty, 12 to 15.5 is the grey frame, and inside it repeats the door
        // planks with the same seed so the two tiles join.
        const double dx = x - 15.5, dy = y - 32;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 15.5) return 0;
        if (r > 12) return Bevel(x, y, pal::kGrey, 7);
        return DitheredShade(pal::kBrown, (x - 4) % 8 == 0 ? 3 : 6.5 + Noise(x, y, kTile, 111), x, y);
      }));
  put(sheet::kTorch, Shapes([](IndexedImage& t) {
        Mask stick = M();
        stick.Polygon({{13, 14}, {19, 14}, {17, 30}, {15, 30}});
        PaintShaded(t, stick, pal::kBrown, 6, 2, 2);
        Mask flame = M();
        // A circle plus a triangle rising to a tip at (16, −1) forms the flame.
        flame.Circle(16, 10, 5).Polygon({{11.5, 10}, {16, -1}, {20.5, 10}});
        PaintShaded(t, flame, pal::kGold, 12, 3, 4);
        Mask core = M();
        core.Circle(16, 11, 2.5);
        PaintFlat(t, core, pal::Shade(pal::kGold, 15));
      }));
  put(sheet::kGoalFlag, Shapes([](IndexedImage& t) {
        Mask pole = M();
        pole.Rect(6, 4, 9, 32);
        PaintShaded(t, pole, pal::kGrey, 12, 2, 2);
        Mask ball = M();
        ball.Circle(7.5, 3.5, 3.2);
        PaintShaded(t, ball, pal::kGold, 11, 3, 3);
        Mask flag = M();
        flag.Polygon({{9, 7}, {29, 10}, {26, 14}, {29, 18}, {9, 21}});
        PaintShaded(t, flag, pal::kGreen, 9, 3, 3);
        DrawIcon(t, 12, 9, 10, Icon::kStar);
      }));
  put(sheet::kGoalPole, Tile([](int x, int y) -> uint8_t {
        (void)y;
        // The pole occupies columns 6-8, lit at x 6 and darkest at x 8; it ignores y so it stacks
        // vertically.
        if (x < 6 || x > 8) return 0;
        return pal::Shade(pal::kGrey, x == 6 ? 14 : x == 7 ? 12 : 8);
      }));
  put(sheet::kWindow, Tile([](int x, int y) -> uint8_t {
        const double n = Noise(x, y, kTile, 121);
        // The frame and the cross bars at x 15-16 and y 15-16 are bevelled wood.
        if (x < 3 || x > 28 || y < 3 || y > 28 || x == 15 || x == 16 || y == 15 || y == 16) {
          return Bevel(x, y, pal::kBrown, 7);
        }
        // The glass is sky with noise, plus a bright diagonal band where x − y is 9 to 11.
        return DitheredShade(pal::kSky, 6 + 3 * n + (x - y > 8 && x - y < 12 ? 4 : 0), x, y);
      }));
  put(sheet::kVine, Shapes([](IndexedImage& t) {
        Mask stem = M();
        // The stem stays within 1.3 pixels of a sine curve swinging 4 either side of x 16. The
        // curve's 32-row period means it meets itself at the tile's top and bottom.
        stem.Shape([](double x, double y) { return std::abs(x - (16 + 4 * std::sin(y * kPi / 16))) < 1.3; }, true);
        PaintShaded(t, stem, pal::kGreen, 6, 2, 2);
        for (int i = 0; i < 4; ++i) {
          Mask leaf = M();
          // Leaves sit at rows 4, 12, 20 and 28, alternating 4 pixels left and right of the stem.
          const double y = 4 + i * 8;
          const double x = 16 + 4 * std::sin(y * kPi / 16);
          leaf.Ellipse(x + (i % 2 ? 4 : -4), y, 3.6, 2);
          PaintShaded(t, leaf, pal::kGreen, 9, 2, 2);
        }
      }));
  return image;
}

// Shot s: frames 0 and 1 at ((s div 30) × 32 + frame × 16, (s mod 30) × 16); flying left.
IndexedImage ShotSheet() {
  // Four 32-wide columns of thirty 16-pixel rows give shot indices 0 to 119. Each cell holds two
  // frames side by side; for example, shot 31 goes to x 32 and 48 at y 16.
  IndexedImage image(128, 480);
  // draw runs for frame 0 and then frame 1, and each frame is outlined in its own 16 × 16 cell
  // before it is placed.
  auto shot = [&](int s, const std::function<void(IndexedImage&, int)>& draw) {
    for (int frame = 0; frame < 2; ++frame) {
      IndexedImage cell(16, 16);
      draw(cell, frame);
      Outline(cell, 0, 0, 16, 16);
      image.Blit(cell, (s / 30) * 32 + frame * 16, (s % 30) * 16);
    }
  };
  auto paint = [](IndexedImage& cell, const Mask& m, int ramp, int base, int light = 3, int dark = 3) {
    Shading s;
    s.ramp = ramp;
    s.base = base;
    s.light = light;
    s.dark = dark;
    s.radius = 1;
    Paint(cell, m, s);
  };
  auto m16 = [] { return Mask(16, 16); };
  auto energy = [&](IndexedImage& c, int f) {
    Mask m = m16();
    m.Circle(8, 8, f ? 4.6 : 5.6);
    paint(c, m, pal::kSky, 11, 3, 3);
    Mask core = m16();
    core.Circle(7.5, 7.5, f ? 2 : 2.6);
    PaintFlat(c, core, pal::kWhite);
  };
  // Slot 0 holds the same energy ball as kEnergyBall.
  shot(0, energy);
  shot(sheet::kEnergyBall, energy);
  shot(sheet::kFireball, [&](IndexedImage& c, int f) {
    Mask tail = m16();
    // The tail's notch points move between frames, so the tail flickers.
    tail.Polygon({{5, 4}, {15, f ? 5.0 : 8.0}, {11, 8}, {15, f ? 11.0 : 9.0}, {5, 12}});
    paint(c, tail, pal::kRed, 9, 2, 2);
    Mask head = m16();
    head.Circle(6, 8, 4.5);
    paint(c, head, pal::kGold, 12, 2, 3);
    c.Set(5, 7, pal::kWhite);
  });
  shot(sheet::kIceShard, [&](IndexedImage& c, int f) {
    Mask m = m16();
    m.Polygon({{1.5, 8}, {9, 4.5}, {15, 8}, {9, 11.5}});
    paint(c, m, pal::kSky, 12, 3, 3);
    if (f) c.Set(6, 6, pal::kWhite), c.Set(7, 6, pal::kWhite);
  });
  shot(sheet::kArrow, [&](IndexedImage& c, int f) {
    Mask shaft = m16();
    shaft.Rect(4, 7, 14, 9);
    paint(c, shaft, pal::kBrown, 8, 1, 1);
    Mask head = m16();
    head.Polygon({{0.5, 8}, {5, 4.5}, {5, 11.5}});
    paint(c, head, pal::kGrey, 11, 2, 2);
    Mask feathers = m16();
    feathers.Polygon({{11, 8}, {15.5, f ? 4.0 : 5.0}, {15.5, 8}}).Polygon({{11, 8}, {15.5, 8}, {15.5, f ? 12.0 : 11.0}});
    paint(c, feathers, pal::kRed, 9, 2, 2);
  });
  shot(sheet::kThrowingStar, [&](IndexedImage& c, int f) {
    Mask m = m16();
    // Eight points alternating radius 7 and 2.2 make a four-pointed star; frame 1 is the same star
    // turned 45 degrees.
    const double t = f ? kPi / 4 : 0;
    std::vector<Point> points;
    for (int i = 0; i < 8; ++i) {
      const double a = t + i * kPi / 4, r = i % 2 ? 2.2 : 7;
      points.push_back({8 + r * std::cos(a), 8 + r * std::sin(a)});
    }
    m.Polygon(points);
    paint(c, m, pal::kGrey, 10, 3, 3);
    c.Set(8, 8, pal::Shade(pal::kGrey, 3));
  });
  shot(sheet::kBubble, [&](IndexedImage& c, int f) {
    Mask m = m16();
    // The second circle, passed with false, cuts out the middle, leaving a ring 1.6 pixels thick
    // in both frames.
    m.Circle(8, 8, f ? 5.2 : 5.8).Circle(8, 8, f ? 3.6 : 4.2, false);
    paint(c, m, pal::kSky, 12, 2, 2);
    c.Set(6, 5, pal::kWhite), c.Set(5, 6, pal::kWhite);
  });
  shot(sheet::kSpark, [&](IndexedImage& c, int f) {
    Mask m = m16();
    std::vector<Point> points;
    for (int i = 0; i < 8; ++i) {
      // Frame 1 turns the spark by 22.5 degrees, so its eight points alternate position between
      // frames.
      const double a = (f ? kPi / 8 : 0) + i * kPi / 4, r = i % 2 ? 2.5 : 7;
      points.push_back({8 + r * std::cos(a), 8 + r * std::sin(a)});
    }
    m.Polygon(points);
    paint(c, m, pal::kGold, 13, 2, 3);
    c.Set(8, 8, pal::kWhite);
  });
  shot(sheet::kBullet, [&](IndexedImage& c, int f) {
    Mask m = m16();
    m.Ellipse(8, 8, 4.5, 2.6);
    paint(c, m, pal::kGold, f ? 11 : 9, 3, 3);
  });
  shot(sheet::kLeaf, [&](IndexedImage& c, int f) {
    Mask m = m16();
    if (f) m.Polygon({{2, 10}, {8, 4}, {14, 6}, {8, 12}});
    else m.Polygon({{2, 6}, {8, 4}, {14, 10}, {8, 12}});
    paint(c, m, pal::kGreen, 9, 2, 2);
    Line(c, 3, f ? 10 : 6, 13, f ? 6 : 10, pal::Shade(pal::kGreen, 5));
  });
  shot(sheet::kNote, [&](IndexedImage& c, int f) { DrawIcon(c, 1, f ? 0 : 2, 14, Icon::kNote); });
  shot(sheet::kRock, [&](IndexedImage& c, int f) {
    Mask m = m16();
    if (f) m.Polygon({{3, 5}, {9, 3}, {13, 6}, {13, 11}, {7, 13}, {3, 10}});
    else m.Polygon({{3, 7}, {6, 3}, {12, 4}, {13, 10}, {9, 13}, {4, 12}});
    paint(c, m, pal::kGrey, 8, 3, 3);
  });
  shot(sheet::kBeam, [&](IndexedImage& c, int f) {
    Mask m = m16();
    // The body runs the full 16-pixel width and is taller in frame 1 (y 5-11 against 6-10). The
    // white core also spans the full width, so consecutive cells join into one beam.
    m.Rect(0, f ? 5 : 6, 16, f ? 11 : 10);
    paint(c, m, pal::kSky, 11, 3, 3);
    Mask core = m16();
    core.Rect(0, 7, 16, 9);
    PaintFlat(c, core, pal::kWhite);
  });
  shot(sheet::kHeartShot, [&](IndexedImage& c, int f) { DrawIcon(c, f ? 3 : 2, f ? 3 : 2, f ? 10 : 12, Icon::kHeart); });
  shot(sheet::kPoisonDrop, [&](IndexedImage& c, int f) {
    Mask m = m16();
    m.Circle(8, 9.5, 4.5).Polygon({{3.8, 8}, {8, f ? 1.0 : 2.0}, {12.2, 8}});
    paint(c, m, pal::kLime, 8, 3, 3);
    c.Set(6, 9, pal::kWhite);
  });
  shot(sheet::kBoomerang, [&](IndexedImage& c, int f) {
    Mask m = m16();
    if (f) m.Capsule(3, 3, 8, 8, 1.6).Capsule(8, 8, 3, 13, 1.6);
    else m.Capsule(3, 3, 8, 8, 1.6).Capsule(8, 8, 13, 3, 1.6);
    paint(c, m, pal::kBrown, 9, 3, 2);
  });
  // Unlike the other icon shots, the frame is passed through to DrawIcon.
  shot(sheet::kBombShot, [&](IndexedImage& c, int f) { DrawIcon(c, 1, 1, 14, Icon::kBomb, f); });
  return image;
}

bool WriteStageSheets(const GeneratorOutput& out) {
  // The block sheet is written before the shot sheet, and a failed first write skips the second.
  return WriteIndexedBmp(out.Path("bmp\\Block.bmp"), BlockSheet()) &&
         WriteIndexedBmp(out.Path("bmp\\Shot.bmp"), ShotSheet());
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "bitmaps: blocks and shots", WriteStageSheets);
