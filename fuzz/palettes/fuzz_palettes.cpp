// Reads arbitrary bytes as the common palette (data\CommonPalette.cpltx) and as a stage
// palette file (data\pltx\*.pltx). What loads keeps the empty entry 0 in every list (and
// the common palette an entry 1), and writes back and loads again to the same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/palette.h"
#include "project/stage.h"

using fuzz_support::Check;

namespace {

template <class T>
void CheckEntries(const cVector<T>& list, size_t minimum) {
  Check(list.size() >= minimum);
  Check(list.empty() || list[0].m_nGraphicNo == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The stage palette reader takes only a path.
  if (!fuzz_support::WriteInput(data, size)) return 0;
  auto loadStage = [](cEdStage& stage, const char* path) {
    return LoadStagePalette(stage, path, 0);
  };
  auto saveStage = [](cEdStage& stage, const char* path) { return SaveStagePalette(stage, path); };
  fuzz_support::AsEditorAndGame([&] {
    cEdCommonPalette palette;
    cPaletteScope scope(kPaletteCommon, palette.PaletteLists());
    if (fuzz_support::LoadBytes(palette, data, size)) {
      CheckEntries(palette.m_vBlock, 2);
      CheckEntries(palette.m_vChara, 2);
      CheckEntries(palette.m_vItem, 2);
      fuzz_support::CheckRoundTrip(palette);
    }
    cEdStage stage;
    if (loadStage(stage, fuzz_support::kInputPath)) {
      CheckEntries(stage.m_vPaletteBlock, 1);
      CheckEntries(stage.m_vPaletteChara, 1);
      CheckEntries(stage.m_vPaletteItem, 1);
      fuzz_support::CheckRoundTrip(stage, loadStage, saveStage);
    }
  });
  return 0;
}
