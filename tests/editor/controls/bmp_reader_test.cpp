/*
 * Tests the BMP decoder and the main palette loader. Files are built in memory by bmp_bytes::Build
 * from a spec and top-down rows made by Pattern, then decoded through Decode and compared with the
 * joined rows and the TableEntry values. Broken files come from patching single header fields of
 * one good file. A corpus test reads real files only when the corpora folder exists and compares
 * them with two reference reads. The palette tests save the process-wide main palette in SetUp and
 * restore it in TearDown, so each may change it freely.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/controls/bmp_palette.h"
#include "editor/controls/bmp_reader.h"
#include "tests/editor/controls/bmp_bytes.h"
#include "tests/support/test_support.h"

namespace {

using namespace bmp_bytes;

// Decodes straight from the string's bytes, so a test can hand in a copy cut at any length.
BmpResult Decode(const std::string& bytes, BmpImage* image) {
  return DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

// Turned into a string so EXPECT_EQ compares the whole buffer and prints both sides on a mismatch.
std::string Pixels(const BmpImage& image) {
  return std::string(image.pixels.begin(), image.pixels.end());
}

// Concatenates rows top-down with no padding: the decoder is expected to give unpadded rows in
// picture order, whichever order the file stores them in.
std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += row;
  return all;
}

// The value changes with both x and y, so swapped rows or shifted bytes show; for example (1, 2)
// gives 7 + 62 + 1 = 70, and wide rows wrap modulo 256.
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 31 + 1); }

TEST(BmpReader, DecodesRowsInPictureOrder) {
  // The spec's braces fill BmpSpec in order (width, height, bits, compression, headerSize,
  // colorsUsed, tableEntries, gap); colorCount is the count the decoder should report.
  struct Case {
    const char* name;
    BmpSpec spec;
    int colorCount;
  } cases[] = {
      {"8 bits, 30 wide: two padding bytes per row", {30, 3, 8}, 256},
      {"8 bits, rows stored top-down", {30, -3, 8}, 256},
      {"8 bits, a colour count of 16", {8, 2, 8, 0, 40, 16, 16}, 16},
      {"8 bits, version 5 header and a gap before the pixels", {5, 2, 8, 0, 124, 0, 256, 100},
       256},
      {"24 bits, 3 wide: three padding bytes per row", {3, 2, 24, 0, 40, 0, 0}, 0},
      {"32 bits", {3, -2, 32, 0, 40, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The decoder reports a positive height even for files stored top-down.
    const int height = c.spec.height < 0 ? -c.spec.height : c.spec.height;
    // Bytes per row before padding: 30 × 8 / 8 = 30, which Build pads to 32; 3 × 24 / 8 = 9,
    // padded to 12.
    const auto rows = Rows(c.spec.width * c.spec.bits / 8, height, Pattern);
    BmpImage image;
    ASSERT_EQ(Decode(Build(c.spec, rows), &image), BmpResult::kOk);
    EXPECT_EQ(image.width, c.spec.width);
    EXPECT_EQ(image.height, height);
    EXPECT_EQ(image.bits, c.spec.bits);
    EXPECT_EQ(Pixels(image), Joined(rows));
    EXPECT_EQ(image.colorCount, c.colorCount);
    // Entries past colorCount must read as zero, including all 256 for the 24- and 32-bit files
    // that have no table.
    for (int i = 0; i < 256; ++i) {
      std::string entry(reinterpret_cast<const char*>(&image.palette[i * 4]), 4);
      EXPECT_EQ(entry, i < c.colorCount ? TableEntry(i) : std::string(4, '\0')) << i;
    }
  }
}

TEST(BmpReader, RefusesWhatItCannotReadWithoutReadingPastTheFile) {
  const std::string good = Build({4, 2, 8}, Rows(4, 2, Pattern));
  // The good file is 4 × 2 at 8 bits with a 40-byte header, so the fields patched below sit at
  // offset 10 (pixel offset), 14 (header size), 18 (width), 22 (height), 28 (bits), 30
  // (compression) and 46 (colour count).
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string file = good;
    file.replace(at, bytes.size(), bytes);
    return file;
  };
  // The huge-picture case writes 1 << 30 over both width and height, and the colour-table cut
  // stops 100 bytes into the 1024-byte table.
  struct Case {
    const char* name;
    std::string bytes;
    BmpResult result;
  } cases[] = {
      {"16 bits", Build({4, 2, 16, 0, 40, 0, 0}, Rows(8, 2, Pattern)),
       BmpResult::kUnsupportedDepth},
      {"4 bits", patched(28, Le16(4)), BmpResult::kUnsupportedDepth},
      {"run-length compressed", patched(30, Le32(1)), BmpResult::kBad},
      {"not a BMP", patched(0, "MB"), BmpResult::kBad},
      {"width 0", patched(18, Le32(0)), BmpResult::kBad},
      {"negative width", patched(18, Le32(static_cast<uint32_t>(-4))), BmpResult::kBad},
      {"height 0", patched(22, Le32(0)), BmpResult::kBad},
      {"the most negative height", patched(22, Le32(0x80000000u)), BmpResult::kBad},
      {"12-byte header", patched(14, Le32(12)), BmpResult::kBad},
      {"header larger than the file", patched(14, Le32(5000)), BmpResult::kBad},
      {"pixels said to start inside the headers", patched(10, Le32(20)), BmpResult::kBad},
      {"pixels said to start past the end", patched(10, Le32(5000)), BmpResult::kBad},
      {"colour count past the file", patched(46, Le32(305402420)), BmpResult::kBad},
      {"a huge picture in a small file", patched(18, Le32(1u << 30) + Le32(1u << 30)),
       BmpResult::kBad},
      {"cut inside the colour table", good.substr(0, 14 + 40 + 100), BmpResult::kBad},
      {"cut inside the pixels", good.substr(0, good.size() - 1), BmpResult::kBad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpImage image;
    // A marker value: a refused file must leave the image exactly as it was given.
    image.width = 99;
    EXPECT_EQ(Decode(c.bytes, &image), c.result);
    EXPECT_EQ(image.width, 99);  // untouched
  }
  // Every shorter piece of a good file is refused.
  for (size_t length = 0; length < good.size(); ++length) {
    // Each prefix from zero bytes up to one short of the whole file must fail, whatever field the
    // cut lands in.
    BmpImage image;
    ASSERT_NE(Decode(good.substr(0, length), &image), BmpResult::kOk) << length;
  }
}

// Files from public test sets, when the shared corpora folder is present. The valid
// 8-bit files all hold the same picture, and the 24- and 32-bit files the same colours.
TEST(BmpReader, CorpusFilesAreReadOrRefused) {
  // The folder's name is a build-time string literal joined to "/bmp/".
  const std::string folder = KORVANE_CORPORA_DIR "/bmp/";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no corpora folder " << folder;
  struct Case {
    const char* file;
    BmpResult result;
    int width, height, bits;
  } cases[] = {
      {"bmpsuite-g-pal8.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-g-pal8-0.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-g-pal8topdown.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-g-pal8v5.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-q-pal8offs.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-q-pal8oversizepal.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-b-pal8badindex.bmp", BmpResult::kOk, 127, 64, 8},
      {"bmpsuite-g-pal8w125.bmp", BmpResult::kOk, 125, 62, 8},
      {"bmpsuite-g-rgb24.bmp", BmpResult::kOk, 127, 64, 24},
      {"bmpsuite-g-rgb32.bmp", BmpResult::kOk, 127, 64, 32},
      // Depths the editor does not take.
      {"bmpsuite-g-rgb16.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-g-rgb16-565.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-g-pal4.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-q-rgba64.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-q-rgb24png.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-badbitcount.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-badfilesize.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-badplanes.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-shortfile.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-badheadersize.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      {"bmpsuite-b-badwidth.bmp", BmpResult::kUnsupportedDepth, 0, 0, 0},
      // Packed or masked pixels, and broken files.
      {"bmpsuite-g-rgb32bf.bmp", BmpResult::kBad, 0, 0, 0},
      {"bmpsuite-q-rgba32abf.bmp", BmpResult::kBad, 0, 0, 0},
      {"bmpsuite-g-pal8rle.bmp", BmpResult::kBad, 0, 0, 0},
      {"bmpsuite-g-pal8os2.bmp", BmpResult::kBad, 0, 0, 0},
      {"bmpsuite-b-badpalettesize.bmp", BmpResult::kBad, 0, 0, 0},
      {"bmpsuite-b-reallybig.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-bad-magic.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-offbits-past-eof.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-trunc-infoheader.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-trunc-palette.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-trunc-pixels.bmp", BmpResult::kBad, 0, 0, 0},
      {"gen-zero-width.bmp", BmpResult::kBad, 0, 0, 0},
      {"missing.bmp", BmpResult::kCannotOpen, 0, 0, 0},
  };
  // The two reference pictures are read first; if either fails, no case below can be checked.
  BmpImage pal8, rgb24;
  ASSERT_EQ(ReadBmpFile((folder + "bmpsuite-g-pal8.bmp").c_str(), &pal8), BmpResult::kOk);
  ASSERT_EQ(ReadBmpFile((folder + "bmpsuite-g-rgb24.bmp").c_str(), &rgb24), BmpResult::kOk);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    BmpImage image;
    ASSERT_EQ(ReadBmpFile((folder + c.file).c_str(), &image), c.result);
    if (c.result != BmpResult::kOk) continue;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.bits, c.bits);
    // Valid 127-wide 8-bit files must match the reference pixels byte for byte; the badindex file
    // is left out of this comparison.
    if (c.bits == 8 && c.width == 127 && std::strstr(c.file, "badindex") == nullptr) {
      EXPECT_EQ(image.pixels, pal8.pixels);
    }
    // Each 4-byte pixel's first three bytes must equal the 3-byte pixel at the same place in the
    // 24-bit reference; the fourth byte is not compared.
    if (c.bits == 32) {
      for (size_t i = 0; i < rgb24.pixels.size() / 3; ++i) {
        ASSERT_EQ(0, std::memcmp(&image.pixels[i * 4], &rgb24.pixels[i * 3], 3)) << i;
      }
    }
  }
}

class MainPaletteTest : public ::testing::Test {
 protected:
  // GetMainPalette returns a reference to shared state, so it is copied here and written back in
  // TearDown.
  void SetUp() override { saved_ = GetMainPalette(); }
  void TearDown() override { GetMainPalette() = saved_; }
  MainPalette saved_;
};

TEST_F(MainPaletteTest, ReadsTheColourTableAfterTheWholeHeader) {
  // Relative file names below resolve inside the temporary folder for the life of `inside`.
  TempDir dir("bmp_palette");
  CurrentFolder inside(dir.Path());
  // With a 124-byte header the table starts at 14 + 124; a reader that assumed a 40-byte header
  // would load the wrong bytes.
  WriteFileBytes("v5.bmp", Build({4, 1, 8, 0, 124, 16, 16}, Rows(4, 1, Pattern)));
  // 24 bits, 4 wide: 12 row bytes and no colour table.
  WriteFileBytes("rgb.bmp", Build({4, 1, 24, 0, 40, 0, 0}, Rows(12, 1, Pattern)));

  ASSERT_TRUE(LoadMainPalette("v5.bmp"));
  const MainPalette& palette = GetMainPalette();
  for (int i = 0; i < 256; ++i) {
    std::string entry(reinterpret_cast<const char*>(&palette.entries[i]), 4);
    EXPECT_EQ(entry, i < 16 ? TableEntry(i) : std::string(4, '\0')) << i;
  }
  // A file without a colour table, or no file, leaves the palette as it was.
  const auto before = palette.entries;
  EXPECT_FALSE(LoadMainPalette("rgb.bmp"));
  EXPECT_FALSE(LoadMainPalette("missing.bmp"));
  EXPECT_EQ(std::memcmp(before.data(), palette.entries.data(), sizeof before), 0);
}

TEST_F(MainPaletteTest, KeyAndMaskIndexesFindTheFirstEntryOfTheirColour) {
  MainPalette& palette = GetMainPalette();
  // Both entry 5 and entry 9 hold the colour 10, 20, 30, so a search must stop at the first of
  // them.
  palette.entries.fill(PaletteColor{1, 1, 1, 0});
  palette.entries[5] = PaletteColor{10, 20, 30, 0};
  palette.entries[9] = PaletteColor{10, 20, 30, 7};  // the fourth byte does not count
  palette.keyIndex = 3;
  palette.maskIndex = 4;

  // Only the first three bytes are matched, and the whole colour, fourth byte included, is kept as
  // the key colour.
  SetKeyColor(PaletteColor{10, 20, 30, 99});
  EXPECT_EQ(palette.keyIndex, 5);
  EXPECT_EQ(palette.keyColor.reserved, 99);
  SetKeyColor(PaletteColor{200, 200, 200, 0});
  EXPECT_EQ(palette.keyIndex, 5);  // no such colour: unchanged

  const uint8_t found[3] = {10, 20, 30};
  const uint8_t absent[3] = {30, 20, 10};
  // Takes three colour bytes and sets maskIndex only on a match, so the absent colour leaves it at
  // 4.
  FindColorIndex(absent);
  EXPECT_EQ(palette.maskIndex, 4);
  FindColorIndex(found);
  EXPECT_EQ(palette.maskIndex, 5);
}

}  // namespace
