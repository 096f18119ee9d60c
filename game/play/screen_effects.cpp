/*
 * Computes each frame of the screen-colour wash and of the ScrEffect screen effects, without
 * drawing anything. The play scene owns a cScreenColour, and for each running effect a
 * cEffectState, a cScreenEffectWork and its params. StartScreenColor loads a command into the
 * colour state. StepScreenColorState then turns that state into a cScreenColourFrame every frame
 * and moves its counter on unless held. For effects, ScreenEffectParams clamps the database entry
 * once. StepScreenEffectState fills a cScreenEffectFrame from those params, the work values and
 * the instance's value v, then steps v across the span that ScreenEffectSpan gives.
 */
#include "game/play/screen_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/play/chara_draw.h"
#include "game/play/flow_services.h"
#include "project/effect_data.h"

// ---------------------------------------------------------------------------------------
// Screen colour

namespace {

// Progress runs 0 to 1 and strength is in percent: strength 50 at progress 0.5 gives 255 - 63.75,
// truncated to 191.
int32_t ChangeLevel(double progress, int32_t strength) {
  return static_cast<int32_t>(255 - progress * strength * 2.55);
}

}  // namespace

void StartScreenColor(cScreenColour& state, const cScreenColourCommand& command,
                      ScreenColourPath path) {
  // What counts as applied depends on the path: the active flag for Direct3D, the applied flag
  // otherwise.
  const bool applied = path == ScreenColourPath::kDirect3D ? state.bActive != 0
                                                          : state.bApplied != 0;
  if (command.bReturn && !applied) return;
  state.nPrevRed = state.nRed;
  state.nPrevGreen = state.nGreen;
  state.nPrevBlue = state.nBlue;
  state.nPrevStrength = state.nStrength;
  state.nPrevLevel = state.nLevel;
  state.nRed = command.nRed;
  state.nGreen = command.nGreen;
  state.nBlue = command.nBlue;
  state.nStrength = command.nStrength;
  state.bReturn = command.bReturn;
  // Tenths of a second at 6 frames each, so an nTime of 5 runs 30 frames.
  state.nDuration = command.nTime * 6;
  state.bFlash = command.bFlash;
  state.nFlashCount = command.nFlashCount;
  state.bActive = 1;
  state.nCounter = 0;
  state.nFlashCounter = 0;
  if (!command.bReturn) {
    state.nLevel = 0;
    state.bApplied = 1;
  } else {
    // The previous values were just copied from the current ones, so a return keeps the current
    // colour and level and blends from that level to 255.
    state.nRed = state.nPrevRed;
    state.nGreen = state.nPrevGreen;
    state.nBlue = state.nPrevBlue;
    state.nStrength = state.nPrevStrength;
    state.nLevel = state.nPrevLevel;
  }
}

cScreenColourFrame StepScreenColorState(cScreenColour& state, int hold, ScreenColourPath path) {
  cScreenColourFrame frame;
  // An inactive state returns the default frame: nothing drawn, level 255.
  if (!state.bActive) return frame;
  if (path == ScreenColourPath::kNone) {
    // Only Direct3D and the 8-bit palette can show a screen colour.
    state.bActive = 0;
    state.bApplied = 0;
    return frame;
  }
  // reached is read before the counter moves, so a frame at the duration shows progress 1.
  const bool reached = state.nCounter >= state.nDuration;
  // A duration of 0 counts as finished and gives progress 1 from the first frame.
  const double progress =
      state.nDuration == 0 ? 1.0
                           : std::min(1.0, static_cast<double>(state.nCounter) / state.nDuration);
  frame.bDraw = 1;
  frame.nRed = state.nRed;
  frame.nGreen = state.nGreen;
  frame.nBlue = state.nBlue;
  bool ended = false;
  bool restart = false;
  if (state.bReturn) {
    // For example, previous level 100 at progress 0.5 gives 100 + 77 = 177.
    state.nLevel = state.nPrevLevel + static_cast<int32_t>(progress * (255 - state.nPrevLevel));
    frame.nRed = state.nPrevRed;
    frame.nGreen = state.nPrevGreen;
    frame.nBlue = state.nPrevBlue;
    ended = reached;
  } else if (state.bFlash) {
    state.nLevel = reached ? 255 : ChangeLevel(progress, state.nStrength);
    if (reached) {
      frame.bRestorePalette = 1;
      // A held flash stays at its peak without counting.
      if (!hold) {
        restart = true;
        ++state.nFlashCounter;
        ended = state.nFlashCounter >= state.nFlashCount;
      }
    }
  } else {
    state.nLevel = ChangeLevel(progress, state.nStrength);
    // A change holds its final level until another command; only strength 0 ends it on reaching
    // the duration.
    ended = reached && state.nStrength == 0;
  }
  frame.nLevel = state.nLevel;
  // Held, the state is shown as it stands and does not move on.
  if (hold) return frame;
  // A flash goes back to counter 0 instead of resting at the duration.
  if (restart) {
    state.nCounter = 0;
  } else if (!reached) {
    ++state.nCounter;
  }
  if (ended) {
    state.bActive = 0;
    state.bApplied = 0;
  }
  return frame;
}

// ---------------------------------------------------------------------------------------
// Screen effects

cScreenEffectParams ScreenEffectParams(const cEdKindEffect& entry) {
  cScreenEffectParams params;
  params.kind = entry.m_nKind;
  for (int n = 1; n <= cEdKindEffect::kParams; ++n) {
    const EffectParamInfo& info = ScrEffectParam(entry.m_nKind, n);
    const int32_t value = entry.m_anParam[n - 1];
    // A parameter whose label starts with a zero char keeps its raw value; a labelled one is
    // raised to its descriptor's minimum.
    params.p[n] = info.label[0] ? std::max<int32_t>(value, info.minimum) : value;
  }
  // The run time divides every step, whatever the descriptor of an unknown kind says.
  params.p[1] = std::max<int32_t>(params.p[1], 1);
  return params;
}

cValueSpan ScreenEffectSpan(const cScreenEffectParams& params) {
  const int32_t* p = params.p;
  switch (params.kind) {
    case 1:
    case 2:
    case 3:
    case 8:
      // These kinds count v from 0 to P1 in sixths, so P1 10 gives 60 steps.
      return {0.0, static_cast<double>(p[1]), 1.0 / 6};
    default:
      // For example, P2 0, P3 120 and P1 10 give a step of 2, across 60 frames.
      return {static_cast<double>(p[2]), static_cast<double>(p[3]),
              std::abs(p[3] - p[2]) / (p[1] * 6.0)};
  }
}

namespace {

// Half of the box around a centre that reaches the far screen edge.
int32_t HalfReach(int32_t c, int32_t size) { return c >= size / 2 ? c : size - c; }


// Kinds 2 and 3: the offset moves toward the side it is heading for and turns there.
void StepShake(const int32_t* p, cScreenEffectWork& work) {
  const double amplitude = p[2];
  // Each frame moves by P3 x P2 x 4 / (P1 x 6): P2 10, P3 3 and P1 10 give 2 pixels a frame.
  work.dShake += work.nShakeDir * (static_cast<double>(p[3]) * p[2] * 4) / (p[1] * 6.0);
  // The offset clamps at plus or minus P2 and reverses, swinging from 0 toward +P2 first.
  if (work.nShakeDir > 0 && work.dShake >= amplitude) {
    work.dShake = amplitude;
    work.nShakeDir = -1;
  } else if (work.nShakeDir < 0 && work.dShake <= -amplitude) {
    work.dShake = -amplitude;
    work.nShakeDir = 1;
  }
}

void Start(const cScreenEffectParams& params, cScreenEffectWork& work) {
  // Runs once per effect: after the first frame bStarted blocks it until the work is reset, and
  // kind 1 starts at (P2, P3).
  if (work.bStarted) return;
  work.Reset();
  work.bStarted = 1;
  work.nMoveX = params.p[2];
  work.nMoveY = params.p[3];
}

}  // namespace

int StepScreenEffectState(const cScreenEffectParams& params, cEffectState& instance,
                          cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                          cScreenEffectFrame* frame) {
  *frame = cScreenEffectFrame();
  frame->nKind = params.kind;
  // A kind without a handler reports finished at once.
  if (!IsScreenEffectKind(params.kind)) return 1;
  // Kind 0 draws nothing and never finishes.
  if (params.kind == 0) return 0;
  Start(params, work);
  const int32_t* p = params.p;
  const double v = instance.m_dValue;
  // Every kind starts from this default of copy, full fill and the video work surface, which some
  // kinds override.
  frame->nWork = kEffectWorkVideo;
  frame->bCopy = 1;
  frame->bFillAll = 1;
  switch (params.kind) {
    case 1:
      // The copy is drawn at the last frame's position, then moved linearly from (P2, P3) at v 0
      // to (P4, P5) at v P1. P2 0, P4 100 and P1 10 at v 5 give x 50.
      frame->x = work.nMoveX;
      frame->y = work.nMoveY;
      if (!hold) {
        work.nMoveX = static_cast<int32_t>(static_cast<double>(p[4] - p[2]) / p[1] * v + p[2]);
        work.nMoveY = static_cast<int32_t>(static_cast<double>(p[5] - p[3]) / p[1] * v + p[3]);
      }
      break;
    case 2: {
      const int32_t s = static_cast<int32_t>(work.dShake);
      // Only the strip the shifted copy uncovers is filled: offset 3 fills x 0 with width 4, and
      // offset -3 fills from x 637 with width 4.
      frame->bFillAll = 0;
      if (s > 0) {
        frame->fillW = s + 1;
      } else if (s < 0) {
        frame->fillX = 640 + s;
        frame->fillW = 1 - s;
      }
      // An offset of 0 leaves nothing to fill.
      frame->fillH = frame->fillW ? 480 : 0;
      frame->x = s;
      if (!hold) StepShake(p, work);
      break;
    }
    case 3:
      frame->y = static_cast<int32_t>(work.dShake);
      if (!hold) StepShake(p, work);
      break;
    case 4:
    case 5:
      frame->bColumns = params.kind == 5;
      frame->nBand = InterlaceBand(frame->bColumns ? 640 : 480, p[4]);
      frame->nOffset = static_cast<int32_t>(v);
      break;
    case 6:
    case 7:
      frame->bColumns = params.kind == 7;
      frame->nCycles = p[4];
      frame->dAmplitude = v;
      frame->nPhase = work.nPhase;
      frame->nBand = std::max<int32_t>(p[5], 1);
      // The phase wraps within 0 to 359.
      if (!hold && ++work.nPhase >= 360) work.nPhase = 0;
      break;
    case 8:
      frame->nWork = 0;
      frame->bCopy = 0;
      frame->bFillAll = 0;
      frame->bHideObjects = work.bBlinkShown ? 0 : 1;
      // Objects toggle every max(P2, 1) frames, starting hidden because bBlinkShown starts at 0.
      if (!hold && ++work.nBlinkCounter >= std::max<int32_t>(p[2], 1)) {
        work.nBlinkCounter = 0;
        work.bBlinkShown = !work.bBlinkShown;
      }
      break;
    case 9:
      frame->nWork = kEffectWorkSystem;
      frame->nAngle = static_cast<int32_t>(v);
      break;
    case 10:
      frame->cx = view.playerCx;
      frame->cy = view.playerCy;
      frame->nRadius = static_cast<int32_t>(v);
      frame->nBand = std::max<int32_t>(p[4], 1);
      // The half reach keeps the far edge inside the box: a player at x 100 gives 540.
      frame->nHalfWidth = HalfReach(view.playerCx, 640);
      frame->nHalfHeight = HalfReach(view.playerCy, 480);
      break;
    case 11: {
      frame->nWork = view.stretchSurface;
      const double z = v / 640;
      // v 1280 gives z 2: a 320x240 source around the player, kept inside the screen, stretched to
      // full screen. v 320 gives z 0.5: the whole screen shrunk to 320x240 at (160, 120).
      if (z >= 1) {
        frame->bFillAll = 0;
        frame->srcW = static_cast<int32_t>(640 / z);
        frame->srcH = static_cast<int32_t>(480 / z);
        frame->srcX = std::clamp(view.playerCx - frame->srcW / 2, 0, 640 - frame->srcW);
        frame->srcY = std::clamp(view.playerCy - frame->srcH / 2, 0, 480 - frame->srcH);
        frame->dstW = 640;
        frame->dstH = 480;
      } else {
        frame->srcW = 640;
        frame->srcH = 480;
        frame->dstW = static_cast<int32_t>(640 * z);
        frame->dstH = static_cast<int32_t>(480 * z);
        frame->dstX = (640 - frame->dstW) / 2;
        frame->dstY = (480 - frame->dstH) / 2;
      }
      break;
    }
    case 12: {
      frame->nWork = kEffectWorkSystem;
      frame->cx = view.playerCx + p[4];
      frame->cy = view.playerCy + p[5];
      const double reach = std::max(HalfReach(frame->cx, 640), HalfReach(frame->cy, 480));
      // The larger half reach times the square root of 2, so a reach of 400 gives a radius of 565.
      const int32_t r = static_cast<int32_t>(std::sqrt(2.0) * reach);
      frame->nRadius = r;
      frame->nDistance = static_cast<int32_t>(v);
      frame->nClearSize = view.bpp == 16 ? 4 * r : 2 * r;
      break;
    }
    case 13:
      frame->nWork = kEffectWorkSystem;
      // The cell is at least 1 pixel, even when v falls below 1.
      frame->nCell = std::max<int32_t>(static_cast<int32_t>(v), 1);
      break;
    default:
      break;
  }
  // A held frame keeps v where it is; otherwise StepTo moves v along the span, and its result is
  // returned as the finish flag.
  if (hold) return 0;
  const cValueSpan span = ScreenEffectSpan(params);
  return instance.StepTo(span.from, span.to, span.step);
}
