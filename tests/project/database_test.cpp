// The database set: a new set, loading and saving the ten files, entry 0 of the effect
// lists, and broken or missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "project/database.h"
#include "project/helpers.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

// Runs each test in a fresh folder holding data\database\, where the set's paths lead.
class DatabaseTest : public RecordTest {
 protected:
  DatabaseTest() : RecordTest("database") {}
  // The base SetUp runs first; the folder is then made relative to the current folder, which
  // inFolder_ already points at dir_, because members are built before SetUp is called.
  void SetUp() override {
    RecordTest::SetUp();
    std::filesystem::create_directories("data\\database");
  }

  // Indexes the path table with no range check, so callers pass a file number from 0 to
  // kDatabaseFiles - 1 or one of the kDb constants.
  static std::string File(int file) { return g_aszDatabasePaths[file]; }

  // The base class is built before this member, so dir_ already holds its path when inFolder_ is
  // initialised.
  CurrentFolder inFolder_{dir_.Path()};
};

TEST_F(DatabaseTest, NewSet) {
  cEdDatabase set;
  // The size each list of a new set has, by file number; the files with one entry are the two that
  // hold a single entry 0.
  const size_t expected[kDatabaseFiles] = {1, 2, 2, 1, 2, 2, 2, 2, 2, 2};
  size_t counts[kDatabaseFiles] = {};
  // ForEachList hands over lists of different record types, so the lambda is generic and records
  // each size under the file number it is given.
  set.ForEachList([&counts](auto& list, int file) { counts[file] = list.size(); });
  for (int i = 0; i < kDatabaseFiles; ++i) EXPECT_EQ(counts[i], expected[i]) << i;
  EXPECT_EQ(set.m_vAnime[0].m_strName, "なし");
  EXPECT_EQ(set.m_vAnime[1].m_strName, "アクションA");
  EXPECT_EQ(set.m_vAnimeSet[0].m_vAnime.size(), 4u);
  EXPECT_TRUE(set.m_vCharaEffectReverse.empty());
  EXPECT_TRUE(set.m_vScrEffectReverse.empty());
  EXPECT_EQ(set.m_vCharaEffect[0].m_nKind, 1);  // a new set's entry 0 is fixed on save

  // SetDefault rebuilds the lists as a new set has them: the resized sound list goes back to two
  // entries and the edited name of anime entry 0 is restored.
  set.m_vSound.resize(9);
  set.m_vAnime[0].m_strName = "x";
  set.SetDefault();
  EXPECT_EQ(set.m_vSound.size(), 2u);
  EXPECT_EQ(set.m_vAnime[0].m_strName, "なし");
}

TEST_F(DatabaseTest, SaveAllAndLoadAllRoundTrip) {
  cEdDatabase set;
  set.m_vSound[1].m_strPath = "wave\\jump.wav";
  set.m_vEffect[1].m_vFrame.resize(3);
  set.m_vCharaEffect[1].m_nKind = 12;
  set.m_vCharaEffect[1].m_anParam[4] = -16;
  // SaveAll returns 1 only when every file is written, and a successful save shows no message box.
  ASSERT_EQ(set.SaveAll(), 1);
  EXPECT_TRUE(RecordedBoxes().empty());
  std::string bytes[kDatabaseFiles];
  for (int i = 0; i < kDatabaseFiles; ++i) {
    bytes[i] = ReadFileBytes(File(i));
    // Each saved file begins with the data version as a 32-bit little-endian word.
    EXPECT_EQ(bytes[i].substr(0, 4), Le32(690)) << File(i);
  }

  cEdDatabase back;
  // The extra pictures show that LoadAll sets each list to the file's count, here 2, instead of
  // adding to it.
  back.m_vPicture.resize(7);
  ASSERT_EQ(back.LoadAll(), 1);
  EXPECT_EQ(back.m_vPicture.size(), 2u);
  EXPECT_EQ(back.m_vSound[1].m_strPath, "wave\\jump.wav");
  EXPECT_EQ(back.m_vEffect[1].m_vFrame.size(), 3u);
  EXPECT_EQ(back.m_vCharaEffect[1].m_anParam[4], -16);
  // Saving what was loaded gives the same bytes again, so a load followed by a save loses nothing.
  ASSERT_EQ(back.SaveAll(), 1);
  for (int i = 0; i < kDatabaseFiles; ++i) EXPECT_EQ(ReadFileBytes(File(i)), bytes[i]) << File(i);
}

TEST_F(DatabaseTest, EffectEntryZeroHasNoKind) {
  cEdDatabase set;
  ASSERT_EQ(set.SaveAll(), 1);
  // A file whose entry 0 has a kind: the load clears it.
  cVector<cEdCharaEffect> chara(3);
  chara[0].m_nKind = 5;
  chara[2].m_nKind = 5;
  ASSERT_EQ(SaveList(chara, File(kDbCharaEffect).c_str()), 1);
  cVector<cEdScrEffect> scr(1);
  scr[0].m_nKind = 9;
  ASSERT_EQ(SaveList(scr, File(kDbScrEffect).c_str()), 1);
  ASSERT_EQ(set.LoadAll(), 1);
  EXPECT_EQ(set.m_vCharaEffect[0].m_nKind, 0);
  EXPECT_EQ(set.m_vCharaEffect[2].m_nKind, 5);
  EXPECT_EQ(set.m_vScrEffect[0].m_nKind, 0);

  // Saving writes kind 0 for entry 0 whatever the set holds.
  set.m_vCharaEffect[0].m_nKind = 7;
  set.m_vScrEffect[0].m_nKind = 7;
  ASSERT_EQ(set.SaveAll(), 1);
  cVector<cEdCharaEffect> charaRead;
  cVector<cEdScrEffect> scrRead;
  // LoadList reads the raw file without the set's fix to entry 0, so it shows exactly what SaveAll
  // wrote.
  ASSERT_EQ(LoadList(charaRead, File(kDbCharaEffect).c_str()), 1);
  ASSERT_EQ(LoadList(scrRead, File(kDbScrEffect).c_str()), 1);
  EXPECT_EQ(charaRead[0].m_nKind, 0);
  EXPECT_EQ(scrRead[0].m_nKind, 0);

  // A set with empty effect lists saves without touching a missing entry 0.
  set.m_vCharaEffect.clear();
  set.m_vScrEffect.clear();
  // With both effect lists empty there is no entry 0 to overwrite; the save must still succeed,
  // and the probe must see no close request.
  CloseProbe probe;
  ASSERT_EQ(set.SaveAll(), 1);
  EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

TEST_F(DatabaseTest, MissingSoundFileStopsTheLoadThere) {
  cEdDatabase written;
  // Picture and Bgm counts differ from a new set, so after the failed load their sizes show which
  // files were read before Sound.dat and which were skipped after it.
  written.m_vPicture.resize(4);
  written.m_vBgm.resize(6);
  ASSERT_EQ(written.SaveAll(), 1);
  cVector<cEdCharaEffect> chara(2);
  chara[0].m_nKind = 5;
  ASSERT_EQ(SaveList(chara, File(kDbCharaEffect).c_str()), 1);
  std::filesystem::remove(File(kDbSound));

  cEdDatabase set;
  set.m_vSound.resize(3);
  set.m_vSound[2].m_strName = "kept";
  // The load stops at the first file it cannot read. Picture comes before Sound and is loaded; Bgm
  // comes after and keeps its new-set size of 2. The fix to entry 0 of the effect lists runs only
  // after a full load, so kind 5 stays.
  ASSERT_EQ(set.LoadAll(), 0);
  EXPECT_EQ(set.m_vPicture.size(), 4u);  // loaded before the failure
  EXPECT_EQ(set.m_vCharaEffect[0].m_nKind, 5);  // no FixFirstEffects
  EXPECT_EQ(set.m_vSound.size(), 3u);  // the failed list and the later ones are untouched
  EXPECT_EQ(set.m_vSound[2].m_strName, "kept");
  EXPECT_EQ(set.m_vBgm.size(), 2u);

  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(boxes[0].text,
            "data\\database\\Sound.dat の読み込みに失敗しました！\n"
            "このファイルが存在しない場合は「default」フォルダから「data」フォルダへ"
            "同名のファイルをコピーして下さい。");

  // The game's loader reports its own way.
  static std::string reported;
  reported.clear();
  ClearRecordedBoxes();
  // Given a report function, LoadAll passes it the failed path and shows no box.
  EXPECT_EQ(set.LoadAll([](const char* path) { reported = path; }), 0);
  EXPECT_EQ(reported, "data\\database\\Sound.dat");
  EXPECT_TRUE(RecordedBoxes().empty());
}

TEST_F(DatabaseTest, FileCountsResizeTheLists) {
  cEdDatabase written;
  written.m_vPicture.resize(5);
  written.m_vPicture[4].m_strName = "five";
  written.m_vBgm.resize(1);
  written.m_vAnimeSet[0].m_nFlyShift = 3;
  ASSERT_EQ(written.SaveAll(), 1);

  cEdDatabase set;
  set.m_vBgm.resize(4);
  ASSERT_EQ(set.LoadAll(), 1);
  // Picture grows from 2 to 5 entries; Bgm shrinks from 4 to the file's single entry.
  ASSERT_EQ(set.m_vPicture.size(), 5u);  // longer: default records appended, then read
  EXPECT_EQ(set.m_vPicture[4].m_strName, "five");
  EXPECT_EQ(set.m_vBgm.size(), 1u);  // shorter: the surplus is dropped

  // A file of an older version leaves what it lacks as the set held it.
  cVector<cEdAnimeSet> old(1);
  // Files saved under version 118 lack m_nFlyShift. The global version is put back at once, so the
  // later SaveAll calls write the current layout.
  SetDataVersion(118, 0);
  ASSERT_EQ(SaveList(old, File(kDbAnimeSet).c_str()), 1);
  SetDataVersion(kDataVersion, 0);
  set.m_vAnimeSet[0].m_nFlyShift = 9;
  ASSERT_EQ(set.LoadAll(), 1);
  EXPECT_EQ(set.m_vAnimeSet[0].m_nFlyShift, 9);

  // An empty list file still leaves entry 0.
  cVector<cEdScrEffect> none;
  // A list file with no records still loads as a list holding only entry 0, with kind 0.
  ASSERT_EQ(SaveList(none, File(kDbScrEffect).c_str()), 1);
  CloseProbe probe;
  ASSERT_EQ(set.LoadAll(), 1);
  ASSERT_EQ(set.m_vScrEffect.size(), 1u);
  EXPECT_EQ(set.m_vScrEffect[0].m_nKind, 0);
  EXPECT_EQ(probe.TakeCloseRequests(), 0);
}

TEST_F(DatabaseTest, SaveAllWritesTheOthersAndNamesTheFailedFiles) {
  cEdDatabase set;
  ASSERT_EQ(set.SaveAll(), 1);
  const std::string soundBefore = ReadFileBytes(File(kDbSound));
  // Folders where the temporary files would go make two writes fail.
  std::filesystem::create_directory(File(kDbSound) + ".tmp");
  std::filesystem::create_directory(File(kDbAnime) + ".tmp");
  set.m_vSound.resize(5);
  set.m_vBgm.resize(5);
  // A failed file does not stop the save: Bgm is still written, and the one box names both failed
  // files, Anime before Sound.
  EXPECT_EQ(set.SaveAll(), 0);

  cVector<cEdBgm> bgm;
  ASSERT_EQ(LoadList(bgm, File(kDbBgm).c_str()), 1);
  EXPECT_EQ(bgm.size(), 5u);  // written after the failure
  EXPECT_EQ(ReadFileBytes(File(kDbSound)), soundBefore);  // the earlier file is whole
  auto boxes = RecordedBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "エラー");
  EXPECT_EQ(boxes[0].text,
            "データベースの保存に失敗しました！\ndata\\database\\Anime.dat\n"
            "data\\database\\Sound.dat");
  std::filesystem::remove(File(kDbSound) + ".tmp");
  std::filesystem::remove(File(kDbAnime) + ".tmp");
}

// Every cut of every file, and files with impossible counts, fail the load with the
// file's name; the list keeps what it held.
TEST_F(DatabaseTest, BrokenFilesFailCleanly) {
  cEdDatabase written;
  // The nested frames, the string and the effect frames give the cuts more fields to break.
  written.m_vAnimeSet[0].m_vAnime[1].m_vFrame.resize(2);
  written.m_vSwordType[0].m_strLeftBmp = "bmp\\sword\\a.bmp";
  written.m_vEffect[1].m_vFrame.resize(2);
  ASSERT_EQ(written.SaveAll(), 1);

  cEdDatabase set;
  for (int file = 0; file < kDatabaseFiles; ++file) {
    SCOPED_TRACE(File(file));
    const std::string good = ReadFileBytes(File(file));
    // LoadAll stops at the first file it cannot read, so each cut must be reported under the file
    // being cut and not under an earlier one.
    ExpectEveryCutRefused(File(file), good, [&set, file](const char*) {
      static std::string reported;
      reported.clear();
      int loaded = set.LoadAll([](const char* path) { reported = path; });
      EXPECT_EQ(reported, File(file));
      return loaded;
    });
    // The file's good bytes are put back before the next file, because one broken file would stop
    // every later file from being read.
    WriteFileBytes(File(file), good);
  }
  ASSERT_EQ(set.LoadAll(), 1);

  const std::string v = Le32(690);
  struct Case {
    int file;
    const char* name;
    std::string bytes;
  };
  // Each case is the version word followed by a hand-built body whose count, length or index goes
  // past what the record or the data allows.
  const Case cases[] = {
      {kDbPicture, "huge list count", v + Le32(0xFFFFFFFF) + Le32(0) + Le32(0)},
      {kDbAnime, "huge frame count",
       v + Le32(1) + Le32(3) + std::string(5, '\0') + Le32(1) + Le32(1) + Le32(0x40000000)},
      {kDbSound, "huge string length", v + Le32(1) + Le32(1) + Le32(0) + Le32(2) +
                                           Le32(0xFFFFFFF0) + "abc"},
      {kDbSound, "more strings than the record has",
       v + Le32(1) + Le32(1) + Le32(0) + Le32(3) + Le32(1) + Le32(1) + Le32(1)},
      {kDbScrEffect, "more fields than the record has",
       v + Le32(1) + Le32(3) + Le32(1) + std::string(20, '\0') + Le32(9) + Le32(0)},
      {kDbSwordType, "frame past the end",
       v + Le32(1) + Le32(1) + Le32(0) + Le32(3) + Le32(1) + Le32(1) + Le32(1) + Le32(2) +
           Le32(10) + std::string(20, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string good = ReadFileBytes(File(c.file));
    WriteFileBytes(File(c.file), c.bytes);
    cEdDatabase fresh;
    const cEdDatabase before;
    static std::string reported;
    reported.clear();
    EXPECT_EQ(fresh.LoadAll([](const char* path) { reported = path; }), 0);
    EXPECT_EQ(reported, File(c.file));
    size_t counts[kDatabaseFiles] = {};
    fresh.ForEachList([&counts](auto& list, int file) { counts[file] = list.size(); });
    // The failed list keeps the new-set size from the NewSet test: 1 for AnimeSet and SwordType, 2
    // for the others.
    EXPECT_EQ(counts[c.file], c.file == kDbAnimeSet || c.file == kDbSwordType ? 1u : 2u);
    WriteFileBytes(File(c.file), good);
  }

  // Out-of-range codes are stored as they are and looked up safely.
  cVector<cEdCharaEffect> odd(2);
  odd[1].m_nKind = -3;
  // Saved under version 400, then the global version is put back.
  SetDataVersion(400, 0);
  ASSERT_EQ(SaveList(odd, File(kDbCharaEffect).c_str()), 1);
  SetDataVersion(kDataVersion, 0);
  ASSERT_EQ(set.LoadAll(), 1);
  EXPECT_EQ(set.m_vCharaEffect[1].m_nKind, -3);
  // A kind outside the table gives an empty label for the parameter, not a failure.
  EXPECT_STREQ(CharaEffectParam(set.m_vCharaEffect[1].m_nKind, 5).label, "");
}

TEST_F(DatabaseTest, TheAccessorCanUseAnotherSet) {
  cEdDatabase& own = Database();
  cEdDatabase small;
  small.m_vSwordType.resize(3);
  // SetDatabase returns the set it replaces, which is null while Database() still returns its own
  // set.
  cEdDatabase* previous = SetDatabase(&small);
  EXPECT_EQ(previous, nullptr);
  EXPECT_EQ(&Database(), &small);
  EXPECT_EQ(Database().m_vSwordType.size(), 3u);
  // Passing the null back returns the accessor to its own set.
  EXPECT_EQ(SetDatabase(previous), &small);
  EXPECT_EQ(&Database(), &own);
}

TEST(ShellHelpers, ClampIntAndFreeAndNull) {
  struct Case {
    int32_t value, minimum, maximum, expected;
  };
  const Case cases[] = {{-5, 0, 10, 0}, {15, 0, 10, 10}, {7, 0, 10, 7}, {0, 0, 0, 0},
                        {-2147483647 - 1, -1, 1, -1}};
  for (const Case& c : cases) {
    int32_t v = c.value;
    EXPECT_EQ(ClampInt(&v, c.minimum, c.maximum), c.expected);
    EXPECT_EQ(v, c.expected);
  }
  char* buffer = new char[16];
  FreeAndNull(&buffer);
  EXPECT_EQ(buffer, nullptr);
  // A second call on a null pointer must leave it null.
  FreeAndNull(&buffer);  // nothing to free
  EXPECT_EQ(buffer, nullptr);
}

}  // namespace
