// The bitmap conversion on files built in the test: the nearest colours moved into the
// game's numbers, the transparent and line colour rules, the written file byte for byte
// (consistent headers whatever the input's colour count), a 24-bit input refused, the
// input overwritten, and the tool's output paths with an empty output folder refused.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/error_box.h"
#include "editor/controls/bmp_palette.h"
#include "editor/shell/bitmap_convert.h"
#include "editor/shell/bitmap_convert_dlg.h"
#include "editor/shell/project_load.h"
#include "tests/editor/controls/bmp_bytes.h"
#include "tests/support/le_bytes.h"
#include "tests/support/test_support.h"

namespace {

using bmp_bytes::BmpSpec;

// The source colour of index p in the built files (bmp_bytes::TableEntry).
PaletteColor SourceColor(int p) {
  return {static_cast<uint8_t>(p), static_cast<uint8_t>(255 - p), static_cast<uint8_t>(p / 2), 0};
}

// A conversion palette whose entries are all far from the built files' colours (red 255),
// but for the entries that take the source colours 10, 20, 30, 40 and 50: 3, 230, 0, 255
// and 100.
std::array<PaletteColor, 256> ConversionPalette() {
  std::array<PaletteColor, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255, 0};
  }
  palette[3] = SourceColor(10);
  palette[230] = SourceColor(20);
  palette[0] = SourceColor(30);
  palette[255] = SourceColor(40);
  palette[100] = SourceColor(50);
  return palette;
}

// The main palette: entry i is grey i.
std::array<PaletteColor, 256> MainColors() {
  std::array<PaletteColor, 256> palette{};
  for (int i = 0; i < 256; ++i) {
    const auto grey = static_cast<uint8_t>(i);
    palette[i] = {grey, grey, grey, 0};
  }
  return palette;
}

// Two rows of 30 pixels: the first starts 10, 20, 30, 40, 50, 5, 60, 12; the rest 50.
const uint8_t kFirstPixels[] = {10, 20, 30, 40, 50, 5, 60, 12};
std::vector<std::string> Rows() {
  return bmp_bytes::Rows(30, 2, [](int x, int y) {
    return y == 0 && x < 8 ? kFirstPixels[x] : 50;
  });
}

std::string Colour(const PaletteColor& colour) {
  return Byte(colour.blue) + Byte(colour.green) + Byte(colour.red) + Byte(colour.reserved);
}

class BitmapConvertTest : public ::testing::Test {
 protected:
  BitmapConvertTest() : dir_("bitmap_convert"), inFolder_(dir_.Path()) {}
  void SetUp() override { ClearRecordedBoxes(); }
  void TearDown() override { ClearRecordedBoxes(); }

  int Convert(const char* out, const char* in, const ConvertSettings& settings) {
    return ConvertBitmap(out, in, settings, conversion_.data(), main_.data());
  }

  TempDir dir_;
  CurrentFolder inFolder_;
  std::array<PaletteColor, 256> conversion_ = ConversionPalette();
  std::array<PaletteColor, 256> main_ = MainColors();
};

TEST_F(BitmapConvertTest, PixelsTakeTheGamesColours) {
  ASSERT_TRUE(WriteFileBytes("in.bmp", bmp_bytes::Build(BmpSpec{30, 2}, Rows())));
  ConvertSettings none;
  ConvertSettings transparentAndLine;  // the transparent rule wins over the line rule
  transparentAndLine.useTransparent = true;
  transparentAndLine.transparent = 5;
  transparentAndLine.replaceLine = true;
  transparentAndLine.lineIn = 5;
  transparentAndLine.lineOut = 12;
  ConvertSettings line;  // the line colour out is written as it stands
  line.replaceLine = true;
  line.lineIn = 60;
  line.lineOut = 12;
  struct Case {
    const char* name;
    ConvertSettings settings;
    std::vector<int> first;  // the first eight pixels written
  };
  // 10, 20, 30, 40 come nearest to 3, 230, 0 and 255: 16, 16, 52 and 31; 50 and 60 to 100,
  // which stays; 5 and 12 to 3.
  const Case cases[] = {
      {"nearest colours", none, {16, 16, 52, 31, 100, 16, 100, 16}},
      {"transparent and line colour alike", transparentAndLine,
       {16, 16, 52, 31, 100, 0, 100, 16}},
      {"line colour", line, {16, 16, 52, 31, 100, 16, 12, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Convert("out.bmp", "in.bmp", c.settings), 1);
    const std::string out = ReadFileBytes("out.bmp");
    ASSERT_EQ(out.size(), 1078u + 2 * 32);
    // Rows bottom-up, 32 bytes each: the first row shown is the second written.
    const std::string top = out.substr(1078 + 32, 32);
    for (size_t x = 0; x < c.first.size(); ++x) {
      EXPECT_EQ(static_cast<uint8_t>(top[x]), c.first[x]) << x;
    }
    EXPECT_EQ(top.substr(30), std::string(2, '\0'));
    EXPECT_EQ(out.substr(1078, 30), std::string(30, static_cast<char>(100)));
  }
  EXPECT_TRUE(RecordedBoxes().empty());
}

// An input with a 16-colour table (colour count 16) still gives a file of 256 colours:
// headers rewritten consistently, the conversion palette with the main palette's line
// colours and colour-animation entries, then the pixels.
TEST_F(BitmapConvertTest, HeadersAndColourTableByteForByte) {
  BmpSpec spec{30, 2};
  spec.tableEntries = 16;
  spec.colorsUsed = 16;
  ASSERT_TRUE(WriteFileBytes("small.bmp", bmp_bytes::Build(spec, Rows())));
  ConvertSettings settings;
  ASSERT_EQ(Convert("out.bmp", "small.bmp", settings), 1);
  const std::string out = ReadFileBytes("out.bmp");
  const std::string headers = "BM" + Le32(1078 + 64) + Le32(0) + Le32(1078) + Le32(40) +
                              Le32(30) + Le32(2) + Le16(1) + Le16(8) + Le32(0) + Le32(64) +
                              Le32(2835) + Le32(2835) + Le32(0) + Le32(0);
  ASSERT_EQ(out.size(), 1078u + 64);
  EXPECT_EQ(out.substr(0, 54), headers);
  std::string table;
  for (int i = 0; i < 256; ++i) {
    const bool fromMain = (i >= 10 && i <= 15) || (i >= 208 && i <= 239);
    table += Colour(fromMain ? main_[i] : conversion_[i]);
  }
  EXPECT_EQ(out.substr(54, 1024), table);
}

TEST_F(BitmapConvertTest, RefusalsAndOverwrite) {
  // 24 bits: refused, nothing written.
  ASSERT_TRUE(WriteFileBytes("deep.bmp", bmp_bytes::Build(BmpSpec{2, 2, 24},
                                                          bmp_bytes::Rows(6, 2, [](int, int) {
                                                            return 7;
                                                          }))));
  ConvertSettings settings;
  EXPECT_EQ(Convert("deep_out.bmp", "deep.bmp", settings), 0);
  EXPECT_FALSE(FileExists("deep_out.bmp"));
  EXPECT_EQ(Convert("x.bmp", "missing.bmp", settings), 0);
  const auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "deep.bmp は256色ではありません！");
  EXPECT_EQ(boxes[1].text, "missing.bmp のロードに失敗！");

  // The input converted over itself.
  const std::string input = bmp_bytes::Build(BmpSpec{30, 2}, Rows());
  ASSERT_TRUE(WriteFileBytes("same.bmp", input));
  ASSERT_EQ(Convert("same.bmp", "same.bmp", settings), 1);
  const std::string out = ReadFileBytes("same.bmp");
  ASSERT_EQ(out.size(), 1078u + 64);
  EXPECT_EQ(static_cast<uint8_t>(out[1078 + 32]), 16);
}

// The tool writes into its output folder under the input's file name, or over the input;
// without an output folder it converts nothing and says so.
TEST_F(BitmapConvertTest, TheToolsOutputPaths) {
  EXPECT_EQ(cBitmapConvertDlg::OutputPath("bmp\\a.bmp", "bmp\\convert", false),
            "bmp\\convert\\a.bmp");
  EXPECT_EQ(cBitmapConvertDlg::OutputPath("a.bmp", "out", false), "out\\a.bmp");
  EXPECT_EQ(cBitmapConvertDlg::OutputPath("bmp\\a.bmp", "out", true), "bmp\\a.bmp");

  ASSERT_TRUE(WriteFileBytes("in.bmp", bmp_bytes::Build(BmpSpec{30, 2}, Rows())));
  ASSERT_TRUE(::CreateDirectoryA("out", nullptr));
  std::copy(conversion_.begin(), conversion_.end(), SecondPalette());
  cEdEditConfig& config = EditConfig();
  config.SetDefault();
  config.m_strOutputFolder.clear();
  cBitmapConvertDlg tool(nullptr, nullptr);
  tool.m_vPaths = {"in.bmp"};
  tool.ConvertAll();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "出力先のパスが指定されていません！");
  EXPECT_FALSE(FileExists("out\\in.bmp"));
  ClearRecordedBoxes();
  config.m_strOutputFolder = "out";
  tool.ConvertAll();
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].caption, "変換完了！");
  EXPECT_TRUE(FileExists("out\\in.bmp"));
  config.SetDefault();
}

}  // namespace
