#pragma once
// The base of every live object of a stage in play (characters, items, shots): position
// in field pixels, size and scale, the graphic box and screen rectangle, covered cells,
// velocities, and what all objects share: set-up, rescaling, clamping, velocity steps,
// view and area tests, block-corner tests; and the geometry of the movement commands.
//
// Field pixels: the stage grid with a 10-cell margin on every side, 32 pixels a cell, so
// the stage proper starts at 320. The cell of a coordinate is its integer part >> 5.

#include <cstdint>
#include <cstdlib>

#include "game/draw/animator.h"
#include "game/play/play_field.h"

class cEdStageParam;

struct RectD {
  double left = 0, top = 0, right = 0, bottom = 0;
  // Inclusive: touching edges overlap.
  bool Intersects(const RectD& other) const {
    return left <= other.right && right >= other.left && top <= other.bottom &&
           bottom >= other.top;
  }
};

class cGameObject {
 public:
  enum { kLeft, kTop, kRight, kBottom };

  cGameObject() = default;
  cGameObject(const cGameObject&) = default;
  cGameObject& operator=(const cGameObject&) = default;
  virtual ~cGameObject() = default;

  // Every field, the animator deeply.
  virtual void CopyFrom(const cGameObject& other) { *this = other; }
  // Nothing when equal; otherwise size and graphic box = new x their base values, then
  // ApplyScale and ScaleHitBoxes.
  virtual void SetScale(double newScale, double oldScale);
  virtual void ScaleHitBoxes(double /*scale*/) {}
  virtual void KeepFooting(double /*newScale*/, double /*oldScale*/) {}
  virtual void UpdateHitBoxesX() {}
  virtual void UpdateHitBoxesY() {}

  // Set-up: the current values equal the base values, lifetime without limit, both
  // velocity pairs 0, present, on screen and hidden cleared, the movement kind applied.
  // The animator is loaded only when a frame table is given.
  void Setup(int32_t key, int32_t computer, int32_t inputIndex, int32_t faction,
             int32_t graphic, const ANIMEFRAME* const* frames, int startAnime,
             int32_t graphicOffsetX, int32_t graphicOffsetY, int32_t baseWidth,
             int32_t baseHeight, int32_t baseGraphicWidth, int32_t baseGraphicHeight,
             int32_t facingRight, int moveKind, int16_t clone);
  // 0 walking, block contact 1; 1 flying, 0; 2 flying, 1; 3 flying, 2; else no change.
  void SetMoveKind(int kind);
  // Nothing when equal; otherwise KeepCentreX and KeepFooting.
  void ApplyScale(double newScale, double oldScale);
  // x -= (new - old) x (base width / 2), then clamped to the field.
  void KeepCentreX(double newScale, double oldScale);

  // Clamping: mode 0 to the scroll range, 1 to the stage proper, 2 to the field. The
  // result codes say where the object stands (see the definitions). Both recompute the
  // far edge, the hit boxes and the covered cells of their axis.
  int ClampPosX(int mode);
  int ClampPosY(int mode);
  // Velocity cut to +-V, added to the position, then clamped; the clamp's code.
  int VelocityStepX(int mode);
  int FallStep(int mode);
  void ApplyGravity() {
    if (!m_bFlying) m_dVy += PlayField().settings.dGravity;
  }
  // Moves the velocity towards 0 by the friction, stopping at exactly 0.
  void ApplyFriction(double& velocity, int enabled) const;
  int DirSign() const { return m_bFacingRight ? 1 : -1; }

  // The screen rectangle from the position, the graphic box and the view.
  void UpdateScreenRect();
  int IsInView() const;
  int IsInViewAxes(int ignoreX, int ignoreY) const;
  // Inside the whole field (flag set) or the stage proper.
  int IsInsideArea(int wholeField) const;
  // 0 on screen; else 1 beyond an enabled side's margin or at the field border.
  int IsOutsideRemovalArea(const cEdStageParam& area) const;
  int OverlapsRange(double left, double top, double right, double bottom) const;
  // Any of the four corner cells solid (or deadly) for the object's faction.
  int TouchesBlock() const;

  // The one-axis band test of the distance condition.
  static int BandOverlap(int a, int size, int c, int d, int margin, int back, int front,
                         int wholeBody);

  // The position and size as a rectangle.
  RectD Rect() const { return RectD{m_dX, m_dY, m_dFarX, m_dFarY}; }
  double CentreX() const { return m_dX + m_nWidth / 2; }
  double CentreY() const { return m_dY + m_nHeight / 2; }

  int32_t m_nKey = 0;
  int32_t m_nLifetime = 0;
  int32_t m_bFacingRight = 0;
  int16_t m_nClone = 0;
  int32_t m_nGraphic = 0;
  cAnimator m_Animator;
  int32_t m_anScreenRect[4] = {};   // left, top, right, bottom (inclusive)
  int32_t m_anGraphicBox[4] = {};   // offset x, offset y, width, height
  int32_t m_anBaseGraphicBox[4] = {};
  int32_t m_nComputer = 0;
  int32_t m_nInputIndex = 0;
  int32_t m_nFaction = 0;
  double m_dX = 0, m_dY = 0;
  double m_dFarX = 0, m_dFarY = 0;  // x + width - 1, y + height - 1
  int32_t m_anCell[4] = {};         // left column, top row, right column, bottom row
  double m_dVx = 0, m_dVy = 0;
  double m_dMoveVx = 0, m_dMoveVy = 0;
  double m_dFriction = 0;
  int32_t m_bFrictionX = 0, m_bFrictionY = 0;
  int32_t m_bScrollSync = 0;
  int32_t m_nWidth = 0, m_nHeight = 0;
  int32_t m_nBaseWidth = 0, m_nBaseHeight = 0;
  int32_t m_bFlying = 0;
  int8_t m_nBlockMode = 0;  // 0 passes through blocks, 1 stopped, 2 dies
  int32_t m_bPresent = 0;
  int32_t m_bOnScreen = 0;
  uint8_t m_bHidden = 0;

 private:
  void FinishX();
  void FinishY();
};

// ---------------------------------------------------------------------------------------
// The geometry of the movement commands. They read the stage's time scale, the scroll
// axes and the auto-scroll compatibility option from the play field.

// Knock-back from an impact strength split along (dx, dy): each part c becomes the speed
// that covers 32 x c pixels under a deceleration of T per sub-step.
void CalcImpactVelocity(double& vx, double& vy, int8_t impact, double dx, double dy);
// The velocity towards (or, with a negative speed, away from) a target, with the scroll
// correction for the mover; direction 2 right, 1 left, 0 none. 1 when the target is
// reached within this step and reportReach is set.
int CalcAimVelocity(double& vx, double& vy, int& direction, const cGameObject* mover,
                    double fromX, double fromY, double toX, double toY, double speed,
                    int inverse, int noDiagonal, int reportReach);
int HomingVelocityX(double& v, double& other, int& direction, const cGameObject* mover,
                    double from, double to, double speed, int skipCarry, int reportReach);
int HomingVelocityY(double& v, double& other, int& direction, const cGameObject* mover,
                    double from, double to, double speed, int skipCarry, int reportReach);
// Wave motion: theta = phase / T + offset, k = rate in radians; the phase then advances
// by its step and wraps once at T x 360.
double WaveStep(double amplitude, double rate, double& phase, double phaseStep,
                double offset);
double WaveVelocity(double amplitude, double rate, double& phase, double phaseStep,
                    double offset);
double PerSecToPerFrame(double value);
double PercentSpeed(double value);
inline double SightRadius(double value) { return value * 16; }

// ---------------------------------------------------------------------------------------
// Character searches over a list of characters (or of pointers to them). A character
// gives IsDying(), Group(), InvincibleKind() and IsBlockChara() besides its base.

struct cCharaFilter {
  int matchGroup = 0;
  int group = 0;
  int skipKey = 0;
  int skipInvincible1 = 0;
  int skipInvincible2 = 0;
  int skipBlockCharas = 0;
  int32_t key = 0;

  template <class C>
  bool Passes(const C& chara) const {
    if (matchGroup && chara.Group() != group) return false;
    if (chara.IsDying()) return false;
    if (skipKey && chara.m_nKey == key) return false;
    if (skipInvincible1 && chara.InvincibleKind() == 1) return false;
    if (skipInvincible2 && chara.InvincibleKind() == 2) return false;
    if (skipBlockCharas && chara.IsBlockChara()) return false;
    return true;
  }
};

namespace play_detail {
template <class C> C& Deref(C& c) { return c; }
template <class C> C& Deref(C* c) { return *c; }
}  // namespace play_detail

// The first character in list order that passes the filter, or null.
template <class List>
auto FindFirstChara(List& list, const cCharaFilter& filter)
    -> decltype(&play_detail::Deref(*list.begin())) {
  for (auto& entry : list) {
    auto& chara = play_detail::Deref(entry);
    if (filter.Passes(chara)) return &chara;
  }
  return nullptr;
}

// The present, passing character nearest to (x, y) by |dx| + |dy| to the centre of its
// screen rectangle; the first wins ties. Mode 0: on-screen characters, and off-screen
// ones only when none on screen qualifies; 1: all; 2: on-screen ones only.
template <class List>
auto FindNearestTarget(double x, double y, List& list, int mode, const cCharaFilter& filter)
    -> decltype(&play_detail::Deref(*list.begin())) {
  using Ptr = decltype(&play_detail::Deref(*list.begin()));
  auto search = [&](int onScreen) -> Ptr {
    Ptr best = nullptr;
    double bestDistance = 0;
    for (auto& entry : list) {
      auto& chara = play_detail::Deref(entry);
      if (!chara.m_bPresent || !filter.Passes(chara)) continue;
      if (onScreen >= 0 && (chara.m_bOnScreen != 0) != (onScreen != 0)) continue;
      double cx = chara.m_anScreenRect[cGameObject::kLeft] + chara.m_anGraphicBox[2] / 2;
      double cy = chara.m_anScreenRect[cGameObject::kTop] + chara.m_anGraphicBox[3] / 2;
      double distance = std::abs(cx - x) + std::abs(cy - y);
      if (best == nullptr || distance < bestDistance) {
        best = &chara;
        bestDistance = distance;
      }
    }
    return best;
  };
  if (mode == 1) return search(-1);
  Ptr found = search(1);
  if (found != nullptr || mode == 2) return found;
  return search(0);
}

// FindNearestTarget without filters, on screen only when the stage gives no damage off
// screen, else mode 0.
template <class List>
auto FindNearestTo(double x, double y, List& list) {
  return FindNearestTarget(x, y, list, PlayField().settings.bNoDamageOffScreen ? 2 : 0,
                           cCharaFilter{});
}
