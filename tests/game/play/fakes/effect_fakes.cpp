// Stand-ins of effects and pictures.
#include "tests/game/play/fakes/contract_fakes.h"

void ClearPictureState(cPictureState&) { NoteFakeCall("ClearPictureState"); }
// The position is clamped: zero or less inserts at the front, and the list size or more appends.
// With three entries, position 5 appends and position 1 inserts before the second entry.
void InsertPicture(std::vector<cPictureEntry>& list, int position, const cPictureEntry& entry) {
  NoteFakeCall("InsertPicture");
  if (position <= 0) {
    list.insert(list.begin(), entry);
  } else if (static_cast<size_t>(position) >= list.size()) {
    list.push_back(entry);
  } else {
    list.insert(list.begin() + position, entry);
  }
}

// Only display mode 2 counts down, and only when counting while paused is set or hold is zero. A
// picture with 2 frames left answers 0, 0, then 1 on the third counting call, as frames left
// reaches -1.
int DrawPicture(cPictureEntry& picture, DDSURFACEDATA*, DDSURFACEDATA*, int hold) {
  if (picture.m_nDisplayMode == 2 && (picture.m_bCountWhilePaused || !hold)) {
    if (--picture.m_nFramesLeft < 0) return 1;
  }
  return 0;
}

void cEffectState::Init(int entry, int mode, int loop) {
  NoteFakeCall("EffectInit");
  m_nEntry = static_cast<int16_t>(entry);
  m_nMode = mode;
  m_bLoop = loop;
  m_nCounter = 0;
}
void cEffectState::InitScreen(int entry, int mode, int loop) { Init(entry, mode, loop); }
void cEffectState::Restart() { m_nCounter = 0; }
void cEffectState::RestartScreen() { m_nCounter = 0; }
// The first call after Init or a restart answers 0 and every later call answers 1, so an effect
// finishes on its second step.
int cEffectState::Step() { return ++m_nCounter > 1 ? 1 : 0; }
int cEffectState::StepTo(double, double, double) { return ++m_nCounter > 1 ? 1 : 0; }

// Only the entry and the reversed flag are set here; the counter and mode keep whatever they held.
void InitCharaEffectInstance(cEffectState& instance, int entry, int flag) {
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_bReversed = flag;
}
void InitScrEffectInstance(cEffectState& instance, int entry, int flag) {
  instance.m_nEntry = static_cast<int16_t>(entry);
  instance.m_bReversed = flag;
}

// Only the top-left of the first rectangle is used. The frame count is read from the log when the
// effect is made, so changing effectFrames later does not affect effects already made.
cEffectObject MakeEffect(int entry, const cRect& a, const cRect&, double) {
  NoteFakeCall("MakeEffect");
  cEffectObject effect;
  effect.m_nEntry = static_cast<int16_t>(entry);
  effect.m_dX = a.left;
  effect.m_dY = a.top;
  effect.m_nWidth = FakeLog().effectFrames;  // frames left, counted down by DrawEffect
  return effect;
}

// An effect made with 2 frames answers 0, 0, then 1, because it finishes on the draw that takes
// the count below zero.
int DrawEffect(cEffectObject& effect, DDSURFACEDATA*, int) {
  return --effect.m_nWidth < 0 ? 1 : 0;
}
