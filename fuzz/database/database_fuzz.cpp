// Reads arbitrary bytes as each of the ten database files. A file that loads must write
// back and load again to the same bytes; nothing may read or write outside a record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "project/database.h"
#include "project/record_list.h"

namespace {

std::string ReadAll(const char* path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path, "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

template <class Vec>
void RoundTrip(Vec& list) {
  list.clear();
  list.resize(2);
  if (!LoadList(list, "fuzz_input.dat")) return;
  if (!SaveList(list, "fuzz_first.dat")) std::abort();
  Vec again;
  if (!LoadList(again, "fuzz_first.dat")) std::abort();
  if (!SaveList(again, "fuzz_second.dat")) std::abort();
  if (ReadAll("fuzz_first.dat") != ReadAll("fuzz_second.dat")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen("fuzz_input.dat", "wb");
  if (!file) return 0;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);

  static cEdDatabase set;
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    set.ForEachList([](auto& list, int) { RoundTrip(list); });
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
