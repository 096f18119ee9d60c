// Reads arbitrary bytes as a ranking file. What loads has exactly five lists of twenty
// places, takes results without fault, and writes back and reads again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/shell/ranking.h"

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
  cRanking ranking;
  if (!ReadRecord(std::string(reinterpret_cast<const char*>(data), size),
                                  ranking)) {
    return 0;
  }
  Check(ranking.m_vList.size() == kRankItemCount);
  for (cRankingList& list : ranking.m_vList) {
    Check(list.m_vEntry.size() == kRankingPlaces);
    list.Insert("abc", 12345);
    Check(list.m_vEntry.size() == kRankingPlaces);
  }
  CheckRoundTrip(ranking);
  return 0;
}
