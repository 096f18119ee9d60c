// Reads arbitrary bytes as a stage file, as the editor does. Whatever the input, a stage
// that loads is consistent (a size it can have, grids of pitch × height cells, a stage
// palette whose lists hold the empty entry 0 and an entry 1, five ranking items, a frame
// rate and hit-test level play can use) and writes back and loads again to the same bytes.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "fuzz/stage_checks.h"
#include "project/palette.h"
#include "project/stage.h"
#include "project/stage_file.h"

using fuzz_support::Check;

namespace {

// Inputs that name stages above 64 × 64 cells are left to the unit tests: making and
// checking a grid of up to 512 × 512 cells of every kind takes seconds under the
// sanitizers, and the grid's size is all that differs.
constexpr int64_t kLargestFuzzedStage = 64 * 64;

int32_t FieldAt(const uint8_t* data, size_t offset) {
  int32_t value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

void CheckConsistent(const cEdStage& stage) {
  fuzz_support::CheckStageSettings(stage);
  Check(stage.m_nPitch == (1 << stage.m_nShift) && stage.m_nPitch >= stage.m_nWidth);
  const size_t cells = static_cast<size_t>(stage.m_nPitch) * stage.m_nHeight;
  Check(stage.m_vBlock.size() == cells && stage.m_vChara.size() == cells &&
        stage.m_vItem.size() == cells);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 24 &&
      static_cast<int64_t>(FieldAt(data, 8)) * FieldAt(data, 20) > kLargestFuzzedStage) {
    return 0;
  }
  CommonPalette();  // the program's common palette takes part in the inheritance
  // The check of a stage file's end marker takes only a path.
  if (!fuzz_support::WriteInput(data, size)) return 0;
  IsBrokenStageFile(fuzz_support::kInputPath);
  fuzz_support::AsEditorAndGame([&] {
    cEdStage stage;
    if (!fuzz_support::LoadBytes(stage, data, size)) return;
    CheckConsistent(stage);
    fuzz_support::CheckRoundTrip(stage);
  });
  return 0;
}
