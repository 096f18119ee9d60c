#include "game/shell/boot_data.h"

#include "base/report.h"
#include "game/shell/system_ini.h"

void cBootData::RegisterFields(int version) {
  (void)version;
  ClearFields();
  AddField(m_nMode);
  AddField(m_bNoDialog);
}

int cBootData::LoadFile(const char* path) {
  cBootData fresh(*this);
  if (!fresh.Load(path)) return 0;
  *this = fresh;
  return 1;
}

int cBootData::SaveFile(const char* path) {
  if (Save(path)) return 1;
  WriteReport("「%s」の書き込みに失敗しました！", path);
  return 0;
}

bool ChooseDrawingPath(cSystemIni& settings, const char* bootPath,
                       const std::function<int(cBootData&)>& ask) {
  if (settings.m_nDirect3D < 2) return true;
  cBootData boot;
  boot.LoadFile(bootPath);
  if (!boot.m_bNoDialog && ask(boot) == 0) return false;
  settings.m_nDirect3D = boot.m_nMode == 1 ? 1 : 0;
  return true;
}
