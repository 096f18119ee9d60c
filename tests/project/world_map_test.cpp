// The world map: defaults, the file, grid resizing and repair, validation of the start
// and the placed events, the event operations and broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/report.h"
#include "project/record_list.h"
#include "project/world_map.h"
#include "tests/project/record_test.h"

namespace {

// Writes the map exactly as it stands, without the repair the real writer does first:
// the files of damaged or hand-made maps.
struct RawMap : cEdWorldMap {
  void Write(std::FILE* file) override {
    cEdData::Write(file);
    WriteRecordVec(m_vChip, file);
    WriteValueVec(m_vGrid, file);
    WriteRecordVec(m_vEvent, file);
    WriteRecordVec(m_vTemplate, file);
  }
};

// Every cell of the map can be reached through the grid; once validated, the start and
// every placed event lie on the map.
void ExpectConsistent(const cEdWorldMap& map, bool validated = true) {
  ASSERT_GE(map.m_nWidth, 1);
  ASSERT_GE(map.m_nHeight, 1);
  ASSERT_LE(map.m_nWidth, kMaxWorldMapSize);
  ASSERT_LE(map.m_nHeight, kMaxWorldMapSize);
  EXPECT_EQ(map.m_nPitch, 1 << map.m_nPitchShift);
  EXPECT_GE(map.m_nPitch, map.m_nWidth);
  EXPECT_LT(map.m_nPitch, 2 * map.m_nWidth + 1);
  EXPECT_EQ(map.m_vGrid.size(), static_cast<size_t>(map.m_nPitch) * map.m_nHeight);
  EXPECT_GE(map.CellIndex(map.m_nWidth - 1, map.m_nHeight - 1), 0);
  if (!validated) return;
  EXPECT_GE(map.CellIndex(map.m_nStartX, map.m_nStartY), 0);
  for (const cEdEvent& event : map.m_vEvent) EXPECT_GE(map.CellIndex(event.m_nX, event.m_nY), 0);
}

// Cell (x, y) holds y * 100 + x + 1.
void MarkCells(cEdWorldMap& map) {
  for (int y = 0; y < map.m_nHeight; ++y) {
    for (int x = 0; x < map.m_nWidth; ++x) map.m_vGrid[map.CellIndex(x, y)] = y * 100 + x + 1;
  }
}

cEdEvent WorldEvent(int x, int y, std::vector<int> worlds) {
  cEdEvent event;
  event.m_nX = x;
  event.m_nY = y;
  event.m_vPage.resize(worlds.size());
  for (size_t i = 0; i < worlds.size(); ++i) event.m_vPage[static_cast<int>(i)].m_nWorld = worlds[i];
  return event;
}

class WorldMapTest : public RecordTest {
 protected:
  WorldMapTest() : RecordTest("world_map", "WorldMap.dat") {}
  void TearDown() override {
    SetErrorLogFile(0, "");
    RecordTest::TearDown();
  }
};

TEST_F(WorldMapTest, DefaultMap) {
  cEdWorldMap map;
  EXPECT_EQ(map.m_nWidth, 20);
  EXPECT_EQ(map.m_nHeight, 15);
  EXPECT_EQ(map.m_nPitch, 32);
  EXPECT_EQ(map.m_nPitchShift, 5);
  EXPECT_EQ(map.m_nStartX, 9);
  EXPECT_EQ(map.m_nStartY, 7);
  EXPECT_EQ(map.m_nBackColor, 16);
  EXPECT_EQ(map.m_bUseBackImage, 0);
  EXPECT_EQ(map.m_strName, "ワールド");
  EXPECT_EQ(map.m_strBackImage, "");
  ASSERT_EQ(map.m_vGrid.size(), 480u);
  for (int32_t cell : map.m_vGrid) EXPECT_EQ(cell, 0);
  ASSERT_EQ(map.m_vChip.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(map.m_vChip[i].m_nGraphic, i);
    EXPECT_EQ(map.m_vChip[i].m_bImpassable, i < 5 ? 1 : 0);
    EXPECT_EQ(map.m_vChip[i].m_strName, i < 5 ? "通行不可" : "通行可");
    EXPECT_EQ(map.m_vChip[i].m_nNumber, 0);
  }
  EXPECT_TRUE(map.m_vEvent.empty());
  ASSERT_EQ(map.m_vTemplate.size(), 1u);
  EXPECT_EQ(map.m_vTemplate[0].m_strName, "デフォルト");
  ASSERT_EQ(map.m_vTemplate[0].m_vPage.size(), 1u);
  EXPECT_TRUE(IsEqual(map.m_vTemplate[0].m_vPage[0], cEdEventPage()));
  EXPECT_EQ(cEdEvent().m_vPage.size(), 1u);
  // The program's map starts as the default one.
  EXPECT_EQ(&WorldMap(), &WorldMap());
  EXPECT_TRUE(IsEqual(WorldMap(), map));
  // The vocabularies of the event pages.
  EXPECT_STREQ(EventTypeNames[2], "壁");
  EXPECT_STREQ(EventTypeNames[3], "");
  EXPECT_STREQ(GameClearActionNames[1], "2周目へ突入");
  EXPECT_STREQ(GameClearActionNames[3], "");
}

TEST_F(WorldMapTest, WrittenAndReadBackByteForByte) {
  cEdWorldMap map;
  // The block: the eight numbers, the grid numbers first, then the two strings.
  std::string bytes = SaveAt(map);
  EXPECT_EQ(bytes.substr(0, 48), Le32(690) + Le32(8) + Le32(20) + Le32(15) + Le32(32) + Le32(5) +
                                     Le32(9) + Le32(7) + Le32(16) + Le32(0) + Le32(2) +
                                     Le32(sizeof("ワールド")));
  cEdWorldMap back;
  back.m_vEvent.resize(3);
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_TRUE(back.m_vEvent.empty());
  EXPECT_TRUE(IsEqual(map, back));
  EXPECT_EQ(SaveAt(back), bytes);

  // A map with every part filled.
  map.SetSize(40, 30);
  MarkCells(map);
  map.m_strBackImage = "bmp\\back\\map.bmp";
  map.m_bUseBackImage = 1;
  map.m_vChip[3].m_nNumber = 12;
  map.m_vChip[3].m_strText = "text";
  cEdEvent event = WorldEvent(39, 29, {5, 6});
  event.m_strName = "最後";
  event.m_vPage[1].m_nType = cEdEventPage::kWall;
  event.m_vPage[1].m_nNeedScore = 12345;
  event.m_vPage[1].m_nVarValue = -999999;
  event.m_vPage[1].m_strStartStage = "data\\stgx\\a.stgx_690";
  map.m_vEvent.push_back(event);
  map.m_vTemplate.push_back(event);
  bytes = SaveAt(map);
  cEdWorldMap read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_vGrid[read.CellIndex(39, 29)], 2940);
  ASSERT_EQ(read.m_vEvent.size(), 1u);
  EXPECT_EQ(read.m_vEvent[0].m_vPage[1].m_nNeedScore, 12345);
  EXPECT_EQ(read.m_vEvent[0].m_vPage[1].m_strStartStage, "data\\stgx\\a.stgx_690");
  EXPECT_EQ(read.m_vTemplate[1].m_strName, "最後");
  EXPECT_EQ(read.m_vChip[3].m_strText, "text");
  EXPECT_EQ(SaveAt(read), bytes);

  // Each sub-record's default alone.
  cEdMapChip chip;
  std::string chipBytes = SaveAt(chip);
  ASSERT_EQ(chip.Load(path_.c_str()), 1);
  EXPECT_EQ(SaveAt(chip), chipBytes);
  cEdEvent plain;
  std::string eventBytes = SaveAt(plain);
  EXPECT_EQ(eventBytes, Le32(690) + Le32(2) + Le32(0) + Le32(0) + Le32(1) + Le32(1) + Le32(1) +
                            Le32(11) + std::string(44, '\0') + Le32(2) + Le32(1) + Le32(1));
  ASSERT_EQ(plain.Load(path_.c_str()), 1);
  EXPECT_EQ(SaveAt(plain), eventBytes);
}

TEST_F(WorldMapTest, SetSizeKeepsTheOverlap) {
  struct Case {
    int width, height;
    int pitch, shift;
  };
  const Case cases[] = {{33, 2, 64, 6}, {16, 15, 16, 4}, {1, 1, 1, 0},   {20, 40, 32, 5},
                        {32, 1, 32, 5}, {200, 150, 256, 8}, {1024, 3, 1024, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    cEdWorldMap map;
    MarkCells(map);
    ASSERT_EQ(map.SetSize(c.width, c.height), 1);
    EXPECT_EQ(map.m_nPitch, c.pitch);
    EXPECT_EQ(map.m_nPitchShift, c.shift);
    ExpectConsistent(map, false);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        int expected = x < 20 && y < 15 ? y * 100 + x + 1 : 0;
        ASSERT_EQ(map.m_vGrid[map.CellIndex(x, y)], expected) << x << "," << y;
      }
    }
    map.ClearGrid();
    for (int32_t cell : map.m_vGrid) ASSERT_EQ(cell, 0);
  }

  // Sizes that cannot be a map change nothing.
  const int refused[][2] = {{0, 15}, {20, 0}, {-1, 15}, {20, -7}, {1025, 15}, {20, 1 << 30}};
  for (const auto& size : refused) {
    cEdWorldMap map;
    MarkCells(map);
    const cEdWorldMap before = map;
    EXPECT_EQ(map.SetSize(size[0], size[1]), 0);
    EXPECT_TRUE(IsEqual(map, before));
    EXPECT_EQ(map.m_vGrid, before.m_vGrid);
  }
  EXPECT_TRUE(RecordedBoxes().empty());  // the debug boxes stay hidden while the log is off

  // With the error log on, the debug boxes name the refusal and the old layout.
  SetErrorLogFile(1, dir_.File("EC_Test.txt").c_str());
  cEdWorldMap map;
  map.SetSize(0, 4);
  map.SetSize(40, 4);
  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "SetSize()で 0 を指定しました！");
  EXPECT_EQ(boxes[1].text, "nBeforeWidth = 20,nBeforePitch = 32,nBeforePitch_Shift = 5");
}

TEST_F(WorldMapTest, ValidateMovesTheStartAndDropsEventsOutside) {
  cEdWorldMap map;
  map.m_nStartX = 50;
  map.m_nStartY = 15;
  SaveAt(map);  // writing validates first
  EXPECT_EQ(map.m_nStartX, 19);
  EXPECT_EQ(map.m_nStartY, 14);

  // A file whose start lies outside: the read moves it onto the map.
  RawMap raw;
  raw.m_nStartX = 50;
  raw.m_nStartY = -3;
  SaveAt(raw);
  cEdWorldMap read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_nStartX, 19);
  EXPECT_EQ(read.m_nStartY, 0);

  // An event in the last cell survives until the map shrinks and is validated.
  map.PutEvent(WorldEvent(0, 0, {1}), 19, 14);
  map.PutEvent(WorldEvent(0, 0, {2}), 3, 3);
  ASSERT_EQ(map.SetSize(20, 15), 1);
  EXPECT_EQ(map.Validate(), 1);
  EXPECT_EQ(map.m_vEvent.size(), 2u);
  ASSERT_EQ(map.SetSize(19, 15), 1);
  EXPECT_EQ(map.m_vEvent.size(), 2u);
  EXPECT_EQ(map.Validate(), 1);
  ASSERT_EQ(map.m_vEvent.size(), 1u);
  EXPECT_EQ(map.m_vEvent[0].m_vPage[0].m_nWorld, 2);

  // Consecutive events outside are all dropped; those inside keep their order.
  raw = RawMap();
  const int cells[][2] = {{25, 0}, {26, 0}, {1, 1}, {-1, 2}, {0, 15}, {2, 2}, {19, 99}};
  for (const auto& cell : cells) raw.m_vEvent.push_back(WorldEvent(cell[0], cell[1], {0}));
  SaveAt(raw);
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  ASSERT_EQ(read.m_vEvent.size(), 2u);
  EXPECT_EQ(read.m_vEvent[0].m_nX, 1);
  EXPECT_EQ(read.m_vEvent[1].m_nX, 2);
}

// A file whose grid does not match its size is rebuilt with the cells inside the map;
// a size that cannot be a map fails the load and leaves a default-sized, usable map.
TEST_F(WorldMapTest, GridFromTheFileIsNeverTrusted) {
  struct Case {
    const char* name;
    int width, height, pitch, shift;
    size_t gridCells;
    int gridPitch;  // the row layout the file's cells were written with
    int loaded;     // Load's result
    int cellsKept;  // the cells of the first rows that survive (-1: all inside both)
  };
  const Case cases[] = {
      {"grid shorter than the map", 20, 15, 32, 5, 100, 32, 1, 100},
      {"grid longer than the map", 20, 15, 32, 5, 2000, 32, 1, -1},
      {"empty grid", 20, 15, 32, 5, 0, 32, 1, 0},
      {"stored pitch wider than needed", 20, 15, 64, 6, 64 * 15, 64, 1, -1},
      {"stored pitch narrower than the width", 20, 15, 16, 4, 32 * 15, 32, 1, -1},
      {"pitch and shift disagree", 20, 15, 32, 7, 32 * 15, 32, 1, -1},
      {"shift out of range", 20, 15, 0, 40, 32 * 15, 32, 1, -1},
      {"negative shift", 20, 15, -8, -3, 32 * 15, 32, 1, -1},
      {"width 0", 0, 15, 32, 5, 480, 32, 0, 0},
      {"negative height", 20, -1, 32, 5, 480, 32, 0, 0},
      {"huge width", 1 << 30, 15, 1 << 30, 30, 480, 32, 0, 0},
      {"width above the limit", 1025, 15, 2048, 11, 100, 2048, 0, 0},
      {"huge height", 20, 0x7FFFFFFF, 32, 5, 480, 32, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawMap raw;
    raw.m_nWidth = c.width;
    raw.m_nHeight = c.height;
    raw.m_nPitch = c.pitch;
    raw.m_nPitchShift = c.shift;
    raw.m_vGrid.assign(c.gridCells, 0);
    for (size_t i = 0; i < c.gridCells; ++i) {
      int x = static_cast<int>(i % c.gridPitch);
      int y = static_cast<int>(i / c.gridPitch);
      raw.m_vGrid[static_cast<int>(i)] = y * 100 + x + 1;
    }
    raw.m_vEvent.push_back(WorldEvent(5, 5, {1}));
    SaveAt(raw);

    cEdWorldMap map;
    EXPECT_EQ(map.Load(path_.c_str()), c.loaded);
    ExpectConsistent(map);
    if (!c.loaded) {
      EXPECT_EQ(map.m_nWidth, 20);
      EXPECT_EQ(map.m_nHeight, 15);
    }
    int kept = 0;
    for (int y = 0; y < map.m_nHeight; ++y) {
      for (int x = 0; x < map.m_nWidth; ++x) {
        int cell = map.m_vGrid[map.CellIndex(x, y)];
        if (cell == 0) continue;
        ASSERT_EQ(cell, y * 100 + x + 1) << x << "," << y;
        ++kept;
      }
    }
    if (c.cellsKept >= 0) {
      // Cells of rows of 32: those of the file inside the 20 columns.
      int expected = 0;
      for (int i = 0; i < c.cellsKept; ++i) expected += (i % 32) < 20 ? 1 : 0;
      EXPECT_EQ(kept, expected);
    } else {
      EXPECT_EQ(kept, map.m_nWidth * map.m_nHeight);
    }
    // Whatever was read, the map writes and reads back as it is.
    std::string bytes = SaveAt(map);
    cEdWorldMap again;
    ASSERT_EQ(again.Load(path_.c_str()), 1);
    EXPECT_EQ(SaveAt(again), bytes);
  }
}

TEST_F(WorldMapTest, PlacedEventOperations) {
  cEdWorldMap map;
  EXPECT_EQ(map.FindEvent(3, 4), nullptr);
  EXPECT_EQ(map.HasEventAt(3, 4), 0);
  EXPECT_EQ(map.RemoveEventsAt(3, 4), 0);

  cEdEvent event = WorldEvent(0, 0, {7});
  event.m_strName = "a";
  map.PutEvent(event, 3, 4);
  map.m_vEvent.push_back(WorldEvent(3, 4, {8}));  // a second event on the same cell
  map.PutEvent(WorldEvent(0, 0, {9}), 5, 6);
  ASSERT_EQ(map.m_vEvent.size(), 3u);
  EXPECT_EQ(map.HasEventAt(3, 4), 1);
  ASSERT_NE(map.FindEvent(3, 4), nullptr);
  EXPECT_EQ(map.FindEvent(3, 4)->m_strName, "a");
  struct Point {
    int x, y;
  };
  EXPECT_EQ(map.FindEventAtPt(Point{5, 6}), &map.m_vEvent[2]);
  EXPECT_EQ(cEdWorldMap::FindEvent(map.m_vTemplate, 0, 0), &map.m_vTemplate[0]);

  // Putting replaces every event of the cell; the event put may be one of them.
  map.PutEvent(*map.FindEvent(5, 6), 3, 4);
  ASSERT_EQ(map.m_vEvent.size(), 2u);
  EXPECT_EQ(map.m_vEvent[1].m_nX, 3);
  EXPECT_EQ(map.m_vEvent[1].m_vPage[0].m_nWorld, 9);
  map.PutEvent(map.m_vEvent[1], 3, 4);
  ASSERT_EQ(map.m_vEvent.size(), 2u);
  EXPECT_EQ(map.FindEvent(3, 4)->m_vPage[0].m_nWorld, 9);

  // RemoveEvent removes that object only, not an equal copy.
  cEdEvent copy = map.m_vEvent[0];
  EXPECT_EQ(map.RemoveEvent(&copy), 0);
  EXPECT_EQ(map.RemoveEvent(&map.m_vEvent[0]), 1);
  ASSERT_EQ(map.m_vEvent.size(), 1u);
  EXPECT_EQ(map.RemoveEventsAt(3, 4), 1);
  EXPECT_TRUE(map.m_vEvent.empty());

  cVector<cEdEvent> list(2);
  list[1].m_strName = "b";
  EXPECT_EQ(EraseIndex(list, 2), 0);
  EXPECT_EQ(EraseIndex(list, -1), 0);
  EXPECT_EQ(EraseIndex(list, 0), 1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].m_strName, "b");
}

TEST_F(WorldMapTest, NumberPagesGivesTheLowestFreeWorldNumber) {
  cEdWorldMap map;
  map.m_vEvent.push_back(WorldEvent(0, 0, {1, 2}));
  cEdEvent road = WorldEvent(1, 0, {4, 3});
  road.m_vPage[1].m_nType = cEdEventPage::kRoad;  // only world pages count
  map.m_vEvent.push_back(road);

  cEdEvent event = WorldEvent(5, 5, {0, 0, 77});
  event.m_vPage[2].m_nType = cEdEventPage::kWall;
  EXPECT_EQ(map.NumberPages(event), 3);
  EXPECT_EQ(event.m_vPage[0].m_nWorld, 3);
  EXPECT_EQ(event.m_vPage[1].m_nWorld, 3);
  EXPECT_EQ(event.m_vPage[2].m_nWorld, 77);

  // A placed event does not count against itself, nor the event it replaces.
  map.PutEvent(event, 5, 5);
  EXPECT_EQ(map.NumberPages(map.m_vEvent[2]), 3);
  cEdEvent pasted = WorldEvent(0, 0, {0});
  EXPECT_EQ(map.NumberPages(pasted), 5);
  EXPECT_EQ(map.NumberPages(pasted, map.FindEvent(5, 5)), 3);

  // All 999 numbers taken: 0.
  std::vector<int> all;
  for (int i = 1; i <= 999; ++i) all.push_back(i);
  map.m_vEvent.push_back(WorldEvent(9, 9, all));
  EXPECT_EQ(map.NumberPages(pasted), 0);
  EXPECT_EQ(pasted.m_vPage[0].m_nWorld, 0);
}

// Pages of files older than 209 need no total score.
TEST_F(WorldMapTest, EventPageUpgrade) {
  struct Case {
    int version;
    uint32_t fields;
    int32_t needScore;
  };
  const Case cases[] = {{100, 10, 0}, {208, 10, 0}, {209, 11, 77}, {kDataVersion, 11, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdEventPage page;
    page.m_nNeedScore = 77;
    page.m_nCompare = 5;
    page.m_strWorldName = "w";
    std::string bytes = SaveAt(page, c.version);
    EXPECT_EQ(bytes.substr(4, 4), Le32(c.fields));
    cEdEventPage read;
    read.m_nNeedScore = 5;
    ASSERT_EQ(read.Load(path_.c_str()), 1);
    EXPECT_EQ(read.m_nNeedScore, c.needScore);
    EXPECT_EQ(read.m_nCompare, 5);
    EXPECT_EQ(read.m_strWorldName, "w");

    // The same inside a whole map.
    cEdWorldMap map;
    map.m_vTemplate[0].m_vPage[0].m_nNeedScore = 77;
    SaveAt(map, c.version);
    cEdWorldMap back;
    ASSERT_EQ(back.Load(path_.c_str()), 1);
    EXPECT_EQ(back.m_vTemplate[0].m_vPage[0].m_nNeedScore, c.needScore);
  }
}

TEST_F(WorldMapTest, BrokenFilesFailCleanly) {
  cEdWorldMap map;
  MarkCells(map);
  map.m_vEvent.push_back(WorldEvent(2, 3, {1, 2}));
  map.m_vEvent[0].m_vPage[1].m_strStartStage = "data\\stgx\\s.stgx_690";
  const std::string good = SaveAt(map);

  ExpectEveryCutRefused(path_, good, [](const char* path) {
    cEdWorldMap back;
    int loaded = back.Load(path);
    ExpectConsistent(back);
    return loaded;
  });

  // Offsets in the good file.
  const size_t block = 4 + 4 + 8 * 4 + 4 + 4 + sizeof("ワールド") + 4;  // after the block
  const size_t gridAt = good.find(Le32(480));
  ASSERT_NE(gridAt, std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string head = good.substr(0, block);
  const Case cases[] = {
      {"huge chip count", head + Le32(0xFFFFFFFF) + good.substr(block + 4)},
      {"huge grid count", good.substr(0, gridAt) + Le32(0x40000000) + good.substr(gridAt + 4)},
      {"grid count past the end", good.substr(0, gridAt) + Le32(481) + good.substr(gridAt + 4)},
      {"huge event count", good.substr(0, gridAt + 4 + 480 * 4) + Le32(0x7FFFFFFF) +
                               good.substr(gridAt + 8 + 480 * 4)},
      {"huge map name length", good.substr(0, 44) + Le32(0xFFFFFFF0) + good.substr(48)},
      {"more fields than the map has", good.substr(0, 4) + Le32(9) + good.substr(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(path_, c.bytes);
    cEdWorldMap back;
    EXPECT_EQ(back.Load(path_.c_str()), 0);
    ExpectConsistent(back);
  }

  // Codes outside their vocabularies and chip numbers outside the chip list are stored
  // as they are.
  map.m_vEvent[0].m_vPage[0].m_nType = 7;
  map.m_vEvent[0].m_vPage[0].m_nCompare = -3;
  map.m_vEvent[0].m_vPage[0].m_nWorld = 5000;
  map.m_vGrid[map.CellIndex(1, 1)] = 999;
  const std::string odd = SaveAt(map);
  cEdWorldMap back;
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_EQ(back.m_vEvent[0].m_vPage[0].m_nType, 7);
  EXPECT_EQ(back.m_vEvent[0].m_vPage[0].m_nCompare, -3);
  EXPECT_EQ(back.m_vEvent[0].m_vPage[0].m_nWorld, 5000);
  EXPECT_EQ(back.m_vGrid[back.CellIndex(1, 1)], 999);
  EXPECT_EQ(SaveAt(back), odd);
}

}  // namespace
