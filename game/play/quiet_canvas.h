/*
 * Supplies a character canvas in which every drawing and render-state call has an empty body.
 * IsDirect3D and Bpp report the play globals' Direct3D flag and screen depth.
 */
#pragma once
// A canvas that draws nothing: the characters' effects step through it while there is no
// display, and tests derive from it to record the blits they look at.

#include "game/play/chara_draw.h"
#include "game/play/play_globals.h"

// A derived test canvas overrides only the calls it records, and every other call stays a no-op,
// so effects can step with no surfaces at all.
class cQuietCanvas : public cCharaCanvas {
 public:
  // These return the real flag and depth, not fixed values, so effect code that picks its path by
  // them takes the path it would take on screen.
  int IsDirect3D() const override { return PlayGlobals().bDirect3D; }
  int Bpp() const override { return PlayGlobals().nScreenBits; }
  // Height 0 for any sheet, null included, since the surface is never read.
  int32_t SheetHeight(const DDSURFACEDATA*) const override { return 0; }
  void BltFast(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int) override {}
  void StretchBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int,
                  int) override {}
  void BltEx(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, uint32_t,
             int) override {}
  void StretchBltEx(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int, int,
                    uint32_t, int) override {}
  void ClearTransparent(DDSURFACEDATA*, int, int, int, int) override {}
  // Diffuse and colour-operation state is not kept, so nothing can read back what was set.
  void SetDiffuse(uint32_t) override {}
  void ResetDiffuse() override {}
  void SetColorOp(int) override {}
  void ResetColorOp() override {}
  void SplitBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int) override {}
  void InterlaceBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int, int,
                    int) override {}
  void WaveBlt(DDSURFACEDATA*, int, int, int, int, int, double, int, int, DDSURFACEDATA*, int,
               int, int, int) override {}
  void RotateBlt(DDSURFACEDATA*, int, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
                 int) override {}
  void CardFlip(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, DDSURFACEDATA*, int,
                int, int, int, int, int, int) override {}
  void CircleBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
                 int) override {}
  void LensBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int) override {}
  void TintBlt(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int, int,
               int) override {}
  void AlphaBltHalf(DDSURFACEDATA*, int, int, int, int, DDSURFACEDATA*, int, int, int) override {}
  void MosaicBlt(DDSURFACEDATA*, int, int, int, int, int, DDSURFACEDATA*, int, int, int) override {}
  void BlurBlt(DDSURFACEDATA*, int, int, int, int, int, int, DDSURFACEDATA*, int, int,
               int) override {}
};
