// The rules of the data move dialog and the character group window apart from their
// windows: ranges of a palette list moved, copied and deleted with the edited index kept
// inside the list, and the groups the placed characters use.
#include <gtest/gtest.h>

#include <vector>

#include "editor/objects/chara_groups.h"
#include "editor/objects/data_move.h"

namespace {

TEST(DataMoveTest, RangesMovedCopiedAndDeleted) {
  struct Case {
    const char* name;
    int from, to, destination, operation;
    std::vector<int> list;  // the entries that had those numbers before
    int edited, editedAfter;
  };
  const std::vector<int> ten = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"a range moved down", 2, 3, 7, kDataMove, {0, 1, 4, 5, 6, 2, 3, 7, 8, 9}, 5, 5},
      {"a range moved up", 5, 6, 2, kDataMove, {0, 1, 5, 6, 2, 3, 4, 7, 8, 9}, 5, 5},
      {"a destination inside the range", 3, 6, 5, kDataMove, ten, 5, 5},
      {"a destination just after the range", 4, 4, 5, kDataMove, ten, 5, 5},
      {"one entry moved past its neighbour", 4, 4, 6, kDataMove, {0, 1, 2, 3, 5, 4, 6, 7, 8, 9},
       5, 5},
      {"a range moved to the end", 2, 3, 10, kDataMove, {0, 1, 4, 5, 6, 7, 8, 9, 2, 3}, 5, 5},
      {"copies appended", 1, 2, 10, kDataCopyInsert, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, 5, 5},
      {"the edited entry deleted at the end", 8, 9, 1, kDataDelete, {0, 1, 2, 3, 4, 5, 6, 7}, 9,
       7},
      {"a range ending before it starts", 6, 5, 1, kDataDelete, ten, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cVector<int> list(ten);
    MoveRange(list, c.from, c.to, c.destination, c.operation);
    EXPECT_EQ(std::vector<int>(list), c.list);
    EXPECT_EQ(ClampEditIndex(c.edited, static_cast<int>(list.size())), c.editedAfter);
  }
}

TEST(CharaGroupsTest, GroupsOfThePlacedCharacters) {
  cVector<cEdChara> grid(12);
  auto place = [&](int cell, int group, bool flag) {
    grid[cell].m_nGraphicNo = 1;
    grid[cell].m_nGroupNo = static_cast<int16_t>(group);
    grid[cell].m_bGroup = flag ? 1 : 0;
  };
  place(1, 3, true);
  place(4, 3, true);
  place(7, 12, true);
  place(8, 5, false);  // a group without "グループあり" counts for none
  place(9, 60, true);  // nor does a number past the last group
  place(10, -1, true);
  const auto used = UsedCharaGroups(grid);
  for (int group = 0; group < kCharaGroupCount; ++group) {
    EXPECT_EQ(used[group], group == 3 || group == 12) << group;
  }
}

}  // namespace
