// Effect instances, the run state of character and screen effects, and the animated
// effects of the play scene's effect list.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "game/flow/effects.h"
#include "game/play/chara_draw.h"
#include "game/play/random.h"
#include "project/database.h"

namespace {

// The step that moves a value from p1 to p2 in p0 x 6 frames. A run time of 0 or less
// would divide by zero: the whole distance goes in one frame, so the pass ends after it.
double TransitionStep(int32_t p0, int32_t p1, int32_t p2) {
  const double distance = std::abs(static_cast<double>(p2) - static_cast<double>(p1));
  if (p0 <= 0) return distance + 1.0;
  // For example, p0 = 2, p1 = 10 and p2 = 34 move 24 over 12 frames, a step of 2. The step is
  // always a magnitude, and the caller applies the direction.
  return distance / (static_cast<double>(p0) * 6.0);
}

// The value rises by 1 every 6 frames, the same frame unit as the p0 x 6 of TransitionStep.
constexpr double kTenthStep = 1.0 / 6;

// Entry e of a list, through the checked vector (a bad number is reported and entry 0
// used); null for an empty list.
template <class T>
cEdKindEffect* RecordOf(cVector<T>& list, int entry) {
  // With no entries there is no entry 0 to fall back on, so the lookup is made only for its report
  // and null is returned.
  if (list.empty()) {
    list[entry];  // reports the bad index
    return nullptr;
  }
  return &list[entry];
}

// The effect's value passed its end: compared as doubles (character effects) or on the
// value truncated toward zero (screen effects).
bool PassGoesOn(double value, double from, double to, bool truncate) {
  // Truncation matters only for screen effects. Going from 0 to 10, a value of 10.9 truncates to
  // 10, so the pass goes on for one more frame.
  const double v = truncate ? std::trunc(value) : value;
  // Equal ends count as rising, so a value still at its end goes on.
  return from <= to ? v <= to : v >= to;
}

const cVector<cEffectState>& InstanceTable(bool screen, bool reversed) {
  cRuntimeTables& t = RuntimeTables();
  if (screen) return reversed ? t.scrEffectsReversed : t.scrEffects;
  return reversed ? t.charaEffectsReversed : t.charaEffects;
}

// Copies the prepared instance of the entry into the state's entry, record and values;
// mode, loop, reversed and counter stay the state's own.
void CopyInstance(cEffectState& state, bool screen, bool reversed) {
  const cVector<cEffectState>& table = InstanceTable(screen, reversed);
  const cEffectState& instance = table[state.m_nEntry];
  // The three run fields are saved before the whole-struct copy overwrites them and are then put
  // back. The counter restarts at 0 on every copy.
  const int32_t mode = state.m_nMode, loop = state.m_bLoop, rev = state.m_bReversed;
  state = instance;
  state.m_nMode = mode;
  state.m_bLoop = loop;
  state.m_bReversed = rev;
  state.m_nCounter = 0;
}

void StartState(cEffectState& state, int entry, int mode, int loop, bool screen) {
  state.m_nEntry = static_cast<int16_t>(entry);
  state.m_nMode = mode;
  state.m_bLoop = loop;
  // Only reverse mode starts reversed. A round trip starts forward and flips at each restart, so
  // its first pass uses the normal table and its second the reversed one.
  state.m_bReversed = mode == cEffectState::kReverse ? 1 : 0;
  CopyInstance(state, screen, state.m_bReversed != 0);
}

void RestartState(cEffectState& state, bool screen) {
  if (state.m_nMode == cEffectState::kRoundTrip) state.m_bReversed = !state.m_bReversed;
  CopyInstance(state, screen, state.m_bReversed != 0);
}

// The end of a pass: a looping effect or the first half of a round trip starts again.
int EndPass(cEffectState& state, bool screen) {
  // For example, in a round trip without loop, the forward pass ends, the state restarts reversed
  // and 0 is returned; when the reversed pass ends, 1 (finished) is returned. With loop set, every
  // pass restarts.
  if (state.m_bLoop || (state.m_nMode == cEffectState::kRoundTrip && !state.m_bReversed)) {
    RestartState(state, screen);
    return 0;
  }
  return 1;
}

}  // namespace

cRuntimeTables& RuntimeTables() {
  // This is a function-local static, constructed on the first call and kept for the rest of the
  // game.
  static cRuntimeTables tables;
  return tables;
}

int StartRuntimeTables() {
  cRuntimeTables& t = RuntimeTables();
  return StartGameDatabase(t.anims, t.effects, t.charaEffects, t.charaEffectsReversed,
                           t.scrEffects, t.scrEffectsReversed);
}

void BuildEffectInstances() {
  cRuntimeTables& t = RuntimeTables();
  // The reversed copies come first because InitCharaEffectInstance and InitScrEffectInstance read
  // the reversed lists when their flag is set.
  CopyReversedEffects(Database());
  BuildCharaEffectTable(t.charaEffects, t.charaEffectsReversed);
  BuildScrEffectTable(t.scrEffects, t.scrEffectsReversed);
}

// ---------------------------------------------------------------------------------------
// Prepared instances

void InitCharaEffectInstance(cEffectState& instance, int entry, int flag) {
  cEdDatabase& set = Database();
  cEdKindEffect* record =
      RecordOf(flag ? set.m_vCharaEffectReverse : set.m_vCharaEffect, entry);
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_pRecord = record;
  // A missing record or a kind outside 1 to kCharaEffectKinds sets only the entry and the record,
  // and leaves every other field as it was.
  if (!record || record->m_nKind < 1 || record->m_nKind > kCharaEffectKinds) return;
  int32_t* p = record->m_anParam;
  // Kinds 6 and 14 ignore the flag: they count from 0 up to p[0] in steps of 1/6, so p[0] = 5
  // takes about 30 frames.
  if (record->m_nKind == 6 || record->m_nKind == 14) {
    instance.m_nStart = 0;
    instance.m_nEnd = p[0];
    instance.m_dValue = 0.0;
    instance.m_dStep = kTenthStep;
    instance.m_nPhase = 0;
    instance.m_nSpare = 0;
    return;
  }
  // The swap is made in the record itself, which is an entry of the reversed list when the flag is
  // set. Start, end and value then read the swapped pair, so a reversed 0-to-100 runs from 100 to
  // 0.
  if (flag) std::swap(p[1], p[2]);
  instance.m_nStart = p[1];
  instance.m_nEnd = p[2];
  instance.m_dValue = p[1];
  instance.m_dStep = TransitionStep(p[0], p[1], p[2]);
  if (record->m_nKind == 4 || record->m_nKind == 5) instance.m_nPhase = 0;
}

void InitScrEffectInstance(cEffectState& instance, int entry, int flag) {
  cEdDatabase& set = Database();
  cEdKindEffect* record = RecordOf(flag ? set.m_vScrEffectReverse : set.m_vScrEffect, entry);
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_pRecord = record;
  // Unlike the character version, this accepts any kind. A kind with no case sets only the entry
  // and the record.
  if (!record) return;
  int32_t* p = record->m_anParam;
  switch (record->m_nKind) {
    case 1:
      // The start point read next then comes from what were p[3] and p[4].
      if (flag) {
        std::swap(p[1], p[3]);
        std::swap(p[2], p[4]);
      }
      instance.m_dValue = 0.0;
      instance.m_dStep = kTenthStep;
      instance.m_nStartX = p[1];
      instance.m_nStartY = p[2];
      break;
    case 2:
    case 3:
      instance.m_dValue = 0.0;
      instance.m_dValue2 = 0.0;
      instance.m_dStep = kTenthStep;
      instance.m_nStartX = 0;
      break;
    case 8:
      instance.m_dValue = 0.0;
      instance.m_dStep = kTenthStep;
      instance.m_nStartX = 0;
      instance.m_nStartY = 0;
      break;
    // These kinds store neither m_nStart nor m_nEnd, so Step's own bounds do not apply to them.
    // StepTo takes the ends as arguments instead.
    case 4: case 5: case 6: case 7: case 9: case 10: case 11: case 12: case 13:
      if (flag) std::swap(p[1], p[2]);
      instance.m_dValue = p[1];
      instance.m_dStep = TransitionStep(p[0], p[1], p[2]);
      if (record->m_nKind == 6 || record->m_nKind == 7) instance.m_nStartX = 0;
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// The run state

void cEffectState::Init(int entry, int mode, int loop) { StartState(*this, entry, mode, loop, false); }
void cEffectState::InitScreen(int entry, int mode, int loop) {
  StartState(*this, entry, mode, loop, true);
}
void cEffectState::Restart() { RestartState(*this, false); }
void cEffectState::RestartScreen() { RestartState(*this, true); }

int cEffectState::Step() {
  // The direction comes from the stored ends, so the step stays positive. For example, with start
  // 100, end 0 and step 2, the value runs 98, 96 and so on, and the pass ends once it drops below
  // 0.
  const bool up = m_nStart <= m_nEnd;
  m_dValue += up ? m_dStep : -m_dStep;
  if (PassGoesOn(m_dValue, m_nStart, m_nEnd, false)) return 0;
  return EndPass(*this, false);
}

int cEffectState::StepTo(double from, double to, double step) {
  // This is the screen-effect path: the ends come from the caller, the comparison truncates, and a
  // finished pass restarts from the screen tables.
  m_dValue += from <= to ? step : -step;
  if (PassGoesOn(m_dValue, from, to, true)) return 0;
  return EndPass(*this, true);
}

// ---------------------------------------------------------------------------------------
// Animated effects

namespace {

// There is no range check here, so a bad number goes to the list's own indexing; MakeEffectObject
// and MakeEffect call this without checking the entry first.
const cEdEffect& EffectEntry(int entry) { return Database().m_vEffect[entry]; }

// The entry's frames into the animator, at its first frame.
void LoadFrames(cEffectObject& effect) {
  cFrameTable& table = RuntimeTables().effects;
  // The animator is reset first so that no old frames remain. When the frame table is empty, the
  // animator is left with no frames.
  effect.m_Animator = cAnimator();
  if (table.empty()) return;
  effect.m_Animator.m_vAnime.push_back(table[effect.m_nEntry]);
}

bool HasFrames(const cEffectObject& effect) {
  const cVector<cEdEffect>& list = Database().m_vEffect;
  // This checks the range itself, so a bad entry counts as having no frames instead of being
  // looked up.
  if (effect.m_nEntry < 0 || effect.m_nEntry >= static_cast<int>(list.size())) return false;
  return !list[effect.m_nEntry].m_vFrame.empty();
}

}  // namespace

cEffectObject MakeEffectObject(int entry, double x, double y, int width, int height,
                               int animateInPause) {
  cEffectObject effect;
  effect.m_nEntry = static_cast<int16_t>(entry);
  effect.m_dX = x;
  effect.m_dY = y;
  effect.m_nWidth = width;
  effect.m_nHeight = height;
  effect.m_bAnimateInPause = animateInPause;
  // Stretching is judged by width alone: with the cell width, a different height is still drawn by
  // BltFast.
  effect.m_bStretched = EffectEntry(entry).m_nCellWidth != width ? 1 : 0;
  LoadFrames(effect);
  return effect;
}

cEffectObject MakeEffect(int entry, const cRect& a, const cRect& b, double scale) {
  cEffectObject effect;
  effect.m_nEntry = static_cast<int16_t>(entry);
  effect.m_bAnimateInPause = 0;
  const cEdEffect& record = EffectEntry(entry);
  // Only entries that allow huge effects use the scale, growing to scale times the cell size when
  // the scale exceeds 1 and widening the spread. For example, scale 2.5 on a 32 x 32 cell gives 80
  // x 80 and j = 2.
  const bool scaled = record.m_bAllowHuge != 0;
  if (scaled && scale > 1) {
    effect.m_bStretched = 1;
    effect.m_nWidth = static_cast<int32_t>(scale * record.m_nCellWidth);
    effect.m_nHeight = static_cast<int32_t>(scale * record.m_nCellHeight);
  } else {
    effect.m_nWidth = record.m_nCellWidth;
    effect.m_nHeight = record.m_nCellHeight;
  }
  const int32_t j = scaled ? static_cast<int32_t>(scale) : 1;
  cRect overlap;
  // When the rectangles do not overlap, the default cRect is used as the centre area.
  if (a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom) {
    overlap.left = std::max(a.left, b.left);
    overlap.top = std::max(a.top, b.top);
    overlap.right = std::min(a.right, b.right);
    overlap.bottom = std::min(a.bottom, b.bottom);
  }
  // For example, a 20-wide overlap at left 100 and a 32-wide effect give x = 100 + 10 - 16 = 94.
  effect.m_dX = overlap.left + ((overlap.right - overlap.left + 1) >> 1) - (effect.m_nWidth >> 1);
  effect.m_dY = overlap.top + ((overlap.bottom - overlap.top + 1) >> 1) - (effect.m_nHeight >> 1);
  // With a non-negative Next(), the offset runs from -4j to +4j; for j = 1 that is -4 to 4.
  const int32_t spread = 8 * j + 1;
  effect.m_dX += PlayRandom().Next() % spread - 4 * j;
  effect.m_dY += PlayRandom().Next() % spread - 4 * j;
  LoadFrames(effect);
  return effect;
}

int DrawEffectWith(cEffectObject& effect, DDSURFACEDATA* target, int paused,
                   const cEffectDrawContext& context) {
  // An entry of 0 or below has no surfaces (entry e owns the pair e - 1).
  if (effect.m_nEntry <= 0 || !HasFrames(effect)) return 1;
  int32_t frame = 0;
  // A paused effect without animate-in-pause keeps and redraws its current image. An ANIME_END
  // result finishes the effect before anything is drawn.
  if (effect.m_bAnimateInPause || !paused) {
    frame = effect.m_Animator.Update();
    if (frame == ANIME_END) return 1;
  } else {
    frame = effect.m_Animator.GetImage();
  }
  if (!context.canvas) return 0;
  const cEdEffect& record = EffectEntry(effect.m_nEntry);
  // The screen position is the world position minus the view, truncated toward zero by the cast.
  const int x = static_cast<int>(effect.m_dX - context.viewX);
  const int y = static_cast<int>(effect.m_dY - context.viewY);
  if (effect.m_bStretched) {
    // Only the Direct3D path with video stretching reads the first surface; otherwise the second
    // is used. The source cell starts at frame times the cell width.
    DDSURFACEDATA* source =
        context.direct3D && context.videoStretch ? context.surfaces[0] : context.surfaces[1];
    context.canvas->StretchBlt(target, x, y, effect.m_nWidth, effect.m_nHeight, source,
                               frame * record.m_nCellWidth, 0, record.m_nCellWidth,
                               record.m_nCellHeight, 1);
  } else {
    // When the effect is not stretched, its width equals the cell width, so the effect width
    // serves as the stride between frames.
    context.canvas->BltFast(target, x, y, effect.m_nWidth, effect.m_nHeight,
                            context.surfaces[0], frame * effect.m_nWidth, 0, 1);
  }
  return 0;
}
