#pragma once
// What the play timings (Windows timing programs) share: the heavy stage, 256 x 64 cells
// at hit-test level 10, floors every 10 rows, 300 computer characters that always act,
// 40 flying block characters and 200 items; and the calling thread's CPU time.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "tests/game/play/harness/stage_harness.h"

// CPU time of the calling thread in 100 ns units.
inline uint64_t ThreadTime() {
  FILETIME created, exited, kernel, user;
  ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
}

inline StageBuilder HeavyStage() {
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

// Steps the harness the given number of frames, each after eachFrame(frame), and prints
// the mean and worst time of a frame and their share of the 16.7 ms of a frame at 60
// frames a second, under the title with the live object counts. The thread's CPU time
// is read in coarse steps under Wine: the mean comes from the CPU time of the whole run,
// the worst frame from the clock around each frame.
inline void TimeFrames(StageHarness& h, int frames, const char* title,
                       const std::function<void(int)>& eachFrame) {
  double worst = 0;
  int worstFrame = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const uint64_t cpuStart = ThreadTime();
  for (int frame = 0; frame < frames; ++frame) {
    eachFrame(frame);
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
  std::printf("%s: %d characters, %d shots, %d items\n", title,
              static_cast<int>(PlayGlobals().charas.size()),
              static_cast<int>(PlayGlobals().shots.size()),
              static_cast<int>(PlayGlobals().items.size()));
  std::printf("mean %.3f ms CPU (%.1f%% of %.1f ms), worst %.3f ms by the clock (%.1f%%, "
              "frame %d), mean %.3f ms by the clock\n",
              mean, 100 * mean / budget, budget, worst, 100 * worst / budget, worstFrame,
              wall / frames);
}
