// Timing of the frame of play on the heavy stage (heavy_stage.h), without drawing. Prints
// the mean and worst CPU time of a frame and their share of the 16.7 ms of a frame at 60
// frames a second. Not a test: scripts/run-benchmarks.sh runs it under Wine (and the plain
// host build runs it natively, for profiling).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "base/timing.h"
#include "tests/game/play/harness/heavy_stage.h"

namespace {

// The stand-ins' log of calls and triggers grows by thousands of entries a frame (and its
// growth costs whole frames when the vectors move); the game keeps no such log.
void ClearStandInLog() {
  FakeLog().calls.clear();
  FakeLog().triggers.clear();
}

// The scene seeds its generator from the clock: a fixed clock makes runs repeat.
uint32_t FixedClock() { return 424242; }

}  // namespace

int main() {
  SetTimeSource(&FixedClock);
  StageHarness h;
  int tick = 0;
  if (!StartHeavyStage(h, &tick)) {
    std::printf("the stage did not set up\n");
    return 1;
  }
  h.StepFrames(60);  // the first frames settle the characters on their floors
  ClearStandInLog();
  const int frames = 1200;
  // The thread's CPU time is read in coarse steps under Wine: the mean comes from the CPU
  // time of the whole run, the worst frame from the clock around each frame (a busy
  // machine's pauses count there) and from the CPU time where it is read finely.
  double worst = 0, worstCpu = 0;
  int worstFrame = 0, worstCpuFrame = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const uint64_t cpuStart = ThreadTime();
  for (int frame = 0; frame < frames; ++frame) {
    ++tick;
    const auto before = std::chrono::steady_clock::now();
    const uint64_t cpuBefore = ThreadTime();
    h.Step();
    ClearStandInLog();
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - before).count();
    if (ms > worst) {
      worst = ms;
      worstFrame = frame + 1;
    }
    const double cpu = static_cast<double>(ThreadTime() - cpuBefore) / 10000.0;
    if (cpu > worstCpu) {
      worstCpu = cpu;
      worstCpuFrame = frame + 1;
    }
  }
  const double total = static_cast<double>(ThreadTime() - cpuStart) / 10000.0;
  const double wall = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - wallStart).count();
  const double budget = 1000.0 / 60;
  const double mean = total / frames;
  std::printf("play frame on the heavy stage: %d characters, %d shots, %d items\n",
              static_cast<int>(PlayGlobals().charas.size()),
              static_cast<int>(PlayGlobals().shots.size()),
              static_cast<int>(PlayGlobals().items.size()));
  std::printf("mean %.3f ms CPU (%.1f%% of %.1f ms), worst %.3f ms by the clock (%.1f%%, "
              "frame %d), mean %.3f ms by the clock\n",
              mean, 100 * mean / budget, budget, worst, 100 * worst / budget, worstFrame,
              wall / frames);
  std::printf("worst %.3f ms CPU (frame %d; coarse under Wine)\n", worstCpu, worstCpuFrame);
  // What the frames computed, to compare runs of different builds.
  uint64_t digest = 1469598103934665603u;
  for (const FrameDigest& d : h.trace) {
    const double values[] = {d.x, d.y, d.vx, d.vy, static_cast<double>(d.hp),
                             static_cast<double>(d.score), static_cast<double>(d.charas),
                             static_cast<double>(d.shots), static_cast<double>(d.random)};
    for (double v : values) {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      digest = (digest ^ bits) * 1099511628211u;
    }
  }
  std::printf("trace digest %016llx over %d frames\n", static_cast<unsigned long long>(digest),
              static_cast<int>(h.trace.size()));
  return 0;
}
