// Reads arbitrary bytes as data\PrjOption.dat. What loads has default records that never
// inherit, and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/record_fuzz.h"
#include "project/prj_option.h"

using record_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!record_fuzz::WriteInput(data, size)) return 0;
  auto load = [](cEdPrjOption& options, const char* path) { return options.Load(path); };
  auto save = [](cEdPrjOption& options, const char* path) { return options.Save(path); };
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    cEdPrjOption options;
    if (!load(options, record_fuzz::kInputPath)) continue;
    for (uint8_t flag : options.m_DefChara.m_bbInherit) Check(flag == 0);
    record_fuzz::CheckRoundTrip(options, load, save);
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
