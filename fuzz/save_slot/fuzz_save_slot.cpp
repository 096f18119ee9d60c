// Reads arbitrary bytes as a save slot. What loads has the fixed lengths the screens
// index (25 carry-over marks, 1000 world flags, 256 common variables), values the screens
// use as indexes in range, and writes back and reads again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/shell/save_data.h"
#include "project/stage.h"
#include "project/system_data.h"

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
  cSaveData state;
  if (!ReadRecord(std::string(reinterpret_cast<const char*>(data), size),
                                  state)) {
    return 0;
  }
  Check(state.m_vnCarryMark.size() == kCarryKinds);
  Check(state.m_vnWorldClear.size() == kWorldFlags);
  Check(state.m_vnCommonVar.size() == kCommonVars);
  Check(state.m_nLastSlot >= -1 && state.m_nLastSlot < kSaveSlots);
  Check(state.m_nLastSlot >= 0 || state.m_bAutoSave == 0);
  Check(state.m_nRankingSel >= 0 && state.m_nRankingSel < kRankItemCount);
  Check(state.m_nUnlocked >= 1);
  Check(static_cast<int>(state.m_vChallenge.size()) == SystemData().m_nChallengeWorlds);
  Check(state.m_pCurrentPage == nullptr);
  CheckRoundTrip(state);
  return 0;
}
