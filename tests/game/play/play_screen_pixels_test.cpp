// The play screen's layers drawn on a real display under the private X display, on the
// Direct3D and DirectDraw paths: the pixels of a scrolled background and of a block with
// its mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/play/play_layers_win.h"
#include "tests/game/draw/display_harness.h"

namespace {

class PlayScreenPixelsTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure(); }
  void TearDown() override { display_.Stop(); }
  DisplayHarness display_;
};

TEST_P(PlayScreenPixelsTest, ScrolledBackgroundStartsItsFirstTileAtTheOriginColumn) {
  // 800 x 480 in bands of 100 columns: band b is palette colour 16 + b.
  std::vector<uint8_t> pixels(800 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 800; ++x) pixels[size_t(y) * 800 + x] = static_cast<uint8_t>(16 + x / 100);
  }
  WriteIndexedBmp("wide_back.bmp", 800, 480, pixels);
  ASSERT_EQ(DDCreateSurfaceFromFile(&g_SurfaceData[kBackgroundSurfaceFirst], "wide_back.bmp", 1,
                                    g_DDParam.nBpp, 1, 0, 0, 0, 0, 0, 0),
            0);
  cVector<cEdBackground> layers(1);
  layers[0].m_bShow = 1;
  layers[0].m_dScrollX = 1.0;
  layers[0].m_dScrollY = 1.0;
  // View x 1020 at speed 1 puts the origin at column 700.
  DDFillPal(&BackBuffer, 0);
  DrawBackgroundLayers(&BackBuffer, PlanBackgrounds(layers, {{800, 480}}, 0, 1020, 320, 320));
  const std::vector<uint32_t> got = ReadBack(&BackBuffer, 640, 2);
  ASSERT_EQ(got.size(), 640u * 2);
  struct Column {
    int x, band;
  };
  for (const Column& c : {Column{0, 7}, Column{99, 7}, Column{100, 0}, Column{199, 0},
                          Column{200, 1}, Column{639, 5}}) {
    EXPECT_EQ(got[size_t(c.x)], DecodePalette(16 + c.band)) << "x " << c.x;
    EXPECT_EQ(got[640 + size_t(c.x)], DecodePalette(16 + c.band)) << "x " << c.x;
  }
  DDReleaseSurface(&g_SurfaceData[kBackgroundSurfaceFirst]);
}

TEST_P(PlayScreenPixelsTest, BlockCellWithItsMarkOnTop) {
  const int entries[] = {2, kMarkSurface};
  ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, entries, 2));
  cBlockMap map;
  ASSERT_TRUE(map.Resize(20, 15));
  cVector<cEdBlock> placed(1);
  placed[0].m_nGraphicNo = 1;
  placed[0].m_nMarkMode = 1;
  placed[0].m_nMarkCell = 17;
  placed[0].m_nCellX = 1;
  map.Place(placed);
  DDFillPal(&BackBuffer, 16);
  // The same cell and mark copied by hand at (300, 300) as the reference.
  DDBltFast(&BackBuffer, 300, 300, 32, 32, &g_SurfaceData[2], 0, 32, 1);
  DDBltFast(&BackBuffer, 300, 300, 32, 32, &g_SurfaceData[kMarkSurface], 32, 64, 1);
  const std::vector<cBlockDraw> plan = PlanBlocks(map, 0, 320, 320, cConditionSubject());
  ASSERT_EQ(plan.size(), 1u);
  DrawBlockLayer(&BackBuffer, map, plan, [](const cEdBlock&, cBlockGraphic* graphic) {
    graphic->source = &g_SurfaceData[2];
    graphic->sx = 0;
    graphic->sy = 32;
    return true;
  });
  const std::vector<uint32_t> drawn = ReadBack(&BackBuffer, 32, 32, 32, 0);
  const std::vector<uint32_t> reference = ReadBack(&BackBuffer, 32, 32, 300, 300);
  ASSERT_EQ(drawn.size(), 32u * 32);
  EXPECT_EQ(drawn, reference);
  int lit = 0;
  for (uint32_t p : drawn) lit += p != DecodePalette(16);
  EXPECT_GT(lit, 100);
}

INSTANTIATE_TEST_SUITE_P(Displays, PlayScreenPixelsTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return ConfigTestName(info.param);
                         });

}  // namespace
