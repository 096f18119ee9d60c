// The replay recorder: its run-length streams, playback, the recorder block with its
// checks, and the proposed file name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/shell/replay.h"
#include "tests/game/shell/records_test.h"

namespace {

using Frames = std::vector<std::pair<uint16_t, uint16_t>>;

// Play returns 0 while it yields a frame and nonzero once the streams are used up, so this
// collects every frame from the current position onward.
Frames PlayAll(cReplay& replay) {
  Frames frames;
  uint16_t dir = 0, buttons = 0;
  while (replay.Play(&dir, &buttons) == 0) frames.push_back({dir, buttons});
  return frames;
}

class ReplayTest : public ShellRecordsTest {};

TEST_F(ReplayTest, RunsAndPlayback) {
  cReplay steady;
  for (int i = 0; i < 600; ++i) steady.Record(2, 1);
  // 600 equal frames collapse into a single run of 600 in each stream.
  EXPECT_EQ(steady.m_vDirCount, cVector<int32_t>{600});
  EXPECT_EQ(steady.m_vButtonCount, cVector<int32_t>{600});
  EXPECT_EQ(PlayAll(steady).size(), 600u);

  // Changes on different frames in the two streams.
  Frames recorded = {{0, 0}, {1, 0}, {1, 0}, {1, 2}, {8, 2}, {8, 2}, {8, 0}, {0, 0}};
  cReplay replay;
  for (auto [dir, buttons] : recorded) replay.Record(dir, buttons);
  // Directions 0,1,1,1,8,8,8,0 give the values 0, 1, 8, 0, and buttons 0,0,0,2,2,2,0,0 give runs
  // of 3, 3 and 2. The two streams change on different frames and are kept apart.
  EXPECT_EQ(replay.m_vDirValue, (cVector<uint16_t>{0, 1, 8, 0}));
  EXPECT_EQ(replay.m_vButtonCount, (cVector<int32_t>{3, 3, 2}));
  EXPECT_EQ(PlayAll(replay), recorded);
  uint16_t dir = 0, buttons = 0;
  // Past the last recorded frame Play returns 1.
  EXPECT_EQ(replay.Play(&dir, &buttons), 1);

  cReplay copy;
  copy.CopyFrom(replay);  // the streams, not the position
  // The copy plays from the start even though replay had already played to its end.
  EXPECT_EQ(PlayAll(copy), recorded);
  copy.Reset();
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.Play(&dir, &buttons), 1);
  replay.Rewind();
  // Rewind goes back to the first frame and keeps the streams.
  EXPECT_EQ(PlayAll(replay), recorded);
}

// The expected bytes of a saved replay: Block(1, ...) holding the seed, then the dir values,
// button values, dir run counts and button run counts, each array led by its 32-bit little-endian
// length.
std::string RecorderBlock(std::vector<uint16_t> dirs, std::vector<uint16_t> buttons,
                          std::vector<int32_t> dirCounts, std::vector<int32_t> buttonCounts) {
  std::string out = Block(1, Le32(1234));
  out += Le32(static_cast<uint32_t>(dirs.size()));
  for (uint16_t v : dirs) out += Le16(v);
  out += Le32(static_cast<uint32_t>(buttons.size()));
  for (uint16_t v : buttons) out += Le16(v);
  out += Le32(static_cast<uint32_t>(dirCounts.size()));
  for (int32_t v : dirCounts) out += Le32(static_cast<uint32_t>(v));
  out += Le32(static_cast<uint32_t>(buttonCounts.size()));
  for (int32_t v : buttonCounts) out += Le32(static_cast<uint32_t>(v));
  return out;
}

TEST_F(ReplayTest, RecorderBlockAndDamagedStreams) {
  cReplay replay;
  replay.m_nSeed = 1234;
  for (auto [dir, buttons] : Frames{{1, 0}, {1, 0}, {2, 4}}) replay.Record(dir, buttons);
  ASSERT_EQ(replay.Save("rec.dat"), 1);
  // The frames (1,0),(1,0),(2,4) become dir values 1, 2 with runs 2, 1, and button values 0, 4
  // with runs 2, 1.
  std::string good = FileOf(RecorderBlock({1, 2}, {0, 4}, {2, 1}, {2, 1}));
  EXPECT_EQ(ReadFileBytes("rec.dat"), good);
  cReplay back;
  ASSERT_EQ(back.Load("rec.dat"), 1);
  EXPECT_EQ(back.m_nSeed, 1234);
  EXPECT_EQ(PlayAll(back), (Frames{{1, 0}, {1, 0}, {2, 4}}));

  struct Case {
    const char* what;
    std::string block;
  } damaged[] = {
      {"count 0", RecorderBlock({1, 2}, {0}, {3, 0}, {3})},
      {"count below 0", RecorderBlock({1}, {0}, {-1}, {-1})},
      {"unequal frames", RecorderBlock({1}, {0}, {3}, {4})},
      {"counts and values differ", RecorderBlock({1, 2}, {0}, {3}, {3})},
      {"huge count", Block(1, Le32(1)) + Le32(0x7FFFFFFF)},
  };
  // Load refuses a zero or negative run, streams whose runs add up to different frame counts (3
  // against 4), a count array whose length differs from its values, and a length of 0x7FFFFFFF
  // with no data behind it.
  for (const Case& c : damaged) {
    WriteFileBytes("bad.dat", FileOf(c.block));
    EXPECT_EQ(cReplay().Load("bad.dat"), 0) << c.what;
  }
  ExpectEveryCutRefused("cut.dat", good, [](const char* path) { return cReplay().Load(path); }, 4);
}

TEST_F(ReplayTest, ProposedNames) {
  std::string proposal = "old";
  EXPECT_FALSE(ProposeReplayName(proposal, ""));
  EXPECT_EQ(proposal, "old");
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  // The proposal is the stage file's name before the dot, an underscore, a two-digit number and
  // the replay extension.
  EXPECT_EQ(proposal, "W1_00.rplx_690");

  WriteFileBytes("user_data\\rplx\\W1_00.rplx_690", "x");
  WriteFileBytes("user_data\\rplx\\W1_01.rplx_690", "x");
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  // With 00 and 01 already taken, 02 is proposed.
  EXPECT_EQ(proposal, "W1_02.rplx_690");

  for (int a = 0; a <= 8; ++a) {
    for (int b = 0; b <= 8; ++b) {
      WriteFileBytes("user_data\\rplx\\W1_" + std::to_string(a) + std::to_string(b) +
                         ".rplx_690", "x");
    }
  }
  ASSERT_TRUE(ProposeReplayName(proposal, "data\\stgx\\W1."));
  EXPECT_EQ(proposal, "W1_88.rplx_690");

  EXPECT_FALSE(ProposeReplayName(proposal, std::string(300, 'a') + "."));
}

}  // namespace
