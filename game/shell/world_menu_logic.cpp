/*
 * Turns the System record and the play state into what the world menu shows and does: which item
 * kinds appear, how wide the box is, the total-score line, and the results of the save and
 * auto-save choices. The two save functions change the last slot or the auto-save flag on the
 * cSaveData before writing it. They return a system sound number for the caller to play.
 */
#include "game/shell/world_menu_logic.h"

#include <algorithm>
#include <string>

#include "base/paths.h"
#include "game/records/save_data.h"
#include "game/shell/title_menu.h"
#include "project/system_data.h"

namespace {

constexpr int kCellPixels = 16;
constexpr int kCentreX = 320;
constexpr int kTotalScoreWord = 4;

}  // namespace

std::vector<int> WorldMenuItemKinds(const cEdSystem& system) {
  return ShownMenuKinds(system.m_vWorldMenu, kWorldMenuKinds);
}

int WorldMenuBoxWidth(const cEdSystem& system, const std::vector<int>& kinds) {
  int longest = 0;
  for (int kind : kinds) {
    // Kinds outside the world menu list are skipped, so they never widen the box.
    if (static_cast<size_t>(kind) < system.m_vWorldMenu.size()) {
      longest = std::max(longest, CountChars(system.m_vWorldMenu[kind].m_strText.c_str()));
    }
  }
  // Example: a longest label of 5 characters gives 16 x 6 = 96; no kinds at all give 16.
  return kCellPixels * (longest + 1);
}

WorldMenuInfo WorldMenuInfoLine(const cEdSystem& system, int totalScore) {
  WorldMenuInfo info;
  if (!system.m_bStoryTotalScore || totalScore <= 0) return info;
  // Without word 4 the line is the digits alone.
  const std::string word = static_cast<size_t>(kTotalScoreWord) < system.m_vstrWord.size()
                               ? system.m_vstrWord[kTotalScoreWord]
                               : std::string();
  const std::string score = std::to_string(totalScore);
  info.shown = true;
  info.text = word + score;
  // Each digit counts as one cell. Example: a 3-character word and score 1250 give 16 x 7 = 112,
  // so x = 320 - 56 = 264.
  info.width = kCellPixels * (CountChars(word.c_str()) + static_cast<int>(score.size()));
  info.x = kCentreX - info.width / 2;
  return info;
}

int SaveToChosenSlot(cSaveData& state, int slot) {
  const int32_t previous = state.m_nLastSlot;
  // The slot becomes the last slot before the write, so the written state records it.
  state.m_nLastSlot = slot;
  if (state.SaveSlot(slot)) return kSoundSaved;
  state.m_nLastSlot = previous;
  return kSoundRefused;
}

int AutoSaveOpeningRow(const cSaveData& state) { return state.m_bAutoSave ? 0 : 1; }

bool HasLastSlot(const cSaveData& state) {
  return state.m_nLastSlot >= 0 && state.m_nLastSlot < kSaveSlots;
}

int ChooseAutoSave(cSaveData& state, int row) {
  if (row != 0) {
    // Any row other than 0 turns auto-save off without writing anything.
    state.m_bAutoSave = 0;
    return kSoundDecide;
  }
  if (!HasLastSlot(state)) return kSoundRefused;
  state.m_bAutoSave = 1;
  // A failed write leaves the flag on; only the refused sound reports it.
  return state.SaveSlot(state.m_nLastSlot) ? kSoundDecide : kSoundRefused;
}
