// The editor configuration: defaults, the layout of each release's file, upgrades of
// older files, window placements clamped to the screen, linked shown flags and broken
// files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "project/edit_config.h"
#include "tests/project/record_test.h"

namespace {

// The parts of a configuration file: its numbers, its strings and where its block ends.
struct ConfigBlock {
  // One entry per field, each read as a signed 32-bit value, because ParseBlock takes every number
  // in the block as 4 bytes wide.
  std::vector<int32_t> numbers;
  // Strings in file order, without their terminating zero; a stored length of 0 or 1 appears here
  // as "".
  std::vector<std::string> strings;
  // Offset just past the last string, where the placement records begin in files that have them.
  size_t end = 0;
};

// Walks one record block starting at offset at: the field count, that many 4-byte numbers, the
// string count, then each string as a length followed by its bytes.
ConfigBlock ParseBlock(const std::string& bytes, size_t at) {
  ConfigBlock block;
  uint32_t fields = At32(bytes, at);
  at += 4;
  for (uint32_t i = 0; i < fields; ++i, at += 4) {
    block.numbers.push_back(static_cast<int32_t>(At32(bytes, at)));
  }
  uint32_t strings = At32(bytes, at);
  at += 4;
  for (uint32_t i = 0; i < strings; ++i) {
    uint32_t length = At32(bytes, at);
    at += 4;
    // The stored length counts the terminating zero: "ab" is stored as length 3, so 2 characters
    // are kept and 3 bytes are skipped. Lengths 0 and 1 have no bytes, so at does not move.
    if (length > 1) {
      block.strings.push_back(bytes.substr(at, length - 1));
      at += length;
    } else {
      block.strings.push_back("");
    }
  }
  block.end = at;
  return block;
}

// Writes the placements exactly as they stand, without linking the shown flags.
struct RawConfig : cEdEditConfig {
  // Writes the base block and then each placement's own Write, so the file holds the shown flags
  // exactly as set, without the linking that cEdEditConfig applies when it writes.
  void Write(std::FILE* file) override {
    cEdData::Write(file);
    for (cEdWndPos& placement : m_aWndPos) placement.Write(file);
  }
};

class EditConfigTest : public RecordTest {
 protected:
  EditConfigTest() : RecordTest("edit_config", "EditConfig.dat") {}
};

// Checks the defaults a new configuration holds, the exact bytes it writes at the current version,
// and that a load followed by a save reproduces those bytes.
TEST_F(EditConfigTest, DefaultsWriteAndReadBackByteForByte) {
  cEdEditConfig config;
  EXPECT_EQ(config.m_strLastStage, "");
  EXPECT_EQ(config.m_nStatusBarHeight, 20);
  EXPECT_EQ(config.m_nToolBarHeight, 28);
  EXPECT_EQ(config.m_strTemplateStage, "data\\stgx\\Default.stgx_***");
  EXPECT_EQ(config.m_nPaletteChoice, 1);
  EXPECT_EQ(config.m_bEditPlacedEvents, 0);
  EXPECT_EQ(config.m_bEditBeforePlacing, 1);
  EXPECT_EQ(config.m_bNumberWorlds, 1);
  EXPECT_EQ(config.m_bUseTransparent, 1);
  EXPECT_EQ(config.m_nLineColorIn, 1);
  EXPECT_EQ(config.m_nLineColorOut, 15);
  EXPECT_EQ(config.m_strOutputFolder, "bmp\\convert");
  for (const cEdWndPos& placement : config.m_aWndPos) {
    EXPECT_EQ(placement.m_bStored, 0);
    EXPECT_EQ(placement.m_nX, 0);
    EXPECT_EQ(placement.m_nWidth, 0);
    EXPECT_EQ(placement.m_bShown, 1);
  }

  // Version 690: no old text, the block, then all eleven placements.
  const std::string bytes = SaveAt(config);
  EXPECT_EQ(bytes.substr(0, 4), Le32(690));
  ConfigBlock block = ParseBlock(bytes, 4);
  // The seventeen numbers in file order; the first two are the bar heights 20 and 28.
  EXPECT_EQ(block.numbers, (std::vector<int32_t>{20, 28, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1,
                                                  15, 0}));
  // The four strings in file order: last stage, template stage, palette file and output folder.
  EXPECT_EQ(block.strings, (std::vector<std::string>{"", "data\\stgx\\Default.stgx_***", "",
                                                      "bmp\\convert"}));
  // Each placement is a block of its own: field count 6, five zero fields (20 bytes), shown flag 1
  // and string count 0, so 4 + 24 + 4 = 32 bytes.
  const std::string placement = Le32(6) + std::string(20, '\0') + Le32(1) + Le32(0);
  std::string placements;
  for (int i = 0; i < cEdEditConfig::kWndPosCount; ++i) placements += placement;
  EXPECT_EQ(bytes.substr(block.end), placements);

  // Values that differ from the file are set first, so the load has to overwrite them; the width 9
  // must come back as 0.
  cEdEditConfig back;
  back.m_strLastStage = "x";
  back.m_aWndPos[10].m_nWidth = 9;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_TRUE(IsEqual(config, back));
  EXPECT_EQ(back.m_aWndPos[10].m_nWidth, 0);
  EXPECT_EQ(SaveAt(back), bytes);

  // A filled configuration too.
  config.m_strLastStage = "data\\stgx\\ステージ.stgx_690";
  config.m_nWidthDirection = 1;
  config.m_nItemSheetPage = 4;
  // After SetPlacement, the placement read back has its stored flag set to 1 along with the four
  // coordinates.
  SetPlacement(config.m_aWndPos[cEdEditConfig::kWorldMapEditor], 30, 40, 500, 400);
  const std::string filled = SaveAt(config);
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_strLastStage, config.m_strLastStage);
  const cEdWndPos& world = back.m_aWndPos[cEdEditConfig::kWorldMapEditor];
  EXPECT_EQ(world.m_bStored, 1);
  EXPECT_EQ(world.m_nX, 30);
  EXPECT_EQ(world.m_nY, 40);
  EXPECT_EQ(world.m_nWidth, 500);
  EXPECT_EQ(world.m_nHeight, 400);
  EXPECT_EQ(SaveAt(back), filled);
}

// Which members each release's file holds, in file order; the old text is read and
// dropped.
TEST_F(EditConfigTest, FileLayoutOfEachRelease) {
  // The field count of the block, the strings it holds in file order, and whether the 11
  // placements follow it.
  struct Case {
    int version;
    size_t numbers;
    std::vector<std::string> strings;
    bool placements;
  };
  // The last stage appears at 73, and the template and palette file at 130. The old text moves to
  // fourth place at 130 and is gone from 131. The number count grows at 87, 95, 130, 198 and 288.
  // Placements start at 130.
  const Case cases[] = {
      {72, 6, {"old", "out"}, false},
      {73, 6, {"old", "last", "out"}, false},
      {87, 9, {"old", "last", "out"}, false},
      {95, 12, {"old", "last", "out"}, false},
      {128, 12, {"old", "last", "out"}, false},
      {129, 12, {"last", "out"}, false},
      {130, 13, {"last", "tmpl", "pal", "old", "out"}, true},
      {131, 13, {"last", "tmpl", "pal", "out"}, true},
      {198, 15, {"last", "tmpl", "pal", "out"}, true},
      {288, 17, {"last", "tmpl", "pal", "out"}, true},
      {kDataVersion, 17, {"last", "tmpl", "pal", "out"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdEditConfig config;
    config.m_strOldText = "old";
    config.m_strLastStage = "last";
    config.m_strTemplateStage = "tmpl";
    config.m_strPaletteFile = "pal";
    config.m_strOutputFolder = "out";
    config.m_aWndPos[0].m_nX = 77;
    const std::string bytes = SaveAt(config, c.version);
    ConfigBlock block = ParseBlock(bytes, 4);
    EXPECT_EQ(block.numbers.size(), c.numbers);
    EXPECT_EQ(block.strings, c.strings);
    // When placements are present they take 11 × 32 = 352 bytes after the block; otherwise nothing
    // follows the block.
    EXPECT_EQ(bytes.size() - block.end, c.placements ? 11u * 32u : 0u);

    cEdEditConfig read;
    // The 5 set here survives only when the file holds no placements, which is the case before
    // 130.
    read.m_aWndPos[0].m_nX = 5;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    // The old text is read and dropped, so it is empty after every load, even when the file holds
    // "old".
    EXPECT_EQ(read.m_strOldText, "");
    EXPECT_EQ(read.m_strLastStage, c.version >= 73 ? "last" : "");
    EXPECT_EQ(read.m_strTemplateStage, c.version >= 130 ? "tmpl" : "data\\stgx\\Default.stgx_***");
    EXPECT_EQ(read.m_strOutputFolder, "out");
    EXPECT_EQ(read.m_aWndPos[0].m_nX, c.placements ? 77 : 5);
  }
  // This release writes no old text whatever the record holds.
  cEdEditConfig config;
  config.m_strOldText = "old";
  EXPECT_EQ(SaveAt(config).find("old"), std::string::npos);
}

// Unlike fields in cEdData that entered the format later, members that an older file lacks are
// reset to their defaults rather than keeping what the record held before the load.
TEST_F(EditConfigTest, UpgradesOfOlderFiles) {
  struct Case {
    int version;
    int32_t statusBar, toolBar;
    int32_t widthDir, heightDir;
    int32_t lineIn, lineOut, replace;
    int32_t charaPage;
  };
  // Written: bars 33 and 44, directions 1 and 1, line colours 7 and 8 replaced, page 3;
  // read into a record holding bars 50 and 60, directions 1 and 1.
  const Case cases[] = {
      {80, 20, 28, 0, 0, 1, 15, 0, 0},    {86, 20, 28, 0, 0, 1, 15, 0, 0},
      {87, 20, 28, 0, 0, 7, 8, 1, 0},     {94, 20, 28, 0, 0, 7, 8, 1, 0},
      {95, 20, 28, 0, 0, 7, 8, 1, 3},     {128, 20, 28, 0, 0, 7, 8, 1, 3},
      {197, 20, 28, 0, 0, 7, 8, 1, 3},    {198, 20, 28, 1, 1, 7, 8, 1, 3},
      {287, 20, 28, 1, 1, 7, 8, 1, 3},    {288, 33, 44, 1, 1, 7, 8, 1, 3},
      {kDataVersion, 33, 44, 1, 1, 7, 8, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdEditConfig config;
    config.m_nStatusBarHeight = 33;
    config.m_nToolBarHeight = 44;
    config.m_nWidthDirection = 1;
    config.m_nHeightDirection = 1;
    config.m_nLineColorIn = 7;
    config.m_nLineColorOut = 8;
    config.m_bReplaceLineColor = 1;
    config.m_nCharaSheetPage = 3;
    SaveAt(config, c.version);

    cEdEditConfig read;
    read.m_nStatusBarHeight = 50;
    read.m_nToolBarHeight = 60;
    read.m_nWidthDirection = 1;
    read.m_nHeightDirection = 1;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    // For example, a version-287 file gives bars 20 and 28, not the 50 and 60 held before the
    // load. From 288 the written 33 and 44 come back.
    EXPECT_EQ(read.m_nStatusBarHeight, c.statusBar);
    EXPECT_EQ(read.m_nToolBarHeight, c.toolBar);
    EXPECT_EQ(read.m_nWidthDirection, c.widthDir);
    EXPECT_EQ(read.m_nHeightDirection, c.heightDir);
    // Before 87 the file's line colours are not taken: 1, 15 and 0 are the defaults.
    EXPECT_EQ(read.m_nLineColorIn, c.lineIn);
    EXPECT_EQ(read.m_nLineColorOut, c.lineOut);
    EXPECT_EQ(read.m_bReplaceLineColor, c.replace);
    EXPECT_EQ(read.m_nCharaSheetPage, c.charaPage);
  }
}

// Coordinates are clamped only when a file is read. X is kept within 0 to the screen width and Y
// within 0 to the screen height, with both ends included. Width and height are kept as written,
// even -5.
TEST_F(EditConfigTest, PlacementsAreClampedToTheScreen) {
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  FullScreenSize(&screenWidth, &screenHeight);
  ASSERT_GT(screenWidth, 0);
  ASSERT_GT(screenHeight, 0);

  struct Case {
    int32_t x, y, width, height;
    int32_t readX, readY;
  };
  // For example, -200 becomes 0 and screenWidth + 500 becomes screenWidth. The extreme int32
  // values end up at 0 and screenHeight, which shows the clamp does not overflow.
  const Case cases[] = {
      {-200, 10, 300, 200, 0, 10},
      {10, -1, -5, 100000, 10, 0},
      {screenWidth + 500, screenHeight + 1, 640, 480, screenWidth, screenHeight},
      {screenWidth, screenHeight, 1, 1, screenWidth, screenHeight},
      {-2147483647 - 1, 2147483647, 0, 0, 0, screenHeight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    cEdEditConfig config;
    SetPlacement(config.m_aWndPos[cEdEditConfig::kMainEditor], c.x, c.y, c.width, c.height);
    EXPECT_EQ(config.m_aWndPos[0].m_nX, c.x);  // stored as given
    // The file holds the values exactly as given; the clamped values appear only in the record
    // that loads it.
    SaveAt(config);
    cEdEditConfig read;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    const cEdWndPos& main = read.m_aWndPos[cEdEditConfig::kMainEditor];
    EXPECT_EQ(main.m_bStored, 1);
    EXPECT_EQ(main.m_nX, c.readX);
    EXPECT_EQ(main.m_nY, c.readY);
    EXPECT_EQ(main.m_nWidth, c.width);  // never clamped
    EXPECT_EQ(main.m_nHeight, c.height);
  }

  // The placement's own gates: the stored flag from 72, the shown flag from 122.
  struct Gate {
    int version;
    uint32_t fields;
    int32_t stored, shown;
  };
  // A version-71 file holds 4 fields, so both flags keep the 7 set before the load. From 72 the
  // stored flag is read (as 0), and from 122 the shown flag is read too.
  const Gate gates[] = {{71, 4, 7, 7}, {72, 5, 0, 7}, {121, 5, 0, 7}, {122, 6, 0, 0}};
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.version);
    cEdWndPos placement;
    placement.m_bShown = 0;
    placement.m_nX = 12;
    placement.m_nHeight = 34;
    std::string bytes = SaveAt(placement, g.version);
    // The field count sits just after the 4-byte version.
    EXPECT_EQ(At32(bytes, 4), g.fields);
    cEdWndPos read;
    read.m_bStored = 7;
    read.m_bShown = 7;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    EXPECT_EQ(read.m_bStored, g.stored);
    EXPECT_EQ(read.m_bShown, g.shown);
    EXPECT_EQ(read.m_nX, 12);
    EXPECT_EQ(read.m_nHeight, 34);
  }
}

// The character and item palettes are shown with the block palette of their kind, in
// what is written and in what is read.
TEST_F(EditConfigTest, ShownFlagsFollowTheBlockPalettes) {
  // The stage block palette is shown, while the stage character and item palettes are written
  // hidden. On reading, those two come back shown.
  RawConfig raw;
  raw.m_aWndPos[cEdEditConfig::kCommonBlockPalette].m_bShown = 0;
  raw.m_aWndPos[cEdEditConfig::kStageBlockPalette].m_bShown = 1;
  raw.m_aWndPos[cEdEditConfig::kStageCharaPalette].m_bShown = 0;
  raw.m_aWndPos[cEdEditConfig::kStageItemPalette].m_bShown = 0;
  raw.m_aWndPos[cEdEditConfig::kCharaGroup].m_bShown = 0;
  SaveAt(raw);
  cEdEditConfig read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  // In this list the zeros are the common block palette, the two common palettes linked to it, and
  // kCharaGroup, which keeps its own flag.
  const int32_t expected[] = {1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1};
  for (int i = 0; i < cEdEditConfig::kWndPosCount; ++i) {
    EXPECT_EQ(read.m_aWndPos[i].m_bShown, expected[i]) << i;
  }

  cEdEditConfig config;
  config.m_aWndPos[cEdEditConfig::kCommonBlockPalette].m_bShown = 0;
  config.m_aWndPos[cEdEditConfig::kCommonCharaPalette].m_bShown = 1;
  config.m_aWndPos[cEdEditConfig::kStageItemPalette].m_bShown = 0;
  config.m_aWndPos[cEdEditConfig::kCharaGroup].m_bShown = 0;
  const std::string bytes = SaveAt(config);
  // The placements are the last 352 bytes of the file. The shown flag sits 24 bytes into each
  // 32-byte placement.
  const size_t placements = bytes.size() - 11 * 32;
  for (int i = 0; i < cEdEditConfig::kWndPosCount; ++i) {
    EXPECT_EQ(At32(bytes, placements + i * 32 + 24), static_cast<uint32_t>(expected[i])) << i;
  }
}

TEST_F(EditConfigTest, MissingAndBrokenFiles) {
  cEdEditConfig config;
  config.m_strLastStage = "kept";
  // A load that cannot open its file leaves the record's members untouched.
  EXPECT_EQ(config.Load(dir_.File("missing.dat").c_str()), 0);
  EXPECT_EQ(config.m_strLastStage, "kept");

  config.m_strLastStage = "data\\stgx\\a.stgx_690";
  SetPlacement(config.m_aWndPos[4], -10, 20, 30, 40);
  const std::string good = SaveAt(config);
  ExpectEveryCutRefused(path_, good, [](const char* path) { return cEdEditConfig().Load(path); });

  ConfigBlock block = ParseBlock(good, 4);
  // The offset of the string count is 4 (version) + 4 (field count) + 17 × 4 = 76.
  const size_t strings = 4 + 4 + block.numbers.size() * 4;  // the string count
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A field count of 18 is one more than the 17 that are written, and 7 is one more than a
  // placement's 6. Each case changes a single count in an otherwise good file.
  const Case cases[] = {
      {"huge field count", good.substr(0, 4) + Le32(0xFFFFFFFF) + good.substr(8)},
      {"one field too many", good.substr(0, 4) + Le32(18) + good.substr(8)},
      {"huge string count", good.substr(0, strings) + Le32(0x7FFFFFFF) + good.substr(strings + 4)},
      {"huge string length",
       good.substr(0, strings + 4) + Le32(0xFFFFFFF0) + good.substr(strings + 8)},
      {"placement with too many fields",
       good.substr(0, block.end) + Le32(7) + good.substr(block.end + 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path_, c.bytes);
    cEdEditConfig back;
    EXPECT_EQ(back.Load(path_.c_str()), 0);
  }
}

}  // namespace
