#pragma once
// The player's options of the game (user_data\Option.dat): the palette variant used in
// 8-bit colour, music on or off, the sound-effect volume level, the ranking registration
// mode and the fixed ranking name.
//
// File: version; u32 4, colour, music on, volume, registration mode; u32 1, the name.
#include <cstdint>
#include <string>

#include "project/ed_data.h"

constexpr const char* kOptionPath = "user_data\\Option.dat";

// The ranking registration modes.
enum RegistrationMode : int32_t {
  kRegisterManualEntered,  // F3, name entered
  kRegisterManualFixed,    // F3, the fixed name
  kRegisterAutoEntered,    // on leaving the result screen, name entered
  kRegisterAutoFixed,      // on leaving the result screen, the fixed name
};

// Ranking names hold at most this many characters (a double-byte one counts once).
constexpr int kRankingNameChars = 3;

class cOptionData : public cEdData {
 public:
  static constexpr int kMaxColour = 23;
  static constexpr int kMaxVolume = 10;

  cOptionData();
  void RegisterFields(int version) override;
  // The block, then every value brought into its range.
  void Read(std::FILE* file) override;

  // Reads the file into a fresh record and takes it only when it read whole; a missing
  // file leaves the values as they are. 1 on success.
  int LoadFile(const char* path = kOptionPath);
  // 1 on success; a failed write leaves a report line and the earlier file.
  int SaveFile(const char* path = kOptionPath);
  // Colour 0..23, music 0/1, volume 0..10, mode 0..3, the name cut to three characters.
  void Validate();

  int32_t m_nColour = 0;
  int32_t m_bBgm = 1;
  int32_t m_nVolume = 7;
  int32_t m_nRegistration = kRegisterManualEntered;
  std::string m_strName = "aaa";
};

// The sound-effect volume of a level 0..10 in hundredths of a decibel.
int32_t VolumeOfLevel(int level);

// Cuts a ranking name to kRankingNameChars characters without splitting a double-byte one.
void CutRankingName(std::string& name);

// The game's options, with the defaults until Option.dat is read.
cOptionData& OptionData();
