// Reads arbitrary bytes as a save slot. What loads has the fixed lengths the screens
// index (25 carry-over marks, 1000 world flags, 256 common variables), values the screens
// use as indexes in range, and writes back and reads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/records/save_data.h"
#include "project/stage.h"
#include "project/system_data.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cSaveData state;
  if (!fuzz_support::LoadBytes(state, data, size)) {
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
  fuzz_support::CheckRoundTrip(state);
  return 0;
}
