// The key scripts of the replay player (the default stage's script, its seeded variations
// and the input words of a script) and its trace files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/game/shell/default_stage_script.h"
#include "tests/game/shell/replay_trace.h"

namespace {

// ---------------------------------------------------------------------------------------
// Scripts

TEST(ReplayScript, InputWordsFollowTheEvents) {
  const std::vector<ScriptEvent> events = {
      {0, kScriptRight, true}, {2, kScriptZ, true},  {3, kScriptZ, false},
      {3, kScriptX, true},     {4, kScriptRight, false}, {4, kScriptLeft, true},
      {5, kScriptX, false},    {5, kScriptX, true},  {6, kScriptC, true},
  };
  const std::vector<FrameInput> words = ScriptInput(events, 8);
  struct Expect {
    uint16_t dir, buttons;
  };
  // Traced: Right goes down at frame 0, giving dir 2. Z adds button 1 at frame 2. At frame 3 Z
  // goes up as X goes down, giving 2. At frame 4 Left replaces Right, giving dir 1. The X release
  // and press on frame 5 leave X held. C adds 4 at frame 6, making 6, which stays through frame 7.
  const Expect expected[8] = {{2, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {1, 2}, {1, 6}, {1, 6}};
  ASSERT_EQ(words.size(), 8u);
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_EQ(words[frame].dir, expected[frame].dir) << "frame " << frame;
    EXPECT_EQ(words[frame].buttons, expected[frame].buttons) << "frame " << frame;
  }
}

TEST(ReplayScript, DefaultScriptAndItsVariations) {
  const std::vector<ScriptEvent> exact = ExpandScript(kDefaultStageScript);
  // Right goes down at frame 0 and stays down; Z and X are pressed again and again.
  const std::vector<FrameInput> words = ScriptInput(exact, kDefaultStageScriptFrames);
  int zPresses = 0, xPresses = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    ASSERT_EQ(words[i].dir, 2) << i;
    // Frame 0 is compared with no buttons held, so a button that is down from the start counts as
    // a press; only rising edges are counted.
    const uint16_t before = i ? words[i - 1].buttons : 0;
    zPresses += (words[i].buttons & 1) && !(before & 1);
    xPresses += (words[i].buttons & 2) && !(before & 2);
  }
  EXPECT_GT(zPresses, 100);
  EXPECT_GT(xPresses, 50);

  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<ScriptEvent> moved = JitterScript(exact, seed);
    ASSERT_EQ(moved.size(), exact.size());
    // A second call with the same seed must put the first event on the same frame.
    EXPECT_EQ(JitterScript(exact, seed).front().frame, moved.front().frame);
    // Each key still goes down and up in turn, as often as in the exact script.
    for (int key = 0; key < kScriptKeys; ++key) {
      bool down = false;
      int last = -1, count = 0;
      for (size_t i = 0; i < moved.size(); ++i) {
        if (moved[i].key != key) continue;
        ++count;
        // For each key, events alternate starting with a press (down starts false), and their
        // frames strictly rise.
        EXPECT_NE(moved[i].down, down) << "key " << key;
        EXPECT_GT(moved[i].frame, last) << "key " << key;
        down = moved[i].down;
        last = moved[i].frame;
      }
      int exactCount = 0;
      for (const ScriptEvent& e : exact) exactCount += e.key == key;
      EXPECT_EQ(count, exactCount) << "key " << key;
    }
    // The events move by at most three frames, and some do move.
    int movedEvents = 0;
    for (int key = 0; key < kScriptKeys; ++key) {
      std::vector<int> a, b;
      for (const ScriptEvent& e : exact) if (e.key == key) a.push_back(e.frame);
      for (const ScriptEvent& e : moved) if (e.key == key) b.push_back(e.frame);
      for (size_t i = 0; i < a.size(); ++i) {
        // The i-th event of a key is compared across the two scripts, which is sound because the
        // counts per key were checked equal above.
        EXPECT_LE(std::abs(a[i] - b[i]), 3) << "key " << key << " event " << i;
        movedEvents += a[i] != b[i];
      }
    }
    EXPECT_GT(movedEvents, 0);
  }
}

TEST(ReplayTrace, LinesReadBackExactly) {
  FrameDigest d;
  d.x = 0.1 + 0.2;
  d.y = -1e-300;
  d.farX = 123456789.123456789;
  d.vx = -0.0;
  d.vy = 1.0 / 3;
  d.contact[1] = 1;
  d.hp = -5;
  d.score = 999999;
  d.random = 0xFFFFFFFFu;
  d.state = 4;
  d.objects = 0xFEDCBA9876543210ull;
  FrameDigest back;
  // The text must read back bit for bit, including 0.1+0.2, a tiny negative, -0.0, a third, the
  // largest unsigned value and a full 64-bit hash.
  ASSERT_TRUE(ParseDigest(FormatDigest(d), &back));
  EXPECT_EQ(back.Differences(d), "");
  // Refused: an empty line, too few fields, a non-number, an extra trailing field, and a line
  // whose hash lost its last digit.
  const std::string bads[] = {"", "1 2 3", "x 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                              FormatDigest(d) + " 7",
                              FormatDigest(d).substr(0, FormatDigest(d).size() - 1)};
  for (const std::string& bad : bads) {
    EXPECT_FALSE(ParseDigest(bad, &back)) << bad;
  }
}

TEST(ReplayTrace, FilesReadBackAndADamagedLineIsRefused) {
  const char* const path = "replay_script_test.trace";
  std::vector<FrameDigest> trace(3);
  trace[1].x = 2.5;
  trace[2].random = 7;
  ASSERT_TRUE(WriteTrace(path, trace));
  std::vector<FrameDigest> back;
  ASSERT_TRUE(ReadTrace(path, &back));
  EXPECT_EQ(FirstDifference(trace, back), "");

  // A line cut short: the file is refused and the trace given is left as it was.
  std::string bytes;
  {
    std::FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) bytes += static_cast<char>(c);
    std::fclose(file);
  }
  std::FILE* file = std::fopen(path, "wb");
  ASSERT_NE(file, nullptr);
  // Dropping the last 10 bytes removes the final newline and nine hash digits, so the third line
  // no longer parses.
  std::fputs(bytes.substr(0, bytes.size() - 10).c_str(), file);
  std::fclose(file);
  EXPECT_FALSE(ReadTrace(path, &back));
  // back still holds the three digests from the earlier successful read.
  EXPECT_EQ(back.size(), 3u);
  std::remove(path);
  // Once the file is removed, fopen fails and ReadTrace returns false.
  EXPECT_FALSE(ReadTrace(path, &back));
}

}  // namespace
