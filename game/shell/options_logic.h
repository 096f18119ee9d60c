#pragma once
// The options screen's items and the editing of one option value: which items the
// System record shows, the member and range of each editable option, the text shown
// beside each item, and the editor that steps a value round its range, applies each
// change at once and restores the old value on cancel.
#include <cstdint>
#include <string>
#include <vector>

class cEdSystem;
class cOptionData;

// The option items' kinds (their positions in the System record's option list).
enum OptionKind {
  kOptionColour,        // palette colour variant 0..23
  kOptionMusic,         // music on (1) or off (0)
  kOptionVolume,        // sound-effect volume level 0..10
  kOptionRegistration,  // ranking registration mode 0..3
  kOptionName,          // the fixed ranking name (the name-entry dialog)
  kOptionBack,          // back to the title
  kOptionKinds
};

// The kinds of the shown option items, top to bottom; kind 0 alone when none is shown.
std::vector<int> OptionItemKinds(const cEdSystem& system);

// The member of the options that an editable kind (0 to 3) changes, and its largest
// value (the smallest is 0); null and 0 for the other kinds.
int32_t* OptionMember(cOptionData& options, int kind);
int OptionMaximum(int kind);

// The value one step up (step > 0) or down (step < 0) from `value` in minimum..maximum,
// going round at the ends: down from the minimum gives the maximum, up from the maximum
// the minimum. A value already outside the range is first brought into it.
int StepOptionValue(int value, int step, int minimum, int maximum);

// The text shown beside an item: the number for colour and volume, "ON" or "OFF" for
// music, the mode's word of the System record's registration words for the mode, the
// name for the name item, nothing for "back".
std::string OptionValueText(const cOptionData& options, const cEdSystem& system, int kind);

// What a changed value does at once: the palette variant of a colour and the volume of
// every sound effect. Music and the registration mode take effect when the screen is left.
class cOptionApplier {
 public:
  virtual ~cOptionApplier() = default;
  virtual void ApplyColour(int colour) = 0;
  virtual void ApplyVolume(int level) = 0;
};

// The editing of one option value.
class cOptionEditor {
 public:
  // Starts editing an editable kind (0 to 3) of the options, remembering its value;
  // false (nothing started) for the other kinds.
  bool Begin(cOptionData& options, int kind);
  // Up (direction bit 4) steps the value up, down (bit 8) steps it down, each step
  // applied at once. True when a step was made.
  bool Move(int direction, cOptionApplier& applier);
  // Puts the remembered value back and applies it.
  void Cancel(cOptionApplier& applier);
  // Keeps the value as it stands.
  void Confirm() { m_pValue = nullptr; }

  bool Editing() const { return m_pValue != nullptr; }
  int Kind() const { return m_nKind; }
  int SavedValue() const { return m_nSaved; }

 private:
  void Apply(cOptionApplier& applier) const;

  int m_nKind = -1;
  int32_t* m_pValue = nullptr;
  int32_t m_nSaved = 0;
  int m_nMinimum = 0;
  int m_nMaximum = 0;
};
