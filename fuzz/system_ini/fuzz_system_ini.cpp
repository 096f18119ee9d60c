// Reads arbitrary bytes as System.ini over a new project's defaults. A stage name taken
// from the file has 2 to 259 characters; the screen mode chosen from the settings is
// either refused with a text or a depth the display can run.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/shell/screen_mode.h"
#include "game/shell/system_ini.h"
#include "project/system_data.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const cEdSystem system;
  // A copy of exactly the input's size, so that the sanitizer sees any read past it.
  std::vector<char> copy(data, data + size);
  std::FILE* file = size ? fmemopen(copy.data(), copy.size(), "rb") : std::tmpfile();
  Check(file != nullptr);
  cSystemIni settings;
  SetSystemIniDefaults(settings, system.m_vIniItem);
  ReadSystemIni(file, settings, system.m_vIniItem);
  std::fclose(file);
  Check(settings.m_strFreeStage.empty() ||
        (settings.m_strFreeStage.size() >= kFreeStageMin &&
         settings.m_strFreeStage.size() <= kFreeStageMax));

  for (int direct3d = 0; direct3d < 2; ++direct3d) {
    for (int desktop : {16, 24, 32}) {
      cSystemIni decided = settings;
      decided.m_nDirect3D = direct3d;
      ScreenMode mode = DecideScreenMode(decided, desktop, desktop != 24, system, 5);
      Check(mode.ok == mode.error.empty());
      if (mode.ok) {
        Check(mode.depth == 8 || mode.depth == 16 || mode.depth == 32);
        Check(!mode.windowMode || mode.depth == desktop);
      }
      if (mode.depth == 8) Check(mode.videoStretch == 0);
    }
  }
  return 0;
}
