#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/report.h"
#include "game/draw/animator.h"
#include "tests/support/test_support.h"

namespace {

using Frames = std::vector<ANIMEFRAME>;

// Builds an animator from animations given as frame lists.
void BuildFrom(cAnimator& animator, const std::vector<Frames>& animations) {
  std::vector<const ANIMEFRAME*> table;
  for (const Frames& frames : animations) table.push_back(frames.data());
  table.push_back(nullptr);
  animator.Build(table.data());
}

std::vector<int32_t> Updates(cAnimator& animator, size_t count) {
  std::vector<int32_t> images;
  for (size_t i = 0; i < count; ++i) images.push_back(animator.Update());
  return images;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ASSERT_TRUE(SetReportFile(report_.c_str()));
  }
  void TearDown() override { ResetReportState(); }

  // What the report has received since the last call.
  std::string TakeReport() {
    std::string report = ReadFileBytes(report_);
    SetReportFile(report_.c_str());
    return report;
  }

  TempDir dir_{"animator"};
  std::string report_ = dir_.File("Report.txt");
  CloseProbe probe_;
};

// The image returned by each update, from animation 0 just after Build.
TEST_F(AnimatorTest, UpdateFollowsTimesAndControlCodes) {
  struct Case {
    const char* name;
    std::vector<Frames> animations;
    std::vector<int32_t> images;
  } cases[] = {
      // The update that reaches a frame's time already returns the next frame.
      {"loop", {{{5, 3, 0}, {6, 2, 0}, {ANIME_LOOP, 0, 0}}}, {5, 5, 6, 6, 5, 5, 5, 6, 6, 5}},
      {"stay", {{{5, 1, 0}, {6, 2, 0}, {ANIME_STAY, 0, 0}}}, {6, 6, 6, 6, 6, 6, 6}},
      {"stay on a one-tick frame", {{{5, 2, 0}, {6, 1, 0}, {ANIME_STAY, 0, 0}}},
       {5, 6, 6, 6, 6}},
      // The jump is forced: the uninterruptible last frame does not hold it back.
      {"jump",
       {{{1, 2, 1}, {ANIME_JUMP, 2, 0}},
        {{7, 1, 0}, {ANIME_LOOP, 0, 0}},
        {{9, 3, 0}, {10, 1, 0}, {ANIME_LOOP, 0, 0}}},
       {1, 9, 9, 9, 10, 9, 9}},
      // The jump entry itself locked: only a forced switch leaves it.
      {"jump from a locked jump entry",
       {{{1, 2, 0}, {ANIME_JUMP, 1, 1}}, {{7, 1, 0}, {8, 1, 0}, {ANIME_LOOP, 0, 0}}},
       {1, 7, 8, 7, 8}},
      {"jump to itself", {{{4, 1, 0}, {3, 2, 0}, {ANIME_JUMP, 0, 0}}}, {3, 3, 4, 3, 3, 4}},
      // An ending code is the image; further updates keep answering it.
      {"end", {{{3, 2, 0}, {ANIME_END, 0, 0}}}, {3, -4, -4, -4}},
      {"other ending code", {{{3, 1, 0}, {-9, 0, 0}}}, {-9, -9}},
      // Times of 0 and 1 advance on every tick; frames after the control entry are not read.
      {"short times",
       {{{1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {ANIME_LOOP, 0, 0}, {77, 1, 0}}},
       {2, 3, 1, 2, 3, 1}},
      // Animations holding only their control entry (an effect without frames).
      {"end only", {{{ANIME_END, 0, 0}}}, {-4, -4, -4}},
      {"loop only", {{{ANIME_LOOP, 0, 1}}}, {-2, -2}},
      {"stay only", {{{ANIME_STAY, 0, 0}}}, {-1, -1}},
      {"jump only", {{{ANIME_JUMP, 1, 0}}, {{8, 1, 0}, {ANIME_LOOP, 0, 0}}}, {-3, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAnimator animator;
    BuildFrom(animator, c.animations);
    EXPECT_EQ(Updates(animator, c.images.size()), c.images);
    EXPECT_EQ(animator.GetImage(), c.images.back());
  }
  EXPECT_EQ(TakeReport(), "");
  EXPECT_EQ(probe_.TakeCloseRequests(), 0);
}

TEST_F(AnimatorTest, BuildCopiesUpToTheControlEntryAndResets) {
  const Frames walk = {{4, 6, 0x101}, {5, 6, 0x100}, {ANIME_LOOP, 0, 1}, {99, 99, 99}};
  const Frames end = {{ANIME_END, 0, 0}, {7, 1, 0}};
  cAnimator animator;
  BuildFrom(animator, {walk, end, walk});
  ASSERT_EQ(animator.m_vAnime.size(), 3u);
  ASSERT_EQ(animator.m_vAnime[0].size(), 3u);
  EXPECT_EQ(animator.m_vAnime[1].size(), 1u);
  // The flag is the third value's low byte.
  EXPECT_EQ(animator.m_vAnime[0][0].nLock, 1);
  EXPECT_EQ(animator.m_vAnime[0][1].nLock, 0);
  EXPECT_EQ(animator.m_vAnime[0][2].nImage, ANIME_LOOP);

  animator.SetAnime(2, true);
  animator.Update();
  animator.Build(nullptr);  // changes nothing
  EXPECT_EQ(animator.m_nAnime, 2);
  EXPECT_EQ(animator.m_nCount, 1);

  BuildFrom(animator, {end});
  EXPECT_EQ(animator.m_vAnime.size(), 1u);
  EXPECT_EQ(animator.m_nAnime, 0);
  EXPECT_EQ(animator.m_nFrame, 0);
  EXPECT_EQ(animator.m_nCount, 0);

  BuildFrom(animator, {});
  EXPECT_TRUE(animator.m_vAnime.empty());
  EXPECT_EQ(animator.Update(), 0);
  EXPECT_EQ(animator.GetImage(), 0);
  EXPECT_TRUE(animator.SetAnime(1, false));  // nothing shown, nothing to refuse
  EXPECT_EQ(TakeReport(), "");
}

// Switching from a state: animation 0 on frame 0 (uninterruptible, 3 ticks spent) or on
// frame 1 (interruptible, 1 tick spent).
TEST_F(AnimatorTest, SetAndChangeAnimeRespectUninterruptibleFrames) {
  const Frames locked = {{1, 5, 1}, {2, 5, 0}, {ANIME_LOOP, 0, 0}};
  const Frames other = {{3, 4, 0}, {ANIME_LOOP, 0, 0}};
  struct Case {
    const char* name;
    int startFrame;
    bool change;  // ChangeAnime, else SetAnime
    int anime;
    bool force;
    bool result;
    int animeAfter, frameAfter, countAfter;
  } cases[] = {
      {"set refused on a locked frame", 0, false, 1, false, false, 0, 0, 3},
      {"set forced on a locked frame", 0, false, 1, true, true, 1, 0, 0},
      {"set the current one restarts it", 1, false, 0, false, true, 0, 0, 0},
      {"set on a free frame", 1, false, 1, false, true, 1, 0, 0},
      {"change to the current one keeps it", 1, true, 0, false, true, 0, 1, 1},
      {"change to the current one on a locked frame", 0, true, 0, false, true, 0, 0, 3},
      {"change refused on a locked frame", 0, true, 1, false, false, 0, 0, 3},
      {"change forced on a locked frame", 0, true, 1, true, true, 1, 0, 0},
      {"change on a free frame", 1, true, 1, false, true, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cAnimator animator;
    BuildFrom(animator, {locked, other});
    Updates(animator, c.startFrame == 0 ? 3 : 6);
    ASSERT_EQ(animator.m_nFrame, c.startFrame);
    EXPECT_EQ(c.change ? animator.ChangeAnime(c.anime, c.force)
                       : animator.SetAnime(c.anime, c.force),
              c.result);
    EXPECT_EQ(animator.m_nAnime, c.animeAfter);
    EXPECT_EQ(animator.m_nFrame, c.frameAfter);
    EXPECT_EQ(animator.m_nCount, c.countAfter);
  }
}

TEST_F(AnimatorTest, PlayEngineAdjustmentsTakeEffect) {
  cAnimator animator;
  BuildFrom(animator, {{{1, 4, 0}, {2, 4, 0}, {ANIME_END, 0, 0}}});
  // A frame offset added to the tick counter, and a lengthened hold frame.
  animator.m_nCount += 2;
  animator.m_vAnime[0][1].nTime += 3;
  EXPECT_EQ(Updates(animator, 10), (std::vector<int32_t>{1, 2, 2, 2, 2, 2, 2, 2, -4, -4}));
  // Copies are deep: each object steps its own animator.
  cAnimator copy = animator;
  copy.SetAnime(0, true);
  EXPECT_EQ(copy.Update(), 1);
  EXPECT_EQ(animator.GetImage(), -4);
}

// An animation number outside the list is a broken invariant of the caller: the checked
// list writes its line and asks the program to close, and animation 0 stands in.
TEST_F(AnimatorTest, AnimationOutsideTheListIsReported) {
  cAnimator animator;
  BuildFrom(animator, {{{6, 2, 0}, {ANIME_LOOP, 0, 0}}, {{ANIME_JUMP, 5, 0}}});
  EXPECT_TRUE(animator.SetAnime(5, true));
  EXPECT_EQ(animator.Update(), 6);
  const std::string line = "err V[5] ( 2 , " +
                           std::to_string(sizeof(cVector<ANIMEFRAME>)) + " )\r\n";
  EXPECT_EQ(TakeReport(), line);
  EXPECT_EQ(probe_.TakeCloseRequests(), 1);
}

}  // namespace
