// Timing of the frame of play with 2,000 live shots on the heavy stage: computer
// characters fire 20 volleys a second, each 10 shots that home on the player or weave in
// a wave and live 10 seconds, so that about 2,000 shots fly at any time; the real shot
// object, trajectories and volleys over the null drawing. Prints the mean and worst time
// of a frame and their share of the 16.7 ms of a frame at 60 frames a second. Not a
// test: scripts/run-benchmarks.sh runs it under Wine.

#include <cstdio>
#include <iterator>

#include "game/flow/shots.h"
#include "project/stage.h"
#include "tests/game/play/harness/heavy_stage.h"

namespace {

cEdShot Volley(int trajectory) {
  cEdShot r;
  r.m_nCount = 10;
  r.m_nFormation = 4;  // "爆発": all around the shooter
  r.m_nDirection = 2;
  r.m_nSpeed = 20;
  r.m_bLifeOn = 1;
  r.m_nLife = 100;
  r.m_nPierceBlocks = 1;
  r.m_nPierceCharas = 1;
  r.m_nPower = 0;
  r.m_bSameFaction = 1;
  r.m_nMoveType = static_cast<int8_t>(trajectory);
  if (trajectory == 4) {
    r.m_anMoveParam[1] = 2000;  // homes on the player all its life
  } else {
    r.m_anMoveParam[0] = 2;  // a wave of 2 half blocks at 5 degrees a step
    r.m_anMoveParam[1] = 5;
  }
  return r;
}

}  // namespace

int main() {
  StageBuilder builder = HeavyStage();
  // The shots are removed at the field's border only.
  for (int area : {kParamPlayerShot, kParamEnemyShot}) {
    cEdStageParam& param = builder.stage.m_vParam[area];
    param.m_bLeft = param.m_bRight = param.m_bTop = param.m_bBottom = 0;
  }
  StageHarness h;
  if (!h.Start(builder.stage)) {
    std::printf("the stage did not set up\n");
    return 1;
  }
  const cEdShot homing = Volley(4), wave = Volley(8);
  int volley = 0;
  // Every third frame one character fires: 20 volleys a second.
  auto fire = [&](int frame) {
    if (frame % 3 != 0) return;
    auto& charas = PlayGlobals().charas;
    auto shooter = std::next(charas.begin(), static_cast<long>(volley % charas.size()));
    FireShot(*shooter, volley % 2 ? wave : homing, 0);
    ++volley;
  };
  // Ten seconds fill the air with shots before the timing.
  for (int frame = 0; frame < 600; ++frame) {
    fire(frame);
    h.Step();
  }
  int frame = 0;
  PrintFrameTiming(h, 1200, "play frame with shots on the heavy stage",
                   [&fire, &frame] { fire(frame++); });
  return 0;
}
