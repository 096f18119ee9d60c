// Reads arbitrary bytes as one of the ten database files. The first input byte chooses
// the file (its value mod 10, in the order of the database set) and whether it is read
// as the game reads it (carriage returns stripped: the byte's tens digit is odd); the
// rest is the file. A list that loads must write back and load again to the same bytes.
#include <cstdint>
#include <type_traits>

#include "fuzz/record_fuzz.h"
#include "project/database.h"
#include "project/record_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int kind = data[0] % kDatabaseFiles;
  const int stripCR = (data[0] / kDatabaseFiles) % 2;
  if (!record_fuzz::WriteInput(data + 1, size - 1)) return 0;
  SetDataVersion(kDataVersion, stripCR);
  static cEdDatabase set;
  set.ForEachList([kind](auto& list, int file) {
    if (file != kind) return;
    using List = std::decay_t<decltype(list)>;
    auto load = [](List& l, const char* path) { return LoadList(l, path); };
    auto save = [](List& l, const char* path) { return SaveList(l, path); };
    list.assign(2, typename List::value_type());
    if (load(list, record_fuzz::kInputPath)) record_fuzz::CheckRoundTrip(list, load, save);
  });
  SetDataVersion(kDataVersion, 0);
  return 0;
}
