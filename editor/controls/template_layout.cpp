/*
 * Checks where the controls of a parsed dialog template sit, in dialog units, and returns one text
 * per problem. BoxOf gives each control's box, with a combo box cut down to its closed field.
 * TemplateLayoutProblems first tests every box against the dialog. It then tests each pair of
 * shown controls that meet, letting through pairs an allowance names and controls lying inside a
 * group box's inner area.
 */
#include "editor/controls/template_layout.h"

#include <algorithm>

namespace {

constexpr uint32_t kVisible = 0x10000000;  // WS_VISIBLE
// The low four style bits of a button hold its type, so a group box is found by equality rather
// than by a set bit.
constexpr uint32_t kButtonTypeMask = 0x0F;
constexpr uint32_t kGroupBox = 0x07;        // BS_GROUPBOX
// The closed field of a combo box: its template height also holds the dropped list.
constexpr int kComboFieldHeight = 12;
// A group box's caption takes the top of the box: what it holds starts this far down.
constexpr int kGroupCaptionHeight = 8;

// Right and bottom lie one past the box: right is x plus cx.
struct Box {
  int left, top, right, bottom;
};

bool IsGroupBox(const DialogItemInfo& item) {
  return item.className == "Button" && (item.style & kButtonTypeMask) == kGroupBox;
}

Box BoxOf(const DialogItemInfo& item) {
  int height = item.cy;
  // Example: a combo at y 20 with template height 80 gets a box from 20 to 32, so its dropped list
  // does not collide with the controls below it.
  if (item.className == "ComboBox") height = std::min(height, kComboFieldHeight);
  return {item.x, item.y, item.x + item.cx, item.y + height};
}

// The comparisons are strict, so a box ending at 40 and one starting at 40 do not meet.
bool Meet(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Inside the group box's inner area, clear of its border lines and its caption.
bool InsideGroup(const Box& inner, const DialogItemInfo& group) {
  const Box box = BoxOf(group);
  // A group box without text needs only its top line cleared, so one unit is enough. With text, a
  // box at top 20 holds controls starting at 28 or lower.
  const int captionHeight = group.text.empty() ? 1 : kGroupCaptionHeight;
  return inner.left > box.left && inner.right < box.right && inner.top >= box.top + captionHeight &&
         inner.bottom < box.bottom;
}

bool Contains(const Box& outer, const Box& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const DialogItemInfo& item) {
  const Box box = BoxOf(item);
  return ControlName(item) + " (" + std::to_string(box.left) + ", " + std::to_string(box.top) +
         ", " + std::to_string(box.right - box.left) + " x " +
         std::to_string(box.bottom - box.top) + ")";
}

bool Allowed(const std::vector<OverlapByDesign>& allowed, const std::string& a,
             const std::string& b) {
  for (const OverlapByDesign& pair : allowed) {
    auto matches = [](const std::string& pattern, const std::string& name) {
      return pattern == "*" || pattern == name;
    };
    // Each allowance matches both ways round, so a pair need not be named in template order.
    if ((matches(pair.first, a) && matches(pair.second, b)) ||
        (matches(pair.first, b) && matches(pair.second, a))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ControlName(const DialogItemInfo& item) {
  // Both the 16-bit and the 32-bit all-ones id count as no id, and those controls are named by
  // their text.
  if (item.id != 0xFFFF && item.id != 0xFFFFFFFF) return std::to_string(item.id);
  return "\"" + item.text + "\"";
}

std::vector<std::string> TemplateLayoutProblems(const DialogTemplateInfo& info,
                                                const std::vector<OverlapByDesign>& allowed) {
  std::vector<std::string> problems;
  const Box dialog = {0, 0, info.cx, info.cy};
  const std::vector<DialogItemInfo>& items = info.items;
  for (const DialogItemInfo& item : items) {
    if (!Contains(dialog, BoxOf(item))) problems.push_back(Describe(item) + " leaves the dialog");
  }
  // Each unordered pair is tested once, with j after i. A hidden control is skipped here, so it is
  // checked against the dialog only.
  for (size_t i = 0; i < items.size(); ++i) {
    const DialogItemInfo& a = items[i];
    if (!(a.style & kVisible)) continue;
    for (size_t j = i + 1; j < items.size(); ++j) {
      const DialogItemInfo& b = items[j];
      if (!(b.style & kVisible) || !Meet(BoxOf(a), BoxOf(b))) continue;
      const std::string nameA = ControlName(a), nameB = ControlName(b);
      if (Allowed(allowed, nameA, nameB)) continue;
      const bool groupA = IsGroupBox(a), groupB = IsGroupBox(b);
      if (groupA && !groupB && InsideGroup(BoxOf(b), a)) continue;
      if (groupB && !groupA && InsideGroup(BoxOf(a), b)) continue;
      if (groupA && groupB && (InsideGroup(BoxOf(a), b) || InsideGroup(BoxOf(b), a))) continue;
      // Reached only when no containment holds. With two group boxes, neither inside the other, a
      // is reported as the group and b as the control on its border.
      if (groupA || groupB) {
        const DialogItemInfo& group = groupA ? a : b;
        const DialogItemInfo& other = groupA ? b : a;
        problems.push_back(Describe(other) + " on the border of group box " + Describe(group));
      } else {
        problems.push_back(Describe(a) + " over " + Describe(b));
      }
    }
  }
  return problems;
}
