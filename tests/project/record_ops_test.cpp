// Record list operations, copies of records inside growing lists, and the vocabulary
// tables of blocks, characters, items, flows and commands.
#include "project/record_ops.h"

#include <gtest/gtest.h>

#include <string>

#include "project/block.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/item.h"
#include "project/move_shot.h"
#include "project/vocab.h"
#include "tests/project/record_test.h"

namespace {

using RecordOpsTest = ObjectFixture;

// Builds count default blocks named by their index in decimal, so Names reads a list back as its
// digits, e.g. Named(3) gives "012"; each name stays one character only while count is at most 10.
cVector<cEdBlock> Named(int count) {
  cVector<cEdBlock> list(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) list[i].m_strName = std::to_string(i);
  return list;
}

// Concatenates the names in list order, so the order of single-digit-named blocks can be compared
// as one string.
std::string Names(const cVector<cEdBlock>& list) {
  std::string out;
  for (const cEdBlock& block : list) out += block.m_strName;
  return out;
}

TEST_F(RecordOpsTest, InsertEraseAndCopyLists) {
  cEdBlock x;
  x.m_strName = "x";
  struct Insert {
    int index;
    const char* want;
  };
  // Indexes 0, 1 and 3 (the size) place x before that position; 5 and -1, outside 0..size, both
  // append it at the end.
  for (const Insert& c : {Insert{0, "x012"}, Insert{1, "0x12"}, Insert{3, "012x"},
                          Insert{5, "012x"}, Insert{-1, "012x"}}) {
    cVector<cEdBlock> list = Named(3);
    InsertAt(list, c.index, x);
    EXPECT_EQ(Names(list), c.want) << c.index;
  }
  // Inserting an element of the list itself.
  cVector<cEdBlock> list = Named(3);
  // The result "2012" shows the inserted value is the element as it stood before the list grew,
  // even though list[2] refers into the list being changed.
  InsertAt(list, 0, list[2]);
  EXPECT_EQ(Names(list), "2012");

  struct Erase {
    int index, count, result;
    const char* want;
  };
  // The result is 1 when index and count lie within the list, including count 0, which removes
  // nothing. An index of -1 or one equal to the size removes nothing and gives 0. (2, 3) runs past
  // the end of four elements, removes the tail "23" and still gives 0.
  for (const Erase& c : {Erase{2, 3, 0, "01"}, Erase{1, 2, 1, "03"}, Erase{0, 4, 1, ""},
                         Erase{4, 1, 0, "0123"}, Erase{-1, 1, 0, "0123"}, Erase{1, 0, 1, "0123"}}) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.count));
    cVector<cEdBlock> erased = Named(4);
    EXPECT_EQ(EraseAt(erased, c.index, c.count), c.result);
    EXPECT_EQ(Names(erased), c.want);
  }

  cVector<cEdChara> source(2), dest(5);
  source[1].m_strName = "b";
  source[1].m_vFlow.resize(2);
  // dest starts longer (5) than source (2) and must end the same size and equal, nested flows
  // included; the item case below checks the other direction, 1 growing to 3.
  CopyRecordList(dest, source);
  ASSERT_EQ(dest.size(), 2u);
  EXPECT_TRUE(dest == source);
  cVector<cEdItem> items(1), more(3);
  more[2].m_nSound = 1;
  CopyRecordList(items, more);
  EXPECT_TRUE(items == more);
}

TEST_F(RecordOpsTest, CopiesInsideGrowingListsAreIndependent) {
  cEdChara chara;
  chara.m_nGraphicNo = 1;
  chara.m_vCondition.resize(1);
  chara.m_vFlow.resize(2);
  chara.m_vFlow[0].m_vCommand.resize(1);
  chara.m_vFlow[0].m_vCommand[0].m_nType = kCmdShot;
  NewShot(chara.m_vFlow[0].m_vCommand[0]);

  cVector<cEdChara> list;
  // Thirty push_backs make the vector reallocate and move its records several times. Each copy
  // gets its own hp so that the check below can tell the copies apart after the moves.
  for (int i = 0; i < 30; ++i) {  // the list reallocates many times
    list.push_back(chara);
    list.back().m_nHp = i;
  }
  for (int i = 0; i < 30; ++i) {
    // Setting chara's hp to i rebuilds what element i should be, so any flow, condition or shot
    // lost in a move fails the equality.
    chara.m_nHp = i;
    EXPECT_TRUE(list[i] == chara) << i;
  }

  cEdChara copy = list[5];
  // Each change to the copy (a flow's trigger, the shot reached through GetShot, the flow count)
  // must leave list[5] as it was, showing that the copy owns its nested data.
  copy.m_vFlow[1].m_nTrigger = 4;
  copy.m_vFlow[0].m_vCommand[0].GetShot()->m_nPower = 9;
  copy.m_vFlow.resize(3);
  EXPECT_EQ(list[5].m_vFlow.size(), 2u);
  EXPECT_EQ(list[5].m_vFlow[1].m_nTrigger, 0);
  EXPECT_EQ(list[5].m_vFlow[0].m_vCommand[0].GetShot()->m_nPower, 0);
  EXPECT_TRUE(copy != list[5]);

  cEdChara assigned;
  assigned = list[7];
  EXPECT_TRUE(assigned == list[7]);
  // Assignment gives the copy its own shot object rather than sharing the pointer, yet the two
  // records still compare equal.
  EXPECT_NE(assigned.m_vFlow[0].m_vCommand[0].GetShot(),
            list[7].m_vFlow[0].m_vCommand[0].GetShot());
  // Erasing the front moves every record down one place, so former element 7 is now at 6 and must
  // still equal the earlier copy.
  list.erase(list.begin());
  EXPECT_TRUE(assigned == list[6]);

  // Records of every class keep their values through cEdData's field walks after moves.
  cVector<cEdItem> items(3);
  items[2].m_nSound = 1;
  // Reserving beyond the capacity forces a reallocation, so the items have been moved before Copy
  // and IsEqual walk their fields.
  items.reserve(100);
  cEdItem item;
  item.Copy(items[2]);
  EXPECT_EQ(item.m_nSound, 1);
  EXPECT_TRUE(IsEqual(item, items[2]));
}

TEST(Vocabulary, TablesEndWithAnEmptyName) {
  struct Table {
    const char* const* names;
    size_t size;
    const char* last;
  };
  const Table tables[] = {
      {GraphicSourceNames, 6, "専用bmp"},
      {OffOnNames, 3, "ON"},
      {MarkModeNames, 4, "エディターでのみ表示"},
      {BlockTypeNames, 4, "主人公が当たると即死"},
      {FactionNames, 10, "7"},
      {BlockActionNames, 7, "右移動 X=移動速度"},
      {InheritSourceNames, 4, "ステージパレット"},
      {InheritCommonOnlyNames, 3, "コモンパレット"},
      {InheritStageOnlyNames, 3, "ステージパレット"},
      {InheritNoneNames, 2, "継承しない"},
      {ItemPaletteNames, 4, "ステージパレット"},
      {ItemCommonOnlyNames, 3, "コモンパレット"},
      {ControlNames, 3, "コンピューター"},
      {PlayerNumberNames, 2, "1"},
      {FlightNames, 5, "ON (ブロックに当たると即死)"},
      {InvincibleNames, 4, "ON (ショットがすり抜ける)"},
      {BlockCharaNames, 3, "ON"},
      {ScaleNames, 11, "×100"},
      {CellScaleNames, 10, "×100"},
      {SightNames, 6, "キャラの前方に正方形"},
      {ContactAreaNames, 5, "32×32"},
      {ActionRangeNames, 5, "全範囲"},
      {ActionJudgeNames, 4, "範囲とグループが偽なら成立"},
      {EffectModeNames, 4, "往復実行"},
      {TakeTypeNames, 4, "取れない"},
      {DirectionNames, 14, "入力方向"},
      {MoveDirModeNames, 3, "目標座標で指定"},
      {WarpDirModeNames, 4, "目標座標で指定"},
      {TargetModeNames, 5, "画面座標"},
      {WarpTargetModeNames, 4, "画面座標"},
      {RotationNames, 5, "左向きなら左回り、右向きなら右回り"},
      {TimingModeNames, 4, "速度と距離を指定"},
      {CircleTimingNames, 3, "速度を指定"},
      {DistanceUnitNames, 3, "(dot)で指定"},
      {TurnNames, 7, "最後にブロックが当たった方の逆を向く"},
      {JumpHeightNames, 4, "慣性移動速度に応じて高さを決定(主人公のみ有効)"},
      {FormationNames, 7, "包囲"},
      {AimTargetNames, 4, "自分"},
      {ShotMoveNames, 11, "落下"},
      {BlockSummonNames, 4, "ブロックがなければ召喚、ブロックがあれば消す"},
      {SummonPaletteNames, 3, "ステージパレット"},
      {SummonCommonOnlyNames, 2, "コモンパレット"},
      {SummonFactionNames, 4, "番号で指定"},
      {TriggerNames, 21, "なし（フローの操作コマンドで実行）"},
      {FlowIdNames, 28, "Z"},
      {FlowGroupNames, 28, "z"},
      {FlowOpNames, 7, "永久停止"},
      {FlowOpTargetNames, 4, "IDで指定"},
      {SelfTargetNames, 3, "ターゲット"},
      {SelfTargetSystemNames, 4, "システム"},
      {CalcModeNames, 4, "現在値に対する％で指定"},
      {StageClearNames, 4, "ワールドクリア"},
      {ClearFacingNames, 4, "ステージクリア時の向きと同じ"},
      {MessagePosNames, 10, "ステージ座標で指定"},
      {MessageDurationNames, 4, "時間で指定"},
      {TargetSelectNames, 5, "キャラ(キャラIDで指定)"},
      {TargetRangeNames, 4, "画面内のみ"},
      {GrantPaletteNames, 3, "ステージパレット"},
      {GrantCommonOnlyNames, 2, "コモンパレット"},
      {EffectPosNames, 6, "ステージ座標で指定"},
      {PictureDurationNames, 4, "時間で指定"},
      {ShowHideNames, 4, "反転(表示⇔非表示)"},
      {FlowChangeOpNames, 4, "削除"},
      {FlowChangeTargetNames, 28, "Z"},
  };
  // Each table holds size entries. The last entry must be "", the one before it the given name,
  // and none before that empty, so the empty name marks the end of the table.
  for (const Table& t : tables) {
    SCOPED_TRACE(t.last);
    EXPECT_STREQ(t.names[t.size - 2], t.last);
    EXPECT_STREQ(t.names[t.size - 1], "");
    for (size_t i = 0; i + 1 < t.size; ++i) EXPECT_STRNE(t.names[i], "") << i;
  }
  EXPECT_STREQ(FlowIdNames[1], "A");
  EXPECT_STREQ(FlowChangeTargetNames[0], "全て削除");
  EXPECT_STREQ(TriggerNames[3], "死亡した時");
  EXPECT_STREQ(TriggerNames[18], "ステージ開始前");
  EXPECT_STREQ(FormationParamNames[3][2], "列の間隔(hbl)");
  EXPECT_STREQ(ShotMoveParamNames[8][2], "開始角度");
  EXPECT_STREQ(ShotMoveParamNames[0][0], "");

  // A stored value outside a table has no name.
  EXPECT_STREQ(VocabName(TriggerNames, 19), "なし（フローの操作コマンドで実行）");
  // Index 21 equals the table size and -1 lies below zero. Both fall outside the table and give
  // "", while 19, the last named entry, gives its name.
  EXPECT_STREQ(VocabName(TriggerNames, 21), "");
  EXPECT_STREQ(VocabName(TriggerNames, -1), "");

  // Command types: the parameter counts, and item type n being flow type n + 15.
  const int counts[kCommandTypes] = {0,  0, 0,  0,  0, 0, 0, 0, 0, 1, 5, 0, 0,  0, 0, 0, 3, 9, 1,
                                     17, 0, 10, 18, 3, 2, 3, 1, 1, 8, 3, 3, 14, 8, 2, 1, 2, 0};
  // The array lists 37 counts in type order; aggregate initialisation leaves any further types up
  // to kCommandTypes expected at 0.
  for (int type = 0; type < kCommandTypes; ++type) {
    EXPECT_EQ(CommandTypes[type].nParams, counts[type]) << type;
  }
  EXPECT_STREQ(CommandTypes[1].name, "ウエイト");
  EXPECT_STREQ(CommandTypes[36].name, "コードの実行");
  EXPECT_STREQ(ItemCommandTypes[1].name, "フローの変更");
  EXPECT_EQ(ItemCommandTypes[1].nParams, 2);
  // Item types 0 and 1 are skipped; 1 was checked above with its own name and two parameters. From
  // 2 on, each item type shares its name and parameter count with command type type + 15, e.g.
  // item 2 matches command 17.
  for (int type = 2; type < kItemCommandTypes; ++type) {
    EXPECT_STREQ(ItemCommandTypes[type].name, CommandTypes[type + 15].name);
    EXPECT_EQ(ItemCommandTypes[type].nParams, CommandTypes[type + 15].nParams);
  }
}

}  // namespace
