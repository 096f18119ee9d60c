// The character sheets (bmp\Character1.bmp to bmp\Character8.bmp): a hero, a second
// player and a set of enemies, drawn facing left from shapes.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/generator/bitmaps.h"
#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Each frame is a square cell of this many pixels, placed on the sheet at column * kCell, row *
// kCell.
constexpr int kCell = 32;
// Columns per sheet row. The sheet is kFrames * kCell = 640 pixels wide.
constexpr int kFrames = 20;
// Rows per sheet, giving a 480-pixel-tall sheet. Characters() names only twelve rows, so any row
// it does not list keeps whatever the new image held.
constexpr int kRows = 15;

// Every shape in this file is built on a fresh mask the size of one cell, so masks and cells share
// coordinates.
Mask NewMask() { return Mask(kCell, kCell); }

void Dot(IndexedImage& cell, int x, int y, uint8_t index) { cell.Set(x, y, index); }

// ---------------------------------------------------------------------------------------
// People: one figure drawn in poses.

struct Limb {
  // A limb is two segments joined at b. LimbMask draws a capsule from a to b and another from b to
  // c.
  Point a, b, c;  // shoulder or hip, elbow or knee, hand or foot
};

// A person's colours as ramp and shade pairs. The defaults are the hero's look; other people copy
// this and change fields.
struct Look {
  int skin = pal::kSkin, skinShade = 11;
  int hair = pal::kBrown, hairShade = 5;
  int tunic = pal::kBlue, tunicShade = 8;
  int legs = pal::kBlue, legsShade = 3;
  int boots = pal::kBrown, bootsShade = 4;
  int scarf = pal::kRed, scarfShade = 8;  // scarf ramp, or -1 for none
  enum Head { kHair, kHelmet, kHat } head = kHair;
};

// The defaults are the standing pose. PersonPose overrides them per frame, and any frame it does
// not list keeps this pose.
struct Pose {
  int bob = 0;  // body lowered by this many pixels (feet stay)
  Limb frontArm{{13.5, 19.5}, {12.8, 22}, {12.4, 24.2}};
  Limb backArm{{18.5, 19.5}, {19.3, 22}, {19.8, 24.2}};
  Limb frontLeg{{14, 25.5}, {13.7, 27.5}, {13.5, 29.2}};
  Limb backLeg{{17.6, 25.5}, {17.8, 27.5}, {18.1, 29.2}};
  enum Face { kOpen, kHurt, kClosed, kHappy } face = kOpen;
  double wave = 0;  // scarf tail lift
};

// Each joint gets its own vertical offset so the body can sink while the feet stay put. DrawArm
// moves all three joints by bob, while DrawLeg moves the hip fully, the knee half and the foot not
// at all.
Mask LimbMask(const Limb& limb, double r, double hipBob, double kneeBob, double footBob) {
  Mask m = NewMask();
  m.Capsule(limb.a.x, limb.a.y + hipBob, limb.b.x, limb.b.y + kneeBob, r);
  m.Capsule(limb.b.x, limb.b.y + kneeBob, limb.c.x, limb.c.y + footBob, r);
  return m;
}

// dim lowers every shade by that amount, and DrawPerson passes 2 for the back leg so it reads as
// further away. With bob 3 (the down pose) the hip drops 3 pixels, the knee 1.5 and the foot 0, so
// the knee bends.
void DrawLeg(IndexedImage& cell, const Look& look, const Limb& leg, int bob, int dim) {
  PaintShaded(cell, LimbMask(leg, 1.6, bob, bob * 0.5, 0), look.legs, look.legsShade - dim, 2, 2);
  Mask boot = NewMask();
  // The boot ellipse sits one pixel ahead of the foot (toward the left, the facing side), and the
  // rectangle squares off the ankle above it.
  boot.Ellipse(leg.c.x - 1.0, leg.c.y + 0.4, 2.7, 1.7);
  boot.Rect(int(leg.c.x - 1.5), int(leg.c.y - 1.5), int(leg.c.x + 1.5), int(leg.c.y + 0.5));
  PaintShaded(cell, boot, look.boots, look.bootsShade - dim, 3, 2);
}

void DrawArm(IndexedImage& cell, const Look& look, const Limb& arm, int bob, int dim, bool front) {
  // The hand circle is centred on the limb's end point, also lowered by bob, so it caps the
  // sleeve.
  const Mask sleeve = LimbMask(arm, 1.4, bob, bob, bob);
  PaintShaded(cell, sleeve, look.tunic, look.tunicShade - dim, 2, 2);
  Mask hand = NewMask();
  hand.Circle(arm.c.x, arm.c.y + bob, 1.7);
  PaintShaded(cell, hand, look.skin, look.skinShade - dim, 1, 2);
  // InnerLine is run on the union of sleeve and hand, so one line follows the whole front arm
  // where it crosses the body. The back arm gets none.
  if (front) {
    Mask both = sleeve;
    both.Add(hand);
    InnerLine(cell, both, pal::Shade(look.tunic, 1));
  }
}

void DrawHead(IndexedImage& cell, const Look& look, const Pose& p) {
  // Every y coordinate in the head adds b, so the head sinks and rises with the body pose.
  const double b = p.bob;
  const double cx = 15.5, cy = 11.5 + b;
  Mask head = NewMask();
  head.Circle(cx, cy, 7.4);
  PaintShaded(cell, head, look.skin, look.skinShade, 2, 3);
  Mask hair = NewMask();
  if (look.head == Look::kHair) {
    // A fringe sloping down to the back of the head, and a tuft behind.
    hair.Shape([&](double x, double y) { return y < 8.3 + b + 0.32 * (x - 8) || x > 19.6; }, true);
    // Keep runs before the tuft and fringe are added, so only the cap shape is trimmed to the
    // skull and the tuft and fringe can stick out past it.
    hair.Keep(head);
    hair.Polygon({{19, 4.5 + b}, {25.5, 6 + b}, {22.5, 9.5 + b}, {25, 12 + b}, {20.5, 13 + b}},
                 true);
    Mask fringe = NewMask();
    fringe.Polygon({{8.5, 8.5 + b}, {12, 6 + b}, {11.5, 10.5 + b}}, true);
    hair.Add(fringe);
  } else if (look.head == Look::kHelmet) {
    hair.Shape([&](double x, double y) { return y < 10.5 + b || x > 18.5; }, true);
    // The helmet is trimmed to the head joined with a slightly larger circle raised half a pixel,
    // so it sits a little proud of the skull.
    hair.Keep(Mask(head).Add(NewMask().Circle(cx, cy - 0.5, 7.8)));
    hair.Polygon({{14, 3.5 + b}, {17, 0.5 + b}, {18, 4 + b}}, true);  // crest
  } else {
    hair.Shape([&](double x, double y) { return y < 8.5 + b || x > 20; }, true);
    // The crown and brim are added after the trim so they can reach beyond the head outline. The
    // brim is 10.5 wide.
    hair.Keep(head);
    hair.Ellipse(15.5, 6 + b, 6.5, 4.2);              // crown
    hair.Ellipse(15, 8.5 + b, 10.5, 1.6);             // brim
  }
  // The hair mask is painted after the skin so it covers the top of the head in all three head
  // types.
  PaintShaded(cell, hair, look.hair, look.hairShade, 3, 2);
  if (look.head == Look::kHelmet) {
    // The visor is one dark row across the face side of the helmet at int(12 + b), drawn over the
    // painted helmet.
    for (int x = 8; x <= 16; ++x) Dot(cell, x, int(12 + b), pal::Shade(look.hair, 2));  // visor
  }
  // Eyes look left; the far eye sits nearer the edge of the face.
  const uint8_t ink = pal::kLineNavy;
  // The eye row follows the bob. For example, the jump pose has bob -2, giving ey = 9.
  const int ey = int(11 + b);
  switch (p.face) {
    case Pose::kOpen:
      // Each open eye is two pixels tall, at columns 10 and 14. The extra dot above the near eye
      // uses skin shade 4.
      for (int x : {10, 14}) Dot(cell, x, ey, ink), Dot(cell, x, ey + 1, ink);
      Dot(cell, 14, ey - 1, pal::Shade(look.skin, 4));
      break;
    case Pose::kHurt:
      for (int x : {10, 14}) {
        // The hurt eyes are three pixels bending toward the back: top and bottom at x - 1 and the
        // middle at x.
        Dot(cell, x - 1, ey - 1, ink), Dot(cell, x, ey, ink), Dot(cell, x - 1, ey + 1, ink);
      }
      break;
    case Pose::kClosed:
      for (int x : {10, 14}) Dot(cell, x - 1, ey + 1, ink), Dot(cell, x, ey + 1, ink);
      break;
    case Pose::kHappy:
      for (int x : {10, 14}) {
        // The happy eyes form an arch: outer pixels one row lower than the centre.
        Dot(cell, x - 1, ey + 1, ink), Dot(cell, x, ey, ink), Dot(cell, x + 1, ey + 1, ink);
      }
      break;
  }
  // The cheek dot is skipped for the helmet, whose visor row covers that part of the face.
  if (look.head != Look::kHelmet) Dot(cell, 9, ey + 3, pal::Shade(pal::kPink, 10));
}

// Parts are painted back to front, and later paint covers earlier paint. The order is back arm,
// back leg, tunic, belt, scarf tail, front leg, head, scarf knot and front arm, with the outline
// last. Reordering them changes which limb overlaps which.
IndexedImage DrawPerson(const Look& look, const Pose& p) {
  IndexedImage cell(kCell, kCell);
  const double b = p.bob;
  // The back arm and back leg pass dim 2, so they are two shades darker than the front ones.
  DrawArm(cell, look, p.backArm, b, 2, false);
  DrawLeg(cell, look, p.backLeg, b, 2);
  // Tunic: a rounded body flaring a little at the hem, with a belt.
  Mask body = NewMask();
  body.Ellipse(16.3, 22.2 + b, 4.7, 4.4);
  body.Polygon({{12, 22 + b}, {21, 22 + b}, {21.8, 26.6 + b}, {11.2, 26.6 + b}}, true);
  PaintShaded(cell, body, look.tunic, look.tunicShade, 3, 3);
  // The belt is row 24 + b, painted only where the tunic mask is set, so its length follows the
  // body shape. Column 15 uses brown shade 12 for the buckle, and the rest uses shade 4.
  for (int x = 11; x <= 22; ++x) {
    if (body.Get(x, 24 + b)) Dot(cell, x, 24 + b, pal::Shade(pal::kBrown, x == 15 ? 12 : 4));
  }
  // A scarf value of -1 turns off both the tail and the knot.
  if (look.scarf >= 0) {
    Mask tail = NewMask();
    // wave lifts the tail points by different amounts: 1×, 1.5× at the tip and 0.5×. With wave 2
    // the tip rises 3 pixels and the lower edge 1. Negative waves, as in walk 2 and the down pose,
    // droop it.
    tail.Polygon({{18, 17.5 + b}, {24.5, 17 + b - p.wave}, {27, 19.5 + b - p.wave * 1.5},
                  {24, 20 + b - p.wave * 0.5}, {18.5, 20.5 + b}},
                 true);
    PaintShaded(cell, tail, look.scarf, look.scarfShade - 1, 2, 2);
  }
  DrawLeg(cell, look, p.frontLeg, b, 0);
  DrawHead(cell, look, p);
  // The knot is painted after the head so it sits over the chin.
  if (look.scarf >= 0) {
    Mask scarf = NewMask();
    scarf.Ellipse(16, 18.8 + b, 5.3, 1.9);
    PaintShaded(cell, scarf, look.scarf, look.scarfShade, 3, 2);
  }
  DrawArm(cell, look, p.frontArm, b, 0, true);
  // The outline runs over the whole cell after every part is painted, so it wraps the finished
  // figure.
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

// The poses of the frames a person has.
Pose PersonPose(int frame) {
  Pose p;
  // Only the legs, arms, bob, face and wave change here. The jump and hurt poses raise the body
  // with negative bob, and the down pose lowers it by 3. Cheer keeps the standing legs.
  switch (frame) {
    case sheet::kWalk1:
      p.bob = 1;
      p.frontLeg = {{14, 25.5}, {12.2, 27.5}, {10.6, 29.2}};
      p.backLeg = {{17.6, 25.5}, {19.2, 27.4}, {20.8, 29.2}};
      p.frontArm = {{13.5, 19.5}, {14.8, 22}, {16.2, 23.6}};
      p.backArm = {{18.5, 19.5}, {17.2, 22}, {15.6, 23.4}};
      p.wave = 1;
      break;
    case sheet::kWalk2:
      p.bob = 1;
      p.frontLeg = {{14, 25.5}, {15.8, 27.4}, {18.6, 29.2}};
      p.backLeg = {{17.6, 25.5}, {15.4, 27.5}, {12.8, 29.2}};
      p.frontArm = {{13.5, 19.5}, {11.6, 21.5}, {9.8, 22.8}};
      p.backArm = {{18.5, 19.5}, {20.4, 21.6}, {22.2, 22.8}};
      p.wave = -1;
      break;
    case sheet::kJump:
      p.bob = -2;
      p.frontLeg = {{14, 25.5}, {11, 25.8}, {11.8, 28.8}};
      p.backLeg = {{17.6, 25.5}, {19, 28}, {21.2, 30}};
      p.frontArm = {{13.5, 19.5}, {11, 21}, {8.6, 19.6}};
      p.backArm = {{18.5, 19.5}, {20.6, 16.8}, {22.4, 13.6}};
      p.wave = 2.5;
      break;
    case sheet::kAttack:
      p.frontLeg = {{14, 25.5}, {12.2, 27.5}, {10.8, 29.2}};
      p.backLeg = {{17.6, 25.5}, {19.2, 27.4}, {20.8, 29.2}};
      p.frontArm = {{13.5, 19.5}, {10.5, 20}, {7, 20}};
      p.backArm = {{18.5, 19.5}, {20.6, 21}, {22.4, 22.4}};
      p.wave = 2;
      break;
    case sheet::kHurt:
      p.bob = -1;
      p.face = Pose::kHurt;
      p.frontArm = {{13.5, 19.5}, {16, 21.2}, {19, 22.6}};
      p.backArm = {{18.5, 19.5}, {21.2, 18.8}, {24, 17.6}};
      p.frontLeg = {{14, 25.5}, {14.5, 27.5}, {15, 29.2}};
      p.backLeg = {{17.6, 25.5}, {19, 27.5}, {20.5, 29.2}};
      p.wave = 3;
      break;
    case sheet::kDown:
      p.bob = 3;
      p.face = Pose::kClosed;
      p.frontLeg = {{14, 25.5}, {10.5, 26.5}, {11.5, 29.2}};
      p.backLeg = {{17.6, 25.5}, {14.5, 26.8}, {15.5, 29.2}};
      p.frontArm = {{13.5, 19.5}, {12.5, 22}, {11.5, 23.5}};
      p.backArm = {{18.5, 19.5}, {19.5, 22}, {20, 23.5}};
      p.wave = -1;
      break;
    case sheet::kCheer:
      p.bob = -1;
      p.face = Pose::kHappy;
      p.frontArm = {{13.5, 19.5}, {11.4, 21.2}, {9.4, 20.2}};
      p.backArm = {{18.5, 19.5}, {21, 16.2}, {22.4, 12.6}};
      p.wave = 2;
      break;
    default:
      break;
  }
  return p;
}

// ---------------------------------------------------------------------------------------
// Creatures. Each draws one of the frames stand, walk 1, walk 2, jump.

using CreatureFn = std::function<IndexedImage(int frame)>;

// The eye is two pixels wide with the pupil at the lower left, so it looks left like the figures.
// With big set, it gains a white row above and a second pupil row below, making a two-pixel-tall
// pupil.
void Eye(IndexedImage& cell, int x, int y, bool big = false) {
  Dot(cell, x, y, pal::kWhite), Dot(cell, x + 1, y, pal::kWhite);
  Dot(cell, x, y + 1, pal::kLineNavy), Dot(cell, x + 1, y + 1, pal::kWhite);
  if (big) {
    Dot(cell, x, y + 2, pal::kLineNavy), Dot(cell, x + 1, y + 2, pal::kWhite);
    Dot(cell, x, y - 1, pal::kWhite), Dot(cell, x + 1, y - 1, pal::kWhite);
  }
}

// ramp sets the body colour. The frame directly indexes the four-entry arrays, so it must be 0 to
// 3. PutRow guarantees this because the slime row is registered without its own extras.
IndexedImage Slime(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  // Squashed while moving, stretched when it leaves the ground.
  const double rx[4] = {11, 12.5, 9.8, 9.2}, ry[4] = {8, 6.6, 9, 9.6};
  const double lift[4] = {0, 0, 0, 5};
  // Both ellipses are centred ry above this base line, so their lowest point rests on it. The jump
  // frame lifts the base 5 pixels off the ground.
  const double bottom = 30.5 - lift[frame];
  Mask body = NewMask();
  body.Ellipse(16, bottom - ry[frame], rx[frame], ry[frame]);
  body.Ellipse(16, bottom - ry[frame] * 0.9, rx[frame] + 1, ry[frame] * 0.9);
  body.Rect(0, int(bottom), kCell, kCell, false);
  Shading s;
  s.ramp = ramp;
  s.base = 8;
  s.light = 4;
  s.dark = 4;
  s.radius = 3;
  Paint(cell, body, s);
  // The top of the body is bottom minus twice ry. For frame 0 that is int(30.5 - 16) = 14, which
  // puts the highlight on rows 17 and 18. The jump frame gives int(25.5 - 19.2) = 6.
  const int top = int(bottom - 2 * ry[frame]);
  Dot(cell, 11, top + 3, pal::kWhite), Dot(cell, 12, top + 3, pal::kWhite);
  Dot(cell, 11, top + 4, pal::kWhite);
  // The eyes sit one pixel above the vertical middle of the body. Frame 0 gives int(21.5) = 21.
  const int ey = int(bottom - ry[frame] - 1);
  Eye(cell, 9, ey, true);
  Eye(cell, 14, ey, true);
  Dot(cell, 11, ey + 4, pal::Shade(ramp, 2)), Dot(cell, 12, ey + 4, pal::Shade(ramp, 2));
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Beetle(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  // Only the body moves with b. The legs' foot ends ignore it, apart from a 1-pixel lift when
  // jumping, so the feet stay planted while the shell bobs in walk 1.
  const double b = frame == sheet::kJump ? -3 : frame == sheet::kWalk1 ? 1 : 0;
  // Legs under the shell, stepping in turn.
  for (int i = 0; i < 3; ++i) {
    const double x = 12 + i * 5.5;
    // The step alternates sign by leg. In walk 1 the outer legs (i = 0, 2) move +1.6 and the
    // middle one -1.6, and walk 2 reverses this, so neighbouring legs always move opposite ways.
    const double step = (frame == sheet::kWalk1 ? 1.6 : frame == sheet::kWalk2 ? -1.6 : 0) *
                        (i % 2 ? -1 : 1);
    Mask leg = NewMask();
    leg.Capsule(x, 25 + b, x - 1 + step, 29.6 + (frame == sheet::kJump ? -1 : 0), 1.0);
    PaintShaded(cell, leg, pal::kGrey, 3, 1, 1);
  }
  Mask head = NewMask();
  head.Circle(8.5, 23 + b, 4.6);
  PaintShaded(cell, head, pal::kGrey, 4, 3, 2);
  Mask horn = NewMask();
  horn.Polygon({{6, 19.5 + b}, {3, 15 + b}, {8, 18.5 + b}}, true);
  PaintShaded(cell, horn, pal::kGrey, 9, 2, 2);
  // The shell is painted after the legs and head, so it covers their upper ends.
  Mask shell = NewMask();
  shell.Ellipse(17.5, 24 + b, 10.5, 10);
  shell.Rect(0, int(25 + b), kCell, kCell, false);
  shell.Ellipse(17.5, 25 + b, 10.2, 2.2);
  Shading s;
  s.ramp = ramp;
  s.base = 8;
  s.light = 5;
  s.dark = 4;
  s.radius = 3;
  Paint(cell, shell, s);
  for (const Point& spot : std::vector<Point>{{14, 19}, {20.5, 17}, {23.5, 22}, {17.5, 23}}) {
    Mask m = NewMask();
    m.Circle(spot.x, spot.y + b, 1.7);
    // Each spot is trimmed to the shell so a spot near the edge does not spill onto the
    // background.
    m.Keep(shell);
    PaintFlat(cell, m, pal::Shade(ramp, 3));
  }
  // The line marks the shell's lower edge at row 26 + b, running from the head side to the back.
  Line(cell, 9, 26 + b, 27, 26 + b, pal::Shade(ramp, 2));
  Eye(cell, 6, 22 + b);
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Bird(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  // The bird bobs up in walk 1 and the jump and down in walk 2. The feet bob with it, so it hovers
  // rather than walks.
  const double b = frame == sheet::kWalk1 ? -1 : frame == sheet::kWalk2 ? 1 : frame == sheet::kJump ? -2 : 0;
  Mask tail = NewMask();
  tail.Polygon({{22, 17 + b}, {29.5, 13 + b}, {29, 17 + b}, {28.5, 20 + b}, {22, 20 + b}}, true);
  PaintShaded(cell, tail, ramp, 5, 2, 2);
  Mask feet = NewMask();
  feet.Capsule(15, 22 + b, 14, 26 + b, 0.8).Capsule(18, 22 + b, 18, 26 + b, 0.8);
  // The feet are painted before the body, so the body covers their upper ends.
  PaintShaded(cell, feet, pal::kGold, 8, 1, 1);
  Mask body = NewMask();
  body.Ellipse(16.5, 16 + b, 8.3, 7);
  PaintShaded(cell, body, ramp, 9, 4, 3);
  Mask belly = NewMask();
  // Keep trims the belly to the body ellipse so it cannot spill past the outline.
  belly.Ellipse(14, 19 + b, 5.2, 3.6).Keep(body);
  PaintShaded(cell, belly, pal::kGrey, 14, 1, 2);
  Mask beak = NewMask();
  beak.Polygon({{9.5, 13.5 + b}, {4, 15.5 + b}, {9.5, 17.5 + b}}, true);
  PaintShaded(cell, beak, pal::kGold, 10, 3, 3);
  Eye(cell, 11, 12 + b, true);
  // The wing is raised (up to y 3) in walk 1, lowered (down to y 26) in walk 2, and folded for the
  // stand and jump frames. It is painted last so it lies over the body.
  Mask wing = NewMask();
  if (frame == sheet::kWalk1) {
    wing.Polygon({{15, 14 + b}, {20, 3 + b}, {25, 6 + b}, {22, 15 + b}}, true);
  } else if (frame == sheet::kWalk2) {
    wing.Polygon({{15, 16 + b}, {24, 16 + b}, {24, 26 + b}, {19, 24 + b}}, true);
  } else {
    wing.Ellipse(20, 16 + b, 5.5, 3.4);
    wing.Polygon({{20, 13 + b}, {27.5, 15 + b}, {23, 19 + b}}, true);
  }
  PaintShaded(cell, wing, ramp, 7, 3, 2);
  InnerLine(cell, wing, pal::Shade(ramp, 2));
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Hedgehog(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  // The feet have their own step and a fixed row, apart from a 3-pixel lift when jumping, so the
  // body bobs over them.
  const double b = frame == sheet::kJump ? -4 : frame == sheet::kWalk1 ? 1 : 0;
  Mask feet = NewMask();
  const double step = frame == sheet::kWalk1 ? 2 : frame == sheet::kWalk2 ? -2 : 0;
  feet.Ellipse(12 - step, 29 + (frame == sheet::kJump ? -3 : 0), 2.6, 1.6);
  feet.Ellipse(20 + step, 29 + (frame == sheet::kJump ? -3 : 0), 2.6, 1.6);
  PaintShaded(cell, feet, pal::kBrown, 4, 2, 1);
  Mask spikes = NewMask();
  for (int i = 0; i < 9; ++i) {
    // The nine spike angles run from 0.95π to 2.07π in steps of 0.14π. Screen y grows downward, so
    // they fan from just below the left horizontal, over the top, to just below the right.
    const double a = kPi * (0.95 + i * 0.14);
    const double cx = 17.5, cy = 20 + b;
    const double ox = std::cos(a), oy = std::sin(a);
    // Each spike is a triangle whose base is 5.2 pixels wide at radius 6 (the ±2.6 offsets are
    // perpendicular to the spike's direction) and whose tip is at radius 13.5.
    spikes.Polygon({{cx + ox * 6 - oy * 2.6, cy + oy * 6 + ox * 2.6},
                    {cx + ox * 13.5, cy + oy * 13.5},
                    {cx + ox * 6 + oy * 2.6, cy + oy * 6 - ox * 2.6}},
                   true);
  }
  PaintShaded(cell, spikes, ramp, 5, 3, 2);
  Mask body = NewMask();
  body.Ellipse(16.5, 21 + b, 9.5, 8);
  PaintShaded(cell, body, ramp, 7, 3, 3);
  Mask face = NewMask();
  // The face is trimmed to the body and painted over it on the left, the facing side.
  face.Ellipse(11, 22.5 + b, 5.5, 5.2).Keep(body);
  PaintShaded(cell, face, pal::kSkin, 12, 1, 2);
  Eye(cell, 9, 20 + b);
  Dot(cell, 6, 23 + b, pal::kLineBlack), Dot(cell, 7, 23 + b, pal::kLineBlack);
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Ghost(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  const double b = frame == sheet::kWalk1 ? -1 : frame == sheet::kWalk2 ? 1 : frame == sheet::kJump ? -3 : 0;
  // The phase shifts the hem's wave by 1.7 radians per frame, so the ripple moves from frame to
  // frame. The tail tip also rises and falls with sin(phase).
  const double phase = frame * 1.7;
  Mask body = NewMask();
  body.Circle(16, 13 + b, 9.5);
  body.Shape(
      [&](double x, double y) {
        // The hem swings 2.2 pixels above and below row 26 + b. The region between row 13 + b and
        // the hem, within x 6.5 to 25.5, extends the round head down into a skirt.
        const double hem = 26 + b + 2.2 * std::sin((x - 6) * 0.9 + phase);
        return x > 6.5 && x < 25.5 && y > 13 + b && y < hem;
      },
      true);
  Mask tailMask = NewMask();
  tailMask.Polygon({{22, 20 + b}, {29, 25 + b + std::sin(phase)}, {22, 26 + b}}, true);
  body.Add(tailMask);
  Shading s;
  s.ramp = ramp;
  s.base = 12;
  s.light = 3;
  s.dark = 4;
  s.radius = 3;
  Paint(cell, body, s);
  for (int x : {10, 15}) {
    Mask eye = NewMask();
    eye.Ellipse(x + 0.5, 12.5 + b, 1.6, 2.6);
    // Each eye is a tall navy ellipse with a single white glint painted on top afterwards.
    PaintFlat(cell, eye, pal::kLineNavy);
    Dot(cell, x, 11 + b, pal::kWhite);
  }
  Mask mouth = NewMask();
  mouth.Ellipse(12.5, 18 + b, 1.8, 1.3);
  PaintFlat(cell, mouth, pal::Shade(ramp, 3));
  Mask arm = NewMask();
  // The arm lifts 2 pixels only in walk 1.
  arm.Ellipse(8, 19 + b + (frame == sheet::kWalk1 ? -2 : 0), 2.2, 1.6);
  PaintShaded(cell, arm, ramp, 10, 2, 2);
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Bat(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  // Walk 1 and walk 2 move the bat 2 pixels up and down. The stand and jump frames keep it level.
  const double b = frame == sheet::kWalk1 ? -2 : frame == sheet::kWalk2 ? 2 : 0;
  Mask wings = NewMask();
  // The wings are raised for walk 1 and the jump, lowered for walk 2, and spread level for the
  // stand. Every polygon pair is mirrored about x = 16.
  if (frame == sheet::kWalk1 || frame == sheet::kJump) {
    wings.Polygon({{14, 15 + b}, {3, 5 + b}, {5, 11 + b}, {2, 12 + b}, {8, 17 + b}}, true);
    wings.Polygon({{18, 15 + b}, {29, 5 + b}, {27, 11 + b}, {30, 12 + b}, {24, 17 + b}}, true);
  } else if (frame == sheet::kWalk2) {
    wings.Polygon({{14, 14 + b}, {3, 22 + b}, {6, 21 + b}, {6, 25 + b}, {12, 19 + b}}, true);
    wings.Polygon({{18, 14 + b}, {29, 22 + b}, {26, 21 + b}, {26, 25 + b}, {20, 19 + b}}, true);
  } else {
    wings.Polygon({{14, 14 + b}, {2, 12 + b}, {4, 16 + b}, {2, 19 + b}, {10, 18 + b}}, true);
    wings.Polygon({{18, 14 + b}, {30, 12 + b}, {28, 16 + b}, {30, 19 + b}, {22, 18 + b}}, true);
  }
  // The wings are painted first so the ears and body cover their roots.
  PaintShaded(cell, wings, ramp, 4, 2, 2);
  Mask ears = NewMask();
  ears.Polygon({{12, 11 + b}, {12.5, 5.5 + b}, {15, 10 + b}}, true);
  ears.Polygon({{17, 10 + b}, {19.5, 5.5 + b}, {20, 11 + b}}, true);
  PaintShaded(cell, ears, ramp, 6, 2, 2);
  Mask body = NewMask();
  body.Ellipse(16, 15 + b, 5.2, 5.6);
  PaintShaded(cell, body, ramp, 7, 3, 3);
  Dot(cell, 13, 14 + b, pal::Shade(pal::kGold, 13)), Dot(cell, 14, 14 + b, pal::Shade(pal::kGold, 13));
  Dot(cell, 17, 14 + b, pal::Shade(pal::kGold, 13));
  Dot(cell, 13, 18 + b, pal::kWhite), Dot(cell, 15, 18 + b, pal::kWhite);
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Frog(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  const bool leap = frame == sheet::kJump;
  // The leap raises the body 6 pixels. Walk 1 lowers it by 1, and walk 2 keeps the stand height.
  const double b = leap ? -6 : frame == sheet::kWalk1 ? 1 : 0;
  Mask legs = NewMask();
  if (leap) {
    legs.Capsule(20, 20 + b, 25, 26 + b, 2).Capsule(25, 26 + b, 29, 29 + b, 1.6);
  } else {
    legs.Ellipse(21, 27 + b, 5, 3.4);
    // The foot ellipse ignores b, so in the stand and walk frames the foot stays on the ground row
    // under the bobbing haunch.
    legs.Ellipse(21, 30, 4.5, 1.3);
  }
  PaintShaded(cell, legs, ramp, 5, 2, 2);
  Mask body = NewMask();
  body.Ellipse(15, 23 + b, 9.5, 6.5);
  PaintShaded(cell, body, ramp, 8, 3, 3);
  Mask belly = NewMask();
  belly.Ellipse(11, 26 + b, 5.5, 3).Keep(body);
  PaintShaded(cell, belly, pal::kGold, 13, 1, 1);
  Mask eyes = NewMask();
  eyes.Circle(10, 17 + b, 3.2).Circle(16, 16.5 + b, 3.2);
  PaintShaded(cell, eyes, ramp, 9, 3, 2);
  for (int x : {9, 15}) {
    Dot(cell, x, 16 + b, pal::kWhite), Dot(cell, x + 1, 16 + b, pal::kWhite);
    Dot(cell, x, 17 + b, pal::kLineBlack), Dot(cell, x + 1, 17 + b, pal::kWhite);
  }
  Mask arm = NewMask();
  // When not leaping, the hand end stays at the fixed row 29.5 while the shoulder bobs. In the
  // leap, both ends move with the body and the hand reaches forward.
  arm.Capsule(9, 26 + b, leap ? 5 : 8, leap ? 28 + b : 29.5, 1.2);
  PaintShaded(cell, arm, ramp, 7, 2, 2);
  Line(cell, 6, 23 + b, 11, 24 + b, pal::Shade(ramp, 2));
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

IndexedImage Fish(int frame, int ramp) {
  IndexedImage cell(kCell, kCell);
  const double b = frame == sheet::kWalk1 ? -1 : frame == sheet::kWalk2 ? 1 : frame == sheet::kJump ? -2 : 0;
  // flick moves both tail tips 3 pixels together, up in walk 1 and down in walk 2. b moves the
  // whole fish.
  const double flick = frame == sheet::kWalk1 ? -3 : frame == sheet::kWalk2 ? 3 : 0;
  Mask tail = NewMask();
  tail.Polygon({{22, 16 + b}, {29.5, 9 + b + flick}, {28, 16 + b}, {29.5, 23 + b + flick}}, true);
  PaintShaded(cell, tail, ramp, 7, 2, 2);
  Mask fin = NewMask();
  fin.Polygon({{12, 11 + b}, {18, 6 + b}, {21, 11 + b}}, true);
  PaintShaded(cell, fin, ramp, 6, 2, 2);
  Mask body = NewMask();
  body.Ellipse(15, 16 + b, 10, 6.5);
  PaintShaded(cell, body, ramp, 9, 4, 3);
  // The scale dots are checkered in columns 14, 17 and 20 over rows 12 to 20. Only pixels where x
  // + y is odd and the body mask is set get one.
  for (int x = 14; x <= 20; x += 3) {
    for (int y = 12; y <= 20; ++y) {
      if (body.Get(x, y + b) && (y + x) % 2) Dot(cell, x, y + b, pal::Shade(ramp, 11));
    }
  }
  Mask side = NewMask();
  side.Polygon({{14, 18 + b}, {19, 17 + b}, {17, 21.5 + b}}, true);
  PaintShaded(cell, side, ramp, 6, 1, 1);
  Eye(cell, 9, 13 + b, true);
  Dot(cell, 6, 18 + b, pal::Shade(ramp, 2)), Dot(cell, 7, 18 + b, pal::Shade(ramp, 2));
  Outline(cell, 0, 0, kCell, kCell);
  return cell;
}

// ---------------------------------------------------------------------------------------
// Rows of the sheet.

// The colours of a frame moved: ramp pixels brightened (invincible frames) or recoloured.
IndexedImage Brightened(const IndexedImage& frame, int steps) {
  // Only pixels on a colour ramp with a shade above 1 are lightened. Pixels off every ramp, and
  // shades 0 and 1, keep their value.
  IndexedImage out = frame;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const uint8_t c = frame.Get(x, y);
      if (pal::RampOf(c) >= 0 && pal::ShadeOf(c) > 1) out.Set(x, y, pal::Lighter(c, steps));
    }
  }
  return out;
}

IndexedImage Recoloured(const IndexedImage& frame, int rampShift) {
  IndexedImage out = frame;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const uint8_t c = frame.Get(x, y);
      const int ramp = pal::RampOf(c);
      // Ramp 0 and pixels off every ramp are kept. The others rotate among ramps 1 to kRampCount -
      // 1 and keep their shade. With shift 5 (and more than six ramps), ramp 1 becomes 6 and the
      // last ramp wraps to 5.
      if (ramp > 0) {
        const int moved = 1 + (ramp - 1 + rampShift) % (pal::kRampCount - 1);
        out.Set(x, y, pal::Shade(moved, pal::ShadeOf(c)));
      }
    }
  }
  return out;
}

IndexedImage Flipped(const IndexedImage& frame) {
  IndexedImage out(frame.Width(), frame.Height());
  // Each one-pixel row y is copied to row Height - 1 - y, turning the frame upside down. PutRow
  // uses this as the fallback down pose.
  for (int y = 0; y < frame.Height(); ++y) out.Blit(frame, 0, y, frame.Width(), 1, 0, frame.Height() - 1 - y);
  return out;
}

// A hurt creature: every colour turned to the red ramp at its own shade.
IndexedImage Reddened(const IndexedImage& frame) {
  IndexedImage out = frame;
  for (int y = 0; y < frame.Height(); ++y) {
    for (int x = 0; x < frame.Width(); ++x) {
      const uint8_t c = frame.Get(x, y);
      // The shade is raised by one as well as the ramp changed. Pixels off every ramp are kept.
      if (pal::RampOf(c) >= 0) out.Set(x, y, pal::Shade(pal::kRed, pal::ShadeOf(c) + 1));
    }
  }
  return out;
}

// Frames 0-3 drawn, 4-7 brightened, 8-11 repeated; the extra poses come from the
// drawing function when it has them, otherwise from the basic frames.
void PutRow(IndexedImage& sheetImage, int row, const std::function<IndexedImage(int)>& draw,
            bool ownExtras) {
  // Only frames 0 to 3 are drawn here, and each is drawn once. These four images feed the basic,
  // invincible and block columns and the fallback extras.
  IndexedImage frames[4] = {draw(0), draw(1), draw(2), draw(3)};
  auto put = [&](int column, const IndexedImage& cell) {
    sheetImage.Blit(cell, column * kCell, row * kCell);
  };
  for (int i = 0; i < 4; ++i) {
    put(i, frames[i]);
    // The invincible columns start at sheet::kInvincibleFrames and use the same four frames
    // lightened by 4 steps. The block columns repeat them unchanged.
    put(sheet::kInvincibleFrames + i, Brightened(frames[i], 4));
    put(sheet::kBlockFrames + i, frames[i]);
  }
  // People draw their own attack, hurt, down and cheer poses. Creatures, whose drawing functions
  // handle only frames 0 to 3, reuse basic frames instead.
  if (ownExtras) {
    for (int f : {sheet::kAttack, sheet::kHurt, sheet::kDown, sheet::kCheer}) put(f, draw(f));
  } else {
    // The fallbacks are: attack is walk frame 1, hurt is the stand frame in red, down is the stand
    // frame upside down, and cheer is frame 3.
    put(sheet::kAttack, frames[1]);
    put(sheet::kHurt, Reddened(frames[0]));
    put(sheet::kDown, Flipped(frames[0]));
    put(sheet::kCheer, frames[3]);
  }
}

// One sheet row: its row index, the function that draws a frame, and whether that function has its
// own extra poses.
struct CharacterRow {
  int row;
  std::function<IndexedImage(int)> draw;
  bool ownExtras;
};

std::vector<CharacterRow> Characters() {
  Look hero;
  // The second player starts as a copy of the hero and changes only the colours set below, keeping
  // the hair head and the pose set.
  Look heroTwo = hero;
  heroTwo.tunic = pal::kRed;
  heroTwo.tunicShade = 7;
  heroTwo.scarf = pal::kGold;
  heroTwo.hair = pal::kGrey;
  heroTwo.hairShade = 4;
  heroTwo.legs = pal::kGrey;
  Look guard;
  guard.head = Look::kHelmet;
  guard.hair = pal::kGrey;
  guard.hairShade = 10;
  guard.tunic = pal::kGrey;
  guard.tunicShade = 8;
  guard.legs = pal::kGrey;
  guard.legsShade = 5;
  guard.boots = pal::kGrey;
  guard.bootsShade = 4;
  guard.scarf = pal::kViolet;
  Look villager;
  villager.head = Look::kHat;
  villager.hair = pal::kGold;
  villager.hairShade = 9;
  villager.tunic = pal::kGreen;
  villager.tunicShade = 7;
  villager.legs = pal::kBrown;
  villager.legsShade = 5;
  // A scarf of -1 makes DrawPerson skip both the scarf tail and the knot.
  villager.scarf = -1;
  // The inner lambda captures the look by value, so each person row keeps its own copy after
  // Characters() returns.
  auto person = [](Look look) {
    return [look](int frame) { return DrawPerson(look, PersonPose(frame)); };
  };
  // Each creature lambda fixes its colour ramp. The bat and ghost both use violet.
  return {
      {sheet::kHero, person(hero), true},
      {sheet::kHeroTwo, person(heroTwo), true},
      {sheet::kSlime, [](int f) { return Slime(f, pal::kLime); }, false},
      {sheet::kBeetle, [](int f) { return Beetle(f, pal::kRed); }, false},
      {sheet::kBird, [](int f) { return Bird(f, pal::kSky); }, false},
      {sheet::kHedgehog, [](int f) { return Hedgehog(f, pal::kBrown); }, false},
      {sheet::kGhost, [](int f) { return Ghost(f, pal::kViolet); }, false},
      {sheet::kBat, [](int f) { return Bat(f, pal::kViolet); }, false},
      {sheet::kGuard, person(guard), true},
      {sheet::kFrog, [](int f) { return Frog(f, pal::kGreen); }, false},
      {sheet::kVillager, person(villager), true},
      {sheet::kFish, [](int f) { return Fish(f, pal::kGold); }, false},
  };
}

}  // namespace

IndexedImage CharacterSheetOne() {
  // The sheet is 640 by 480 pixels, and PutRow places every listed row into it.
  IndexedImage first(kFrames * kCell, kRows * kCell);
  for (const CharacterRow& c : Characters()) PutRow(first, c.row, c.draw, c.ownExtras);
  return first;
}

namespace {

bool WriteCharacterSheets(const GeneratorOutput& out) {
  // The second sheet is derived from the first rather than drawn again, so both share identical
  // shapes.
  const IndexedImage first = CharacterSheetOne();
  // The second sheet: the same cast in other colours.
  const IndexedImage second = Recoloured(first, 5);
  const IndexedImage empty(kFrames * kCell, kRows * kCell);
  // && stops at the first failed write, so Character2 is not written if Character1 fails.
  bool ok = WriteIndexedBmp(out.Path("bmp\\Character1.bmp"), first) &&
            WriteIndexedBmp(out.Path("bmp\\Character2.bmp"), second);
  // Sheets 3-8 are left for the project's own characters (the editor needs them all).
  for (int n = 3; ok && n <= 8; ++n) {
    ok = WriteIndexedBmp(out.Path("bmp\\Character" + std::to_string(n) + ".bmp"), empty);
  }
  return ok;
}

}  // namespace

// The step is registered under kBitmapStepOrder with this label.
GENERATOR_STEP(kBitmapStepOrder, "bitmaps: characters", WriteCharacterSheets);
