// Reads arbitrary bytes as a ranking file. What loads has exactly five lists of twenty
// places, takes results without fault, and writes back and reads again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/memory_records.h"
#include "game/shell/ranking.h"

using memory_records::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  cRanking ranking;
  if (!memory_records::ReadRecord(std::string(reinterpret_cast<const char*>(data), size),
                                  ranking)) {
    return 0;
  }
  Check(ranking.m_vList.size() == kRankItemCount);
  for (cRankingList& list : ranking.m_vList) {
    Check(list.m_vEntry.size() == kRankingPlaces);
    list.Insert("abc", 12345);
    Check(list.m_vEntry.size() == kRankingPlaces);
  }
  memory_records::CheckRoundTrip(ranking);
  return 0;
}
