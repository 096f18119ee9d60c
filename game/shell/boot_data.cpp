/*
 * Keeps the drawing-mode choice as a two-int record; at start-up ChooseDrawingPath reads it and
 * may ask the player before it overwrites the Direct3D setting.
 */
#include "game/shell/boot_data.h"

#include "game/records/record_file.h"
#include "game/shell/system_ini.h"

void cBootData::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nMode);
  AddField(m_bNoDialog);
}

int cBootData::LoadFile(const char* path) { return LoadWhole(*this, path); }

int cBootData::SaveFile(const char* path) { return SaveReported(*this, path); }

bool ChooseDrawingPath(cSystemIni& settings, const char* bootPath,
                       const std::function<int(cBootData&)>& ask) {
  if (settings.m_nDirect3D < 2) return true;
  cBootData boot;
  // The load result is ignored: without a readable file the construction values stay, which are
  // mode 1 with asking on.
  boot.LoadFile(bootPath);
  if (!boot.m_bNoDialog && ask(boot) == 0) return false;
  settings.m_nDirect3D = boot.m_nMode == 1 ? 1 : 0;
  return true;
}
