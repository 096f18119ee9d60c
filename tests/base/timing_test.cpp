#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/display_link.h"
#include "base/timing.h"

namespace {

uint32_t g_now = 0;
uint32_t FakeNow() { return g_now; }

int g_direct3d = 1;
void FakeState(DisplayState* state) {
  state->initialised = 1;
  state->direct3d = g_direct3d;
}

std::vector<std::string> g_readouts;
void RecordText(const void*, int x, int y, int cellWidth, int cellHeight, const char* text) {
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 16);
  EXPECT_EQ(cellWidth, 8);
  EXPECT_EQ(cellHeight, 16);
  g_readouts.push_back(text);
}

class TimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 5000;
    g_direct3d = 1;
    g_readouts.clear();
    ResetTiming();
    SetTimeSource(&FakeNow);
    DisplayLink link;
    link.state = &FakeState;
    link.drawDebugText = &RecordText;
    SetDisplayLink(&link);
  }
  void TearDown() override {
    SetTimeSource(nullptr);
    SetDisplayLink(nullptr);
    ResetTiming();
  }
};

TEST_F(TimingTest, StopwatchKeepsItsLastValue) {
  EXPECT_EQ(TimerElapsed(0), 1);  // before any measurement
  EXPECT_EQ(TimerStart(), 5000u);
  g_now += 17;
  EXPECT_EQ(TimerElapsed(1), 17);
  g_now += 100;
  EXPECT_EQ(TimerElapsed(0), 17);
  EXPECT_EQ(TimerElapsed(1), 117);
}

TEST_F(TimingTest, EveryNthFrame) {
  struct Case {
    unsigned n;
    std::vector<int> firesOn;  // calls (from 1) that return 1 among the first 130
  };
  const Case cases[] = {{60, {60, 120}}, {1, {}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(EveryNthFrame(0, c.n), 0);
    EXPECT_EQ(EveryNthFrame(2, c.n), 1);  // the counter is 0 after a reset
    for (int call = 1; call <= 130; ++call) {
      bool expected = c.firesOn.empty() ||
                      std::find(c.firesOn.begin(), c.firesOn.end(), call) != c.firesOn.end();
      ASSERT_EQ(EveryNthFrame(1, c.n), expected ? 1 : 0) << call;
    }
  }
  EveryNthFrame(0, 0);
  EveryNthFrame(1, 60);
  EXPECT_EQ(EveryNthFrame(2, 60), 0);
}

TEST_F(TimingTest, GetFpsCountsOneSecondWindows) {
  EXPECT_EQ(GetFps(0), 0);  // the first call ever starts the window
  std::vector<int> closes;
  for (int i = 0; i <= 300; ++i) {
    int before = GetFps(0);
    int fps = GetFps(1);
    if (fps != before) closes.push_back(fps);
    g_now += 10;
  }
  // The first window counts the very first call; the call that closes a window is not
  // counted, so later windows hold 99 calls.
  ASSERT_EQ(closes.size(), 2u);
  EXPECT_EQ(closes[0], 100);
  EXPECT_EQ(closes[1], 99);
  EXPECT_EQ(GetFps(0), 99);
}

TEST_F(TimingTest, IsFrameDuePacesAndSurvivesTheClockWrap) {
  EXPECT_TRUE(IsFrameDue(60));
  int due = 0;
  for (int ms = 0; ms < 160; ++ms) {
    g_now += 1;
    if (IsFrameDue(60)) ++due;
  }
  EXPECT_EQ(due, 10);  // once per 16 ms
  EXPECT_TRUE(IsFrameDue(0));

  // Across the wrap of the millisecond clock the pacer keeps its rhythm.
  ResetTiming();
  g_now = 0xFFFFFFF8u;
  EXPECT_TRUE(IsFrameDue(60));
  g_now += 10;  // wrapped to 2: not yet 16 ms
  EXPECT_FALSE(IsFrameDue(60));
  g_now += 6;
  EXPECT_TRUE(IsFrameDue(60));
}

TEST_F(TimingTest, FpsWaitReleasesFramesOnAGrid) {
  // fps 10: one frame every 100 ms, the grid restarting every 10 frames.
  std::vector<uint32_t> released;
  for (int ms = 0; ms <= 2100; ++ms) {
    if (FpsWait(10, 0, nullptr)) released.push_back(g_now);
    g_now += 1;
  }
  // The grid of a window starts where the previous window's tenth frame was released;
  // its first frame is due at once (the next 1 ms tick of the loop).
  std::vector<uint32_t> expected;
  uint32_t start = 5000;
  while (expected.size() < 21) {
    for (int k = 0; k < 10 && expected.size() < 21; ++k) {
      expected.push_back(k == 0 && start != 5000 ? start + 1 : start + 100 * k);
    }
    start += 900;
  }
  ASSERT_GE(released.size(), 21u);
  for (size_t i = 0; i < 21; ++i) EXPECT_EQ(released[i], expected[i]) << i;
  EXPECT_TRUE(g_readouts.empty());
}

TEST_F(TimingTest, FpsWaitAveragesSixteenSamplesForTheReadout) {
  int sheet = 0;
  for (int frame = 0; frame < 40; ++frame) {
    TimerStart();
    g_now += 20;
    TimerElapsed(1);  // 20 ms per frame
    while (!FpsWait(50, 1, &sheet)) g_now += 1;
  }
  ASSERT_EQ(g_readouts.size(), 40u);
  // The averages are recomputed when a ring wraps (after 16 samples).
  EXPECT_EQ(g_readouts[14].substr(0, 12), "FPS-Ave 0(0)");
  EXPECT_NE(g_readouts[16].find("FPS-Ave 0(20)"), std::string::npos) << g_readouts[16];
  EXPECT_NE(g_readouts[39].find("\ndwTime_OneSec "), std::string::npos);
  EXPECT_NE(g_readouts[39].find("\nnFrameCt_OneSec "), std::string::npos);
}

TEST_F(TimingTest, FpsWaitOffTheDirect3DPathOrAtZeroFpsLeavesTheStateAlone) {
  int sheet = 0;
  g_direct3d = 0;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(FpsWait(60, 1, &sheet));
  g_direct3d = 1;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(FpsWait(0, 1, &sheet));
  EXPECT_TRUE(g_readouts.empty());
  // The grid starts only now: the first frame is due at once, the next 16.67 ms later.
  g_now += 1000;
  EXPECT_TRUE(FpsWait(60, 0, nullptr));
  g_now += 16;
  EXPECT_FALSE(FpsWait(60, 0, nullptr));
  g_now += 1;
  EXPECT_TRUE(FpsWait(60, 0, nullptr));
}

}  // namespace
