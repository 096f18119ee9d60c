// The options record with its file and ranges; the ranking with its file, order, paths
// and upgrade; the number and time formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/records/text_format.h"
#include "tests/game/records/records_test.h"

namespace {

class OptionTest : public ShellRecordsTest {};

// The options file is the version word FileOf adds, then a block tagged 4 with colour, music flag,
// volume and registration mode as little-endian 32-bit words, followed by the name.
std::string OptionFile(int colour, int bgm, int volume, int mode, const std::string& name) {
  return FileOf(Block(4, Le32(colour) + Le32(bgm) + Le32(volume) + Le32(mode), {name}));
}

// The defaults are colour 0, music on, volume 7, mode 0 and name "aaa", 36 bytes in all.
TEST_F(OptionTest, DefaultsWriteThirtySixBytesAndReadBack) {
  cOptionData options;
  ASSERT_EQ(options.SaveFile(), 1);
  EXPECT_EQ(ReadFileBytes(kOptionPath), OptionFile(0, 1, 7, 0, "aaa"));
  EXPECT_EQ(ReadFileBytes(kOptionPath).size(), 36u);

  // Every field is moved off its default, including a name of single-byte kana, to show that
  // saving and loading carry each one.
  options.m_nColour = 12;
  options.m_bBgm = 0;
  options.m_nVolume = 10;
  options.m_nRegistration = kRegisterAutoFixed;
  options.m_strName = "\xB1\xB2\xB3";  // three half-width kana
  ASSERT_EQ(options.SaveFile(), 1);
  cOptionData back;
  ASSERT_EQ(back.LoadFile(), 1);
  EXPECT_TRUE(IsEqual(back, options));
}

TEST_F(OptionTest, MissingOrBrokenFileKeepsTheValues) {
  cOptionData options;
  // A missing file and a file two bytes short both give 0 and leave every field at its default, so
  // a failed load applies nothing partially.
  EXPECT_EQ(options.LoadFile(), 0);
  EXPECT_TRUE(IsEqual(options, cOptionData()));

  std::string good = OptionFile(5, 0, 3, 2, "xyz");
  WriteFileBytes(kOptionPath, good.substr(0, good.size() - 2));
  EXPECT_EQ(options.LoadFile(), 0);
  EXPECT_TRUE(IsEqual(options, cOptionData()));
}

TEST_F(OptionTest, ValuesOutsideTheirRangesAreBroughtIn) {
  // Full-width characters in code page 932, whatever the compiler's character set.
  const std::string kA = "\x82\xA0", kI = "\x82\xA2", kU = "\x82\xA4", kE = "\x82\xA6";
  // Out-of-range values are clamped: colour to 0..23, volume to 0..10, mode to 0..3; a music flag
  // other than 0 or 1 becomes 1. The name keeps three characters, a two-byte full-width character
  // counting as one: "a" kA "b" kI keeps "a" kA "b", five bytes.
  struct Case {
    int colour, bgm, volume, mode;
    std::string name;
    int wantColour, wantBgm, wantVolume, wantMode;
    std::string wantName;
  } cases[] = {
      {24, 2, 11, 4, "abcd", 23, 1, 10, 3, "abc"},
      {-1, -1, -1, -1, "", 0, 1, 0, 0, ""},
      {23, 0, 10, 3, kA + kI + kU + kE, 23, 0, 10, 3, kA + kI + kU},
      {0, 1, 0, 0, "a" + kA + "b" + kI, 0, 1, 0, 0, "a" + kA + "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(kOptionPath, OptionFile(c.colour, c.bgm, c.volume, c.mode, c.name));
    cOptionData options;
    ASSERT_EQ(options.LoadFile(), 1);
    EXPECT_EQ(options.m_nColour, c.wantColour);
    EXPECT_EQ(options.m_bBgm, c.wantBgm);
    EXPECT_EQ(options.m_nVolume, c.wantVolume);
    EXPECT_EQ(options.m_nRegistration, c.wantMode);
    EXPECT_EQ(options.m_strName, c.wantName);
  }
}

TEST_F(OptionTest, FailedWriteLeavesAReportLine) {
  // A folder where the file should be: the new file cannot take its place.
  std::filesystem::create_directory("Option_folder.dat");
  cOptionData options;
  EXPECT_EQ(options.SaveFile("Option_folder.dat"), 0);
  EXPECT_NE(Report().find("Option_folder.dat"), std::string::npos);
}

TEST(OptionVolume, LevelsAsHundredthsOfADecibel) {
  // Level 0 maps to -10000, levels up to 10 rise to 0 (7 gives -150), and anything above 10 stays
  // at 0.
  EXPECT_EQ(VolumeOfLevel(0), -10000);
  EXPECT_EQ(VolumeOfLevel(7), -150);
  EXPECT_EQ(VolumeOfLevel(10), 0);
  EXPECT_EQ(VolumeOfLevel(99), 0);
}

// --------------------------------------------------------------------------------------
// Ranking

class RankingTest : public ShellRecordsTest {};

// Values of the used entries of a list, best first.
std::vector<int> Values(const cRankingList& list) {
  // Unused entries are skipped, so the result holds only the values actually ranked, in stored
  // order.
  std::vector<int> values;
  for (const cRankingEntry& entry : list.m_vEntry) {
    if (entry.m_bUsed) values.push_back(entry.m_nValue);
  }
  return values;
}

TEST_F(RankingTest, DefaultFileIs2096BytesAndRoundTrips) {
  cRanking ranking;
  ASSERT_EQ(ranking.Save(kGenreStory, "data\\stgx\\W1."), 1);
  // For the story genre the folder part of the key is dropped and ".rkg" is appended under
  // user_data\story.
  std::string bytes = ReadFileBytes("user_data\\story\\W1.rkg");
  EXPECT_EQ(bytes.size(), 2096u);
  // Ranking block, then the first list block and its first entry.
  EXPECT_EQ(bytes.substr(0, 40), FileOf(Le32(0) + Le32(0) + Le32(5) + Le32(1) + Le32(1) +
                                        Le32(0) + Le32(20) + Le32(2) + Le32(0)));
  // Only the third list ranks lower values first; the other four rank higher values first.
  const int flags[] = {1, 1, 0, 1, 1};
  for (int i = 0; i < kRankItemCount; ++i) EXPECT_EQ(ranking.m_vList[i].m_bHigherIsBetter, flags[i]);

  // The second save must carry both a multibyte name and an entry in a lower-first list through a
  // reload.
  ranking.m_vList[kRankClearTime].Insert("ab", 6000);
  ranking.m_vList[kRankScore].Insert("あい", 700);
  ASSERT_EQ(ranking.Save(kGenreStory, "data\\stgx\\W1."), 1);
  cRanking back;
  ASSERT_EQ(back.Load(kGenreStory, "data\\stgx\\W1."), 1);
  EXPECT_EQ(back.m_vList[kRankScore].m_vEntry[0].m_strName, "あい");
  EXPECT_EQ(Values(back.m_vList[kRankClearTime]), std::vector<int>{6000});
}

TEST_F(RankingTest, FindRankAndInsertKeepOrderAndLength) {
  cRankingList higher;  // scores
  // A full list holds 20 places. Inserting 100 down to 81 lands each value at its own index, and a
  // value tying the last place or below it gets -1, leaving the length unchanged.
  for (int i = 0; i < kRankingPlaces; ++i) EXPECT_EQ(higher.Insert("a", 100 - i), i);
  EXPECT_EQ(higher.FindRank(81), -1);  // ties the last: goes below, i.e. nowhere
  EXPECT_EQ(higher.Insert("z", 50), -1);
  EXPECT_EQ(higher.m_vEntry.size(), 20u);
  EXPECT_EQ(higher.m_vEntry[19].m_nValue, 81);
  // 95 already sits at place 5, and an equal newcomer goes below it, so it lands at 6 and pushes
  // 81 out of place 19.
  EXPECT_EQ(higher.Insert("b", 95), 6);  // a tie with 95 at place 5 goes below it
  EXPECT_EQ(higher.m_vEntry[6].m_strName, "b");
  EXPECT_EQ(higher.m_vEntry[19].m_nValue, 82);  // 81 dropped off the end

  cRankingList lower;  // clear time
  // In a lower-first list smaller values rank higher, ties again go below (the second 6000 takes
  // place 1), and -5 beats everything because the comparison is signed.
  lower.m_bHigherIsBetter = 0;
  lower.Insert("a", 9000);  // 01:30.00
  EXPECT_EQ(lower.Insert("b", 6000), 0);  // 01:00.00 goes above
  EXPECT_EQ(lower.Insert("c", 6000), 1);
  EXPECT_EQ(lower.FindRank(-5), 0);  // signed comparison
  EXPECT_EQ(Values(lower), (std::vector<int>{6000, 6000, 9000}));
}

TEST_F(RankingTest, PathsPerGenre) {
  struct Case {
    int genre;
    std::string key;
    bool made;
    std::string path;
  } cases[] = {
      {0, "data\\stgx\\W1.", true, "user_data\\story\\W1.rkg"},
      {1, "data\\stgx\\c01.", true, "user_data\\challenge\\c01.rkg"},
      {2, "Boss.", true, "user_data\\free\\Boss.rkg"},
      {3, "W1.", false, ""},
      {-1, "W1.", false, ""},
      {0, "data\\" + std::string(300, 'x') + ".", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.genre);
    std::string path;
    EXPECT_EQ(MakeRankingPath(path, c.genre, c.key), c.made);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(RankingTest, LoadWithoutAFileOrForGenreThreeResets) {
  cRanking ranking;
  ranking.m_vList[0].Insert("a", 1);
  ASSERT_EQ(ranking.Save(kGenreStory, "W1."), 1);
  ranking.m_vList.resize(2);
  // Genre 3, like a missing file for W2 below, gives 0 and resets the ranking to five empty lists,
  // even after the list vector was shrunk to two.
  EXPECT_EQ(ranking.Load(3, "W1."), 0);
  EXPECT_TRUE(Values(ranking.m_vList[0]).empty());
  EXPECT_EQ(ranking.m_vList.size(), 5u);
  ranking.m_vList[0].Insert("a", 1);
  EXPECT_EQ(ranking.Load(kGenreStory, "W2."), 0);
  EXPECT_TRUE(Values(ranking.m_vList[0]).empty());
}

// A list block is a block tagged 1 with the order flag, then the entry count, then one tagged-2
// block per entry with used flag 1, value firstValue - i and name "n", so values fall by one from
// firstValue.
std::string ListBlock(int higher, int entries, int firstValue) {
  std::string out = Block(1, Le32(higher)) + Le32(entries);
  for (int i = 0; i < entries; ++i) out += Block(2, Le32(1) + Le32(firstValue - i), {"n"});
  return out;
}

TEST_F(RankingTest, OldAndDamagedFilesGiveFiveListsOfTwenty) {
  // Release 180: three lists, HP and SP ranked lower first back then.
  std::string three = Le32(0) + Le32(0) + Le32(3) + ListBlock(1, 20, 100) +
                      ListBlock(1, 20, 50) + ListBlock(0, 20, 10);
  cRanking ranking;
  WriteFileBytes("old.rkg", FileOf(three, 180));
  // A release-180 file with three lists is widened to five, and lists 3 and 4 are set to rank
  // higher values first. The stored entries stay where they were, so list 1 still starts at 50.
  ASSERT_EQ(ranking.cEdData::Load("old.rkg"), 1);
  ASSERT_EQ(ranking.m_vList.size(), 5u);
  EXPECT_EQ(ranking.m_vList[3].m_bHigherIsBetter, 1);
  EXPECT_EQ(ranking.m_vList[4].m_bHigherIsBetter, 1);
  EXPECT_EQ(ranking.m_vList[1].m_vEntry[0].m_nValue, 50);

  // Later releases keep the stored flags; short and long lists are made 20 places.
  std::string odd = Le32(0) + Le32(0) + Le32(6) + ListBlock(1, 2, 100) + ListBlock(1, 25, 50) +
                    ListBlock(0, 0, 0) + ListBlock(0, 0, 0) + ListBlock(1, 0, 0) +
                    ListBlock(1, 0, 0);
  WriteFileBytes("odd.rkg", FileOf(odd, 181));
  // From release 181 on, the stored flags stand: list 3 keeps its 0. Only the first five of the
  // six lists are used, each padded or cut to 20 places; list 0's two entries stay 100 and 99 with
  // unused places after them.
  ASSERT_EQ(ranking.cEdData::Load("odd.rkg"), 1);
  ASSERT_EQ(ranking.m_vList.size(), 5u);
  EXPECT_EQ(ranking.m_vList[3].m_bHigherIsBetter, 0);
  for (const cRankingList& list : ranking.m_vList) EXPECT_EQ(list.m_vEntry.size(), 20u);
  EXPECT_EQ(Values(ranking.m_vList[0]), (std::vector<int>{100, 99}));

  // A huge entry count is refused before anything is allocated.
  std::string huge = Le32(0) + Le32(0) + Le32(1) + Block(1, Le32(1)) + Le32(0x7FFFFFFF);
  WriteFileBytes("huge.rkg", FileOf(huge));
  EXPECT_EQ(ranking.cEdData::Load("huge.rkg"), 0);
  std::string good = ReadFileBytes("odd.rkg");
  // Every cut from 4 bytes must be refused, one byte at a time through the first 200 bytes and
  // then every 13 bytes.
  for (size_t cut = 4; cut < good.size(); cut += cut < 200 ? 1 : 13) {
    WriteFileBytes("cut.rkg", good.substr(0, cut));
    EXPECT_EQ(cRanking().cEdData::Load("cut.rkg"), 0) << "cut at " << cut;
  }
}

// Digits sets a minimum width padded with spaces or, with zero set, zeros; the sign goes before
// the padding ("-  7", "-007"). Plus gives "+" even to 0, a value wider than digits is printed
// whole, the width is capped at 10 digits, and the lowest int prints in full.
TEST(TextFormat, NumbersAndTimes) {
  struct Case {
    int value, digits;
    bool zero, plus;
    const char* text;
  } cases[] = {
      {42, 5, false, false, "   42"}, {42, 5, true, false, "00042"},
      {0, 3, false, false, "  0"},    {0, 0, false, true, "+0"},
      {-7, 3, true, false, "-007"},   {-7, 3, false, true, "-  7"},
      {123456, 2, true, false, "123456"},
      {5, 12, true, false, "0000000005"},  // at most 10 digits counted
      {-2147483647 - 1, 0, false, false, "-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.digits, c.zero, c.plus), c.text) << c.value;
  }
  // Times are in hundredths: 12345 is 123 s and 45, so 02:03.45. Minutes do not wrap, so 750001
  // gives 125:00.01.
  EXPECT_EQ(FormatTime(12345), "02:03.45");
  EXPECT_EQ(FormatTime(0), "00:00.00");
  EXPECT_EQ(FormatTime(100 * 60 * 125 + 1), "125:00.01");
  EXPECT_EQ(FormatTime(-6001), "-01:00.-01");
}

}  // namespace
