// Reads arbitrary bytes as each of the ten database files. A file that loads must write
// back and load again to the same bytes; nothing may read or write outside a record.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/database.h"

namespace {

template <class Vec>
void RoundTrip(Vec& list) {
  list.clear();
  list.resize(2);
  auto load = [](Vec& loaded, const char* path) { return LoadList(loaded, path); };
  auto save = [](Vec& loaded, const char* path) { return SaveList(loaded, path); };
  if (!load(list, fuzz_support::kInputPath)) return;
  fuzz_support::CheckRoundTrip(list, load, save);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_support::WriteInput(data, size)) return 0;
  static cEdDatabase set;
  fuzz_support::AsEditorAndGame([] { set.ForEachList([](auto& list, int) { RoundTrip(list); }); });
  return 0;
}
