// Conditions and key conditions: the old layout without the operand fields, the upgrade
// steps of older conditions, and key-state vectors of any stored length.
#include "project/condition.h"

#include <gtest/gtest.h>

#include <string>

#include "project/object_versions.h"
#include "project/record_list.h"
#include "tests/project/record_test.h"

namespace {

using ConditionTest = ObjectFixture;

TEST_F(ConditionTest, BeforeRelease110TheOperandsAreMissingAndTwoOldValuesAreDropped) {
  // kind, value, the two dropped 16-bit values, compare, percent, distance kind.
  const std::string v100 =
      Le32(100) + Block(6, Byte(3) + Le32(-45) + Le16(11) + Le16(12) + Byte(4) + Byte(1) + Byte(6));
  cEdCondition read = FromBytes<cEdCondition>(v100);
  EXPECT_EQ(read.m_nKind, 3);
  EXPECT_EQ(read.m_nValue, -45);
  EXPECT_EQ(read.m_nCompare, 4);
  EXPECT_EQ(read.m_bPercent, 1);
  EXPECT_EQ(read.m_nDirection, 6);
  EXPECT_EQ(read.m_nRandMax, 0);
  EXPECT_EQ(read.m_nActor, 0);
  EXPECT_EQ(read.m_nRightIndex, 0);
  // Written at 100 again, the layout is the same; at 42 the percentage is missing too.
  EXPECT_EQ(SaveAt(read, 100).substr(4, 4), Le32(6));
  EXPECT_EQ(SaveAt(read, 42).substr(4, 4), Le32(5));
  // This release: 17 fields of 28 bytes, no strings, no tail.
  std::string bytes = SaveAt(read, kDataVersion);
  EXPECT_EQ(bytes.substr(4, 4), Le32(17));
  EXPECT_EQ(bytes.size(), 4u + 4 + 28 + 4);
}

TEST_F(ConditionTest, UpgradesOfOlderConditions) {
  struct Case {
    int version;
    int8_t kind, actor, item, leftType, rightType, rightActor, rightItem, compare;
    int8_t wantKind, wantActor, wantItem, wantRightItem, wantCompare;
  };
  const Case cases[] = {
      // Two kinds inserted at 5; distances measured from the player before 657.
      {150, 5, 1, 3, 0, 0, 0, 0, 0, /**/ 7, 0, 3, 0, 0},
      {150, 4, 0, 3, 0, 0, 0, 0, 0, /**/ 4, 0, 3, 0, 0},
      // Status items: inserted at 10 (168) and at 5 (203), left and right side.
      {165, 4, 0, 12, 0, 2, 1, 5, 0, /**/ 4, 0, 14, 6, 0},
      {165, 4, 2, 12, 0, 2, 2, 12, 0, /**/ 4, 2, 12, 12, 0},
      {165, 4, 0, 12, 1, 3, 0, 12, 0, /**/ 4, 0, 12, 12, 0},
      {200, 4, 1, 7, 0, 2, 0, 4, 0, /**/ 4, 1, 8, 4, 0},
      {203, 4, 1, 7, 0, 2, 0, 12, 0, /**/ 4, 1, 7, 12, 0},
      // "ブロックに乗っている" turned round at 161.
      {160, 6, 0, 2, 0, 0, 0, 0, 0, /**/ 6, 0, 2, 0, 1},
      {160, 6, 0, 1, 0, 0, 0, 0, 0, /**/ 6, 0, 1, 0, 0},
      {161, 6, 0, 2, 0, 0, 0, 0, 1, /**/ 6, 0, 2, 0, 1},
      // A state item inserted at 6 for characters, not for the system.
      {205, 5, 0, 6, 0, 0, 0, 0, 0, /**/ 5, 0, 7, 0, 0},
      {205, 5, 2, 6, 0, 0, 0, 0, 0, /**/ 5, 2, 6, 0, 0},
      {210, 5, 0, 6, 0, 0, 0, 0, 0, /**/ 5, 0, 6, 0, 0},
      {656, 7, 1, 0, 0, 0, 0, 0, 0, /**/ 7, 0, 0, 0, 0},
      {657, 7, 1, 0, 0, 0, 0, 0, 0, /**/ 7, 1, 0, 0, 0},
      {kDataVersion, 5, 0, 6, 0, 0, 0, 0, 0, /**/ 5, 0, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("v" + std::to_string(c.version) + " kind " + std::to_string(c.kind));
    cEdCondition written;
    written.m_nKind = c.kind;
    written.m_nActor = c.actor;
    written.m_nItem = c.item;
    written.m_nLeftType = c.leftType;
    written.m_nRightType = c.rightType;
    written.m_nRightActor = c.rightActor;
    written.m_nRightItem = c.rightItem;
    written.m_nCompare = c.compare;
    cEdCondition read = Upgraded(written, c.version);
    EXPECT_EQ(read.m_nKind, c.wantKind);
    EXPECT_EQ(read.m_nActor, c.wantActor);
    EXPECT_EQ(read.m_nItem, c.wantItem);
    EXPECT_EQ(read.m_nRightItem, c.wantRightItem);
    EXPECT_EQ(read.m_nCompare, c.wantCompare);
  }
}

TEST_F(ConditionTest, KeyConditionsKeepTheirStoredKeyCount) {
  cEdKeyCond fresh;
  EXPECT_EQ(fresh.m_vKey.size(), 19u);

  cEdKeyCond key;
  key.m_bMirror = 1;
  key.m_nTimeMin = 2;
  key.m_nTimeMax = 300;
  key.m_bEndless = 1;
  key.m_nKeyJudge = 2;
  key.m_vKey.assign({1, 2, 0, 1, 2});
  EXPECT_EQ(SaveAt(key, kDataVersion),
            Le32(kDataVersion) + Block(5, Byte(1) + Le16(2) + Le16(300) + Byte(1) + Byte(2)) +
                Le32(5) + std::string("\1\2\0\1\2", 5));
  cEdKeyCond read;
  ASSERT_EQ(read.Load(path_.c_str()), 1);
  EXPECT_EQ(read.m_vKey.size(), 5u);
  EXPECT_TRUE(read == key);

  // Key conditions differ by the length or bytes of their key states.
  cEdKeyCond longer = key;
  longer.m_vKey.push_back(0);
  EXPECT_TRUE(longer != key);
  longer = key;
  longer.m_vKey[4] = 1;
  EXPECT_TRUE(longer != key);

  // Conditions compare every field.
  cEdCondition a, b;
  b.m_nRightIndex = 1;
  EXPECT_TRUE(a != b);
  b.m_nRightIndex = 0;
  EXPECT_TRUE(a == b);
}

TEST_F(ConditionTest, Vocabulary) {
  struct Table {
    const char* const* names;
    size_t size;
    const char* last;
  };
  const Table tables[] = {
      {ConditionKindNames, 9, "距離条件"},
      {ConditionModeNames, 3, "1つ以上の条件が真なら成立"},
      {ActorNames, 3, "ターゲット"},
      {ActorSystemNames, 4, "システム"},
      {DistanceKindNames, 8, "円"},
      {WithinNames, 3, "外"},
      {StatusSideNames, 3, "変数"},
      {ValueSourceNames, 5, "変数"},
      {VariableKindNames, 3, "ステージ変数"},
      {SituationNames, 5, "画面内にいる"},
      {KeyJudgeNames, 4, "1つだけキーが真なら成立"},
      {KeyStateNames, 4, "離"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.last);
    EXPECT_STREQ(t.names[t.size - 2], t.last);
    EXPECT_STREQ(t.names[t.size - 1], "");
  }
  EXPECT_STREQ(ConditionKindNames[0], "");

  // Percentages: HP and SP in conditions; everything but ID, Z and mark in operations.
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(CharaStatusItems[i].name);
    EXPECT_EQ(CharaStatusItems[i].bPercentOK, i == 1 || i == 2);
    EXPECT_EQ(CharaStatusItems[i].bOpPercentOK, i < 5 || i > 7);
    EXPECT_EQ(CharaStatusItems[i].nReserved, 0);
  }
  EXPECT_STREQ(CharaStatusItems[11].name, "防御力");
  EXPECT_EQ(CharaStatusItems[7].nOperandMin, -121);
  EXPECT_EQ(SystemStatusItems[1].nMin, -480);
  EXPECT_STREQ(SystemStatusItems[4].name, "残り人数");
  EXPECT_EQ(StateItems[5].nFirst, 1);
  EXPECT_STREQ(StateItems[5].options[9], "×100");
  EXPECT_STREQ(StateItems[5].options[10], "");
  EXPECT_STREQ(StateItems[0].options[1], "");
  EXPECT_STREQ(ScrollItems[1].name, "縦スクロール");
  EXPECT_STREQ(ScrollItems[0].options[1], "オートスクロール");
}

}  // namespace
