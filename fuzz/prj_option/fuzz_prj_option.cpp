// Reads arbitrary bytes as data\PrjOption.dat. What loads has default records that never
// inherit, and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/prj_option.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::AsEditorAndGame([&] {
    cEdPrjOption options;
    if (!fuzz_support::LoadBytes(options, data, size)) return;
    for (uint8_t flag : options.m_DefChara.m_bbInherit) Check(flag == 0);
    fuzz_support::CheckRoundTrip(options);
  });
  return 0;
}
