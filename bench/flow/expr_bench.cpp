// The evaluator alone: a "コードの実行" text of about a dozen words, with a parenthesis and
// a random draw, run over and over in a small world. The counter gives evaluations per
// millisecond. A text that a file may hold (the editor accepts 100 characters) can be far
// longer: "C1 = 0 + rand(1,1) + ..." with n terms shows how the time grows with its length
// (the complexity line of BM_RunCodeLong).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "game/flow/expr.h"
#include "tests/game/flow/expr_world.h"

namespace {

struct NullSink : cExprSink {
  void Error(const std::string&, bool) override {}
};

void Run(benchmark::State& state, const char* text) {
  ExprWorld world(1);
  NullSink sink;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(RunCode(text, world, sink));
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  state.counters["evaluations_per_ms"] =
      static_cast<double>(state.iterations()) / elapsed.count();
}

void BM_RunCode(benchmark::State& state) {
  Run(state, "C1 = (C2 + my.hp * 3) / 2 - rand(1,6) + tg.v1 % 7");
}
void BM_RunCodeFlat(benchmark::State& state) { Run(state, "C1 = C2 + hp * 3 / 2 - 5"); }

void BM_RunCodeLong(benchmark::State& state) {
  std::string text = "C1 = 0";
  for (int64_t i = 0; i < state.range(0); ++i) text += " + rand(1,1)";
  ExprWorld world(1);
  NullSink sink;
  for (auto _ : state) benchmark::DoNotOptimize(RunCode(text, world, sink));
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_RunCode);
BENCHMARK(BM_RunCodeFlat);
BENCHMARK(BM_RunCodeLong)->RangeMultiplier(4)->Range(1250, 20000)->Complexity();
BENCHMARK_MAIN();
