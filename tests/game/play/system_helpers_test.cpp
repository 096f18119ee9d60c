// The game's helpers over the system settings: ranking items, menu blocks, the low-status
// test and the bounded string writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/play/system_helpers.h"
#include "project/ed_data.h"
#include "project/system_data.h"
#include "tests/support/le_bytes.h"
#include "tests/support/test_support.h"

namespace {

class SystemHelpersTest : public ::testing::Test {
 protected:
  // SetUp and TearDown both reset the shared system settings to their defaults, so word and menu
  // edits made here never reach another test.
  void SetUp() override { SystemData().SetDefault(); }
  void TearDown() override { SystemData().SetDefault(); }
};

TEST_F(SystemHelpersTest, MenuBlocks) {
  cEdSystem& system = SystemData();
#ifdef _WIN32
  // The default words (Shift-JIS in the game): "しゅうりょう" is the longest of words 19
  // to 21, so 320 - ((6 + 1) × 16) / 2.
  EXPECT_EQ(CalcTextBlockX(320, 19, 3, 1), 264);
#endif
  system.m_vstrWord[19] = "Quit";
  system.m_vstrWord[20] = "Go on";
  system.m_vstrWord[21] = "Retry!";
  // The block is centred on the longest word, 16 pixels a character: "Retry!" has 6, so with the
  // leading space (6 + 1) × 16 / 2 = 56 and 320 - 56 = 264; without it 6 × 16 / 2 = 48 gives 272;
  // a count of 1 sees only "Quit", 4 × 16 / 2 = 32 gives 288.
  EXPECT_EQ(CalcTextBlockX(320, 19, 3, 1), 264);
  EXPECT_EQ(CalcTextBlockX(320, 19, 3, 0), 272);
  EXPECT_EQ(CalcTextBlockX(320, 19, 1, 0), 288);
  int width = 0;
  // Each word becomes one line, behind a space when the fourth argument is 1, and the width is
  // that of the longest line: (6 + 1) × 16 = 112.
  EXPECT_EQ(BuildMenuText(19, 3, 1, &width), " Quit\n Go on\n Retry!\n");
  EXPECT_EQ(width, 112);
  // A word holding "%" is text, not a format; count 0 is nothing.
  system.m_vstrWord[20] = "100%s%d";
  EXPECT_EQ(BuildMenuText(20, 1, 0, &width), "100%s%d\n");
  EXPECT_EQ(width, 7 * 16);
  // With a count of 0 the text is empty, yet the width still counts the leading space: (0 + 1) ×
  // 16 = 16.
  EXPECT_EQ(BuildMenuText(20, 0, 1, &width), "");
  EXPECT_EQ(width, 16);
}

TEST_F(SystemHelpersTest, RankingItems) {
  cEdMenu& story = SystemData().m_vRanking[0];
  story.m_bOn = 1;
  story.m_vbItem = {1, 0, 1, 0, 0};
  // Only set item flags are counted, two of five here, and a menu that is off counts none whatever
  // its items hold.
  EXPECT_EQ(CountMenuItems(0), 2);
  story.m_bOn = 0;
  EXPECT_EQ(CountMenuItems(0), 0);
}

TEST_F(SystemHelpersTest, StatusLow) {
  cEdStatusItem& hp = SystemData().m_vStatusItem[2];
  const struct {
    int unit, threshold, value, maximum, low;
  } cases[] = {
      {1, 33, 33, 100, 1}, {1, 33, 34, 100, 0}, {1, 33, 0, 0, 0},   {1, 33, 5, 0, 0},
      {1, 33, -1, 0, 1},   {1, 50, 1, 3, 1},    {1, 33, 1, 3, 0},   {0, 10, 10, 0, 1},
      {0, 10, 11, 100, 0}, {0, 0, -5, 100, 1},
  };
  // With unit 1 the threshold is a share of the maximum: 1/3 is low at 50 but not at 33, and
  // 33/100 is low at 33 while 34 is not. With a maximum of 0, only the negative value is low. With
  // unit 0 the threshold is compared with the value directly, ties counting as low.
  for (const auto& c : cases) {
    hp.m_nThresholdUnit = c.unit;
    hp.m_nThreshold = c.threshold;
    EXPECT_EQ(IsStatusLow(2, c.value, c.maximum), c.low)
        << c.unit << " " << c.threshold << " " << c.value << "/" << c.maximum;
  }
}

TEST_F(SystemHelpersTest, StringWriterIsBounded) {
  TempDir dir("strings");
  const std::string path = dir.File("s.dat");
  const struct {
    std::string text;
    std::string bytes;
  } cases[] = {
      {"", Le32(1)},
      {"ab", Le32(3) + "ab" + std::string(1, '\0')},
      {std::string("a\0b", 3), Le32(2) + "a" + std::string(1, '\0')},
      {std::string(6000, 'x'), Le32(5120) + std::string(5119, 'x') + std::string(1, '\0')},
  };
  // The writer puts a 32-bit length that counts a terminating zero, then the text, then that zero.
  // The text stops at an embedded zero ("a\0b" gives length 2) and at 5119 characters (length
  // 5120).
  for (const auto& c : cases) {
    std::string text = c.text;
    // "wb" truncates the file, so each case is checked against its own bytes alone.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    WriteStringBuffered(text, file);
    std::fclose(file);
    EXPECT_EQ(ReadFileBytes(path), c.bytes) << c.text.size();
  }
}

}  // namespace
