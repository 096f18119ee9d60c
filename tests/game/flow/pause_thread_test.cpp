// A pausing message on the game's own nested-loop worker (thPause) over a real display on
// the private X display: the player's flow shows a message that holds the game until the
// proceed key and then clears the stage; and the close of the window while the message
// waits, which ends the nested loop first. The play scene draws through the drawing
// layer; the input is scripted through the stage harness's devices, read by the loop.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/thread.h"
#include "game/draw/draw.h"
#include "game/draw/font.h"
#include "game/play/game_fonts.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"
#include "game/play/scene_canvas_win.h"
#include "game/play/seams.h"
#include "game/play/services_win.h"
#include "game/play/surface_maker.h"
#include "game/records/save_data.h"
#include "project/command.h"
#include "project/flow.h"
#include "project/system_data.h"
#include "tests/game/draw/display_harness.h"
#include "tests/game/draw/frame_png.h"
#include "tests/game/play/harness/stage_harness.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kW = 640, kH = 480;
constexpr int kLayerColour = 40;  // the stage's colour layer
constexpr int kMessageSound = 11;
constexpr int kProceedSound = 12;
constexpr int kClearSound = 14;

cEdCommand Command(int kind, int params) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(kind);
  command.m_vParam.assign(params, 0);
  return command;
}

// A 20 x 15 stage over a colour layer: the player on the floor, whose always-running flow
// shows a window at the screen centre that pauses the game until the proceed key, and
// then clears the stage ("次のステージへ").
StageBuilder PausingMessageStage() {
  StageBuilder b(20, 15);
  b.Floor(14, 0, 19);
  cEdChara& player = b.Player(5, 13);
  cEdFlow flow;
  flow.m_nTrigger = 0;  // "常時"
  cEdCommand message = Command(kCmdMessage, 17);
  message.m_vParam[5] = 1;   // kept on screen
  message.m_vParam[8] = 1;   // the game pauses
  message.m_vParam[14] = 1;  // in its window
  message.m_strText = "すすむには Z を押してください";
  flow.m_vCommand.push_back(message);
  flow.m_vCommand.push_back(Command(kCmdStageClear, 9));
  player.m_vFlow.push_back(flow);
  cGameStage& stage = b.stage;
  stage.m_vBackground.resize(1);
  stage.m_vBackground[0].m_bShow = 1;
  stage.m_vBackground[0].m_bFillColor = 1;
  stage.m_vBackground[0].m_nColor = kLayerColour;
  stage.m_bShowStageImage = 0;
  stage.m_bShowReady = 0;
  return b;
}

uint32_t PixelOf(const std::vector<uint8_t>& rgb, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * kW + x) * 3;
  return (uint32_t(rgb[at]) << 16) | (uint32_t(rgb[at + 1]) << 8) | rgb[at + 2];
}

// The game's own services for the nested loops (thPause and its thread queue, the
// surface maker and the stage palette) over the harness, whose host requests, input
// devices and stage loader stay in place; everything goes back at the end.
class GameLoopServices {
 public:
  GameLoopServices()
      : host_(&HostRequests()),
        devices_(&InputDevices()),
        runner_(&NestedLoopRunner()),
        port_(&LoopThreadPort()),
        maker_(SurfaceMaker()),
        load_(SetStageLoad(nullptr)),
        palette_(SetPaletteReset(nullptr)) {
    InstallGameServices();
    SetHostRequests(host_);
    SetInputDevices(devices_);
    SetStageLoad(load_);
  }
  ~GameLoopServices() {
    SetNestedLoopRunner(runner_);
    SetLoopThreadPort(port_);
    SetSurfaceMaker(maker_);
    SetPaletteReset(palette_);
  }
  GameLoopServices(const GameLoopServices&) = delete;
  GameLoopServices& operator=(const GameLoopServices&) = delete;

 private:
  cHostRequests* host_;
  cInputDevices* devices_;
  cNestedLoopRunner* runner_;
  cModalLoopHost* port_;
  cSurfaceMaker* maker_;
  StageLoad load_;
  PaletteReset palette_;
};

class PauseThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemData().SetDefault();
    ASSERT_TRUE(display_.Start(kWindow32DD)) << display_.Failure();
    CopyDefaultBitmaps();
    const int sheets[] = {45, 49};
    ASSERT_TRUE(DDLoadSurfaces(g_SurfaceData, sheets, 2));
    ASSERT_TRUE(CreateFonts(g_Fonts, g_FontDesc, kFontCount));
    previousCanvas_ = SetSceneCanvas(&canvas_);
  }
  void TearDown() override {
    SetSceneCanvas(previousCanvas_);
    for (Font& font : g_Fonts) font.Release();
    DDReleaseSurface(&g_SurfaceData[45]);
    DDReleaseSurface(&g_SurfaceData[49]);
    display_.Stop();
    SystemData().SetDefault();
  }

  // Enters the stage as the game does (its surfaces, the fade-in) until play runs.
  void EnterStage(StageHarness& h) {
    ASSERT_TRUE(h.Start(PausingMessageStage().stage));
    h.scene().m_nState = kStateEnter;
    h.loops.skipBody = true;  // a message of the entry's frames would wait for ever here
    for (int i = 0; i < 60 && h.scene().m_nState != kStatePlay; ++i) h.Step();
    ASSERT_EQ(h.scene().m_nState, kStatePlay);
    ASSERT_TRUE(h.loops.runs.empty()) << "the flow ran before play";
    PlayState().m_nArea = 3;
    h.host.sounds.clear();
  }

  // Steps play until a frame has run the nested loop (at most 10 frames).
  static void StepUntilLoopRan(StageHarness& h, const std::atomic<int>& reads) {
    for (int i = 0; i < 10 && reads.load() == 0; ++i) h.Step();
  }

  DisplayHarness display_;
  cDrawLayerSceneCanvas canvas_;
  cSceneCanvas* previousCanvas_ = nullptr;
};

TEST_F(PauseThreadTest, TheProceedKeyEndsTheMessageOnThePauseThreadAndTheFlowClears) {
  StageHarness h;
  ASSERT_NO_FATAL_FAILURE(EnterStage(h));
  GameLoopServices services;

  // The loop's reads: on the 20th the frame drawn meanwhile is kept, and the proceed key
  // goes down for the next read.
  const DWORD gameThread = ::GetCurrentThreadId();
  std::atomic<int> reads{0};
  DWORD loopThread = 0;
  std::vector<uint8_t> waiting;
  h.manager.onRead = [&](cVector<cInputState>&) {
    loopThread = ::GetCurrentThreadId();
    if (++reads == 20) {
      waiting = ReadFrame(kW, kH);
      h.devices.keys.insert('Z');
    }
  };
  StepUntilLoopRan(h, reads);
  h.manager.onRead = nullptr;

  // The loop ran on thPause until the key (none of its reads before the 10-frame key
  // delay and the fresh press counted), and that worker has ended.
  EXPECT_EQ(reads.load(), 21);
  EXPECT_NE(loopThread, gameThread);
  EXPECT_FALSE(PauseThread().IsRunning());
  // The message opened with its sound and closed with the proceed sound; it is gone. The
  // flow went on in the same frame: the stage is cleared to the next stage.
  EXPECT_EQ(h.host.sounds, (std::vector<int>{kMessageSound, kProceedSound, kClearSound}));
  EXPECT_TRUE(PlayGlobals().modals.empty());
  EXPECT_EQ(h.scene().m_nNextStage, 4);
  for (int i = 0; i < 3 && h.scene().m_nState == kStatePlay; ++i) h.Step();
  EXPECT_EQ(h.scene().m_nState, kStateClearWait);

  // While the game waited, the scene showed the message window over the stage.
  ASSERT_EQ(waiting.size(), size_t(kW) * kH * 3);
  WriteFileBytes("pause_message_directdraw.png", EncodePng(kW, kH, waiting));
  const uint32_t layer = DecodePalette(kLayerColour);
  EXPECT_EQ(PixelOf(waiting, 10, 240), layer);
  EXPECT_NE(PixelOf(waiting, kW / 2, kH / 2), layer);
}

TEST_F(PauseThreadTest, ClosingTheWindowEndsTheWaitingLoopAndThePlayAsksForTheCloseAgain) {
  StageHarness h;
  ASSERT_NO_FATAL_FAILURE(EnterStage(h));
  GameLoopServices services;
  CloseProbe main;
  ASSERT_NE(main.Window(), nullptr);

  // Once the loop has read a few frames, another thread closes as the main window does
  // while thPause runs: the scene's quit flag, then WM_QUIT to the worker. No key is ever
  // pressed.
  std::atomic<int> reads{0};
  h.manager.onRead = [&](cVector<cInputState>&) { ++reads; };
  std::atomic<bool> closed{false};
  std::thread window([&] {
    for (int i = 0; i < 10000 && reads.load() < 5; ++i) ::Sleep(1);
    if (!PauseThread().IsRunning()) return;
    h.scene().m_bQuit = 1;
    ::PostThreadMessageA(PauseThread().ThreadId(), WM_QUIT, 0, 0);
    closed = true;
  });
  StepUntilLoopRan(h, reads);
  window.join();
  h.manager.onRead = nullptr;

  ASSERT_TRUE(closed.load());
  EXPECT_FALSE(PauseThread().IsRunning());
  // The loop ended without the key: no proceed sound, the message gone with it. The flow
  // went on to its stage clear; whatever state that left, the next frame of the scene
  // sees the quit flag and asks the main window to close again, which then finds no loop
  // running.
  ASSERT_FALSE(h.host.sounds.empty());
  EXPECT_EQ(h.host.sounds.front(), kMessageSound);
  EXPECT_EQ(std::count(h.host.sounds.begin(), h.host.sounds.end(), kProceedSound), 0);
  EXPECT_TRUE(PlayGlobals().modals.empty());
  main.TakeCloseRequests();
  h.Step();
  EXPECT_EQ(main.TakeCloseRequests(), 1);
}

}  // namespace
