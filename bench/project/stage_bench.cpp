// Saving and loading the largest stage (512 × 512 cells, a block, a character and an
// item in every cell) through the stage file format, next to a raw write and read of the
// same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/project/raw_file.h"
#include "project/stage.h"

namespace {

const char* const kStagePath = "bench_stage.stgx_690";
const char* const kRawPath = "bench_stage_raw.dat";

// The largest stage the file allows, every cell filled; made once.
cEdStage& FullStage() {
  static cEdStage* stage = [] {
    static cEdStage full;
    full.SetSize(kMaxStageSize, kMaxStageSize, 0, 0);
    for (int y = 0; y < full.m_nHeight; ++y) {
      for (int x = 0; x < full.m_nWidth; ++x) {
        int cell = full.CellIndex(x, y);
        full.m_vBlock[cell].m_nGraphicNo = static_cast<int16_t>(1 + (x + y) % 40);
        full.m_vChara[cell].m_nGraphicNo = static_cast<int16_t>(1 + x % 12);
        full.m_vItem[cell].m_nGraphicNo = static_cast<int16_t>(1 + y % 20);
      }
    }
    return &full;
  }();
  return *stage;
}

void BM_StageSave(benchmark::State& state) {
  cEdStage& stage = FullStage();
  for (auto _ : state) benchmark::DoNotOptimize(stage.Save(kStagePath));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(RawRead(kStagePath).size()));
}

void BM_StageRawWrite(benchmark::State& state) {
  FullStage().Save(kStagePath);
  std::string bytes = RawRead(kStagePath);
  for (auto _ : state) {
    RawWrite(kRawPath, bytes);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_StageLoad(benchmark::State& state) {
  FullStage().Save(kStagePath);
  for (auto _ : state) {
    cEdStage stage;
    benchmark::DoNotOptimize(stage.Load(kStagePath));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(RawRead(kStagePath).size()));
}

void BM_StageRawRead(benchmark::State& state) {
  FullStage().Save(kStagePath);
  for (auto _ : state) benchmark::DoNotOptimize(RawRead(kStagePath));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(RawRead(kStagePath).size()));
}

BENCHMARK(BM_StageSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageRawWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageRawRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
