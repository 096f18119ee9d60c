// Reads arbitrary bytes as user_data\Option.dat. What loads holds every value in its
// range and writes back and reads again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/shell/option_data.h"

using fuzz_support::Check;

namespace {

// A record read from a file image in memory; false when it is refused.
template <class T>
bool ReadRecord(const std::string& bytes, T& record) {
  return fuzz_support::ReadFromBytes(bytes, [&record](std::FILE* file) { record.Read(file); });
}

// What loads writes back, reads again into a fresh record and writes the same bytes.
template <class T>
void CheckRoundTrip(T& loaded) {
  auto bytesOf = [](T& record) {
    return fuzz_support::WrittenBytes([&record](std::FILE* file) { record.Write(file); });
  };
  const std::string first = bytesOf(loaded);
  T again;
  Check(ReadRecord(first, again));
  Check(bytesOf(again) == first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cOptionData options;
  if (!ReadRecord(std::string(reinterpret_cast<const char*>(data), size),
                                  options)) {
    return 0;
  }
  Check(options.m_nColour >= 0 && options.m_nColour <= cOptionData::kMaxColour);
  Check(options.m_bBgm == 0 || options.m_bBgm == 1);
  Check(options.m_nVolume >= 0 && options.m_nVolume <= cOptionData::kMaxVolume);
  Check(options.m_nRegistration >= kRegisterManualEntered &&
        options.m_nRegistration <= kRegisterAutoFixed);
  Check(options.m_strName.size() <= 2 * kRankingNameChars);
  CheckRoundTrip(options);
  return 0;
}
