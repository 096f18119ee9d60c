// The evaluator alone: a "コードの実行" text of about a dozen words, with a parenthesis and
// a random draw, run over and over in a small world. The counter gives evaluations per
// millisecond.
#include <benchmark/benchmark.h>

#include "game/flow/expr.h"
#include "tests/game/flow/expr_world.h"

namespace {

struct NullSink : cExprSink {
  void Error(const std::string&, bool) override {}
};

void Run(benchmark::State& state, const char* text) {
  ExprWorld world(1);
  NullSink sink;
  for (auto _ : state) benchmark::DoNotOptimize(RunCode(text, world, sink));
  state.counters["evaluations/ms"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate);
}

void BM_RunCode(benchmark::State& state) {
  Run(state, "C1 = (C2 + my.hp * 3) / 2 - rand(1,6) + tg.v1 % 7");
}
void BM_RunCodeFlat(benchmark::State& state) { Run(state, "C1 = C2 + hp * 3 / 2 - 5"); }

}  // namespace

BENCHMARK(BM_RunCode);
BENCHMARK(BM_RunCodeFlat);
BENCHMARK_MAIN();
