// Timing of the frame of play on a heavy stage: 256 x 64 cells at hit-test level 10, 300
// computer characters that always act, 40 block characters moving up and down, 500
// shots and 200 items, over the null drawing and scripted flows that move every
// character. Prints the mean and worst CPU time of a frame and their share of the
// 16.7 ms of a frame at 60 frames a second. Not a test: scripts/run-benchmarks.sh runs it
// under Wine. The later play and flow timings reuse HeavyStage.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "game/play/random.h"
#include "tests/game/play/harness/stage_harness.h"

namespace {

StageBuilder HeavyStage() {
  StageBuilder b(256, 64, 10);
  b.Player(4, 60);
  b.Floor(62, 0, 255);
  for (int row = 10; row < 60; row += 10) b.Floor(row, 20, 235);
  for (int i = 0; i < 300; ++i) {
    cEdChara& chara = b.Chara(8 + (i * 13) % 240, 9 + 10 * (i % 5));
    chara.m_nActRange = 3;  // acts wherever it stands
  }
  for (int i = 0; i < 40; ++i) {
    cEdChara& block = b.Chara(10 + i * 6, 5 + 10 * (i % 5));
    block.m_bBlock = 1;
    block.m_nFly = 1;
    block.m_nActRange = 3;
  }
  for (int i = 0; i < 200; ++i) b.Item(6 + (i * 7) % 248, 8 + 10 * (i % 5));
  return b;
}

// CPU time of the calling thread in 100 ns units.
uint64_t ThreadTime() {
  FILETIME created, exited, kernel, user;
  ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
}

}  // namespace

int main() {
  StageHarness h;
  if (!h.Start(HeavyStage().stage)) {
    std::printf("the stage did not set up\n");
    return 1;
  }
  for (int i = 0; i < 500; ++i) {
    cShotObject shot;
    shot.m_nLifetime = kUnlimitedLifetime;
    shot.m_nFaction = i % 2;
    shot.m_dX = 400 + (i * 17) % 7000;
    shot.m_dY = 400 + (i * 29) % 1600;
    shot.m_dFarX = shot.m_dX + 15;
    shot.m_dFarY = shot.m_dY + 15;
    AddShot(shot);
  }
  int tick = 0;
  h.SetScript([&tick](cChara& chara, int trigger) {
    if (trigger != 0) return;
    if (chara.IsBlockChara()) {
      chara.m_dMoveVy = ((tick / 600) % 2) ? 0.05 : -0.05;
    } else if (chara.m_nComputer != 0) {
      chara.m_dMoveVx = ((PlayRandom().Next() % 3) - 1) * 0.1;
    }
  });

  h.StepFrames(60);  // the first frames settle the characters on their floors
  const int frames = 1200;
  // The thread's CPU time is read in coarse steps under Wine: the mean comes from the CPU
  // time of the whole run, the worst frame from the clock around each frame.
  double worst = 0;
  int worstFrame = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const uint64_t cpuStart = ThreadTime();
  for (int frame = 0; frame < frames; ++frame) {
    ++tick;
    const auto before = std::chrono::steady_clock::now();
    h.Step();
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - before).count();
    if (ms > worst) {
      worst = ms;
      worstFrame = frame + 1;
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
  return 0;
}
