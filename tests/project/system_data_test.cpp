// The system settings: defaults and their file, the switches of every older release, the
// list insertions of the upgrades, fixed lists made full length, validation and broken
// files.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "project/system_data.h"
#include "tests/project/record_test.h"

namespace {

using Words = std::vector<std::string>;

Words Of(const cVector<std::string>& list) { return Words(list.begin(), list.end()); }

Words Marked(const char* prefix, int count) {
  Words words;
  for (int i = 0; i < count; ++i) words.push_back(prefix + std::to_string(i));
  return words;
}

std::vector<std::string> Keys(const cEdSystem& system) {
  std::vector<std::string> keys;
  for (const cEdIniItem& item : system.m_vIniItem) keys.push_back(item.m_strKey);
  return keys;
}

using SystemDataTest = ObjectFixture;

// Checks the length of every fixed list and a sample of default values, then writes the defaults
// at the current version, reads them back equal and writes the same bytes again.
TEST_F(SystemDataTest, DefaultsAndTheirFile) {
  cEdSystem system;
  // The lengths are gathered in the same order as the expected vector, so a change to any one
  // default list length shows up as a single mismatched place.
  const size_t lengths[] = {
      system.m_vbStock.size(),     system.m_vbResetAfterDeath.size(), system.m_vStatusItem.size(),
      system.m_vnLives.size(),     system.m_vnInfinite.size(),        system.m_vRanking.size(),
      system.m_vstrWord.size(),    system.m_vstrSound.size(),         system.m_vnScreenBgm.size(),
      system.m_vbScreenLoop.size(), system.m_vTitleMenu.size(),       system.m_vWorldMenu.size(),
      system.m_vOptionMenu.size(), system.m_vstrRankingKind.size(),   system.m_vIniItem.size()};
  EXPECT_EQ(std::vector<size_t>(std::begin(lengths), std::end(lengths)),
            (std::vector<size_t>{25, 25, 5, 4, 4, 4, 28, 17, 4, 4, 7, 4, 6, 4, 10}));
  EXPECT_EQ(system.m_nFont, 60);
  // Entry 121 is the last font name and 122 is already empty; ValidatedIndexes depends on this
  // edge, where 121 is kept and 122 falls back to 60.
  EXPECT_STREQ(FontNames[60], "ＭＳ Ｐゴシック");
  EXPECT_STREQ(FontNames[121], "Sydnie");
  EXPECT_STREQ(FontNames[122], "");
  EXPECT_EQ(system.m_vbStock[16], 1);
  EXPECT_EQ(system.m_vbStock[15], 0);
  EXPECT_EQ(system.m_vbResetAfterDeath[12], 1);
  EXPECT_EQ(system.m_vStatusItem[kStatusLives].m_strLabel, "人");
  EXPECT_EQ(system.m_vStatusItem[kStatusScore].m_nDigits, 3);
  EXPECT_EQ(system.m_vnLives[3], 99);
  EXPECT_EQ(system.m_vRanking[2].m_bOn, 1);
  EXPECT_EQ(system.m_vRanking[3].m_bOn, 0);
  EXPECT_EQ(system.m_vRanking[3].m_vbItem.size(), 5u);
  EXPECT_EQ(system.m_vstrWord[16], "保存先が不明です！一度は「セーブ」して下さい！");
  EXPECT_EQ(system.m_vTitleMenu[6].m_strText, "しゅうりょう");
  EXPECT_EQ(system.m_vOptionMenu[5].m_strText, "もどる");
  EXPECT_EQ(Keys(system),
            (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                                      "DD_FontCache", "DD_VideoStretch", "ShowFps", "FreeStage",
                                      "English"}));
  // FreeStage, at place 8, is the only key here checked to be of the text kind; item 0 is checked
  // for its number default.
  EXPECT_EQ(system.m_vIniItem[8].m_nKind, cEdIniItem::kText);
  EXPECT_EQ(system.m_vIniItem[0].m_nDefault, 2);

  system.m_strTitle = "タイトル";
  system.m_vstrSound[3] = "wave\\エラー.wav";
  // The title and a sound path are set first, so the round trip also carries non-ASCII text and a
  // backslash.
  std::string bytes = SaveAt(system, kDataVersion);
  // The file starts with two 32-bit words: the version the record was written at, which is 690
  // here, followed by 39.
  EXPECT_EQ(bytes.substr(0, 8), Le32(690) + Le32(39));
  cEdSystem back;
  // Load reports 1 for a file it read and 0 for one it refused.
  ASSERT_EQ(back.Load(path_.c_str()), 1);
  EXPECT_TRUE(IsEqual(back, system));
  EXPECT_EQ(back.m_vstrSound[3], "wave\\エラー.wav");
  // Writing the copy that was read gives back the very same bytes, so the read neither drops,
  // reorders nor rewrites any field.
  EXPECT_EQ(SaveAt(back, kDataVersion), bytes);
}

// The switches of every release: those a file holds are read as stored; those it lacks
// get the value that release behaved with.
TEST_F(SystemDataTest, SwitchesOfOlderReleases) {
  // Every switch and list is set away from the value an older release gets. Each expectation below
  // therefore shows whether the value came from the file or was supplied by the upgrade.
  cEdSystem marked;
  marked.m_b1UpAtClear = 0;
  marked.m_nFont = 7;
  marked.m_bEvenSpacing = 1;
  marked.m_bTestFlowsAlways = 1;
  marked.m_bReplayKeys = 0;
  marked.m_bTitleImage = 1;
  marked.m_bStoryMapAfterDeath = 1;
  marked.m_bStoryHighScore = 0;
  marked.m_bChallengeTotalScore = 0;
  marked.m_bStoryRestoreVars = marked.m_bFreeRestoreVars = 0;
  marked.m_bStoryRetryCleared = marked.m_bChallengeRetryCleared = 1;
  marked.m_bTestRestoreVars = 0;
  marked.m_nBitmapFormat = 1;
  marked.m_abTransparent[1] = 9;
  marked.m_bCompatAutoScroll = marked.m_bCompatGiantFlying = 0;
  marked.m_bCommandKillEffect = marked.m_bInvincibleEffect = 1;
  marked.m_nInvincibleSpeed = 5;
  marked.m_bColorAnimation = 0;
  marked.m_bCompatFlowConditions = marked.m_bCompatThunderbolt = 0;
  marked.m_bCompatBlockSummons = marked.m_bCompatKeyConditions = marked.m_bCompatBlockRiding = 0;
  marked.m_nD3DDepth = 1;
  marked.m_nDDDepth = 0;
  marked.m_vbResetAfterDeath.assign(kStockTargets, 1);
  marked.m_vnInfinite = {1, 0, 1, 0};
  marked.m_vbScreenLoop.assign(kScreenMusic, 0);
  marked.m_vstrRankingKind = {"a", "b", "c", "d"};

  // For each boundary the list holds the release just below it and the release at it, for example
  // 184 and 185 for the 1UP switch, and ends with 690.
  for (int v : {112, 113, 156, 157, 166, 167, 169, 170, 183, 184, 185, 186, 187, 188, 190,
                191, 192, 201, 202, 204, 205, 213, 214, 221, 259, 260, 261, 271, 272, 286,
                287, 288, 289, 500, 501, 514, 515, 524, 525, 554, 555, 616, 617, 636, 637,
                668, 669, 670, 673, 674, 676, 677, 690}) {
    SCOPED_TRACE(v);
    // r is marked as read back from a file of release v.
    cEdSystem r = Upgraded(marked, v);
    EXPECT_EQ(r.m_b1UpAtClear, v < 185 ? 1 : 0);
    EXPECT_EQ(r.m_nFont, v < 205 ? 60 : 7);
    EXPECT_EQ(r.m_bEvenSpacing, v < 170 ? 0 : 1);
    EXPECT_EQ(r.m_bTestFlowsAlways, v < 113 ? 0 : 1);
    EXPECT_EQ(r.m_bReplayKeys, v < 184 ? 1 : 0);
    EXPECT_EQ(r.m_bTitleImage, v < 157 ? 0 : 1);
    EXPECT_EQ(r.m_bStoryMapAfterDeath, v < 191 ? 0 : 1);
    EXPECT_EQ(r.m_bStoryHighScore, v < 167 ? 1 : 0);
    EXPECT_EQ(r.m_bChallengeTotalScore, v < 167 ? 1 : 0);
    EXPECT_EQ(r.m_bFreeRestoreVars, v < 188 ? 1 : 0);
    // The boundary 224 falls between the tested 221 and 259, so 221 and every release below it
    // expect 0, and 259 and every release above it expect 1.
    EXPECT_EQ(r.m_bStoryRetryCleared, v < 224 ? 0 : 1);
    EXPECT_EQ(r.m_bTestRestoreVars, v < 192 ? 1 : 0);
    EXPECT_EQ(r.m_nBitmapFormat, v < 187 ? 0 : 1);
    EXPECT_EQ(r.m_abTransparent[1], v < 187 ? 177 : 9);
    EXPECT_EQ(r.m_bCompatAutoScroll, v < 214 ? 1 : 0);
    EXPECT_EQ(r.m_bCompatGiantFlying, v < 261 ? 1 : 0);
    EXPECT_EQ(r.m_bCommandKillEffect, v < 272 ? 0 : 1);
    EXPECT_EQ(r.m_bInvincibleEffect, v < 287 ? 0 : 1);
    EXPECT_EQ(r.m_nInvincibleSpeed, v < 515 ? 16 : 5);
    EXPECT_EQ(r.m_bColorAnimation, v < 187 ? 1 : 0);  // from the bitmap format below 289
    EXPECT_EQ(r.m_bCompatFlowConditions, v < 525 ? 1 : 0);
    EXPECT_EQ(r.m_bCompatThunderbolt, v < 555 ? 1 : 0);
    // This one uses <=: release 616 still gets 1, and only from 617 on is the stored 0 read.
    EXPECT_EQ(r.m_bCompatBlockSummons, v <= 616 ? 1 : 0);
    EXPECT_EQ(r.m_bCompatKeyConditions, v < 669 ? 1 : 0);
    EXPECT_EQ(r.m_bCompatBlockRiding, v < 677 ? 1 : 0);
    EXPECT_EQ(r.m_nD3DDepth, v < 670 ? 0 : 1);
    EXPECT_EQ(r.m_nDDDepth, v < 670 ? 2 : 0);
    EXPECT_EQ(r.m_vbResetAfterDeath[0], v < 501 ? 0 : 1);
    // Below 191 the list is not taken from the file and becomes {0, 0, 0, 1}; from 191 on, the
    // stored {1, 0, 1, 0} survives.
    const cVector<int32_t> infinite = v < 191 ? cVector<int32_t>{0, 0, 0, 1} : marked.m_vnInfinite;
    EXPECT_EQ(r.m_vnInfinite, infinite);
    EXPECT_EQ(r.m_vbScreenLoop[2], v < 202 ? 1 : 0);
    EXPECT_EQ(r.m_vstrRankingKind[0], v < 674 ? "手動登録（登録名入力）" : "a");
    // Whatever the release, the reset list ends at its full 25 places.
    EXPECT_EQ(r.m_vbResetAfterDeath.size(), 25u);
  }
}

// The words: a file of release 168 gets the auto-save words at 12-14, which move to 14-16
// when the HP and SP columns are opened at 8 and 9; one of 175 gets only the latter.
TEST_F(SystemDataTest, WordsOfOlderReleases) {
  // Marked gives 21 words, w0 to w20, so the place each stored word moves to can be read off the
  // result.
  cEdSystem written;
  written.m_vstrWord = Marked("w", 21);
  cEdSystem r = Upgraded(written, 168);
  // Traced: w12 lands at 17, which is 12 plus the two HP and SP words plus the three auto-save
  // words; the list ends at 28, the default length.
  EXPECT_EQ(Of(r.m_vstrWord),
            (Words{"w0", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "残りHP", "残りSP",
                   "w8", "w9", "w10", "w11", "オートセーブＯＮ", "オートセーブＯＦＦ",
                   "保存先が不明です！一度は「セーブ」して下さい！", "w12", "w13", "w14",
                   "w15", "w16", "リトライ", "マップへ戻る", "w17", "w18", "w19", "w20"}));
  // Release 175 stores 24 words and gains only four, so it also ends at 28.
  written.m_vstrWord = Marked("w", 24);
  r = Upgraded(written, 175);
  EXPECT_EQ(Of(r.m_vstrWord),
            (Words{"w0",  "w1",  "w2",  "w3",  "w4",  "w5",  "w6",       "w7",
                   "残りHP", "残りSP", "w8", "w9", "w10", "w11", "w12", "w13",
                   "w14", "w15", "w16", "w17", "w18", "w19", "リトライ", "マップへ戻る",
                   "w20", "w21", "w22", "w23"}));
  // The world map menu of 168 gains "オートセーブ" at 1.
  written.m_vWorldMenu.resize(3);
  // Only the last of three entries is marked, so the insertion at 1 can be seen pushing it from
  // place 2 to place 3.
  written.m_vWorldMenu[2].m_strText = "back";
  r = Upgraded(written, 168);
  ASSERT_EQ(r.m_vWorldMenu.size(), 4u);
  EXPECT_EQ(r.m_vWorldMenu[1].m_strText, "オートセーブ");
  EXPECT_EQ(r.m_vWorldMenu[1].m_bShow, 1);
  EXPECT_EQ(r.m_vWorldMenu[3].m_strText, "back");
}

// System.ini keys: "Direct3D" first below 286 (default 1; the earlier items move up, the
// last drops out, item 3 is limited to 2), the font cache and stretch keys below 567 and
// 568, "English" at 9 below 672.
TEST_F(SystemDataTest, IniItemsOfOlderReleases) {
  cEdSystem written;
  // Ten items are written with keys x5 to x9 in the later places. None of those keys survives,
  // because the result is exactly the default key list.
  written.m_vIniItem = {{cEdIniItem::kNumber, "WindowMode", 1},
                        {cEdIniItem::kNumber, "Bpp", 16},
                        {cEdIniItem::kNumber, "VSync", 3},
                        {cEdIniItem::kNumber, "ShowFps", 0},
                        {cEdIniItem::kText, "FreeStage", 0, "data\\stgx\\a"},
                        {cEdIniItem::kNumber, "x5", 5},
                        {cEdIniItem::kNumber, "x6", 6},
                        {cEdIniItem::kNumber, "x7", 7},
                        {cEdIniItem::kNumber, "x8", 8},
                        {cEdIniItem::kNumber, "x9", 9}};
  cEdSystem r = Upgraded(written, 285);
  EXPECT_EQ(Keys(r),
            (std::vector<std::string>{"Direct3D", "WindowMode", "Bpp", "VSync", "D3D_FontCache",
                                      "DD_FontCache", "DD_VideoStretch", "ShowFps", "FreeStage",
                                      "English"}));
  // Traced: the stored VSync of 3 comes back as 2. The inserted keys take the defaults 1 for
  // Direct3D, 0 and 1 for the two font caches and 0 for the stretch.
  const int32_t defaults[] = {1, 1, 16, 2, 0, 1, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r.m_vIniItem[i].m_nDefault, defaults[i]) << i;
  EXPECT_EQ(r.m_vIniItem[8].m_nKind, cEdIniItem::kText);
  // FreeStage keeps its text default while it moves from place 4 to place 8.
  EXPECT_EQ(r.m_vIniItem[8].m_strDefault, "data\\stgx\\a");
  // Kinds move with their keys: place 4 held FreeStage, of the text kind, and now holds a number
  // key.
  EXPECT_EQ(r.m_vIniItem[4].m_nKind, cEdIniItem::kNumber);
}

// Stock targets 16 (kept), 14 and 9 were inserted; reset-after-death came at 501.
TEST_F(SystemDataTest, StockTargetsOfOlderReleases) {
  cEdSystem written;
  written.m_vbStock.clear();
  // The 22 stored values 10 to 31 are distinct, so each inserted place stands out as a 0 or a 1
  // among them.
  for (int i = 0; i < 22; ++i) written.m_vbStock.push_back(static_cast<uint8_t>(10 + i));
  cEdSystem r = Upgraded(written, 160);
  // Traced: zeros are inserted at 9 and 15 and a 1 at 18, so the stored 19 moves from 9 to 10 and
  // the list reaches 25.
  EXPECT_EQ(std::vector<uint8_t>(r.m_vbStock.begin(), r.m_vbStock.end()),
            (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 0,  19, 20, 21,
                                  22, 23, 0,  24, 25, 1,  26, 27, 28, 29, 30, 31}));
  // A file of 500 has no reset-after-death list, so all 25 places come out 0.
  r = Upgraded(written, 500);
  EXPECT_EQ(std::vector<uint8_t>(r.m_vbResetAfterDeath.begin(), r.m_vbResetAfterDeath.end()),
            std::vector<uint8_t>(25, 0));
}

// Release 180 had three ranking items (its ranking settings are not stored before 186,
// so the defaults get the upgrade) and status items without the number switch and the
// warning threshold.
TEST_F(SystemDataTest, StatusAndRankingOfOlderReleases) {
  cEdSystem written;
  // Each ranking stores three items and every status item has its number switch off.
  for (cEdMenu& ranking : written.m_vRanking) ranking.m_vbItem = {1, 1, 1};
  for (cEdStatusItem& item : written.m_vStatusItem) item.m_bShowNumber = 0;
  cEdSystem r = Upgraded(written, 180);
  // The three stored items are kept and the two missing places are filled with 0.
  EXPECT_EQ(r.m_vRanking[0].m_vbItem, (cVector<uint8_t>{1, 1, 1, 0, 0}));
  EXPECT_EQ(r.m_vStatusItem[kStatusHp].m_bShowNumber, 1);  // before 204
  EXPECT_EQ(r.m_vStatusItem[kStatusHp].m_nThreshold, 33);  // before 587
  EXPECT_EQ(r.m_vStatusItem[kStatusSp].m_nThresholdUnit, 1);
  EXPECT_EQ(r.m_vStatusItem[kStatusScore].m_nThreshold, 0);
  // At 587 both the switch and the threshold are read as stored, so the values written, 0 and 0,
  // come back.
  r = Upgraded(written, 587);
  EXPECT_EQ(r.m_vStatusItem[kStatusHp].m_bShowNumber, 0);
  EXPECT_EQ(r.m_vStatusItem[kStatusHp].m_nThreshold, 0);
}

// A file whose fixed lists are short (a damaged or hand-made file): every list is made
// its full length with the defaults of the missing places.
TEST_F(SystemDataTest, FixedListsPaddedAfterReading) {
  cEdSystem written;
  // Each list is cut short or emptied before it is read back at the current version.
  written.m_vbStock.resize(3);
  written.m_vStatusItem.resize(1);
  written.m_vnLives.clear();
  written.m_vRanking.resize(2);
  written.m_vstrWord.resize(5);
  written.m_vstrSound.clear();
  written.m_vTitleMenu.resize(2);
  written.m_vIniItem.resize(3);
  written.m_vstrRankingKind.clear();
  cEdSystem r = Upgraded(written, kDataVersion);
  const cEdSystem defaults;
  EXPECT_EQ(r.m_vbStock.size(), 25u);
  // The three stored stock places are kept and places 3 to 24 take their defaults, so place 16
  // comes out 1.
  EXPECT_EQ(r.m_vbStock[16], 1);
  EXPECT_EQ(r.m_vStatusItem.size(), 5u);
  EXPECT_EQ(r.m_vStatusItem[kStatusLives].m_strLabel, "人");
  EXPECT_EQ(r.m_vnLives, defaults.m_vnLives);
  EXPECT_EQ(r.m_vRanking.size(), 4u);
  // The five stored words were the first five defaults, so the padded list must equal the default
  // list word for word.
  EXPECT_EQ(Of(r.m_vstrWord), Of(defaults.m_vstrWord));
  EXPECT_EQ(r.m_vstrSound.size(), 17u);
  EXPECT_EQ(r.m_vTitleMenu.size(), 7u);
  EXPECT_EQ(Keys(r), Keys(defaults));
  EXPECT_EQ(r.m_vstrRankingKind.size(), 4u);
}

TEST_F(SystemDataTest, ValidatedIndexes) {
  // With five tracks, the music indexes 0 to 4 are valid.
  db_.m_vBgm.resize(5);
  cEdSystem system;
  system.m_vnScreenBgm = {5, 4, -1, 0};
  system.m_nFont = 122;
  cEdSystem r = Upgraded(system, kDataVersion);
  // 5 is past the end and -1 is negative, so both become 0; 4 and 0 are kept.
  EXPECT_EQ(r.m_vnScreenBgm, (cVector<int32_t>{0, 4, 0, 0}));
  EXPECT_EQ(r.m_nFont, 60);
  system.m_nFont = 121;
  EXPECT_EQ(Upgraded(system, kDataVersion).m_nFont, 121);
}

TEST_F(SystemDataTest, BrokenFiles) {
  cEdSystem system;
  std::string bytes = SaveAt(system, kDataVersion);
  // The cuts drop the last byte, the last 100 bytes, and all but the first 10 bytes; each shorter
  // file must be refused.
  for (size_t cut : {size_t{1}, size_t{100}, bytes.size() - 10}) {
    WriteFileBytes(path_, bytes.substr(0, bytes.size() - cut));
    cEdSystem read;
    EXPECT_EQ(read.Load(path_.c_str()), 0) << cut;
  }
  // A word whose length is beyond anything the file holds.
  size_t at = bytes.find("ワールド");
  ASSERT_NE(at, std::string::npos);
  // The four bytes just before the first stored copy of the word are overwritten with a length far
  // larger than the whole file.
  bytes.replace(at - 4, 4, Le32(0x7FFFFFF0));
  WriteFileBytes(path_, bytes);
  cEdSystem read;
  EXPECT_EQ(read.Load(path_.c_str()), 0);
}

}  // namespace
