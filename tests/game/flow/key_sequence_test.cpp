// Key sequences over input histories played frame by frame into a real input record.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "game/flow/key_sequence.h"
#include "game/play/input_state.h"
#include "project/condition.h"

namespace {

// Direction bits combine, so kUp | kRight is up-right; GetInputDirection reports 2 for right and 7
// for up-right, the same numbers as kSlotRight and kSlotUpRight.
constexpr uint16_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;
constexpr uint16_t kZ = 1;
constexpr int kSlotLeft = 1, kSlotRight = 2, kSlotZ = 11, kSlotX = 12;
constexpr int kSlotUpLeft = 5, kSlotDownLeft = 6, kSlotUpRight = 7, kSlotDownRight = 8;

// Direction bits and buttons held for a number of frames.
struct Hold {
  uint16_t dir, buttons;
  int frames;
};
// Each frame writes the hold's direction and buttons into the record and then calls UpdateRuns
// once, so a Hold of n frames costs n updates; holds are played in list order, oldest first.
void Play(cInputState& input, std::initializer_list<Hold> holds) {
  for (const Hold& h : holds) {
    for (int i = 0; i < h.frames; ++i) {
      input.m_nDir = h.dir;
      input.m_nButton = h.buttons;
      input.UpdateRuns();
    }
  }
}

// A step whose slots (slot, mode) are set; a press lasts min..max frames, or any length
// with `endless`.
cEdKeyCond Step(std::initializer_list<std::pair<int, int>> slots, int min, int max,
                bool endless, int judge = 0, bool mirror = false) {
  cEdKeyCond step;
  // Only the listed slots get a mode; in these tests mode 1 asks for a held slot and mode 2 for a
  // released one.
  for (const auto& [slot, mode] : slots) step.m_vKey[slot] = static_cast<uint8_t>(mode);
  step.m_nTimeMin = static_cast<int16_t>(min);
  step.m_nTimeMax = static_cast<int16_t>(max);
  step.m_bEndless = endless;
  step.m_nKeyJudge = static_cast<int8_t>(judge);
  step.m_bMirror = mirror;
  return step;
}

// A press of right lasting 1 to 10 frames; the "held too long" case plays 11 frames and fails.
cEdKeyCond RightShort() { return Step({{kSlotRight, 1}}, 1, 10, false); }
// Min and max are 0 here, but `endless` makes any press length pass.
cEdKeyCond ZHeld() { return Step({{kSlotZ, 1}}, 0, 0, true); }

// One sequence check: the history is played into a fresh record, then MatchKeySequence must return
// `expected`.
struct SequenceCase {
  const char* name;
  std::vector<Hold> history;
  std::vector<cEdKeyCond> steps;
  // Frames of slack between steps: with a 3-frame release gap, ease 0 fails and ease 5 passes; 5
  // frames pass and 6 fail.
  int ease;
  bool facingLeft;
  bool compat668;
  int expected;
};

TEST(KeySequenceTest, Sequences) {
  const std::vector<cEdKeyCond> rightThenZ = {RightShort(), ZHeld()};
  const std::vector<cEdKeyCond> zTwice = {ZHeld(), ZHeld()};
  // A mirrored step whose right slot is read as left when the character faces left.
  const std::vector<cEdKeyCond> mirroredRight = {Step({{kSlotRight, 1}}, 1, 1, true, 0, true)};
  auto mirrored = [](int slot) {
    return std::vector<cEdKeyCond>{Step({{slot, 1}}, 1, 1, true, 0, true)};
  };
  const SequenceCase cases[] = {
      {"→ released as Z goes down, ease 0", {{0, 0, 5}, {kRight, 0, 3}, {0, kZ, 1}},
       rightThenZ, 0, false, false, 1},
      {"the same with Z held 4 frames", {{0, 0, 5}, {kRight, 0, 3}, {0, kZ, 4}}, rightThenZ, 0,
       false, false, 1},
      {"a gap of 3 frames, ease 0", {{kRight, 0, 3}, {0, 0, 3}, {0, kZ, 1}}, rightThenZ, 0,
       false, false, 0},
      {"a gap of 3 frames, ease 5", {{kRight, 0, 3}, {0, 0, 3}, {0, kZ, 1}}, rightThenZ, 5,
       false, false, 1},
      {"a gap of 5 frames, ease 5", {{kRight, 0, 3}, {0, 0, 5}, {0, kZ, 1}}, rightThenZ, 5,
       false, false, 1},
      {"a gap of 6 frames, ease 5", {{kRight, 0, 3}, {0, 0, 6}, {0, kZ, 1}}, rightThenZ, 5,
       false, false, 0},
      {"→ held too long", {{kRight, 0, 11}, {0, kZ, 1}}, rightThenZ, 0, false, false, 0},
      {"→ still held as Z goes down", {{kRight, 0, 3}, {kRight, kZ, 1}, {0, kZ, 2}},
       rightThenZ, 0, false, false, 1},
      {"Z not held now", {{kRight, 0, 3}, {0, kZ, 1}, {0, 0, 1}}, rightThenZ, 5, false, false,
       0},
      {"one press of Z for two steps", {{0, 0, 10}, {0, kZ, 5}}, zTwice, 5, false, false, 0},
      {"one press for two steps, 6.68 behaviour", {{0, 0, 10}, {0, kZ, 5}}, zTwice, 5, false,
       true, 1},
      {"two presses of Z", {{0, kZ, 2}, {0, 0, 2}, {0, kZ, 3}}, zTwice, 5, false, false, 1},
      {"mirrored →, facing left, left held", {{kLeft, 0, 2}}, mirroredRight, 0, true, false, 1},
      {"mirrored →, facing left, right held", {{kRight, 0, 2}}, mirroredRight, 0, true, false,
       0},
      {"mirrored →, facing right, right held", {{kRight, 0, 2}}, mirroredRight, 0, false,
       false, 1},
      // The diagonals mirror across the vertical: down-right and down-left, up-right and
      // up-left.
      {"mirrored down-right, facing left, down-left held", {{kDown | kLeft, 0, 2}},
       mirrored(kSlotDownRight), 0, true, false, 1},
      {"mirrored down-right, facing left, down-right held", {{kDown | kRight, 0, 2}},
       mirrored(kSlotDownRight), 0, true, false, 0},
      {"mirrored down-left, facing left, down-right held", {{kDown | kRight, 0, 2}},
       mirrored(kSlotDownLeft), 0, true, false, 1},
      {"mirrored down-left, facing right, down-left held", {{kDown | kLeft, 0, 2}},
       mirrored(kSlotDownLeft), 0, false, false, 1},
      {"mirrored up-right, facing left, up-left held", {{kUp | kLeft, 0, 2}},
       mirrored(kSlotUpRight), 0, true, false, 1},
      {"mirrored up-left, facing left, up-right held", {{kUp | kRight, 0, 2}},
       mirrored(kSlotUpLeft), 0, true, false, 1},
      {"a history shorter than the sequence", {{0, kZ, 3}}, rightThenZ, 5, false, false, 0},
      {"nothing ever pressed", {}, rightThenZ, 5, false, false, 0},
  };
  // Every case starts from its own cInputState, so no runs carry over between cases.
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    cInputState input;
    // Play keeps no state between holds, so playing them one by one is the same as playing the
    // list in one call.
    for (const Hold& h : c.history) Play(input, {h});
    // The steps are copied into a local vector so the pointers below point at objects that live
    // through the call; the vector must not grow after they are taken.
    std::vector<cEdKeyCond> steps = c.steps;
    cVector<cEdKeyCond*> pointers;
    for (cEdKeyCond& s : steps) pointers.push_back(&s);
    EXPECT_EQ(MatchKeySequence(pointers, c.ease, cKeyContext{input, c.facingLeft, c.compat668}),
              c.expected);
  }
}

// Each tap adds two runs (release, press), so 40 taps make 80 runs, of which the record keeps 32:
// the 16 newest presses.
TEST(KeySequenceTest, TheWalkStopsAtTheOldestStoredRun) {
  // 40 taps of Z: the record keeps the newest 32 runs, 16 of them presses.
  cInputState input;
  for (int i = 0; i < 40; ++i) Play(input, {{0, 0, 1}, {0, kZ, 1}});
  // A 1-frame tap; ease 1 below covers the 1-frame release between taps.
  cEdKeyCond tap = Step({{kSlotZ, 1}}, 1, 1, false);
  cVector<cEdKeyCond*> steps;
  // The same step object fills each of the 16 positions.
  for (int i = 0; i < 16; ++i) steps.push_back(&tap);
  EXPECT_EQ(MatchKeySequence(steps, 1, cKeyContext{input}), 1);
  steps.push_back(&tap);
  // A 17th step would need a press older than the oldest stored run, so the walk stops and fails.
  EXPECT_EQ(MatchKeySequence(steps, 1, cKeyContext{input}), 0);
}

TEST(KeySequenceTest, ShiftMovesAcrossRunsAndBackAgain) {
  cInputState input;
  // Runs from newest: run 0 is the 2-frame release, run 1 the 3-frame press, run 2 the 4-frame
  // release.
  Play(input, {{0, 0, 4}, {kRight, 0, 3}, {0, 0, 2}});
  cKeyPositions p = KeyPositionsNow(input);
  const cKeyPosition now = p.entry[kSlotRight];
  EXPECT_EQ(now.run, 0);
  EXPECT_EQ(now.frames, 2);
  // Going backward, the start of run 0 is read as the end of run 1, so (0, 2) minus 2 lands on (1,
  // 3), not (0, 0).
  ShiftKeyPosition(input, p, -2);  // 0 frames into the release: the end of the press
  EXPECT_EQ(p.entry[kSlotRight].run, 1);
  EXPECT_EQ(p.entry[kSlotRight].frames, 3);
  // From (1, 3): three frames reach the press start, which is the end of run 2 at (2, 4), and one
  // more gives (2, 3).
  ShiftKeyPosition(input, p, -4);
  EXPECT_EQ(p.entry[kSlotRight].run, 2);
  EXPECT_EQ(p.entry[kSlotRight].frames, 3);
  ShiftKeyPosition(input, p, -100);  // stops in the oldest run
  EXPECT_EQ(p.entry[kSlotRight].run, 2);
  EXPECT_EQ(p.entry[kSlotRight].frames, 0);
  // Forward from (2, 0): four frames cross into run 1 at frame 0, two more give (1, 2).
  ShiftKeyPosition(input, p, 6);
  EXPECT_EQ(p.entry[kSlotRight].run, 1);
  EXPECT_EQ(p.entry[kSlotRight].frames, 2);
}

TEST(KeySequenceTest, StepJudgesAndReleasedSlots) {
  cInputState input;
  // Right and Z are held together for the newest 2 frames after 3 frames of release; X is never
  // pressed.
  Play(input, {{0, 0, 3}, {kRight, kZ, 2}});
  const cKeyPositions now = KeyPositionsNow(input);
  struct Case {
    cEdKeyCond step;
    int expected;
    int32_t t;
  } cases[] = {
      {Step({{kSlotRight, 1}, {kSlotZ, 1}}, 1, 9, false, 0), 1, 2},
      {Step({{kSlotRight, 1}, {kSlotX, 1}}, 1, 9, false, 0), 0, 2},
      {Step({{kSlotRight, 1}, {kSlotX, 1}}, 1, 9, false, 1), 1, 2},
      {Step({{kSlotLeft, 1}, {kSlotX, 1}}, 1, 9, false, 1), 0, 0},
      {Step({{kSlotRight, 1}, {kSlotZ, 1}}, 1, 9, false, 2), 0, 2},
      {Step({{kSlotRight, 1}, {kSlotX, 1}}, 1, 9, false, 2), 1, 2},
      {Step({{kSlotX, 2}}, 0, 0, false), 1, 5},  // released for 5 frames
      {Step({{kSlotZ, 2}}, 0, 0, true), 0, 0},
      {Step({{kSlotZ, 1}}, 3, 9, false), 0, 0},  // held 2 frames only
  };
  // Every failing case expects t to be 0, although t starts at -1, so a failed match writes 0 into
  // t.
  for (const Case& c : cases) {
    int32_t t = -1;
    EXPECT_EQ(MatchKeyStep(c.step, now, cKeyContext{input}, t), c.expected);
    EXPECT_EQ(t, c.t);
  }
  // Slots held for different times (→ 5 frames, X 4, Z 2): judge 0 folds in the shortest,
  // wherever its slot stands; judge 1 the longest.
  cInputState staggered;
  // Button value 2 is X here, as the comment above gives: right is held 1 + 2 + 2 = 5 frames, X 2
  // + 2 = 4 and Z 2.
  Play(staggered, {{0, 0, 2}, {kRight, 0, 1}, {kRight, 2, 2}, {kRight, kZ | 2, 2}});
  const cKeyPositions later = KeyPositionsNow(staggered);
  for (int judge : {0, 1}) {
    int32_t t = -1;
    const cEdKeyCond step = Step({{kSlotRight, 1}, {kSlotZ, 1}, {kSlotX, 1}}, 1, 9, false, judge);
    EXPECT_EQ(MatchKeyStep(step, later, cKeyContext{staggered}, t), 1) << judge;
    // Judge 0 reports Z's 2 frames, the shortest; judge 1 reports right's 5, the longest.
    EXPECT_EQ(t, judge == 0 ? 2 : 5) << judge;
  }
  // A released slot needs a frame of release: a record that never ran has none.
  cInputState fresh;
  int32_t t = 0;
  EXPECT_EQ(MatchKeyStep(Step({{kSlotX, 2}}, 0, 0, false), KeyPositionsNow(fresh),
                         cKeyContext{fresh}, t),
            0);
}

TEST(KeySequenceTest, HoldRepeatOffAndOn) {
  cEdKeyCond z = ZHeld();
  cVector<cEdKeyCond*> steps{&z};
  // matchedBefore and heldOn carry state from one frame's test to the next, so the same variables
  // are passed every frame.
  for (int holdRepeat = 0; holdRepeat <= 1; ++holdRepeat) {
    SCOPED_TRACE(holdRepeat);
    cInputState input;
    int32_t matchedBefore = 0;
    bool heldOn = false;
    std::vector<int> starts;
    std::vector<bool> held;
    // Z down for 3 frames, up for 1, down again for 2; one test per frame.
    for (uint16_t buttons : {kZ, kZ, kZ, uint16_t{0}, kZ, kZ}) {
      Play(input, {{0, buttons, 1}});
      starts.push_back(
          TestKeySequence(steps, 0, holdRepeat, matchedBefore, cKeyContext{input}, &heldOn));
      held.push_back(heldOn);
    }
    if (holdRepeat) {
      // With hold repeat on, every frame with Z down starts the sequence again, and only the
      // release frame fails.
      EXPECT_EQ(starts, (std::vector<int>{1, 1, 1, 0, 1, 1}));
      EXPECT_EQ(held, (std::vector<bool>{false, false, false, false, false, false}));
    } else {
      // With hold repeat off, only the first frame of each press starts it; the later frames of
      // the same press set heldOn instead.
      EXPECT_EQ(starts, (std::vector<int>{1, 0, 0, 0, 1, 0}));
      EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false, true}));
    }
  }
  // A flow without key steps passes.
  cInputState input;
  int32_t matchedBefore = 0;
  // An empty step list passes, and a null heldOn pointer is accepted.
  EXPECT_EQ(TestKeySequence({}, 0, 0, matchedBefore, cKeyContext{input}, nullptr), 1);
}

TEST(KeySequenceTest, PresenceOfTheNewestRunsOnly) {
  cInputState input;
  Play(input, {{kLeft, kZ, 1}});
  // Held one frame: the press length is not looked at.
  EXPECT_EQ(CheckPresenceList(input, Step({{kSlotZ, 1}}, 5, 9, false), false), 1);
  // Z is held, so a step asking for Z released fails; X was never pressed, so X released passes.
  EXPECT_EQ(CheckPresenceList(input, Step({{kSlotZ, 2}}, 0, 0, false), false), 0);
  EXPECT_EQ(CheckPresenceList(input, Step({{kSlotX, 2}}, 0, 0, false), false), 1);
  // Mirrored by the facing it is given.
  const cEdKeyCond right = Step({{kSlotRight, 1}}, 1, 1, false, 0, true);
  // The third argument is the facing: facing left, the mirrored right slot reads the held left
  // direction.
  EXPECT_EQ(CheckPresenceList(input, right, true), 1);
  EXPECT_EQ(CheckPresenceList(input, right, false), 0);
}

TEST(KeySequenceTest, InputDirectionAndTriggerMark) {
  cInputState input;
  // A record that never ran reports direction 0.
  EXPECT_EQ(GetInputDirection(input), 0);
  Play(input, {{kRight, 0, 1}});
  EXPECT_EQ(GetInputDirection(input), 2);
  Play(input, {{kUp | kRight, 0, 1}});
  EXPECT_EQ(GetInputDirection(input), 7);

  for (bool compat : {false, true}) {
    int32_t mark = 0;
    // The first take in a frame always succeeds; a second one succeeds only with compat, which
    // leaves the mark at 0 rather than 1.
    EXPECT_TRUE(TakeTriggerMark(mark, compat));
    EXPECT_EQ(TakeTriggerMark(mark, compat), compat);  // a second test in the same frame
    EXPECT_EQ(mark, compat ? 0 : 1);
  }
}

}  // namespace
