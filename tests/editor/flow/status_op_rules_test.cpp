// The status operation commands apart from their windows: their lines (hostile stored
// values included) and the enables the operands and the left item give the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/flow/command_lines.h"
#include "editor/flow/status_op_lines.h"
#include "editor/flow/status_operands.h"
#include "project/command.h"

namespace {

// Builds a status operation command from raw parameters, with the time left at 0. Because
// `parallel` defaults to 1, every expected line in the first test begins "P-0".
cEdCommand StatusOp(std::vector<int32_t> params, int parallel = 1) {
  cEdCommand command = BlankCommand(0, kCmdStatus, 0);
  // The vector is copied as it stands, with no padding. The short and empty lists in the cases
  // therefore test what the line shows for values that were never stored: with no parameters at
  // all, the line reads " 自分 の 「」を ＝ 0".
  command.m_vParam.assign(params.begin(), params.end());
  // The flag is narrowed to uint8_t, so only 0 and 1 are meaningful here. Passing 0 is how the
  // check after the loop gets a line without "P-".
  command.m_bParallel = static_cast<uint8_t>(parallel);
  return command;
}

// Unlike StatusOp, this helper is always parallel. Every expected line in StateLines therefore
// starts with "P-0".
cEdCommand StatusOp2(std::vector<int32_t> params) {
  cEdCommand command = BlankCommand(0, kCmdStatus2, 0);
  command.m_vParam.assign(params.begin(), params.end());
  command.m_bParallel = 1;
  return command;
}

// Builds a variable table where only the names are set. A name's position in the table is the
// number the line shows: "所持金" is at index 1 and appears as 「001 所持金」, while index 0 stays
// unnamed.
cVector<cEdValInfo> Names(std::vector<std::string> names) {
  cVector<cEdValInfo> list;
  for (const std::string& name : names) {
    cEdValInfo info;
    info.m_strName = name;
    list.push_back(info);
  }
  return list;
}

TEST(StatusOpLines, LineOfEachOperandAndHostileValues) {
  const cVector<cEdValInfo> common = Names({"", "所持金", "鍵"});
  const cVector<cEdValInfo> stage = Names({"", "扉"});
  // StatusLineVariables holds pointers to `common` and `stage`. Both tables must stay alive for as
  // long as `names` is used, which holds here because all three are locals of this test.
  const StatusLineVariables names{&common, &stage};
  const std::string head = "P-0 ◆ ステータスの操作 ◆";
  struct Case {
    const char* what;
    cEdCommand command;
    std::string tail;
  } cases[] = {
      {"new row", StatusOp({0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}),
       " 自分 の 「1 キャラ変数-1」を ＝ 0"},
      {"target's HP by random",
       StatusOp({0, 0, 1, 1, 1, 2, 1, 0, 5, 10, 0, 1, 0, 0, 0, 0, 1, 0}),
       " ターゲット の HP を － 5～10"},
      {"system item, percent",
       StatusOp({0, 0, 1, 2, 0, 1, 0, 30, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0}),
       " 時間 を ＋ 30%"},
      {"common variable by stage variable",
       StatusOp({1, 0, 2, 0, 0, 3, 3, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0}),
       " 「002 鍵」を × 「001 扉」"},
      {"right status of the target's character variable",
       StatusOp({1, 1, 1, 0, 0, 0, 2, 0, 0, 0, 0, 8, 1, 0, 0, 0, 1, 0}),
       " 「001 扉」を ＝ ターゲット の 「8 キャラ変数-8」"},
      {"right system status", StatusOp({1, 0, 1, 0, 0, 6, 2, 0, 0, 0, 0, 1, 2, 1, 0, 0, 1, 0}),
       " 「001 所持金」を X ％ 横スクロール速度"},
      {"names beyond their tables",
       StatusOp({0, 0, 9, 1, 99, 7, 3, 0, 0, 0, 5, 300, 0, 0, 0, 0, 1, 0}),
       " ターゲット の  を  「300 」"},
      {"unknown kinds and actor", StatusOp({4, 0, 0, 3, 0, -1, 9}), " "},
      {"character variable 0 and a variable past the list",
       StatusOp({0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 3}), " 自分 の 「」を ＝ 「003 」"},
      {"no parameters", StatusOp({}), " 自分 の 「」を ＝ 0"},
  };
  // SCOPED_TRACE adds the case's `what` to any failure inside the loop. Without it, a failure
  // could not be traced to one of the table's rows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StatusOpLineText(c.command, names), head + c.tail);
  }
  // The time is always 0; a command not run in parallel shows it without "P-".
  EXPECT_EQ(StatusOpLineText(StatusOp({}, 0), names).rfind("0 ◆", 0), 0u);
}

// Unlike the first test, these lines go through the general CommandLineText. A match therefore
// also shows that a kCmdStatus2 command reaches the "ステータスの操作2" line.
TEST(StatusOpLines, StateLines) {
  const std::string head = "P-0 ◆ ステータスの操作2 ◆";
  struct Case {
    const char* what;
    cEdCommand command;
    std::string tail;
  } cases[] = {
      {"new row", StatusOp2({0, 0, 0}), " 自分 の 消滅 を ON にする"},
      // "巨大化" counts its values from 1: value 3 is "×9".
      {"enlargement", StatusOp2({1, 5, 3}), " ターゲット の 巨大化 を ×9 にする"},
      {"enlargement below its lowest value", StatusOp2({0, 5, 0}), " 自分 の 巨大化 を  にする"},
      {"system scroll", StatusOp2({2, 1, 1}), " 縦スクロール を オートスクロール にする"},
      {"system item past the table", StatusOp2({2, 2, 0}), "  を  にする"},
      {"value past the names", StatusOp2({0, 1, 2}), " 自分 の 透明 を  にする"},
      {"unknown actor", StatusOp2({3, 0, 0}), ""},
      {"no parameters", StatusOp2({}), " 自分 の 消滅 を ON にする"},
  };
  // The "unknown actor" case expects an empty tail. Its whole line is just the head.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CommandLineText(c.command), head + c.tail);
  }
}

TEST(StatusOpRules, EnablesByOperandsAndLeftItem) {
  // The no-effect check and the item lists by the operands.
  struct ViewCase {
    const char* what;
    StatusOperandsShown shown;
    bool invincible;
    ItemList left, right;
  } views[] = {
      {"status of self", {0, 0, 1, 0, 0, 0, 0, 0}, true, ItemList::kChara, ItemList::kKeep},
      {"status of the system, right status of the target", {0, 2, 0, 0, 2, 1, 0, 0}, false,
       ItemList::kSystem, ItemList::kChara},
      {"variable", {1, 1, 1, 0, 2, 2, 0, 0}, false, ItemList::kKeep, ItemList::kSystem},
  };
  // Each view is built from the operands alone. It checks the invincible enable and which item
  // list each side of the page offers.
  for (const ViewCase& c : views) {
    SCOPED_TRACE(c.what);
    const StatusOperandsView view = StatusOperationView(c.shown);
    EXPECT_EQ(view.Enabled(kOpInvincible), c.invincible);
    EXPECT_EQ(view.leftItems, c.left);
    EXPECT_EQ(view.rightItems, c.right);
  }
  // The percent check, the calculation mode and the bar by the left item.
  struct ItemCase {
    const char* what;
    StatusOperandsShown shown;
    int percent;  // -1: left as it is
    bool mode;
  } items[] = {
      {"HP", {0, 0, 1}, 0, true},
      {"SP of the target", {0, 1, 2}, 0, true},
      {"キャラID", {0, 0, 5}, 0, false},
      {"Z座標", {0, 0, 6}, 0, false},
      {"最大HP", {0, 0, 3}, 1, false},
      {"system item 1 takes the character item's permission", {0, 2, 1}, 1, false},
      {"item past the table", {0, 0, 40}, 0, false},
      {"left variable", {1, 0, 1}, -1, false},
  };
  for (const ItemCase& c : items) {
    SCOPED_TRACE(c.what);
    // Only `enables` is filled on a default view. Has and Enabled thus read just the
    // item-dependent enables, not anything derived from the operands.
    StatusOperandsView view;
    view.enables = StatusOperationItemEnables(c.shown);
    // Has tells whether the percent check appears in the enables at all. A left variable leaves it
    // out, so its percent value is -1 and Enabled is not checked.
    EXPECT_EQ(view.Has(IDC_PERCENT), c.percent != -1);
    if (c.percent != -1) {
      EXPECT_EQ(view.Enabled(IDC_PERCENT), c.percent == 1);
    }
    // The calculation mode and the bar are expected to be enabled together, from the same `mode`
    // column. HP and SP enable both; items such as "キャラID" and "Z座標" disable both.
    EXPECT_EQ(view.Enabled(kOpCalcMode), c.mode);
    EXPECT_EQ(view.Enabled(kOpShowBar), c.mode);
    // Unlike the percent check, the calculation mode always has an entry, whether or not it ends
    // up enabled.
    EXPECT_TRUE(view.Has(kOpCalcMode));
  }
  // "Z座標" limits the constant to -8..8; a system item takes the range of the character
  // item of its index ("横スクロール速度" that of "HP").
  EXPECT_EQ(OperandRangeOf(6).min, -8);
  EXPECT_EQ(OperandRangeOf(6).max, 8);
  // Index 1, "HP", has the wide range ±999999. By the comment above, this is also the range
  // "横スクロール速度" takes.
  EXPECT_EQ(OperandRangeOf(1).min, -999999);
  EXPECT_EQ(OperandRangeOf(1).max, 999999);
}

}  // namespace
