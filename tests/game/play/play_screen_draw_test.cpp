// The drawing entry points of the play screen's layers, status window and effects over
// the null drawing library: what reaches the fonts, the sounds, and the state they step.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/timing.h"
#include "game/draw/draw.h"
#include "game/draw/null_draw.h"
#include "game/play/flow_services.h"
#include "game/play/input_state.h"
#include "game/play/modal_wait_win.h"
#include "game/play/play_layers_win.h"
#include "game/play/screen_effects_win.h"
#include "game/play/status_window.h"
#include "project/effect_data.h"
#include "project/system_data.h"
#include "tests/game/play/fakes/contract_fakes.h"
#include "tests/game/play/fakes/service_fakes.h"

namespace {

// Only the lives item is shown, labelled "L" with no symbol, so the one text the null font records
// is that label followed by the dash for unlimited lives.
TEST(PlayScreenDrawing, StatusTextsReachTheFontAndTheTimeWarnsOnceASecond) {
  // System data is process-wide, so it is reset before the items are edited and again after the
  // layout, keeping other tests' settings out of this one and this one's out of theirs.
  SystemData().SetDefault();
  const cEdStatusItem* items[kStatusItems];
  for (int i = 0; i < kStatusItems; ++i) {
    cEdStatusItem& item = SystemData().m_vStatusItem[i];
    item.m_bShow = i == kStatusLives;
    item.m_bSymbol = 0;
    item.m_strLabel = "L";
    items[i] = &item;
  }
  cStatusValues values;
  values.nLives = kUnlimitedLives;
  // Emptying the recorded texts first means the check below sees only this layout's text.
  ClearNullDrawTexts();
  DrawStatusLayout(&BackBuffer, LayoutStatusWindow(items, values, 1));
  EXPECT_EQ(NullDrawTexts(), std::vector<std::string>{"L-"});
  SystemData().SetDefault();

  FakeHostRequests requests;
  // Of the three calls below, only the first has a time limit and falls on a second's first frame,
  // so exactly one sound, 13, is expected.
  ResetTiming();
  DrawTimeLimit(&BackBuffer, 1, 5, 10, 1);  // the counter is at a second's first frame
  DrawTimeLimit(&BackBuffer, 0, 5, 10, 1);  // no time limit: nothing
  // Moving the counter on puts the third call mid-second, so it asks for no sound.
  EveryNthFrame(1, 60);
  DrawTimeLimit(&BackBuffer, 1, 5, 10, 1);  // mid-second
  EXPECT_EQ(requests.sounds, std::vector<int>{13});
  // The counter is reset again so later tests do not start mid-second.
  ResetTiming();
}

TEST(PlayScreenDrawing, ScreenColourEndsAtOnceOnASixteenBitDirectDrawDisplay) {
  // nBpp is global display state; it is saved here and put back at the end.
  const int32_t bpp = g_DDParam.nBpp;
  g_DDParam.nBpp = 16;
  ASSERT_EQ(CurrentScreenColourPath(), ScreenColourPath::kNone);
  cScreenColour state;
  cScreenColourCommand command;
  command.nStrength = 100;
  command.nTime = 10;
  // At 16 bpp no colour path is chosen, so the colour starts active but its first step ends it; at
  // 8 bpp the palette path is chosen instead.
  StartScreenColor(state, command, CurrentScreenColourPath());
  EXPECT_TRUE(state.bActive);
  StepScreenColor(state, 0);
  EXPECT_FALSE(state.bActive);
  g_DDParam.nBpp = 8;
  EXPECT_EQ(CurrentScreenColourPath(), ScreenColourPath::kPalette8);
  g_DDParam.nBpp = bpp;
}

// Blink with P2 = 2 hides the objects on two frames out of every four, so 8 steps run h h s s h h
// s s and the redraw callback fires on the 4 hidden frames; kind 14 returns 1 at once and never
// calls it.
TEST(PlayScreenDrawing, BlinkRedrawsTheBackgroundsOnItsHiddenTurnsAndUnknownKindsEnd) {
  cEdScrEffect entry;
  entry.m_nKind = 8;
  entry.m_anParam[0] = 100;
  entry.m_anParam[1] = 2;
  const cScreenEffectParams blink = ScreenEffectParams(entry);
  cEffectState instance;
  cScreenEffectWork work;
  int redraws = 0;
  for (int i = 0; i < 8; ++i) {
    StepScreenEffect(blink, instance, work, cScreenEffectView(), 0, [&] { ++redraws; });
  }
  EXPECT_EQ(redraws, 4);
  cScreenEffectParams unknown;
  unknown.kind = 14;
  EXPECT_EQ(StepScreenEffect(unknown, instance, work, cScreenEffectView(), 0, [&] { ++redraws; }),
            1);
  EXPECT_EQ(redraws, 4);
}

// Block 0 sits at cell (0, 0) and block 1 at cell (5, 0) with mark 17; both are in view, and the
// callback is asked for their graphics in plan order.
TEST(PlayScreenDrawing, BlockLayerAsksForTheGraphicOfEachPlannedBlock) {
  cBlockMap map;
  ASSERT_TRUE(map.Resize(20, 15));
  cVector<cEdBlock> placed(2);
  placed[0].m_nGraphicNo = 3;
  placed[1].m_nGraphicNo = 4;
  placed[1].m_nCellX = 5;
  placed[1].m_nMarkMode = 1;
  placed[1].m_nMarkCell = 17;
  map.Place(placed);
  const std::vector<cBlockDraw> plan = PlanBlocks(map, 0, 320, 320, cConditionSubject());
  ASSERT_EQ(plan.size(), 2u);
  std::vector<int> asked;
  DrawBlockLayer(&BackBuffer, map, plan, [&](const cEdBlock& block, cBlockGraphic* graphic) {
    asked.push_back(block.m_nGraphicNo);
    // Returning a surface and true lets the layer go on to copy the cell and, for block 1, its
    // mark.
    graphic->source = &g_SurfaceData[2];
    return true;
  });
  EXPECT_EQ(asked, (std::vector<int>{3, 4}));
  // The background steps draw over no device without touching anything else.
  cVector<cEdBackground> layers(1);
  layers[0].m_bShow = 1;
  DrawBackgroundLayers(&BackBuffer, PlanBackgrounds(layers, {{800, 480}}, 0, 1020, 320, 320));
}

// Every picture uses display mode 2 and all but picture 1 have no frames left; only picture 2 is
// on the front side, so each side's pass removes only its own finished pictures.
TEST(PlayScreenDrawing, FinishedPicturesLeaveAllThreeListsInStep) {
  std::vector<cPictureEntry> pictures(4);
  DDSurfaceList surfaces;
  SurfaceFileVector files;
  for (size_t i = 0; i < pictures.size(); ++i) {
    pictures[i].m_nPicture = static_cast<int32_t>(i);
    pictures[i].m_bInFront = i == 2 ? 1 : 0;
    pictures[i].m_nDisplayMode = 2;
    pictures[i].m_nFramesLeft = i == 1 ? 5 : 0;  // 0 ends at its first frame
    // Each surface is 10 + i wide, so the widths below show which picture's surface and file
    // record survived.
    ASSERT_EQ(DDCreateSurfaceInList(surfaces, files, 10 + static_cast<int>(i), 10, 1, 0, 0, 0), 1);
  }
  DrawPictureLayer(&BackBuffer, pictures, surfaces, files, 0, 0);
  // Pictures 0 and 3 (back, timed out) went; 1 (back, running) and 2 (front) stay with
  // their own surfaces and records.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].m_nPicture, 1);
  EXPECT_EQ(pictures[1].m_nPicture, 2);
  ASSERT_EQ(surfaces.size(), 2u);
  EXPECT_EQ(surfaces.front().nWidth, 11);
  EXPECT_EQ(surfaces.back().nWidth, 12);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].nWidth, 12);
  // The front pass then drops picture 2, leaving picture 1 with its surface and record.
  DrawPictureLayer(&BackBuffer, pictures, surfaces, files, 1, 0);
  EXPECT_EQ(pictures.size(), 1u);
  EXPECT_EQ(surfaces.size(), 1u);
  EXPECT_EQ(files.size(), 1u);
}

// The wait loop on a thread of its own with its real message queue.
class ThreadScene : public cThreadLoopHost {
 public:
  bool QuitFlag() override { return false; }
  void DrawScene() override { draws.fetch_add(1); }
  // Atomic because the loop thread writes it while the test thread polls it.
  std::atomic<int> draws{0};
};

TEST(WaitLoopOnAThread, OtherMessagesAreDroppedAndAQuitMessageEndsTheWait) {
  FakeSceneManager manager;
  cVector<cInputState> inputs(1);
  ThreadScene scene;
  ModalWait wait;
  wait.nKind = ModalWait::kOther;
  // A frame count this large cannot run out during the test, so the wait can end only by a
  // message.
  wait.nFramesLeft = 1 << 30;
  int32_t holdOff = 0;
  std::atomic<DWORD> threadId{0};
  int result = -1;
  std::thread loop([&] {
    // The id is published for PostThreadMessageA, which fails for a thread that has no message
    // queue yet.
    threadId = ::GetCurrentThreadId();
    result = ModalLoop(wait, inputs, scene, holdOff);
  });
  // The loop has looked at its queue once it has drawn a frame.
  while (scene.draws.load() == 0) ::Sleep(1);
  // WM_USER + 7 means nothing to the loop; three more frames drawn after it show the message was
  // dropped and the loop went on.
  EXPECT_TRUE(::PostThreadMessageA(threadId, WM_USER + 7, 0, 0));
  const int before = scene.draws.load();
  while (scene.draws.load() < before + 3) ::Sleep(1);
  EXPECT_TRUE(::PostThreadMessageA(threadId, WM_QUIT, 0, 0));
  loop.join();
  // The quit message ends the wait with 1, leaves holdOff at 0 and leaves frames still uncounted.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(holdOff, 0);
  EXPECT_GT(wait.nFramesLeft, 0);
}

}  // namespace
