#pragma once
// Previews of the Sound database entry chosen in a combo box of a dialog page.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/mci_sound.h"

// The value selected in the combo with that id names the entry; 1 after a play, 0 when
// nothing was played (no such combo, an entry of 0 or less or past the list, or a file
// that cannot be played, which shows its box).
template <class T>
int PlayComboSound(HWND window, std::vector<cgCombo<T>>& groups, unsigned id) {
  cgCombo<T>* group = FindCtrl(groups, id);
  if (!group) return 0;
  return PlaySoundEntry(window, static_cast<int>(group->m_Ctrl.GetData()));
}

// For combo boxes of short values.
inline int PlaySelectedSound(HWND window, std::vector<cgCombo<int16_t>>& groups,
                             unsigned id) {
  return PlayComboSound(window, groups, id);
}

// For combo boxes of int values.
inline int PreviewSound(HWND window, std::vector<cgCombo<int32_t>>& groups, unsigned id) {
  return PlayComboSound(window, groups, id);
}
