/*
 * Backs the options screen: maps each option kind to its member of the option record and its
 * range, steps values round that range and formats them for display. cOptionEditor holds a pointer
 * into the record between Begin and Cancel; Begin clamps and remembers the value, Move steps it
 * and pushes colour and volume changes to the applier at once, and Cancel restores the remembered
 * value.
 */
#include "game/shell/options_logic.h"

#include <algorithm>

#include "game/records/option_data.h"
#include "game/shell/title_menu.h"
#include "project/system_data.h"

namespace {

constexpr int kUp = 4;
constexpr int kDown = 8;

}  // namespace

std::vector<int> OptionItemKinds(const cEdSystem& system) {
  return ShownMenuKinds(system.m_vOptionMenu, kOptionKinds);
}

// Only the four numeric kinds have a member; the name and any other kind give null, so Begin
// refuses them.
int32_t* OptionMember(cOptionData& options, int kind) {
  switch (kind) {
    case kOptionColour:
      return &options.m_nColour;
    case kOptionMusic:
      return &options.m_bBgm;
    case kOptionVolume:
      return &options.m_nVolume;
    case kOptionRegistration:
      return &options.m_nRegistration;
    default:
      return nullptr;
  }
}

int OptionMaximum(int kind) {
  switch (kind) {
    case kOptionColour:
      return cOptionData::kMaxColour;
    case kOptionMusic:
      return 1;
    case kOptionVolume:
      return cOptionData::kMaxVolume;
    case kOptionRegistration:
      return kRegisterAutoFixed;
    default:
      return 0;
  }
}

// Wraps at both ends after clamping: with range 0 to 3, stepping up from 3 gives 0 and down from 0
// gives 3; a step of 0 returns the clamped value.
int StepOptionValue(int value, int step, int minimum, int maximum) {
  value = std::clamp(value, minimum, maximum);
  if (step > 0) return value >= maximum ? minimum : value + 1;
  if (step < 0) return value <= minimum ? maximum : value - 1;
  return value;
}

std::string OptionValueText(const cOptionData& options, const cEdSystem& system, int kind) {
  switch (kind) {
    case kOptionColour:
      return std::to_string(options.m_nColour);
    case kOptionMusic:
      return options.m_bBgm ? "ON" : "OFF";
    case kOptionVolume:
      return std::to_string(options.m_nVolume);
    case kOptionRegistration: {
      // A project with fewer registration words shows nothing for the missing ones.
      const int mode = options.m_nRegistration;
      if (mode < 0 || static_cast<size_t>(mode) >= system.m_vstrRankingKind.size()) return "";
      return system.m_vstrRankingKind[mode];
    }
    case kOptionName:
      return options.m_strName;
    default:
      return "";
  }
}

bool cOptionEditor::Begin(cOptionData& options, int kind) {
  int32_t* value = OptionMember(options, kind);
  if (!value) return false;
  m_nKind = kind;
  m_pValue = value;
  m_nMinimum = 0;
  m_nMaximum = OptionMaximum(kind);
  // A value outside its range (the record is kept in range, but the screen must not
  // index a table with anything else) is edited from its nearest end.
  *m_pValue = std::clamp<int32_t>(*m_pValue, m_nMinimum, m_nMaximum);
  m_nSaved = *m_pValue;
  return true;
}

bool cOptionEditor::Move(int direction, cOptionApplier& applier) {
  if (!m_pValue) return false;
  bool moved = false;
  // Both bits set step up then down, leaving the value where it was but applying twice.
  if (direction & kUp) {
    *m_pValue = StepOptionValue(*m_pValue, 1, m_nMinimum, m_nMaximum);
    Apply(applier);
    moved = true;
  }
  if (direction & kDown) {
    *m_pValue = StepOptionValue(*m_pValue, -1, m_nMinimum, m_nMaximum);
    Apply(applier);
    moved = true;
  }
  return moved;
}

void cOptionEditor::Cancel(cOptionApplier& applier) {
  if (!m_pValue) return;
  *m_pValue = m_nSaved;
  Apply(applier);
  // Clearing the pointer makes later Move and Cancel calls do nothing until the next Begin.
  m_pValue = nullptr;
}

void cOptionEditor::Apply(cOptionApplier& applier) const {
  if (m_nKind == kOptionColour) applier.ApplyColour(*m_pValue);
  if (m_nKind == kOptionVolume) applier.ApplyVolume(*m_pValue);
}
