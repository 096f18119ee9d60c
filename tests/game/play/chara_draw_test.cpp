// The character's drawing as blits: which blit each effect kind makes and with which
// values, the effect's stepping, the gauges and the mark. A recording canvas takes the
// blits; the effect state steps through the stand-in of the flow library (finished at the
// second step).
#include "game/play/chara_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/play/flow_services.h"
#include "project/effect_data.h"
#include "project/system_data.h"

namespace {

// Stand-ins for surfaces: only their addresses are used.
int g_surfaceCells[6];
DDSURFACEDATA* Surface(int n) { return reinterpret_cast<DDSURFACEDATA*>(&g_surfaceCells[n]); }
DDSURFACEDATA* const kTarget = Surface(0);
DDSURFACEDATA* const kSheet = Surface(1);
DDSURFACEDATA* const kMirror = Surface(2);
DDSURFACEDATA* const kScratch = Surface(3);
DDSURFACEDATA* const kTurn = Surface(4);
DDSURFACEDATA* const kAccessory = Surface(5);

// Every call as one line: the operation, the destination, then the arguments in the
// drawing layer's order with each surface by its letter (T target, S sheet, M mirrored
// sheet, X scratch, R rotation scratch, A accessories).
class RecordingCanvas : public cCharaCanvas {
 public:
  // Each canvas call adds one formatted line. The tests compare the whole vector, so any extra,
  // missing or reordered blit fails them.
  std::vector<std::string> calls;
  // Starts as Direct3D. Cases set 0 to reach the DirectDraw paths: rotation A turning the cell
  // first, and blur on an 8-bit display.
  int direct3d = 1;
  int bpp = 32;
  // Sheet heights for SheetHeight. A surface that is not in the map reads as height 0. The gauge
  // tests put the accessory sheet in at 224 or 208, which picks its rows.
  std::map<const DDSURFACEDATA*, int32_t> heights;

  int IsDirect3D() const override { return direct3d; }
  int Bpp() const override { return bpp; }
  int32_t SheetHeight(const DDSURFACEDATA* sd) const override {
    auto it = heights.find(sd);
    return it == heights.end() ? 0 : it->second;
  }
  void BltFast(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
               int f) override {
    Add("BltFast %s %d,%d %dx%d %s %d,%d f%d", N(d), x, y, w, h, N(s), sx, sy, f);
  }
  void StretchBlt(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                  int sw, int sh, int f) override {
    Add("StretchBlt %s %d,%d %dx%d %s %d,%d %dx%d f%d", N(d), x, y, w, h, N(s), sx, sy, sw, sh, f);
  }
  void BltEx(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy, int f,
             uint32_t diffuse, int op) override {
    // The diffuse colour is printed as eight upper-case hex digits, so the tint 0xFF8040C0u
    // appears as FF8040C0 in the expected lines.
    Add("BltEx %s %d,%d %dx%d %s %d,%d f%d %08X op%d", N(d), x, y, w, h, N(s), sx, sy, f, diffuse,
        op);
  }
  void StretchBltEx(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                    int sw, int sh, int f, uint32_t diffuse, int op) override {
    Add("StretchBltEx %s %d,%d %dx%d %s %d,%d %dx%d f%d %08X op%d", N(d), x, y, w, h, N(s), sx, sy,
        sw, sh, f, diffuse, op);
  }
  void ClearTransparent(DDSURFACEDATA* d, int x, int y, int w, int h) override {
    Add("Clear %s %d,%d %dx%d", N(d), x, y, w, h);
  }
  void SetDiffuse(uint32_t c) override { Add("SetDiffuse %08X", c); }
  void ResetDiffuse() override { Add("ResetDiffuse"); }
  void SetColorOp(int op) override { Add("SetColorOp %d", op); }
  void ResetColorOp() override { Add("ResetColorOp"); }
  void SplitBlt(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                int offset, int f) override {
    Add("SplitBlt %s %d,%d %dx%d %s %d,%d off%d f%d", N(d), x, y, w, h, N(s), sx, sy, offset, f);
  }
  void InterlaceBlt(DDSURFACEDATA* d, int x, int y, int w, int h, int band, int offset,
                    DDSURFACEDATA* s, int sx, int sy, int f, int columns) override {
    Add("InterlaceBlt %s %d,%d %dx%d band%d off%d %s %d,%d f%d col%d", N(d), x, y, w, h, band,
        offset, N(s), sx, sy, f, columns);
  }
  void WaveBlt(DDSURFACEDATA* d, int x, int y, int w, int h, int cycles, double amplitude,
               int phase, int band, DDSURFACEDATA* s, int sx, int sy, int f, int columns) override {
    // %g prints the amplitude without trailing zeros: 4.5 as amp4.5 and 2.0 as amp2.
    Add("WaveBlt %s %d,%d %dx%d cyc%d amp%g ph%d band%d %s %d,%d f%d col%d", N(d), x, y, w, h,
        cycles, amplitude, phase, band, N(s), sx, sy, f, columns);
  }
  void RotateBlt(DDSURFACEDATA* d, int cx, int cy, int w, int h, int px, int py, int angle,
                 DDSURFACEDATA* s, int sx, int sy, int key) override {
    Add("RotateBlt %s c%d,%d %dx%d p%d,%d a%d %s %d,%d k%d", N(d), cx, cy, w, h, px, py, angle,
        N(s), sx, sy, key);
  }
  void CardFlip(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* a, int ax, int ay,
                DDSURFACEDATA* b, int bx, int by, int sw, int sh, int f, int step,
                int dir) override {
    Add("CardFlip %s %d,%d %dx%d %s %d,%d %s %d,%d %dx%d f%d step%d dir%d", N(d), x, y, w, h, N(a),
        ax, ay, N(b), bx, by, sw, sh, f, step, dir);
  }
  void CircleBlt(DDSURFACEDATA* d, int cx, int cy, int hw, int hh, int r, int band,
                 DDSURFACEDATA* s, int scx, int scy, int f) override {
    Add("CircleBlt %s c%d,%d half%dx%d r%d band%d %s c%d,%d f%d", N(d), cx, cy, hw, hh, r, band,
        N(s), scx, scy, f);
  }
  void LensBlt(DDSURFACEDATA* d, int cx, int cy, int r, int depth, DDSURFACEDATA* s, int scx,
               int scy, int key, int clear) override {
    Add("LensBlt %s c%d,%d r%d depth%d %s c%d,%d k%d clear%d", N(d), cx, cy, r, depth, N(s), scx,
        scy, key, clear);
  }
  void TintBlt(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
               int key, int colour, int level) override {
    Add("TintBlt %s %d,%d %dx%d %s %d,%d k%d colour%d level%d", N(d), x, y, w, h, N(s), sx, sy, key,
        colour, level);
  }
  void AlphaBltHalf(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                    int key) override {
    Add("AlphaBltHalf %s %d,%d %dx%d %s %d,%d k%d", N(d), x, y, w, h, N(s), sx, sy, key);
  }
  void MosaicBlt(DDSURFACEDATA* d, int x, int y, int w, int h, int cell, DDSURFACEDATA* s, int sx,
                 int sy, int key) override {
    Add("MosaicBlt %s %d,%d %dx%d cell%d %s %d,%d k%d", N(d), x, y, w, h, cell, N(s), sx, sy, key);
  }
  void BlurBlt(DDSURFACEDATA* d, int x, int y, int w, int h, int rx, int ry, DDSURFACEDATA* s,
               int sx, int sy, int key) override {
    Add("BlurBlt %s %d,%d %dx%d r%d,%d %s %d,%d k%d", N(d), x, y, w, h, rx, ry, N(s), sx, sy, key);
  }

 private:
  // Maps a surface pointer back to its letter by address. Any other pointer prints as "?", so a
  // blit from an unexpected surface shows up in the failure message.
  static const char* N(const DDSURFACEDATA* sd) {
    static const char* const kNames[] = {"T", "S", "M", "X", "R", "A"};
    for (int n = 0; n < 6; ++n)
      if (sd == Surface(n)) return kNames[n];
    return "?";
  }
  // The format attribute lets GCC and Clang check each Add call's arguments against its printf
  // format. Argument 2 is the format because the implicit this is argument 1.
  __attribute__((format(printf, 2, 3))) void Add(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates at 255 characters plus the terminator. Every line recorded here is
    // shorter than that.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls.push_back(line);
  }
};

using Calls = std::vector<std::string>;

// A 32 x 32 character at (100, 50) from cell (64, 96) of its sheet, unscaled.
cCharaGraphic PlainGraphic() {
  cGraphicCell cell;
  cell.x = 64;
  cell.y = 96;
  // At scale 1 with a 32 x 32 size the graphic is not stretched, as the first row of
  // CharaGraphicTest shows. Plain draws are therefore single BltFast calls.
  return MakeCharaGraphic(cell, kSheet, kMirror, 100, 50, 32, 32, 1, cCharaTint{});
}

// The same character at scale 2 (64 x 64 on the screen).
cCharaGraphic ScaledGraphic() {
  cGraphicCell cell;
  cell.x = 64;
  cell.y = 96;
  // Scale 2 with a 64 x 64 size makes bStretch 1. Plain draws become StretchBlt, and most effects
  // go through the scratch surface X.
  return MakeCharaGraphic(cell, kSheet, kMirror, 100, 50, 64, 64, 2, cCharaTint{});
}

class CharaDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CharaDrawSurfaces() = cCharaDrawSurfaces{kScratch, kTurn, nullptr, kAccessory};
  }
  void TearDown() override { CharaDrawSurfaces() = cCharaDrawSurfaces{}; }

  // An effect state of the kind with parameters P1..P5 at the value.
  cEffectState& Effect(int kind, std::vector<int32_t> params, double value) {
    // Writes into the fixture's own record_ and state_. The state points at record_, so each call
    // replaces the effect the previous call set up.
    record_.m_nKind = kind;
    for (int i = 0; i < cEdKindEffect::kParams; ++i)
      record_.m_anParam[i] = i < int(params.size()) ? params[i] : 0;
    // A fresh state starts the counter and phase at zero before the value is set.
    state_ = cEffectState{};
    state_.m_pRecord = &record_;
    state_.m_dValue = value;
    return state_;
  }
  int Draw(const cCharaGraphic& g, int hold = 0, int draw = 1) {
    // By default the draw steps the effect (hold 0) and draws it (draw 1). The result is 1 once
    // the effect has finished.
    return DrawCharaEffect(canvas_, kTarget, g, state_, counters_, hold, draw);
  }

  RecordingCanvas canvas_;
  cEdCharaEffect record_;
  cEffectState state_;
  cCharaEffectCounters counters_;
};

TEST_F(CharaDrawTest, EachKindDrawsWithItsBlitAndValues) {
  struct Case {
    int kind;
    std::vector<int32_t> params;
    double value;
    int direct3d;
    Calls calls;
  };
  // Worked values from these rows. Fractional values truncate: 6.7 gives off6 and 90.9 gives a90.
  // Bands are 32 / P4, so 4 gives 8 and 3 gives 11. Centres are the position plus half the size:
  // 100 + 16 and 50 + 16 give c116,66, and the cell's centre is c80,112. Enlarge 40 grows by 8 to
  // 40 x 40 at 96,46. The lens shifts the source centre by P4, P5 to 83,110. Tint 2.5 gives
  // level2.
  const Case cases[] = {
      {1, {5, 0, 32}, 6.7, 1, {"SplitBlt T 100,50 32x32 S 64,96 off6 f1"}},
      {2, {5, 0, 32, 4}, 3.9, 1, {"InterlaceBlt T 100,50 32x32 band8 off3 S 64,96 f1 col0"}},
      {3, {5, 0, 32, 3}, 3, 1, {"InterlaceBlt T 100,50 32x32 band11 off3 S 64,96 f1 col1"}},
      {4,
       {5, 0, 32, 2, 2},
       4.5,
       1,
       {"WaveBlt T 100,50 32x32 cyc2 amp4.5 ph0 band2 S 64,96 f1 col0"}},
      {5, {5, 0, 32, 3, 1}, 2, 1, {"WaveBlt T 100,50 32x32 cyc3 amp2 ph0 band1 S 64,96 f1 col1"}},
      {6, {10, 2}, 0, 1, {"BltFast T 100,50 32x32 S 64,96 f1"}},
      // Rotation A is rotation B on Direct3D.
      {7, {10, 0, 1440}, 90.9, 1, {"RotateBlt T c116,66 32x32 p16,16 a90 S 64,96 k1"}},
      {8, {10, 0, 1440}, 45, 0, {"RotateBlt T c116,66 32x32 p16,16 a45 S 64,96 k1"}},
      // The card's back is the mirrored sheet's cell.
      {9, {10, 0, 256}, 12, 1, {"CardFlip T 100,50 32x32 S 64,96 M 64,96 32x32 f1 step12 dir0"}},
      {10, {5, 32, 0, 2}, 20.5, 1, {"CircleBlt T c116,66 half16x16 r20 band2 S c80,112 f1"}},
      // Enlarged by value - 32, centred.
      {11, {10, 32, 64}, 40, 1, {"StretchBlt T 96,46 40x40 S 64,96 32x32 f1"}},
      {11, {10, 32, 0}, 20, 1, {"StretchBlt T 106,56 20x20 S 64,96 32x32 f1"}},
      {12, {10, 100, 5, 3, -2}, 50, 1, {"LensBlt T c116,66 r16 depth50 S c83,110 k1 clear0"}},
      {13, {10, 1, 4, 100}, 2.5, 1, {"TintBlt T 100,50 32x32 S 64,96 k1 colour100 level2"}},
      {14, {10, 9999}, 3, 1, {"AlphaBltHalf T 100,50 32x32 S 64,96 k1"}},
      {15, {10, 1, 8}, 5.8, 1, {"MosaicBlt T 100,50 32x32 cell5 S 64,96 k1"}},
      {16, {10, 1, 4}, 2.2, 1, {"BlurBlt T 100,50 32x32 r2,2 S 64,96 k1"}},
  };
  // Every case gets fresh calls and counters, and its own choice of Direct3D, so each one is
  // judged alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    canvas_.direct3d = c.direct3d;
    canvas_.calls.clear();
    Effect(c.kind, c.params, c.value);
    counters_ = {};
    // The first step is not the end, and it records exactly the listed blits.
    EXPECT_EQ(Draw(PlainGraphic()), 0);
    EXPECT_EQ(canvas_.calls, c.calls);
    // The stand-in's state finishes at its second step.
    EXPECT_EQ(Draw(PlainGraphic()), 1);
    EXPECT_EQ(state_.m_nCounter, 2);
  }
}

TEST_F(CharaDrawTest, PlainDrawingNeverFinishesAndHoldDoesNotStep) {
  // Kind 0 never steps: three frames leave the counter at 0 and never finish.
  Effect(0, {}, 0);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Draw(PlainGraphic()), 0);
  EXPECT_EQ(state_.m_nCounter, 0);
  // Without any record the plain drawing is the effect.
  state_ = cEffectState{};
  // A default state has no record and draws plainly. That makes four identical blits: three from
  // the loop and this one.
  EXPECT_EQ(Draw(PlainGraphic()), 0);
  EXPECT_EQ(canvas_.calls, Calls(4, "BltFast T 100,50 32x32 S 64,96 f1"));

  // Held, an effect draws its current value but neither steps nor finishes.
  Effect(8, {10, 0, 1440}, 30);
  state_.m_nCounter = 1;
  canvas_.calls.clear();
  EXPECT_EQ(Draw(PlainGraphic(), 1), 0);
  EXPECT_EQ(Draw(PlainGraphic(), 1), 0);
  EXPECT_EQ(state_.m_nCounter, 1);
  EXPECT_EQ(canvas_.calls.size(), 2u);
  // Not drawn, it still steps (the character is hidden or transparent, or its sheet is
  // missing).
  canvas_.calls.clear();
  // With draw 0 there is no blit, but the step still runs, and from counter 1 it finishes.
  EXPECT_EQ(Draw(PlainGraphic(), 0, 0), 1);
  cCharaGraphic noSheet = PlainGraphic();
  // A missing sheet counts as not drawn. The effect steps and finishes with no call recorded.
  noSheet.pSheet = nullptr;
  state_.m_nCounter = 1;
  EXPECT_EQ(Draw(noSheet), 1);
  EXPECT_TRUE(canvas_.calls.empty());
}

TEST_F(CharaDrawTest, UnknownKindIsDrawnPlainlyAndEnds) {
  // Kinds outside 0..16 draw plainly. The held draw returns 0, and the first unheld step already
  // returns 1, whereas known kinds finish only at the second.
  for (int kind : {17, -1, 1000}) {
    SCOPED_TRACE(kind);
    canvas_.calls.clear();
    Effect(kind, {10}, 3);
    EXPECT_EQ(Draw(PlainGraphic(), 1), 0);
    EXPECT_EQ(Draw(PlainGraphic()), 1);
    // One plain blit per draw, held or not.
    EXPECT_EQ(canvas_.calls, Calls(2, "BltFast T 100,50 32x32 S 64,96 f1"));
  }
}

TEST_F(CharaDrawTest, ScaledCharacterGoesThroughTheScratchSurface) {
  // Plain drawing stretches straight from the cell.
  Effect(0, {}, 0);
  Draw(ScaledGraphic());
  // Unscaled kind 0 at scale 2 stretches the 32 x 32 cell straight onto the target, without the
  // scratch surface.
  EXPECT_EQ(canvas_.calls, Calls{"StretchBlt T 100,50 64x64 S 64,96 32x32 f1"});

  // An effect reads the character at its drawn size from the scratch surface.
  canvas_.calls.clear();
  Effect(8, {10, 0, 1440}, 180);
  Draw(ScaledGraphic());
  // The scratch area is cleared to the drawn size, the cell is stretched into it, and the effect
  // reads from X at 0,0. The rotation centre is 100 + 32, 50 + 32, and the pivot is half of 64.
  EXPECT_EQ(canvas_.calls, (Calls{"Clear X 0,0 64x64", "StretchBlt X 0,0 64x64 S 64,96 32x32 f1",
                                  "RotateBlt T c132,82 64x64 p32,32 a180 X 0,0 k1"}));

  // The split's offset grows with the scale.
  canvas_.calls.clear();
  Effect(1, {5, 0, 32}, 6);
  Draw(ScaledGraphic());
  // The value 6 times scale 2 gives off12, read from the scratch copy.
  EXPECT_EQ(canvas_.calls.back(), "SplitBlt T 100,50 64x64 X 0,0 off12 f1");

  // Kinds that stretch by themselves take the cell.
  canvas_.calls.clear();
  Effect(9, {10, 0, 256}, 3);
  Draw(ScaledGraphic());
  // Card flip takes the 32 x 32 cell from S and M and stretches it itself, so nothing is cleared
  // or copied first.
  EXPECT_EQ(canvas_.calls, Calls{"CardFlip T 100,50 64x64 S 64,96 M 64,96 32x32 f1 step3 dir0"});
  canvas_.calls.clear();
  Effect(11, {10, 32, 64}, 48);
  Draw(ScaledGraphic());
  // 48 less 32 adds 16 dots to the drawn 64, half on each side: 80 x 80 at 92,42.
  EXPECT_EQ(canvas_.calls, Calls{"StretchBlt T 92,42 80x80 S 64,96 32x32 f1"});
}

TEST_F(CharaDrawTest, RotationAOnDirectDrawTurnsTheCellThenStretches) {
  canvas_.direct3d = 0;
  Effect(7, {10, 0, 1440}, 30);
  Draw(ScaledGraphic());
  // The cell turned in a 45 x 45 area (32 x sqrt 2), stretched to 90 x 90 about the
  // centre of the 64 x 64 graphic.
  EXPECT_EQ(canvas_.calls,
            (Calls{"Clear R 0,0 45x45", "RotateBlt R c22,22 32x32 p16,16 a30 S 64,96 k1",
                   "StretchBlt T 87,37 90x90 R 0,0 45x45 f1"}));
}

TEST_F(CharaDrawTest, TintIsSetAroundEffectBlitsAndPassedToPlainOnes) {
  cCharaGraphic g = PlainGraphic();
  g.tint = cCharaTint{1, 0xFF8040C0u, 7};
  Effect(0, {}, 0);
  Draw(g);
  // On plain draws the tint's colour and operation travel inside BltEx, or StretchBltEx when
  // scaled, rather than as state calls.
  EXPECT_EQ(canvas_.calls, Calls{"BltEx T 100,50 32x32 S 64,96 f1 FF8040C0 op7"});
  canvas_.calls.clear();
  cCharaGraphic scaled = ScaledGraphic();
  scaled.tint = g.tint;
  Draw(scaled);
  EXPECT_EQ(canvas_.calls, Calls{"StretchBltEx T 100,50 64x64 S 64,96 32x32 f1 FF8040C0 op7"});

  canvas_.calls.clear();
  Effect(14, {10, 9999}, 0);
  Draw(g);
  // Effect blits get the tint as canvas state instead. The colour op and diffuse are set first and
  // reset afterwards, in the same order.
  EXPECT_EQ(canvas_.calls,
            (Calls{"SetColorOp 7", "SetDiffuse FF8040C0", "AlphaBltHalf T 100,50 32x32 S 64,96 k1",
                   "ResetColorOp", "ResetDiffuse"}));
}

TEST_F(CharaDrawTest, BlinkShowsAndHidesInTurnsOfTheInterval) {
  // With P2 at 10, the 40 frames show runs of 10 shown and 10 hidden.
  Effect(6, {100, 10}, 0);
  std::string shown;
  for (int frame = 0; frame < 40; ++frame) {
    canvas_.calls.clear();
    state_.m_nCounter = 0;  // keep the stand-in's state running
    Draw(PlainGraphic());
    shown += canvas_.calls.empty() ? '.' : '#';
  }
  EXPECT_EQ(shown, "##########..........##########..........");
  // Held frames do not count.
  counters_ = {};
  for (int frame = 0; frame < 25; ++frame) Draw(PlainGraphic(), 1);
  // Held frames leave the blink counters untouched.
  EXPECT_EQ(counters_.nPhase, 0);
  EXPECT_EQ(counters_.bBlinkHidden, 0);
}

TEST_F(CharaDrawTest, WavePhaseAdvancesPerFrameAndWraps) {
  Effect(4, {5, 0, 32, 2, 2}, 1);
  // Each drawn step uses the current phase and then advances it by one, wrapping from 359 to 0.
  // After four steps the phase is 2.
  state_.m_nPhase = 358;
  for (int expected : {358, 359, 0, 1}) {
    canvas_.calls.clear();
    state_.m_nCounter = 0;
    Draw(PlainGraphic());
    ASSERT_EQ(canvas_.calls.size(), 1u);
    EXPECT_NE(canvas_.calls[0].find(" ph" + std::to_string(expected) + " "), std::string::npos)
        << canvas_.calls[0];
  }
  // A held draw leaves the phase at 2.
  Draw(PlainGraphic(), 1);
  EXPECT_EQ(state_.m_nPhase, 2);
  // Not drawn, the phase still runs.
  Draw(PlainGraphic(), 0, 0);
  EXPECT_EQ(state_.m_nPhase, 3);
}

// A division count of 0 or below in a hand-edited CharaEffect.dat.
TEST_F(CharaDrawTest, InterlaceBandWithDivisionCountZero) {
  const struct {
    int32_t height, divisions, band;
  } cases[] = {{32, 4, 8}, {32, 3, 11}, {64, 16, 4}, {32, 1, 32}, {32, 0, 32}, {32, -7, 32}};
  for (const auto& c : cases)
    EXPECT_EQ(InterlaceBand(c.height, c.divisions), c.band) << c.height << "/" << c.divisions;

  Effect(2, {5, 0, 32, 0}, 4);
  Draw(PlainGraphic());
  // P4 of 0 reaches the blit as the full 32-dot band, not as a division by zero.
  EXPECT_EQ(canvas_.calls, Calls{"InterlaceBlt T 100,50 32x32 band32 off4 S 64,96 f1 col0"});
}

TEST_F(CharaDrawTest, TintLevelFromDataIsClamped) {
  const struct {
    double value;
    int32_t level;
  } cases[] = {{-3, 0}, {0, 0},    {0.9, 0},
               {1, 1},  {3.99, 3}, {4, 4},
               {9, 4},  {1e12, 4}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  // The level truncates toward zero into 0..4. Negative values and NaN give 0, and anything from 4
  // upward gives 4.
  for (const auto& c : cases) EXPECT_EQ(ClampTintLevel(c.value), c.level) << c.value;

  Effect(13, {10, 9, 9, 16}, 9);
  Draw(PlainGraphic());
  // The colour comes from P4, here 16. The value 9 is clamped to level 4.
  EXPECT_EQ(canvas_.calls, Calls{"TintBlt T 100,50 32x32 S 64,96 k1 colour16 level4"});
}

TEST_F(CharaDrawTest, BlurOnAnEightBitDisplayTintsInstead) {
  canvas_.bpp = 8;
  canvas_.direct3d = 0;
  Effect(16, {10, 1, 4}, 3);
  Draw(PlainGraphic());
  // On 8-bit DirectDraw the blur becomes TintBlt with colour 16 and the value 3 as its level.
  EXPECT_EQ(canvas_.calls, Calls{"TintBlt T 100,50 32x32 S 64,96 k1 colour16 level3"});
}

TEST(CharaGraphicTest, StretchedWhenTheScaleDiffersFromTheCell) {
  const struct {
    int multiCell, multiplier;
    double scale;
    int stretch, cellSize;
  } cases[] = {
      {0, 1, 1, 0, 32}, {0, 1, 2, 1, 32}, {1, 2, 2, 0, 64}, {1, 2, 3, 1, 64}, {1, 4, 1, 1, 128},
  };
  // The cell size is 32, times nMultiplier when bMultiCell is set. The graphic is stretched
  // whenever the drawn size differs from it: a 128 cell drawn at scale 1 is stretched, while a 64
  // cell at scale 2 is not.
  for (const auto& c : cases) {
    cGraphicCell cell;
    cell.bMultiCell = c.multiCell;
    cell.nMultiplier = c.multiplier;
    cCharaGraphic g = MakeCharaGraphic(cell, kSheet, kMirror, 0, 0, int(32 * c.scale),
                                       int(32 * c.scale), c.scale, cCharaTint{});
    EXPECT_EQ(g.bStretch, c.stretch) << c.multiCell << " " << c.multiplier << " " << c.scale;
    EXPECT_EQ(g.nCellW, c.cellSize);
    EXPECT_EQ(g.nCellH, c.cellSize);
  }
}

// ---------------------------------------------------------------------------------------

class CharaGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemData().SetDefault();
    // Height 224 selects the rows starting at 208.
    canvas_.heights[kAccessory] = 224;
  }
  void TearDown() override { SystemData().SetDefault(); }

  RecordingCanvas canvas_;
};

TEST_F(CharaGaugeTest, RowsFollowTheSheetHeight) {
  const struct {
    int32_t height, y0, s;
  } cases[] = {{224, 208, 2}, {209, 208, 2}, {208, 128, 16}, {144, 128, 16}};
  for (const auto& c : cases) {
    // A sheet taller than 208 gives rows from 208, 2 dots apart. At 208 and below the rows start
    // at 128, 16 apart.
    const cGaugeRows rows = GaugeRowsFor(c.height);
    EXPECT_EQ(rows.y0, c.y0) << c.height;
    EXPECT_EQ(rows.s, c.s) << c.height;
  }
}

TEST_F(CharaGaugeTest, HpGaugeShowsLevelAndGain) {
  cStatusGauge gauge;
  gauge.Start(20, 60, 100);  // level 30, a gain of 10 dots
  // Here the hp gauge is 50 dots, centred over the 64-wide graphic at 200 + 32 − 25 = 207, 3 dots
  // above its top. Sixty of 100 fills 30 dots. The gain of 20 is 10 dots, drawn over the last 10
  // of those, at dot 20.
  DrawCharaGauge(canvas_, kTarget, kAccessory, gauge, 0, 60, 100, 200, 150, 64, 0);
  EXPECT_EQ(canvas_.calls,
            (Calls{"BltFast T 207,147 50x2 A 0,208 f1", "BltFast T 207,147 30x2 A 0,210 f1",
                   "BltFast T 227,147 10x2 A 20,216 f1"}));
  // The gauge's timer counts down from 120, one per drawn frame.
  EXPECT_EQ(gauge.nTimer, 119);
}

TEST_F(CharaGaugeTest, SpGaugeShowsLossAndWarning) {
  SystemData().m_vStatusItem[3].m_nThreshold = 25;  // percent
  SystemData().m_vStatusItem[3].m_nThresholdUnit = 1;
  canvas_.heights[kAccessory] = 208;
  cStatusGauge gauge;
  gauge.Start(-30, 20, 100);  // level 10, a loss of 15 dots
  // The sp gauge sits 7 dots above the graphic, at 150 − 7 = 143. With width 32 it is centred at
  // 200 + 16 − 25 = 191.
  DrawCharaGauge(canvas_, kTarget, kAccessory, gauge, 1, 20, 100, 200, 150, 32, 0);
  // Twenty of 100 is below the 25 percent threshold, so the 10-dot level comes from the row 2 × 16
  // below 128, which is the warning row. The 15-dot loss follows at dot 10.
  EXPECT_EQ(canvas_.calls,
            (Calls{"BltFast T 191,143 50x2 A 64,128 f1", "BltFast T 191,143 10x2 A 64,160 f1",
                   "BltFast T 201,143 15x2 A 74,176 f1"}));
}

TEST_F(CharaGaugeTest, ChangeShrinksThenGaugeStaysThenEnds) {
  cStatusGauge gauge;
  gauge.Start(-50, 50, 100);  // level 25, a loss of 25 dots
  std::vector<size_t> blits;
  for (int frame = 0; frame < 125; ++frame) {
    canvas_.calls.clear();
    // The loss starts at 25 dots. Losing 25/60 of a dot per frame, 25 − 58 × 25/60 ≈ 0.83 is under
    // one dot at frame 58, so the change blit stops there. Frame 120 draws nothing.
    DrawCharaGauge(canvas_, kTarget, kAccessory, gauge, 0, 50, 100, 0, 100, 32, 0);
    blits.push_back(canvas_.calls.size());
  }
  // The change shrinks by 1/60 of itself a frame: under one dot from frame 58 on.
  EXPECT_EQ(blits[0], 3u);
  EXPECT_EQ(blits[57], 3u);
  EXPECT_EQ(blits[58], 2u);
  EXPECT_EQ(blits[119], 2u);
  EXPECT_EQ(blits[120], 0u);  // the time is over
  EXPECT_EQ(gauge.nTimer, 0);

  // Nothing for a dying character, and its time stands.
  gauge.Start(-50, 50, 100);
  canvas_.calls.clear();
  // With the last argument 1 nothing is drawn and the timer stays at 120.
  DrawCharaGauge(canvas_, kTarget, kAccessory, gauge, 0, 50, 100, 0, 100, 32, 1);
  EXPECT_TRUE(canvas_.calls.empty());
  EXPECT_EQ(gauge.nTimer, 120);
}

TEST(CharaMarkTest, CellAndDrawing) {
  const struct {
    int32_t mark, x, y;
  } cases[] = {{0, 0, 0}, {14, 0, 448}, {15, 32, 0}, {17, 32, 64}, {44, 64, 448}};
  for (const auto& c : cases) {
    const cMarkCell cell = MarkCell(c.mark);
    EXPECT_EQ(cell.x, c.x) << c.mark;
    EXPECT_EQ(cell.y, c.y) << c.mark;
  }
  RecordingCanvas canvas;
  DrawCharaMark(canvas, kTarget, kSheet, 17, 10, 20, 32, 32, 1);
  DrawCharaMark(canvas, kTarget, kSheet, 17, 10, 20, 96, 96, 3);
  // A 96 x 96 mark stretches the same 32 x 32 cell. At its own size it is a plain BltFast.
  EXPECT_EQ(canvas.calls, (Calls{"BltFast T 10,20 32x32 S 32,64 f1",
                                 "StretchBlt T 10,20 96x96 S 32,64 32x32 f1"}));
}

}  // namespace
