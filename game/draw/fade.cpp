// Fades of the whole screen to a colour and back, the palette blend and the palette
// rotation. Direct3D fades draw a black quad over the back buffer; DirectDraw fades blend
// the palette at 8 bits and the back buffer's pixels from a snapshot at 16 and 32 bits.

#include <windows.h>
#include <d3d9.h>
#include <ddraw.h>

#include "base/report.h"
#include "game/draw/draw_internal.h"

namespace {

// The fade angles in degrees, per path and direction; each fade puts its own back to the
// start when it has finished.
double g_fadeOutD3D = 90, g_fadeOutDD = 90;
double g_fadeInD3D = 0, g_fadeInDD = 0;

uint8_t LowByte(int v) { return static_cast<uint8_t>(v & 0xFF); }

// Whether a descriptor can never be a render target: a device that cannot render into
// textures of the display's format keeps such surfaces in system memory.
bool NeverRenderTarget(const DDSURFACEDATA* sd) {
  return !sd || !sd->lpDT || !sd->lpDT->bRenderTarget;
}

// The black quad of a Direct3D fade over BackBuffer (VirBackBuffer in virtual mode); false
// when the scene or a render target could not be set, so the angle stays. A target that can
// never be a render target would hold the fade for good: the fade then goes on undrawn.
bool DrawFadeQuad(double angle) {
  DDSURFACEDATA* target = &BackBuffer;
  DDRedirectBackBuffer(&target);
  if (NeverRenderTarget(target)) return true;
  const int w = target->nWidth, h = target->nHeight;
  DTVERTEX v[4];
  const int texWidth = target->nTexWidth ? target->nTexWidth : w;
  const int texHeight = target->nTexHeight ? target->nTexHeight : h;
  MakeQuad(v, 0, 0, w, h, 0, 0, float(w), float(h), float(texWidth), float(texHeight),
           D3DCOLOR_ARGB(FadeQuadAlpha(angle), 0, 0, 0));
  // The colour and the alpha come from the vertices alone; these stage settings stay.
  QuadResult result = DrawQuadStrip(target, target->lpDT->lpVB, v, nullptr, SetVertexColourStage);
  if (result == QuadResult::kTargetNotRestored) return NeverRenderTarget(lpDTCon->lpRestTarget);
  return result == QuadResult::kDrawn || result == QuadResult::kNoBuffer;
}

// The back buffer copied into the DirectDraw work surface at the first step of a fade.
void TakeSnapshot() {
  DDBltFast(&DDWorkSD, 0, 0, DDWorkSD.nWidth, DDWorkSD.nHeight, &BackBuffer, 0, 0, 0);
}

// One DirectDraw step at a level: the palette at 8 bits, the back buffer's pixels above.
void FadeStepDirectDraw(PalEntry* dst, int first, int last, int level, int red, int green, int blue,
                        const PalEntry* src) {
  const int bpp = CurrentBpp();
  if (bpp == 8) {
    DDBlendPalette(dst, first, last, level, red, green, blue, src);
    if (lpDDPalette && first >= 0 && last <= 255 && first <= last) {
      static_assert(sizeof(PalEntry) == sizeof(PALETTEENTRY), "palette entry layout");
      lpDDPalette->SetEntries(0, static_cast<DWORD>(first), static_cast<DWORD>(last - first + 1),
                              reinterpret_cast<PALETTEENTRY*>(dst + first));
    }
  } else if (bpp == 16 || bpp == 24 || bpp == 32) {
    DDFade_UnPal(&BackBuffer, level, red, green, blue, &DDWorkSD);
  }
}

// One direction of the fades: its angles on each path, where it starts and ends, and how
// its angle steps.
struct FadeDirection {
  double& d3dAngle;
  double& ddAngle;
  double start, end;
  bool (*step)(double& angle, double step);
};

bool FadeStep(const FadeDirection& fade, PalEntry* dst, int first, int last, int red, int green,
              int blue, double step, const PalEntry* src, uint8_t finish) {
  if (lpDTCon) {
    if (finish) fade.d3dAngle = fade.end;
    if (!DrawFadeQuad(fade.d3dAngle)) return false;
    return fade.step(fade.d3dAngle, step);
  }
  // The snapshot is taken on the first step of a fade only.
  if (fade.ddAngle == fade.start && CurrentBpp() != 8) TakeSnapshot();
  if (finish) fade.ddAngle = fade.end;
  FadeStepDirectDraw(dst, first, last, FadeLevel(fade.ddAngle), red, green, blue, src);
  return fade.step(fade.ddAngle, step);
}

}  // namespace

bool DDFadeOut(PalEntry* dst, int first, int last, int red, int green, int blue, double step,
               const PalEntry* src, uint8_t finish) {
  const FadeDirection out = {g_fadeOutD3D, g_fadeOutDD, 90, 0, StepFadeOutAngle};
  return FadeStep(out, dst, first, last, red, green, blue, step, src, finish);
}

bool DDFadeIn(PalEntry* dst, int first, int last, int red, int green, int blue, double step,
              const PalEntry* src, uint8_t finish) {
  const FadeDirection in = {g_fadeInD3D, g_fadeInDD, 0, 90, StepFadeInAngle};
  return FadeStep(in, dst, first, last, red, green, blue, step, src, finish);
}

void DDBlendPalette(PalEntry* dst, int first, int last, int level, int red, int green, int blue,
                    const PalEntry* src) {
  if (!dst || !src) return;
  BlendPalette(dst, first, last, level, LowByte(red), LowByte(green), LowByte(blue), src);
}

int DDFade_UnPal(DDSURFACEDATA* dst, int level, int red, int green, int blue, DDSURFACEDATA* src) {
  if (lpDTCon) {
    WriteErrorLog("D3DではDDFade_UnPalは未対応");
    return 1;
  }
  DDSurfaceLock dstLock;
  if (!dstLock.Lock(dst)) return 0;
  DDSurfaceLock srcLock;
  if (!srcLock.Lock(src)) return 0;
  FadePixels(dstLock.View(), level, LowByte(red), LowByte(green), LowByte(blue), srcLock.View(),
             SurfaceChannels);
  DDUnlock(srcLock);
  DDUnlock(dstLock);
  return 1;
}

void DDRotatePalette(PalEntry* dst, int first, int last, int count, int direction,
                     const PalEntry* src) {
  const int bpp = CurrentBpp();
  if (!dst || !src || (bpp != 8 && bpp != 16 && bpp != 32)) return;
  RotatePalette(dst, first, last, count, direction, src);
}
