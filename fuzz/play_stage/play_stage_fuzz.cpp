// Reads arbitrary bytes as the game reads a stage file. Whatever the input, a stage that
// loads is one play can use (a size it can have, settings in range, stage palette lists
// of at least two entries with the empty entry 0, five ranking items), and it writes
// back and reads again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/play/play_stage.h"

using fuzz_support::Check;

namespace {

bool ReadStage(const std::string& bytes, cGameStage& stage) {
  return fuzz_support::ReadFileImage(bytes, [&stage](std::FILE* file) { stage.Read(file); });
}

std::string WriteStage(cGameStage& stage) {
  return fuzz_support::FileBytesOf([&stage](std::FILE* file) { stage.Write(file); });
}

template <class T>
void CheckPalette(const cVector<T>& list) {
  Check(list.size() >= 2);
  Check(list[0].m_nGraphicNo == 0);
}

void CheckPlayable(const cGameStage& stage) {
  Check(stage.m_nWidth >= 1 && stage.m_nWidth <= kMaxStageSize);
  Check(stage.m_nHeight >= 1 && stage.m_nHeight <= kMaxStageSize);
  Check(stage.m_nFps >= 30 && stage.m_nFps <= 120);
  Check(stage.m_nHitLevel >= 1 && stage.m_nHitLevel <= 19);
  Check(stage.m_nSubSteps >= 1 && stage.m_nSubSteps <= 10);
  Check(stage.m_dGravity >= 0.1 && stage.m_dGravity <= 1.0);
  Check(stage.m_nLimitLeft >= 0 && stage.m_nLimitTop >= 0);
  Check(stage.m_vnRanking.size() >= 5);
  Check(stage.m_vParam.size() == kStageParamCount);
  CheckPalette(stage.m_vPaletteBlock);
  CheckPalette(stage.m_vPaletteChara);
  CheckPalette(stage.m_vPaletteItem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameCommonPalette();  // the program's common palette takes part in the checks
  const std::string input(reinterpret_cast<const char*>(data), size);
  cGameStage stage;
  if (!ReadStage(input, stage)) return 0;
  CheckPlayable(stage);
  const std::string first = WriteStage(stage);
  cGameStage again;
  Check(ReadStage(first, again));
  Check(WriteStage(again) == first);
  return 0;
}
