// The common palette and stage palette files: the layout and round trip, the two-entry
// rule with the project's default records, inheritance flags cleared on reading, the
// stage palette references of common entries kept whatever stage is open, loading
// a stage palette into a stage, and broken files.
#include <gtest/gtest.h>

#include <string>

#include "project/command.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "tests/project/record_test.h"

namespace {

cEdBlock Block(int cell, const char* name = "") {
  cEdBlock block;
  block.m_nGraphicNo = static_cast<int16_t>(cell);
  block.m_strName = name;
  return block;
}

class PaletteTest : public ObjectFixture {
 protected:
  void TearDown() override {
    PrjOption().SetDefault();
    ObjectFixture::TearDown();
  }

  // A stage palette file of the given lists, as they stand.
  std::string StagePaletteFile(cVector<cEdBlock> blocks, cVector<cEdChara> charas,
                               cVector<cEdItem> items) {
    cEdStage holder;
    holder.m_vPaletteBlock = blocks;
    holder.m_vPaletteChara = charas;
    holder.m_vPaletteItem = items;
    EXPECT_EQ(SaveStagePalette(holder, path_.c_str()), 1);
    return ReadFileBytes(path_);
  }
};

TEST_F(PaletteTest, CommonPaletteFile) {
  PrjOption().m_DefChara.m_strName = "default chara";
  cEdCommonPalette palette;
  EXPECT_EQ(palette.m_vBlock.size(), 1u);
  palette.m_vItem.resize(3);
  palette.m_vItem[2].m_nGraphicNo = 4;
  std::string bytes = SaveAt(palette, kDataVersion);
  // The version, then the empty block.
  EXPECT_EQ(bytes.substr(0, 12), Le32(690) + Le32(0) + Le32(0));
  EXPECT_EQ(bytes.substr(12, 4), Le32(2));  // blocks: the empty entry and the default

  cEdCommonPalette back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  ASSERT_EQ(back.m_vBlock.size(), 2u);
  ASSERT_EQ(back.m_vChara.size(), 2u);
  ASSERT_EQ(back.m_vItem.size(), 3u);
  EXPECT_TRUE(back.m_vBlock[1] == PrjOption().m_DefBlock);
  EXPECT_EQ(back.m_vChara[1].m_strName, "default chara");
  EXPECT_EQ(back.m_vItem[2].m_nGraphicNo, 4);
  EXPECT_EQ(SaveAt(back, kDataVersion), bytes);
}

// Read from a file holding one block, a non-empty entry 0 and inheritance flags.
TEST_F(PaletteTest, CommonPaletteReadRules) {
  cEdBlock inheriting = Block(3);
  inheriting.m_bbInherit.assign(cEdBlock::kInheritFlags, 1);
  cEdChara first;
  first.m_nGraphicNo = 5;
  cVector<cEdChara> charas{first, cEdChara()};
  charas[1].m_bbInherit[4] = 1;
  cVector<cEdBlock> blocks{inheriting};
  cVector<cEdItem> items;
  std::string body = StagePaletteFile(blocks, charas, items);
  WriteFileBytes(path_, body.substr(0, 4) + Le32(0) + Le32(0) + body.substr(4));

  cEdCommonPalette back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  ASSERT_EQ(back.m_vBlock.size(), 2u);
  EXPECT_EQ(back.m_vBlock[0].m_nGraphicNo, 0);  // entry 0 is the empty type
  EXPECT_TRUE(back.m_vBlock[1] == PrjOption().m_DefBlock);
  EXPECT_EQ(back.m_vChara[0].m_nGraphicNo, 0);
  for (const cEdChara& chara : back.m_vChara) {
    for (uint8_t flag : chara.m_bbInherit) EXPECT_EQ(flag, 0);
  }
  EXPECT_EQ(back.m_vItem.size(), 2u);
}

// An item given from the stage palette by a common entry names an entry of whichever stage
// plays it: the common palette keeps it when it is written and read with a stage palette
// shorter than that (none is open while the project loads); an item of its own list past
// its end becomes entry 1.
TEST_F(PaletteTest, CommonEntriesKeepTheirStagePaletteReferences) {
  cEdCommand fromStage = BlankCommand(1, kCmdGetItem - kItemToFlowType);
  fromStage.m_vParam = {1, 3};
  cEdCommand fromCommon = fromStage;
  fromCommon.m_vParam = {0, 9};
  cEdChara chara;
  chara.m_nGraphicNo = 1;
  chara.m_vFlow.assign(1, cEdFlow());
  chara.m_vFlow[0].m_vCommand = {BlankCommand(0, kCmdGetItem)};
  chara.m_vFlow[0].m_vCommand[0].m_vParam = {1, 4};
  cEdItem item;
  item.m_nGraphicNo = 1;
  item.m_vCommand = {fromStage, fromCommon};
  cEdCommonPalette palette;
  palette.m_vChara = {cEdChara(), chara};
  palette.m_vItem = {cEdItem(), item};
  stageItems_.assign(2, cEdItem());
  SaveAt(palette, kDataVersion);

  cEdCommonPalette back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  ASSERT_EQ(back.m_vItem[1].m_vCommand.size(), 2u);
  EXPECT_EQ(back.m_vItem[1].m_vCommand[0].m_vParam[1], 3);
  EXPECT_EQ(back.m_vItem[1].m_vCommand[1].m_vParam[1], 1);
  ASSERT_EQ(back.m_vChara[1].m_vFlow.size(), 1u);
  EXPECT_EQ(back.m_vChara[1].m_vFlow[0].m_vCommand[0].m_vParam[1], 4);
  // A stage's own entries are still checked against its palette.
  cEdItem placed = item;
  placed.CheckRefs();
  EXPECT_EQ(placed.m_vCommand[0].m_vParam[1], 1);
}

TEST_F(PaletteTest, StagePaletteLoadedIntoStage) {
  cEdStage stage;
  stage.m_vPaletteBlock = {cEdBlock(), Block(2, "old")};
  auto inheriting = [](int palette) {
    cEdBlock block = Block(1);
    block.m_nInheritPalette = static_cast<int8_t>(palette);
    block.m_nInheritIndex = 1;
    block.m_bbInherit[cEdBlock::kInheritName] = 1;
    return block;
  };
  commonBlocks_ = {cEdBlock(), Block(6, "common")};
  const int fromStage = stage.CellIndex(1, 1);
  const int fromCommon = stage.CellIndex(2, 1);
  stage.m_vBlock[fromStage] = inheriting(kPaletteStage);
  stage.m_vBlock[fromCommon] = inheriting(kPaletteCommon);
  commonBlocks_[1].m_strName = "common changed";

  // A palette whose entry 1 carries a name with a carriage return: placed objects
  // inheriting from the stage palette change at once, those inheriting from the common
  // palette do not.
  cEdBlock loaded = Block(3, "new\r\nline");
  StagePaletteFile({cEdBlock(), loaded}, {cEdChara()}, {cEdItem()});
  ASSERT_EQ(LoadStagePalette(stage, path_.c_str(), 1), 1);
  EXPECT_EQ(stage.m_vPaletteBlock[1].m_strName, "new\nline");
  EXPECT_EQ(stage.m_vBlock[fromStage].m_strName, "new\nline");
  EXPECT_EQ(stage.m_vBlock[fromCommon].m_strName, "");
  // Without the switch the carriage returns stay.
  ASSERT_EQ(LoadStagePalette(stage, path_.c_str(), 0), 1);
  EXPECT_EQ(stage.m_vPaletteBlock[1].m_strName, "new\r\nline");

  // A file of one entry per list: entry 0 is the empty type, and saving right away
  // writes one entry per list again.
  StagePaletteFile({loaded}, {cEdChara()}, {cEdItem()});
  ASSERT_EQ(LoadStagePalette(stage, path_.c_str(), 0), 1);
  ASSERT_EQ(stage.m_vPaletteBlock.size(), 1u);
  EXPECT_EQ(stage.m_vPaletteBlock[0].m_nGraphicNo, 0);
  std::string saved = dir_.File("saved.pltx");
  ASSERT_EQ(SaveStagePalette(stage, saved.c_str()), 1);
  std::string bytes = ReadFileBytes(saved);
  EXPECT_EQ(bytes.substr(0, 8), Le32(690) + Le32(1));
  cEdStage other;
  ASSERT_EQ(LoadStagePalette(other, saved.c_str(), 0), 1);
  EXPECT_EQ(other.m_vPaletteChara.size(), 1u);
  EXPECT_EQ(other.m_vPaletteItem.size(), 1u);
}

// A list the file left empty still gets its empty entry 0: placing and removing a player
// copy it.
TEST_F(PaletteTest, EmptyStagePaletteListKeepsEntryZero) {
  cEdStage stage;
  StagePaletteFile({}, {}, {});
  ASSERT_EQ(LoadStagePalette(stage, path_.c_str(), 0), 1);
  EXPECT_EQ(stage.m_vPaletteBlock.size(), 1u);
  EXPECT_EQ(stage.m_vPaletteChara.size(), 1u);
  EXPECT_EQ(stage.m_vPaletteItem.size(), 1u);
  cEdChara player;
  player.m_nGraphicNo = 1;
  player.m_nControl = cEdChara::kControlPlayer;
  stage.PutChara(3, player);
  stage.PutChara(4, player);
  EXPECT_EQ(stage.m_vChara[3].m_nGraphicNo, 0);
  EXPECT_TRUE(IsPlayerChara(stage.m_vChara[4]));
}

TEST_F(PaletteTest, BrokenStagePaletteLeavesStageUnchanged) {
  cEdStage stage;
  stage.m_vPaletteBlock = {cEdBlock(), Block(2, "kept")};
  std::string bytes = StagePaletteFile({cEdBlock(), Block(3)}, {cEdChara()}, {cEdItem()});
  for (const std::string& broken :
       {bytes.substr(0, bytes.size() - 1), bytes.substr(0, 6), Le32(690) + Le32(0x7FFFFFFF)}) {
    WriteFileBytes(path_, broken);
    EXPECT_EQ(LoadStagePalette(stage, path_.c_str(), 0), 0);
    ASSERT_EQ(stage.m_vPaletteBlock.size(), 2u);
    EXPECT_EQ(stage.m_vPaletteBlock[1].m_strName, "kept");
  }
  EXPECT_EQ(LoadStagePalette(stage, dir_.File("missing.pltx").c_str(), 0), 0);
}

}  // namespace
