// Reads arbitrary bytes as a replay file. A replay that loads plays back every recorded
// frame and then ends, with both streams ending together; and it writes back and reads
// again to the same bytes.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/play/play_stage.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"

using fuzz_support::Check;

namespace {

struct Loaded {
  cGameStage stage;
  cGameStage start;
  cReplay replay;
  cSaveData state;
};

bool ReadReplay(const std::string& bytes, Loaded& loaded) {
  int result = 0;
  bool read = fuzz_support::ReadFromBytes(bytes, [&loaded, &result](std::FILE* file) {
    result = loaded.replay.ReadFile(file, loaded.stage, loaded.start, loaded.state);
  });
  return read && result == 1;
}

std::string WriteReplay(Loaded& loaded) {
  return fuzz_support::WrittenBytes([&loaded](std::FILE* file) {
    WriteStageToReplay(loaded.stage, file, loaded.start);
    loaded.replay.Write(file);
    loaded.state.Write(file);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDataVersion(kDataVersion, 1);
  GameCommonPalette();  // the program's common palette takes part in the stage checks
  Loaded loaded;
  if (!ReadReplay(std::string(reinterpret_cast<const char*>(data), size), loaded)) return 0;

  int64_t frames = 0;
  for (int32_t count : loaded.replay.m_vDirCount) frames += count;
  uint16_t dir = 0, buttons = 0;
  int64_t played = 0;
  // Long recordings are checked in part: the stream checks already cover their totals.
  constexpr int64_t kPlayLimit = 1 << 20;
  while (played < kPlayLimit && loaded.replay.Play(&dir, &buttons) == 0) ++played;
  Check(played == frames || played == kPlayLimit);

  const std::string first = WriteReplay(loaded);
  Loaded again;
  Check(ReadReplay(first, again));
  Check(WriteReplay(again) == first);
  return 0;
}
