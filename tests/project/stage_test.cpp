// The stage record and its file: defaults, the layout and round trip, the fields and
// upgrades of every older release, broken and out-of-range files, resizing, the
// one-player rules, carried items, palette extension and references, inheritance
// refreshes and the settings-only copy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/report.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "tests/project/record_test.h"

namespace {

// Writes a stage file whose placed blocks are the given (cell index, record) pairs, as
// they stand: the files of damaged stages.
struct RawStage : cEdStage {
  // Pairs of cell index and block, written in this order with no check on the index, so a test can
  // put a block at an index outside the grid.
  std::vector<std::pair<uint32_t, cEdBlock>> blocks;
  // Writes the head, the block count, each index followed by its record, then two counts of zero
  // and the tail, so the count stands right before the first index.
  void Write(std::FILE* file) override {
    WriteHead(file);
    WriteCount(file, static_cast<uint32_t>(blocks.size()));
    for (auto& [index, block] : blocks) {
      WriteCount(file, index);
      block.Write(file);
    }
    // The two sections after the blocks are written empty, so only the blocks carry test data.
    WriteCount(file, 0);
    WriteCount(file, 0);
    WriteTail(file);
  }
};

// The tests read a graphic number of 0 as an empty cell, so the default of 1 marks the block as
// placed.
cEdBlock SolidBlock(int cell = 1) {
  cEdBlock block;
  block.m_nGraphicNo = static_cast<int16_t>(cell);
  return block;
}

cEdChara Chara(int control, int cell = 1) {
  cEdChara chara;
  chara.m_nGraphicNo = static_cast<int16_t>(cell);
  chara.m_nControl = static_cast<int8_t>(control);
  return chara;
}

// Player and Enemy differ only in the control, both with graphic 1; IsPlayerChara tells them apart
// in Players below.
cEdChara Player() { return Chara(cEdChara::kControlPlayer); }
cEdChara Enemy() { return Chara(cEdChara::kControlComputer); }

cEdItem PlacedItem(int cell = 1) {
  cEdItem item;
  item.m_nGraphicNo = static_cast<int16_t>(cell);
  return item;
}

// Every player character of the stage as (x, y), in row order.
std::vector<std::pair<int, int>> Players(const cEdStage& stage) {
  // Only the columns below m_nWidth are scanned, although rows are laid out by the pitch, so a
  // player in the unused columns of a row would not be found.
  std::vector<std::pair<int, int>> players;
  for (int y = 0; y < stage.m_nHeight; ++y) {
    for (int x = 0; x < stage.m_nWidth; ++x) {
      if (IsPlayerChara(stage.m_vChara[stage.CellIndex(x, y)])) players.emplace_back(x, y);
    }
  }
  return players;
}

// The common block palette gets two entries, entry 1 with graphic 7 and the name "common", and the
// stage block palette gets one; the palette tests inherit from these.
class StageTest : public ObjectFixture {
 protected:
  void SetUp() override {
    ObjectFixture::SetUp();
    commonBlocks_.resize(2);
    commonBlocks_[1].m_nGraphicNo = 7;
    commonBlocks_[1].m_strName = "common";
    stageBlocks_.resize(1);
  }
  // Tests change the project options and the error log file, so both are put back before the next
  // test.
  void TearDown() override {
    PrjOption().SetDefault();
    SetErrorLogFile(0, "");
    ObjectFixture::TearDown();
  }

  // Patches 4 bytes of the file at an offset and loads it.
  int LoadPatched(cEdStage& stage, size_t offset, uint32_t value, cEdStage& into) {
    // Saves at this release, overwrites the four bytes at the offset with the value in
    // little-endian order and returns what Load gives; kWidthOffset with 0 yields a file of width
    // 0.
    std::string bytes = SaveAt(stage, kDataVersion);
    bytes.replace(offset, 4, Le32(value));
    WriteFileBytes(path_, bytes);
    return into.Load(path_.c_str());
  }
};

// Byte offsets in a stage file of this release.
constexpr size_t kWidthOffset = 8;    // version, field count
constexpr size_t kHeightOffset = 20;  // fields 1-3 before it
// 8 + 48 = 56: twelve four-byte fields after the eight-byte head, so the frame rate is the
// thirteenth field.
constexpr size_t kFpsOffset = 8 + 12 * 4;
// Worked out, 8 + 80 + 8 puts the hit level at byte 96.
constexpr size_t kHitLevelOffset = 8 + 20 * 4 + 8;  // twenty ints and the gravity

// Width 20 gets pitch 32, the power of two at or above it, and shift 5; each grid holds pitch
// times height, 32 × 15 = 480 cells rather than 300, and the pixel sizes are cells times 32, 640
// by 480.
TEST_F(StageTest, NewStage) {
  cEdStage stage;
  EXPECT_EQ(stage.m_nWidth, 20);
  EXPECT_EQ(stage.m_nHeight, 15);
  EXPECT_EQ(stage.m_nPitch, 32);
  EXPECT_EQ(stage.m_nShift, 5);
  EXPECT_EQ(stage.m_nPixelWidth, 640);
  EXPECT_EQ(stage.m_nPixelHeight, 480);
  EXPECT_EQ(stage.m_vBlock.size(), 480u);
  EXPECT_EQ(stage.m_vChara.size(), 480u);
  EXPECT_EQ(stage.m_vItem.size(), 480u);
  EXPECT_EQ(stage.m_vPaletteBlock.size(), 1u);
  EXPECT_EQ(stage.m_vPaletteChara.size(), 1u);
  EXPECT_EQ(stage.m_vPaletteItem.size(), 1u);
  EXPECT_EQ(stage.m_vValInfo.size(), 255u);
  ASSERT_EQ(stage.m_vBackground.size(), 1u);
  EXPECT_EQ(stage.m_vBackground[0].m_bFillColor, 1);
  EXPECT_EQ(stage.m_vBackground[0].m_bShow, 1);
  EXPECT_EQ(stage.m_vBackground[0].m_nColor, 16);
  EXPECT_EQ(stage.m_vnRanking, (cVector<int32_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(stage.m_nTimeLimit, 200);
  EXPECT_EQ(stage.m_nWarningTime, 20);
  EXPECT_EQ(stage.m_dGravity, 0.4);
  EXPECT_EQ(stage.m_nFps, 60);
  EXPECT_EQ(stage.m_nHitLevel, 10);
  EXPECT_EQ(stage.m_nUndoLevels, 1);
  EXPECT_EQ(stage.m_bShowReady, 1);
  EXPECT_EQ(stage.m_bShowStageImage, 0);
  EXPECT_EQ(stage.m_nPlayerSameImmune, 30);
  EXPECT_EQ(stage.m_nEnemyImmune, 0);
  EXPECT_EQ(stage.m_anPlayerCharaBox[1], 24);
  EXPECT_EQ(stage.m_anEnemyVsShotBox[0], 30);
  ASSERT_EQ(stage.m_vParam.size(), 5u);
  EXPECT_EQ(stage.m_vParam[kParamEnemy].m_bLeft, 0);
  EXPECT_EQ(stage.m_vParam[kParamPlayerShot].m_bBottom, 1);
  EXPECT_EQ(stage.m_vParam[kParamPlayerShot].m_nTop, 0);
  EXPECT_EQ(stage.m_vParam[kParamEnemyShot].m_nRight, 10);
  EXPECT_FALSE(stage.HasPlayer());
  // The speed caches of level 10: ten sub-steps, speed limit 600.
  EXPECT_EQ(stage.m_nSubSteps, 10);
  EXPECT_EQ(stage.m_adSpeed[1], 100.0);
  EXPECT_EQ(stage.m_adSpeed[2], 60.0);
  EXPECT_DOUBLE_EQ(stage.m_adSpeed[3], 0.004);
  EXPECT_EQ(stage.m_adSpeed[4], 6.0);
  // m_nSubSteps8 is eight times the sub-steps: 8 × 10 = 80.
  EXPECT_EQ(stage.m_nSubSteps8, 80);
  // The names table starts at index 0, so index 9 names level 10; index 19 holds an empty string.
  EXPECT_STREQ(HitLevelNames[9], "レベル10 (速度制限=600)");
  EXPECT_STREQ(HitLevelNames[10], "レベル1 (速度制限=600)");
  EXPECT_STREQ(HitLevelNames[19], "");
}

// NextPow2 gives the smallest power of two at or above n and its exponent, e.g. 33 gives 64 and 6;
// n = 0 gives 1 and 0, as 1 does.
TEST_F(StageTest, PowersOfTwo) {
  const struct {
    int n, pitch, shift;
  } cases[] = {{1, 1, 0}, {2, 2, 1}, {3, 4, 2}, {20, 32, 5}, {32, 32, 5}, {33, 64, 6},
               {512, 512, 9}, {0, 1, 0}};
  for (const auto& c : cases) {
    // Both outputs start at -1, so each case shows that NextPow2 wrote them.
    int32_t pitch = -1, shift = -1;
    NextPow2(&pitch, &shift, c.n);
    EXPECT_EQ(pitch, c.pitch) << c.n;
    EXPECT_EQ(shift, c.shift) << c.n;
  }
}

TEST_F(StageTest, FileLayoutAndRoundTrip) {
  cEdStage stage;
  stage.m_strName = "ステージ";
  // A save without placed objects, so that the first byte where the two saves differ marks where
  // the placed blocks begin.
  std::string empty = SaveAt(stage, kDataVersion);
  stage.m_vBlock[stage.CellIndex(3, 2)] = SolidBlock(5);
  stage.m_vChara[stage.CellIndex(4, 2)] = Player();
  stage.m_vItem[stage.CellIndex(19, 14)] = PlacedItem();
  std::string bytes = SaveAt(stage, kDataVersion);

  // The head is the version, 690, then the field count, 98, each four bytes little-endian.
  EXPECT_EQ(bytes.substr(0, 8), Le32(690) + Le32(98));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), Le32(kStageEndMarker));
  // The placed blocks follow the palette: cell (3, 2) of a stage 20 wide is index 67.
  size_t head = 0;
  while (head < empty.size() && empty[head] == bytes[head]) ++head;
  // head stops at the block count (1 against 0); the index follows it, 67 = row 2 × pitch 32 +
  // column 3, computed with the pitch and not the width 20.
  EXPECT_EQ(bytes.substr(head, 8), Le32(1) + Le32(67));

  cEdStage back;
  // LoadPatched and the file tests read path_ as the saved file, so this reads the stage with the
  // three objects.
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_strName, "ステージ");
  EXPECT_EQ(back.m_vBlock[67].m_nGraphicNo, 5);
  // The cell coordinates agree with the index: 67 = 2 × 32 + 3.
  EXPECT_EQ(back.m_vBlock[67].m_nCellX, 3);
  EXPECT_EQ(back.m_vBlock[67].m_nCellY, 2);
  EXPECT_TRUE(IsPlayerChara(back.m_vChara[back.CellIndex(4, 2)]));
  EXPECT_EQ(back.m_vItem[back.CellIndex(19, 14)].m_nGraphicNo, 1);
  EXPECT_TRUE(IsEqual(back, stage));
  // Saving the loaded stage again gives the very same bytes.
  EXPECT_EQ(SaveAt(back, kDataVersion), bytes);
  // The stage palette was extended for the write, the stage's own palette in its
  // records, and the context the test set is in place again.
  EXPECT_EQ(back.m_vPaletteBlock.size(), 2u);
  EXPECT_EQ(DataContext().stage.pBlocks, &stageBlocks_);
}

// Each release writes the fields and parts it knew; this one reads them and upgrades
// what older files lacked.
TEST_F(StageTest, OlderReleases) {
  // One stage with a non-default value in each field that some release added or changed, saved as
  // each release would and read back by this one.
  cEdStage marked;
  int32_t playerChara[4] = {10, 12, 20, 22};
  int32_t enemyChara[4] = {14, 16, 24, 26};
  std::copy(playerChara, playerChara + 4, marked.m_anPlayerCharaBox);
  std::copy(enemyChara, enemyChara + 4, marked.m_anEnemyCharaBox);
  marked.m_anPlayerCharaAnchor[0] = marked.m_anPlayerCharaAnchor[1] = 1;
  marked.m_anEnemyCharaAnchor[0] = marked.m_anEnemyCharaAnchor[1] = 1;
  int32_t blockBox[4] = {2, 4, 6, 8};
  std::copy(blockBox, blockBox + 4, marked.m_anPlayerBlockBox);
  std::copy(blockBox, blockBox + 4, marked.m_anEnemyBlockBox);
  marked.m_anPlayerBlockAnchor[0] = 0;
  marked.m_anEnemyBlockAnchor[1] = 0;
  marked.m_anBoxShow[0] = 2;
  marked.m_anBoxColor[0] = 7;
  marked.m_bBgmLoop = 0;
  marked.m_bShowStatus = 0;
  marked.m_bSkipDecide = 1;
  marked.m_bKeepBgm = 1;
  marked.m_bShowReady = 1;
  marked.m_vParam[kParamEnemy].m_bRight = 1;
  marked.m_vBackground[0].m_bShow = 0;
  marked.m_vBackground[0].m_dScrollX = 0.5;
  marked.m_vBackground[0].m_dOffsetY = 3.0;
  marked.m_vBackground[0].m_strImage = "背景.bmp";
  marked.m_vBlock[marked.CellIndex(1, 1)] = SolidBlock();

  // The releases sit on both sides of each point where the field count or a read value changes,
  // e.g. 199 writes 83 fields and 200 writes 97.
  const struct {
    int version;
    uint32_t fields;
  } cases[] = {{690, 98}, {225, 98}, {224, 97}, {208, 97}, {207, 97}, {200, 97},
               {199, 83}, {198, 82}, {184, 82},  {183, 81}, {182, 80}, {181, 80},
               {180, 80}, {174, 80}, {173, 80},  {172, 80}, {166, 80}, {165, 79},
               {155, 79}, {154, 71}, {125, 71},  {124, 71}, {62, 71},  {61, 71},
               {60, 71}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    const int v = c.version;
    std::string bytes = SaveAt(marked, v);
    EXPECT_EQ(bytes.substr(0, 8), Le32(static_cast<uint32_t>(v)) + Le32(c.fields));
    // Only files of release 173 and later end with the end marker.
    EXPECT_EQ(bytes.substr(bytes.size() - 4) == Le32(kStageEndMarker), v >= 173);
    cEdStage back;
    // Set to 1 before loading, so a file older than 208 is seen to reset it to 0 rather than leave
    // it.
    back.m_nWheel = 1;
    ASSERT_EQ(back.Load(path_.c_str()), 1);

    // Before 155 the third and fourth character box values come out equal to the first and second,
    // 10 and 12 for the player, and the anchors read 0.
    EXPECT_EQ(back.m_anPlayerCharaBox[2], v < 155 ? 10 : 20);
    EXPECT_EQ(back.m_anPlayerCharaBox[3], v < 155 ? 12 : 22);
    EXPECT_EQ(back.m_anEnemyCharaBox[2], v < 155 ? 14 : 24);
    EXPECT_EQ(back.m_anEnemyCharaBox[3], v < 155 ? 16 : 26);
    EXPECT_EQ(back.m_anPlayerCharaAnchor[0], v < 155 ? 0 : 1);
    EXPECT_EQ(back.m_anEnemyCharaAnchor[1], v < 155 ? 0 : 1);
    // Fields a release lacked take fixed values: loop on before 166, rankings 1, 1, 1, 0, 0 before
    // 181, status shown before 183.
    EXPECT_EQ(back.m_bBgmLoop, v < 166 ? 1 : 0);
    const cVector<int32_t> ranking =
        v < 181 ? cVector<int32_t>{1, 1, 1, 0, 0} : cVector<int32_t>{1, 1, 1, 1, 1};
    EXPECT_EQ(back.m_vnRanking, ranking);
    EXPECT_EQ(back.m_bShowStatus, v < 183 ? 1 : 0);
    EXPECT_EQ(back.m_bSkipDecide, v < 184 ? 0 : 1);
    EXPECT_EQ(back.m_bKeepBgm, v < 199 ? 0 : 1);
    // Before 200 the block boxes, their anchors, box display and colour take fixed values whatever
    // the stage held; from 200 the marked values come back.
    if (v < 200) {
      EXPECT_EQ(std::vector<int32_t>(back.m_anPlayerBlockBox, back.m_anPlayerBlockBox + 4),
                (std::vector<int32_t>{16, 24, 16, 16}));
      EXPECT_EQ(std::vector<int32_t>(back.m_anEnemyBlockBox, back.m_anEnemyBlockBox + 4),
                (std::vector<int32_t>{16, 30, 16, 30}));
      EXPECT_EQ(back.m_anPlayerBlockAnchor[0], 1);
      EXPECT_EQ(back.m_anPlayerBlockAnchor[1], 0);
      EXPECT_EQ(back.m_anEnemyBlockAnchor[0], 1);
      EXPECT_EQ(back.m_anEnemyBlockAnchor[1], 1);
      EXPECT_EQ(back.m_anBoxShow[0], 0);
      EXPECT_EQ(back.m_anBoxColor[0], 5);
    } else {
      EXPECT_EQ(back.m_anPlayerBlockBox[3], 8);
      EXPECT_EQ(back.m_anEnemyBlockBox[1], 4);
      EXPECT_EQ(back.m_anPlayerBlockAnchor[0], 0);
      EXPECT_EQ(back.m_anEnemyBlockAnchor[1], 0);
      EXPECT_EQ(back.m_anBoxShow[0], 2);
      EXPECT_EQ(back.m_anBoxColor[0], 7);
    }
    EXPECT_EQ(back.m_nWheel, v < 208 ? 0 : 1);
    // The saved stage had 1, yet files before 225 read 0.
    EXPECT_EQ(back.m_bShowReady, v < 225 ? 0 : 1);
    EXPECT_EQ(back.m_vParam[kParamEnemy].m_bRight, v < 125 ? 0 : 1);
    const cEdBackground& layer = back.m_vBackground[0];
    // Before 62 the first layer is shown with no vertical offset, and before 61 its horizontal
    // scroll is 0.1; every release keeps its image name.
    EXPECT_EQ(layer.m_bShow, v < 62 ? 1 : 0);
    EXPECT_EQ(layer.m_dScrollX, v < 61 ? 0.1 : 0.5);
    EXPECT_EQ(layer.m_dOffsetY, v < 62 ? 0.0 : 3.0);
    EXPECT_EQ(layer.m_strImage, "背景.bmp");
    EXPECT_EQ(back.m_vBlock[back.CellIndex(1, 1)].m_nGraphicNo, 1);
    // Every release loads 255 variable entries.
    EXPECT_EQ(back.m_vValInfo.size(), 255u);
  }
}

// Sizes no stage can have are broken files; a level or frame rate outside the settings
// is replaced before anything is computed from it.
TEST_F(StageTest, SettingsOutOfRange) {
  cEdStage stage;
  stage.m_vChara[stage.CellIndex(2, 2)] = Player();
  // A width of 0, 513 or more, or a height of 0 or 600, makes Load return 0.
  for (auto [offset, value] : std::vector<std::pair<size_t, uint32_t>>{
           {kWidthOffset, 0},
           {kWidthOffset, 513},
           {kWidthOffset, 0xFFFFFFFF},
           {kWidthOffset, 0x7FFFFFFF},
           {kHeightOffset, 0},
           {kHeightOffset, 600}}) {
    SCOPED_TRACE(std::to_string(offset) + " " + std::to_string(value));
    cEdStage back;
    EXPECT_EQ(LoadPatched(stage, offset, value, back), 0);
  }

  // Frame rates 0 and 500 fall back to 60 while 30 and 120 stay; levels 0, 20 and one with the top
  // bit set fall back to 10, while 15 stays with 5 sub-steps and 1 with 1.
  const struct {
    size_t offset;
    uint32_t value;
    int fps, level, subSteps;
  } clamped[] = {{kFpsOffset, 0, 60, 10, 10},       {kFpsOffset, 500, 60, 10, 10},
                 {kFpsOffset, 30, 30, 10, 10},      {kFpsOffset, 120, 120, 10, 10},
                 {kHitLevelOffset, 0, 60, 10, 10},  {kHitLevelOffset, 20, 60, 10, 10},
                 {kHitLevelOffset, 15, 60, 15, 5},  {kHitLevelOffset, 1, 60, 1, 1},
                 {kHitLevelOffset, 0x80000000u, 60, 10, 10}};
  for (const auto& c : clamped) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.value));
    cEdStage back;
    ASSERT_EQ(LoadPatched(stage, c.offset, c.value, back), 1);
    EXPECT_EQ(back.m_nFps, c.fps);
    EXPECT_EQ(back.m_nHitLevel, c.level);
    EXPECT_EQ(back.m_nSubSteps, c.subSteps);
    // No speed cache may be infinite or NaN after a replaced setting.
    for (double speed : back.m_adSpeed) EXPECT_TRUE(std::isfinite(speed));
  }
}

TEST_F(StageTest, BrokenFiles) {
  // A placed object outside the grid: the file is refused and nothing lands in cell 0.
  for (uint32_t index : {480u, 481u, 0xFFFFFFFFu}) {
    RawStage raw;
    raw.blocks = {{index, SolidBlock(9)}};
    SaveAt(raw, kDataVersion);
    cEdStage back;
    EXPECT_EQ(back.Load(path_.c_str()), 0) << index;
    EXPECT_EQ(back.m_vBlock[0].m_nGraphicNo, 0) << index;
  }
  // A file cut short anywhere, the end marker included.
  cEdStage stage;
  stage.m_vBlock[stage.CellIndex(1, 1)] = SolidBlock();
  std::string bytes = SaveAt(stage, kDataVersion);
  // Cuts of 1 and 4 bytes remove part or all of the end marker; the others end the file inside its
  // body.
  for (size_t cut : {size_t{1}, size_t{4}, bytes.size() / 2, bytes.size() - 30}) {
    WriteFileBytes(path_, bytes.substr(0, bytes.size() - cut));
    cEdStage back;
    EXPECT_EQ(back.Load(path_.c_str()), 0) << cut;
  }
  // A huge count of placed objects is refused before anything is made for it.
  RawStage raw;
  raw.blocks = {{5, SolidBlock()}};
  std::string rawBytes = SaveAt(raw, kDataVersion);
  // The count 1 followed by index 5 locates the block count in the raw file; it becomes 0x40000000
  // while a single record follows.
  size_t at = rawBytes.find(Le32(1) + Le32(5));
  ASSERT_NE(at, std::string::npos);
  rawBytes.replace(at, 4, Le32(0x40000000));
  WriteFileBytes(path_, rawBytes);
  cEdStage back;
  EXPECT_EQ(back.Load(path_.c_str()), 0);
}

TEST_F(StageTest, RankingItemsAlwaysFive) {
  cEdStage stage;
  // Two ranking entries come back as five, the missing ones 0.
  stage.m_vnRanking = {0, 1};
  cEdStage back = Upgraded(stage, kDataVersion);
  EXPECT_EQ(back.m_vnRanking, (cVector<int32_t>{0, 1, 0, 0, 0}));
}

TEST_F(StageTest, CarriedItems) {
  cEdStage stage;
  // Items in row order: (5,0), (1,2), (6,2), (2,4).
  for (auto [x, y] : {std::pair{6, 2}, {5, 0}, {2, 4}, {1, 2}}) {
    stage.m_vItem[stage.CellIndex(x, y)] = PlacedItem();
  }
  stage.m_vChara[stage.CellIndex(6, 2)] = Enemy();  // on the third item
  stage.m_vChara[stage.CellIndex(7, 2)] = Enemy();  // on no item
  cEdChara keeper = Enemy();
  keeper.m_bTakeItem = 0;
  stage.m_vChara[stage.CellIndex(2, 4)] = keeper;  // does not carry items
  stage.m_vChara[stage.CellIndex(1, 2)] = Player();
  // Items are numbered in row order, not in the order placed: the enemy at (6, 2) stands on item
  // 2, while one with m_bTakeItem 0, the player and an enemy on no item all get -1.
  cEdStage back = Upgraded(stage, kDataVersion);
  EXPECT_EQ(back.m_vChara[back.CellIndex(6, 2)].m_nCarriedItem, 2);
  EXPECT_EQ(back.m_vChara[back.CellIndex(7, 2)].m_nCarriedItem, -1);
  EXPECT_EQ(back.m_vChara[back.CellIndex(2, 4)].m_nCarriedItem, -1);
  EXPECT_EQ(back.m_vChara[back.CellIndex(1, 2)].m_nCarriedItem, -1);
}

// Resizing keeps what lies inside both sizes, aligned as the modes say, and never loses
// the player.
TEST_F(StageTest, Resize) {
  // With a mode of 1 the content moves by the new size minus 20 or 15, with 0 it stays; a player
  // pushed outside lands at (0, 0) here, e.g. 16 wide, mode 1, x 18 becomes 18 − 4 = 14 but x 1
  // becomes −3, so (0, 0).
  const struct {
    int width, height, left, top;
    int playerX, playerY;  // before
    int expectX, expectY;  // after
  } cases[] = {
      {24, 17, 0, 0, 2, 3, 2, 3},     {24, 17, 1, 0, 2, 3, 6, 3},
      {24, 17, 0, 1, 2, 3, 2, 5},     {24, 17, 1, 1, 2, 3, 6, 5},
      {16, 12, 0, 0, 2, 3, 2, 3},     {16, 12, 0, 0, 18, 13, 0, 0},
      {16, 12, 1, 0, 18, 3, 14, 3},   {16, 12, 1, 0, 1, 3, 0, 0},
      {16, 12, 0, 1, 2, 1, 0, 0},     {16, 12, 1, 1, 19, 14, 15, 11},
      {16, 12, 1, 1, 3, 14, 0, 0},    {512, 512, 1, 1, 0, 0, 492, 497},
      {1, 1, 0, 0, 5, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " modes " +
                 std::to_string(c.left) + std::to_string(c.top) + " player " +
                 std::to_string(c.playerX) + "," + std::to_string(c.playerY));
    cEdStage stage;
    // Corner blocks numbered 1-4: top left, top right, bottom left, bottom right.
    stage.m_vBlock[stage.CellIndex(0, 0)] = SolidBlock(1);
    stage.m_vBlock[stage.CellIndex(19, 0)] = SolidBlock(2);
    stage.m_vBlock[stage.CellIndex(0, 14)] = SolidBlock(3);
    stage.m_vBlock[stage.CellIndex(19, 14)] = SolidBlock(4);
    stage.m_vChara[stage.CellIndex(c.playerX, c.playerY)] = Player();
    stage.m_vItem[stage.CellIndex(c.playerX, c.playerY)] = PlacedItem(3);
    ASSERT_EQ(stage.SetSize(c.width, c.height, c.left, c.top), 1);

    // Pitch follows the new width as for a new stage: 24 wide gives 32, so 17 rows hold 544 cells.
    int32_t pitch, shift;
    NextPow2(&pitch, &shift, c.width);
    EXPECT_EQ(stage.m_nPitch, pitch);
    EXPECT_EQ(stage.m_nShift, shift);
    EXPECT_EQ(stage.m_nPixelWidth, c.width * 32);
    EXPECT_EQ(stage.m_nPixelHeight, c.height * 32);
    EXPECT_EQ(stage.m_vBlock.size(), static_cast<size_t>(pitch) * c.height);
    EXPECT_EQ(Players(stage), (std::vector<std::pair<int, int>>{{c.expectX, c.expectY}}));

    // The shift the modes apply, e.g. 512 − 20 = 492 and 512 − 15 = 497 in the largest case.
    const int dx = c.left ? c.width - 20 : 0;
    const int dy = c.top ? c.height - 15 : 0;
    const int corners[4][2] = {{0, 0}, {19, 0}, {0, 14}, {19, 14}};
    for (int n = 0; n < 4; ++n) {
      // A corner pushed off the new grid gives a negative index and is skipped.
      int index = stage.CellIndex(corners[n][0] + dx, corners[n][1] + dy);
      if (index >= 0) {
        EXPECT_EQ(stage.m_vBlock[index].m_nGraphicNo, n + 1) << n;
      }
    }
    // What stays where it was dropped is the player only, not its cell's other objects.
    int itemIndex = stage.CellIndex(c.playerX + dx, c.playerY + dy);
    if (itemIndex >= 0) {
      EXPECT_EQ(stage.m_vItem[itemIndex].m_nGraphicNo, 3);
    }
    // The scroll limits stay inside the new size.
    EXPECT_LE(stage.m_nLimitRight, c.width - 1);
  }
}

TEST_F(StageTest, ResizeRefusesImpossibleSizes) {
  // The error log is turned on so that refusals record message boxes.
  SetErrorLogFile(1, dir_.File("EC.txt").c_str());
  cEdStage stage;
  stage.m_vChara[stage.CellIndex(2, 2)] = Player();
  // Widths of 0, −1 and 513 and heights of 0 and 100000 are each refused, leaving the stage 20
  // wide with 480 cells.
  for (auto [width, height] : {std::pair{0, 10}, {10, 0}, {-1, 10}, {513, 10}, {10, 100000}}) {
    EXPECT_EQ(stage.SetSize(width, height, 0, 0), 0);
    EXPECT_EQ(stage.m_nWidth, 20);
    EXPECT_EQ(stage.m_vChara.size(), 480u);
  }
  auto boxes = RecordedBoxes();
  // Only two of the five refusals record a box, the first for the zero width.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "SetSize()で 0 を指定しました！");
}

TEST_F(StageTest, OnePlayer) {
  cEdStage stage;
  stage.m_vChara[stage.CellIndex(2, 2)] = Player();
  // A new player replaces the old one.
  cEdChara newPlayer = Player();
  newPlayer.m_bbInherit[1] = 1;
  // Putting a player removes the one already placed and clears the new player's inherit flag at
  // index 1.
  stage.PutChara(stage.CellIndex(5, 5), newPlayer);
  EXPECT_EQ(Players(stage), (std::vector<std::pair<int, int>>{{5, 5}}));
  EXPECT_EQ(stage.m_vChara[stage.CellIndex(5, 5)].m_bbInherit[1], 0);
  // A character put on the player moves the player to the first empty cell.
  stage.m_vChara[0] = Enemy();
  // The enemy takes the player's cell; the player goes to the first empty cell in row order, (1,
  // 0), since cell 0 holds an enemy.
  stage.PutChara(stage.CellIndex(5, 5), Enemy());
  EXPECT_EQ(Players(stage), (std::vector<std::pair<int, int>>{{1, 0}}));
  // Two more players: the last in row order stays.
  stage.m_vChara[stage.CellIndex(3, 1)] = Player();
  stage.m_vChara[stage.CellIndex(0, 4)] = Player();
  // With players at (1, 0), (3, 1) and (0, 4), only (0, 4), last in row order, stays, and (1, 0)
  // is emptied to graphic 0.
  stage.KeepOnePlayer();
  EXPECT_EQ(Players(stage), (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(stage.m_vChara[stage.CellIndex(1, 0)].m_nGraphicNo, 0);
}

// On a stage whose every cell holds a character, a player moved aside goes to cell 0,
// never into the unused columns of a row, so that it is saved.
TEST_F(StageTest, PlayerMovedAsideOnFullStageIsSaved) {
  cEdStage stage;
  // Only the columns below the width are filled; columns 20 to 31 of each row stay empty, room
  // that a search over the pitch would find.
  for (int y = 0; y < stage.m_nHeight; ++y) {
    for (int x = 0; x < stage.m_nWidth; ++x) stage.m_vChara[stage.CellIndex(x, y)] = Enemy();
  }
  stage.m_vChara[stage.CellIndex(7, 7)] = Player();
  stage.PutChara(stage.CellIndex(7, 7), Enemy());
  // The player moved aside replaces the enemy in cell 0.
  EXPECT_EQ(Players(stage), (std::vector<std::pair<int, int>>{{0, 0}}));
  cEdStage back = Upgraded(stage, kDataVersion);
  EXPECT_TRUE(back.HasPlayer());
}

TEST_F(StageTest, PaletteExtendedAndReferencesRepaired) {
  // A default block taken from the common palette with its name inherited; these options shape the
  // palette entries the load adds.
  PrjOption().m_DefBlock.m_strName = "default block";
  PrjOption().m_anStageSource[kKindBlock] = kPaletteCommon;
  PrjOption().m_abbStageInherit[kKindBlock][cEdBlock::kInheritName] = 1;
  cEdStage stage;
  // The block and character palettes start empty and the item palette with one entry; each ends
  // with two.
  stage.m_vPaletteBlock.clear();
  stage.m_vPaletteChara.clear();
  stage.m_vPaletteItem.resize(1);
  stage.m_nBgm = 2;  // the test database has two entries
  // Stage palette entry 7 and item entry 9 do not exist, so both references come back as none and
  // 0.
  cEdBlock orphan = SolidBlock();
  orphan.m_nInheritPalette = kPaletteStage;
  orphan.m_nInheritIndex = 7;
  orphan.m_nItemPalette = kPaletteStage;
  orphan.m_nItemIndex = 9;
  stage.m_vBlock[stage.CellIndex(1, 1)] = orphan;
  cEdStage back = Upgraded(stage, kDataVersion);

  ASSERT_EQ(back.m_vPaletteBlock.size(), 2u);
  EXPECT_EQ(back.m_vPaletteChara.size(), 2u);
  EXPECT_EQ(back.m_vPaletteItem.size(), 2u);
  EXPECT_EQ(back.m_vPaletteBlock[0].m_nGraphicNo, 0);
  // Entry 1: the project's default block, inheriting its name from common entry 1.
  const cEdBlock& entry = back.m_vPaletteBlock[1];
  EXPECT_EQ(entry.m_nGraphicNo, 1);
  EXPECT_EQ(entry.m_nInheritPalette, kPaletteCommon);
  EXPECT_EQ(entry.m_nInheritIndex, 1);
  // The name comes from common entry 1 through the inherit flag, replacing "default block".
  EXPECT_EQ(entry.m_strName, "common");
  EXPECT_EQ(back.m_vPaletteChara[1].m_nGraphicNo, 1);
  EXPECT_EQ(back.m_vPaletteChara[1].m_nInheritPalette, kPaletteNone);
  const cEdBlock& placed = back.m_vBlock[back.CellIndex(1, 1)];
  EXPECT_EQ(placed.m_nInheritPalette, kPaletteNone);
  EXPECT_EQ(placed.m_nInheritIndex, 0);
  EXPECT_EQ(placed.m_nItemPalette, kPaletteNone);
  EXPECT_EQ(placed.m_nItemIndex, 0);
  // Background music 2 is out of range for the two entries and comes back as 0.
  EXPECT_EQ(back.m_nBgm, 0);
}

// The records of a stage inherit from that stage's palette, whichever stage palette the
// program had in place; afterwards it is in place again.
TEST_F(StageTest, RecordsUseTheirOwnStagePalette) {
  cEdStage stage;
  // Three entries here against one in the fixture's stage palette, so an inherit from entry 2 can
  // only be met by the stage's own palette.
  stage.m_vPaletteBlock.resize(3);
  stage.m_vPaletteBlock[2] = SolidBlock(9);
  stage.m_vPaletteBlock[2].m_strName = "own";
  cEdBlock placed = SolidBlock(1);
  placed.m_nInheritPalette = kPaletteStage;
  placed.m_nInheritIndex = 2;
  placed.m_bbInherit[cEdBlock::kInheritName] = 1;
  placed.m_bbInherit[cEdBlock::kInheritGraphic] = 1;
  stage.m_vBlock[stage.CellIndex(4, 4)] = placed;
  cEdStage back = Upgraded(stage, kDataVersion);
  const cEdBlock& read = back.m_vBlock[back.CellIndex(4, 4)];
  EXPECT_EQ(read.m_nInheritPalette, kPaletteStage);
  EXPECT_EQ(read.m_strName, "own");
  EXPECT_EQ(read.m_nGraphicNo, 9);
  EXPECT_EQ(DataContext().stage.pBlocks, &stageBlocks_);
}

TEST_F(StageTest, InheritanceRefreshes) {
  cEdStage stage;
  stage.m_vPaletteBlock.resize(2);
  stage.m_vPaletteBlock[1] = SolidBlock(3);
  auto inheriting = [](int palette) {
    cEdBlock block = SolidBlock(1);
    block.m_nInheritPalette = static_cast<int8_t>(palette);
    block.m_nInheritIndex = 1;
    block.m_bbInherit[cEdBlock::kInheritGraphic] = 1;
    return block;
  };
  const int fromStage = stage.CellIndex(1, 1);
  const int fromCommon = stage.CellIndex(2, 1);
  stage.m_vBlock[fromStage] = inheriting(kPaletteStage);
  stage.m_vBlock[fromCommon] = inheriting(kPaletteCommon);
  // Both sources change after placing: stage entry 1 to graphic 4, common entry 1 to 8.
  stage.m_vPaletteBlock[1].m_nGraphicNo = 4;
  commonBlocks_[1].m_nGraphicNo = 8;
  // RefreshPlacedBlocks updates only blocks inheriting from the stage palette; the common one
  // keeps graphic 1 until RefreshBlocks.
  stage.RefreshPlacedBlocks();
  EXPECT_EQ(stage.m_vBlock[fromStage].m_nGraphicNo, 4);
  EXPECT_EQ(stage.m_vBlock[fromCommon].m_nGraphicNo, 1);
  stage.RefreshBlocks();
  EXPECT_EQ(stage.m_vBlock[fromCommon].m_nGraphicNo, 8);
}

TEST_F(StageTest, SettingsOnlyCopy) {
  cEdStage source;
  source.m_strName = "source";
  source.m_nTimeLimit = 99;
  source.m_vBackground.resize(3);
  source.m_vnRanking = {0, 0, 1, 0, 1};
  source.m_vParam[kParamItem].m_nTop = 4;
  source.m_vValInfo[3].m_strName = "var";
  source.m_vBlock[5] = SolidBlock();
  cEdStage target;
  // With true only the settings are copied: name, time limit, backgrounds, rankings, parameters
  // and variables, while grids and palettes stay empty.
  target.Assign(source, true);
  EXPECT_EQ(target.m_strName, "source");
  EXPECT_EQ(target.m_nTimeLimit, 99);
  EXPECT_EQ(target.m_vBackground.size(), 3u);
  EXPECT_EQ(target.m_vnRanking, source.m_vnRanking);
  EXPECT_EQ(target.m_vParam[kParamItem].m_nTop, 4);
  EXPECT_EQ(target.m_vValInfo[3].m_strName, "var");
  EXPECT_TRUE(target.m_vBlock.empty());
  EXPECT_TRUE(target.m_vPaletteChara.empty());
  // With false the placed blocks are copied as well.
  target.Assign(source, false);
  EXPECT_EQ(target.m_vBlock[5].m_nGraphicNo, 1);
}

}  // namespace
