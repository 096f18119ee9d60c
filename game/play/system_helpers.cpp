#include "game/play/system_helpers.h"

#include <algorithm>
#include <string>

#include "base/paths.h"
#include "project/system_data.h"

int CountMenuItems(int mode) {
  cEdMenu& menu = SystemData().m_vRanking[mode];
  if (!menu.m_bOn) return 0;
  return static_cast<int>(std::count_if(menu.m_vbItem.begin(), menu.m_vbItem.end(),
                                        [](uint8_t on) { return on != 0; }));
}

namespace {

// The longest of the words in characters, plus the cursor column.
int BlockColumns(int first, int count, int cursor) {
  cEdSystem& system = SystemData();
  int longest = 0;
  for (int i = 0; i < count; ++i) {
    longest = std::max(longest, CountChars(system.m_vstrWord[first + i].c_str()));
  }
  return longest + (cursor ? 1 : 0);
}

}  // namespace

int CalcTextBlockX(int x, int first, int count, int cursor) {
  return x - (BlockColumns(first, count, cursor) * 16) / 2;
}

std::string BuildMenuText(int first, int count, int cursor, int* width) {
  cEdSystem& system = SystemData();
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (cursor) text += ' ';
    text += system.m_vstrWord[first + i];
    text += '\n';
  }
  if (width) *width = BlockColumns(first, count, cursor) * 16;
  return text;
}

int IsStatusLow(int item, int value, int maximum) {
  const cEdStatusItem& status = SystemData().m_vStatusItem[item];
  if (status.m_nThresholdUnit == 0) return value <= status.m_nThreshold ? 1 : 0;
  // Of a maximum of 0 the share is infinite (or undefined for 0, which never counts as
  // low): only a negative value is low.
  if (maximum == 0) return value < 0 ? 1 : 0;
  const double share = value * 100.0 / maximum;
  return status.m_nThreshold >= share ? 1 : 0;
}
