// Reads arbitrary bytes as the game reads a stage file. Whatever the input, a stage that
// loads is one play can use (a size it can have, settings in range, stage palette lists
// of at least two entries with the empty entry 0, five ranking items), and it writes
// back and reads again to the same bytes.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "fuzz/stage_checks.h"
#include "game/play/play_stage.h"

using fuzz_support::Check;

namespace {

bool ReadStage(const std::string& bytes, cGameStage& stage) {
  return fuzz_support::ReadFromBytes(bytes, [&stage](std::FILE* file) { stage.Read(file); });
}

std::string WriteStage(cGameStage& stage) {
  return fuzz_support::WrittenBytes([&stage](std::FILE* file) { stage.Write(file); });
}

void CheckPlayable(const cGameStage& stage) {
  fuzz_support::CheckStageSettings(stage);
  Check(stage.m_nSubSteps <= 10);
  Check(stage.m_dGravity >= 0.1 && stage.m_dGravity <= 1.0);
  Check(stage.m_nLimitLeft >= 0 && stage.m_nLimitTop >= 0);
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
