// The default bitmaps in the program folder: every bitmap the surface table (and the
// editor's picture slots) load, 8-bit against the program palette, at the sizes and cell
// layouts the programs read; the editor's toolbar pictures, and the programs' icons.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/le_bytes.h"
#include "tests/support/test_support.h"

namespace {

struct Bmp {
  bool ok = false;
  std::string why;
  int32_t width = 0, height = 0;
  uint16_t bits = 0;
  uint32_t compression = 0, bitsOffset = 0;
  std::string colours;  // 1024 bytes of colour table
  std::string bytes;

  // Palette index at (x, y) from the top of a bottom-up 8-bit picture.
  uint8_t At(int x, int y) const {
    const size_t stride = (size_t(width) + 3) & ~size_t(3);
    return uint8_t(bytes[bitsOffset + size_t(height - 1 - y) * stride + size_t(x)]);
  }
};

// A BMP file by its path.
Bmp LoadFile(const std::string& path) {
  Bmp bmp;
  bmp.bytes = ReadFileBytes(path);
  const std::string& b = bmp.bytes;
  if (b.size() < 54 + 1024 || b[0] != 'B' || b[1] != 'M') return bmp.why = "not a BMP file", bmp;
  if (At32(b, 14) != 40) return bmp.why = "not a 40-byte information header", bmp;
  bmp.bitsOffset = At32(b, 10);
  bmp.width = int32_t(At32(b, 18));
  bmp.height = int32_t(At32(b, 22));
  bmp.bits = At16(b, 28);
  bmp.compression = At32(b, 30);
  bmp.colours = b.substr(54, 1024);
  const size_t stride = (size_t(bmp.width > 0 ? bmp.width : 0) + 3) & ~size_t(3);
  if (bmp.width <= 0 || bmp.height <= 0) return bmp.why = "not a bottom-up picture", bmp;
  if (b.size() < bmp.bitsOffset + stride * size_t(bmp.height)) return bmp.why = "rows cut short", bmp;
  bmp.ok = true;
  return bmp;
}

// A bitmap of the program folder's bmp\.
Bmp Load(const std::string& name) {
  return LoadFile(std::string(KORVANE_PROGRAM_FOLDER) + "/bmp/" + name);
}

TEST(DefaultBitmaps, PaletteHoldsTheProgramPaletteLayout) {
  const Bmp palette = Load("plt/Palette.bmp");
  ASSERT_TRUE(palette.ok) << palette.why;
  ASSERT_EQ(palette.bits, 8);
  ASSERT_GE(palette.width, 16);
  ASSERT_GE(palette.height, 24);
  // Entry 0 is the key colour (blue, green, red order), and no other entry shares it:
  // a colour-keyed load would make such pixels vanish.
  EXPECT_EQ(palette.colours.substr(0, 3), std::string("\xFF\x00\xFF", 3));
  for (int i = 1; i < 256; ++i) {
    EXPECT_NE(palette.colours.substr(size_t(i) * 4, 3), palette.colours.substr(0, 3)) << i;
  }
  EXPECT_EQ(palette.colours.substr(16 * 4, 3), std::string("\0\0\0", 3)) << "16 is black";
  EXPECT_EQ(palette.At(0, 0), 0) << "the top-left pixel names the transparent colour";
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) ASSERT_EQ(palette.At(c, 8 + r), r * 16 + c) << c << "," << 8 + r;
  }
}

TEST(DefaultBitmaps, EverySheetIsIndexedAgainstTheProgramPaletteAtItsSize) {
  const Bmp palette = Load("plt/Palette.bmp");
  ASSERT_TRUE(palette.ok) << palette.why;
  const struct {
    const char* name;
    int width, height;
  } sheets[] = {
      {"plt/Palette2.bmp", 16, 24},  {"Debug.bmp", 128, 160},      {"Block.bmp", 256, 480},
      {"Character1.bmp", 640, 480},  {"Character2.bmp", 640, 480}, {"Character3.bmp", 640, 480},
      {"Character4.bmp", 640, 480},  {"Character5.bmp", 640, 480}, {"Character6.bmp", 640, 480},
      {"Character7.bmp", 640, 480},  {"Character8.bmp", 640, 480}, {"Shot.bmp", 128, 480},
      {"Item.bmp", 512, 480},        {"Item_Mini.bmp", 256, 240},  {"Mark.bmp", 256, 480},
      {"Window.bmp", 640, 480},      {"StatusWindow.bmp", 640, 20}, {"Title.bmp", 640, 480},
      {"GameMode.bmp", 192, 224},    {"Accessory.bmp", 128, 224},  {"Symbol.bmp", 416, 16},
      {"Word.bmp", 320, 192},        {"WorldMapChip.bmp", 160, 96}, {"WorldEvent.bmp", 64, 192},
      {"WorldBack.bmp", 640, 480},
      {"effect/Explosion.bmp", 256, 32}, {"back/Field.bmp", 640, 480}, {"Back.bmp", 640, 480},
  };
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    const Bmp bmp = Load(sheet.name);
    ASSERT_TRUE(bmp.ok) << bmp.why;
    EXPECT_EQ(bmp.bits, 8);
    EXPECT_EQ(bmp.compression, 0u);
    EXPECT_EQ(bmp.width, sheet.width);
    EXPECT_EQ(bmp.height, sheet.height);
    // The editor reads the rows right after the 256-entry colour table.
    EXPECT_EQ(bmp.bitsOffset, 14u + 40u + 1024u);
    EXPECT_EQ(bmp.colours, palette.colours);
  }
}

TEST(DefaultBitmaps, FirstCellsOfGraphicSheetsAreEmpty) {
  // Graphic 0 is the empty block, character and item: nothing to see there.
  for (const char* name : {"Block.bmp", "Character1.bmp", "Item.bmp"}) {
    SCOPED_TRACE(name);
    const Bmp bmp = Load(name);
    ASSERT_TRUE(bmp.ok) << bmp.why;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) ASSERT_EQ(bmp.At(x, y), 0) << x << "," << y;
    }
  }
}

// The explosion's eight frames each draw something and keep their corners clear (the
// effect is drawn keyed); the backgrounds fill every pixel, since a background layer
// is drawn keyed too and a key pixel would show what lies behind it.
TEST(DefaultBitmaps, ExplosionFramesAreKeyedAndBackgroundsAreSolid) {
  const Bmp explosion = Load("effect/Explosion.bmp");
  ASSERT_TRUE(explosion.ok) << explosion.why;
  for (int frame = 0; frame < 8; ++frame) {
    int drawn = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) drawn += explosion.At(frame * 32 + x, y) != 0;
    }
    EXPECT_GT(drawn, 12) << frame;
    for (const int corner : {0, 31}) {
      EXPECT_EQ(explosion.At(frame * 32 + corner, 0), 0) << frame;
      EXPECT_EQ(explosion.At(frame * 32 + corner, 31), 0) << frame;
    }
  }
  for (const char* name : {"back/Field.bmp", "Back.bmp"}) {
    const Bmp back = Load(name);
    ASSERT_TRUE(back.ok) << back.why;
    for (int y = 0; y < back.height; ++y) {
      for (int x = 0; x < back.width; ++x) ASSERT_NE(back.At(x, y), 0) << name << " " << x << "," << y;
    }
  }
}

// The editor's toolbar strips, loaded as the editor loads them (LoadImage from the file at
// the strip's size, 16 × 15 per picture): each picture draws something of its own and
// leaves its corner to the button face, which is index 0 and no other colour of the table
// (the toolbar makes that colour transparent).
TEST(DefaultBitmaps, ToolbarStripsHoldTheirPicturesAtTheSizesTheEditorLoads) {
  const struct {
    const char* name;
    int count;
  } strips[] = {{"ToolBar_Palette.bmp", 3}, {"ToolBar_TestPlay.bmp", 2}, {"ToolBar_Pen.bmp", 5},
                {"ToolBar_PltEdit.bmp", 2}, {"ToolBar_WorldPalette.bmp", 2}};
  for (const auto& strip : strips) {
    SCOPED_TRACE(strip.name);
    const std::string path = std::string(KORVANE_PROGRAM_FOLDER) + "/e_bmp/" + strip.name;
    const Bmp bmp = LoadFile(path);
    ASSERT_TRUE(bmp.ok) << bmp.why;
    EXPECT_EQ(bmp.bits, 8);
    EXPECT_EQ(bmp.compression, 0u);
    ASSERT_EQ(bmp.width, strip.count * 16);
    ASSERT_EQ(bmp.height, 15);
    EXPECT_EQ(bmp.colours.substr(0, 3), std::string("\xC0\xC0\xC0", 3));
    for (int i = 1; i < 256; ++i) {
      EXPECT_NE(bmp.colours.substr(size_t(i) * 4, 3), bmp.colours.substr(0, 3)) << i;
    }
    std::vector<std::string> pictures;
    for (int p = 0; p < strip.count; ++p) {
      std::string picture;
      int drawn = 0;
      for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
          picture += char(bmp.At(p * 16 + x, y));
          drawn += bmp.At(p * 16 + x, y) != 0;
        }
      }
      EXPECT_GT(drawn, 40) << "picture " << p;
      EXPECT_EQ(bmp.At(p * 16, 0), 0) << "picture " << p;
      for (const std::string& earlier : pictures) EXPECT_NE(picture, earlier) << "picture " << p;
      pictures.push_back(picture);
    }
    HANDLE loaded = ::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, strip.count * 16, 15,
                                 LR_LOADFROMFILE);
    ASSERT_NE(loaded, nullptr);
    BITMAP info = {};
    ASSERT_NE(::GetObjectA(loaded, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, strip.count * 16);
    EXPECT_EQ(info.bmHeight, 15);
    ::DeleteObject(loaded);
  }
}

// The program icons the resource scripts name: each holds the 16, 32 and 48 pixel
// pictures and loads at every one of those sizes; the two programs' icons differ.
TEST(DefaultBitmaps, ProgramIconsLoadAtEverySize) {
  std::vector<std::string> icons;
  for (const char* name : {"Game.ico", "Editor.ico"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(KORVANE_ICONS_FOLDER) + "/" + name;
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GE(bytes.size(), 6u + 3 * 16);
    EXPECT_EQ(At16(bytes, 0), 0);
    EXPECT_EQ(At16(bytes, 2), 1) << "an icon";
    ASSERT_EQ(At16(bytes, 4), 3);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(uint8_t(bytes[6 + 16 * size_t(i)]), sizes[i]);
      EXPECT_LE(size_t(At32(bytes, 6 + 16 * size_t(i) + 12)) + At32(bytes, 6 + 16 * size_t(i) + 8),
                bytes.size());
      HANDLE icon = ::LoadImageA(nullptr, path.c_str(), IMAGE_ICON, sizes[i], sizes[i],
                                 LR_LOADFROMFILE);
      EXPECT_NE(icon, nullptr) << sizes[i];
      if (icon) ::DestroyIcon(static_cast<HICON>(icon));
    }
    icons.push_back(bytes);
  }
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_NE(icons[0], icons[1]);
}

}  // namespace
