/*
 * Serialises the player's options as a field-registered record and keeps the one instance the
 * program uses. RegisterFields fixes the order of the values in the file. Read runs the base read
 * and then Validate, so values that are out of range in a file are clamped back into range.
 * Loading goes through LoadWhole and saving through SaveReported.
 */
#include "game/records/option_data.h"

#include <algorithm>

#include "base/sjis.h"
#include "game/records/record_file.h"

cOptionData::cOptionData() = default;

void cOptionData::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nColour);
  AddField(m_bBgm);
  AddField(m_nVolume);
  AddField(m_nRegistration);
  AddString(m_strName);
}

void cOptionData::Read(std::FILE* file) {
  cEdData::Read(file);
  Validate();
}

void cOptionData::Validate() {
  m_nColour = std::clamp(m_nColour, 0, kMaxColour);
  // Any nonzero music flag becomes exactly 1.
  m_bBgm = m_bBgm ? 1 : 0;
  m_nVolume = std::clamp(m_nVolume, 0, kMaxVolume);
  m_nRegistration = std::clamp<int32_t>(m_nRegistration, kRegisterManualEntered,
                                        kRegisterAutoFixed);
  CutRankingName(m_strName);
}

int cOptionData::LoadFile(const char* path) { return LoadWhole(*this, path); }

int cOptionData::SaveFile(const char* path) { return SaveReported(*this, path); }

int32_t VolumeOfLevel(int level) {
  static const int32_t kVolume[cOptionData::kMaxVolume + 1] = {
      -10000, -3000, -2000, -1300, -800, -500, -300, -150, -80, -30, 0};
  // Out-of-range levels are clamped before indexing: level 15 reads entry 10 (0), and level -2
  // reads entry 0 (-10000).
  return kVolume[std::clamp(level, 0, cOptionData::kMaxVolume)];
}

void CutRankingName(std::string& name) {
  size_t at = 0;
  // Walks at most kRankingNameChars characters, stepping two bytes over a Shift-JIS pair. The at +
  // 1 check keeps a lone lead byte at the end from being read as a pair. Example: "ab", then a
  // pair, then "c" stops after 3 characters with at = 4, so the name keeps 4 bytes.
  for (int chars = 0; at < name.size() && chars < kRankingNameChars; ++chars) {
    at += (at + 1 < name.size() && IsSjisPair(name.c_str() + at)) ? 2 : 1;
  }
  name.resize(at);
}

cOptionData& OptionData() {
  static cOptionData options;
  return options;
}
