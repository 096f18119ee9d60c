/*
 * Draws item icons into a target image at any pixel size, from shapes laid out on a 32-unit design
 * grid. DrawIcon makes a fresh IconPainter for each call, whose scale is size / 32. Each case
 * builds Masks in design units and paints them into the painter's square cell, either shaded along
 * a palette ramp or in one flat index, and adds single pixels with D. Shapes painted later cover
 * earlier ones, so bodies come first and details after. A non-zero frame gives the second frame of
 * an animation, such as a glint, a narrower coin or a smaller heart; at the end the whole cell is
 * outlined and blitted at x, y.
 */
#include "tools/generator/icons.h"

#include <cmath>
#include <vector>

#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/pixel_font.h"

namespace {

class IconPainter {
 public:
  // k_ is the design scale: a 16-pixel icon has k_ 0.5, so design x 22 becomes pixel 11.
  explicit IconPainter(int size) : size_(size), k_(size / 32.0), cell_(size, size) {}

  // Every mask of an icon is made with the cell's size and the scale k_, so all of its shapes are
  // laid out on the 32-unit design grid.
  Mask M() const { return Mask(size_, size_, k_); }
  // The shading radius grows with the scale but never drops below 1: size 16 gives max(1, 1.0) = 1
  // and size 48 gives 3.
  void P(const Mask& m, int ramp, int base, int light = 3, int dark = 3) {
    Shading s;
    s.ramp = ramp;
    s.base = base;
    s.light = light;
    s.dark = dark;
    s.radius = std::max(1.0, 2.0 * k_);
    Paint(cell_, m, s);
  }
  // Flat paints one palette index with no shading; it is used for marks, facets and holes.
  void Flat(const Mask& m, uint8_t index) { PaintFlat(cell_, m, index); }
  // A pixel at a design position (it stays one pixel at every size).
  void D(double x, double y, uint8_t index) { cell_.Set(int(x * k_), int(y * k_), index); }
  // Below 24 pixels only the white centre is drawn. The four gold pixels sit 1.5 design units away
  // and are truncated as well: Glint(22, 9) at size 32 puts them at x 20 and 23 and at y 7 and 10.
  void Glint(double x, double y) {
    D(x, y, pal::kWhite);
    if (size_ >= 24) {
      D(x - 1.5, y, pal::Shade(pal::kGold, 14));
      D(x + 1.5, y, pal::Shade(pal::kGold, 14));
      D(x, y - 1.5, pal::Shade(pal::kGold, 14));
      D(x, y + 1.5, pal::Shade(pal::kGold, 14));
    }
  }
  IndexedImage& Cell() { return cell_; }
  bool Small() const { return size_ < 24; }

 private:
  int size_;
  double k_;
  IndexedImage cell_;
};

// Ten points alternate between the outer and inner radius, π/5 apart, starting straight up from
// the centre and turned by turn. StarPoints(16, 17, 13.5, 5.8, 0) starts with an outer point at
// (16, 3.5), so the star has a tip at the top.
std::vector<Point> StarPoints(double cx, double cy, double outer, double inner, double turn) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + turn + i * kPi / 5;
    const double r = i % 2 ? inner : outer;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

// The body comes first, then a lighter table over its top and a flat, darker facet on the lower
// left; each later shape covers the earlier ones. Frame 1 adds a glint near the top right corner.
void Gem(IconPainter& ip, int ramp, int frame) {
  Mask gem = ip.M();
  gem.Polygon({{9, 9}, {23, 9}, {28, 15}, {16, 28}, {4, 15}});
  ip.P(gem, ramp, 8, 4, 3);
  Mask table = ip.M();
  table.Polygon({{11, 10}, {21, 10}, {23.5, 14.5}, {8.5, 14.5}});
  ip.P(table, ramp, 12, 2, 1);
  Mask facet = ip.M();
  facet.Polygon({{8.5, 15}, {16, 15}, {16, 27}});
  ip.Flat(facet, pal::Shade(ramp, 6));
  if (frame) ip.Glint(22, 9);
}

// The glass body and neck come first. The liquid is then kept within a full-width rect from row 16
// down (15 on frame 1), so its surface rises one unit on frame 1. The cork comes last.
void Potion(IconPainter& ip, int ramp, int frame) {
  Mask glass = ip.M();
  glass.Circle(16, 20, 9).Rect(13, 6, 19, 14);
  ip.P(glass, pal::kSky, 13, 1, 2);
  Mask liquid = ip.M();
  liquid.Circle(16, 20, 7.6).Keep(ip.M().Rect(0, frame ? 15 : 16, 32, 32));
  ip.P(liquid, ramp, 9, 3, 3);
  Mask cork = ip.M();
  cork.Rect(12, 3, 20, 8);
  ip.P(cork, pal::kBrown, 8, 2, 2);
  ip.D(12, 17, pal::kWhite);
  ip.D(12, 18, pal::kWhite);
  if (frame) ip.D(18, 21, pal::Shade(ramp, 14)), ip.D(15, 24, pal::Shade(ramp, 13));
}

// Each outline point is turned about the design centre (16, 16) by the usual rotation. Because y
// grows downward, π/2 turns the tip (28, 16) to (16, 28), pointing down, which is why kArrowUp
// passes −π/2.
void Arrow(IconPainter& ip, double angle) {
  // An arrow pointing right, turned by the angle.
  std::vector<Point> shape = {{5, 13}, {17, 13}, {17, 6}, {28, 16}, {17, 26}, {17, 19}, {5, 19}};
  for (Point& p : shape) {
    const double x = p.x - 16, y = p.y - 16;
    p = {16 + x * std::cos(angle) - y * std::sin(angle), 16 + x * std::sin(angle) + y * std::cos(angle)};
  }
  Mask m = ip.M();
  m.Polygon(shape);
  ip.P(m, pal::kGold, 11, 3, 3);
}

}  // namespace

// frame is only tested for zero or non-zero. The switch has no default, so an Icon without a case
// draws no shape, and only the outline and blit happen.
void DrawIcon(IndexedImage& image, int x, int y, int size, Icon icon, int frame) {
  IconPainter ip(size);
  switch (icon) {
    case Icon::kCoin: {
      // Frame 1 squeezes the coin to rx 4.5 from 10. The inner ellipse follows at 0.65 of rx (6.5,
      // or about 2.9), while the mark stays the same.
      const double rx = frame ? 4.5 : 10;
      Mask coin = ip.M();
      coin.Ellipse(16, 16, rx, 11.5);
      ip.P(coin, pal::kGold, 10, 4, 4);
      Mask inner = ip.M();
      inner.Ellipse(16, 16, rx * 0.65, 8);
      ip.Flat(inner, pal::Shade(pal::kGold, 8));
      Mask mark = ip.M();
      mark.Rect(15, 11, 17, 21);
      ip.Flat(mark, pal::Shade(pal::kGold, 13));
      break;
    }
    case Icon::kRedGem: Gem(ip, pal::kRed, frame); break;
    case Icon::kBlueGem: Gem(ip, pal::kBlue, frame); break;
    case Icon::kGreenGem: Gem(ip, pal::kGreen, frame); break;
    case Icon::kHeart: {
      // Frame 1 scales the lobes' spread, their radius and the tip's depth by 0.86: the lobes sit
      // at 11.7 and 20.3 with a radius of about 5.7, and the tip is at 14.5 + 11.18 = 25.68.
      const double s = frame ? 0.86 : 1.0;
      Mask heart = ip.M();
      heart.Circle(16 - 5 * s, 12.5, 6.6 * s).Circle(16 + 5 * s, 12.5, 6.6 * s);
      heart.Polygon({{16 - 11.3 * s, 14.5}, {16 + 11.3 * s, 14.5}, {16, 14.5 + 13 * s}});
      ip.P(heart, pal::kRed, 9, 4, 3);
      ip.D(10, 10, pal::kWhite);
      break;
    }
    case Icon::kExtraLife: {
      Mask head = ip.M();
      // Small sizes get a larger head placed lower, with the hair line and eyes moved down to
      // match; the label is then left out.
      head.Circle(16, ip.Small() ? 17 : 14, ip.Small() ? 12 : 10);
      ip.P(head, pal::kSkin, 11, 2, 3);
      Mask hair = ip.M();
      // The hair is every point above a line that falls to the right, passing y 10 (12 when small)
      // at x 6; Keep then clips it to the head.
      hair.Shape([&](double px, double py) { return py < (ip.Small() ? 12 : 10) + 0.35 * (px - 6); }, true);
      hair.Keep(head);
      ip.P(hair, pal::kBrown, 5, 3, 2);
      const double ey = ip.Small() ? 18 : 15;
      ip.D(11, ey, pal::kLineNavy), ip.D(11, ey + 1.6, pal::kLineNavy);
      ip.D(18, ey, pal::kLineNavy), ip.D(18, ey + 1.6, pal::kLineNavy);
      // The label is a separate 17 × 11 image blitted at pixel (8, 21) of the cell, not at a
      // design position, so it keeps the same size at every icon size of 24 or more. Frame 1 turns
      // its text gold.
      if (!ip.Small()) {
        IndexedImage& c = ip.Cell();
        IndexedImage word(17, 11);
        DrawSmallText(word, 1, 1, "1UP", frame ? pal::Shade(pal::kGold, 14) : pal::kWhite);
        Outline(word, 0, 0, 17, 11, pal::Shade(pal::kGreen, 1));
        c.Blit(word, 8, 21);
      }
      break;
    }
    case Icon::kRedPotion: Potion(ip, pal::kRed, frame); break;
    case Icon::kBluePotion: Potion(ip, pal::kBlue, frame); break;
    case Icon::kKey: {
      Mask key = ip.M();
      // A Circle given false removes its area from the mask, as in the ring and square below; here
      // it opens the bow's hole before the stem and the two teeth are added.
      key.Circle(9.5, 16, 6.5).Circle(9.5, 16, 3, false);
      key.Capsule(15, 16, 28, 16, 2);
      key.Rect(21, 16, 24, 22).Rect(25, 16, 28, 21);
      ip.P(key, pal::kGold, 10, 3, 3);
      if (frame) ip.Glint(8, 9);
      break;
    }
    case Icon::kStar: {
      Mask star = ip.M();
      star.Polygon(StarPoints(16, 17, 13.5, 5.8, 0));
      ip.P(star, pal::kGold, 11, 3, 3);
      ip.D(14, 14, pal::kLineBrown), ip.D(14, 16, pal::kLineBrown);
      ip.D(18, 14, pal::kLineBrown), ip.D(18, 16, pal::kLineBrown);
      if (frame) ip.Glint(25, 6);
      break;
    }
    case Icon::kApple: {
      Mask apple = ip.M();
      apple.Circle(12, 19, 8.5).Circle(20, 19, 8.5);
      ip.P(apple, pal::kRed, 8, 4, 3);
      Mask stem = ip.M();
      stem.Capsule(16, 12, 17, 5, 1.2);
      ip.P(stem, pal::kBrown, 4, 1, 1);
      Mask leaf = ip.M();
      leaf.Ellipse(21.5, 7.5, 4.5, 2.2);
      ip.P(leaf, pal::kGreen, 8, 2, 2);
      if (frame) ip.Glint(10, 14);
      break;
    }
    case Icon::kCherries: {
      Mask stems = ip.M();
      stems.Capsule(10, 21, 17, 6, 1).Capsule(21, 22, 17, 6, 1);
      ip.P(stems, pal::kGreen, 6, 1, 1);
      Mask fruit = ip.M();
      fruit.Circle(9.5, 22, 6).Circle(21.5, 23, 6);
      ip.P(fruit, pal::kRed, 8, 4, 3);
      Mask leaf = ip.M();
      leaf.Ellipse(21, 6, 4, 2);
      ip.P(leaf, pal::kGreen, 9, 2, 2);
      ip.D(7, 19, pal::kWhite), ip.D(19, 20, pal::kWhite);
      if (frame) ip.Glint(26, 14);
      break;
    }
    case Icon::kClock: {
      Mask rim = ip.M();
      rim.Circle(16, 17, 12.5);
      ip.P(rim, pal::kGold, 9, 3, 3);
      Mask face = ip.M();
      face.Circle(16, 17, 9.5);
      ip.P(face, pal::kGrey, 14, 1, 2);
      Mask hands = ip.M();
      hands.Capsule(16, 17, 16, 10, 1);
      // The long hand always points up; frame 1 moves the short hand from pointing right to
      // pointing down-left.
      if (frame) hands.Capsule(16, 17, 11, 20, 1);
      else hands.Capsule(16, 17, 21.5, 17, 1);
      ip.Flat(hands, pal::kLineNavy);
      Mask knob = ip.M();
      knob.Rect(14, 1, 18, 5);
      ip.P(knob, pal::kGold, 8, 2, 2);
      break;
    }
    case Icon::kShield: {
      Mask shield = ip.M();
      shield.Polygon({{5, 5}, {27, 5}, {27, 15}, {16, 29}, {5, 15}});
      ip.P(shield, pal::kBlue, 8, 4, 3);
      Mask emblem = ip.M();
      emblem.Rect(14, 8, 18, 24).Rect(9, 12, 23, 16);
      ip.P(emblem, pal::kGold, 11, 2, 2);
      if (frame) ip.Glint(9, 8);
      break;
    }
    case Icon::kBoots: {
      Mask wing = ip.M();
      wing.Polygon({{18, 8}, {29, 4}, {27, 9}, {30, 10}, {24, 15}, {18, 14}});
      ip.P(wing, pal::kGrey, 14, 1, 2);
      Mask boot = ip.M();
      boot.Rect(11, 6, 20, 22).Ellipse(12, 24, 9, 4.5);
      // The false Rect removes everything from row 27 down, flattening the bottom of the sole's
      // ellipse.
      boot.Rect(0, 27, 32, 32, false);
      ip.P(boot, pal::kBrown, 8, 3, 3);
      Mask cuff = ip.M();
      cuff.Rect(10, 5, 21, 9);
      ip.P(cuff, pal::kBrown, 11, 2, 2);
      if (frame) ip.Glint(6, 16);
      break;
    }
    case Icon::kBomb: {
      Mask bomb = ip.M();
      bomb.Circle(14.5, 19, 10.5);
      ip.P(bomb, pal::kBlue, 3, 4, 2);
      Mask cap = ip.M();
      cap.Rect(17, 7, 23, 12);
      ip.P(cap, pal::kGrey, 8, 2, 2);
      Mask fuse = ip.M();
      fuse.Capsule(20, 8, 24, 4, 1);
      ip.P(fuse, pal::kBrown, 9, 1, 1);
      Mask spark = ip.M();
      // Frame 1 makes the spark larger (outer radius 4.5 instead of 3.5), turns it by 0.3 and
      // paints it red instead of gold.
      spark.Polygon(StarPoints(26, 3.5, frame ? 4.5 : 3.5, 1.6, frame ? 0.3 : 0));
      ip.Flat(spark, pal::Shade(frame ? pal::kRed : pal::kGold, 12));
      ip.D(10, 13, pal::kWhite);
      break;
    }
    case Icon::kChest: {
      Mask box = ip.M();
      box.Rect(4, 14, 28, 28);
      ip.P(box, pal::kBrown, 7, 2, 3);
      Mask lid = ip.M();
      // The dome is the upper half of the ellipse, with the rows below 14 removed. The rect from
      // row 11 to 15 joins it to the box.
      lid.Ellipse(16, 14, 12, 6).Rect(0, 14, 32, 32, false).Rect(4, 11, 28, 15);
      ip.P(lid, pal::kBrown, 9, 3, 2);
      Mask bands = ip.M();
      // Mask(box) is a copy, so Add joins the lid to it without changing box. The bands are then
      // kept only where the box or the lid are.
      bands.Rect(7, 8, 10, 28).Rect(22, 8, 25, 28).Keep(Mask(box).Add(lid));
      ip.P(bands, pal::kGold, 9, 2, 2);
      Mask lock = ip.M();
      lock.Rect(14, 13, 18, 19);
      ip.P(lock, pal::kGold, 12, 2, 2);
      if (frame) ip.Glint(25, 6);
      break;
    }
    case Icon::kCrown: {
      Mask crown = ip.M();
      crown.Polygon({{4, 11}, {10, 17}, {16, 7}, {22, 17}, {28, 11}, {26, 25}, {6, 25}});
      ip.P(crown, pal::kGold, 10, 4, 3);
      Mask band = ip.M();
      band.Rect(6, 21, 26, 25);
      ip.P(band, pal::kGold, 7, 2, 2);
      for (double gx : {10.0, 16.0, 22.0}) ip.D(gx, 22.5, pal::Shade(pal::kRed, 9));
      if (frame) ip.Glint(16, 4);
      break;
    }
    case Icon::kMushroom: {
      Mask stalk = ip.M();
      stalk.Rect(12, 15, 21, 28).Ellipse(16.5, 28, 5, 2);
      ip.P(stalk, pal::kSkin, 13, 1, 3);
      Mask cap = ip.M();
      // Cutting the cap below row 17 leaves its dome over the stalk. Each spot is kept inside the
      // cap, so none spills past its edge.
      cap.Ellipse(16, 16, 13, 10).Rect(0, 17, 32, 32, false);
      ip.P(cap, pal::kBrown, 9, 4, 3);
      for (const Point& spot : std::vector<Point>{{10, 11}, {17, 9}, {23, 13}}) {
        Mask m = ip.M();
        m.Circle(spot.x, spot.y, 2.2).Keep(cap);
        ip.Flat(m, pal::Shade(pal::kSkin, 14));
      }
      if (frame) ip.Glint(26, 6);
      break;
    }
    case Icon::kScroll: {
      Mask paper = ip.M();
      paper.Rect(8, 7, 24, 25);
      ip.P(paper, pal::kSkin, 13, 1, 2);
      Mask rolls = ip.M();
      rolls.Capsule(6, 7, 26, 7, 2.6).Capsule(6, 25, 26, 25, 2.6);
      ip.P(rolls, pal::kSkin, 11, 2, 3);
      // The text lines sit at rows 12, 16 and 20; the last one ends at 17 instead of 21.
      for (int ly = 12; ly <= 20; ly += 4) {
        for (int lx = 11; lx <= (ly == 20 ? 17 : 21); ++lx) ip.D(lx, ly, pal::Shade(pal::kBrown, 5));
      }
      Mask seal = ip.M();
      seal.Circle(22, 22, 3);
      ip.P(seal, pal::kRed, 8, 2, 2);
      if (frame) ip.Glint(5, 14);
      break;
    }
    case Icon::kArrowUp: Arrow(ip, -kPi / 2); break;
    case Icon::kArrowDown: Arrow(ip, kPi / 2); break;
    case Icon::kArrowLeft: Arrow(ip, kPi); break;
    case Icon::kArrowRight: Arrow(ip, 0); break;
    case Icon::kRing: {
      Mask ring = ip.M();
      ring.Circle(16, 16, 12).Circle(16, 16, 7, false);
      ip.P(ring, pal::kRed, 9, 3, 3);
      break;
    }
    case Icon::kCross: {
      Mask cross = ip.M();
      cross.Capsule(7, 7, 25, 25, 3.4).Capsule(25, 7, 7, 25, 3.4);
      ip.P(cross, pal::kBlue, 9, 3, 3);
      break;
    }
    case Icon::kTriangle: {
      Mask tri = ip.M();
      tri.Polygon({{16, 4}, {29, 27}, {3, 27}}).Polygon({{16, 12}, {23, 23.5}, {9, 23.5}}, false);
      ip.P(tri, pal::kGreen, 9, 3, 3);
      break;
    }
    case Icon::kSquare: {
      Mask square = ip.M();
      square.Rect(5, 5, 27, 27).Rect(10, 10, 22, 22, false);
      ip.P(square, pal::kViolet, 9, 3, 3);
      break;
    }
    case Icon::kNote: {
      Mask note = ip.M();
      note.Ellipse(10.5, 24, 5.5, 4.2).Rect(14, 5, 17, 24);
      note.Polygon({{17, 5}, {26, 10}, {26, 15}, {17, 10}});
      ip.P(note, pal::kViolet, 8, 3, 3);
      break;
    }
    case Icon::kDrop: {
      Mask drop = ip.M();
      drop.Circle(16, 19, 9).Polygon({{8.3, 15.5}, {16, 2}, {23.7, 15.5}});
      ip.P(drop, pal::kSky, 9, 4, 3);
      ip.D(12, 18, pal::kWhite), ip.D(12, 20, pal::kWhite);
      break;
    }
    case Icon::kSun: {
      Mask rays = ip.M();
      // Two five-point stars turned π/5 apart put each outer point of one where the other has an
      // inner point, which gives ten rays behind the disc.
      rays.Polygon(StarPoints(16, 16, 15, 8, 0)).Polygon(StarPoints(16, 16, 15, 8, kPi / 5));
      ip.P(rays, pal::kGold, 12, 2, 3);
      Mask sun = ip.M();
      sun.Circle(16, 16, 8.5);
      ip.P(sun, pal::kRed, 11, 3, 2);
      break;
    }
    case Icon::kMoon: {
      Mask moon = ip.M();
      // The cut circle is shifted up and to the right, which leaves a crescent open toward the top
      // right.
      moon.Circle(15, 16, 12).Circle(21, 12, 10, false);
      ip.P(moon, pal::kGold, 13, 2, 4);
      break;
    }
    case Icon::kFlower: {
      Mask petals = ip.M();
      // Five petals sit 2π/5 apart on a radius of 7.5 around the centre, the first straight up.
      for (int i = 0; i < 5; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 5;
        petals.Circle(16 + 7.5 * std::cos(a), 16 + 7.5 * std::sin(a), 5.4);
      }
      ip.P(petals, pal::kPink, 11, 3, 3);
      Mask heart = ip.M();
      heart.Circle(16, 16, 4.2);
      ip.P(heart, pal::kGold, 11, 2, 2);
      break;
    }
    case Icon::kSkull: {
      Mask skull = ip.M();
      skull.Circle(16, 13, 11).Rect(10, 18, 23, 28);
      ip.P(skull, pal::kGrey, 14, 1, 3);
      Mask holes = ip.M();
      holes.Circle(11.5, 14, 3.3).Circle(20.5, 14, 3.3).Polygon({{16, 17}, {14, 21}, {18, 21}});
      holes.Rect(13, 24, 14, 28).Rect(18, 24, 19, 28);
      ip.Flat(holes, pal::Shade(pal::kGrey, 2));
      break;
    }
    case Icon::kSmile: {
      Mask face = ip.M();
      face.Circle(16, 16, 13);
      ip.P(face, pal::kGold, 12, 2, 3);
      Mask features = ip.M();
      features.Ellipse(11.5, 12, 2, 3.2).Ellipse(20.5, 12, 2, 3.2);
      // The mouth is a disc minus the same disc raised by 2.5, minus everything above row 17,
      // which leaves a thin lower arc.
      features.Circle(16, 17, 8.5).Circle(16, 14.5, 8.5, false).Rect(0, 0, 32, 17, false);
      ip.Flat(features, pal::kLineBrown);
      break;
    }
    case Icon::kBolt: {
      Mask bolt = ip.M();
      bolt.Polygon({{19, 2}, {7, 18}, {15, 18}, {11, 30}, {25, 12}, {17, 12}});
      ip.P(bolt, pal::kGold, 12, 2, 3);
      break;
    }
    case Icon::kNoEntry: {
      Mask sign = ip.M();
      sign.Circle(16, 16, 13).Circle(16, 16, 9, false).Capsule(9.5, 9.5, 22.5, 22.5, 2.4);
      ip.P(sign, pal::kRed, 9, 3, 3);
      break;
    }
    case Icon::kSpring: {
      Mask coil = ip.M();
      // Three slanted capsules, each 5 rows above the last: the left ends are at 25, 20 and 15 and
      // the right ends at 22, 17 and 12.
      for (int i = 0; i < 3; ++i) coil.Capsule(8, 25 - i * 5, 24, 22 - i * 5, 1.6);
      ip.P(coil, pal::kGrey, 11, 2, 3);
      Mask top = ip.M();
      top.Rect(6, 6, 26, 10);
      ip.P(top, pal::kRed, 9, 2, 2);
      Mask bottom = ip.M();
      bottom.Rect(6, 26, 26, 29);
      ip.P(bottom, pal::kGrey, 6, 2, 2);
      break;
    }
    case Icon::kLock: {
      Mask shackle = ip.M();
      // A ring with everything below row 13 cut away leaves the arch. The two legs then reach row
      // 16, into the body that starts at row 15.
      shackle.Circle(16, 12, 8).Circle(16, 12, 4.5, false).Rect(0, 13, 32, 32, false);
      shackle.Rect(8, 12, 11, 16).Rect(21, 12, 24, 16);
      ip.P(shackle, pal::kGrey, 11, 2, 3);
      Mask body = ip.M();
      body.Rect(6, 15, 26, 29);
      ip.P(body, pal::kGold, 10, 3, 3);
      Mask hole = ip.M();
      hole.Circle(16, 20, 2).Rect(15, 20, 17, 25);
      ip.Flat(hole, pal::kLineBrown);
      break;
    }
    case Icon::kFastArrows:
    case Icon::kSlowArrows: {
      const bool fast = icon == Icon::kFastArrows;
      Mask arrows = ip.M();
      // Two chevrons sit 11 units apart. The fast ones point right, with tips at x 16 and 27; the
      // slow ones point left, with tips at x 4 and 15.
      for (double ox : {0.0, 11.0}) {
        if (fast) arrows.Polygon({{4 + ox, 6}, {16 + ox, 16}, {4 + ox, 26}, {4 + ox, 20}, {9 + ox, 16}, {4 + ox, 12}});
        else arrows.Polygon({{16 + ox, 6}, {4 + ox, 16}, {16 + ox, 26}, {16 + ox, 20}, {11 + ox, 16}, {16 + ox, 12}});
      }
      ip.P(arrows, fast ? pal::kGreen : pal::kSky, 10, 3, 3);
      break;
    }
    case Icon::kGift: {
      Mask box = ip.M();
      box.Rect(5, 13, 27, 28);
      ip.P(box, pal::kPink, 9, 2, 3);
      Mask ribbon = ip.M();
      ribbon.Rect(14, 9, 18, 28).Rect(4, 10, 28, 14);
      ribbon.Ellipse(11, 7, 4.5, 3).Ellipse(21, 7, 4.5, 3);
      ip.P(ribbon, pal::kGold, 11, 2, 2);
      break;
    }
    case Icon::kTrophy: {
      Mask cup = ip.M();
      // Cutting everything above row 8 opens the bowl's top. The handles are rings beside it,
      // followed by the stem and the base.
      cup.Ellipse(16, 9, 10, 3).Ellipse(16, 11, 9, 9).Rect(0, 0, 32, 8, false);
      cup.Circle(6, 12, 4).Circle(6, 12, 2, false).Circle(26, 12, 4).Circle(26, 12, 2, false);
      cup.Rect(14, 18, 18, 24).Rect(9, 24, 23, 28);
      ip.P(cup, pal::kGold, 10, 4, 3);
      break;
    }
    case Icon::kFlag: {
      Mask pole = ip.M();
      pole.Rect(7, 3, 10, 30);
      ip.P(pole, pal::kGrey, 10, 2, 2);
      Mask flag = ip.M();
      flag.Polygon({{10, 4}, {27, 9}, {10, 16}});
      ip.P(flag, pal::kRed, 9, 2, 2);
      break;
    }
  }
  // The outline covers the whole size × size cell after every shape is painted; then the cell is
  // blitted to x, y of the target.
  Outline(ip.Cell(), 0, 0, size, size);
  image.Blit(ip.Cell(), x, y);
}
