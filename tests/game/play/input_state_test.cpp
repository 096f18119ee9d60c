// The input record over a fake device reader: the two polls and their precedence, axis
// thresholds, joystick retry, direction codes, value histories, run lists, menu repeat
// and one-shot buttons.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/play/input_state.h"
#include "game/play/key_config.h"
#include "tests/game/play/fakes/service_fakes.h"

namespace {

constexpr int kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDefaultKeyConfig(&g_KeyConfig);
    input_.SetRepeat(18, 6);
    input_.InitButtonMasks();
  }
  void TearDown() override { SetDefaultKeyConfig(&g_KeyConfig); }

  void UseConfiguredPoll() { g_KeyConfig.useFlag = 1; }

  FakeInputDevices devices_;
  cInputState input_;
};

TEST_F(InputTest, BuiltInPollPrecedence) {
  const struct {
    const char* name;
    bool stick;
    uint32_t x, y, buttons;
    std::set<int> keys;
    uint16_t dir, button;
    int code;
  } cases[] = {
      {"arrows only", false, 0, 0, 0, {kLeft, kDown}, 1 | 8, 0, 7},
      {"left and right arrows", false, 0, 0, 0, {kLeft, kRight}, 3, 0, 5},
      {"all arrows", false, 0, 0, 0, {kLeft, kRight, kUp, kDown}, 15, 0, 5},
      {"keys", false, 0, 0, 0, {'Z', 'F', 'Q'}, 0, 1 | 128, 5},
      {"stick over arrows", true, 0, 32767, 0, {kRight}, 1, 0, 4},
      {"centred stick leaves the arrows", true, 32767, 32767, 0, {kRight, kUp}, 6, 0, 3},
      {"joystick button over every key", true, 32767, 32767, 2, {'Z', 'X', 'C'}, 0, 2, 5},
      {"no joystick button leaves the keys", true, 32767, 32767, 0, {'C'}, 0, 4, 5},
      {"stick up-right", true, 65535, 0, 0, {}, 2 | 4, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cInputState input;
    input.InitButtonMasks();
    devices_.joystickPresent = c.stick;
    devices_.joystick = {c.x, c.y, c.buttons};
    devices_.keys = c.keys;
    EXPECT_EQ(input.Poll(0, 3, 60), 1);
    EXPECT_EQ(input.m_nDir, c.dir);
    EXPECT_EQ(input.m_nButton, c.button);
    EXPECT_EQ(input.m_nDirCode, c.code);
  }
  // The code derived from bits (as replay playback derives it) follows the algorithm:
  // left before right, up before down; up subtracts 3.
  const int codes[16] = {5, 4, 6, 4, 2, 1, 3, 1, 8, 7, 9, 7, 2, 1, 3, 1};
  for (uint16_t bits = 0; bits < 16; ++bits) EXPECT_EQ(cInputState::GetDir(bits), codes[bits]) << bits;
  // The configured poll does not run under the built-in mapping, nor the other way.
  cInputState input;
  EXPECT_EQ(input.PollConfigured(1, 60), 0);
  UseConfiguredPoll();
  EXPECT_EQ(input.Poll(0, 3, 60), 0);
}

TEST_F(InputTest, AxisThresholds) {
  const struct {
    uint32_t value;
    uint16_t xBits, yBits;
  } cases[] = {{0, 1, 4},         {10000, 1, 4}, {10001, 0, 0}, {32767, 0, 0},
               {55534, 0, 0},     {55535, 2, 8}, {65535, 2, 8}};
  devices_.joystickPresent = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    devices_.joystick = {c.value, 32767, 0};
    ASSERT_EQ(input_.Poll(0, 1, 60), 1);
    EXPECT_EQ(input_.m_nDir, c.xBits);
    devices_.joystick = {32767, c.value, 0};
    ASSERT_EQ(input_.Poll(0, 1, 60), 1);
    EXPECT_EQ(input_.m_nDir, c.yBits);
    JoystickReading reading{c.value, c.value, 0};
    EXPECT_EQ(cInputState::TestAxis(reading, kAxisLeft), c.xBits == 1);
    EXPECT_EQ(cInputState::TestAxis(reading, kAxisRight), c.xBits == 2);
    EXPECT_EQ(cInputState::TestAxis(reading, kAxisUp), c.yBits == 4);
    EXPECT_EQ(cInputState::TestAxis(reading, kAxisDown), c.yBits == 8);
  }
}

TEST_F(InputTest, FailedJoystickRetriedAfter120Frames) {
  for (bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    if (configured) UseConfiguredPoll();
    cInputState input;
    devices_.joystickReads.clear();
    devices_.keys = {kLeft};
    std::vector<int> readFrames;
    for (int frame = 0; frame < 300; ++frame) {
      size_t before = devices_.joystickReads.size();
      ASSERT_EQ(configured ? input.PollConfigured(1, 60) : input.Poll(0, 3, 60), 1);
      if (devices_.joystickReads.size() > before) readFrames.push_back(frame);
      // The keyboard works on every frame meanwhile.
      ASSERT_EQ(input.m_nDir, 1);
    }
    EXPECT_EQ(readFrames, (std::vector<int>{0, 121, 242}));
    // Once it reads, it is read every frame.
    devices_.joystickPresent = true;
    devices_.joystickReads.clear();
    for (int frame = 0; frame < 130; ++frame) {
      configured ? input.PollConfigured(1, 60) : input.Poll(0, 3, 60);
    }
    EXPECT_EQ(devices_.joystickReads.size(), 130u - 63u);  // 63 frames left of the wait
    devices_.joystickPresent = false;
  }
}

TEST_F(InputTest, ConfiguredPoll) {
  UseConfiguredPoll();
  g_KeyConfig.joystickCount = 2;
  g_KeyConfig.bindings[2] = {1, kAxisUp, 0};  // up: joystick 1's stick
  g_KeyConfig.bindings[4] = {1, 0x10, 0};     // button 1: joystick 1's fifth button
  g_KeyConfig.bindings[5] = {5, 0x01, 0};     // button 2: a joystick beyond the count
  g_KeyConfig.bindingCount = 7;               // buttons 1 to 3
  devices_.joystickPresent = true;
  const struct {
    const char* name;
    std::set<int> keys;
    uint32_t y, buttons;
    uint16_t dir, button;
    int code;
  } cases[] = {
      {"left wins over right", {kLeft, kRight}, 32767, 0, 1, 0, 4},
      {"down by key", {kDown}, 32767, 0, 8, 0, 8},
      {"up by stick wins over down", {kDown}, 0, 0, 4, 0, 2},
      {"joystick button", {}, 32767, 0x10, 0, 1, 5},
      {"unusable device never active", {}, 32767, 0x01, 0, 0, 5},
      {"keys of bindings past the count ignored", {'Z', 'X', 'C', 'V'}, 32767, 0, 0, 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    devices_.keys = c.keys;
    devices_.joystick = {32767, c.y, c.buttons};
    ASSERT_EQ(input_.PollConfigured(1, 60), 1);
    EXPECT_EQ(input_.m_nDir, c.dir);
    EXPECT_EQ(input_.m_nButton, c.button);
    EXPECT_EQ(input_.m_nDirCode, c.code);
  }
}

TEST_F(InputTest, HistoryAndLookBack) {
  // Frames: 3 × dir 1, 2 × dir 0, 1 × dir 2.
  const uint16_t frames[] = {1, 1, 1, 0, 0, 2};
  for (uint16_t dir : frames) {
    input_.m_nDir = dir;
    input_.UpdateHistory();
  }
  const struct {
    int n;
    uint16_t value;
  } back[] = {{0, 2}, {1, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 0}, {100, 0}};
  for (const auto& b : back) EXPECT_EQ(input_.ValueAt(0, b.n), b.value) << b.n;

  // One frame back after clearing is 0, even with a button down now (a fresh press on the
  // first frame of a wait is seen as one).
  input_.ClearHistory();
  input_.m_nButton = 1;
  input_.UpdateHistory();
  EXPECT_EQ(input_.ValueAt(1, 0), 1);
  EXPECT_EQ(input_.ValueAt(1, 1), 0);

  // Saturation: the count of a word that never changes stops at 2147483647.
  input_.m_aHistory[1][input_.m_anHead[1]].count = cInputState::kMaxCount - 1;
  input_.UpdateHistory();
  input_.UpdateHistory();
  EXPECT_EQ(input_.m_aHistory[1][input_.m_anHead[1]].count, cInputState::kMaxCount);
  EXPECT_EQ(input_.ValueAt(1, 2000000000), 1);

  // The ring keeps 32 runs: a 33rd overwrites the oldest.
  input_.ClearHistory();
  for (int i = 1; i <= 33; ++i) {
    input_.m_nDir = static_cast<uint16_t>(i);
    input_.UpdateHistory();
  }
  EXPECT_EQ(input_.ValueAt(0, 0), 33);
  EXPECT_EQ(input_.ValueAt(0, 31), 2);
}

TEST_F(InputTest, RunLists) {
  // left 3 frames, left+up 2 frames, nothing 1 frame; button 2 over the last 3 frames.
  const struct {
    uint16_t dir, button;
  } frames[] = {{1, 0}, {1, 0}, {1, 0}, {5, 2}, {5, 2}, {0, 2}};
  for (const auto& f : frames) {
    input_.m_nDir = f.dir;
    input_.m_nButton = f.button;
    input_.UpdateRuns();
  }
  auto runs = [](const cKeyRun* list, int n) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < n; ++i) out.emplace_back(list[i].pressed, list[i].count);
    return out;
  };
  using Runs = std::vector<std::pair<int, int>>;
  EXPECT_EQ(runs(input_.DirRuns(1), 3), (Runs{{0, 3}, {1, 3}, {0, 0}}));  // left only
  EXPECT_EQ(runs(input_.DirRuns(5), 3), (Runs{{0, 1}, {1, 2}, {0, 3}}));  // left + up
  EXPECT_EQ(runs(input_.DirRuns(9), 3), (Runs{{0, 1}, {1, 5}, {0, 0}}));  // any direction
  EXPECT_EQ(runs(input_.DirRuns(0), 2), (Runs{{1, 1}, {0, 5}}));          // no direction
  EXPECT_EQ(runs(input_.ButtonRuns(2), 2), (Runs{{1, 3}, {0, 3}}));
  EXPECT_EQ(runs(input_.ButtonRuns(0), 2), (Runs{{0, 3}, {1, 3}}));
  // Every list keeps exactly 32 runs: toggling 40 times leaves the newest 32.
  for (int i = 0; i < 40; ++i) {
    input_.m_nButton = static_cast<uint16_t>(i % 2);
    input_.UpdateRuns();
  }
  EXPECT_EQ(input_.ButtonRuns(1)[31].count, 1);
  input_.ResetRuns();
  EXPECT_EQ(runs(input_.ButtonRuns(1), 1), (Runs{{0, 0}}));
}

TEST_F(InputTest, MenuRepeat) {
  // The frames on which the bits of group `bits` pass, for directions held per frame.
  auto actingFrames = [](const std::vector<uint16_t>& held, uint16_t bits) {
    cInputState input;
    input.SetRepeat(18, 6);
    std::vector<int> acted;
    for (size_t frame = 0; frame < held.size(); ++frame) {
      input.m_nDir = held[frame];
      input.UpdateKeyRepeat();
      if (input.m_nDir & bits) acted.push_back(static_cast<int>(frame));
    }
    return acted;
  };
  EXPECT_EQ(actingFrames(std::vector<uint16_t>(37, 1), 3),
            (std::vector<int>{0, 18, 24, 30, 36}));
  // Changing from left to right restarts the delay.
  std::vector<uint16_t> turn(20, 1);
  turn.insert(turn.end(), 20, 2);
  EXPECT_EQ(actingFrames(turn, 3), (std::vector<int>{0, 18, 20, 38}));
  // Up/down counts apart from left/right: down added on frame 5 acts at once and waits
  // its own delay, while left reaches its 18th frame.
  std::vector<uint16_t> both(5, 1);
  both.insert(both.end(), 19, 1 | 8);
  EXPECT_EQ(actingFrames(both, 8), (std::vector<int>{5, 23}));
  EXPECT_EQ(actingFrames(both, 1), (std::vector<int>{0, 18}));
}

TEST_F(InputTest, LatchButtons) {
  const struct {
    uint16_t held, reported;
  } frames[] = {{1, 1}, {1, 0}, {1 | 2, 0}, {2, 0}, {0, 0}, {2, 2}, {2, 0}, {0, 0}, {4 | 8, 12}};
  for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
    input_.m_nButton = frames[i].held;
    input_.LatchButtons(0);
    EXPECT_EQ(input_.m_nButton, frames[i].reported) << "frame " << i;
  }
  // A mask latches only its own buttons; the others pass through.
  cInputState input;
  input.m_nButton = 1 | 4;
  input.LatchButtons(1);
  EXPECT_EQ(input.m_nButton, 1 | 4);
  input.m_nButton = 1 | 4;
  input.LatchButtons(1);
  EXPECT_EQ(input.m_nButton, 4);
}

}  // namespace
