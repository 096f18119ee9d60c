// The play-state record: its file block byte for byte, the upgrades of older releases,
// validation, damaged files, the stage key, and the slot and challenge files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/records/save_data.h"
#include "tests/game/records/records_test.h"

namespace {

// Concatenates the 4-byte little-endian form of each value in order; negative values go through
// uint32_t, so -3 is written with its two's-complement bits.
std::string Ints(const std::vector<int32_t>& values) {
  std::string out;
  for (int32_t v : values) out += Le32(static_cast<uint32_t>(v));
  return out;
}

// Builds the stored form of an int vector: the element count first, then the elements, so {1, 0,
// 1} takes 16 bytes.
std::string IntVec(const cVector<int32_t>& values) {
  return Le32(static_cast<uint32_t>(values.size())) + Ints(values);
}

class SaveDataTest : public ShellRecordsTest {
 protected:
  void SetUp() override {
    ShellRecordsTest::SetUp();
    // Validate uses the map size and start point: a coordinate outside 0..19 or 0..14 goes back to
    // the start's 2 or 3 on its own, so (5, 15) becomes (5, 3).
    WorldMap().m_nWidth = 20;
    WorldMap().m_nHeight = 15;
    WorldMap().m_nStartX = 2;
    WorldMap().m_nStartY = 3;
    // Validate sizes m_vChallenge to this count and caps m_nUnlocked at it.
    SystemData().m_nChallengeWorlds = 3;
  }

  // A record with a distinct value in every stored field.
  static cSaveData Sample() {
    cSaveData s;
    // Pointers in the order the file block stores them. The block holds one more int, the fourth,
    // which Sample never sets, so the expected fields carry a 0 there.
    int32_t* fields[] = {&s.m_bCarryOver, &s.m_nMapX, &s.m_nMapY, &s.m_nPlaythroughs,
                         &s.m_nWorld, &s.m_nArea, &s.m_nLivesOnEntry, &s.m_nLives,
                         &s.m_nAreaScore, &s.m_nStageScore, &s.m_nTotalScore, &s.m_nTimeLeft,
                         &s.m_nClearTime, &s.m_nHpLeft, &s.m_nSpLeft, &s.m_bAreas, &s.m_nBgm,
                         &s.m_bBgmLoop, &s.m_nMapFacing, &s.m_bReturnAfterMiss, &s.m_nReturnX,
                         &s.m_nReturnY, &s.m_nUnlocked, &s.m_nLastSlot, &s.m_bAutoSave,
                         &s.m_bRankingShown, &s.m_nRankingSel, &s.m_bForcedStart,
                         &s.m_nForcedX, &s.m_nForcedY, &s.m_nForcedDir};
    const int32_t values[] = {1, 4, 5, 2, 3, 2, 5, 4, 100, 300, 1000, 77, 12345, 8, 9, 1,
                              6, 0, 2, 1, 7, 8, 2, 10, 1, 1, 3, 1, 11, 12, 1};
    // Fails the build if a field is added to one table and not the other, which would otherwise
    // shift every later value.
    static_assert(sizeof fields / sizeof fields[0] == sizeof values / sizeof values[0]);
    for (size_t i = 0; i < sizeof values / sizeof values[0]; ++i) *fields[i] = values[i];
    s.m_strStageKey = "data\\stgx\\W1.";
    s.m_strRankingName = "ab";
    // Eight 16-bit parts, stored two to an int with the low part first, e.g. 2026 | 12 << 16.
    s.m_SaveTime = {2026, 12, 1, 14, 13, 37, 5, 0};
    s.m_vnCarryMark[3] = 1;
    s.m_vCarryChara[0].m_nHp = 21;
    s.m_vCarryChara[0].m_nBgm = 25;
    s.m_vCarryChara[0].m_Chara.m_nAnimSet = 1;
    // The best list is stored as a count, then a block holding the score and the key.
    s.RecordBest("data\\stgx\\W1.", 500);
    // The expected field block needs 1000 here, so the value is set after RecordBest has run.
    s.m_nTotalScore = 1000;
    s.m_vChallenge.resize(3);
    s.m_vChallenge[1].m_bCleared = 1;
    s.m_vChallenge[1].m_nBest = 40;
    s.m_vnWorldClear[7] = 1;
    s.m_vnCommonVar[255] = -3;
    return s;
  }

  // Saves the character through its own writer and drops the first four bytes, leaving the bytes
  // the slot file embeds for a carried character.
  static std::string CharaBytes(cEdChara chara) {
    chara.Save("chara.tmp");
    return ReadFileBytes("chara.tmp").substr(4);
  }
};

TEST_F(SaveDataTest, SlotFileByteForByteAndBack) {
  cSaveData saved = Sample();
  static int page = 0;
  // Any non-null address will do; the check after loading only looks for nullptr.
  saved.m_pCurrentPage = reinterpret_cast<const cEdEventPage*>(&page);
  saved.SaveStageStart();
  // A non-zero value, so the 0 read back shows the stage-start copies are never written.
  saved.m_nSavedLives = 55;
  ASSERT_EQ(saved.SaveFile(MakeSlotPath(0).c_str()), 1);

  std::string fields = Ints({1, 4, 5, 0, 2, 3, 2, 5, 4, 100, 300, 1000, 77, 12345, 8, 9, 1, 6,
                             0, 2, 1, 7, 8, 2, 10, 1, 1, 3, 1, 11, 12, 1});
  // Layout: version and field block, time, carry marks, carried-character count and block, best
  // list, challenge count and one {cleared, best} block per entry, then world-clear flags and
  // common vars.
  std::string expected =
      FileOf(Block(32, fields, {"data\\stgx\\W1.", "ab"}) +
             Ints({2026 | 12 << 16, 1 | 14 << 16, 13 | 37 << 16, 5}) + IntVec(saved.m_vnCarryMark) +
             Le32(1) + Block(5, Ints({21, 0, 0, 0, 25})) + CharaBytes(saved.m_vCarryChara[0].m_Chara) +
             Le32(1) + Block(1, Le32(500), {"data\\stgx\\W1."}) + Le32(3) +
             Block(2, Ints({0, 0})) + Block(2, Ints({1, 40})) + Block(2, Ints({0, 0})) +
             IntVec(saved.m_vnWorldClear) + IntVec(saved.m_vnCommonVar));
  std::string bytes = ReadFileBytes(MakeSlotPath(0));
  EXPECT_EQ(bytes, expected);

  cSaveData back;
  ASSERT_EQ(back.LoadFile(MakeSlotPath(0).c_str()), 1);
  EXPECT_TRUE(IsEqual(back, saved));
  EXPECT_EQ(back.m_vnCarryMark, saved.m_vnCarryMark);
  EXPECT_TRUE(back.m_vCarryChara[0].m_Chara == saved.m_vCarryChara[0].m_Chara);
  EXPECT_TRUE(IsEqual(back.m_vCarryChara[0], saved.m_vCarryChara[0]));
  EXPECT_EQ(back.BestOf("data\\stgx\\W1."), 500);
  EXPECT_EQ(back.m_vChallenge[1].m_nBest, 40);
  EXPECT_EQ(back.m_vnWorldClear, saved.m_vnWorldClear);
  EXPECT_EQ(back.m_vnCommonVar, saved.m_vnCommonVar);
  EXPECT_EQ(back.m_SaveTime.wMinute, 37);
  // The stage-start copies and the page are run-time state only.
  EXPECT_TRUE(back.m_vnSavedCommonVar.empty());
  EXPECT_EQ(back.m_nSavedLives, 0);
  EXPECT_EQ(back.m_pCurrentPage, nullptr);
  // Writing the loaded record again must give identical bytes, so nothing is lost or reordered on
  // a round trip.
  ASSERT_EQ(back.SaveFile(MakeSlotPath(1).c_str()), 1);
  EXPECT_EQ(ReadFileBytes(MakeSlotPath(1)), bytes);
}

TEST_F(SaveDataTest, OlderReleasesAreUpgraded) {
  const int versions[] = {165, 166, 168, 169, 181, 182, 189, 190, 191, 193, 194, 500, 501, 690};
  for (int version : versions) {
    SCOPED_TRACE(version);
    cSaveData written = Sample();
    // Cleared so that the 1 which files before 166 get shows the upgrade and not the sample.
    written.m_bBgmLoop = 0;
    SaveFileAt(written, "old.dat", version);
    cSaveData read = written;  // what an older file lacks keeps the values held before
    // Filled with 5 so that neither result can come from leftovers: files up to 500 set every mark
    // to 1, and newer files give Sample's single mark at index 3.
    std::fill(read.m_vnCarryMark.begin(), read.m_vnCarryMark.end(), 5);
    ASSERT_EQ(read.LoadFile("old.dat"), 1);
    EXPECT_EQ(read.m_bBgmLoop, version < 166 ? 1 : 0);
    EXPECT_EQ(read.m_bAutoSave, version < 169 ? 0 : 1);
    EXPECT_EQ(read.m_nHpLeft, version < 182 ? 0 : 8);
    EXPECT_EQ(read.m_nSpLeft, version < 182 ? 0 : 9);
    EXPECT_EQ(read.m_bReturnAfterMiss, version < 190 ? 0 : 1);
    EXPECT_EQ(read.m_nReturnX, version <= 190 ? 0 : 7);
    EXPECT_EQ(read.m_nReturnY, version <= 190 ? 0 : 8);
    EXPECT_EQ(read.m_nMapFacing, version < 194 ? 0 : 2);
    cVector<int32_t> marks(kCarryKinds, version <= 500 ? 1 : 0);
    if (version > 500) marks[3] = 1;
    EXPECT_EQ(read.m_vnCarryMark, marks);
    EXPECT_EQ(read.m_nForcedX, 11);
    EXPECT_EQ(read.m_vnCommonVar[255], -3);
  }
}

TEST_F(SaveDataTest, ValidateBringsPositionsAndCountsIntoRange) {
  struct Case {
    int x, y, lastSlot, autoSave, sel, unlocked;
    int wantX, wantY, wantSlot, wantAuto, wantSel, wantUnlocked;
  } cases[] = {
      {19, 14, 98, 1, 4, 3, 19, 14, 98, 1, 4, 3},
      {20, 3, 0, 1, 0, 1, 2, 3, 0, 1, 0, 1},
      {5, 15, -1, 1, 5, 0, 5, 3, -1, 0, 4, 1},
      {-1, -1, 99, 1, -1, 50, 2, 3, -1, 0, 0, 3},
      {0, 0, -2, 0, 2, -4, 0, 0, -1, 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " slot " << c.lastSlot);
    cSaveData s;
    s.m_nMapX = c.x;
    s.m_nMapY = c.y;
    s.m_nLastSlot = c.lastSlot;
    s.m_bAutoSave = c.autoSave;
    s.m_nRankingSel = c.sel;
    s.m_nUnlocked = c.unlocked;
    s.Validate();
    EXPECT_EQ(s.m_nMapX, c.wantX);
    EXPECT_EQ(s.m_nMapY, c.wantY);
    EXPECT_EQ(s.m_nLastSlot, c.wantSlot);
    EXPECT_EQ(s.m_bAutoSave, c.wantAuto);
    EXPECT_EQ(s.m_nRankingSel, c.wantSel);
    EXPECT_EQ(s.m_nUnlocked, c.wantUnlocked);
    EXPECT_EQ(s.m_vChallenge.size(), 3u);
  }

  // Reading validates too: a slot file whose last slot, selection and unlocked count were
  // damaged on disk.
  cSaveData saved = Sample();
  saved.SaveFile("damaged.dat");
  std::string bytes = ReadFileBytes("damaged.dat");
  auto patch = [&bytes](int field, int32_t value) {
    // Field n of the block starts at byte 8 + 4n, counting the unset fourth field, so field 23 is
    // m_nUnlocked.
    bytes.replace(8 + 4 * static_cast<size_t>(field), 4, Le32(static_cast<uint32_t>(value)));
  };
  patch(23, 0);    // unlocked
  patch(24, 200);  // last slot
  patch(27, 9);    // ranking selection
  WriteFileBytes("damaged.dat", bytes);
  cSaveData read;
  ASSERT_EQ(read.LoadFile("damaged.dat"), 1);
  // 0 is raised to 1, slot 200 becomes -1 with auto-save off, and selection 9 drops to 4.
  EXPECT_EQ(read.m_nUnlocked, 1);
  EXPECT_EQ(read.m_nLastSlot, -1);
  EXPECT_EQ(read.m_bAutoSave, 0);
  EXPECT_EQ(read.m_nRankingSel, 4);
}

TEST_F(SaveDataTest, DamagedListsAreCappedOrRefused) {
  cSaveData saved = Sample();
  saved.SaveFile("good.dat");
  std::string good = ReadFileBytes("good.dat");
  // The offset where the world-clear list begins: the file's size less the two trailing vectors,
  // each a count plus its elements.
  size_t flags = good.size() - 4 * (1 + kCommonVars) - 4 * (1 + kWorldFlags);

  // Short fixed vectors come back at their full lengths; the record is taken.
  std::string shortLists = good.substr(0, flags) + IntVec(cVector<int32_t>{1, 0, 1}) + Le32(0);
  WriteFileBytes("short.dat", shortLists);
  cSaveData read;
  ASSERT_EQ(read.LoadFile("short.dat"), 1);
  EXPECT_EQ(read.m_vnWorldClear.size(), 1000u);
  EXPECT_EQ(read.m_vnWorldClear[2], 1);
  EXPECT_EQ(read.m_vnCommonVar.size(), 256u);

  // A count the rest of the file cannot hold is refused and the record stays as it was.
  WriteFileBytes("huge.dat", good.substr(0, flags) + Le32(0x40000000) + Ints({1, 2, 3}));
  cSaveData kept = Sample();
  kept.m_nLives = 33;
  EXPECT_EQ(kept.LoadFile("huge.dat"), 0);
  EXPECT_EQ(kept.m_nLives, 33);

  // Cut anywhere: every byte of the fields and strings, then a stride through the lists
  // (and both sides of the last byte).
  for (size_t cut = 4; cut < good.size(); cut += cut < 300 ? 1 : 37) {
    WriteFileBytes("cut.dat", good.substr(0, cut));
    EXPECT_EQ(cSaveData().LoadFile("cut.dat"), 0) << "cut at " << cut;
  }
  WriteFileBytes("cut.dat", good.substr(0, good.size() - 1));
  EXPECT_EQ(cSaveData().LoadFile("cut.dat"), 0);
}

TEST_F(SaveDataTest, StageKeys) {
  struct Case {
    const char* path;
    const char* key;
    int areas;
  } cases[] = {
      {"W2-1.stgx_690", "W2.", 1},
      {"data\\stgx\\W1-12.stgx_690", "data\\stgx\\W1.", 1},
      {"Boss.stgx_690", "Boss.", 0},
      {"data\\stgx.d\\Boss", "data\\stgx.", 0},
      {"Boss", "", 0},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    cSaveData s;
    s.m_bAreas = 7;
    // m_bAreas starts at 7, so each result shows it is overwritten. With a '-' the key is the text
    // before it plus '.' and m_bAreas becomes 1. Without a '-' the key runs through the '.' and
    // m_bAreas becomes 0. With no '.' the key is empty.
    s.SetStagePath(c.path);
    EXPECT_EQ(s.m_strStageKey, c.key) << c.path;
    EXPECT_EQ(s.m_bAreas, c.areas) << c.path;
  }
  cSaveData s;
  s.SetStagePath(nullptr);
  EXPECT_EQ(s.m_strStageKey, "");
  EXPECT_EQ(StageKeyOfStart("data\\stgx\\W1-1.stgx"), "data\\stgx\\W1.");
  EXPECT_EQ(StageKeyOfStart("data\\stgx\\Boss.stgx"), "data\\stgx\\Boss.");
  // Unlike SetStagePath, a name without a '.' still gets one added.
  EXPECT_EQ(StageKeyOfStart("Boss"), "Boss.");
}

TEST_F(SaveDataTest, SlotsAndTheirHeaders) {
  // Slot n maps to the two-digit file number n + 1.
  EXPECT_EQ(MakeSlotPath(0), "user_data\\story\\Story01.dat");
  EXPECT_EQ(MakeSlotPath(98), "user_data\\story\\Story99.dat");

  cVector<cSlotHeader>& headers = SlotHeaders();
  ASSERT_EQ(headers.size(), 99u);
  cSaveData state = Sample();
  ASSERT_EQ(state.SaveSlot(98), 1);
  EXPECT_EQ(headers[98].m_bUsed, 1);
  EXPECT_GE(headers[98].m_Time.wYear, 2000);

  // A slot whose file cannot be replaced stays unused, and the failure is reported.
  std::filesystem::create_directory(MakeSlotPath(4));
  EXPECT_EQ(state.SaveSlot(4), 0);
  EXPECT_EQ(headers[4].m_bUsed, 0);
  EXPECT_NE(Report().find("Story05.dat"), std::string::npos);

  cVector<cSlotHeader> fresh(kSaveSlots);
  fresh[0].m_bUsed = 1;
  // Every header is rewritten from the files on disk, so slot 0, marked used but without a file,
  // comes back unused.
  cSaveData::LoadAllSlots(fresh);
  EXPECT_EQ(fresh[0].m_bUsed, 0);
  EXPECT_EQ(fresh[98].m_bUsed, 1);
  EXPECT_EQ(fresh[98].m_Time.wYear, state.m_SaveTime.wYear);
  EXPECT_EQ(fresh[98].m_Time.wMinute, state.m_SaveTime.wMinute);
  // SlotHeaders() is shared by the whole fixture, so slot 98 is cleared here.
  headers[98].m_bUsed = 0;
}

TEST_F(SaveDataTest, LivesRuleOnLoading) {
  cSaveData infinite = Sample();
  infinite.m_nLives = kInfiniteLives;
  infinite.m_nLivesOnEntry = kInfiniteLives;
  ASSERT_EQ(infinite.SaveSlot(0), 1);
  ASSERT_EQ(infinite.SaveChallenge(), 1);
  // LoadSlot(0) still succeeds afterwards, so it reads the file and not the header's used flag.
  SlotHeaders()[0].m_bUsed = 0;

  SystemData().m_vnInfinite = {0, 1, 0, 1};
  SystemData().m_vnLives = {3, 4, 5, 99};
  cSaveData story;
  EXPECT_EQ(story.LoadSlot(0), 1);
  // The record held infinite lives, but the first lives entry's infinite flag is now 0, so
  // m_nLives takes its count of 3; the entry value stays as stored.
  EXPECT_EQ(story.m_nLives, 3);  // the project's lives are finite now
  EXPECT_EQ(story.m_nLivesOnEntry, kInfiniteLives);
  cSaveData challenge;
  // Set beforehand so the infinite result is seen to come from the loaded file.
  challenge.m_nLives = 2;
  EXPECT_EQ(challenge.LoadChallenge(), 1);
  EXPECT_EQ(challenge.m_nLives, kInfiniteLives);

  // Missing files are reported and leave the record alone.
  cSaveData missing;
  missing.m_nLives = 6;
  EXPECT_EQ(missing.LoadSlot(7), 0);
  EXPECT_EQ(missing.m_nLives, 6);
  // Removes the file SaveChallenge wrote above, so LoadChallenge has nothing to read.
  std::filesystem::remove(kChallengePath);
  EXPECT_EQ(missing.LoadChallenge(), 0);
}

}  // namespace
