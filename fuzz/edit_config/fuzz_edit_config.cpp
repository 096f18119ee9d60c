// Reads arbitrary bytes as e_data\EditConfig.dat. Whatever the input, every window
// placement lies on the screen and the palettes' shown flags are linked; a configuration
// that loads must write back and load again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/edit_config.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 0);
  cEdEditConfig config;
  bool loaded = fuzz_support::LoadBytes(config, data, size);
  int32_t width = 0;
  int32_t height = 0;
  FullScreenSize(&width, &height);
  for (const cEdWndPos& placement : config.m_aWndPos) {
    Check(placement.m_nX >= 0 && placement.m_nX <= width);
    Check(placement.m_nY >= 0 && placement.m_nY <= height);
  }
  if (loaded) {
    const cEdWndPos* p = config.m_aWndPos;
    Check(p[3].m_bShown == p[1].m_bShown && p[5].m_bShown == p[1].m_bShown);
    Check(p[4].m_bShown == p[2].m_bShown && p[6].m_bShown == p[2].m_bShown);
    Check(config.m_strOldText.empty());
    fuzz_support::CheckRoundTrip(config);
  }
  return 0;
}
