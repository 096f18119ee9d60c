// The records of the ten database files: defaults, block layouts, upgrades of older files
// and the effect-kind vocabulary.
#include <gtest/gtest.h>

#include <string>

#include "project/anime_data.h"
#include "project/database_versions.h"
#include "project/effect_data.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

using DatabaseRecordsTest = RecordTest;

// Every default record of the database files is saved at this release and must read back to the
// same bytes.
TEST_F(DatabaseRecordsTest, EveryDefaultRecordRoundTripsByteForByte) {
  ExpectRoundTrip(cEdAnimeFrame(), "cEdAnimeFrame");
  ExpectRoundTrip(cEdAnime(), "cEdAnime");
  ExpectRoundTrip(cEdAnimeSet(), "cEdAnimeSet");
  ExpectRoundTrip(cEdBmpCharaExc(), "cEdBmpCharaExc");
  ExpectRoundTrip(cEdSwordFrame(), "cEdSwordFrame");
  ExpectRoundTrip(cEdSwordType(), "cEdSwordType");
  ExpectRoundTrip(cEdEffectFrame(), "cEdEffectFrame");
  ExpectRoundTrip(cEdEffect(), "cEdEffect");
  ExpectRoundTrip(cEdCharaEffect(), "cEdCharaEffect");
  ExpectRoundTrip(cEdScrEffect(), "cEdScrEffect");
  ExpectRoundTrip(cEdPicture(), "cEdPicture");
  ExpectRoundTrip(cEdSound(), "cEdSound");
  ExpectRoundTrip(cEdBgm(), "cEdBgm");
}

TEST_F(DatabaseRecordsTest, DefaultAnimeSetAndSwordType) {
  // A new animation set holds four animations with the listed names. Each has sample kind 1 and a
  // single frame of cell 0, time 1 and no command.
  cEdAnimeSet set;
  EXPECT_EQ(set.m_nInvincibleShift, 4);
  EXPECT_EQ(set.m_nBlockShift, 8);
  EXPECT_EQ(set.m_nFlyShift, 0);
  const char* names[] = {"立ち", "立ち移動", "飛行", "飛行移動"};
  ASSERT_EQ(set.m_vAnime.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const cEdAnime& anime = set.m_vAnime[i];
    EXPECT_EQ(anime.m_strName, names[i]);
    EXPECT_EQ(anime.m_nSampleKind, 1);
    ASSERT_EQ(anime.m_vFrame.size(), 1u);
    EXPECT_EQ(anime.m_vFrame[0].m_nCell, 0);
    EXPECT_EQ(anime.m_vFrame[0].m_nTime, 1);
    EXPECT_EQ(anime.m_vFrame[0].m_bCommand, 0);
  }

  cEdSwordType sword;
  ASSERT_EQ(sword.m_vFrame.size(), 1u);
  EXPECT_EQ(sword.m_vFrame[0].m_nTime, 1);
  EXPECT_EQ(sword.m_vFrame[0].m_bMirrorX, 1);
  // Only the sword type's own first frame starts at time 1; a frame made separately starts at 0.
  EXPECT_EQ(cEdSwordFrame().m_nTime, 0);  // a frame added later starts at 0

  cEdBmpCharaExc bmp;
  EXPECT_EQ(bmp.m_nHugeSize, 2);
  cEdEffect effect;
  EXPECT_EQ(effect.m_nCellWidth, 32);
  EXPECT_EQ(effect.m_nCellHeight, 32);
  EXPECT_TRUE(effect.m_vFrame.empty());

  // A new effect has kind 1 and every parameter 0: the kind's defaults are not applied.
  cEdCharaEffect chara;
  EXPECT_EQ(chara.m_nKind, 1);
  for (int32_t p : chara.m_anParam) EXPECT_EQ(p, 0);
}

TEST_F(DatabaseRecordsTest, BlockLayoutsByVersion) {
  cEdEffect effect;
  effect.m_strName = "ab";
  effect.m_bNameFromFile = 1;
  effect.m_nCellWidth = 40;
  effect.m_bAllowHuge = 1;
  effect.m_vFrame.resize(1);
  effect.m_vFrame[0].m_nCell = 6;
  // Numbers first (flag, width, height, enlarging), then name and path, then the frames.
  EXPECT_EQ(SaveAt(effect, kDataVersion),
            Le32(690) + Le32(4) + Le32(1) + Le32(40) + Le32(32) + Le32(1) + Le32(2) + Le32(3) +
                std::string("ab\0", 3) + Le32(1) + Le32(1) + Le32(2) + Le32(6) + Le32(1) +
                Le32(0));
  // Before the flag existed: three numbers.
  EXPECT_EQ(SaveAt(effect, 150).substr(0, 20),
            Le32(150) + Le32(3) + Le32(40) + Le32(32) + Le32(1));

  // An animation before 55 holds its name only.
  cEdAnime anime;
  anime.m_strName = "x";
  // Before 55 an animation writes a count of 0, its one string, and its frame list, with no sample
  // members.
  EXPECT_EQ(SaveAt(anime, 54), Le32(54) + Le32(0) + Le32(1) + Le32(2) + std::string("x\0", 2) +
                                   Le32(1) + Le32(3) + Le32(0) + Le32(1) + Le32(0) + Le32(0));
  // The effect parameters are one array field of five ints after the kind.
  cEdScrEffect scr;
  scr.m_nKind = 3;
  for (int i = 0; i < 5; ++i) scr.m_anParam[i] = i + 1;
  // The kind 3 comes first and the five parameters 1 to 5 are written as one array field straight
  // after it.
  EXPECT_EQ(SaveAt(scr, kDataVersion), Le32(690) + Le32(2) + Le32(3) + Le32(1) + Le32(2) +
                                           Le32(3) + Le32(4) + Le32(5) + Le32(1) + Le32(1));
}

TEST_F(DatabaseRecordsTest, AnimeSetUpgrades) {
  struct Case {
    int version;
    int written;  // animations in the file
    std::vector<std::string> names;
    int32_t flyShift;  // after the read, from a default record
  };
  // Before 128 only the first two animations are read, and the third and fourth take their default
  // names, whatever count was written: 2, 5 or 6 all give four. From 128 every stored animation is
  // kept. The fly shift reads back as 7 from 127 on but stays 0 at 118.
  const Case cases[] = {
      {118, 2, {"a0", "a1", "飛行", "飛行移動"}, 0},
      {118, 5, {"a0", "a1", "飛行", "飛行移動"}, 0},
      {127, 6, {"a0", "a1", "飛行", "飛行移動"}, 7},
      {128, 6, {"a0", "a1", "a2", "a3", "a4", "a5"}, 7},
      {kDataVersion, 3, {"a0", "a1", "a2"}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdAnimeSet set;
    set.m_nFlyShift = 7;
    set.m_vAnime.resize(c.written);
    for (int i = 0; i < c.written; ++i) set.m_vAnime[i].m_strName = "a" + std::to_string(i);
    cEdAnimeSet read = Upgraded(set, c.version);
    ASSERT_EQ(read.m_vAnime.size(), c.names.size());
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(read.m_vAnime[static_cast<int>(i)].m_strName, c.names[i]);
    }
    EXPECT_EQ(read.m_nFlyShift, c.flyShift);
    // Appended animations are default ones: one frame, sample kind 1.
    EXPECT_EQ(read.m_vAnime.back().m_vFrame.size(), 1u);
    EXPECT_EQ(read.m_vAnime.back().m_nSampleKind, 1);
  }

  // An animation before 55 keeps the sample members it had.
  cEdAnime anime;
  anime.m_nSampleNo = 9;
  anime.m_nSampleKind = 3;
  anime.m_nSampleStart = 4;
  // Before 55 the sample number, kind and start read back as the defaults 0, 1 and 0. From 55 the
  // written kind 3 is kept.
  cEdAnime read = Upgraded(anime, 54);
  EXPECT_EQ(read.m_nSampleNo, 0);
  EXPECT_EQ(read.m_nSampleKind, 1);
  EXPECT_EQ(read.m_nSampleStart, 0);
  read = Upgraded(anime, 55);
  EXPECT_EQ(read.m_nSampleKind, 3);
}

// The name-follows-file flag is stored from 151 (152 for character bitmaps) but kept
// only from 153; members a version lacks keep their defaults.
TEST_F(DatabaseRecordsTest, NameFollowsFileAndLaterMembers) {
  struct Case {
    int version;
    int32_t flag;
  };
  // Up to 152 the flag reads back as 0 even when stored; from 153 it is kept. Paths and frames
  // survive at every release.
  const Case cases[] = {{150, 0}, {151, 0}, {152, 0}, {153, 1}, {kDataVersion, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    cEdSwordType sword;
    sword.m_bNameFromFile = 1;
    sword.m_strLeftBmp = "l.bmp";
    EXPECT_EQ(Upgraded(sword, c.version).m_bNameFromFile, c.flag);
    EXPECT_EQ(Upgraded(sword, c.version).m_strLeftBmp, "l.bmp");
    cEdEffect effect;
    effect.m_bNameFromFile = 1;
    effect.m_vFrame.resize(2);
    cEdEffect effectRead = Upgraded(effect, c.version);
    EXPECT_EQ(effectRead.m_bNameFromFile, c.flag);
    EXPECT_EQ(effectRead.m_vFrame.size(), 2u);
    cEdPicture picture;
    picture.m_bNameFromFile = 1;
    picture.m_strPath = "p.bmp";
    EXPECT_EQ(Upgraded(picture, c.version).m_bNameFromFile, c.flag);
    EXPECT_EQ(Upgraded(picture, c.version).m_strPath, "p.bmp");
    cEdSound sound;
    sound.m_bNameFromFile = 1;
    EXPECT_EQ(Upgraded(sound, c.version).m_bNameFromFile, c.flag);
    cEdBgm bgm;
    bgm.m_bNameFromFile = 1;
    EXPECT_EQ(Upgraded(bgm, c.version).m_bNameFromFile, c.flag);
    cEdBmpCharaExc bmp;
    bmp.m_bNameFromFile = 1;
    EXPECT_EQ(Upgraded(bmp, c.version).m_bNameFromFile, c.flag);
  }

  cEdBmpCharaExc huge;
  huge.m_bHuge = 1;
  huge.m_nHugeSize = 5;
  huge.m_strPath = "h.bmp";
  // Before 172 the huge flag and size read back as the defaults 0 and 2, while the path is kept.
  // From 172 both are kept as written.
  cEdBmpCharaExc read = Upgraded(huge, 171);
  EXPECT_EQ(read.m_bHuge, 0);
  EXPECT_EQ(read.m_nHugeSize, 2);
  EXPECT_EQ(read.m_strPath, "h.bmp");
  read = Upgraded(huge, 172);
  EXPECT_EQ(read.m_bHuge, 1);
  EXPECT_EQ(read.m_nHugeSize, 5);

  // Sword frames before 138 keep the mirror flags of a new frame (1 and 0).
  cEdSwordType sword;
  sword.m_vFrame[0].m_bMirrorX = 0;
  sword.m_vFrame[0].m_bMirrorY = 1;
  sword.m_vFrame[0].m_nHeight = 33;
  // Before 138 the mirror flags read back as those of a new frame, 1 and 0, while the height 33 is
  // kept. From 138 the written 0 and 1 are kept.
  cEdSwordType swordRead = Upgraded(sword, 137);
  EXPECT_EQ(swordRead.m_vFrame[0].m_bMirrorX, 1);
  EXPECT_EQ(swordRead.m_vFrame[0].m_bMirrorY, 0);
  EXPECT_EQ(swordRead.m_vFrame[0].m_nHeight, 33);
  swordRead = Upgraded(sword, 138);
  EXPECT_EQ(swordRead.m_vFrame[0].m_bMirrorX, 0);
  EXPECT_EQ(swordRead.m_vFrame[0].m_bMirrorY, 1);
}

// Release 511 added the wave and circle roughness: older effects of those kinds get the
// kind's default; other kinds and newer files keep what they hold.
TEST_F(DatabaseRecordsTest, EffectRoughnessUpgrade) {
  struct Case {
    bool screen;
    int version;
    int32_t kind;
    int32_t p4, p5;  // expected parameters 4 and 5 (written as 77 and 88)
  };
  // Before 511, chara kinds 4 and 5 get 2 as parameter 5, and chara kind 10 gets 2 as parameter 4.
  // Screen kinds 6 and 7 get 8 and 10 as parameter 5, and screen kind 10 gets 8 as parameter 4.
  // The other kinds, including 0 and 999, keep 77 and 88. Releases 300 and -5 count as older too.
  const Case cases[] = {
      {false, 510, 4, 77, 2},  {false, 510, 5, 77, 2},  {false, 510, 10, 2, 88},
      {false, 510, 6, 77, 88}, {false, 510, 0, 77, 88}, {false, 510, 999, 77, 88},
      {false, 511, 4, 77, 88}, {false, 511, 10, 77, 88},
      {true, 510, 6, 77, 8},   {true, 510, 7, 77, 10},  {true, 510, 10, 8, 88},
      {true, 510, 4, 77, 88},  {true, 300, 7, 77, 10},  {true, -5, 6, 77, 8},
      {true, 511, 7, 77, 88},  {true, 511, 10, 77, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen ? "screen" : "chara") + " v" + std::to_string(c.version) +
                 " kind " + std::to_string(c.kind));
    // A generic lambda serves both record types, since each has m_nKind and a five-element
    // m_anParam. Parameters 1 and 3 (10 and 12) must never change.
    auto check = [&](auto written) {
      written.m_nKind = c.kind;
      for (int i = 0; i < 3; ++i) written.m_anParam[i] = 10 + i;
      written.m_anParam[3] = 77;
      written.m_anParam[4] = 88;
      auto read = Upgraded(written, c.version);
      EXPECT_EQ(read.m_nKind, c.kind);
      EXPECT_EQ(read.m_anParam[0], 10);
      EXPECT_EQ(read.m_anParam[2], 12);
      EXPECT_EQ(read.m_anParam[3], c.p4);
      EXPECT_EQ(read.m_anParam[4], c.p5);
    };
    if (c.screen) {
      check(cEdScrEffect());
    } else {
      check(cEdCharaEffect());
    }
  }
}

TEST_F(DatabaseRecordsTest, EffectKindVocabulary) {
  // Each name table ends with an empty string after its last kind, and reading up to that entry
  // must stay inside the table.
  EXPECT_STREQ(CharaEffectNames[0], "破裂");
  EXPECT_STREQ(CharaEffectNames[15], "ぼかし");
  EXPECT_STREQ(CharaEffectNames[16], "");
  EXPECT_STREQ(ScrEffectNames[12], "モザイク");
  EXPECT_STREQ(ScrEffectNames[13], "");
  EXPECT_STREQ(CharaEffectNotes[6],
               "Direct3D有効時：回転Aと回転Bは同じ\nDirect3D無効時：巨大キャラには実行速度重視");
  EXPECT_STREQ(ScrEffectNotes[0], "Direct3D有効時：\nDirect3D無効時：");
  EXPECT_STREQ(CharaEffectNotes[16], "");
  EXPECT_STREQ(ScrEffectNotes[13], "");
  EXPECT_STREQ(SwordDirectionNames[3], "下");
  EXPECT_STREQ(SwordDirectionNames[4], "");

  // Every kind's first parameter is the run time; kind 0 uses none.
  for (int kind = 1; kind <= kCharaEffectKinds; ++kind) {
    EXPECT_STREQ(CharaEffectParam(kind, 1).label, "実行時間(1/10s)");
  }
  for (int kind = 1; kind <= kScrEffectKinds; ++kind) {
    EXPECT_STREQ(ScrEffectParam(kind, 1).label, "実行時間(1/10s)");
  }
  for (int param = 1; param <= 5; ++param) {
    EXPECT_STREQ(CharaEffectParam(0, param).label, "");
    EXPECT_STREQ(ScrEffectParam(0, param).label, "");
  }
  // These entries fix the bounds and default values the editor reads for particular kind and
  // parameter pairs.
  const EffectParamInfo& blurStart = CharaEffectParam(16, 2);
  EXPECT_EQ(blurStart.minimum, 1);
  EXPECT_EQ(blurStart.maximum, 1);
  const EffectParamInfo& colour = CharaEffectParam(13, 4);
  EXPECT_STREQ(colour.label, "色");
  EXPECT_EQ(colour.minimum, 16);
  EXPECT_EQ(colour.maximum, 207);
  EXPECT_EQ(ScrEffectParam(1, 2).minimum, -640);
  EXPECT_EQ(ScrEffectParam(11, 3).maximum, 6400);
  EXPECT_EQ(ScrEffectParam(12, 2).value, 1500);

  // Codes from a file outside the tables give the empty descriptor.
  const int bad[][2] = {{-1, 1}, {17, 1}, {1, 0}, {1, 6}, {0x7FFFFFFF, 3}};
  for (const auto& b : bad) {
    EXPECT_STREQ(CharaEffectParam(b[0], b[1]).label, "");
    EXPECT_EQ(CharaEffectParam(b[0], b[1]).value, 0);
  }
  EXPECT_STREQ(ScrEffectParam(14, 1).label, "");
}

}  // namespace
