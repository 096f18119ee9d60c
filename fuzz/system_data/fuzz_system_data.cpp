// Reads arbitrary bytes as data\System.dat. What loads has every fixed list at its full
// length and a font of the font list, and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/system_data.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::AsEditorAndGame([&] {
    cEdSystem system;
    if (!fuzz_support::LoadBytes(system, data, size)) return;
    Check(system.m_vbStock.size() >= kStockTargets);
    Check(system.m_vbResetAfterDeath.size() >= kStockTargets);
    Check(system.m_vStatusItem.size() >= kStatusItems);
    Check(system.m_vRanking.size() >= kPlayModes && system.m_vnLives.size() >= kPlayModes);
    Check(system.m_vstrWord.size() >= kSystemWords);
    Check(system.m_vstrSound.size() >= kSystemSounds);
    Check(system.m_vIniItem.size() >= kIniItems);
    Check(system.m_nFont >= 0 && system.m_nFont < 122);
    fuzz_support::CheckRoundTrip(system);
  });
  return 0;
}
