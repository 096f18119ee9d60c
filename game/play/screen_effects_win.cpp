// The drawing of the screen colour and the screen effects.

#include "game/play/screen_effects_win.h"

#include "game/draw/draw.h"
#include "game/play/flow_services.h"

namespace {

// The play area's size in pixels, used by every full-screen fill and blit below.
constexpr int kPlayWidth = 640;
constexpr int kPlayHeight = 480;

}  // namespace

// A Direct3D context takes precedence whatever the bit depth; without one, only an 8-bit display
// gets the palette path and any other depth gets kNone.
ScreenColourPath CurrentScreenColourPath() {
  if (lpDTCon) return ScreenColourPath::kDirect3D;
  return g_DDParam.nBpp == 8 ? ScreenColourPath::kPalette8 : ScreenColourPath::kNone;
}

void StepScreenColor(cScreenColour& state, int hold) {
  const ScreenColourPath path = CurrentScreenColourPath();
  const cScreenColourFrame frame = StepScreenColorState(state, hold, path);
  // The state has already been stepped at this point, so a frame with nothing to draw still
  // advances the colour.
  if (!frame.bDraw) return;
  const BYTE r = static_cast<BYTE>(frame.nRed);
  const BYTE g = static_cast<BYTE>(frame.nGreen);
  const BYTE b = static_cast<BYTE>(frame.nBlue);
  if (path == ScreenColourPath::kDirect3D) {
    if (lpDTCon->bVirtual) {
      DDSURFACEDATA* wash = &g_SurfaceData[kEffectWorkVideo];
      DDFillRect(wash, 0, 0, kPlayWidth, kPlayHeight, D3DCOLOR_XRGB(r, g, b));
      // The blend weight is the complement of the level: level 64 passes 191, and level 255 passes
      // 0.
      DDAlphaBlt(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, wash, 0, 0, 0, nullptr,
                 255 - frame.nLevel);
    } else {
      DDChangeColor(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, frame.nLevel, r, g, b);
    }
    return;
  }
  // A held frame changes no palette on the 8-bit path, although its state was stepped above.
  if (hold) return;
  if (frame.bRestorePalette) {
    DDApplyPalette(g_DDPalette);
    return;
  }
  // All 256 entries are blended from the untouched program palette into the work buffer, so each
  // frame starts again from the original colours rather than compounding the last blend.
  DDBlendPalette(g_DDPaletteWork, 0, 255, frame.nLevel, r, g, b, g_DDPalette);
  DDApplyPalette(g_DDPaletteWork);
}

namespace {

// The palette index that fills the parts of the back buffer an effect empties.
constexpr uint32_t kEmptyColour = 16;

void DrawEffectFrame(const cScreenEffectFrame& f, const std::function<void()>& redrawBackgrounds) {
  // Kind 8 uses no work surface; it only redraws the background layers when the frame asks for the
  // objects to be hidden.
  if (f.nKind == 8) {
    if (f.bHideObjects && redrawBackgrounds) redrawBackgrounds();
    return;
  }
  DDSURFACEDATA* work = &g_SurfaceData[f.nWork];
  if (f.nKind == 12) DDFillRectPal(work, 0, 0, f.nClearSize, f.nClearSize, 0);
  // The copy comes before the fill, so the work surface keeps the full picture that the handler
  // then draws back over the emptied back buffer.
  if (f.bCopy) DDBltFast(work, 0, 0, kPlayWidth, kPlayHeight, &BackBuffer, 0, 0, 0);
  if (f.bFillAll) {
    DDFillRectPal(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, kEmptyColour);
  } else if (f.fillW > 0) {
    DDFillRectPal(&BackBuffer, f.fillX, f.fillY, f.fillW, f.fillH, kEmptyColour);
  }
  // The alpha mode is set for every kind that reaches this point, including kinds with no handler,
  // and is reset after the switch.
  DDSetAlphaOp(1);
  switch (f.nKind) {
    case 1:
    case 2:
    case 3:
      DDBltFast(&BackBuffer, f.x, f.y, kPlayWidth, kPlayHeight, work, 0, 0, 0);
      break;
    case 4:
    case 5:
      DDInterlaceBlt(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, f.nBand, f.nOffset, work, 0, 0,
                     0, f.bColumns);
      break;
    case 6:
    case 7:
      DDWaveBlt(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, f.nCycles, f.dAmplitude, f.nPhase,
                f.nBand, work, 0, 0, 0, f.bColumns);
      break;
    case 9:
      DDRotateBlt(&BackBuffer, 320, 240, kPlayWidth, kPlayHeight, 320, 240, f.nAngle, work, 0, 0,
                  0);
      break;
    case 10:
      DDCircleBlt(&BackBuffer, f.cx, f.cy, f.nHalfWidth, f.nHalfHeight, f.nRadius, f.nBand, work,
                  f.cx, f.cy, 0);
      break;
    case 11:
      // The stretch is skipped when any destination or source size is zero or negative.
      if (f.dstW > 0 && f.dstH > 0 && f.srcW > 0 && f.srcH > 0) {
        DDStretchBlt(&BackBuffer, f.dstX, f.dstY, f.dstW, f.dstH, work, f.srcX, f.srcY, f.srcW,
                     f.srcH, 1);
      }
      break;
    case 12:
      DDLensBlt(&BackBuffer, f.cx, f.cy, f.nRadius, f.nDistance, work, f.cx, f.cy, 0, 0);
      break;
    case 13:
      DDMosaicBlt(&BackBuffer, 0, 0, kPlayWidth, kPlayHeight, f.nCell, work, 0, 0, 0);
      break;
    default:
      break;
  }
  DDResetAlphaOp();
}

}  // namespace

int StepScreenEffect(const cScreenEffectParams& params, cEffectState& instance,
                     cScreenEffectWork& work, const cScreenEffectView& view, int hold,
                     const std::function<void()>& redrawBackgrounds) {
  // A picture effect reopens the sprite batch and drops what was queued before it: what
  // is queued is drawn now.
  if (DDIsSpriteBatchOpen()) DDEndSpriteBatch();
  cScreenEffectFrame frame;
  // The state is stepped for every kind, including kind 0 and kinds with no handler; only drawing
  // depends on the kind.
  const int finished = StepScreenEffectState(params, instance, work, view, hold, &frame);
  if (IsScreenEffectKind(params.kind) && params.kind != 0) {
    DrawEffectFrame(frame, redrawBackgrounds);
  }
  if (params.kind == 0 || finished) DDSetVirBackBuffer(0);
  return finished;
}
