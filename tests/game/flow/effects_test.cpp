// Character and screen effects stepped as a state machine from the instance tables built
// at start-up; animated effects placed and drawn; pictures counted down and drawn. The
// drawing goes to a canvas that records its blits.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/flow/effects.h"
#include "game/flow/pictures.h"
#include "game/play/quiet_canvas.h"
#include "game/play/random.h"
#include "project/database.h"
#include "tests/game/flow/effect_fixtures.h"

namespace {

int g_cells[4];
DDSURFACEDATA* Surface(int n) { return reinterpret_cast<DDSURFACEDATA*>(&g_cells[n]); }
DDSURFACEDATA* const kTarget = Surface(0);
DDSURFACEDATA* const kVideo = Surface(1);
DDSURFACEDATA* const kSystem = Surface(2);

// Records the two blits effects and pictures use; surfaces by letter (T target, V first
// surface, S second surface).
class RecordingCanvas : public cQuietCanvas {
 public:
  std::vector<std::string> calls;
  std::map<const DDSURFACEDATA*, std::pair<int32_t, int32_t>> sizes;

  int32_t SheetHeight(const DDSURFACEDATA* sd) const override {
    auto it = sizes.find(sd);
    return it == sizes.end() ? 0 : it->second.second;
  }
  int32_t SheetWidth(const DDSURFACEDATA* sd) const override {
    auto it = sizes.find(sd);
    return it == sizes.end() ? 0 : it->second.first;
  }
  void BltFast(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
               int f) override {
    Add("BltFast %s %d,%d %dx%d %s %d,%d f%d", N(d), x, y, w, h, N(s), sx, sy, f);
  }
  void StretchBlt(DDSURFACEDATA* d, int x, int y, int w, int h, DDSURFACEDATA* s, int sx, int sy,
                  int sw, int sh, int f) override {
    Add("StretchBlt %s %d,%d %dx%d %s %d,%d %dx%d f%d", N(d), x, y, w, h, N(s), sx, sy, sw, sh,
        f);
  }

 private:
  static const char* N(const DDSURFACEDATA* sd) {
    return sd == kTarget ? "T" : sd == kVideo ? "V" : sd == kSystem ? "S" : "?";
  }
  void Add(const char* format, ...) {
    char line[160];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls.push_back(line);
  }
};

template <class T>
T KindEffect(int kind, int p0, int p1, int p2, int p3 = 0, int p4 = 0) {
  T e;
  e.m_nKind = kind;
  const int p[5] = {p0, p1, p2, p3, p4};
  for (int i = 0; i < 5; ++i) e.m_anParam[i] = p[i];
  return e;
}

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cEdDatabase& db = Database();
    db.m_vCharaEffect.clear();
    db.m_vCharaEffect.push_back(cEdCharaEffect());                           // 0: none
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(1, 5, 0, 32));    // 1: burst
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(6, 4, 10, 0));    // 2: blink
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(14, 4, 10, 0));   // 3: half
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(11, 5, 40, 40));  // 4: p1 = p2
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(1, 0, 0, 32));    // 5: p0 = 0
    db.m_vCharaEffect.push_back(KindEffect<cEdCharaEffect>(4, 1, 2, 8));     // 6: wave
    db.m_vCharaEffect[0].m_nKind = 0;
    db.m_vScrEffect.clear();
    db.m_vScrEffect.push_back(cEdScrEffect());
    db.m_vScrEffect[0].m_nKind = 0;
    db.m_vScrEffect.push_back(KindEffect<cEdScrEffect>(1, 3, 10, 20, 30, 40));  // 1: move
    db.m_vScrEffect.push_back(KindEffect<cEdScrEffect>(9, 2, 0, 90));           // 2: rotate
    db.m_vEffect.clear();
    db.m_vEffect.push_back(EffectEntry(32, 32, {}));      // 0: unused
    db.m_vEffect.push_back(EffectEntry(32, 16, {1, 2}));  // 1: two frames
    db.m_vEffect.push_back(EffectEntry(32, 32, {}));      // 2: no frames
    db.m_vEffect.push_back(EffectEntry(16, 8, {1}, 1));   // 3: grows with its owner
    BuildEffectInstances();
    BuildEffectFrameTable(RuntimeTables().effects);
  }
};

// Runs Step until it ends (at most `limit` frames); the frame it ended on, 0 if it never
// did.
int FramesUntilEnd(cEffectState& state, int limit) {
  for (int frame = 1; frame <= limit; ++frame) {
    if (state.Step()) return frame;
  }
  return 0;
}

TEST_F(EffectsTest, InstancesSwapOnlyTheReversedWorkingCopy) {
  const cRuntimeTables& t = RuntimeTables();
  ASSERT_EQ(t.charaEffects.size(), 7u);
  ASSERT_EQ(t.charaEffectsReversed.size(), 7u);
  EXPECT_EQ(t.charaEffects[1].m_nStart, 0);
  EXPECT_EQ(t.charaEffects[1].m_nEnd, 32);
  EXPECT_DOUBLE_EQ(t.charaEffects[1].m_dStep, 32.0 / 30);
  EXPECT_EQ(t.charaEffectsReversed[1].m_nStart, 32);
  EXPECT_EQ(t.charaEffectsReversed[1].m_nEnd, 0);
  EXPECT_DOUBLE_EQ(t.charaEffectsReversed[1].m_dValue, 32);
  // The database itself keeps its order; the instances point into the working copies.
  EXPECT_EQ(Database().m_vCharaEffect[1].m_anParam[1], 0);
  EXPECT_EQ(Database().m_vCharaEffect[1].m_anParam[2], 32);
  EXPECT_EQ(t.charaEffectsReversed[1].m_pRecord, &Database().m_vCharaEffectReverse[1]);
  // Kinds 6 and 14 count tenths of their run time and ignore the reverse.
  for (int entry : {2, 3}) {
    for (const cVector<cEffectState>* table : {&t.charaEffects, &t.charaEffectsReversed}) {
      const cEffectState& i = (*table)[entry];
      EXPECT_EQ(i.m_nStart, 0);
      EXPECT_EQ(i.m_nEnd, 4);
      EXPECT_DOUBLE_EQ(i.m_dValue, 0);
      EXPECT_DOUBLE_EQ(i.m_dStep, 1.0 / 6);
    }
  }
  // Screen move: the reversed instance starts from the end point.
  EXPECT_EQ(t.scrEffects[1].m_nStartX, 10);
  EXPECT_EQ(t.scrEffects[1].m_nStartY, 20);
  EXPECT_EQ(t.scrEffectsReversed[1].m_nStartX, 30);
  EXPECT_EQ(t.scrEffectsReversed[1].m_nStartY, 40);
  EXPECT_DOUBLE_EQ(t.scrEffectsReversed[2].m_dValue, 90);
  EXPECT_DOUBLE_EQ(t.scrEffects[2].m_dStep, 90.0 / 12);
  // A kind without values keeps only its entry and record.
  EXPECT_EQ(t.charaEffects[0].m_pRecord, &Database().m_vCharaEffect[0]);
  EXPECT_DOUBLE_EQ(t.charaEffects[0].m_dStep, 0);
}

TEST_F(EffectsTest, ANormalPassEndsOnTheFirstFramePastItsEnd) {
  cEffectState state;
  state.Init(1, cEffectState::kNormal, 0);
  double before = state.m_dValue;
  int frame = 0;
  while (!state.Step()) {
    before = state.m_dValue;
    ASSERT_LE(before, 32.0);
    ASSERT_LT(++frame, 40);
  }
  ++frame;
  EXPECT_GE(frame, 30);
  EXPECT_LE(frame, 31);
  EXPECT_GT(state.m_dValue, 32.0);

  cEffectState reversed;
  reversed.Init(1, cEffectState::kReverse, 0);
  EXPECT_EQ(reversed.m_bReversed, 1);
  EXPECT_DOUBLE_EQ(reversed.m_dValue, 32);
  reversed.Step();
  EXPECT_DOUBLE_EQ(reversed.m_dValue, 32 - 32.0 / 30);
  const int more = FramesUntilEnd(reversed, 40);
  EXPECT_GE(more + 1, 30);
  EXPECT_LE(more + 1, 31);
  EXPECT_LT(reversed.m_dValue, 0.0);
}

TEST_F(EffectsTest, RoundTripsAndLoops) {
  struct Case {
    int entry, mode, loop;
    int endsWithin;  // 0: never within 1000 frames
  };
  const Case cases[] = {
      {1, cEffectState::kNormal, 0, 31},    {1, cEffectState::kReverse, 0, 31},
      {1, cEffectState::kRoundTrip, 0, 62}, {1, cEffectState::kRoundTrip, 1, 0},
      {1, cEffectState::kNormal, 1, 0},     {4, cEffectState::kNormal, 0, 0},  // step 0
      {5, cEffectState::kNormal, 0, 1},     // no run time: one frame
      {2, cEffectState::kReverse, 0, 25},   // blink: 4 tenths, reverse ignored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entry << " mode " << c.mode << " loop "
                                    << c.loop);
    cEffectState state;
    state.Init(c.entry, c.mode, c.loop);
    const int ended = FramesUntilEnd(state, 1000);
    if (c.endsWithin == 0) {
      EXPECT_EQ(ended, 0);
    } else {
      EXPECT_GT(ended, 0);
      EXPECT_LE(ended, c.endsWithin);
      EXPECT_GE(ended, c.endsWithin - 1);
    }
  }
  // The round trip turns to the reversed table at the end of its first pass.
  cEffectState trip;
  trip.Init(1, cEffectState::kRoundTrip, 0);
  while (!trip.m_bReversed) ASSERT_EQ(trip.Step(), 0);
  EXPECT_DOUBLE_EQ(trip.m_dValue, 32);
  EXPECT_EQ(trip.m_nStart, 32);
  // A looping normal pass starts again from its start.
  cEffectState loop;
  loop.Init(1, cEffectState::kNormal, 1);
  for (int i = 0; i < 31; ++i) loop.Step();
  EXPECT_LT(loop.m_dValue, 2.2);
  EXPECT_EQ(loop.m_bReversed, 0);
}

TEST_F(EffectsTest, ScreenStepsCompareTheTruncatedValue) {
  cEffectState state;
  state.InitScreen(2, cEffectState::kNormal, 0);
  // 0 to 2 by 0.5: 2.5 truncates to 2 and goes on; 3 ends.
  state.m_dValue = 0;
  int frames = 0;
  while (!state.StepTo(0, 2, 0.5)) ASSERT_LT(++frames, 20);
  EXPECT_EQ(frames + 1, 6);
  // Downwards: from 2 to 0, -0.5 truncates to 0 and goes on.
  state.InitScreen(2, cEffectState::kRoundTrip, 0);
  state.m_dValue = 2;
  frames = 0;
  while (!state.StepTo(2, 0, 0.5)) {
    if (state.m_bReversed) break;
    ASSERT_LT(++frames, 20);
  }
  EXPECT_EQ(frames + 1, 6);
  EXPECT_EQ(state.m_bReversed, 1);  // the round trip went on with its reversed instance
  EXPECT_DOUBLE_EQ(state.m_dValue, 90);
}

TEST_F(EffectsTest, MakeEffectCentresOnTheOverlapWithJitter) {
  struct Case {
    cRect a, b;
    int entry;
    double scale;
    int baseX, baseY, width, height, jitter, stretched;
  };
  const Case cases[] = {
      // Overlap (16, 16)-(31, 31): 16 + 8 - 16 across, 16 + 8 - 8 down.
      {{0, 0, 31, 31}, {16, 16, 47, 47}, 1, 1, 8, 16, 32, 16, 1, 0},
      // No overlap: around (0, 0).
      {{0, 0, 9, 9}, {50, 50, 60, 60}, 1, 1, -16, -8, 32, 16, 1, 0},
      // An entry that grows with its owner at scale 2: twice the cell, twice the jitter.
      {{0, 0, 63, 63}, {0, 0, 63, 63}, 3, 2, 32 - 16, 32 - 8, 32, 16, 2, 1},
      // The same entry at scale 1 keeps its cell.
      {{0, 0, 63, 63}, {0, 0, 63, 63}, 3, 1, 32 - 8, 32 - 4, 16, 8, 1, 0},
  };
  for (const Case& c : cases) {
    PlayRandom().Seed(1234);
    cRandom expected;
    expected.Seed(1234);
    const cEffectObject e = MakeEffect(c.entry, c.a, c.b, c.scale);
    const int jx = expected.Next() % (8 * c.jitter + 1) - 4 * c.jitter;
    const int jy = expected.Next() % (8 * c.jitter + 1) - 4 * c.jitter;
    EXPECT_DOUBLE_EQ(e.m_dX, c.baseX + jx);
    EXPECT_DOUBLE_EQ(e.m_dY, c.baseY + jy);
    EXPECT_EQ(e.m_nWidth, c.width);
    EXPECT_EQ(e.m_nHeight, c.height);
    EXPECT_EQ(e.m_bStretched, c.stretched);
    EXPECT_EQ(e.m_bAnimateInPause, 0);
  }
}

TEST_F(EffectsTest, DrawingAnEffectPlaysItsFramesThenEnds) {
  RecordingCanvas canvas;
  cEffectDrawContext context;
  context.canvas = &canvas;
  context.surfaces[0] = kVideo;
  context.surfaces[1] = kSystem;
  context.viewX = 100.5;
  context.viewY = 40;
  // Entry 1 at its own size: cell 1 for 6 ticks, cell 2 for 12, then it ends (the
  // animator moves on at the tick that completes a frame's time).
  cEffectObject plain = MakeEffectObject(1, 150, 60, 32, 16, 0);
  EXPECT_EQ(plain.m_bStretched, 0);
  int draws = 0;
  while (!DrawEffectWith(plain, kTarget, 0, context)) ASSERT_LT(++draws, 40);
  EXPECT_EQ(draws, 17);
  ASSERT_EQ(canvas.calls.size(), 17u);
  EXPECT_EQ(canvas.calls[4], "BltFast T 49,20 32x16 V 32,0 f1");
  EXPECT_EQ(canvas.calls[5], "BltFast T 49,20 32x16 V 64,0 f1");

  // Stretched: from the second surface unless Direct3D draws with video stretching.
  struct Case {
    int direct3D, videoStretch;
    const char* source;
  };
  for (const Case& c : {Case{0, 0, "S"}, Case{1, 0, "S"}, Case{0, 1, "S"}, Case{1, 1, "V"}}) {
    canvas.calls.clear();
    context.direct3D = c.direct3D;
    context.videoStretch = c.videoStretch;
    cEffectObject big = MakeEffectObject(1, 150, 60, 64, 32, 0);
    EXPECT_EQ(big.m_bStretched, 1);
    EXPECT_EQ(DrawEffectWith(big, kTarget, 0, context), 0);
    EXPECT_EQ(canvas.calls.at(0),
              std::string("StretchBlt T 49,20 64x32 ") + c.source + " 32,0 32x16 f1");
  }

  // Held: only an effect that animates in the pause moves on.
  cEffectObject held = MakeEffectObject(1, 0, 0, 32, 16, 0);
  cEffectObject moving = MakeEffectObject(1, 0, 0, 32, 16, 1);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(DrawEffectWith(held, kTarget, 1, context), 0);
    DrawEffectWith(moving, kTarget, 1, context);
  }
  EXPECT_EQ(held.m_Animator.m_nFrame, 0);
  EXPECT_EQ(held.m_Animator.m_nCount, 0);

  // No frames, and entry 0, are removed at the first draw and draw nothing.
  canvas.calls.clear();
  cEffectObject empty = MakeEffectObject(2, 0, 0, 32, 32, 0);
  EXPECT_EQ(DrawEffectWith(empty, kTarget, 0, context), 1);
  cEffectObject zero;
  EXPECT_EQ(DrawEffectWith(zero, kTarget, 0, context), 1);
  EXPECT_TRUE(canvas.calls.empty());
}

// ---------------------------------------------------------------------------------------
// Pictures

cPictureEntry Picture(double x, double y, int fixed, int mode, int frames, int countPaused,
                      int stretched = 0) {
  cPictureEntry p;
  p.m_dX = x;
  p.m_dY = y;
  p.m_nWidth = 40;
  p.m_nHeight = 30;
  p.m_bFixedToScreen = fixed;
  p.m_nDisplayMode = mode;
  p.m_nFramesLeft = frames;
  p.m_bCountWhilePaused = countPaused;
  p.m_bStretched = stretched;
  return p;
}

TEST(PictureTest, FixedPicturesKeepTheirFirstScreenPlace) {
  RecordingCanvas canvas;
  cPictureEntry fixed = Picture(400.7, 300, 1, 0, 0, 0);
  cPictureEntry moving = Picture(400.7, 300, 0, 0, 0, 0);
  const double views[] = {320.9, 352, 400};
  for (double view : views) {
    EXPECT_EQ(DrawPictureWith(fixed, kTarget, kVideo, 0, &canvas, view, 0), 0);
    EXPECT_EQ(DrawPictureWith(moving, kTarget, kVideo, 0, &canvas, view, 0), 0);
  }
  const std::vector<std::string> expected = {
      "BltFast T 80,300 40x30 V 0,0 f1", "BltFast T 80,300 40x30 V 0,0 f1",
      "BltFast T 80,300 40x30 V 0,0 f1", "BltFast T 48,300 40x30 V 0,0 f1",
      "BltFast T 80,300 40x30 V 0,0 f1", "BltFast T 0,300 40x30 V 0,0 f1"};
  EXPECT_EQ(canvas.calls, expected);
}

TEST(PictureTest, TimedPicturesCountDownUnlessHeld) {
  RecordingCanvas canvas;
  cPictureEntry timed = Picture(0, 0, 0, 2, 6, 0);
  int draws = 0;
  while (!DrawPictureWith(timed, kTarget, kVideo, 0, &canvas, 0, 0)) ++draws;
  EXPECT_EQ(draws, 6);
  EXPECT_EQ(canvas.calls.size(), 6u);

  // Held by another command's wait: only a picture that counts while paused goes on.
  cPictureEntry waiting = Picture(0, 0, 0, 2, 1, 0);
  cPictureEntry counting = Picture(0, 0, 0, 2, 1, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(DrawPictureWith(waiting, kTarget, kVideo, 1, &canvas, 0, 0), 0);
  EXPECT_EQ(DrawPictureWith(counting, kTarget, kVideo, 1, &canvas, 0, 0), 0);
  EXPECT_EQ(DrawPictureWith(counting, kTarget, kVideo, 1, &canvas, 0, 0), 1);
  // Display modes other than 2 never end by themselves.
  cPictureEntry untilKey = Picture(0, 0, 0, 0, 0, 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DrawPictureWith(untilKey, kTarget, kVideo, 0, &canvas, 0, 0), 0);
  // Without a canvas the count still runs.
  cPictureEntry blind = Picture(0, 0, 0, 2, 1, 0);
  EXPECT_EQ(DrawPictureWith(blind, kTarget, kVideo, 0, nullptr, 0, 0), 0);
  EXPECT_EQ(DrawPictureWith(blind, kTarget, kVideo, 0, nullptr, 0, 0), 1);
}

TEST(PictureTest, OnlyAScaledPictureIsStretchedFromItsWholeSurface) {
  RecordingCanvas canvas;
  canvas.sizes[kSystem] = {80, 60};
  cPictureEntry plain = Picture(10, 20, 0, 0, 0, 0, 0);
  cPictureEntry scaled = Picture(10, 20, 0, 0, 0, 0, 1);
  DrawPictureWith(plain, kTarget, kSystem, 0, &canvas, 0, 0);
  DrawPictureWith(scaled, kTarget, kSystem, 0, &canvas, 0, 0);
  const std::vector<std::string> expected = {"BltFast T 10,20 40x30 S 0,0 f1",
                                             "StretchBlt T 10,20 40x30 S 0,0 80x60 f1"};
  EXPECT_EQ(canvas.calls, expected);
}

TEST(PictureTest, InsertPositionsPathsAndMemory) {
  std::vector<cPictureEntry> list;
  for (int id : {1, 2, 3}) {
    cPictureEntry p;
    p.m_nId = id;
    InsertPicture(list, static_cast<int>(list.size()), p);
  }
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {9, 1, 2, 3}}, {-4, {9, 1, 2, 3}}, {1, {1, 9, 2, 3}}, {3, {1, 2, 3, 9}}, {99, {1, 2, 3, 9}}};
  for (const auto& [position, ids] : cases) {
    std::vector<cPictureEntry> copy = list;
    cPictureEntry p;
    p.m_nId = 9;
    InsertPicture(copy, position, p);
    std::vector<int> got;
    for (const cPictureEntry& e : copy) got.push_back(e.m_nId);
    EXPECT_EQ(got, ids) << "position " << position;
  }

  std::string path;
  EXPECT_TRUE(PicturePath("a.bmp", &path));
  EXPECT_EQ(path, "bmp\\picture\\a.bmp");
  EXPECT_TRUE(PicturePath(std::string(259 - 12, 'x'), &path));
  EXPECT_EQ(path.size(), 259u);
  EXPECT_FALSE(PicturePath(std::string(260 - 12, 'x'), &path));
  EXPECT_FALSE(PicturePath(std::string(5000, 'x'), &path));

  // Less than 20 % free goes to system memory; sizes past 32 bits do not wrap.
  const int64_t gb = int64_t{1} << 30;
  EXPECT_EQ(PictureInSystemMemory(100, 19), 1);
  EXPECT_EQ(PictureInSystemMemory(100, 20), 0);
  EXPECT_EQ(PictureInSystemMemory(8 * gb, 2 * gb), 0);
  EXPECT_EQ(PictureInSystemMemory(8 * gb, gb), 1);
  EXPECT_EQ(PictureInSystemMemory(0, 0), 1);
}

}  // namespace
