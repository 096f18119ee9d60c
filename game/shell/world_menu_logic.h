#pragma once
// The world menu's items and what its choices do to the play state: which items the
// System record shows, the size of the menu box, the total-score line, saving into a
// chosen slot, and the auto-save choice.
#include <string>
#include <vector>

class cEdSystem;
class cSaveData;

// The world menu items' kinds (their positions in the System record's world menu list).
enum WorldMenuKind {
  kWorldMenuSave,      // save into one of the slots
  kWorldMenuAutoSave,  // auto-save on or off
  kWorldMenuMap,       // back to the world map
  kWorldMenuTitle,     // back to the title
  kWorldMenuKinds
};

// The system sounds the menu's choices answer with.
constexpr int kSoundDecide = 1;
constexpr int kSoundRefused = 3;
constexpr int kSoundSaved = 5;

// The kinds of the shown items, top to bottom; kind 0 alone when none is shown.
std::vector<int> WorldMenuItemKinds(const cEdSystem& system);

// The menu box's width: 16 x (the longest shown label's characters + 1).
int WorldMenuBoxWidth(const cEdSystem& system, const std::vector<int>& kinds);

// The total-score line: word 4 and the total score in a one-row frame 16 x (the word's
// characters + the score's digits) wide, centred on x 320. Shown only when the System
// record counts a total score in the story and the score is above 0.
struct WorldMenuInfo {
  bool shown = false;
  std::string text;
  int x = 0;
  int width = 0;
};
WorldMenuInfo WorldMenuInfoLine(const cEdSystem& system, int totalScore);

// Saves the play state into slot `slot` as the last slot. When the slot could not be
// written, the last slot goes back to what it was (nothing new was saved). The sound to
// play: "saved" when written, "refused" when not.
int SaveToChosenSlot(cSaveData& state, int slot);

// The auto-save choice: the row it opens on (0 when auto-save is on, else 1), and whether
// there is a slot to auto-save into (a slot was saved or loaded before).
int AutoSaveOpeningRow(const cSaveData& state);
bool HasLastSlot(const cSaveData& state);
// Row 0 turns auto-save on and saves the play state into the last slot with the flag
// already on, so that the slot holds the choice; row 1 turns it off and saves nothing.
// The sound to play: "decide", or "refused" when the slot could not be written.
int ChooseAutoSave(cSaveData& state, int row);
