// The rules of the condition pages apart from their windows (headless): the enable matrix
// of the status page with its item lists and variable rows, the operand ranges and
// percent permissions a left item gives, the state items and their values by actor, the
// new values of each kind and the distance choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/flow/condition_kinds.h"
#include "editor/flow/state_items.h"
#include "editor/flow/status_operands.h"

namespace {

// The operand controls whose enable state the status page sets.
const std::vector<uint16_t> kOperandIds = {
    IDC_LEFT_ACTOR, IDC_LEFT_ITEM,   IDC_LEFT_VAR_KIND,  IDC_LEFT_VAR,  IDC_LEFT_RENAME,
    IDC_CONSTANT,   IDC_RAND_MIN,    IDC_RAND_MAX,       IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM,
    IDC_RIGHT_VAR_KIND, IDC_RIGHT_VAR, IDC_RIGHT_RENAME,
};

struct MatrixCase {
  const char* what;
  StatusOperandsShown shown;
  std::vector<uint16_t> enabled;  // every other operand control is disabled
  VarRows leftRows;
  VarRows rightRows;
  ItemList leftItems;
  ItemList rightItems;
};

StatusOperandsShown Shown(int leftType, int actor, int item, int leftVarKind, int rightType,
                          int rightActor, int rightItem, int rightVarKind) {
  StatusOperandsShown s;
  s.leftType = leftType;
  s.actor = actor;
  s.item = item;
  s.leftVarKind = leftVarKind;
  s.rightType = rightType;
  s.rightActor = rightActor;
  s.rightItem = rightItem;
  s.rightVarKind = rightVarKind;
  return s;
}

TEST(StatusConditionRules, EnableMatrixByOperands) {
  using V = VarRows;
  using I = ItemList;
  const MatrixCase cases[] = {
      {"hero's character variable against a constant", Shown(0, 0, 0, 0, 0, 0, 0, 0),
       {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_LEFT_VAR, IDC_CONSTANT},
       V::kCharaVars, V::kKeep, I::kChara, I::kChara},
      {"target's HP against a random range", Shown(0, 1, 1, 0, 1, 0, 0, 0),
       {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_RAND_MIN, IDC_RAND_MAX},
       V::kKeep, V::kKeep, I::kChara, I::kChara},
      {"system time (item 0) against the target's status", Shown(0, 2, 0, 1, 2, 1, 3, 0),
       {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM},
       V::kKeep, V::kKeep, I::kSystem, I::kChara},
      {"stage variable against the hero's character variable", Shown(1, 0, 0, 1, 2, 0, 0, 0),
       {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM,
        IDC_RIGHT_VAR},
       V::kStage, V::kCharaVars, I::kChara, I::kChara},
      {"common variable against a common variable", Shown(1, 2, 3, 0, 3, 0, 0, 0),
       {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME, IDC_RIGHT_VAR_KIND, IDC_RIGHT_VAR,
        IDC_RIGHT_RENAME},
       V::kCommon, V::kCommon, I::kSystem, I::kChara},
      {"score against a stage variable", Shown(0, 2, 3, 0, 3, 2, 1, 1),
       {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_RIGHT_VAR_KIND, IDC_RIGHT_VAR, IDC_RIGHT_RENAME},
       V::kKeep, V::kStage, I::kSystem, I::kSystem},
      {"system status on the right (item 0 is no character variable)",
       Shown(0, 0, 4, 0, 2, 2, 0, 0),
       {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_RIGHT_ACTOR, IDC_RIGHT_ITEM},
       V::kKeep, V::kKeep, I::kChara, I::kSystem},
      {"variable of a kind outside common and stage", Shown(1, 0, 0, 2, 0, 0, 0, 0),
       {IDC_LEFT_VAR_KIND, IDC_LEFT_VAR, IDC_LEFT_RENAME, IDC_CONSTANT},
       V::kKeep, V::kKeep, I::kChara, I::kChara},
  };
  for (const MatrixCase& c : cases) {
    const StatusOperandsView view = StatusConditionView(c.shown);
    for (uint16_t id : kOperandIds) {
      const bool expected =
          std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
      EXPECT_TRUE(view.Has(id)) << c.what << ": " << id;
      EXPECT_EQ(view.Enabled(id), expected) << c.what << ": " << id;
    }
    EXPECT_EQ(view.leftRows, c.leftRows) << c.what;
    EXPECT_EQ(view.rightRows, c.rightRows) << c.what;
    EXPECT_EQ(view.leftItems, c.leftItems) << c.what;
    EXPECT_EQ(view.rightItems, c.rightItems) << c.what;
  }

  // Operand kinds no control offers set none of their side's controls (but the variable
  // combos and rename buttons, which are off).
  const StatusOperandsView odd = StatusConditionView(Shown(2, 5, 0, 0, 4, 0, 0, 0));
  for (uint16_t id : {IDC_LEFT_ACTOR, IDC_LEFT_ITEM, IDC_LEFT_VAR_KIND, IDC_CONSTANT,
                      IDC_RAND_MIN, IDC_RIGHT_ACTOR, IDC_RIGHT_VAR_KIND}) {
    EXPECT_FALSE(odd.Has(static_cast<uint16_t>(id))) << id;
  }
  for (uint16_t id : {IDC_LEFT_VAR, IDC_LEFT_RENAME, IDC_RIGHT_VAR, IDC_RIGHT_RENAME}) {
    EXPECT_TRUE(odd.Has(static_cast<uint16_t>(id))) << id;
    EXPECT_FALSE(odd.Enabled(static_cast<uint16_t>(id))) << id;
  }
  EXPECT_EQ(odd.leftItems, ItemList::kKeep);
}

TEST(StatusConditionRules, TheLeftItemGivesTheConstantsRangeAndPercent) {
  struct RangeCase {
    int item;
    int32_t min, max;
    bool percent;
  };
  const RangeCase cases[] = {
      {0, -999999, 999999, false},  // "キャラ変数"
      {1, -999999, 999999, true},   // "HP" (and a system item 1 takes it too)
      {2, -999999, 999999, true},   // "SP"
      {3, -999999, 999999, false},  // "最大HP"
      {5, -99, 99, false},          // "キャラID"
      {6, -8, 8, false},            // "Z座標"
      {7, -121, 119, false},        // "マーク番号"
      {8, -40, 40, false},          // "視界範囲(hbl)"
      {13, -200, 200, false},       // "止まりやすさ"
      {15, -999999, 999999, false},  // no such item
      {-1, -999999, 999999, false},
  };
  for (const RangeCase& c : cases) {
    const OperandRange range = OperandRangeOf(c.item);
    EXPECT_EQ(range.min, c.min) << c.item;
    EXPECT_EQ(range.max, c.max) << c.item;
    EXPECT_EQ(range.percent, c.percent) << c.item;
  }
  EXPECT_TRUE(OperandRangeOf(8).opPercent);
  EXPECT_FALSE(OperandRangeOf(6).opPercent);
}

TEST(StateItemRules, ItemsAndValuesByActor) {
  std::vector<std::string> rows;
  int offset = -9;
  // The condition page offers the character states from "透明", stored from 1.
  ASSERT_TRUE(StateItemRows(0, kConditionFirstState, rows, &offset));
  EXPECT_EQ(rows, (std::vector<std::string>{"透明", "向き固定", "飛行", "無敵", "巨大化",
                                            "オートスクロールとシンクロ"}));
  EXPECT_EQ(offset, 1);
  // The operation page starts at "消滅".
  ASSERT_TRUE(StateItemRows(1, kOperationFirstState, rows, &offset));
  EXPECT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows.front(), "消滅");
  EXPECT_EQ(offset, 0);
  // The system offers its two scroll modes, stored 0 and 1.
  ASSERT_TRUE(StateItemRows(2, kConditionFirstState, rows, &offset));
  EXPECT_EQ(rows, (std::vector<std::string>{"横スクロール", "縦スクロール"}));
  EXPECT_EQ(offset, 0);
  // Another actor leaves the rows.
  EXPECT_FALSE(StateItemRows(3, kConditionFirstState, rows, &offset));
  EXPECT_EQ(rows.size(), 2u);

  // "巨大化" runs from "しない" (1) to "×100" (10); "透明" from "OFF" (0).
  ASSERT_TRUE(StateValueRows(0, 5, rows, &offset));
  EXPECT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows.front(), "しない");
  EXPECT_EQ(rows.back(), "×100");
  EXPECT_EQ(offset, 1);
  ASSERT_TRUE(StateValueRows(1, 1, rows, &offset));
  EXPECT_EQ(rows, (std::vector<std::string>{"OFF", "ON"}));
  EXPECT_EQ(offset, 0);
  ASSERT_TRUE(StateValueRows(2, 1, rows, &offset));
  EXPECT_EQ(rows, (std::vector<std::string>{"主人公の位置に合わせてスクロール", "オートスクロール"}));
  EXPECT_FALSE(StateValueRows(2, 2, rows, &offset));
  EXPECT_FALSE(StateValueRows(0, 7, rows, &offset));
}

TEST(ConditionKindRules, NewRowsStartWithTheirKindsValues) {
  struct NewCase {
    int kind;
    int index, rightIndex, item, value;
  };
  const NewCase cases[] = {
      {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 1, 0, 0, 0}, {4, 1, 1, 0, 0},
      {5, 0, 0, 1, 0}, {6, 0, 0, 0, 0}, {7, 0, 0, 0, 10}, {0, 0, 0, 0, 0}, {8, 0, 0, 0, 0},
  };
  for (const NewCase& c : cases) {
    cEdCondition condition;
    SetNewConditionValues(condition, c.kind);
    EXPECT_EQ(condition.m_nIndex, c.index) << c.kind;
    EXPECT_EQ(condition.m_nRightIndex, c.rightIndex) << c.kind;
    EXPECT_EQ(condition.m_nItem, c.item) << c.kind;
    EXPECT_EQ(condition.m_nValue, c.value) << c.kind;
  }
  // Distances: always in a flow's list, else only on the character layer.
  EXPECT_TRUE(DistanceChoiceEnabled(1, 0));
  EXPECT_TRUE(DistanceChoiceEnabled(1, 2));
  EXPECT_TRUE(DistanceChoiceEnabled(0, 1));
  EXPECT_FALSE(DistanceChoiceEnabled(0, 0));
  EXPECT_FALSE(DistanceChoiceEnabled(0, 2));
}

}  // namespace
