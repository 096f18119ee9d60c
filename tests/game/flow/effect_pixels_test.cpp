// An animated effect and a picture drawn on a real display under the private X display,
// on the Direct3D and DirectDraw paths: the frame read back is compared with the image the
// placement must give (within a small tolerance for stretched edges) and saved as
// effects_pictures_<path>.png in the test's run folder for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/flow/effects.h"
#include "game/flow/pictures.h"
#include "game/play/quiet_canvas.h"
#include "project/database.h"
#include "tests/game/flow/effect_fixtures.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/support/file_bytes.h"

namespace {

// The drawing layer's two blits behind the canvas effects and pictures are drawn with.
class LayerCanvas : public cQuietCanvas {
 public:
  int32_t SheetHeight(const DDSURFACEDATA* sd) const override { return sd->nHeight; }
  int32_t SheetWidth(const DDSURFACEDATA* sd) const override { return sd->nWidth; }
  void BltFast(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
               int f) override {
    DDBltFast(d, x, y, w, h, s, sx, sy, f);
  }
  void StretchBlt(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                  int sw, int sh, int f) override {
    DDStretchBlt(d, x, y, w, h, s, sx, sy, sw, sh, f);
  }
};

constexpr int kBackground = 16;
// Palette colours of the fixtures.
constexpr int kCellOne = 40, kCellTwo = 80, kLeftHalf = 120, kRightHalf = 160;

class EffectPixelsTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure(); }
  void TearDown() override { display_.Stop(); }
  DisplayHarness display_;
};

TEST_P(EffectPixelsTest, AnEffectAndAPictureLandWhereTheyArePlaced) {
  // Effect sheet: three 16 x 16 cells, cell 1 and cell 2 in their colours.
  std::vector<uint8_t> sheet(48 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x)
      sheet[size_t(y) * 48 + x] = static_cast<uint8_t>(x < 16 ? 0 : x < 32 ? kCellOne : kCellTwo);
  WriteIndexedBmp("effect.bmp", 48, 16, sheet);
  DDSURFACEDATA video, system;
  ASSERT_EQ(DDCreateSurfaceFromFile(&video, "effect.bmp", 1, g_DDParam.nBpp, 0, 0, 0, 0, 0, 0, 0),
            0);
  ASSERT_EQ(DDCreateSurfaceFromFile(&system, "effect.bmp", 1, g_DDParam.nBpp, 1, 1, 0, 0, 0, 0, 0),
            0);
  // Picture: 20 x 10, left half and right half in their colours.
  std::vector<uint8_t> picture(20 * 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      picture[size_t(y) * 20 + x] = static_cast<uint8_t>(x < 10 ? kLeftHalf : kRightHalf);
  ::CreateDirectoryA("bmp", nullptr);
  ::CreateDirectoryA("bmp\\picture", nullptr);
  WriteIndexedBmp("bmp\\picture\\p.bmp", 20, 10, picture);
  std::string path;
  ASSERT_TRUE(PicturePath("p.bmp", &path));
  cLoadedPicture loaded;
  ASSERT_TRUE(LoadPictureSurface(path, 1, &loaded));
  EXPECT_EQ(loaded.nWidth, 20);
  EXPECT_EQ(loaded.nHeight, 10);

  cEdDatabase& db = Database();
  db.m_vEffect.assign(2, cEdEffect());
  db.m_vEffect[1] = EffectEntry(16, 16, {1, 1});
  BuildEffectFrameTable(RuntimeTables().effects);

  LayerCanvas canvas;
  cEffectDrawContext context;
  context.canvas = &canvas;
  context.surfaces[0] = &video;
  context.surfaces[1] = &system;
  context.viewX = 1000;
  context.viewY = 500;
  context.direct3D = lpDTCon ? 1 : 0;
  // The second effect is drawn after 6 ticks, in its second cell and at twice the size.
  cEffectObject plain = MakeEffectObject(1, 1000 + 40, 500 + 30, 16, 16, 0);
  cEffectObject big = MakeEffectObject(1, 1000 + 100, 500 + 30, 32, 32, 0);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(DrawEffectWith(big, nullptr, 0, cEffectDrawContext()), 0);

  cPictureEntry same, stretched;
  same.m_dX = 1000 + 200;
  same.m_dY = 500 + 30;
  same.m_nWidth = 20;
  same.m_nHeight = 10;
  stretched = same;
  stretched.m_dX = 1000 + 260;
  stretched.m_nWidth = 40;
  stretched.m_nHeight = 20;
  stretched.m_bStretched = 1;

  DDFillPal(&BackBuffer, kBackground);
  ASSERT_EQ(DrawEffectWith(plain, &BackBuffer, 0, context), 0);
  ASSERT_EQ(DrawEffectWith(big, &BackBuffer, 0, context), 0);
  ASSERT_EQ(DrawPictureWith(same, &BackBuffer, loaded.surface.get(), 0, &canvas, 1000, 500), 0);
  ASSERT_EQ(DrawPictureWith(stretched, &BackBuffer, loaded.surface.get(), 0, &canvas, 1000, 500),
            0);

  // The image the placement gives, over 320 x 64 from the top-left corner.
  const int w = 320, h = 64;
  std::vector<int> expected(size_t(w) * h, kBackground);
  auto fill = [&](int x0, int y0, int rw, int rh, int colour) {
    for (int y = y0; y < y0 + rh; ++y)
      for (int x = x0; x < x0 + rw; ++x) expected[size_t(y) * w + x] = colour;
  };
  fill(40, 30, 16, 16, kCellOne);
  fill(100, 30, 32, 32, kCellTwo);
  fill(200, 30, 10, 10, kLeftHalf);
  fill(210, 30, 10, 10, kRightHalf);
  fill(260, 30, 20, 20, kLeftHalf);
  fill(280, 30, 20, 20, kRightHalf);
  const std::vector<uint32_t> got = ReadBack(&BackBuffer, w, h);
  ASSERT_EQ(got.size(), expected.size());
  // Copies are exact; a stretched edge may take its neighbour's colour along one line.
  int wrong = 0;
  for (size_t i = 0; i < got.size(); ++i) wrong += got[i] != DecodePalette(expected[i]);
  EXPECT_LE(wrong, 2 * (32 + 40));
  for (int y = 2; y < 14; ++y) {
    for (int x = 2; x < 14; ++x) {
      EXPECT_EQ(got[size_t(30 + y) * w + 40 + x], DecodePalette(kCellOne));
      EXPECT_EQ(got[size_t(30 + 2 * y) * w + 100 + 2 * x], DecodePalette(kCellTwo));
    }
  }
  EXPECT_EQ(got[size_t(35) * w + 205], DecodePalette(kLeftHalf));
  EXPECT_EQ(got[size_t(35) * w + 215], DecodePalette(kRightHalf));
  EXPECT_EQ(got[size_t(40) * w + 265], DecodePalette(kLeftHalf));
  EXPECT_EQ(got[size_t(40) * w + 295], DecodePalette(kRightHalf));

  std::vector<uint8_t> rgb = ReadFrame(640, 480);
  ASSERT_FALSE(rgb.empty());
  const std::string name =
      std::string("effects_pictures_") + (lpDTCon ? "direct3d" : "directdraw") + ".png";
  EXPECT_TRUE(WriteFileBytes(name, EncodePng(640, 480, rgb)));
  loaded = cLoadedPicture();
  DDReleaseSurface(&video);
  DDReleaseSurface(&system);
}

INSTANTIATE_TEST_SUITE_P(Displays, EffectPixelsTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
