// The stage clear's ranking drawings as the game shows them, on the private X display
// (DirectDraw path): the clear wait's result box with the registration hint, and the
// ranking table of the ranking display, drawn by the play scene through the shell's
// canvas. Each frame is saved as <name>.png in the test's run folder and compared with
// the stored frame (tests/game/shell/data) within a small tolerance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait.h"
#include "game/play/play_stage.h"
#include "game/records/ranking.h"
#include "game/records/save_data.h"
#include "game/shell/shell_scene_canvas_win.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/game/play/png_reader.h"
#include "tests/support/file_bytes.h"

namespace {

constexpr int kW = 640, kH = 480;
// A channel may differ by this much, and this share of the pixels beyond it (the font's
// antialiasing).
constexpr int kChannelTolerance = 12;
constexpr double kPixelShareTolerance = 0.005;

// The ranking display's thread on the test's thread: no messages, the application active.
class IdleHost : public cModalLoopHost {
 public:
  Message TakeMessage() override { return kNone; }
  void PostQuit() override {}
  void Nap() override {}
  bool AppActive() override { return true; }
  bool QuitFlag() override { return false; }
  void DrawScene() override {}
};

class RankingScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemData().SetDefault();
    ASSERT_TRUE(display_.Start(kWindow32DD)) << display_.Failure();
    CopyDefaultBitmaps();
    ASSERT_TRUE(CreateFonts(g_Fonts, g_FontDesc, kFontCount));
    previous_ = SetSceneCanvas(&canvas_);
  }
  void TearDown() override {
    SetSceneCanvas(previous_);
    g_bRankingOn = 0;
    g_nRankingMode = 0;
    Ranking().Reset();
    for (Font& font : g_Fonts) font.Release();
    display_.Stop();
    SystemData().SetDefault();
  }

  // A small stage entered and past its banners to its first frame of play; then a clear worth a
  // place in the score list (first) and the clear-time list (third).
  void EnterClearedStage() {
    StageBuilder b(20, 15);
    for (int c = 0; c < 20; ++c) b.Block(c, 14).m_nGraphicNo = 1;
    b.Player(5, 13).m_nGraphicNo = 1;
    cGameStage& stage = b.stage;
    stage.m_vBackground.resize(1);
    stage.m_vBackground[0].m_bShow = 1;
    stage.m_vBackground[0].m_bFillColor = 1;
    stage.m_vBackground[0].m_nColor = 40;
    stage.m_bShowClear = 0;
    stage.m_vnRanking.assign(kRankItemCount, 1);
    ASSERT_TRUE(h_.Start(stage));
    h_.scene().m_nState = kStateEnter;
    for (int i = 0; i < 400 && h_.scene().m_nState != kStatePlay; ++i) h_.Step();
    ASSERT_EQ(h_.scene().m_nState, kStatePlay);

    g_bRankingOn = 1;
    g_nRankingMode = 0;  // registration by F3: the hint shows while it is open
    cEdMenu& menu = SystemData().m_vRanking[g_nPlayGenre];
    menu.m_bOn = 1;
    menu.m_vbItem.assign(kRankItemCount, 1);
    menu.m_vbItem[kRankSpLeft] = 0;  // the genre leaves out one kind
    cSaveData& state = PlayState();
    state.m_nStageScore = 12340;
    state.m_nTimeLeft = 87;
    state.m_nClearTime = 12345;  // 02:03.45
    state.m_nHpLeft = 30;
    state.m_nSpLeft = 5;
    cRanking& ranking = Ranking();
    ranking.Reset();
    const char* names[] = {"Aki", "Ren", "Mio"};
    const int scores[] = {9000, 4500, 120};
    for (int i = 0; i < 3; ++i) ranking.m_vList[kRankScore].Insert(names[i], scores[i]);
    h_.scene().m_vRankingPos.assign(kRankingLists, -1);
    h_.scene().m_vRankingPos[kRankScore] = 0;
    h_.scene().m_vRankingPos[kRankClearTime] = 2;
    h_.scene().m_bRanked = 1;
    h_.scene().m_nState = kStateClearWait;
    h_.scene().m_nSubState = 0;
  }

  // Saves the frame and compares it with the stored one.
  void ExpectFrame(const std::string& name) {
    const std::vector<uint8_t> rgb = ReadFrame(kW, kH);
    ASSERT_EQ(rgb.size(), size_t(kW) * kH * 3);
    ASSERT_TRUE(WriteFileBytes(name + ".png", EncodePng(kW, kH, rgb)));
    std::vector<uint8_t> stored;
    int sw = 0, sh = 0;
    const std::string storedPath = "Z:" RANKING_FRAME_DIR "/" + name + ".png";
    ASSERT_TRUE(ReadPngRgb(storedPath, &stored, &sw, &sh))
        << "no stored frame " << storedPath << "; this run's frame is " << name << ".png";
    ASSERT_EQ(sw, kW);
    ASSERT_EQ(sh, kH);
    const int differing = CountDifferingPixels(rgb, stored, kChannelTolerance);
    EXPECT_LE(differing, int(kPixelShareTolerance * kW * kH)) << name;
  }

  DisplayHarness display_;
  cShellSceneCanvas canvas_;
  cSceneCanvas* previous_ = nullptr;
  StageHarness h_;
};

TEST_F(RankingScreenshotTest, ClearWaitShowsTheResultBoxWithMarksAndTheRegistrationHint) {
  ASSERT_NO_FATAL_FAILURE(EnterClearedStage());
  // Without the "CLEAR！" banner the wait is over at once: the box shows on the first frame.
  h_.Step();
  ASSERT_EQ(h_.scene().m_nState, kStateClearWait);
  ExpectFrame("clear_results");
}

TEST_F(RankingScreenshotTest, RankingDisplayShowsTheListWithTheNewPlaceMarked) {
  ASSERT_NO_FATAL_FAILURE(EnterClearedStage());
  Ranking().m_vList[kRankScore].Insert("New", 12340);
  // One frame drawn, then the decide button ends the display.
  int frame = 0;
  h_.manager.onRead = [&frame](cVector<cInputState>& states) {
    states[0].m_nButton = ++frame == 2 ? 1 : 0;
  };
  IdleHost host;
  EXPECT_EQ(RankingLoop(h_.scene(), host), 1);
  h_.manager.onRead = nullptr;
  EXPECT_EQ(frame, 2);
  ExpectFrame("ranking_table");
}

}  // namespace
