// Reads arbitrary bytes as data\GValInfo.dat, as the editor and as the game. A failed load
// leaves the list as it was; a list that loads must write back and load again to the
// same bytes.
#include <cstdint>

#include "fuzz/record_fuzz.h"
#include "project/val_info.h"

using record_fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!record_fuzz::WriteInput(data, size)) return 0;
  auto load = [](cVector<cEdValInfo>& list, const char* path) { return LoadValInfo(list, path); };
  auto save = [](cVector<cEdValInfo>& list, const char* path) { return SaveValInfo(list, path); };
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    cVector<cEdValInfo> names(3);
    names[1].m_strName = "before";
    if (load(names, record_fuzz::kInputPath)) {
      record_fuzz::CheckRoundTrip(names, load, save);
    } else {
      Check(names.size() == 3 && names[1].m_strName == "before");
    }
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
