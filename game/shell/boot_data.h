#pragma once
// user_data\Boot.dat: the drawing path the player chose in the drawing-mode dialog, and
// whether the dialog is asked again. Written only by the dialog's start button.
//
// File: version; u32 2, mode, do not ask again; u32 0 (no strings). 20 bytes.
#include <cstdint>
#include <functional>

#include "project/ed_data.h"

class cSystemIni;

constexpr const char* kBootPath = "user_data\\Boot.dat";

class cBootData : public cEdData {
 public:
  void RegisterFields(int version) override;

  // Reads the file into a fresh record and takes it only when it read whole; a missing
  // or broken file leaves the values as they are. 1 on success.
  int LoadFile(const char* path = kBootPath);
  // 1 on success; a failed write leaves a report line and the earlier file.
  int SaveFile(const char* path = kBootPath);

  int32_t m_nMode = 1;       // 1 Direct3D, 0 DirectDraw
  int32_t m_bNoDialog = 0;   // non-zero: the start-up uses the mode without asking
};

// The start-up's choice of the drawing path when "Direct3D" is 2 or more: Boot.dat read
// over a record of construction values, then, unless it says not to ask, ask(record)
// (the drawing-mode dialog: 0 for cancel, else the record holds the choice). False when
// the player cancelled; "Direct3D" is then left as it was. Otherwise "Direct3D" becomes 1
// for mode 1 and 0 for any other mode. Settings below 2 are kept and nothing is asked.
bool ChooseDrawingPath(cSystemIni& settings, const char* bootPath,
                       const std::function<int(cBootData&)>& ask);
