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

// Inputs that name stages above 16 × 16 cells are left to the unit tests: the time of
// an input grows with its grids (every cell of every kind is made, read, checked and
// written twice), up to seconds for 512 × 512 cells under the sanitizers, and the grid's
// size is all that differs. The seed stages have 6 × 4 cells.
constexpr int64_t kLargestFuzzedStage = 16 * 16;

int32_t FieldAt(const uint8_t* data, size_t offset) {
  int32_t value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

// What each input is read into: a default stage without its grids. Reading makes the
// grids from the size it reads, so the default grid of 20 × 15 cells, whose making took
// most of the time of an input, would only be thrown away.
const cEdStage& FreshStage() {
  static const cEdStage fresh = [] {
    cEdStage stage;
    stage.m_vBlock.clear();
    stage.m_vChara.clear();
    stage.m_vItem.clear();
    return stage;
  }();
  return fresh;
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
  // The check of a stage file's end marker, on the file as FileOpenRead leaves it.
  fuzz_support::ReadFromBytes(data, size, [](std::FILE* file) { IsBrokenStageStream(file); });
  fuzz_support::AsEditorAndGame([&] {
    cEdStage stage = FreshStage();
    if (!fuzz_support::LoadBytes(stage, data, size)) return;
    CheckConsistent(stage);
    fuzz_support::CheckRoundTripInto(stage, FreshStage());
  });
  return 0;
}
