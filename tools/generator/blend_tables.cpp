// The blend tables of the 8-bit display, bmp\hbt\hbt00.dat … hbt23.dat: one per colour
// variant of the program palette, 256 × 256 palette indices without a header. Entry
// [a × 256 + b] is the index whose colour lies nearest to the even mix of colours a and b
// of that variant, so that tints and half-transparent copies can be drawn with palette
// lookups alone.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/generator/bitmaps.h"
#include "tools/generator/generator.h"
#include "tools/generator/palette.h"

namespace {

constexpr int kVariants = 24;
constexpr size_t kTableSize = 256 * 256;

// The program palette as colour variant `colour` shows it: variants 0-11 turn the twelve
// ramps (entries 16-207) so that entry i shows entry i + 16 × colour, wrapping round;
// variants 12-23 repeat ramp colour − 12 in all twelve ramps.
Palette VariantPalette(int colour) {
  const Palette& base = ProgramPalette();
  Palette p = base;
  constexpr int kFirst = 16, kRampEntries = pal::kRampCount * pal::kShades;
  for (int i = 0; i < kRampEntries; ++i) {
    const int from = colour < pal::kRampCount
                         ? (i + colour * pal::kShades) % kRampEntries
                         : (colour - pal::kRampCount) * pal::kShades + i % pal::kShades;
    p[kFirst + i] = base[kFirst + from];
  }
  return p;
}

// Entries a mix may show: not the key colour, and not the colour-cycling groups, whose
// colours change while the game runs.
bool IsMixCandidate(int i) { return i != pal::kKey && (i < pal::kCycle || i >= pal::kFrame); }

std::vector<uint8_t> BlendTable(const Palette& p) {
  std::vector<int> candidates;
  for (int i = 0; i < 256; ++i)
    if (IsMixCandidate(i)) candidates.push_back(i);
  std::vector<uint8_t> table(kTableSize);
  for (int a = 0; a < 256; ++a) {
    for (int b = a; b < 256; ++b) {
      uint8_t best;
      if (a == pal::kKey) {
        best = uint8_t(b);  // the key colour mixes with nothing
      } else {
        // Twice the mix, so that the distances stay whole numbers.
        const int r = p[a].r + p[b].r, g = p[a].g + p[b].g, bl = p[a].b + p[b].b;
        int bestDistance = -1;
        best = 0;
        for (int i : candidates) {
          const int dr = 2 * p[i].r - r, dg = 2 * p[i].g - g, db = 2 * p[i].b - bl;
          const int distance = dr * dr + dg * dg + db * db;
          if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = uint8_t(i);
          }
        }
      }
      table[size_t(a) * 256 + size_t(b)] = best;
      table[size_t(b) * 256 + size_t(a)] = best;
    }
  }
  return table;
}

bool WriteBlendTables(const GeneratorOutput& out) {
  for (int colour = 0; colour < kVariants; ++colour) {
    char name[32];
    std::snprintf(name, sizeof(name), "bmp\\hbt\\hbt%02d.dat", colour);
    const std::string path = out.Path(name);
    const std::vector<uint8_t> table = BlendTable(VariantPalette(colour));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return GeneratorFailed("cannot write " + path);
    const bool written = std::fwrite(table.data(), 1, table.size(), file) == table.size();
    if (std::fclose(file) != 0 || !written) return GeneratorFailed("cannot write " + path);
    GeneratorWrote(path);
  }
  return true;
}

}  // namespace

GENERATOR_STEP(kBitmapStepOrder, "blend tables of the 8-bit display", WriteBlendTables);
