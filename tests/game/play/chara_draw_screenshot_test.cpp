// A frame of characters drawn as the play scene draws them, from the default sheets of
// the program folder: a row per graphic kind with each character effect, scaled
// characters through the scratch surface, hp and sp gauges, marks and a box overlay.
// The frame is saved as chara_effects_<path>.png in the test's run folder for a person
// to look at; the pixels are checked exactly only where the result is plain (the gauges'
// fill widths and the mark's cell).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/chara.h"
#include "game/play/chara_draw.h"
#include "game/play/flow_services.h"
#include "project/effect_data.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t kBackground = 16;

// An effect of each kind at a value that shows it: parameters P1..P5 and the value.
struct KindSetup {
  std::vector<int32_t> params;
  double value;
};
const KindSetup kKinds[kCharaEffectKinds + 1] = {
    {{}, 0},                   // plain
    {{5, 0, 32}, 4},           // split
    {{5, 0, 32, 4}, 3},        // interlace, rows
    {{5, 0, 32, 4}, 3},        // interlace, columns
    {{5, 0, 32, 2, 2}, 4},     // wave, rows
    {{5, 0, 32, 2, 2}, 4},     // wave, columns
    {{10, 2}, 0},              // blink (shown)
    {{10, 0, 1440}, 30},       // rotation A
    {{10, 0, 1440}, 30},       // rotation B
    {{10, 0, 256}, 8},         // card flip
    {{5, 32, 0, 2}, 12},       // circle
    {{10, 32, 64}, 44},        // enlarge
    {{10, 100, 5, 0, 0}, 20},  // lens
    {{10, 1, 4, 100}, 2},      // tint
    {{10, 9999}, 0},           // half transparent
    {{10, 1, 8}, 4},           // mosaic
    {{10, 1, 4}, 2},           // blur
};

// One run of a gauge's row: `length` dots from dot `from` in palette colour `colour`.
struct GaugeRun {
  int from, length, colour;
};

class CharaScreenshotTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    SystemData().SetDefault();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    d3d_ = GetParam().direct3d;
    std::vector<int> all(kSurfaceTableSize);
    for (int i = 0; i < kSurfaceTableSize; ++i) all[i] = i;
    ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, all.data(), kSurfaceTableSize));
    CharaDrawSurfaces() = ChooseCharaDrawSurfaces(g_SurfaceData, d3d_, 0);
    BuildShotSheet();
    BuildExclusiveSheet();
  }
  void TearDown() override {
    CharaDrawSurfaces() = cCharaDrawSurfaces{};
    DDReleaseSurface(&exclusive_);
    DDReleaseSurface(&exclusiveMirror_);
    display_.Stop();
    SystemData().SetDefault();
  }

  // The run-time shot sheet: each 16 x 16 shot of Shot.bmp in a 32 x 32 cell with an
  // 8-pixel border (the first column of shots is enough here).
  void BuildShotSheet() {
    DDSURFACEDATA* sheet = &g_SurfaceData[63];
    DDFillPal(sheet, 0);
    for (int row = 0; row < 30; ++row)
      DDBltFast(sheet, 8, row * 32 + 8, 16, 16, &g_SurfaceData[20], 0, row * 16, 1);
  }

  // A character-exclusive sheet of 64 x 64 cells (cell size 2): two figures.
  void BuildExclusiveSheet() {
    const int w = 128, h = 64;
    std::vector<uint8_t> pixels(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int cx = x % 64 - 32, cy = y - 32;
        const int r2 = cx * cx + cy * cy;
        if (r2 < 28 * 28)
          pixels[size_t(y) * w + x] = uint8_t(r2 < 12 * 12 ? 200 : 40 + x / 64 * 100);
        if (cx > 4 && cx < 14 && cy > -14 && cy < -4) pixels[size_t(y) * w + x] = 12;
      }
    WriteIndexedBmp("chara_sp.bmp", w, h, pixels);
    ASSERT_EQ(DDCreateSurfaceFromFile(&exclusive_, "chara_sp.bmp", 1, g_DDParam.nBpp, 0, 0, 0, 0, 0,
                                      0, 0),
              0);
    ASSERT_EQ(DDCreateSurfaceFromFile(&exclusiveMirror_, "chara_sp.bmp", 1, g_DDParam.nBpp, 0, 0,
                                      d3d_ ? 1 : 0, 0, 64, 0, 0),
              0);
    if (d3d_) exclusiveMirror_.lpShared = &exclusive_;
  }

  // The graphic of graphic kind `kind` at (x, y) and the scale, facing left.
  cCharaGraphic Graphic(int kind, int x, int y, double scale) {
    cGraphicSheets sheets;
    for (int n = 0; n < 8; ++n)
      sheets.chara[n] = {g_SurfaceData[4 + 2 * n].nWidth, g_SurfaceData[4 + 2 * n].nHeight};
    sheets.exc.push_back({{exclusive_.nWidth, exclusive_.nHeight}, 2});
    const int index[] = {3, 1, 2, 1, 0};
    const cGraphicCell cell = ChooseGraphicCell(1, kind, index[kind], 0, 0, 0, sheets);
    // The system-memory sheets (the choice without "DD_VideoStretch").
    DDSURFACEDATA* sheet = nullptr;
    DDSURFACEDATA* mirror = nullptr;
    switch (kind) {
      case 0:
        sheet = mirror = &g_SurfaceData[3];
        break;
      case 1:
        sheet = &g_SurfaceData[22 + 2 * cell.nSheet];
        mirror = &g_SurfaceData[23 + 2 * cell.nSheet];
        break;
      case 2:
        sheet = mirror = &g_SurfaceData[41];
        break;
      case 3:
        sheet = mirror = &g_SurfaceData[63];
        break;
      default:
        sheet = &exclusive_;
        mirror = &exclusiveMirror_;
        break;
    }
    const int size = int(32 * scale);
    return MakeCharaGraphic(cell, sheet, mirror, x, y, size, size, scale, cCharaTint{});
  }

  // Draws the graphic with an effect of the kind, held (the value stays as set).
  void DrawWithEffect(const cCharaGraphic& g, int kind) {
    cEdCharaEffect record;
    record.m_nKind = kind;
    for (size_t i = 0; i < kKinds[kind].params.size(); ++i)
      record.m_anParam[i] = kKinds[kind].params[i];
    cEffectState state;
    state.m_pRecord = &record;
    state.m_dValue = kKinds[kind].value;
    cCharaEffectCounters counters;
    DrawCharaEffect(DrawLayerCanvas(), &BackBuffer, g, state, counters, 1, 1);
  }

  // Checks both rows of a gauge drawn at (x, y) against its runs of colour.
  void ExpectGauge(const char* what, int x, int y, const std::vector<GaugeRun>& runs) {
    const std::vector<uint32_t> got = ReadBack(&BackBuffer, 50, 2, x, y);
    ASSERT_EQ(got.size(), 100u) << what;
    for (int row = 0; row < 2; ++row)
      for (const GaugeRun& run : runs)
        for (int dot = run.from; dot < run.from + run.length; ++dot)
          EXPECT_EQ(got[size_t(row) * 50 + dot], DecodePalette(run.colour))
              << what << " row " << row << " dot " << dot;
  }

  DisplayHarness display_;
  int d3d_ = 0;
  DDSURFACEDATA exclusive_;
  DDSURFACEDATA exclusiveMirror_;
};

TEST_P(CharaScreenshotTest, EffectsGaugesAndMarks) {
  FONTDATA descs[kFontCount];
  for (int i = 0; i < kFontCount; ++i) descs[i] = g_FontDesc[i];
  Font fonts[kFontCount];
  ASSERT_TRUE(CreateFonts(fonts, descs, kFontCount));
  DDFillPal(&BackBuffer, kBackground);

  // A row per graphic kind (block, character, item, shot, exclusive bitmap) with every
  // effect kind; the exclusive bitmap's 64-pixel cell is drawn at 32 (stretched).
  for (int kind = 0; kind <= kCharaEffectKinds; ++kind) {
    for (int graphic = 0; graphic < 5; ++graphic)
      DrawWithEffect(Graphic(graphic, 8 + kind * 37, 24 + graphic * 44, 1), kind);
  }
  // Scaled characters, through the scratch surface.
  const int scaledKinds[] = {0, 1, 3, 7, 8, 10, 13, 15};
  for (size_t n = 0; n < std::size(scaledKinds); ++n)
    DrawWithEffect(Graphic(1, 16 + int(n) * 78, 250, 2), scaledKinds[n]);

  // Gauges over three characters: a gain, a loss below the warning threshold, and sp.
  DDSURFACEDATA* accessory = CharaDrawSurfaces().pAccessory;
  SystemData().m_vStatusItem[2].m_nThreshold = 30;
  const struct {
    int which, change, value, x;
  } gauges[] = {{0, 20, 60, 40}, {0, -10, 20, 120}, {1, -30, 30, 200}};
  for (const auto& c : gauges) {
    DrawCharaPlain(DrawLayerCanvas(), &BackBuffer, Graphic(1, c.x, 380, 1));
    cStatusGauge gauge;
    gauge.Start(c.change, c.value, 100);
    DrawCharaGauge(DrawLayerCanvas(), &BackBuffer, accessory, gauge, c.which, c.value, 100, c.x,
                   380, 32, 0);
  }

  // Marks: over a character and over a scaled one, and alone beside the mark sheet's cell
  // (17: column 1, row 2) copied directly.
  DDSURFACEDATA* marks = CharaDrawSurfaces().pMark;
  DrawCharaPlain(DrawLayerCanvas(), &BackBuffer, Graphic(1, 280, 380, 1));
  DrawCharaMark(DrawLayerCanvas(), &BackBuffer, marks, 17, 280, 380, 32, 32, 1);
  DrawCharaPlain(DrawLayerCanvas(), &BackBuffer, Graphic(1, 330, 350, 2));
  DrawCharaMark(DrawLayerCanvas(), &BackBuffer, marks, 17, 330, 350, 64, 64, 2);
  DrawCharaMark(DrawLayerCanvas(), &BackBuffer, marks, 17, 420, 380, 32, 32, 1);
  DDBltFast(&BackBuffer, 460, 380, 32, 32, marks, 32, 64, 1);

  // The box overlay of a player: the hit rectangle framed, the shot box filled.
  DrawCharaPlain(DrawLayerCanvas(), &BackBuffer, Graphic(1, 540, 380, 1));
  DDDrawFrame(&BackBuffer, 540, 380, 32, 32, 1, 212);
  DDFillRectPal(&BackBuffer, 548, 390, 16, 16, 208);

  for (int kind = 0; kind <= kCharaEffectKinds; ++kind)
    fonts[0].DrawF(&BackBuffer, 8 + kind * 37, 6, "%d", kind);

  // Every effect drew the character somewhere in its cell.
  const std::vector<uint32_t> row = ReadBack(&BackBuffer, 640, 40, 0, 68);
  ASSERT_EQ(row.size(), 640u * 40u);
  const uint32_t background = DecodePalette(kBackground);
  for (int kind = 0; kind <= kCharaEffectKinds; ++kind)
    EXPECT_GT(CountDiffering(row, 640, 8 + kind * 37 - 4, 0, 40, 40, background), 0) << kind;

  // The gauges' fills: background 10, hp level 91, sp level 139, warning 42, loss 37,
  // gain 78 in the default Accessory.bmp.
  ExpectGauge("gain", 40 + 16 - 25, 377, {{0, 20, 91}, {20, 10, 78}, {30, 20, 10}});
  ExpectGauge("low", 120 + 16 - 25, 377, {{0, 10, 42}, {10, 5, 37}, {15, 35, 10}});
  ExpectGauge("sp", 200 + 16 - 25, 373, {{0, 15, 139}, {15, 15, 37}, {30, 20, 10}});

  // The mark drawn alone is the cell of the sheet.
  const std::vector<uint32_t> pair = ReadBack(&BackBuffer, 72, 32, 420, 380);
  ASSERT_EQ(pair.size(), 72u * 32u);
  EXPECT_GT(CountDiffering(pair, 72, 0, 0, 32, 32, background), 0);
  int differing = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      differing += pair[size_t(y) * 72 + x] != pair[size_t(y) * 72 + 40 + x];
  EXPECT_EQ(differing, 0);

  std::vector<uint8_t> rgb = ReadFrame(640, 480);
  ASSERT_FALSE(rgb.empty());
  const std::string name =
      std::string("chara_effects_") + (d3d_ ? "direct3d" : "directdraw") + ".png";
  WriteFileBytes(name, EncodePng(640, 480, rgb));
  EXPECT_TRUE(FileExists(name));
  for (Font& f : fonts) f.Release();
}

INSTANTIATE_TEST_SUITE_P(Displays, CharaScreenshotTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

TEST(CharaDrawSurfacesTest, VideoVariantsOnlyOnDirectDrawWithVideoStretch) {
  DDSURFACEDATA* table = g_SurfaceData;
  const struct {
    int direct3d, videoStretch, scratch, rotate, mark;
  } cases[] = {
      {0, 1, 67, 69, 43},
      {0, 0, 68, 70, 44},
      {1, 1, 68, 70, 44},
      {1, 0, 68, 70, 44},
  };
  for (const auto& c : cases) {
    const cCharaDrawSurfaces s = ChooseCharaDrawSurfaces(table, c.direct3d, c.videoStretch);
    EXPECT_EQ(s.pScratch, &table[c.scratch]) << c.direct3d << c.videoStretch;
    EXPECT_EQ(s.pRotate, &table[c.rotate]);
    EXPECT_EQ(s.pMark, &table[c.mark]);
    EXPECT_EQ(s.pAccessory, &table[49]);
  }
}

}  // namespace
