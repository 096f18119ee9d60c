// The title menu's items, the row it reopens on and its box, as the System record sets
// them up.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/shell_services.h"
#include "game/shell/title_menu.h"
#include "project/system_data.h"

namespace {

TEST(TitleMenuTest, ItemsRowsAndBox) {
  const struct {
    const char* name;
    std::vector<int> hidden;
    bool picture;
    int playMode;
    std::vector<int> kinds;
    int row;
    TitleMenuBox box;
  } cases[] = {
      {"every item", {}, false, kModeNewGame, {0, 1, 2, 3, 4, 5, 6}, 0, {192, 240, 194, 226}},
      {"back from the options", {1, 3}, false, kModeOptions, {0, 2, 4, 5, 6}, 3,
       {192, 240, 194, 162}},
      {"the mode's item hidden: the mode as a row", {1, 3}, false, kModeFree, {0, 2, 4, 5, 6},
       3, {192, 240, 194, 162}},
      {"the mode beyond the rows: row 0", {0, 1, 3, 4, 5, 6}, false, kModeExit, {2}, 0,
       {192, 240, 32 * 5 + 34, 34}},
      {"all hidden: new story alone", {0, 1, 2, 3, 4, 5, 6}, false, kModeOptions, {0}, 0,
       {192, 240, 194, 34}},
      {"picture menu", {6}, true, kModeExit, {0, 1, 2, 3, 4, 5}, 0, {288 - 50, 240, 133, 194}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cEdSystem system;
    // Labels of 5 characters but the last, of 3.
    for (auto& item : system.m_vTitleMenu) item.m_strText = "abcde";
    system.m_vTitleMenu[6].m_strText = "xyz";
    for (int kind : c.hidden) system.m_vTitleMenu[kind].m_bShow = 0;
    system.m_bTitleImage = c.picture ? 1 : 0;
    const std::vector<int> kinds = TitleItemKinds(system);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(TitleCursorRow(kinds, c.playMode), c.row);
    TitleMenuBox box = TitleMenuGeometry(system, kinds, 101);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
  }
}

}  // namespace
