// Reads arbitrary bytes as user_data\Option.dat. What loads holds every value in its
// range and writes back and reads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/records/option_data.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cOptionData options;
  if (!fuzz_support::LoadBytes(options, data, size)) {
    return 0;
  }
  Check(options.m_nColour >= 0 && options.m_nColour <= cOptionData::kMaxColour);
  Check(options.m_bBgm == 0 || options.m_bBgm == 1);
  Check(options.m_nVolume >= 0 && options.m_nVolume <= cOptionData::kMaxVolume);
  Check(options.m_nRegistration >= kRegisterManualEntered &&
        options.m_nRegistration <= kRegisterAutoFixed);
  Check(options.m_strName.size() <= 2 * kRankingNameChars);
  fuzz_support::CheckRoundTrip(options);
  return 0;
}
