#pragma once
// The arithmetic of the character runtime: the frames and speeds its flows' commands are
// set up with, jumps, the animation schedule of a flow, hit boxes and the choice among
// the animations that flows start.

#include <cstdint>
#include <vector>

// Frames of a command: (time per clone x clone + time) x sub-steps x 6.
int32_t CommandFrames(int32_t timePerClone, int16_t clone, int32_t time, int subSteps);
// Speed of a movement record in pixels per sub-step: (per clone x clone + speed) x 0.1 / T.
double CommandSpeed(double speedPerClone, int16_t clone, double speed, double timeScale);

// The starting vertical speed that rises h pixels under the stage's gravity G per
// sub-step: (-G - sqrt(G (G + 8h))) / 2; for the player character (computer 0) times
// 0.99 - 0.025 x the stage's gravity setting.
double JumpSpeedFor(double height, int computer);
// The frames of a jump of the given height in units of 16 pixels:
// trunc(trunc(trunc(T - v / G) / sub-steps) / 6) + 1.
int32_t JumpFrames(int32_t height16, int computer);

// One entry of a flow's animation schedule: the animation of a command, timed to end
// when the command starts. Start and skipped in sub-steps and frames as the runner plays
// them.
struct cAnimScheduleEntry {
  int32_t nStart = 0;    // sub-step at which it starts
  int32_t nAnime = 0;    // animation id
  int32_t nSkipped = 0;  // frames of it left out because the flow starts too soon
  int32_t nShown = 0;    // frames shown
  int32_t nBaseTime = 0;  // the command's base time x 6
  int32_t bTimed = 0;     // 0 for jump and sword commands
  bool operator==(const cAnimScheduleEntry& o) const {
    return nStart == o.nStart && nAnime == o.nAnime && nSkipped == o.nSkipped &&
           nShown == o.nShown && nBaseTime == o.nBaseTime && bTimed == o.bTimed;
  }
};
// The timing of an animation of D frames (L = D x sub-steps) for a command starting at
// sub-step S: {S - L, skipped 0, shown D} when S >= L, else {0, min((L - S) / sub-steps,
// D), the rest}.
cAnimScheduleEntry ScheduleAnimation(int32_t commandStart, int32_t frames, int subSteps);

// A hit box relative to the position: x = 16 - graphic offset x - w / 2; y = 32 -
// graphic offset y - h when bottom aligned, else 16 - graphic offset y - h / 2.
struct cHitBox {
  int32_t x = 0, y = 0, w = 0, h = 0;
};
cHitBox HitBoxFor(int bottomAligned, int32_t w, int32_t h, int32_t graphicOffsetX,
                  int32_t graphicOffsetY);

// What the frame choice sees of an animation started by a flow.
struct cFlowAnimChoice {
  int32_t bPaused = 0;
  int32_t bPriority = 0;
  int32_t nFramesLeft = 0;
};
// The entry shown, or -1 when none applies: the first entry that is not paused; a
// priority entry with frames left replaces an earlier choice with more frames left; once
// a priority entry has run out it is chosen, and only later entries that have run out,
// with more frames left than it, replace it.
int ChooseFlowAnim(const std::vector<cFlowAnimChoice>& entries);

// The sizes of the sheets a graphic is cut from.
struct cSheetSize {
  int32_t w = 0, h = 0;
};
struct cExcSheet {
  cSheetSize size;
  int32_t nCellSize = 0;  // cells of 32 x cell size pixels; 0 single cells
};
struct cGraphicSheets {
  cSheetSize chara[8];            // Character1 to Character8
  std::vector<cExcSheet> exc;     // the character-exclusive bitmaps
};

// Where a graphic's cell lies: the sheet (the character sheet number for kind 1, the
// bitmap for kind 4, else 0), whether the mirrored copy is used (and for live
// characters the alternative for the opposite facing), the source position, and for
// exclusive bitmaps with large cells the multi-cell flag and size multiplier.
struct cGraphicCell {
  int32_t nSheet = 0;
  int32_t bMirrored = 0;
  int32_t bAltMirrored = 0;
  int32_t x = 0, y = 0;
  int32_t bMultiCell = 0;
  int32_t nMultiplier = 1;
};
// use 1 live character, 2 item, other a preview; kind 0 block, 1 character, 2 item,
// 3 shot, 4 exclusive bitmap; index, frame, the character's facing and the frame
// offset. A character cell outside its sheet falls back to sheet 0, cell (0, 0); an
// exclusive bitmap cell outside its bitmap (or a bitmap outside the list) to its cell
// (0, 0).
cGraphicCell ChooseGraphicCell(int use, int kind, int32_t index, int32_t frame,
                               int facingRight, int32_t offset, const cGraphicSheets& sheets);

// a x b x 0.01 rounded half away from zero.
int32_t PercentRound(int32_t a, int32_t b);
// The impact that acts after the resistance impd: i - impd (i + impd for a negative i),
// 0 when the resistance takes it all, limited to +-20.
int32_t EffectiveImpact(int8_t impact, int32_t resistance);

// The on-screen gauge of hp or sp: shown for 120 frames; the level in dots of 50; the
// part that changed shrinks to nothing over the first 60 frames.
struct cStatusGauge {
  int32_t nTimer = 0;
  int32_t nLevel = 0;
  double dChange = 0;  // dots, signed
  double dStep = 0;    // taken off the change each frame

  // Nothing for a change of 0; else the timer at 120, the level of value / maximum and
  // the change a in dots.
  void Start(int32_t change, int32_t value, int32_t maximum);
  // One frame: the timer counts down; below 60 the change is gone, before that it
  // shrinks by the step.
  void Tick();
};

// hp changed by a: without force a loss (a <= 0) is ignored while invincible; a gain is
// cut to what is missing; the value stays in 0..maximum. 1 when it reaches 0 (no gauge);
// otherwise the gauge starts with the change when asked.
int ChangeHpValue(int32_t& hp, int32_t maximum, int32_t change, int force, int invincible,
                  int showGauge, cStatusGauge& gauge);
// sp likewise, without the invincibility rule and with the gauge also at 0. 1 only for a
// maximum of 0 or less (no gauge).
int ChangeSpValue(int32_t& sp, int32_t maximum, int32_t change, int showGauge,
                  cStatusGauge& gauge);

// Invincibility after damage, counted in sub-steps: a timer for every attacker, and for
// each recent attacker its own, usually longer, time.
struct cInvincibility {
  struct Entry {
    int32_t nKey = 0;
    int32_t nLeft = 0;
  };
  int32_t nTimer = 0;
  std::vector<Entry> vAttacker;

  // The timer at immunity frames x sub-steps.
  void Set(int32_t immunityFrames, int subSteps) { nTimer = immunityFrames * subSteps; }
  // The same, plus the attacker's entry at same-source frames x sub-steps.
  void AddAttacker(int32_t key, int32_t immunityFrames, int32_t sameSourceFrames,
                   int subSteps);
  // Once per sub-step: the timer and every entry down by 1; entries at 0 go.
  void CountDown();
  bool IsInvincible() const { return nTimer > 0; }
  bool IsInvincibleTo(int32_t key) const;
};

// Landing puts the feet on the cell boundary: y - ((integer part of far y) mod 32 + 1).
double LandedY(double y, double farY);
// A head bump puts the head at the next cell boundary: y + 32 - ((integer part of y) mod 32).
double BumpedY(double y);
// After an impact: a move velocity whose sign is opposite to the knock-back's (beyond
// 1e-8) is cleared.
void ClearOpposedVelocity(double knockBack, double& velocity);
