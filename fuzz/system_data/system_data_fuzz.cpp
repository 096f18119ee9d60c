// Reads arbitrary bytes as data\System.dat. What loads has every fixed list at its full
// length and a font of the font list, and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/record_fuzz.h"
#include "project/system_data.h"

using record_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!record_fuzz::WriteInput(data, size)) return 0;
  auto load = [](cEdSystem& system, const char* path) { return system.Load(path); };
  auto save = [](cEdSystem& system, const char* path) { return system.Save(path); };
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    cEdSystem system;
    if (!load(system, record_fuzz::kInputPath)) continue;
    Check(system.m_vbStock.size() >= kStockTargets);
    Check(system.m_vbResetAfterDeath.size() >= kStockTargets);
    Check(system.m_vStatusItem.size() >= kStatusItems);
    Check(system.m_vRanking.size() >= kPlayModes && system.m_vnLives.size() >= kPlayModes);
    Check(system.m_vstrWord.size() >= kSystemWords);
    Check(system.m_vstrSound.size() >= kSystemSounds);
    Check(system.m_vIniItem.size() >= kIniItems);
    Check(system.m_nFont >= 0 && system.m_nFont < 122);
    record_fuzz::CheckRoundTrip(system, load, save);
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
