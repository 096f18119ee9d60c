// The list control's record work without a list box: limits, the trailing row, the
// clipboard, multiple selection and the row texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/controls/edge_scroll.h"
#include "editor/controls/list_model.h"
#include "tests/editor/controls/list_records.h"

namespace {

using Rec = ListRec;

cVector<Rec> Records(int n) {
  cVector<Rec> records;
  for (int i = 1; i <= n; ++i) records.push_back(Rec{i * 10});
  return records;
}

// A bound list of n records (10, 20, ...), the working copy and the edit record.
struct Fixture {
  cVector<Rec> bound;
  cVector<Rec> work;
  Rec edit;
  cListModel<Rec> list;
  Fixture(int n, ListSettings settings) : bound(Records(n)) {
    list.Bind(settings, &work, &bound, &edit);
  }
};

ListSettings Limits(int min, int max, int trailing = 0, int multi = 0) {
  ListSettings s;
  s.minCount = min;
  s.maxCount = max;
  s.trailingRow = trailing;
  s.multiSel = multi;
  return s;
}

enum class Op { Delete, Paste, Copy, Cut, ClearSel, Insert, Append };

int RunOp(cListModel<Rec>& list, Op op) {
  switch (op) {
    case Op::Delete: return list.Delete(-1, 0);
    case Op::Paste: return list.Paste();
    case Op::Copy: return list.Copy();
    case Op::Cut: return list.Cut();
    case Op::ClearSel: return list.ClearSel();
    case Op::Insert: return list.Insert();
    case Op::Append: return list.Append();
  }
  return -1;
}

TEST(ListModel, OperationsAtTheLimitsAndOnTheTrailingRow) {
  struct Case {
    const char* what;
    int records;
    ListSettings settings;
    int row;        // current row before the operation
    int clipboard;  // records on the clipboard (100, 101, ...)
    Op op;
    int result;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"min 1, one record: delete refused", 1, Limits(1, 9), 0, 0, Op::Delete, 0, {10}},
      {"max 3, three records, clipboard of 2", 3, Limits(1, 3), 0, 2, Op::Paste, 0,
       {10, 20, 30}},
      // The clipboard would take the list past its maximum: refused as well.
      {"max 3, two records, clipboard of 2", 2, Limits(1, 3), 0, 2, Op::Paste, 0, {10, 20}},
      {"max 3, one record, clipboard of 2", 1, Limits(0, 3), 0, 2, Op::Paste, 1,
       {100, 101, 10}},
      {"max 4, two records, clipboard of 2", 2, Limits(1, 4), 1, 2, Op::Paste, 1,
       {10, 100, 101, 20}},
      {"trailing row: copy refused", 2, Limits(0, 9, 1), 2, 0, Op::Copy, 0, {10, 20}},
      {"trailing row: cut refused", 2, Limits(0, 9, 1), 2, 0, Op::Cut, 0, {10, 20}},
      {"trailing row: delete does nothing", 2, Limits(0, 9, 1), 2, 0, Op::Delete, 1, {10, 20}},
      {"trailing row: clear does nothing", 2, Limits(0, 9, 1), 2, 0, Op::ClearSel, 1,
       {10, 20}},
      {"trailing row: insert appends", 2, Limits(0, 9, 1), 2, 0, Op::Insert, 1, {10, 20, 0}},
      {"insert before the current row", 2, Limits(0, 9), 1, 0, Op::Insert, 1, {10, 0, 20}},
      {"insert at the maximum refused", 2, Limits(0, 2), 0, 0, Op::Insert, 0, {10, 20}},
      {"append at the maximum refused", 2, Limits(0, 2), 0, 0, Op::Append, 0, {10, 20}},
      {"append at the end", 2, Limits(0, 3), 0, 0, Op::Append, 1, {10, 20, 0}},
      {"clear the current record", 2, Limits(0, 3), 1, 0, Op::ClearSel, 1, {10, 0}},
      {"cut moves one record out", 3, Limits(1, 3), 1, 0, Op::Cut, 1, {10, 30}},
  };
  for (const Case& c : cases) {
    Fixture f(c.records, c.settings);
    for (int i = 0; i < c.clipboard; ++i) f.list.m_Clipboard.push_back(Rec{100 + i});
    f.list.SetCurSel(c.row, 1);
    EXPECT_EQ(RunOp(f.list, c.op), c.result) << c.what;
    EXPECT_EQ(Values(f.work), c.after) << c.what;
    EXPECT_EQ(Values(f.bound), Values(Records(c.records))) << c.what << ": bound list touched";
  }
}

TEST(ListModel, EditRecordFollowsTheOperations) {
  Fixture f(3, Limits(1, 5));
  f.list.SetCurSel(1, 1);
  EXPECT_EQ(f.edit.v, 20);
  f.edit.v = 99;
  EXPECT_EQ(f.list.StoreEdit(), 1);
  EXPECT_EQ(Values(f.work), (std::vector<int>{10, 99, 30}));
  ASSERT_EQ(f.list.Copy(), 1);
  ASSERT_EQ(f.list.Delete(-1, 0), 1);  // the last record moves up into row 1
  EXPECT_EQ(f.list.GetCurSel(), 1);
  EXPECT_EQ(f.edit.v, 30);
  ASSERT_EQ(f.list.Delete(-1, 0), 1);  // row 1 was the last: row 0 takes over
  EXPECT_EQ(f.list.GetCurSel(), 0);
  EXPECT_EQ(f.edit.v, 10);
  ASSERT_EQ(f.list.Paste(), 1);
  EXPECT_EQ(Values(f.work), (std::vector<int>{99, 10}));
  EXPECT_EQ(f.edit.v, 99);
  // The working copy reaches the bound list only when the dialog applies it.
  EXPECT_EQ(Values(f.bound), (std::vector<int>{10, 20, 30}));
  f.list.ControlToData(&f.bound);
  EXPECT_EQ(Values(f.bound), (std::vector<int>{99, 10}));
}

TEST(ListModel, DeleteLastRecordLeavesNoCurrentRow) {
  Fixture f(1, Limits(0, 5));
  f.edit.v = 5;
  ASSERT_EQ(f.list.Delete(-1, 0), 1);
  EXPECT_TRUE(f.work.empty());
  EXPECT_EQ(f.list.GetCurSel(), -1);
  EXPECT_EQ(f.edit.v, 0);
}

TEST(ListModel, NumberedRowsArePaddedToTheWidestNumber) {
  ListSettings s = Limits(0, 200, 1);
  s.numbering = 1;
  Fixture f(120, s);
  f.list.m_TextFunc = [](std::string& text, int index, const Rec& r) {
    text = std::to_string(index) + ":" + std::to_string(r.v);
  };
  std::vector<std::string> rows;
  f.list.BuildRows(rows);
  ASSERT_EQ(rows.size(), 121u);
  EXPECT_EQ(rows[0], "001 0:10");
  EXPECT_EQ(rows[119], "120 119:1200");
  EXPECT_EQ(rows[120], std::string(64, '-'));

  // With a first index the hidden records are neither shown nor counted.
  s.firstIndex = 111;
  Fixture g(120, s);
  g.list.m_TextFunc = f.list.m_TextFunc;
  g.list.BuildRows(rows);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], "1 111:1120");
  EXPECT_EQ(rows[8], "9 119:1200");
}

TEST(ListModel, MultipleSelectionDeletesTheSelectedRowsOnly) {
  Fixture f(5, Limits(0, 9, 1, 1));
  f.list.SelectOnly(1, 1);
  f.list.m_Sel[3] = 1;
  f.list.m_Sel[5] = 1;  // the trailing row
  ASSERT_EQ(f.list.Delete(-1, 0), 1);
  EXPECT_EQ(Values(f.work), (std::vector<int>{10, 30, 50}));
  EXPECT_EQ(f.list.m_Sel, (cVector<int>{0, 1, 0, 0}));
  EXPECT_EQ(f.list.GetSelCount(), 1);
  EXPECT_EQ(f.list.GetCurSel(), 1);
  EXPECT_EQ(f.edit.v, 30);

  // Only the trailing row selected: nothing to delete.
  f.list.SelectOnly(3, 1);
  EXPECT_EQ(f.list.Delete(-1, 0), 0);
  EXPECT_EQ(f.work.size(), 3u);

  // The minimum stops the walk: one of the two selected rows stays.
  Fixture g(3, Limits(2, 9, 0, 1));
  g.list.SelectOnly(0, 1);
  g.list.m_Sel[2] = 1;
  ASSERT_EQ(g.list.Delete(-1, 0), 1);
  EXPECT_EQ(Values(g.work), (std::vector<int>{10, 20}));
}

TEST(ListModel, MultipleSelectionCopiesInRowOrderAndClearsTheSelection) {
  Fixture f(4, Limits(0, 9, 1, 1));
  f.list.SelectOnly(3, 1);
  f.list.m_Sel[0] = 1;
  f.list.m_Sel[4] = 1;
  ASSERT_EQ(f.list.Copy(), 1);
  EXPECT_EQ(Values(f.list.m_Clipboard), (std::vector<int>{10, 40}));
  ASSERT_EQ(f.list.ClearSel(), 1);
  EXPECT_EQ(Values(f.work), (std::vector<int>{0, 20, 30, 0}));
  ASSERT_EQ(f.list.Paste(), 1);  // before row 3
  EXPECT_EQ(Values(f.work), (std::vector<int>{0, 20, 30, 10, 40, 0}));
  EXPECT_EQ(f.list.m_Sel.size(), 7u);
}

TEST(ListModel, NoMinimumAndNoTrailingRowAllowsNoSelection) {
  ListSettings s = Limits(0, 9);
  s.allowNoSel = 0;
  Fixture f(2, s);
  EXPECT_EQ(f.list.Settings().allowNoSel, 1);
  f.list.SetCurSel(-1, 0);
  EXPECT_EQ(f.list.GetCurSel(), -1);
  f.list.RestoreView(2);
  EXPECT_EQ(f.list.GetCurSel(), -1);

  // With a minimum the list always comes back to a row.
  Fixture g(2, Limits(1, 9));
  EXPECT_EQ(g.list.Settings().allowNoSel, 0);
  g.list.SetCurSel(-1, 0);
  EXPECT_EQ(g.list.GetCurSel(), 0);
}

TEST(ListModel, SetCountGrowsAndShrinks) {
  Fixture f(3, Limits(1, 5));
  f.list.SetCurSel(2, 1);
  ASSERT_EQ(f.list.SetCount(5), 1);
  EXPECT_EQ(Values(f.work), (std::vector<int>{10, 20, 30, 0, 0}));
  EXPECT_EQ(f.list.GetCurSel(), 2);
  ASSERT_EQ(f.list.SetCount(2), 1);  // the current row is gone: row 0
  EXPECT_EQ(Values(f.work), (std::vector<int>{10, 20}));
  EXPECT_EQ(f.list.GetCurSel(), 0);
  EXPECT_EQ(f.edit.v, 10);
  EXPECT_EQ(f.list.SetCount(0), 0);
  EXPECT_EQ(f.list.SetCount(6), 0);
  EXPECT_EQ(f.work.size(), 2u);
}

TEST(ListModel, DataToControlKeepsTheCurrentRowInsideTheNewRecords) {
  Fixture f(4, Limits(0, 9));
  f.list.SetCurSel(3, 1);
  f.bound = Records(2);
  f.list.DataToControl();
  EXPECT_EQ(f.list.GetCurSel(), 1);
  EXPECT_EQ(f.edit.v, 20);
}

}  // namespace

namespace {

// A std::list source is copied in and out and follows the current row, but no operation
// changes it.
TEST(ListModel, AListSourceIsCopiedButNotEdited) {
  cCheckedList<Rec> bound;
  for (int v : {10, 20, 30}) bound.push_back(Rec{v});
  cCheckedList<Rec> work;
  Rec edit;
  cListModel<Rec> list;
  list.BindList(Limits(1, 5), &work, &bound, &edit);
  EXPECT_TRUE(list.IsListSource());
  ASSERT_EQ(work.size(), 3u);
  EXPECT_EQ(work.back().v, 30);
  EXPECT_EQ(list.GetCurSel(), -1);

  list.SetCurSel(1, 1);
  EXPECT_EQ(list.GetDataIndex(), 1);
  EXPECT_EQ(edit.v, 20);
  edit.v = 99;
  EXPECT_EQ(list.StoreEdit(), 0);

  list.m_Clipboard.assign(1, Rec{7});
  for (int done : {list.Append(), list.Insert(), list.ClearSel(), list.Delete(-1, 0),
                   list.Paste(), list.Cut(), list.SetCount(1)}) {
    EXPECT_EQ(done, 1);
  }
  std::vector<std::string> rows{"stale"};
  list.BuildRows(rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(work.size(), 3u);
  EXPECT_EQ(work.front().v, 10);
  EXPECT_EQ(list.Count(), 3);

  work.pop_front();
  list.ControlToData(&bound);
  EXPECT_EQ(bound.size(), 2u);
  bound.push_back(Rec{40});
  list.DataToControl();
  ASSERT_EQ(work.size(), 3u);
  EXPECT_EQ(work.back().v, 40);

  // Binding a vector afterwards leaves the std::list behind.
  cVector<Rec> vecWork;
  cVector<Rec> vecBound = Records(2);
  list.Bind(Limits(1, 5), &vecWork, &vecBound, &edit);
  EXPECT_FALSE(list.IsListSource());
  EXPECT_EQ(list.Count(), 2);
}

TEST(TextList, UniqueTextsAreComparedByteForByte) {
  std::vector<std::string> names = {"a.bmp"};
  EXPECT_EQ(AddUniqueText(names, "a.bmp"), 0);
  EXPECT_EQ(AddUniqueText(names, "A.bmp"), 1);
  AddUniqueTexts(names, {"b.bmp", "a.bmp", "b.bmp"});
  EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "A.bmp", "b.bmp"}));
  AppendTexts(names, {"a.bmp"});
  EXPECT_EQ(names.size(), 4u);
}

// Dragging past an edge: far outside one step per move, close to the edge one step every
// eighth move, and each edge counts its own moves.
TEST(EdgeScroll, StepsFollowTheDistanceOutsideEachEdge) {
  struct Case {
    const char* what;
    int x, y;
    int moves;
    int steps;  // along the axis that is outside, signed
  };
  const Case cases[] = {
      {"40 px left", -40, 50, 3, -3},   {"10 px left", -10, 50, 16, -2},
      {"10 px left, 7 moves", -10, 50, 7, 0},
      {"40 px right", 139, 50, 2, 2},   {"10 px right", 109, 50, 8, 1},
      {"40 px above", 50, -40, 2, -2},  {"10 px below", 50, 109, 8, 1},
      {"inside", 50, 50, 20, 0},
  };
  for (const Case& c : cases) {
    cEdgeScroll edges;
    int steps = 0;
    for (int i = 0; i < c.moves; ++i) steps += edges.StepX(c.x, 100) + edges.StepY(c.y, 100);
    EXPECT_EQ(steps, c.steps) << c.what;
  }
  // The top and bottom counters are apart: moves above do not hurry a step below.
  cEdgeScroll edges;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(edges.StepY(-10, 100), 0);
  EXPECT_EQ(edges.StepY(110, 100), 0);
  EXPECT_EQ(edges.StepY(-10, 100), -1);
}

}  // namespace
