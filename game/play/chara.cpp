/*
 * Implements the arithmetic declared in chara.h that the live character is built on. This covers
 * command timing and speed, jumps, animation schedules, hit boxes, the choice among flow
 * animations, graphic cells, hit-point and sp changes, gauges, invincibility and landing
 * positions. Most functions are pure. JumpSpeedFor and JumpFrames read the stage settings of
 * PlayField(). cStatusGauge and cInvincibility keep state that their callers start and then
 * advance once per frame or sub-step.
 */
#include "game/play/chara.h"

#include <algorithm>
#include <cmath>

#include "game/play/play_field.h"

int32_t CommandFrames(int32_t timePerClone, int16_t clone, int32_t time, int subSteps) {
  return (timePerClone * clone + time) * subSteps * 6;
}

double CommandSpeed(double speedPerClone, int16_t clone, double speed, double timeScale) {
  return (speedPerClone * clone + speed) * 0.1 / timeScale;
}

double JumpSpeedFor(double height, int computer) {
  const cPlaySettings& s = PlayField().settings;
  const double g = s.dGravity;
  // Worked example: with G = 1 and h = 16, v = (-1 - sqrt(129)) / 2 ≈ -6.18. The result is
  // negative, so the character starts moving upward.
  double v = (-g - std::sqrt(g * (g + 8 * height))) / 2;
  if (computer == 0) v *= 0.99 - 0.025 * s.dGravitySetting;
  return v;
}

int32_t JumpFrames(int32_t height16, int computer) {
  const cPlaySettings& s = PlayField().settings;
  const double v = JumpSpeedFor(16.0 * height16, computer);
  // The max(1, ...) keeps the divisions below away from zero when the sub-step setting is 0 or
  // negative.
  const int32_t subSteps = std::max(1, s.nSubSteps);
  // The cast truncates toward zero before the two integer divisions, which is the truncation order
  // given in the header.
  const int32_t steps = static_cast<int32_t>(s.dTime - v / s.dGravity);
  return steps / subSteps / 6 + 1;
}

cAnimScheduleEntry ScheduleAnimation(int32_t commandStart, int32_t frames, int subSteps) {
  cAnimScheduleEntry entry;
  const int32_t length = frames * subSteps;
  // Example with 4 frames and 3 sub-steps, so the length is 12: a start of 20 gives {8, 0, 4}, and
  // a start of 6 gives {0, 2, 2}.
  if (commandStart >= length) {
    entry.nStart = commandStart - length;
    entry.nSkipped = 0;
    entry.nShown = frames;
  } else {
    entry.nStart = 0;
    // The min keeps the skipped count at most the frame count, so the shown count never goes
    // negative, even for a negative start.
    entry.nSkipped = std::min((length - commandStart) / std::max(1, subSteps), frames);
    entry.nShown = frames - entry.nSkipped;
  }
  return entry;
}

cHitBox HitBoxFor(int bottomAligned, int32_t w, int32_t h, int32_t graphicOffsetX,
                  int32_t graphicOffsetY) {
  cHitBox box;
  // Example: w = 20 with offset 0 gives x = 6, which centres the box on the 32-pixel cell. A
  // bottom-aligned h = 24 gives y = 8.
  box.x = 16 - graphicOffsetX - w / 2;
  box.y = bottomAligned ? 32 - graphicOffsetY - h : 16 - graphicOffsetY - h / 2;
  box.w = w;
  box.h = h;
  return box;
}

int ChooseFlowAnim(const std::vector<cFlowAnimChoice>& entries) {
  int chosen = -1;
  bool ranOut = false;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const cFlowAnimChoice& e = entries[static_cast<size_t>(i)];
    if (e.bPaused) continue;
    if (chosen < 0) {
      chosen = i;
    } else if (ranOut) {
      // Once a priority entry has run out, only entries that have also run out and sit closer to
      // zero replace it. The continue skips the test at 147, so a later priority entry cannot take
      // over in any other way.
      if (e.nFramesLeft <= 0 && e.nFramesLeft > entries[static_cast<size_t>(chosen)].nFramesLeft) {
        chosen = i;
      }
      continue;
    } else if (e.bPriority && e.nFramesLeft > 0 &&
               entries[static_cast<size_t>(chosen)].nFramesLeft > e.nFramesLeft) {
      chosen = i;
    }
    // This test also runs for the entry just chosen at 137, so a run-out priority entry that comes
    // first both sets ranOut and stays chosen.
    if (e.bPriority && e.nFramesLeft <= 0) {
      ranOut = true;
      chosen = i;
    }
  }
  return chosen;
}

namespace {

bool InsideSheet(const cSheetSize& sheet, int32_t x, int32_t y, int32_t cell) {
  return x >= 0 && y >= 0 && x + cell <= sheet.w && y + cell <= sheet.h;
}

}  // namespace

cGraphicCell ChooseGraphicCell(int use, int kind, int32_t index, int32_t frame,
                               int facingRight, int32_t offset, const cGraphicSheets& sheets) {
  cGraphicCell cell;
  switch (kind) {
    case 0:
      // Block cells are stacked 15 to a column. Example: index 17 gives x = 32, y = 64.
      cell.x = (index / 15) * 32;
      cell.y = (index % 15) * 32;
      break;
    case 1: {
      cell.nSheet = index / 15;
      cell.y = (index % 15) * 32;
      if (use == 1) {
        cell.x = (frame + offset) * 32;
        // The two flags are always opposite, so the drawing side has the copy for either facing.
        cell.bMirrored = facingRight ? 1 : 0;
        cell.bAltMirrored = facingRight ? 0 : 1;
      } else if (frame >= 20) {
        cell.bMirrored = 1;
        cell.x = (frame - 20) * 32;
      } else {
        cell.x = frame * 32;
      }
      if (index < 0 || cell.nSheet >= 8 ||
          !InsideSheet(sheets.chara[cell.nSheet], cell.x, cell.y, 32)) {
        cell.nSheet = 0;
        cell.x = 0;
        cell.y = 0;
      }
      break;
    }
    case 2:
      // Item columns are 64 pixels wide; for use 2 the offset moves x by whole 32-pixel cells.
      cell.x = (index / 15) * 64 + (use == 2 ? offset * 32 : 0);
      cell.y = (index % 15) * 32;
      break;
    case 3:
      cell.x = (index / 30) * 64;
      cell.y = (index % 30) * 32;
      cell.bMirrored = use == 1 && facingRight ? 1 : 0;
      break;
    case 4: {
      cell.nSheet = index;
      const int32_t b = use == 1 ? frame + offset : frame;
      const bool known = index >= 0 && static_cast<size_t>(index) < sheets.exc.size();
      const cExcSheet sheet = known ? sheets.exc[static_cast<size_t>(index)] : cExcSheet{};
      int32_t size = 1;
      if (sheet.nCellSize > 0) {
        // A cell size beyond the 16 cells of a row would leave no cells per row.
        size = std::min(sheet.nCellSize, 16);
        cell.bMultiCell = 1;
        cell.nMultiplier = size;
      }
      // Example: a cell size of 4 gives 4 cells per row, each 128 pixels wide. Frame 5 then lands
      // at x = 128, y = 128.
      const int32_t perRow = 16 / size;
      cell.x = (b % perRow) * 32 * size;
      cell.y = (b / perRow) * 32 * size;
      if (b < 0 || !InsideSheet(sheet.size, cell.x, cell.y, 32 * size)) {
        cell.x = 0;
        cell.y = 0;
      }
      cell.bMirrored = use == 1 && facingRight ? 1 : 0;
      break;
    }
    default:
      break;
  }
  return cell;
}

int32_t PercentRound(int32_t a, int32_t b) {
  // std::round rounds halves away from zero. Example: 7 and 50 give 3.5, which rounds to 4.
  return static_cast<int32_t>(std::round(static_cast<double>(a) * b * 0.01));
}

int32_t EffectiveImpact(int8_t impact, int32_t resistance) {
  if (impact < 0) {
    // Example: impact -5 with resistance 3 gives -2. With resistance 8 the sum is 3, so the result
    // is 0.
    const int32_t i = impact + resistance;
    return i > 0 ? 0 : std::max(i, -20);
  }
  if (impact > 0) {
    const int32_t i = impact - resistance;
    return i < 0 ? 0 : std::min(i, 20);
  }
  return 0;
}

void cStatusGauge::Start(int32_t change, int32_t value, int32_t maximum) {
  if (change == 0 || maximum <= 0) return;
  nTimer = 120;
  // Example: value 30 of 60 gives level 25. A change of -12 gives -10 dots with a step of -1/6, so
  // the change reaches 0 after 60 frames.
  nLevel = value * 50 / maximum;
  dChange = change * 50.0 / maximum;
  dStep = dChange * 0.016666666666666666;
}

void cStatusGauge::Tick() {
  if (nTimer <= 0) return;
  --nTimer;
  if (nTimer < 60) {
    dChange = 0;
  } else {
    dChange -= dStep;
  }
}

namespace {

// Adds a gain cut to what is missing, or a loss, keeping the value in 0..maximum; the
// change that counts.
int32_t AddClamped(int32_t& value, int32_t maximum, int32_t change) {
  // Only gains are cut; a loss is returned whole even when the value stops at 0. Example: 8 of 10
  // plus 5 gives a change of 2.
  if (change > 0) change = std::min(change, std::max(0, maximum - value));
  value = std::max(0, std::min(value + change, maximum));
  return change;
}

}  // namespace

int ChangeHpValue(int32_t& hp, int32_t maximum, int32_t change, int force, int invincible,
                  int showGauge, cStatusGauge& gauge) {
  if (!force && change <= 0 && invincible) return 0;
  change = AddClamped(hp, maximum, change);
  // This returns before the gauge, so a death never starts one.
  if (hp == 0) return 1;
  if (showGauge) gauge.Start(change, hp, maximum);
  return 0;
}

int ChangeSpValue(int32_t& sp, int32_t maximum, int32_t change, int showGauge,
                  cStatusGauge& gauge) {
  change = AddClamped(sp, maximum, change);
  if (maximum <= 0) return 1;
  if (showGauge) gauge.Start(change, sp, maximum);
  return 0;
}

void cInvincibility::AddAttacker(int32_t key, int32_t immunityFrames, int32_t sameSourceFrames,
                                 int subSteps) {
  Set(immunityFrames, subSteps);
  // The same key can be added again; each entry counts down on its own and any match gives
  // invincibility.
  vAttacker.push_back(Entry{key, sameSourceFrames * subSteps});
}

void cInvincibility::CountDown() {
  if (nTimer > 0) --nTimer;
  for (Entry& entry : vAttacker) --entry.nLeft;
  // Entries are decremented first and then dropped at 0, so an entry added with 0 frames is gone
  // after the first count-down.
  vAttacker.erase(std::remove_if(vAttacker.begin(), vAttacker.end(),
                                 [](const Entry& e) { return e.nLeft <= 0; }),
                  vAttacker.end());
}

bool cInvincibility::IsInvincibleTo(int32_t key) const {
  if (IsInvincible()) return true;
  for (const Entry& entry : vAttacker) {
    if (entry.nKey == key) return true;
  }
  return false;
}

double LandedY(double y, double farY) {
  // Example: far y 95.4 gives 31 + 1 = 32 off, so the far edge moves to 63, the last pixel above
  // cell row 2. The fraction of y is kept.
  return y - (static_cast<int32_t>(farY) % 32 + 1);
}

// Example: y 70.5 becomes 96.5; the head is at the boundary at 96, with the fraction kept.
double BumpedY(double y) { return y + 32 - static_cast<int32_t>(y) % 32; }

void ClearOpposedVelocity(double knockBack, double& velocity) {
  if (velocity == 0) return;
  // The 1e-8 margins treat values this close to zero as zero, so the velocity is kept in that
  // case.
  if ((knockBack > 1e-8 && velocity < -1e-8) || (knockBack < -1e-8 && velocity > 1e-8)) {
    velocity = 0;
  }
}
