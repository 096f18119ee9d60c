// Reads arbitrary bytes as data\PrjOption.dat. What loads has default records that never
// inherit, and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/prj_option.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_support::WriteInput(data, size)) return 0;
  fuzz_support::AsEditorAndGame([] {
    cEdPrjOption options;
    if (!options.Load(fuzz_support::kInputPath)) return;
    for (uint8_t flag : options.m_DefChara.m_bbInherit) Check(flag == 0);
    fuzz_support::CheckRoundTrip(options);
  });
  return 0;
}
