// Timing of the frame of play on a heavy stage: 256 x 64 cells at hit-test level 10, 300
// computer characters that always act, 40 block characters moving up and down, 500
// shots and 200 items, over the null drawing and scripted flows that move every
// character. Prints the mean and worst CPU time of a frame and their share of the
// 16.7 ms of a frame at 60 frames a second. Not a test: scripts/run-benchmarks.sh runs it
// under Wine.

#include <cstdio>

#include "game/play/random.h"
#include "tests/game/play/harness/heavy_stage.h"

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
  PrintFrameTiming(h, 1200, "play frame", [&tick] { ++tick; });
  return 0;
}
