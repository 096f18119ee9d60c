// The lines of the condition lists and the actor names the open data window gives them
// (headless): every kind's line as the condition pages word it, empty lines for kinds that
// name nothing, rows whose stored actors, items and variable numbers name nothing, and
// the actor lists per window and tab.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/objects/actor_lists.h"
#include "editor/objects/condition_lines.h"

namespace {

// Builds a name list in the given order, so a name's position is the variable number it stands
// for: with {"", "a", "b", "x"}, index 3 formats as "「003 x」".
cVector<cEdValInfo> Names(std::initializer_list<const char*> names) {
  cVector<cEdValInfo> list;
  for (const char* name : names) {
    list.emplace_back();
    list.back().m_strName = name;
  }
  return list;
}

// One expected line: a label printed on failure, the condition to format, and the exact text
// FormatConditionLine must give for it.
struct LineCase {
  const char* what;
  cEdCondition condition;
  const char* line;
};

// Sets the kind first, then lets the lambda fill only the fields that kind reads; every field it
// leaves alone keeps cEdCondition's default, which the "no kind" and distance cases rely on.
cEdCondition Make(int kind, void (*set)(cEdCondition&)) {
  cEdCondition c;
  c.m_nKind = static_cast<int8_t>(kind);
  set(c);
  return c;
}

TEST(ConditionLines, EveryKindReadsAsItsPageWordsIt) {
  // Common variable 3 is "x"; stage variable 12 is "s". Stage variables end at 12 here.
  const cVector<cEdValInfo> common = Names({"", "a", "b", "x"});
  // Thirteen names, indices 0 to 12, so stage variable 13 is one past the end, and index 12
  // formats as "「012 s」".
  const cVector<cEdValInfo> stage =
      Names({"", "", "", "", "", "", "", "", "", "", "", "", "s"});
  // The actor names given to the block window; the character window's list differs only in entry
  // 0.
  const std::vector<std::string> hero = {"主人公", "ターゲット", "システム"};
  const std::vector<std::string> self = {"自分", "ターゲット", "システム"};

  const LineCase blockWindow[] = {
      {"common variable",
       Make(1, [](cEdCondition& c) { c.m_nIndex = 3, c.m_nValue = 10, c.m_nCompare = 2; }),
       "コモン変数条件 ： 「003 x」 が 10 以上"},
      {"stage variable",
       Make(2, [](cEdCondition& c) { c.m_nIndex = 12, c.m_nValue = -5, c.m_nCompare = 5; }),
       "ステージ変数条件 ： 「012 s」 が -5 より下"},
      {"character variable",
       Make(3, [](cEdCondition& c) { c.m_nIndex = 2, c.m_nValue = 0, c.m_nCompare = 1; }),
       "キャラ変数条件 ： キャラ変数 「2 キャラ変数-2」が 0 でない"},
      {"status against a range in percent",
       Make(4, [](cEdCondition& c) {
         // Right type 1 with m_bPercent compares against the range m_nRandMin..m_nRandMax, written
         // "1～5%"; compare 0 reads "である".
         c.m_nActor = 0, c.m_nItem = 1, c.m_nRightType = 1, c.m_nRandMin = 1,
         c.m_nRandMax = 5, c.m_bPercent = 1, c.m_nCompare = 0;
       }),
       "ステータス条件 ： 主人公 の HP が 1～5% である"},
      {"system status against a stage variable",
       Make(4, [](cEdCondition& c) {
         // Actor 2, the system, is not named before its status item, so the line starts straight
         // at "スコア".
         c.m_nActor = 2, c.m_nItem = 3, c.m_nRightType = 3, c.m_nRightVarKind = 1,
         c.m_nRightIndex = 12, c.m_nCompare = 4;
       }),
       "ステータス条件 ： スコア が 「012 s」 より上"},
      {"character variable of the target against another actor's status",
       Make(4, [](cEdCondition& c) {
         // Item 0 on the left is a character variable, numbered by m_nIndex (8) without zero
         // padding, unlike the three-digit common and stage numbers.
         c.m_nActor = 1, c.m_nItem = 0, c.m_nIndex = 8, c.m_nRightType = 2,
         c.m_nRightActor = 0, c.m_nRightItem = 6, c.m_nCompare = 3;
       }),
       "ステータス条件 ： ターゲット の 「8 キャラ変数-8」 が 主人公 の Z座標 以下"},
      {"common variable against a constant and a character variable",
       Make(4, [](cEdCondition& c) {
         c.m_nLeftType = 1, c.m_nLeftVarKind = 0, c.m_nIndex = 1, c.m_nRightType = 2,
         c.m_nRightActor = 1, c.m_nRightItem = 0, c.m_nRightIndex = 3;
       }),
       "ステータス条件 ： 「001 a」が ターゲット の 「3 キャラ変数-3」 である"},
      {"status 2 of the target",
       Make(5, [](cEdCondition& c) { c.m_nActor = 1, c.m_nItem = 5, c.m_nIndex = 3; }),
       "ステータス条件2 ： ターゲット の 巨大化 が ×9 である"},
      {"status 2 of the system",
       Make(5, [](cEdCondition& c) {
         c.m_nActor = 2, c.m_nItem = 1, c.m_nIndex = 1, c.m_nCompare = 1;
       }),
       "ステータス条件2 ： 縦スクロール が オートスクロール でない"},
      {"distance",
       Make(7, [](cEdCondition& c) {
         c.m_nActor = 1, c.m_nDirection = 6, c.m_nValue = 5, c.m_nCompare = 1;
       }),
       "距離条件 ： ターゲット が 円 5 外"},
      {"no kind", Make(0, [](cEdCondition&) {}), ""},
      {"kind 8", Make(8, [](cEdCondition& c) { c.m_nIndex = 3; }), ""},
      {"negative kind", Make(-1, [](cEdCondition&) {}), ""},
      // Stored values that name nothing show as empty names; nothing reaches past a list.
      {"common variable past the list (a stage with fewer names)",
       Make(1, [](cEdCondition& c) { c.m_nIndex = 200, c.m_nCompare = 9; }),
       "コモン変数条件 ： 「200 」 が 0 "},
      {"stage variable 0 and one past the stage's names",
       Make(4, [](cEdCondition& c) {
         // Left and right both name stage variables: index 0 has an empty name and 13 is past the
         // list, so only the padded numbers show; compare -1 adds no wording after them.
         c.m_nLeftType = 1, c.m_nLeftVarKind = 1, c.m_nIndex = 0, c.m_nRightType = 3,
         c.m_nRightVarKind = 1, c.m_nRightIndex = 13, c.m_nCompare = -1;
       }),
       "ステータス条件 ： 「000 」が 「013 」 "},
      {"actors, items and operand kinds outside their lists",
       Make(4, [](cEdCondition& c) {
         c.m_nActor = 3, c.m_nRightType = 7, c.m_nCompare = 6;
       }),
       "ステータス条件 ： "},
      {"status items outside their tables",
       Make(4, [](cEdCondition& c) {
         c.m_nActor = 2, c.m_nItem = 5, c.m_nRightType = 2, c.m_nRightActor = 0,
         c.m_nRightItem = 15;
       }),
       "ステータス条件 ：  が 主人公 の  である"},
      {"variable scope outside common and stage",
       Make(4, [](cEdCondition& c) {
         // Variable kind 2 is neither common nor stage, so the left side drops out and only the
         // value 7 remains.
         c.m_nLeftType = 1, c.m_nLeftVarKind = 2, c.m_nIndex = 1, c.m_nValue = 7;
       }),
       "ステータス条件 ： 7 である"},
      {"character variable 9",
       Make(3, [](cEdCondition& c) { c.m_nIndex = 9, c.m_nValue = 4; }),
       "キャラ変数条件 ： キャラ変数 「」が 4 である"},
      {"state values and items outside their tables",
       Make(5, [](cEdCondition& c) { c.m_nActor = 0, c.m_nItem = 5, c.m_nIndex = 11; }),
       "ステータス条件2 ： 主人公 の 巨大化 が  である"},
      {"state item outside the table",
       Make(5, [](cEdCondition& c) { c.m_nActor = 2, c.m_nItem = 2, c.m_nIndex = 0; }),
       "ステータス条件2 ：  が  である"},
      {"distance names outside their tables",
       Make(7, [](cEdCondition& c) {
         c.m_nActor = 2, c.m_nDirection = 7, c.m_nValue = 3, c.m_nCompare = 2;
       }),
       "距離条件 ：  が  3 "},
  };
  // The formatter reads the lists through these pointers, so they must outlive each call; a null
  // pointer leaves that list's names empty.
  ConditionLineNames names;
  names.actors = &hero;
  names.common = &common;
  names.stage = &stage;
  for (const LineCase& c : blockWindow) {
    // Starting from "old" shows that FormatConditionLine replaces the text; the empty-line cases
    // would otherwise still read "old".
    std::string text = "old";
    FormatConditionLine(text, c.condition, names);
    EXPECT_EQ(text, c.line) << c.what;
  }

  // The character window names the actor "自分"; without a window no actor is named.
  const cEdCondition onScreen = Make(6, [](cEdCondition& c) {
    c.m_nActor = 0, c.m_nItem = 3, c.m_nCompare = 1;
  });
  names.actors = &self;
  std::string text;
  FormatConditionLine(text, onScreen, names);
  EXPECT_EQ(text, "ステータス条件3 ： 自分 が 画面内にいる でないなら");
  // With no actor list, the actor's place stays empty but the rest of the line is kept.
  names.actors = nullptr;
  FormatConditionLine(text, onScreen, names);
  EXPECT_EQ(text, "ステータス条件3 ：  が 画面内にいる でないなら");
  // The distance kind always names the hero.
  const cEdCondition near = Make(7, [](cEdCondition&) {});
  names.actors = &self;
  // The actor list here starts with "自分", yet the line reads "主人公".
  FormatConditionLine(text, near, names);
  EXPECT_EQ(text, "距離条件 ： 主人公 が 横 0 以内");
  // Without variable lists a variable shows its number.
  names.common = nullptr;
  FormatConditionLine(text, blockWindow[0].condition, names);
  EXPECT_EQ(text, "コモン変数条件 ： 「003 」 が 10 以上");
}

// StateItemOf(0, 5) is the "巨大化" item; its values start at 1 ("しない"), so 0 lies below them and
// names nothing. Item (1, 0) starts at 0, and 1 is already past its values.
TEST(ConditionLines, StateValuesCountFromTheItemsLowestValue) {
  const StateItemInfo* giant = StateItemOf(0, 5);
  ASSERT_NE(giant, nullptr);
  EXPECT_STREQ(StateValueName(giant, 1), "しない");
  EXPECT_STREQ(StateValueName(giant, 10), "×100");
  EXPECT_STREQ(StateValueName(giant, 0), "");
  EXPECT_STREQ(StateValueName(StateItemOf(1, 0), 0), "ON");
  EXPECT_STREQ(StateValueName(StateItemOf(1, 0), 1), "");
  EXPECT_EQ(StateItemOf(2, 2), nullptr);
  EXPECT_EQ(StateItemOf(-1, 0), nullptr);
  // Actor 2 has status items 0 to 4 only, so item 5 gives nullptr while actor 1 reaches item 14.
  EXPECT_STREQ(StatusItemOf(2, 4)->name, "残り人数");
  EXPECT_EQ(StatusItemOf(2, 5), nullptr);
  EXPECT_STREQ(StatusItemOf(1, 14)->name, "倒したら獲得するスコア");
}

// FillActorNames picks the hero or self list from the open window's kind, its tab and whether the
// item-effect dialog is open; the last argument says whether the trailing "システム" entry is kept.
TEST(ActorLists, TheOpenDataWindowAndItsTabChooseTheNames) {
  struct Case {
    int kind;
    int tab;
    bool effectDialog;
    std::vector<std::string> withSystem;
  };
  const std::vector<std::string> hero = {"主人公", "ターゲット", "システム"};
  const std::vector<std::string> self = {"自分", "ターゲット", "システム"};
  const Case cases[] = {
      {kBlockDataWindow, 0, false, hero},
      {kCharaDataWindow, 0, false, self},
      {kCharaDataWindow, 3, false, self},  // the flow page
      {kItemDataWindow, 0, false, hero},
      {kItemDataWindow, 0, true, hero},
      {kItemDataWindow, 1, false, hero},
      {kItemDataWindow, 1, true, self},  // a flow inside the item-effect dialog
      {kNoDataWindow, 0, false, {}},
  };
  for (const Case& c : cases) {
    OpenDataWindow open;
    open.kind = c.kind;
    open.tab = c.tab;
    open.itemEffectDialogOpen = c.effectDialog;
    // Starting from "stale" shows the list is replaced, including with an empty list when no data
    // window is open.
    std::vector<std::string> names = {"stale"};
    FillActorNames(names, open, true);
    EXPECT_EQ(names, c.withSystem) << c.kind << "/" << c.tab;
    FillActorNames(names, open, false);
    // The list without the system entry is the same list with its last name dropped; an empty list
    // stays empty.
    std::vector<std::string> without = c.withSystem;
    if (!without.empty()) without.pop_back();
    EXPECT_EQ(names, without) << c.kind << "/" << c.tab;
  }
}

}  // namespace
