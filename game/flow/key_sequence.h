#pragma once
// Key sequences: whether the steps of a flow's key condition were just entered on player
// 1's controller, read from the run lists of the input record (cInputState), newest run
// first. The steps are matched from the last to the first, walking back in time; the
// ease value lets a step lie that many frames before the next one.
//
// A key step has 19 slots: 0 direction neutral, 1 to 8 left, right, up, down, up-left,
// down-left, up-right, down-right, 9 any direction (the record's ten direction lists),
// 10 no button, 11 to 18 the buttons Z, X, C, V, A, S, D, F (its nine button lists).

#include <cstdint>

#include "base/checked.h"

class cEdKeyCond;
class cInputState;
struct cKeyRun;

constexpr int kKeySlots = 19;
constexpr int kDirectionSlots = 10;

// A position in the history per entry: the run and the frames into it, counted from the
// run's first frame up to and including the position.
struct cKeyPosition {
  int32_t run = 0;
  int32_t frames = 0;
};
struct cKeyPositions {
  cKeyPosition entry[kKeySlots];
};

// What a match reads besides the steps: the input record, whether the character whose
// flow is tested faces left (for mirrored steps), and the compatibility option
// "キー条件の判定は、バージョン6.68以前の動作を適用する…".
struct cKeyContext {
  const cInputState& input;
  bool facingLeft = false;
  bool compat668 = false;
};

// The run list of a slot's entry.
const cKeyRun* KeyRunsOf(const cInputState& input, int slot);
// Every entry at the present moment: run 0 at its full length.
cKeyPositions KeyPositionsNow(const cInputState& input);
// Moves every entry back (frames < 0) or forward. Back: into older runs while the frames
// go below 0, never past the oldest run the history holds; a position at 0 frames stands
// at the end of the next older run when there is one. Forward: the inverse, never past
// the newest run.
void ShiftKeyPosition(const cInputState& input, cKeyPositions& positions, int32_t frames);
// One slot against a run: mode 1 a press of the step's length ("1～∞": at least one
// frame), mode 2 a release of at least one frame.
int TestKeyRun(const cKeyRun& run, int32_t frames, const cEdKeyCond& step, int mode);
// One step at the positions; t is the frames of the slots that passed, folded by the
// judge type (0 all: the smallest, 1 at least one: the largest, 2 exactly one: the last).
int MatchKeyStep(const cEdKeyCond& step, const cKeyPositions& positions,
                 const cKeyContext& context, int32_t& t);
// The whole sequence with the ease value.
int MatchKeySequence(const cVector<cEdKeyCond*>& steps, int ease, const cKeyContext& context);

// Whether a flow may start as far as its key sequence is concerned. Without hold-repeat
// a sequence that still matches from the previous test fails; `heldOn` then says so (a
// trigger-0 flow of a group marks its group as run and finished).
int TestKeySequence(const cVector<cEdKeyCond*>& steps, int ease, int holdRepeat,
                    int32_t& matchedBefore, const cKeyContext& context, bool* heldOn);
// The same bookkeeping for a flow that cannot start now (it runs, waits or was started
// this frame): without hold-repeat, matched-before takes whether the sequence matches now.
// A key let go while the flow was busy and pressed in the frame it is free is then a new
// press, and a key pressed while it was busy and still held then is not.
void FollowKeySequence(const cVector<cEdKeyCond*>& steps, int ease, int holdRepeat,
                       int32_t& matchedBefore, const cKeyContext& context);

// A step against the newest run of each entry only (mode 1 pressed, mode 2 released),
// combined by the judge type; mirrored by the facing given (the player's own).
int CheckPresenceList(const cInputState& input, const cEdKeyCond& step, bool facingLeft);

// The first direction entry (0 to 9) whose newest run is pressed; 0 when none is.
int GetInputDirection(const cInputState& input);

// The once-per-frame mark of a trigger test: false when the flow was already looked at
// this frame (it is skipped), else the mark is set. With the compatibility option
// "フローの実行条件判定は、バージョン5.23以前の動作を適用する…" on, the mark is neither read
// nor set.
bool TakeTriggerMark(int32_t& mark, bool compat523);
