#include "tools/generator/program_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/generator/bmp_writer.h"
#include "tools/generator/generator.h"
#include "tools/generator/palette.h"
#include "tools/generator/pixel_art.h"

namespace {

// One image of the file: the information header, the colours and the mask.
std::vector<uint8_t> IconImage(const IndexedImage& image, const Palette& palette) {
  const int size = image.Width();
  std::vector<uint8_t> out;
  Put32(out, 40);                               // biSize
  Put32(out, static_cast<uint32_t>(size));      // biWidth
  Put32(out, static_cast<uint32_t>(size * 2));  // biHeight: colours and mask
  Put16(out, 1);                                // biPlanes
  Put16(out, 32);                               // biBitCount
  for (int i = 0; i < 6; ++i) Put32(out, 0);    // BI_RGB, sizes, resolutions, colours
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const uint8_t index = image.Get(x, y);
      const Rgb& c = palette[index];
      const bool clear = index == pal::kKey;
      out.push_back(clear ? 0 : c.b);
      out.push_back(clear ? 0 : c.g);
      out.push_back(clear ? 0 : c.r);
      out.push_back(clear ? 0 : 255);
    }
  }
  const int maskRow = ((size + 31) / 32) * 4;
  for (int y = size - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(maskRow), 0);
    for (int x = 0; x < size; ++x) {
      if (image.Get(x, y) == pal::kKey) row[static_cast<size_t>(x / 8)] |= 0x80 >> (x % 8);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The rounded square every icon sits on, corners of radius r, in the 32-unit design.
Mask& RoundedSquare(Mask& mask, double r) {
  const double a = 2 + r, b = 30 - r;
  return mask.Capsule(a, a, b, a, r).Capsule(a, b, b, b, r).Rect(2, int(a), 30, int(b)).Rect(
      int(a), 2, int(b), 30);
}

}  // namespace

IndexedImage DrawGameIcon(int size) {
  const double k = size / 32.0;
  IndexedImage icon(size, size);
  const auto shape = [&] { return Mask(size, size, k); };

  // A rounded window on the world: sky fading down to the horizon, a green hill.
  Mask frame = shape();
  RoundedSquare(frame, 6);
  Shading sky;
  sky.ramp = pal::kSky;
  sky.base = 10;
  sky.gradient = 4;
  sky.radius = std::max(1.0, 2 * k);
  Paint(icon, frame, sky);
  Mask hill = shape();
  hill.Ellipse(12, 34, 22, 13).Keep(frame);
  PaintShaded(icon, hill, pal::kGreen, 8, 3, 2);

  // A gold star high on the right.
  Mask star = shape();
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 ? 2.6 : 6.0;
    points.push_back({23 + r * std::cos(a), 10 + r * std::sin(a)});
  }
  star.Polygon(points);
  PaintShaded(icon, star, pal::kGold, 11, 3, 3);

  // The hero on the hill: a red body and cap, a skin face.
  Mask body = shape();
  body.Capsule(11, 17, 11, 22, 3.4);
  PaintShaded(icon, body, pal::kRed, 8, 3, 3);
  Mask face = shape();
  face.Circle(11, 12, 3.6);
  PaintShaded(icon, face, pal::kSkin, 10, 2, 2);
  Mask cap = shape();
  cap.Ellipse(11, 9.6, 4, 2.2);
  PaintShaded(icon, cap, pal::kRed, 7, 2, 2);
  if (size >= 24) {
    icon.Set(static_cast<int>(12.4 * k), static_cast<int>(12 * k), pal::kLineBlack);
  }
  Outline(icon, 0, 0, size, size);
  return icon;
}

IndexedImage DrawEditorIcon(int size) {
  const double k = size / 32.0;
  IndexedImage icon(size, size);
  const auto shape = [&] { return Mask(size, size, k); };

  // A sheet of the map: pale blue with a grid of cells, a row of ground blocks along its
  // foot and a block afloat.
  Mask sheet = shape();
  RoundedSquare(sheet, 4);
  Shading paper;
  paper.ramp = pal::kSky;
  paper.base = 13;
  paper.gradient = 2;
  paper.radius = std::max(1.0, 2 * k);
  Paint(icon, sheet, paper);
  Mask grid = shape();
  for (int g = 8; g < 32; g += 8) grid.Rect(g, 2, g + 1, 30).Rect(2, g, 30, g + 1);
  grid.Keep(sheet);
  PaintFlat(icon, grid, pal::Shade(pal::kSky, 10));
  Mask ground = shape();
  ground.Rect(2, 24, 30, 30).Keep(sheet);
  PaintShaded(icon, ground, pal::kBrown, 8, 3, 2);
  Mask grass = shape();
  grass.Rect(2, 24, 30, 26).Keep(sheet);
  PaintShaded(icon, grass, pal::kGreen, 10, 2, 2);
  Mask block = shape();
  block.Rect(9, 9, 16, 16);
  PaintShaded(icon, block, pal::kGold, 10, 3, 3);

  // The pencil drawing across the sheet, its lead at the lower left.
  Mask body = shape();
  body.Capsule(12, 20, 27, 5, 3.2);
  PaintShaded(icon, body, pal::kRed, 9, 3, 3);
  Mask eraser = shape();
  eraser.Capsule(26, 6, 28.5, 3.5, 3.2);
  PaintShaded(icon, eraser, pal::kPink, 11, 2, 2);
  Mask wood = shape();
  wood.Polygon({{6.5, 25.5}, {9.5, 18.5}, {13.5, 22.5}});
  PaintShaded(icon, wood, pal::kSkin, 11, 2, 2);
  Mask lead = shape();
  lead.Polygon({{6.5, 25.5}, {7.8, 22.3}, {9.7, 24.2}});
  PaintFlat(icon, lead, pal::kLineBlack);
  Outline(icon, 0, 0, size, size);
  return icon;
}

std::vector<uint8_t> EncodeIco(const std::vector<IndexedImage>& images, const Palette& palette) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const IndexedImage& image : images) {
    if (image.Width() != image.Height() || image.Width() < 1 || image.Width() > 256) return {};
    bodies.push_back(IconImage(image, palette));
  }
  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = images[i].Width();
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));  // width
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));  // height
    out.push_back(0);  // no colour table
    out.push_back(0);
    Put16(out, 1);   // planes
    Put16(out, 32);  // bits
    Put32(out, static_cast<uint32_t>(bodies[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const std::vector<uint8_t>& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

namespace {

bool WriteIcon(const std::string& path, IndexedImage (*draw)(int size)) {
  std::vector<IndexedImage> images;
  for (int size : kProgramIconSizes) images.push_back(draw(size));
  const std::vector<uint8_t> bytes = EncodeIco(images, ProgramPalette());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return GeneratorFailed("cannot write " + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}

}  // namespace

bool WriteProgramIcons(const std::string& folder) {
  return WriteIcon(folder + "/Game.ico", DrawGameIcon) &&
         WriteIcon(folder + "/Editor.ico", DrawEditorIcon);
}
