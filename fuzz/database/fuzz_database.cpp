// Reads arbitrary bytes as each of the ten database files. A file that loads must write
// back and load again to the same bytes; nothing may read or write outside a record.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/database.h"

namespace {

template <class Vec>
void RoundTrip(Vec& list, const uint8_t* data, size_t size) {
  list.clear();
  list.resize(2);
  if (!fuzz_support::ReadListBytes(data, size, list)) return;
  fuzz_support::CheckListRoundTrip(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static cEdDatabase set;
  fuzz_support::AsEditorAndGame(
      [&] { set.ForEachList([&](auto& list, int) { RoundTrip(list, data, size); }); });
  return 0;
}
