#include "game/play/chara_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/play/flow_services.h"
#include "game/play/system_helpers.h"
#include "project/effect_data.h"
#include "project/system_data.h"

namespace {

constexpr int kKeyed = 1;
constexpr double kSqrt2 = 1.4142135623730951;

int Trunc(double v) { return static_cast<int>(v); }

// One call of a handler: the graphic, the effect's value and parameters, and the surface
// the effect reads the picture from (the sheet, or the scratch surface of a stretched
// character).
struct cEffectCall {
  cCharaCanvas& canvas;
  DDSURFACEDATA* target;
  const cCharaGraphic& g;
  cEffectState& state;
  cCharaEffectCounters& counters;
  int hold;
  int draw;
  int32_t p[cEdKindEffect::kParams];
  DDSURFACEDATA* src = nullptr;
  int sx = 0, sy = 0;

  double Value() const { return state.m_dValue; }
  int CentreX() const { return g.x + g.w / 2; }
  int CentreY() const { return g.y + g.h / 2; }

  // The picture at its drawn size: a stretched character is first drawn into the scratch
  // surface; without one the cell is used as it is.
  void TakeSource() {
    src = g.pSheet;
    sx = g.sx;
    sy = g.sy;
    DDSURFACEDATA* scratch = CharaDrawSurfaces().pScratch;
    if (!g.bStretch || !scratch) return;
    canvas.ClearTransparent(scratch, 0, 0, g.w, g.h);
    canvas.StretchBlt(scratch, 0, 0, g.w, g.h, g.pSheet, g.sx, g.sy, g.nCellW, g.nCellH, kKeyed);
    src = scratch;
    sx = sy = 0;
  }
};

using Handler = void (*)(cEffectCall& c);

void Plain(cEffectCall& c) {
  if (c.draw) DrawCharaPlain(c.canvas, c.target, c.g);
}

void Split(cEffectCall& c) {
  c.TakeSource();
  c.canvas.SplitBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.src, c.sx, c.sy,
                    Trunc(c.Value() * c.g.dScale), kKeyed);
}

void Interlace(cEffectCall& c, int columns) {
  c.TakeSource();
  c.canvas.InterlaceBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, InterlaceBand(c.g.h, c.p[3]),
                        Trunc(c.Value()), c.src, c.sx, c.sy, kKeyed, columns);
}
void InterlaceRows(cEffectCall& c) { Interlace(c, 0); }
void InterlaceColumns(cEffectCall& c) { Interlace(c, 1); }

void Wave(cEffectCall& c, int columns) {
  if (c.draw) {
    c.TakeSource();
    c.canvas.WaveBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.p[3], c.Value(), c.state.m_nPhase,
                     c.p[4], c.src, c.sx, c.sy, kKeyed, columns);
  }
  if (!c.hold) c.state.m_nPhase = (c.state.m_nPhase + 1) % 360;
}
void WaveRows(cEffectCall& c) { Wave(c, 0); }
void WaveColumns(cEffectCall& c) { Wave(c, 1); }

void Blink(cEffectCall& c) {
  if (!c.counters.bBlinkHidden) Plain(c);
  if (c.hold) return;
  if (++c.counters.nPhase >= c.p[1]) {
    c.counters.nPhase = 0;
    c.counters.bBlinkHidden = !c.counters.bBlinkHidden;
  }
}

// About the graphic's centre, at its drawn size.
void RotateAtSize(cEffectCall& c) {
  c.TakeSource();
  c.canvas.RotateBlt(c.target, c.CentreX(), c.CentreY(), c.g.w, c.g.h, c.g.w / 2, c.g.h / 2,
                     Trunc(c.Value()), c.src, c.sx, c.sy, kKeyed);
}

// DirectDraw: the cell is turned into the rotation scratch, sqrt(2) times its size, which is
// then stretched to sqrt(2) times the graphic size, centred on the graphic.
void RotateThenStretch(cEffectCall& c) {
  DDSURFACEDATA* turn = CharaDrawSurfaces().pRotate;
  if (c.canvas.IsDirect3D() || !turn) return RotateAtSize(c);
  const int tw = Trunc(c.g.nCellW * kSqrt2), th = Trunc(c.g.nCellH * kSqrt2);
  const int dw = Trunc(c.g.w * kSqrt2), dh = Trunc(c.g.h * kSqrt2);
  c.canvas.ClearTransparent(turn, 0, 0, tw, th);
  c.canvas.RotateBlt(turn, tw / 2, th / 2, c.g.nCellW, c.g.nCellH, c.g.nCellW / 2, c.g.nCellH / 2,
                     Trunc(c.Value()), c.g.pSheet, c.g.sx, c.g.sy, kKeyed);
  c.canvas.StretchBlt(c.target, c.CentreX() - dw / 2, c.CentreY() - dh / 2, dw, dh, turn, 0, 0, tw,
                      th, kKeyed);
}

// The back of the card is the cell of the opposite facing.
void CardFlip(cEffectCall& c) {
  DDSURFACEDATA* back = c.g.pMirrored ? c.g.pMirrored : c.g.pSheet;
  c.canvas.CardFlip(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.g.pSheet, c.g.sx, c.g.sy, back, c.g.sx,
                    c.g.sy, c.g.nCellW, c.g.nCellH, kKeyed, Trunc(c.Value()), 0);
}

void Circle(cEffectCall& c) {
  c.TakeSource();
  c.canvas.CircleBlt(c.target, c.CentreX(), c.CentreY(), c.g.w / 2, c.g.h / 2, Trunc(c.Value()),
                     c.p[3], c.src, c.sx + c.g.w / 2, c.sy + c.g.h / 2, kKeyed);
}

void Enlarge(cEffectCall& c) {
  const int d = Trunc(c.Value()) - 32;
  c.canvas.StretchBlt(c.target, c.g.x - d / 2, c.g.y - d / 2, c.g.w + d, c.g.h + d, c.g.pSheet,
                      c.g.sx, c.g.sy, c.g.nCellW, c.g.nCellH, kKeyed);
}

// The lens covers the graphic; parameters 4 and 5 shift what it looks at.
void Lens(cEffectCall& c) {
  c.TakeSource();
  c.canvas.LensBlt(c.target, c.CentreX(), c.CentreY(), c.g.w / 2, Trunc(c.Value()), c.src,
                   c.sx + c.g.w / 2 + c.p[3], c.sy + c.g.h / 2 + c.p[4], kKeyed, 0);
}

void Tint(cEffectCall& c) {
  c.TakeSource();
  c.canvas.TintBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.src, c.sx, c.sy, kKeyed, c.p[3],
                   ClampTintLevel(c.Value()));
}

void HalfTransparent(cEffectCall& c) {
  c.TakeSource();
  c.canvas.AlphaBltHalf(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.src, c.sx, c.sy, kKeyed);
}

void Mosaic(cEffectCall& c) {
  c.TakeSource();
  c.canvas.MosaicBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, Trunc(c.Value()), c.src, c.sx, c.sy,
                     kKeyed);
}

// An 8-bit display cannot blur: the picture is tinted toward the background colour by the
// strength instead.
constexpr int kBlurTintColour = 16;
void Blur(cEffectCall& c) {
  c.TakeSource();
  const int r = Trunc(c.Value());
  if (c.canvas.Bpp() == 8) {
    c.canvas.TintBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, c.src, c.sx, c.sy, kKeyed,
                     kBlurTintColour, ClampTintLevel(c.Value()));
    return;
  }
  c.canvas.BlurBlt(c.target, c.g.x, c.g.y, c.g.w, c.g.h, r, r, c.src, c.sx, c.sy, kKeyed);
}

// Handlers that do their own per-frame counting are called also when nothing is drawn.
struct HandlerEntry {
  Handler draw;
  int countsWithoutDrawing;
};

const HandlerEntry kHandlers[kCharaEffectKinds + 1] = {
    {Plain, 0},        {Split, 0},       {InterlaceRows, 0},   {InterlaceColumns, 0},
    {WaveRows, 1},     {WaveColumns, 1}, {Blink, 1},           {RotateThenStretch, 0},
    {RotateAtSize, 0}, {CardFlip, 0},    {Circle, 0},          {Enlarge, 0},
    {Lens, 0},         {Tint, 0},        {HalfTransparent, 0}, {Mosaic, 0},
    {Blur, 0},
};

}  // namespace

// ---------------------------------------------------------------------------------------

cCharaDrawSurfaces& CharaDrawSurfaces() {
  static cCharaDrawSurfaces surfaces;
  return surfaces;
}

cCharaGraphic MakeCharaGraphic(const cGraphicCell& cell, DDSURFACEDATA* sheet,
                               DDSURFACEDATA* mirrored, int32_t x, int32_t y, int32_t w, int32_t h,
                               double scale, const cCharaTint& tint) {
  cCharaGraphic g;
  g.pSheet = sheet;
  g.pMirrored = mirrored;
  g.sx = cell.x;
  g.sy = cell.y;
  const int32_t multiplier = cell.bMultiCell ? std::max(cell.nMultiplier, 1) : 1;
  g.nCellW = g.nCellH = 32 * multiplier;
  g.x = x;
  g.y = y;
  g.w = w;
  g.h = h;
  g.dScale = scale;
  g.bStretch = cell.bMultiCell ? (scale != multiplier) : (scale > 1);
  g.tint = tint;
  return g;
}

int CharaEffectKind(const cEffectState& state) {
  return state.m_pRecord ? state.m_pRecord->m_nKind : 0;
}

void DrawCharaPlain(cCharaCanvas& canvas, DDSURFACEDATA* target, const cCharaGraphic& g) {
  if (g.bStretch) {
    if (g.tint.bOn)
      canvas.StretchBltEx(target, g.x, g.y, g.w, g.h, g.pSheet, g.sx, g.sy, g.nCellW, g.nCellH,
                          kKeyed, g.tint.dwColor, g.tint.nColorOp);
    else
      canvas.StretchBlt(target, g.x, g.y, g.w, g.h, g.pSheet, g.sx, g.sy, g.nCellW, g.nCellH,
                        kKeyed);
  } else if (g.tint.bOn) {
    canvas.BltEx(target, g.x, g.y, g.w, g.h, g.pSheet, g.sx, g.sy, kKeyed, g.tint.dwColor,
                 g.tint.nColorOp);
  } else {
    canvas.BltFast(target, g.x, g.y, g.w, g.h, g.pSheet, g.sx, g.sy, kKeyed);
  }
}

int DrawCharaEffect(cCharaCanvas& canvas, DDSURFACEDATA* target, const cCharaGraphic& g,
                    cEffectState& state, cCharaEffectCounters& counters, int hold, int draw) {
  const int kind = CharaEffectKind(state);
  // A sheet that failed to load leaves nothing to draw; the effect runs on.
  if (!g.pSheet) draw = 0;
  cEffectCall call{canvas, target, g, state, counters, hold, draw, {}};
  if (state.m_pRecord)
    std::copy(std::begin(state.m_pRecord->m_anParam), std::end(state.m_pRecord->m_anParam), call.p);
  if (kind < 0 || kind > kCharaEffectKinds) {
    // A kind the game does not know: the character as it is, and the effect over.
    Plain(call);
    return hold ? 0 : 1;
  }
  const HandlerEntry& handler = kHandlers[kind];
  // Kinds 0 and 6 draw plainly, with the tint of the plain drawing; the others set the
  // tint around their blits.
  const int tintAround = g.tint.bOn && kind != 0 && kind != 6;
  if (draw || handler.countsWithoutDrawing) {
    if (draw && tintAround) {
      canvas.SetColorOp(g.tint.nColorOp);
      canvas.SetDiffuse(g.tint.dwColor);
    }
    handler.draw(call);
    if (draw && tintAround) {
      canvas.ResetColorOp();
      canvas.ResetDiffuse();
    }
  }
  if (hold || kind == 0) return 0;
  return state.Step();
}

int32_t InterlaceBand(int32_t graphicHeight, int32_t divisions) {
  const int32_t n = std::max(divisions, 1);
  return (graphicHeight + n - 1) / n;
}

int32_t ClampTintLevel(double level) {
  if (!(level > 0)) return 0;
  if (level >= 4) return 4;
  return Trunc(level);
}

// ---------------------------------------------------------------------------------------

cGaugeRows GaugeRowsFor(int32_t sheetHeight) {
  cGaugeRows rows;
  if (sheetHeight <= 208) {
    rows.y0 = 128;
    rows.s = 16;
  }
  return rows;
}

void DrawCharaGauge(cCharaCanvas& canvas, DDSURFACEDATA* target, DDSURFACEDATA* accessory,
                    cStatusGauge& gauge, int which, int32_t value, int32_t maximum,
                    int32_t screenLeft, int32_t screenTop, int32_t graphicWidth, int dying) {
  if (gauge.nTimer <= 0 || dying) return;
  const cGaugeRows rows = GaugeRowsFor(canvas.SheetHeight(accessory));
  const int sourceX = which ? 64 : 0;
  const int x = screenLeft + graphicWidth / 2 - 25;
  const int y = screenTop - (which ? 7 : 3);
  // One row of the sheet, from dot `from` of the gauge, `width` dots wide.
  auto row = [&](int k, int from, int width) {
    if (width <= 0) return;
    canvas.BltFast(target, x + from, y, width, 2, accessory, sourceX + from, rows.y0 + k * rows.s,
                   kKeyed);
  };
  row(0, 0, 50);
  const int low = IsStatusLow(which ? kStatusSp : kStatusHp, value, maximum);
  row(low ? 2 : 1, 0, gauge.nLevel);
  const int change = Trunc(std::fabs(gauge.dChange));
  if (gauge.dChange > 0)
    row(4, gauge.nLevel - change, change);
  else if (gauge.dChange < 0)
    row(3, gauge.nLevel, change);
  gauge.Tick();
}

// ---------------------------------------------------------------------------------------

cMarkCell MarkCell(int32_t mark) {
  cMarkCell cell;
  cell.x = mark / 15 * 32;
  cell.y = mark % 15 * 32;
  return cell;
}

void DrawCharaMark(cCharaCanvas& canvas, DDSURFACEDATA* target, DDSURFACEDATA* markSheet,
                   int32_t mark, int32_t x, int32_t y, int32_t w, int32_t h, double scale) {
  const cMarkCell cell = MarkCell(mark);
  if (scale > 1)
    canvas.StretchBlt(target, x, y, w, h, markSheet, cell.x, cell.y, 32, 32, kKeyed);
  else
    canvas.BltFast(target, x, y, 32, 32, markSheet, cell.x, cell.y, kKeyed);
}
