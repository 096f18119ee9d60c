// Reads arbitrary bytes as data\GValInfo.dat, as the editor and as the game. A failed load
// leaves the list as it was; a list that loads must write back and load again to the
// same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/val_info.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader takes only a path; the round trip (a plain list file) runs in memory.
  if (!fuzz_support::WriteInput(data, size)) return 0;
  fuzz_support::AsEditorAndGame([&] {
    cVector<cEdValInfo> names(3);
    names[1].m_strName = "before";
    if (LoadValInfo(names, fuzz_support::kInputPath)) {
      fuzz_support::CheckListRoundTrip(names);
    } else {
      Check(names.size() == 3 && names[1].m_strName == "before");
    }
  });
  return 0;
}
