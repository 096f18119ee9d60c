/*
 * Builds a crowded play stage and starts it on a harness. The stage has one player on a full-width
 * floor, five shorter floors, 300 computer characters that act wherever they stand, 40 flying
 * block characters and 200 items. Starting it adds 500 shots and installs a script that sets
 * movement on trigger 0.
 */
#include "tests/game/play/heavy_stage.h"

#include "game/play/random.h"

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

bool StartHeavyStage(StageHarness& h, const int* tick) {
  if (!h.Start(HeavyStage().stage)) return false;
  for (int i = 0; i < 500; ++i) {
    cShotObject shot;
    shot.m_nLifetime = kUnlimitedLifetime;
    shot.m_nFaction = i % 2;
    // Shot positions are in pixels and stay within 400 to 7399 by 400 to 1999 on the 8192 by 2048
    // pixel stage.
    shot.m_dX = 400 + (i * 17) % 7000;
    shot.m_dY = 400 + (i * 29) % 1600;
    shot.m_dFarX = shot.m_dX + 15;
    shot.m_dFarY = shot.m_dY + 15;
    AddShot(shot);
  }
  h.SetScript([tick](cChara& chara, int trigger) {
    if (trigger != 0) return;
    if (chara.IsBlockChara()) {
      // The block characters reverse vertical speed every 600 ticks of the caller's counter, which
      // is read on each call.
      chara.m_dMoveVy = ((*tick / 600) % 2) ? 0.05 : -0.05;
    } else if (chara.m_nComputer != 0) {
      chara.m_dMoveVx = ((PlayRandom().Next() % 3) - 1) * 0.1;
    }
  });
  return true;
}
