#pragma once
// Drawing a live character: the plain drawing and the 16 character effects, the hp and sp
// gauges over its head and its mark. Everything here is a function of values: the
// character's runtime hands over where its graphic lies and where it goes, the effect
// state it runs, and a canvas through which the drawing layer's blits are made. The game
// draws through DrawLayerCanvas() (the drawing layer itself); a test can hand in a canvas
// that records the blits.

#include <cstdint>

#include "game/play/chara.h"

struct DDSURFACEDATA;
struct cEffectState;

// ---------------------------------------------------------------------------------------
// The blits a character is drawn with: the drawing layer's operations of the same names,
// with its argument order. Flags 1 = the source's colour key.
class cCharaCanvas {
 public:
  virtual ~cCharaCanvas() = default;

  // 1 on the Direct3D path, 0 on DirectDraw; the display's bits per pixel.
  virtual int IsDirect3D() const = 0;
  virtual int Bpp() const = 0;
  // The height of a surface's picture.
  virtual int32_t SheetHeight(const DDSURFACEDATA* sd) const = 0;
  // Its width (0 where the canvas does not know it).
  virtual int32_t SheetWidth(const DDSURFACEDATA* /*sd*/) const { return 0; }

  virtual void BltFast(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                       int sy, int flags) = 0;
  virtual void StretchBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                          int sx, int sy, int sw, int sh, int flags) = 0;
  virtual void BltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                     int sy, int flags, uint32_t diffuse, int colorOp) = 0;
  virtual void StretchBltEx(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                            int sx, int sy, int sw, int sh, int flags, uint32_t diffuse,
                            int colorOp) = 0;
  // The rectangle set to the transparent colour (a scratch area before it is drawn on).
  virtual void ClearTransparent(DDSURFACEDATA* dst, int x, int y, int w, int h) = 0;
  virtual void SetDiffuse(uint32_t color) = 0;
  virtual void ResetDiffuse() = 0;
  virtual void SetColorOp(int op) = 0;
  virtual void ResetColorOp() = 0;

  virtual void SplitBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                        int sy, int offset, int flags) = 0;
  virtual void InterlaceBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int band, int offset,
                            DDSURFACEDATA* src, int sx, int sy, int flags, int columns) = 0;
  virtual void WaveBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cycles, double amplitude,
                       int phase, int band, DDSURFACEDATA* src, int sx, int sy, int flags,
                       int columns) = 0;
  virtual void RotateBlt(DDSURFACEDATA* dst, int cx, int cy, int w, int h, int pivotX, int pivotY,
                         int angle, DDSURFACEDATA* src, int sx, int sy, int key) = 0;
  virtual void CardFlip(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* first,
                        int firstX, int firstY, DDSURFACEDATA* second, int secondX, int secondY,
                        int sw, int sh, int flags, int step, int direction) = 0;
  virtual void CircleBlt(DDSURFACEDATA* dst, int cx, int cy, int halfWidth, int halfHeight,
                         int radius, int band, DDSURFACEDATA* src, int scx, int scy, int flags) = 0;
  virtual void LensBlt(DDSURFACEDATA* dst, int cx, int cy, int radius, int depth,
                       DDSURFACEDATA* src, int scx, int scy, int key, int clear) = 0;
  // Tint toward palette colour `colourIndex` of the game's palette by level 1 to 4.
  virtual void TintBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx,
                       int sy, int key, int colourIndex, int level) = 0;
  virtual void AlphaBltHalf(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src,
                            int sx, int sy, int key) = 0;
  virtual void MosaicBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int cellSize,
                         DDSURFACEDATA* src, int sx, int sy, int key) = 0;
  virtual void BlurBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, int radiusX, int radiusY,
                       DDSURFACEDATA* src, int sx, int sy, int key) = 0;
};

// The canvas of the game: the drawing layer's own operations on the current display
// (Windows build only, in chara_draw_win.cpp).
cCharaCanvas& DrawLayerCanvas();

// ---------------------------------------------------------------------------------------
// The surfaces used for stretched drawing, chosen once when the play scene is entered.
struct cCharaDrawSurfaces {
  DDSURFACEDATA* pScratch = nullptr;    // a stretched character is drawn here first
  DDSURFACEDATA* pRotate = nullptr;     // the rotation's sqrt(2) scratch (DirectDraw)
  DDSURFACEDATA* pMark = nullptr;       // "bmp\Mark.bmp"
  DDSURFACEDATA* pAccessory = nullptr;  // "bmp\Accessory.bmp" (gauges)
};
// The surface-table entries: the video-memory variants (scratch 67, rotation 69, marks 43)
// on the DirectDraw path with "DD_VideoStretch" on, else the system-memory ones (68, 70,
// 44); the accessories are entry 49.
enum : int {
  kTableMarkVideo = 43,
  kTableMarkSystem = 44,
  kTableAccessory = 49,
  kTableScratchVideo = 67,
  kTableScratchSystem = 68,
  kTableRotateVideo = 69,
  kTableRotateSystem = 70,
};
cCharaDrawSurfaces ChooseCharaDrawSurfaces(DDSURFACEDATA* table, int direct3d, int videoStretch);
// The choice of the play scene (set by the scene when it is entered; empty before).
cCharaDrawSurfaces& CharaDrawSurfaces();

// ---------------------------------------------------------------------------------------
// Where a character's graphic comes from and where it goes.
struct cCharaTint {
  int32_t bOn = 0;
  uint32_t dwColor = 0xFFFFFFFF;  // diffuse colour
  int32_t nColorOp = 4;           // colour operation (4: modulate)
};
struct cCharaGraphic {
  DDSURFACEDATA* pSheet = nullptr;     // the sheet for the facing
  DDSURFACEDATA* pMirrored = nullptr;  // the same cell of the opposite facing (card flip)
  int32_t sx = 0, sy = 0;              // the cell on the sheet
  int32_t nCellW = 32, nCellH = 32;    // the cell's size on the sheet
  int32_t x = 0, y = 0;                // top-left on the screen
  int32_t w = 32, h = 32;              // the size drawn (the graphic size)
  double dScale = 1;                   // the type's scale
  int32_t bStretch = 0;                // w x h differs from the cell: drawn stretched
  cCharaTint tint;
};
// A graphic choice from a cell of ChooseGraphicCell: the cell is 32 x the multiplier (32
// for single cells); stretched when the scale differs from the multiplier of a multi-cell
// graphic, or a single cell is scaled above 1.
cCharaGraphic MakeCharaGraphic(const cGraphicCell& cell, DDSURFACEDATA* sheet,
                               DDSURFACEDATA* mirrored, int32_t x, int32_t y, int32_t w, int32_t h,
                               double scale, const cCharaTint& tint);

// What a character keeps of its effect besides the effect state: the blink's frame
// counter and whether the blink currently hides the character. Both are 0 when an effect
// starts.
struct cCharaEffectCounters {
  int32_t nPhase = 0;
  int32_t bBlinkHidden = 0;
};

// The kind of the effect the state runs: its record's kind, 0 without a record.
int CharaEffectKind(const cEffectState& state);
// Draws the graphic with the state's effect (nothing when draw is 0 or the graphic has no
// sheet) and, unless hold, steps the state; 1 when the effect has finished. Kind 0 (or no
// effect) is the plain drawing and never finishes; an effect of a kind outside 0..16 is
// drawn plainly and reported finished.
int DrawCharaEffect(cCharaCanvas& canvas, DDSURFACEDATA* target, const cCharaGraphic& g,
                    cEffectState& state, cCharaEffectCounters& counters, int hold, int draw);
// The plain drawing (effect kind 0).
void DrawCharaPlain(cCharaCanvas& canvas, DDSURFACEDATA* target, const cCharaGraphic& g);

// Values read from effect data where they are used.
// The band height of the interlace kinds 2 and 3: the graphic height / the division
// count (the parameter is taken as at least 1), rounded up.
int32_t InterlaceBand(int32_t graphicHeight, int32_t divisions);
// A tint level: 0..4.
int32_t ClampTintLevel(double level);

// ---------------------------------------------------------------------------------------
// The gauge over a character's head (which 0 hp, 1 sp): nothing while its timer is 0 or
// below or the character is dying; otherwise the background, the level (from the warning
// row while the status is low), the change, then one frame of the gauge's time.
struct cGaugeRows {
  int32_t y0 = 208;  // background row
  int32_t s = 2;     // distance of the rows: background, level, warning, loss, gain
};
// The rows of "bmp\Accessory.bmp": at 208 every 2 pixels when the sheet is taller than
// 208, else at 128 every 16.
cGaugeRows GaugeRowsFor(int32_t sheetHeight);
void DrawCharaGauge(cCharaCanvas& canvas, DDSURFACEDATA* target, DDSURFACEDATA* accessory,
                    cStatusGauge& gauge, int which, int32_t value, int32_t maximum,
                    int32_t screenLeft, int32_t screenTop, int32_t graphicWidth, int dying);

// ---------------------------------------------------------------------------------------
// The mark drawn over a character (mark option 1): cell `mark` of "bmp\Mark.bmp", 32 x 32
// at ((mark / 15) x 32, (mark mod 15) x 32); stretched to the graphic size when the scale
// is above 1.
struct cMarkCell {
  int32_t x = 0, y = 0;
};
cMarkCell MarkCell(int32_t mark);
void DrawCharaMark(cCharaCanvas& canvas, DDSURFACEDATA* target, DDSURFACEDATA* markSheet,
                   int32_t mark, int32_t x, int32_t y, int32_t w, int32_t h, double scale);
