/*
 * Matches key-sequence conditions against the input history, which keeps for each key slot a list
 * of runs, run 0 being the current one, each pressed or released with a length in frames. A
 * cKeyPositions cursor holds, per slot, a run index and a frame count within it. MatchKeySequence
 * starts the cursor at the present, tests the last step, then moves the cursor back by the time
 * each step matched before testing the step before it, allowing up to ease frames of slack.
 * TestKeySequence and FollowKeySequence add edge-triggering through a matchedBefore flag the
 * caller keeps.
 */
#include "game/flow/key_sequence.h"

#include "game/play/input_state.h"
#include "project/condition.h"

namespace {

// The entry a slot reads: a mirrored step swaps left and right.
int EntryOf(int slot, bool mirror) {
  if (!mirror) return slot;
  switch (slot) {
    case 1: return 2;
    case 2: return 1;
    case 5: return 7;
    case 7: return 5;
    case 6: return 8;
    case 8: return 6;
  }
  return slot;
}

// Whether the history holds a run at that index (runs of no length were never played).
bool HasRun(const cKeyRun* runs, int run) {
  return run >= 0 && run < cInputState::kRuns && runs[run].count > 0;
}

// A step's slots, each tested by `test(entry, mode, frames&)`, combined by the judge type.
template <class Test>
int JudgeStep(const cEdKeyCond& step, bool facingLeft, Test test, int32_t& t) {
  // Mirroring applies only when the step asks for it and the character faces left, and only to
  // direction slots; key entries past kKeySlots are ignored.
  const bool mirror = step.m_bMirror != 0 && facingLeft;
  const int slots = static_cast<int>(step.m_vKey.size()) < kKeySlots
                        ? static_cast<int>(step.m_vKey.size())
                        : kKeySlots;
  int passed = 0, failed = 0;
  t = 0;
  for (int slot = 0; slot < slots; ++slot) {
    const int mode = step.m_vKey[slot];
    if (mode == 0) continue;
    int32_t frames = 0;
    if (!test(EntryOf(slot, mirror && slot < kDirectionSlots), mode, frames)) {
      ++failed;
      continue;
    }
    // Judge 0 needs every used slot to pass and keeps the smallest time, judge 1 needs at least
    // one and keeps the largest, and judge 2 needs exactly one and keeps its time. A step with no
    // used slots passes only under judge 0.
    if (passed == 0 || step.m_nKeyJudge == 2 ||
        (step.m_nKeyJudge == 0 && frames < t) || (step.m_nKeyJudge == 1 && frames > t)) {
      t = frames;
    }
    ++passed;
  }
  if (step.m_nKeyJudge == 1 && passed == 0) return 0;
  if (step.m_nKeyJudge == 2 && passed != 1) return 0;
  if (step.m_nKeyJudge == 0 && failed > 0) return 0;
  return 1;
}

}  // namespace

const cKeyRun* KeyRunsOf(const cInputState& input, int slot) {
  return slot < kDirectionSlots ? input.DirRuns(slot) : input.ButtonRuns(slot - kDirectionSlots);
}

cKeyPositions KeyPositionsNow(const cInputState& input) {
  cKeyPositions positions;
  for (int e = 0; e < kKeySlots; ++e) positions.entry[e] = {0, KeyRunsOf(input, e)[0].count};
  return positions;
}

void ShiftKeyPosition(const cInputState& input, cKeyPositions& positions, int32_t frames) {
  for (int e = 0; e < kKeySlots; ++e) {
    const cKeyRun* runs = KeyRunsOf(input, e);
    cKeyPosition& p = positions.entry[e];
    // The 64-bit sum keeps a large shift from overflowing before the clamp below.
    int64_t at = int64_t{p.frames} + frames;
    // Going back borrows whole older runs until the count is no longer negative: 5 frames into run
    // 0, a shift of -7 lands in run 1 at 4 - 2 = 2 if run 1 lasts 4. Landing exactly on a boundary
    // moves into the older run at its full length. Going forward gives runs back toward run 0.
    if (frames <= 0) {
      while (at < 0) {
        if (!HasRun(runs, p.run + 1)) {
          at = 0;  // the walk stops at the oldest run
          break;
        }
        ++p.run;
        at += runs[p.run].count;
      }
      if (at == 0 && HasRun(runs, p.run + 1)) {
        ++p.run;
        at = runs[p.run].count;
      }
    } else {
      while (p.run > 0 && at > runs[p.run].count) {
        at -= runs[p.run].count;
        --p.run;
      }
    }
    p.frames = static_cast<int32_t>(at > INT32_MAX ? INT32_MAX : at);
  }
}

int TestKeyRun(const cKeyRun& run, int32_t frames, const cEdKeyCond& step, int mode) {
  if (mode == 1) {
    if (!run.pressed) return 0;
    // An endless step accepts any press of at least one frame; otherwise the length must lie from
    // m_nTimeMin to m_nTimeMax. Mode 2 needs a release of at least one frame, and any other mode
    // fails.
    if (step.m_bEndless && frames >= 1) return 1;
    return step.m_nTimeMin <= frames && frames <= step.m_nTimeMax;
  }
  if (mode == 2) return !run.pressed && frames >= 1;
  return 0;
}

int MatchKeyStep(const cEdKeyCond& step, const cKeyPositions& positions,
                 const cKeyContext& context, int32_t& t) {
  auto test = [&](int entry, int mode, int32_t& frames) {
    const cKeyPosition& p = positions.entry[entry];
    frames = p.frames;
    return TestKeyRun(KeyRunsOf(context.input, entry)[p.run], p.frames, step, mode) != 0;
  };
  return JudgeStep(step, context.facingLeft, test, t);
}

int MatchKeySequence(const cVector<cEdKeyCond*>& steps, int ease, const cKeyContext& context) {
  cKeyPositions positions = KeyPositionsNow(context.input);
  const int last = static_cast<int>(steps.size()) - 1;
  // Steps are tested newest first: the last at the present, and each earlier one where the
  // previous match left the cursor.
  for (int i = last; i >= 0; --i) {
    const cEdKeyCond& step = *steps[i];
    int32_t t = 0;
    if (!MatchKeyStep(step, positions, context, t)) {
      if (i == last || ease <= 0) return 0;  // the final keys must be held now
      bool matched = false;
      int moved = 0;
      // Slack: the step is retried up to ease frames further back, one frame at a time.
      while (moved < ease && !matched) {
        ShiftKeyPosition(context.input, positions, -1);
        ++moved;
        matched = MatchKeyStep(step, positions, context, t) != 0;
      }
      if (!matched) {
        // One frame of overlap with the later step, unless that one press serves both.
        ShiftKeyPosition(context.input, positions, moved);
        ShiftKeyPosition(context.input, positions, 1);
        if (!MatchKeyStep(step, positions, context, t)) return 0;
        int32_t later = 0;
        if (!context.compat668 && MatchKeyStep(*steps[i + 1], positions, context, later)) {
          return 0;
        }
      }
    }
    if (i == 0) return 1;
    // Moves back past the time this step matched, so the step before is tested where it would have
    // ended.
    ShiftKeyPosition(context.input, positions, -t);
  }
  return 0;  // no steps
}

int TestKeySequence(const cVector<cEdKeyCond*>& steps, int ease, int holdRepeat,
                    int32_t& matchedBefore, const cKeyContext& context, bool* heldOn) {
  if (heldOn) *heldOn = false;
  if (steps.empty()) return 1;
  const int matched = MatchKeySequence(steps, ease, context);
  if (holdRepeat) return matched;
  if (!matched) {
    matchedBefore = 0;
    return 0;
  }
  // Without holdRepeat, a match fires only on its first frame: matchedBefore stays 1 while the
  // match holds and clears when it breaks, and heldOn reports a held match that was not reported.
  if (!matchedBefore) {
    matchedBefore = 1;
    return 1;
  }
  if (heldOn) *heldOn = true;
  return 0;
}

void FollowKeySequence(const cVector<cEdKeyCond*>& steps, int ease, int holdRepeat,
                       int32_t& matchedBefore, const cKeyContext& context) {
  // Refreshes matchedBefore from the current match without reporting it; empty sequences and
  // holdRepeat leave the flag alone, as TestKeySequence does.
  if (steps.empty() || holdRepeat) return;
  matchedBefore = MatchKeySequence(steps, ease, context) ? 1 : 0;
}

// Looks only at each slot's current run, with its length as the time, and applies the same judge
// rules as a sequence step.
int CheckPresenceList(const cInputState& input, const cEdKeyCond& step, bool facingLeft) {
  auto test = [&](int entry, int mode, int32_t& frames) {
    const cKeyRun& run = KeyRunsOf(input, entry)[0];
    frames = run.count;
    return mode == 1 ? run.pressed != 0 : mode == 2 && run.pressed == 0;
  };
  int32_t t = 0;
  return JudgeStep(step, facingLeft, test, t);
}

// Returns the lowest pressed direction slot, or 0 when none is pressed.
int GetInputDirection(const cInputState& input) {
  for (int e = 0; e < kDirectionSlots; ++e) {
    if (input.DirRuns(e)[0].pressed) return e;
  }
  return 0;
}

// The first call sets the mark and passes, and later calls fail until the caller clears it; with
// compat523 every call passes and the mark is left as it is.
bool TakeTriggerMark(int32_t& mark, bool compat523) {
  if (compat523) return true;
  if (mark) return false;
  mark = 1;
  return true;
}
