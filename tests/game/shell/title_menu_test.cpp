// The title menu's items, the row it reopens on and its box, as the System record sets
// them up, and "continue" on a save slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/play/shell_services.h"
#include "game/records/save_data.h"
#include "game/shell/title_menu.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/service_fakes.h"
#include "tests/game/records/records_test.h"

namespace {

TEST(TitleMenuTest, ItemsRowsAndBox) {
  const struct {
    const char* name;
    std::vector<int> hidden;
    bool picture;
    int playMode;
    std::vector<int> kinds;
    int row;
    TitleMenuBox box;
  } cases[] = {
      {"every item", {}, false, kModeNewGame, {0, 1, 2, 3, 4, 5, 6}, 0, {192, 240, 194, 226}},
      {"back from the options", {1, 3}, false, kModeOptions, {0, 2, 4, 5, 6}, 3,
       {192, 240, 194, 162}},
      {"the mode's item hidden: the mode as a row", {1, 3}, false, kModeFree, {0, 2, 4, 5, 6},
       3, {192, 240, 194, 162}},
      {"the mode beyond the rows: row 0", {0, 1, 3, 4, 5, 6}, false, kModeExit, {2}, 0,
       {192, 240, 32 * 5 + 34, 34}},
      {"all hidden: new story alone", {0, 1, 2, 3, 4, 5, 6}, false, kModeOptions, {0}, 0,
       {192, 240, 194, 34}},
      {"picture menu", {6}, true, kModeExit, {0, 1, 2, 3, 4, 5}, 0, {288 - 50, 240, 133, 194}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cEdSystem system;
    // Labels of 5 characters but the last, of 3.
    for (auto& item : system.m_vTitleMenu) item.m_strText = "abcde";
    system.m_vTitleMenu[6].m_strText = "xyz";
    for (int kind : c.hidden) system.m_vTitleMenu[kind].m_bShow = 0;
    system.m_bTitleImage = c.picture ? 1 : 0;
    const std::vector<int> kinds = TitleItemKinds(system);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(TitleCursorRow(kinds, c.playMode), c.row);
    TitleMenuBox box = TitleMenuGeometry(system, kinds, 101);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
  }
}

class ContinueTest : public ShellRecordsTest {
 protected:
  void SetUp() override {
    ShellRecordsTest::SetUp();
    WorldMap().m_nWidth = 20;
    WorldMap().m_nHeight = 15;
  }
};

// "つづきから" on a slot whose file is damaged (or gone since the list was made) is
// refused with a box, and the live play state stays as it was; a good slot loads.
TEST_F(ContinueTest, ASlotThatDoesNotReadIsRefusedAndChangesNothing) {
  FakeHostRequests host;
  cVector<cSlotHeader> headers(kSaveSlots);
  cSaveData saved;
  saved.m_nMapX = 4;
  saved.m_vnCommonVar[255] = -3;
  ASSERT_EQ(saved.SaveFile(MakeSlotPath(0).c_str()), 1);
  const std::string good = ReadFileBytes(MakeSlotPath(0));
  WriteFileBytes(MakeSlotPath(1), good.substr(0, good.size() / 2));
  headers[0].m_bUsed = headers[1].m_bUsed = headers[2].m_bUsed = 1;  // 2: no file

  cSaveData live;
  live.m_nMapX = 9;
  live.m_nLives = 2;
  live.m_vnCommonVar[4] = 44;
  for (int slot : {1, 2}) {
    SCOPED_TRACE(slot);
    ClearRecordedBoxes();
    host.sounds.clear();
    EXPECT_FALSE(ContinueFromSlot(slot, live, headers));
    EXPECT_EQ(host.sounds, std::vector<int>{3});
    ASSERT_EQ(RecordedBoxes().size(), 1u);
    EXPECT_EQ(RecordedBoxes()[0].text, MakeSlotPath(slot) + " の読み込みに失敗しました！");
    EXPECT_EQ(live.m_nMapX, 9);
    EXPECT_EQ(live.m_nLives, 2);
    EXPECT_EQ(live.m_vnCommonVar[4], 44);
  }

  // An unused slot: the refusal sound alone.
  ClearRecordedBoxes();
  host.sounds.clear();
  EXPECT_FALSE(ContinueFromSlot(3, live, headers));
  EXPECT_EQ(host.sounds, std::vector<int>{3});
  EXPECT_TRUE(RecordedBoxes().empty());

  host.sounds.clear();
  EXPECT_TRUE(ContinueFromSlot(0, live, headers));
  EXPECT_EQ(host.sounds, std::vector<int>{1});
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(live.m_nMapX, 4);
  EXPECT_EQ(live.m_vnCommonVar[255], -3);
}

}  // namespace
