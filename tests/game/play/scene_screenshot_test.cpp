// A frame of the play scene on the private X display, on the Direct3D and DirectDraw
// paths: a small stage with a colour layer and a picture layer, blocks with a mark, the
// player and a computer character, the status window, the time and the "STAGE X" banner,
// drawn by the scene through the drawing layer's canvas from the default bitmaps. The
// frame is saved as scene_frame_<path>.png in the test's run folder and compared with the
// stored frame (tests/game/play/data) within a small tolerance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/scene_canvas_win.h"
#include "game/records/save_data.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/play/png_reader.h"
#include "tests/support/file_bytes.h"

namespace {

constexpr int kW = 640, kH = 480;
// A channel may differ by this much (blends and the paths' rounding), and this share of
// the pixels beyond it (the font's antialiasing).
constexpr int kChannelTolerance = 12;
constexpr double kPixelShareTolerance = 0.005;

class SceneScreenshotTest : public ::testing::TestWithParam<DisplayConfig> {
 protected:
  void SetUp() override {
    SystemData().SetDefault();
    ASSERT_TRUE(display_.Start(GetParam())) << display_.Failure();
    CopyDefaultBitmaps();
    ASSERT_TRUE(CreateFonts(g_Fonts, g_FontDesc, kFontCount));
    previous_ = SetSceneCanvas(&canvas_);
  }
  void TearDown() override {
    SetSceneCanvas(previous_);
    for (Font& font : g_Fonts) font.Release();
    display_.Stop();
    SystemData().SetDefault();
  }

  DisplayHarness display_;
  cDrawLayerSceneCanvas canvas_;
  cSceneCanvas* previous_ = nullptr;
};

// A background picture of bands in palette colours, keyed by colour 0 at its top rows.
void WriteBackPicture() {
  ::CreateDirectoryA("bmp\\back", nullptr);
  std::vector<uint8_t> pixels(size_t(200) * 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) pixels[size_t(y) * 200 + x] = uint8_t(y < 40 ? 0 : 20 + (x / 25) * 3);
  WriteIndexedBmp("bmp\\back\\scene_back.bmp", 200, 160, pixels);
}

TEST_P(SceneScreenshotTest, StageFrameWithLayersBlocksCharactersStatusTimeAndBanner) {
  WriteBackPicture();
  StageBuilder b(20, 15);
  for (int c = 0; c < 20; ++c) {
    cEdBlock& block = b.Block(c, 14);
    block.m_nGraphicNo = 1;
    if (c % 4 == 0) {
      block.m_nMarkMode = 1;
      block.m_nMarkCell = 17;
    }
  }
  b.Block(9, 10).m_nGraphicNo = 2;
  b.Player(5, 13).m_nGraphicNo = 1;
  b.Chara(12, 13).m_nGraphicNo = 2;
  cGameStage& stage = b.stage;
  stage.m_vBackground.resize(2);
  stage.m_vBackground[0].m_bShow = 1;
  stage.m_vBackground[0].m_bFillColor = 1;
  stage.m_vBackground[0].m_nColor = 40;
  stage.m_vBackground[1].m_bShow = 1;
  stage.m_vBackground[1].m_bFillColor = 0;
  stage.m_vBackground[1].m_strImage = "scene_back.bmp";
  stage.m_vBackground[1].m_dScrollX = 0.5;
  stage.m_vBackground[1].m_dScrollY = 0.5;
  stage.m_bShowStatus = 1;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 123;
  stage.m_bShowStageImage = 1;

  StageHarness h;
  ASSERT_TRUE(h.Start(stage));
  PlayState().m_nLivesOnEntry = 3;
  PlayState().m_nArea = 2;
  h.scene().m_nState = kStateEnter;
  // The entry and the fade in, then two frames of the banner.
  for (int i = 0; i < 40 && h.scene().m_nState != kStateBanner; ++i) h.Step();
  ASSERT_EQ(h.scene().m_nState, kStateBanner);
  h.Step();
  h.Step();
  ASSERT_EQ(h.scene().m_nState, kStateBanner);

  const std::vector<uint8_t> rgb = ReadFrame(kW, kH);
  ASSERT_EQ(rgb.size(), size_t(kW) * kH * 3);
  const std::string path = GetParam().direct3d ? "direct3d" : "directdraw";
  const std::string name = "scene_frame_" + path + ".png";
  ASSERT_TRUE(WriteFileBytes(name, EncodePng(kW, kH, rgb)));

  std::vector<uint8_t> stored;
  int sw = 0, sh = 0;
  const std::string storedPath = "Z:" SCENE_FRAME_DIR "/scene_frame_" + path + ".png";
  ASSERT_TRUE(ReadPngRgb(storedPath, &stored, &sw, &sh))
      << "no stored frame " << storedPath << "; this run's frame is " << name;
  ASSERT_EQ(sw, kW);
  ASSERT_EQ(sh, kH);
  const int differing = CountDifferingPixels(rgb, stored, kChannelTolerance);
  EXPECT_LE(differing, int(kPixelShareTolerance * kW * kH)) << name;
}

INSTANTIATE_TEST_SUITE_P(Displays, SceneScreenshotTest,
                         ::testing::Values(kWindow32D3D, kWindow32DD),
                         [](const ::testing::TestParamInfo<DisplayConfig>& info) {
                           return std::string(info.param.direct3d ? "Direct3D" : "DirectDraw");
                         });

}  // namespace
