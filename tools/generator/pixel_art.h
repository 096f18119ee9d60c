#pragma once
// Small drawing kit for the default bitmaps: shapes collected in masks, painted with a
// palette ramp and shaded from the top left, then outlined. Coordinates are in pixels;
// a pixel belongs to a shape when its centre lies inside it.

#include <cstdint>
#include <vector>

#include "tools/generator/bmp_writer.h"
#include "tools/generator/palette.h"

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

class Mask {
 public:
  Mask(int width, int height) : w_(width), h_(height), bits_(size_t(width) * size_t(height)) {}
  // Shapes given in units of 1/scale pixel (a picture designed at 32 pixels and drawn at
  // 16 uses scale 0.5).
  Mask(int width, int height, double scale) : Mask(width, height) { scale_ = scale; }
  double Scale() const { return scale_; }

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Get(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[size_t(y) * size_t(w_) + size_t(x)];
  }
  void Set(int x, int y, bool on = true) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) bits_[size_t(y) * size_t(w_) + size_t(x)] = on;
  }
  bool Empty() const;

  // Each shape adds its pixels, or removes them with on = false.
  Mask& Ellipse(double cx, double cy, double rx, double ry, bool on = true);
  Mask& Circle(double cx, double cy, double r, bool on = true) { return Ellipse(cx, cy, r, r, on); }
  // The pixels x0..x1-1, y0..y1-1.
  Mask& Rect(int x0, int y0, int x1, int y1, bool on = true);
  // A line of the given radius with round ends.
  Mask& Capsule(double x0, double y0, double x1, double y1, double r, bool on = true);
  Mask& Polygon(const std::vector<Point>& points, bool on = true);
  // Rows of text: 'X' (or any character but '.' and ' ') sets a pixel, from (x, y).
  Mask& Map(int x, int y, const std::vector<const char*>& rows, bool on = true);
  Mask& Add(const Mask& other);
  Mask& Remove(const Mask& other);
  Mask& Keep(const Mask& other);  // intersection
  // Moved by whole pixels.
  Mask Shifted(int dx, int dy) const;

  template <typename Inside>
  Mask& Shape(Inside inside, bool on) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        if (inside((x + 0.5) / scale_, (y + 0.5) / scale_)) Set(x, y, on);
      }
    }
    return *this;
  }

 private:
  int w_, h_;
  double scale_ = 1.0;
  std::vector<uint8_t> bits_;
};

// How a mask is painted: a ramp and base shade, lit from the top left.
struct Shading {
  int ramp = pal::kGrey;
  int base = 8;
  int light = 3;     // shades added on the lit rim
  int dark = 3;      // shades taken off on the shadowed rim
  int gradient = 0;  // extra shades from bottom (−) to top (+) over the shape's height
  double radius = 2; // how far in from the rim the light and shadow reach
  bool dither = false;
};

// Paints the mask's pixels into the picture at (ox, oy).
void Paint(IndexedImage& image, const Mask& mask, const Shading& shading, int ox = 0, int oy = 0);
// Paint with a ramp, a base shade and the shades added on the lit rim and taken off on the
// shadowed one.
void PaintShaded(IndexedImage& image, const Mask& mask, int ramp, int base, int light = 3,
                 int dark = 3);
void PaintFlat(IndexedImage& image, const Mask& mask, uint8_t index, int ox = 0, int oy = 0);
// A one-pixel line round the mask, drawn only over pixels already painted (to separate a
// part from what lies behind it).
void InnerLine(IndexedImage& image, const Mask& mask, uint8_t index, int ox = 0, int oy = 0);

// The darkest useful shade for the outline next to a pixel of this colour.
uint8_t OutlineColour(uint8_t index);
// Outlines everything drawn inside the rectangle: each key pixel with a drawn 4-neighbour
// inside the rectangle takes the outline colour of that neighbour (or `colour` when given).
void Outline(IndexedImage& image, int x, int y, int w, int h, int colour = -1);

// Pixel helpers.
void Line(IndexedImage& image, int x0, int y0, int x1, int y1, uint8_t index);
// Rows of text with a legend: each character names an index; '.' and ' ' leave the pixel.
struct Legend {
  char key;
  uint8_t index;
};
void DrawMap(IndexedImage& image, int x, int y, const std::vector<const char*>& rows,
             const std::vector<Legend>& legend);

// A fractional shade of a ramp, dithered between its two neighbours.
uint8_t DitheredShade(int ramp, double shade, int x, int y);
// Ordered dithering: true when a fraction 0..1 should round up at (x, y).
bool DitherUp(int x, int y, double fraction);
// Smooth value noise in 0..1, repeating every `period` pixels in x and y.
double Noise(double x, double y, int period, int seed);
// A hash of a cell in 0..1.
double Hash(int x, int y, int seed);
