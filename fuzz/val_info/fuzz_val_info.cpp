// Reads arbitrary bytes as data\GValInfo.dat, as the editor and as the game. A failed load
// leaves the list as it was; a list that loads must write back and load again to the
// same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/val_info.h"

using fuzz_support::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz_support::WriteInput(data, size)) return 0;
  auto load = [](cVector<cEdValInfo>& list, const char* path) { return LoadValInfo(list, path); };
  auto save = [](cVector<cEdValInfo>& list, const char* path) { return SaveValInfo(list, path); };
  fuzz_support::AsEditorAndGame([&] {
    cVector<cEdValInfo> names(3);
    names[1].m_strName = "before";
    if (load(names, fuzz_support::kInputPath)) {
      fuzz_support::CheckRoundTrip(names, load, save);
    } else {
      Check(names.size() == 3 && names[1].m_strName == "before");
    }
  });
  return 0;
}
