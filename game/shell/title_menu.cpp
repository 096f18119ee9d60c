/*
 * Works out the title menu from the System record. ShownMenuKinds filters a list down to its shown
 * items by position, and those kinds give the box its size (TitleMenuGeometry) and the row the
 * menu reopens on (TitleCursorRow). ContinueFromSlot loads a save slot into the play state and
 * plays the decide or refused sound.
 */
#include "game/shell/title_menu.h"

#include <algorithm>

#include "base/error_box.h"
#include "base/paths.h"
#include "game/play/play_services.h"
#include "game/records/save_data.h"
#include "project/system_data.h"

namespace {

constexpr int kMenuX = 192;
constexpr int kMenuY = 240;
constexpr int kRow = 32;
constexpr int kPictureCentre = 288;
constexpr int kDecideSound = 1;
constexpr int kRefusedSound = 3;

}  // namespace

std::vector<int> ShownMenuKinds(const cVector<cEdMenuItem>& items, size_t kinds) {
  std::vector<int> shown;
  for (size_t kind = 0; kind < items.size() && kind < kinds; ++kind) {
    if (items[kind].m_bShow) shown.push_back(static_cast<int>(kind));
  }
  // The result is never empty, so the geometry and the cursor always have at least one row.
  if (shown.empty()) shown.push_back(0);
  return shown;
}

std::vector<int> TitleItemKinds(const cEdSystem& system) {
  return ShownMenuKinds(system.m_vTitleMenu, kTitleMenuItems);
}

int TitleCursorRow(const std::vector<int>& kinds, int playMode) {
  auto found = std::find(kinds.begin(), kinds.end(), playMode);
  if (found != kinds.end()) return static_cast<int>(found - kinds.begin());
  // With kinds {0, 2, 5} and play mode 1, kind 1 is not shown but 1 is a row, so the cursor goes
  // to row 1 (kind 2); play mode 4 gives row 0.
  return playMode >= 0 && playMode < static_cast<int>(kinds.size()) ? playMode : 0;
}

TitleMenuBox TitleMenuGeometry(const cEdSystem& system, const std::vector<int>& kinds,
                               int pictureWidth) {
  TitleMenuBox box;
  box.y = kMenuY;
  // The 2 extra pixels leave room for the one-pixel frame edges.
  box.height = kRow * static_cast<int>(kinds.size()) + 2;
  if (system.m_bTitleImage) {
    box.x = kPictureCentre - pictureWidth / 2;
    box.width = pictureWidth + kRow;
    return box;
  }
  int longest = 0;
  for (int kind : kinds) {
    // Kinds past the title list are left out of the width.
    if (static_cast<size_t>(kind) < system.m_vTitleMenu.size()) {
      longest = std::max(longest, CountChars(system.m_vTitleMenu[kind].m_strText.c_str()));
    }
  }
  box.x = kMenuX;
  // A longest label of 6 characters makes the box 32 × 6 + 34 = 226 pixels wide.
  box.width = kRow * longest + 34;
  return box;
}

bool ContinueFromSlot(int n, cSaveData& state, cVector<cSlotHeader>& headers) {
  if (!headers[n].m_bUsed) {
    PlaySystemSound(kRefusedSound);
    return false;
  }
  // On a failed load, the slot's path is reported in an error box.
  if (!state.LoadSlot(n)) {
    PlaySystemSound(kRefusedSound);
    ShowErrorF("%s の読み込みに失敗しました！", MakeSlotPath(n).c_str());
    return false;
  }
  PlaySystemSound(kDecideSound);
  return true;
}
