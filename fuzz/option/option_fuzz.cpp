// Reads arbitrary bytes as user_data\Option.dat. What loads holds every value in its
// range and writes back and reads again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/memory_records.h"
#include "game/shell/option_data.h"

using memory_records::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cOptionData options;
  if (!memory_records::ReadRecord(std::string(reinterpret_cast<const char*>(data), size),
                                  options)) {
    return 0;
  }
  Check(options.m_nColour >= 0 && options.m_nColour <= cOptionData::kMaxColour);
  Check(options.m_bBgm == 0 || options.m_bBgm == 1);
  Check(options.m_nVolume >= 0 && options.m_nVolume <= cOptionData::kMaxVolume);
  Check(options.m_nRegistration >= kRegisterManualEntered &&
        options.m_nRegistration <= kRegisterAutoFixed);
  Check(options.m_strName.size() <= 2 * kRankingNameChars);
  memory_records::CheckRoundTrip(options);
  return 0;
}
