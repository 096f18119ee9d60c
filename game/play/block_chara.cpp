#include "game/play/block_chara.h"

#include <algorithm>

#include "base/report.h"
#include "game/play/block_tests.h"
#include "game/play/play_globals.h"

namespace {

int PassesBlocks(const cGameObject& object) {
  return object.m_bFlying && object.m_nBlockMode == 0;
}

bool IsLiveBlockChara(const cComChara& chara, int32_t testedKey) {
  return chara.IsBlockChara() && chara.m_bPresent && !chara.IsDying() &&
         chara.m_nKey != testedKey;
}

// Visits the block characters of the list in list order until the visit returns true: the
// play's own list through its roster of block characters.
template <typename Visit>
void ForEachBlockChara(std::list<cComChara>& list, Visit visit) {
  if (&list == &PlayGlobals().charas) {
    for (cComChara* x : BlockCharaRoster()) {
      if (visit(*x)) return;
    }
    return;
  }
  for (cComChara& x : list) {
    if (x.IsBlockChara() && visit(x)) return;
  }
}

// A push out of block characters, unset until a block character sets it; it remembers
// the velocity and key of the block character that set it.
struct cPush {
  bool set = false;
  double value = 0;
  double velocity = 0;
  int32_t key = 0;

  void Max(double v, double pusherVelocity, int32_t pusherKey) {
    if (!set || v > value) Take(v, pusherVelocity, pusherKey);
  }
  void Min(double v, double pusherVelocity, int32_t pusherKey) {
    if (!set || v < value) Take(v, pusherVelocity, pusherKey);
  }
  void Take(double v, double pusherVelocity, int32_t pusherKey) {
    set = true;
    value = v;
    velocity = pusherVelocity;
    key = pusherKey;
  }
};

// The intersection of two rectangles as width and height, each + 1; empty when they do
// not meet.
struct cOverlap {
  bool empty = true;
  double w = 0, h = 0;
};
cOverlap OverlapOf(const RectD& a, const RectD& b) {
  cOverlap o;
  if (!a.Intersects(b)) return o;
  o.empty = false;
  o.w = std::min(a.right, b.right) - std::max(a.left, b.left) + 1;
  o.h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  return o;
}

// The overlap along one axis as the flying rules measure it: from the far edge of q to
// the near edge of x when x starts inside q, else from x's far edge to q's near edge.
double FlyingOverlap(double qNear, double qFar, double xNear, double xFar) {
  return (qFar >= xNear && xNear > qNear ? qFar - xNear : xFar - qNear) + 1;
}

// The edges of a rectangle without their corner pixels.
RectD LeftEdge(const RectD& r) { return RectD{r.left, r.top + 1, r.left, r.bottom - 1}; }
RectD RightEdge(const RectD& r) { return RectD{r.right, r.top + 1, r.right, r.bottom - 1}; }
RectD TopEdge(const RectD& r) { return RectD{r.left + 1, r.top, r.right - 1, r.top}; }
RectD BottomEdge(const RectD& r) { return RectD{r.left + 1, r.bottom, r.right - 1, r.bottom}; }

RectD PrevRect(const cChara& chara) {
  return RectD{chara.m_adPrev[0], chara.m_adPrev[1], chara.m_adPrev[2], chara.m_adPrev[3]};
}

// The strip under the feet.
RectD FeetStrip(const cChara& chara) {
  return RectD{chara.m_dX, chara.m_dFarY, chara.m_dFarX, chara.m_dFarY + 5};
}

cComChara* FindByKey(std::list<cComChara>& list, int32_t key) {
  for (cComChara& chara : list) {
    if (chara.m_nKey == key) return &chara;
  }
  return nullptr;
}

// The first live block character whose rectangle meets the zone.
cComChara* FirstLiveMeeting(std::list<cComChara>& list, const RectD& zone, int32_t testedKey) {
  cComChara* found = nullptr;
  ForEachBlockChara(list, [&](cComChara& x) {
    if (IsLiveBlockChara(x, testedKey) && x.Rect().Intersects(zone)) found = &x;
    return found != nullptr;
  });
  return found;
}

// A copy of the character's place at another y, to probe for blocks there.
cGameObject ProbeAtY(const cChara& chara, double y) {
  cGameObject probe(chara);
  probe.m_dY = y;
  probe.ClampPosY(2);
  return probe;
}

// Puts the character just under a block character (its head against its far edge).
void PutUnder(cChara& q, const cComChara& x) {
  q.m_dMoveVy = 0;
  q.m_bHeadBump = 1;
  q.m_dVy = x.m_dVy;
  q.m_dY = x.m_dFarY + 1;
  q.StepY();
}

void RenewRide(cChara& q, const cComChara& x) {
  q.m_nAirborne = 0;
  q.m_bKnockBack = 0;
  q.m_nRiding = x.m_nKey;
  q.m_dRidingX = x.m_dX;
  q.m_dRidingY = x.m_dY;
}

void ApplyPushX(cChara& q, const cPush& push, bool riding) {
  q.m_dMoveVx = 0;
  if (!(push.key == q.m_nRiding && riding)) q.m_bRideReleased = 1;
  q.m_dX = push.value;
  q.StepX();
}

// The pushes of one block character over Q's side edges (vertical 0) or its top and
// bottom edges (vertical 1), the corner pixels left out; each push keeps the block
// character's velocity along its axis.
void CollectEdgePush(cChara& q, const RectD& r, const cComChara& x, int vertical,
                     cPush& nearPush, cPush& farPush) {
  const RectD xr = x.Rect();
  if (vertical) {
    if (xr.Intersects(TopEdge(r))) {
      q.m_abContact[cChara::kContactUp] = 1;
      nearPush.Max(x.m_dFarY + 1, x.m_dVy, x.m_nKey);
    } else if (xr.Intersects(BottomEdge(r))) {
      q.m_abContact[cChara::kContactDown] = 1;
      farPush.Min(x.m_dY - q.m_nHeight, x.m_dVy, x.m_nKey);
    }
  } else {
    if (xr.Intersects(LeftEdge(r))) {
      q.m_abContact[cChara::kContactLeft] = 1;
      nearPush.Max(x.m_dFarX + 1, x.m_dVx, x.m_nKey);
    } else if (xr.Intersects(RightEdge(r))) {
      q.m_abContact[cChara::kContactRight] = 1;
      farPush.Min(x.m_dX - q.m_nWidth, x.m_dVx, x.m_nKey);
    }
  }
}

int ResolveFlying(cChara& q, std::list<cComChara>& list) {
  cPush right, left, down, up;
  bool touched = false;
  const RectD r = q.Rect();
  ForEachBlockChara(list, [&](cComChara& x) {
    if (!x.Rect().Intersects(r) || !IsLiveBlockChara(x, q.m_nKey)) return false;
    const double w = FlyingOverlap(q.m_dX, q.m_dFarX, x.m_dX, x.m_dFarX);
    const double h = FlyingOverlap(q.m_dY, q.m_dFarY, x.m_dY, x.m_dFarY);
    if (w <= 0) return false;
    touched = true;
    if (w <= h) {
      CollectEdgePush(q, r, x, 0, right, left);
    } else {
      CollectEdgePush(q, r, x, 1, down, up);
    }
    return false;
  });
  if (touched) q.StartFlowsByTrigger(5);
  if (q.m_nBlockMode == 2) return (right.set || left.set || down.set || up.set) ? 2 : 0;
  // Mode 1, each push in turn. A block character moving away from a character that does
  // not follow it pushes it out across the other axis instead.
  const struct {
    const cPush* push;
    int contact;
    int vertical;
    int awayBelow;  // the pusher moves away with a velocity below 0 (else above 0)
  } steps[4] = {{&right, cChara::kContactLeft, 0, 1},
                {&left, cChara::kContactRight, 0, 0},
                {&down, cChara::kContactUp, 1, 1},
                {&up, cChara::kContactDown, 1, 0}};
  for (const auto& step : steps) {
    if (!step.push->set) continue;
    double& moveV = step.vertical ? q.m_dMoveVy : q.m_dMoveVx;
    const double own = step.vertical ? q.m_dVy : q.m_dVx;
    const double pusher = step.push->velocity;
    moveV = 0;
    const bool away = step.awayBelow ? (pusher < 0 && own >= 0) : (pusher > 0 && own <= 0);
    if (away) {
      q.m_abContact[step.contact] = 0;
      PushOutOfBlockCharas(q, list, !step.vertical);
    } else if (step.vertical) {
      q.m_dY = step.push->value;
      q.StepY();
    } else {
      q.m_dX = step.push->value;
      q.m_bRideReleased = 1;
      q.StepX();
    }
  }
  return 0;
}

}  // namespace

int OverlapsBlockChara(const cGameObject& object, std::list<cComChara>& list,
                       int32_t skipKey) {
  if (PassesBlocks(object)) return 0;
  const RectD r = object.Rect();
  bool overlaps = false;
  ForEachBlockChara(list, [&](cComChara& x) {
    overlaps = IsLiveBlockChara(x, object.m_nKey) && x.m_nKey != skipKey &&
               x.Rect().Intersects(r);
    return overlaps;
  });
  return overlaps ? 1 : 0;
}

void PushOutOfBlockCharas(cChara& q, std::list<cComChara>& list, int vertical) {
  cPush right, left, down, up;
  const RectD r = q.Rect();
  for (cComChara& x : list) {
    if (!IsLiveBlockChara(x, q.m_nKey) || !x.Rect().Intersects(r)) continue;
    if (FlyingOverlap(q.m_dX, q.m_dFarX, x.m_dX, x.m_dFarX) <= 0) continue;
    if (vertical) {
      CollectEdgePush(q, r, x, 1, down, up);
    } else {
      CollectEdgePush(q, r, x, 0, right, left);
    }
  }
  const bool riding = q.m_nRiding != 0;
  for (const cPush* push : {&down, &up}) {
    if (!push->set) continue;
    q.m_dY = push->value;
    q.StepY();
  }
  for (const cPush* push : {&right, &left}) {
    if (!push->set) continue;
    if (!(push->key == q.m_nRiding && riding)) q.m_bRideReleased = 1;
    q.m_dX = push->value;
    q.StepX();
  }
}

int IsOverRiddenChara(cChara& chara, std::list<cComChara>& list) {
  const cComChara* ridden = FindByKey(list, chara.m_nRiding);
  return ridden != nullptr && ridden->Rect().Intersects(FeetStrip(chara)) ? 1 : 0;
}

cComChara* FindBlockCharaBelow(cChara& chara, std::list<cComChara>& list) {
  return FirstLiveMeeting(list, FeetStrip(chara), chara.m_nKey);
}

int IsCrushed(const cChara& chara, std::list<cComChara>& list, const double entry[4]) {
  if (PassesBlocks(chara)) return 0;
  // The four corners now and at entry (the bottom ones a pixel up), each marked once a
  // live block character holds it: one walk over the list for all eight.
  const double l = chara.m_dX, t = chara.m_dY, r = chara.m_dFarX, b = chara.m_dFarY;
  const double points[8][2] = {{l, t},
                               {r, t},
                               {l, b - 1},
                               {r, b - 1},
                               {entry[0], entry[1]},
                               {entry[2], entry[1]},
                               {entry[0], entry[3] - 1},
                               {entry[2], entry[3] - 1}};
  bool held[8] = {};
  ForEachBlockChara(list, [&](const cComChara& x) {
    if (!IsLiveBlockChara(x, chara.m_nKey)) return false;
    for (int i = 0; i < 8; ++i) {
      held[i] = held[i] || (points[i][0] >= x.m_dX && points[i][0] <= x.m_dFarX &&
                            points[i][1] >= x.m_dY && points[i][1] <= x.m_dFarY);
    }
    return false;
  });
  for (int i = 0; i < 4; ++i) {
    if (!held[i] && !held[i + 4]) return 0;
  }
  return 1;
}

int RideOnChara(cChara& rider, std::list<cComChara>& list) {
  if (rider.m_bFlying) return 0;
  cComChara* x = FindByKey(list, rider.m_nRiding);
  if (x == nullptr) return 0;
  rider.m_dVx += x->m_dX - rider.m_dRidingX;
  if (x->m_bFlying || x->m_bAirborne) rider.m_dVy = x->m_dY - rider.m_dRidingY;
  if (!rider.m_nComputer) x->StartFlowsByTrigger(16);
  x->StartFlowsByTrigger(17);
  return 0;
}

int ResolveHits(cChara& q, std::list<cComChara>& list) {
  if (PassesBlocks(q)) return 0;
  if (q.m_bFlying) return ResolveFlying(q, list);

  const double T = PlayField().settings.dTime;
  const double fall = 2 / T;
  const double slack = 0.4 / T;
  const int halfHeight = q.m_nHeight / 2;
  const RectD head{q.m_dX, q.m_dY, q.m_dFarX, q.m_dY + halfHeight};
  const RectD feet{q.m_dX + 1, q.m_dFarY - q.m_nHeight / 3, q.m_dFarX - 1, q.m_dFarY};
  const double entry[4] = {q.m_dX, q.m_dY, q.m_dFarX, q.m_dFarY};
  const RectD prev = PrevRect(q);
  const bool wasRiding = q.m_nRiding != 0;

  cPush right, left, down, up;
  bool touched = false;
  cComChara* candidate = nullptr;
  // A landing on X; one that X lifts sets D, so that a ceiling that stops the rider
  // (U) crushes it.
  auto landOn = [&](cComChara& x) {
    if (x.m_dVy < 0) q.m_abContact[cChara::kContactDown] = 1;
    if (!up.set || x.m_dY - q.m_nHeight < up.value) {
      up.Take(x.m_dY - q.m_nHeight, x.m_dVy, x.m_nKey);
      candidate = &x;
      // The link follows the candidate; a character that does not ride yet only starts
      // riding when it lands.
      if (wasRiding) q.m_nRiding = x.m_nKey;
      q.m_dRidingX = x.m_dX;
      q.m_dRidingY = x.m_dY;
    }
  };
  auto pushFromRight = [&](cComChara& x, double slackX) {
    q.m_abContact[cChara::kContactRight] = 1;
    left.Min(x.m_dX - q.m_nWidth - slackX, x.m_dVy, x.m_nKey);
  };
  auto pushFromLeft = [&](cComChara& x, double slackX) {
    q.m_abContact[cChara::kContactLeft] = 1;
    right.Max(x.m_dFarX + 1 + slackX, x.m_dVy, x.m_nKey);
  };

  const RectD r = q.Rect();
  ForEachBlockChara(list, [&](cComChara& x) {
    if (!IsLiveBlockChara(x, q.m_nKey) || !x.Rect().Intersects(r)) return false;
    touched = true;
    const RectD xr = x.Rect();
    const cOverlap a = OverlapOf(head, xr);
    const cOverlap b = OverlapOf(prev, xr);
    const cOverlap cp = OverlapOf(RectD{prev.left, q.m_dY, prev.right, q.m_dFarY}, PrevRect(x));
    if (!a.empty) {
      if (q.m_dVy > fall && !cp.empty && prev.top < x.m_adPrev[1]) {
        WriteErrorLog("D Hit");
        landOn(x);
      } else if ((a.w - a.h > slack && q.m_dFarY > x.m_dFarY) ||
                 (!cp.empty && prev.top > x.m_adPrev[1] && b.empty)) {
        if (x.m_dVy > 0) q.m_abContact[cChara::kContactUp] = 1;
        down.Max(x.m_dFarY + 1, x.m_dVy, x.m_nKey);
        if (q.m_nRiding != 0 && q.m_dVy < 0) q.m_abContact[cChara::kContactDown] = 1;
      } else {
        const RectD leftSide{q.m_dX, q.m_dY, q.m_dX, q.m_dY + halfHeight};
        const RectD rightSide{q.m_dFarX, q.m_dY, q.m_dFarX, q.m_dY + halfHeight};
        const bool leftFirst = q.m_dVx < 0;
        const RectD& first = leftFirst ? leftSide : rightSide;
        const RectD& second = leftFirst ? rightSide : leftSide;
        if (xr.Intersects(first)) {
          leftFirst ? pushFromLeft(x, 0.5) : pushFromRight(x, 0.5);
        } else if (xr.Intersects(second)) {
          leftFirst ? pushFromRight(x, 0.5) : pushFromLeft(x, 0.5);
        }
      }
    } else {
      const cOverlap d = OverlapOf(r, xr);
      if (d.h > d.w) {
        if (xr.Intersects(RectD{q.m_dFarX, q.m_dY, q.m_dFarX, q.m_dFarY})) pushFromRight(x, 0.5);
        if (xr.Intersects(RectD{q.m_dX, q.m_dY, q.m_dX, q.m_dFarY})) pushFromLeft(x, 0.5);
      } else if (xr.Intersects(feet)) {
        landOn(x);  // as a landing from above, without its log line
      }
    }
    return false;
  });

  bool landed = false;
  bool horizontal = true;
  bool afterPushDown = false;
  if (down.set && !up.set) {
    bool apply = down.velocity >= 0;
    if (!apply) {
      const cGameObject probe = ProbeAtY(q, down.value);
      apply = !probe.TouchesBlock() && !OverlapsBlockChara(probe, list, down.key);
    }
    if (apply) {
      q.m_dY = down.value;
      q.m_bHeadBump = 1;
      q.m_dVy = down.velocity;
      q.m_dMoveVy = 0;
      q.StepY();
      RecheckBlocksY(q);
    }
    afterPushDown = true;
  } else if (right.set && left.set && !up.set) {
    if (cComChara* over = FirstLiveMeeting(list, head, q.m_nKey)) PutUnder(q, *over);
    q.m_abContact[cChara::kContactLeft] = 0;
    q.m_abContact[cChara::kContactRight] = 0;
    horizontal = false;
  } else if (up.set && !(right.set && left.set)) {
    bool lands = true;
    if (candidate->m_dVy > 0 && ProbeAtY(q, up.value).TouchesBlock()) {
      q.m_nRiding = 0;
      lands = false;
    }
    if (lands) {
      q.m_dMoveVy = 0;
      if (!wasRiding) {
        q.m_nRiding = candidate->m_nKey;
        if (!q.m_nComputer) candidate->StartFlowsByTrigger(16);
        candidate->StartFlowsByTrigger(17);
      }
      q.m_dY = up.value;
      q.StepY();
      q.m_dVy = 0;
      q.m_nAirborne = 0;
      q.m_bAirborne = 0;
      q.m_bHeadBump = 0;
      q.m_bKnockBack = 0;
      if (q.m_nComputer) {
        q.m_bJumping = 0;
      } else {
        P1().m_bNoJump = 0;
      }
      landed = true;
    }
  }

  if (horizontal) {
    const bool riding = q.m_nRiding != 0;
    if (right.set) ApplyPushX(q, right, riding);
    if (left.set) ApplyPushX(q, left, riding);
    if (afterPushDown && right.set && left.set) {
      q.m_dX = entry[0];
      q.StepX();
      if (cComChara* over = FirstLiveMeeting(list, head, q.m_nKey)) {
        if (over->m_dVy > 0) q.m_abContact[cChara::kContactUp] = 1;
        PutUnder(q, *over);
      }
      q.m_abContact[cChara::kContactLeft] = 0;
      q.m_abContact[cChara::kContactRight] = 0;
    }
  }

  if (touched || q.m_nRiding != 0) q.StartFlowsByTrigger(5);
  if (q.m_nRiding != 0) q.StartFlowsByTrigger(6);

  // A character that met no block character and rides none has not moved here: its
  // top-left corner, now and at entry, lies in no block character, so it is not crushed.
  const bool mayBeCrushed = touched || q.m_nRiding != 0;
  const int* c = q.m_abContact;
  int result = 0;
  if ((c[cChara::kContactLeft] && c[cChara::kContactRight]) ||
      (c[cChara::kContactUp] && c[cChara::kContactDown]) ||
      (mayBeCrushed && IsCrushed(q, list, entry))) {
    result = 2;
  }

  // Nudges out of the block map, away from the sides that were pushed.
  const struct {
    int flag;
    double step;
    bool vertical;
  } nudges[4] = {{cChara::kContactLeft, -0.1, false},
                 {cChara::kContactRight, 0.1, false},
                 {cChara::kContactUp, -0.1, true},
                 {cChara::kContactDown, 0.1, true}};
  for (const auto& nudge : nudges) {
    if (!q.m_abContact[nudge.flag]) continue;
    for (int n = 0; n < 15 && q.TouchesBlock(); ++n) {
      if (nudge.vertical) {
        q.m_dY += nudge.step;
        q.StepY();
      } else {
        q.m_dX += nudge.step;
        q.StepX();
      }
    }
  }

  if (q.m_nRiding != 0 && !landed) {
    if (q.m_dKnockY < 0) {
      q.StopRiding(1);
    } else if (IsOverRiddenChara(q, list)) {
      if (cComChara* ridden = FindByKey(list, q.m_nRiding)) RenewRide(q, *ridden);
    } else if (cComChara* below = FindBlockCharaBelow(q, list)) {
      RenewRide(q, *below);
    } else {
      q.StopRiding(1);
    }
  }
  return result;
}
