// The layout check of dialog templates over small templates made in place: what it
// reports (a control leaving the dialog, on a group box's border or in its caption, two
// controls over each other) and what it lets pass (contents of a group box, a combo box's
// dropped list, hidden controls, the pairs placed over each other by design).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/controls/template_layout.h"

namespace {

// The style bit the cases treat as visible; an item with style 0 is hidden, so its overlaps go
// unreported, though leaving the dialog is still reported.
constexpr uint32_t kVisible = 0x10000000;
// The id shared by labels and group boxes; messages name such items by their quoted text, and
// items with their own id by that number.
constexpr uint32_t kStatic = 0xFFFF;

// Builds one item from its class, style and rectangle in dialog units; the text defaults to empty.
DialogItemInfo Item(uint32_t id, const char* className, uint32_t style, int x, int y, int cx,
                    int cy, const char* text = "") {
  DialogItemInfo item;
  item.id = id;
  item.className = className;
  item.style = style;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.text = text;
  return item;
}

DialogItemInfo Group(const char* text, int x, int y, int cx, int cy) {
  return Item(kStatic, "Button", kVisible | 0x07, x, y, cx, cy, text);
}
// Labels are 10 units high and edits 13: a label at y 36 ends at 46, past a group box ending at 2
// + 40 = 42.
DialogItemInfo Label(const char* text, int x, int y, int cx) {
  return Item(kStatic, "Static", kVisible, x, y, cx, 10, text);
}
DialogItemInfo Edit(uint32_t id, int x, int y, int cx) {
  return Item(id, "Edit", kVisible, x, y, cx, 13);
}

// A 200 x 100 dialog: an edit at x 150, 60 wide, ends at 210 and leaves it; a combo box ending
// exactly at 100 does not.
DialogTemplateInfo Template(std::vector<DialogItemInfo> items) {
  DialogTemplateInfo info;
  info.cx = 200;
  info.cy = 100;
  info.items = std::move(items);
  return info;
}

TEST(TemplateLayout, ReportsControlsOutOfPlaceAndPassesTheirDesign) {
  struct Case {
    const char* name;
    std::vector<DialogItemInfo> items;
    std::vector<OverlapByDesign> allowed;
    std::vector<std::string> problems;
  };
  // Edges that only touch are not overlaps (the edit ends at x 40 where the spin box starts). An
  // allowed pair clears the overlap in either order. A control inside a group box's caption rows
  // is reported with the border wording.
  const Case cases[] = {
      {"a row inside its group box",
       {Group("状態", 2, 2, 150, 40), Label("視界", 8, 14, 30), Edit(1267, 40, 12, 60)},
       {},
       {}},
      {"the last row on the group box's bottom border",
       {Group("状態", 2, 2, 150, 40), Label("視界", 8, 36, 30), Edit(1267, 40, 34, 60)},
       {},
       {"\"視界\" (8, 36, 30 x 10) on the border of group box \"状態\" (2, 2, 150 x 40)",
        "1267 (40, 34, 60 x 13) on the border of group box \"状態\" (2, 2, 150 x 40)"}},
      {"a control on the left border and one in the caption",
       {Group("状態", 4, 4, 150, 40), Item(1024, "Button", kVisible | 0x03, 4, 20, 36, 12),
        Item(1060, "Static", kVisible, 100, 8, 22, 22)},
       {},
       {"1024 (4, 20, 36 x 12) on the border of group box \"状態\" (4, 4, 150 x 40)",
        "1060 (100, 8, 22 x 22) on the border of group box \"状態\" (4, 4, 150 x 40)"}},
      {"a preview over a spin box",
       {Edit(1038, 10, 30, 30), Item(1039, "msctls_updown32", kVisible, 40, 30, 10, 14),
        Item(1070, "Static", kVisible, 42, 12, 20, 20)},
       {},
       {"1039 (40, 30, 10 x 14) over 1070 (42, 12, 20 x 20)"}},
      {"the same preview placed there by design, by pair and by wildcard",
       {Edit(1038, 10, 30, 30), Item(1039, "msctls_updown32", kVisible, 40, 30, 10, 14),
        Item(1070, "Static", kVisible, 42, 12, 20, 20), Label("ズレ", 30, 12, 20)},
       {{"1070", "1039"}, {"*", "\"ズレ\""}},
       {}},
      {"controls leaving the dialog, hidden or not",
       {Edit(1001, 150, 10, 60), Item(1002, "Edit", 0, 10, 95, 30, 13)},
       {},
       {"1001 (150, 10, 60 x 13) leaves the dialog", "1002 (10, 95, 30 x 13) leaves the dialog"}},
      {"a combo box's dropped list and a hidden control over others",
       {Item(1254, "ComboBox", kVisible, 10, 10, 80, 90), Edit(1036, 10, 24, 40),
        Item(1006, "Static", 0, 0, 0, 100, 40)},
       {},
       {}},
      {"group boxes nested, and two crossing",
       {Group("外", 2, 2, 190, 90), Group("内", 10, 20, 80, 40), Group("横", 60, 30, 100, 40)},
       {},
       {"\"横\" (60, 30, 100 x 40) on the border of group box \"内\" (10, 20, 80 x 40)"}},
  };
  // The case name goes into each failure, and the whole message list must match, order included.
  for (const Case& c : cases) {
    EXPECT_EQ(TemplateLayoutProblems(Template(c.items), c.allowed), c.problems) << c.name;
  }
}

}  // namespace
