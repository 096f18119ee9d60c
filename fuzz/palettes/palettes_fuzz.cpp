// Reads arbitrary bytes as the common palette (data\CommonPalette.cpltx) and as a stage
// palette file (data\pltx\*.pltx). What loads keeps the empty entry 0 in every list (and
// the common palette an entry 1), and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/record_fuzz.h"
#include "project/palette.h"
#include "project/stage.h"

using record_fuzz::Check;

namespace {

template <class T>
void CheckEntries(const cVector<T>& list, size_t minimum) {
  Check(list.size() >= minimum);
  Check(list.empty() || list[0].m_nGraphicNo == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!record_fuzz::WriteInput(data, size)) return 0;
  auto loadCommon = [](cEdCommonPalette& palette, const char* path) { return palette.Load(path); };
  auto saveCommon = [](cEdCommonPalette& palette, const char* path) { return palette.Save(path); };
  auto loadStage = [](cEdStage& stage, const char* path) {
    return LoadStagePalette(stage, path, 0);
  };
  auto saveStage = [](cEdStage& stage, const char* path) { return SaveStagePalette(stage, path); };
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    cEdCommonPalette palette;
    cPaletteScope scope(kPaletteCommon, palette.PaletteLists());
    if (loadCommon(palette, record_fuzz::kInputPath)) {
      CheckEntries(palette.m_vBlock, 2);
      CheckEntries(palette.m_vChara, 2);
      CheckEntries(palette.m_vItem, 2);
      record_fuzz::CheckRoundTrip(palette, loadCommon, saveCommon);
    }
    cEdStage stage;
    if (loadStage(stage, record_fuzz::kInputPath)) {
      CheckEntries(stage.m_vPaletteBlock, 1);
      CheckEntries(stage.m_vPaletteChara, 1);
      CheckEntries(stage.m_vPaletteItem, 1);
      record_fuzz::CheckRoundTrip(stage, loadStage, saveStage);
    }
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
