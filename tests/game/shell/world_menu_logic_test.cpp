// The world menu's items, its box and total-score line, and what saving and the
// auto-save choice do to the play state and the slot files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/records/save_data.h"
#include "game/shell/world_menu_logic.h"
#include "tests/game/records/records_test.h"

namespace {

// A slot file's path, as the record files open it.
std::filesystem::path SlotFile(int slot) { return MakeSlotPath(slot); }

// Makes a slot's file impossible to write: a folder of that name holding a file.
void BlockSlot(int slot) {
  std::filesystem::create_directories(SlotFile(slot) / "kept");
}

// The play state stored in a slot file.
cSaveData StoredSlot(int slot) {
  cSaveData stored;
  stored.m_nLastSlot = -7;
  EXPECT_EQ(stored.LoadFile(MakeSlotPath(slot).c_str()), 1);
  return stored;
}

class WorldMenuLogicTest : public ShellRecordsTest {
 protected:
  void TearDown() override {
    for (cSlotHeader& header : SlotHeaders()) header.m_bUsed = 0;
    ShellRecordsTest::TearDown();
  }
};

TEST(WorldMenuItemsTest, ShownItemsBoxAndScoreLine) {
  const struct {
    const char* name;
    std::vector<int> hidden;
    std::vector<int> kinds;
    int width;
  } cases[] = {
      {"every item", {}, {0, 1, 2, 3}, 16 * 7},
      {"the longest hidden", {2}, {0, 1, 3}, 16 * 5},
      {"none shown: save alone", {0, 1, 2, 3}, {0}, 16 * 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cEdSystem system;
    system.m_vWorldMenu[0].m_strText = "Save";
    system.m_vWorldMenu[1].m_strText = "Auto";
    system.m_vWorldMenu[2].m_strText = "To map";
    system.m_vWorldMenu[3].m_strText = "Quit";
    for (int kind : c.hidden) system.m_vWorldMenu[kind].m_bShow = 0;
    const std::vector<int> kinds = WorldMenuItemKinds(system);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(WorldMenuBoxWidth(system, kinds), c.width);
  }

  cEdSystem system;
  system.m_vstrWord[4] = "Total:";
  system.m_bStoryTotalScore = 0;
  EXPECT_FALSE(WorldMenuInfoLine(system, 1234).shown);
  system.m_bStoryTotalScore = 1;
  EXPECT_FALSE(WorldMenuInfoLine(system, 0).shown);
  EXPECT_FALSE(WorldMenuInfoLine(system, -5).shown);
  const WorldMenuInfo info = WorldMenuInfoLine(system, 1234);
  EXPECT_TRUE(info.shown);
  EXPECT_EQ(info.text, "Total:1234");
  EXPECT_EQ(info.width, 16 * 10);
  EXPECT_EQ(info.x, 320 - 80);
}

TEST_F(WorldMenuLogicTest, SavingIntoAChosenSlot) {
  cSaveData& state = PlayState();
  state.Reset();
  state.m_nTotalScore = 321;
  ASSERT_EQ(state.m_nLastSlot, -1);
  EXPECT_EQ(SaveToChosenSlot(state, 0), kSoundSaved);
  EXPECT_EQ(state.m_nLastSlot, 0);
  EXPECT_EQ(SlotHeaders()[0].m_bUsed, 1);
  // The slot holds itself as the last slot, so that the list reopens there.
  EXPECT_EQ(StoredSlot(0).m_nLastSlot, 0);
  EXPECT_EQ(StoredSlot(0).m_nTotalScore, 321);

  // A slot that cannot be written is not reported as saved and is not the last slot.
  BlockSlot(4);
  EXPECT_EQ(SaveToChosenSlot(state, 4), kSoundRefused);
  EXPECT_EQ(state.m_nLastSlot, 0);
  EXPECT_EQ(SlotHeaders()[4].m_bUsed, 0);
}

TEST_F(WorldMenuLogicTest, TheAutoSaveChoice) {
  cSaveData& state = PlayState();
  state.Reset();
  // Nothing saved yet: no slot to save into; the choice would open on "off".
  EXPECT_FALSE(HasLastSlot(state));
  EXPECT_EQ(AutoSaveOpeningRow(state), 1);
  EXPECT_EQ(ChooseAutoSave(state, 0), kSoundRefused);
  EXPECT_EQ(state.m_bAutoSave, 0);
  EXPECT_FALSE(std::filesystem::exists(SlotFile(0)));

  state.m_nLastSlot = 2;
  EXPECT_TRUE(HasLastSlot(state));
  EXPECT_EQ(ChooseAutoSave(state, 0), kSoundDecide);
  EXPECT_EQ(state.m_bAutoSave, 1);
  EXPECT_EQ(AutoSaveOpeningRow(state), 0);
  // The slot written holds auto-save on, as the player chose it.
  EXPECT_EQ(StoredSlot(2).m_bAutoSave, 1);
  EXPECT_EQ(SlotHeaders()[2].m_bUsed, 1);

  // Off saves nothing.
  std::filesystem::remove(SlotFile(2));
  EXPECT_EQ(ChooseAutoSave(state, 1), kSoundDecide);
  EXPECT_EQ(state.m_bAutoSave, 0);
  EXPECT_FALSE(std::filesystem::exists(SlotFile(2)));

  // A last slot that cannot be written answers with the refusal.
  BlockSlot(2);
  EXPECT_EQ(ChooseAutoSave(state, 0), kSoundRefused);
}

}  // namespace
