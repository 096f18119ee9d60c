// Reads arbitrary bytes as a ranking file. What loads has exactly five lists of twenty
// places, takes results without fault, and writes back and reads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "game/records/ranking.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cRanking ranking;
  if (!fuzz_support::LoadBytes(ranking, data, size)) {
    return 0;
  }
  Check(ranking.m_vList.size() == kRankItemCount);
  for (cRankingList& list : ranking.m_vList) {
    Check(list.m_vEntry.size() == kRankingPlaces);
    list.Insert("abc", 12345);
    Check(list.m_vEntry.size() == kRankingPlaces);
  }
  fuzz_support::CheckRoundTrip(ranking);
  return 0;
}
