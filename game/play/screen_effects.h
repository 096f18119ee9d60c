#pragma once
// The two whole-screen effects of play: the screen colour (a wash of the screen toward a
// colour, with its return and its flashes) and the screen effects of the ScrEffect
// database (move, shake, split, wave, blink, rotate, circle, zoom, lens, mosaic). The
// play scene keeps their state; the arithmetic of each frame is here, the drawing in
// screen_effects_win.cpp.

#include <cstdint>

class cEdKindEffect;
struct cEffectState;
struct DDSURFACEDATA;

// ---------------------------------------------------------------------------------------
// Screen colour

// How the display shows a screen colour: Direct3D (a wash over the back buffer),
// DirectDraw at 8 bits (the palette blended), DirectDraw at other depths (not at all).
enum class ScreenColourPath { kDirect3D, kPalette8, kNone };

// The parameters of the screen-colour command.
struct cScreenColourCommand {
  int32_t nRed = 0, nGreen = 0, nBlue = 0;
  int32_t nStrength = 0;  // percent
  int32_t bReturn = 0;    // back to the previous colour
  int32_t nTime = 0;      // tenths of a second
  int32_t bFlash = 0;
  int32_t nFlashCount = 0;
};

// The play scene's screen-colour state. Level 255 leaves the picture unchanged.
struct cScreenColour {
  int32_t nRed = 0, nGreen = 0, nBlue = 0;
  int32_t nStrength = 0;
  int32_t bReturn = 0;
  int32_t nDuration = 0;  // frames
  int32_t bFlash = 0;
  int32_t nFlashCount = 0;
  int32_t bActive = 0;
  int32_t nCounter = 0;
  int32_t nFlashCounter = 0;
  int32_t nLevel = 255;
  int32_t nPrevRed = 0, nPrevGreen = 0, nPrevBlue = 0;
  int32_t nPrevStrength = 0;
  int32_t nPrevLevel = 255;
  int32_t bApplied = 0;  // a colour is applied (the 8-bit palette path)
};

// Starts a change: a return when nothing is applied does nothing (Direct3D: the state is
// not active; DirectDraw: the applied flag is clear). Otherwise the current colour,
// strength and level become the previous ones; the command's values are taken (duration
// time x 6 frames, active, counters 0); a change starts at level 0 and marks the colour
// applied, a return takes its colour, strength and level back from the previous ones.
void StartScreenColor(cScreenColour& state, const cScreenColourCommand& command,
                      ScreenColourPath path);

// What one frame shows of the screen colour.
struct cScreenColourFrame {
  int32_t bDraw = 0;
  int32_t nLevel = 255;
  int32_t nRed = 0, nGreen = 0, nBlue = 0;
  int32_t bRestorePalette = 0;  // 8-bit path: the program palette itself is handed over
};
// One frame of the state (nothing while inactive). For p = counter / duration (1 for a
// duration of 0): a change shows 255 - p x strength x 2.55 and stays once the duration
// is reached, ending only for strength 0; a return shows the previous level + p x (255 -
// the previous level) in the previous colour and ends at the duration; a flash shows
// 255 - p x strength x 2.55 and at the duration 255 for one frame, then starts again
// until it has flashed the flash count. Unless held the counter grows by one. On a
// display without screen colours the state ends at once and nothing is shown.
cScreenColourFrame StepScreenColorState(cScreenColour& state, int hold, ScreenColourPath path);

// ---------------------------------------------------------------------------------------
// Screen effects

// The handler table has one entry per kind, 0 to 13.
constexpr int kScreenEffectHandlers = 14;
// Surface-table entries the effects work in.
constexpr int kEffectWorkVideo = 67;
constexpr int kEffectWorkSystem = 68;

// The parameters of an effect as its handler uses them: P1 to P5 (p[1] to p[5]), each
// raised to its descriptor's minimum, so the run time and every divider are at least 1.
struct cScreenEffectParams {
  int32_t kind = 0;
  int32_t p[6] = {};
};
cScreenEffectParams ScreenEffectParams(const cEdKindEffect& entry);

// Where the value v of an effect runs: kinds 1, 2, 3 and 8 from 0 to P1 in steps of 1/6
// (P1 is tenths of a second: P1 x 6 frames); the others from P2 to P3 in steps of
// |P3 - P2| / (P1 x 6).
struct cValueSpan {
  double from = 0, to = 0, step = 0;
};
cValueSpan ScreenEffectSpan(const cScreenEffectParams& params);

// The work values of a running effect besides v; the play scene resets them (Reset) when
// it starts an effect.
struct cScreenEffectWork {
  int32_t bStarted = 0;
  int32_t nMoveX = 0, nMoveY = 0;  // kind 1: where the copy is drawn
  double dShake = 0;               // kinds 2 and 3: the offset
  int32_t nShakeDir = 1;           // +1 toward +P2, -1 toward -P2
  int32_t nPhase = 0;              // kinds 6 and 7: 0 to 359
  int32_t bBlinkShown = 0;         // kind 8: objects shown (0 hides them)
  int32_t nBlinkCounter = 0;
  void Reset() { *this = cScreenEffectWork(); }
};

// What one frame of an effect draws. The handler copies the back buffer into its work
// surface, fills the back buffer with colour 16 (or only the strip named), then draws the
// copy as the kind says.
struct cScreenEffectFrame {
  int32_t nKind = 0;
  int32_t nWork = 0;           // surface entry of the copy; 0 none (kinds 0 and 8)
  int32_t bCopy = 0;           // the back buffer is copied into the work surface
  int32_t bFillAll = 0;        // colour 16 over the whole back buffer
  int32_t fillX = 0, fillY = 0, fillW = 0, fillH = 0;  // else this strip (w 0: none)
  int32_t x = 0, y = 0;        // kinds 1 to 3: where the copy goes
  int32_t nBand = 0;           // kinds 4 to 7 and 10
  int32_t nOffset = 0;         // kinds 4, 5: the split offset
  int32_t bColumns = 0;        // kinds 5, 7
  int32_t nCycles = 0;         // kinds 6, 7
  double dAmplitude = 0;       // kinds 6, 7
  int32_t nPhase = 0;          // kinds 6, 7
  int32_t nAngle = 0;          // kind 9
  int32_t cx = 0, cy = 0;      // kinds 10, 12: the centre
  int32_t nRadius = 0;         // kinds 10, 12
  int32_t nHalfWidth = 0, nHalfHeight = 0;  // kind 10
  int32_t nDistance = 0;       // kind 12
  int32_t nClearSize = 0;      // kind 12: the square of colour 0 cleared first
  int32_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // kind 11: the stretch
  int32_t dstX = 0, dstY = 0, dstW = 0, dstH = 0;
  int32_t nCell = 0;           // kind 13
  int32_t bHideObjects = 0;    // kind 8: the backgrounds are drawn again over the frame
};

// The player's screen rectangle centre and the display depth, which some kinds read.
struct cScreenEffectView {
  int32_t playerCx = 320, playerCy = 240;
  int32_t bpp = 32;
  int32_t stretchSurface = kEffectWorkSystem;  // the zoom's source: 67 or 68
};

// One frame of a screen effect of kind 0 to 13 (any other kind is never dispatched: the
// effect ends at once). Fills the frame to draw, and unless held advances the work
// values (before or after the frame as each kind says) and steps v with the instance's
// StepTo. Returns 1 when the effect has finished (never for kind 0).
int StepScreenEffectState(const cScreenEffectParams& params, cEffectState& instance,
                          cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                          cScreenEffectFrame* frame);

// Whether a kind has a handler.
inline bool IsScreenEffectKind(int kind) { return kind >= 0 && kind < kScreenEffectHandlers; }
