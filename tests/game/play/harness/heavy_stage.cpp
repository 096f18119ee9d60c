/*
 * Builds a crowded stage and times frames on it. HeavyStage lays out floors, characters, blocks
 * and items with a builder, and StartHeavyStage starts that stage on a harness, adds 500 shots and
 * installs a script that sets movement on each trigger 0. PrintFrameTiming then steps the harness
 * and reports the mean CPU time per frame, taken from ThreadTime over the whole run, and the worst
 * frame, measured by the steady clock around each frame.
 */
#include "tests/game/play/harness/heavy_stage.h"

#include "game/play/play_globals.h"
#include "game/play/random.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <chrono>
#include <cstdint>
#include <cstdio>

StageBuilder HeavyStage() {
  StageBuilder b(256, 64, 10);
  b.Player(4, 60);
  b.Floor(62, 0, 255);
  // The five shorter floors lie at rows 10, 20, 30, 40 and 50 and run from column 20 to 235.
  for (int row = 10; row < 60; row += 10) b.Floor(row, 20, 235);
  for (int i = 0; i < 300; ++i) {
    // Columns stay within 8 to 247, and rows cycle through 9, 19, 29, 39 and 49. That puts each
    // character one row above a floor, so for example i = 7 lands at column 99, row 29.
    cEdChara& chara = b.Chara(8 + (i * 13) % 240, 9 + 10 * (i % 5));
    chara.m_nActRange = 3;  // acts wherever it stands
  }
  for (int i = 0; i < 40; ++i) {
    // Blocks sit at columns 10 to 244, six apart, on rows 5, 15, 25, 35 and 45, midway between the
    // floors.
    cEdChara& block = b.Chara(10 + i * 6, 5 + 10 * (i % 5));
    block.m_bBlock = 1;
    block.m_nFly = 1;
    block.m_nActRange = 3;
  }
  // Items land at columns 6 to 253 on rows 8, 18, 28, 38 and 48, two rows above the floors.
  for (int i = 0; i < 200; ++i) b.Item(6 + (i * 7) % 248, 8 + 10 * (i % 5));
  return b;
}

bool StartHeavyStage(StageHarness& h, const int* tick) {
  if (!h.Start(HeavyStage().stage)) return false;
  for (int i = 0; i < 500; ++i) {
    cShotObject shot;
    shot.m_nLifetime = kUnlimitedLifetime;
    shot.m_nFaction = i % 2;
    // Positions are in pixels within the stage's 8192 by 2048 pixels: x runs 400 to 7399 and y
    // runs 400 to 1999, and each shot spans 15 pixels.
    shot.m_dX = 400 + (i * 17) % 7000;
    shot.m_dY = 400 + (i * 29) % 1600;
    shot.m_dFarX = shot.m_dX + 15;
    shot.m_dFarY = shot.m_dY + 15;
    AddShot(shot);
  }
  h.SetScript([tick](cChara& chara, int trigger) {
    if (trigger != 0) return;
    if (chara.IsBlockChara()) {
      // The tick is read through the pointer on every call, so the caller advances it. Ticks 0 to
      // 599 give -0.05, and ticks 600 to 1199 give +0.05.
      chara.m_dMoveVy = ((*tick / 600) % 2) ? 0.05 : -0.05;
    } else if (chara.m_nComputer != 0) {
      // Each call takes one draw from the play generator, so the draws reach the digest. A draw of
      // 5 gives 5 % 3 - 1 = 1, which is 0.1.
      chara.m_dMoveVx = ((PlayRandom().Next() % 3) - 1) * 0.1;
    }
  });
  return true;
}

uint64_t ThreadTime() {
#ifndef _WIN32
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Seconds and nanoseconds are turned into 100 ns units, so 1.5 s becomes 15000000.
  return static_cast<uint64_t>(now.tv_sec) * 10000000u +
         static_cast<uint64_t>(now.tv_nsec) / 100u;
#else
  FILETIME created, exited, kernel, user;
  ::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) {
    // The two 32-bit halves join into one 100 ns count, and the kernel and user times are added
    // together.
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
#endif
}

void PrintFrameTiming(StageHarness& h, int frames, const char* what,
                      const std::function<void()>& beforeFrame) {
  double worst = 0;
  int worstFrame = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const uint64_t cpuStart = ThreadTime();
  for (int frame = 0; frame < frames; ++frame) {
    if (beforeFrame) beforeFrame();
    const auto before = std::chrono::steady_clock::now();
    h.Step();
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - before).count();
    if (ms > worst) {
      worst = ms;
      // The worst frame is reported counting from 1.
      worstFrame = frame + 1;
    }
  }
  // Dividing 100 ns units by 10000 gives milliseconds.
  const double total = static_cast<double>(ThreadTime() - cpuStart) / 10000.0;
  const double wall = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - wallStart).count();
  // One frame at 60 frames a second takes about 16.667 ms.
  const double budget = 1000.0 / 60;
  const double mean = total / frames;
  // The object counts are read after the run, so they show what was left at the end.
  std::printf("%s on the heavy stage: %d characters, %d shots, %d items\n", what,
              static_cast<int>(PlayGlobals().charas.size()),
              static_cast<int>(PlayGlobals().shots.size()),
              static_cast<int>(PlayGlobals().items.size()));
  std::printf("mean %.3f ms CPU (%.1f%% of %.1f ms), worst %.3f ms by the clock (%.1f%%, "
              "frame %d), mean %.3f ms by the clock\n",
              mean, 100 * mean / budget, budget, worst, 100 * worst / budget, worstFrame,
              wall / frames);
}
