#pragma once
// The live character (cChara), the common base of the computer characters and the
// player, with the arithmetic it is built on: the frames and speeds its flows' commands
// are set up with, jumps, the animation schedule of a flow, hit boxes, the choice among
// the animations that flows start, graphic cells, hit points and invincibility.

#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

#include "game/play/flow_services.h"
#include "game/play/game_object.h"
#include "project/chara.h"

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

// ---------------------------------------------------------------------------------------
// The live character: the common base of the computer characters and the player
// characters.

struct cFieldCell;
class cEdMove;

// An animation started by a flow, shown over the base animation while it runs.
struct cFlowAnim {
  cAnimator animator;
  int32_t bPriority = 0;
  int32_t nFramesLeft = 0;
  int32_t bPaused = 0;
  int32_t nSerial = 0;  // the serial of the flow that started it
};

// What ChooseGraphic found for drawing a graphic: the sheet (character sheet number or
// exclusive bitmap; the drawing side picks the surfaces), the mirrored copies for the
// facing and the opposite facing, the source cell, multi-cell drawing and the tint.
struct cGraphicChoice {
  int32_t nKind = 0;
  int32_t nIndex = 0;
  cGraphicCell cell;
  int32_t bVideoMemory = 0;  // the video-memory surfaces (DirectDraw with video stretch)
  int32_t bTint = 0;
  uint32_t dwTintColor = 0;
  int32_t nTintOp = 0;
};

// One entry of the tint table of the invincibility colours (colour and colour operation).
struct cTintEntry {
  uint32_t dwColor = 0xFFFFFFFF;
  int32_t nOp = 0;
};

// The graphic choice: use 1 live character, 2 item, other a preview; the cell from the
// sheets of the play globals; the surface set after the drawing path.
cGraphicChoice ChooseGraphic(int use, int kind, int32_t index, int32_t frame,
                             int facingRight, int32_t offset);

// A hit box of a character: current and at scale 1, and where it lies in field pixels.
struct cCharaBox {
  cHitBox box;
  cHitBox base;
  RectD rect;
  // Current = scale x the scale-1 values.
  void Scale(double scale);
  // rect from the integer part of the position plus the offset; far edge = left + size - 1.
  void PlaceX(double x);
  void PlaceY(double y);
};

// The state of a live character (copied as a whole; see cChara).
class cChara;
// The side of the last wall a character met, and no wall met yet.
enum : int32_t { kWallSideNone = -1, kWallSideLeft = 0, kWallSideRight = 1 };

struct cCharaData {
  // Links.
  cChara* m_pTarget = nullptr;
  std::vector<cChara*> m_vTargetedBy;
  std::vector<cShotObject*> m_vPursuingShots;  // shots aiming or homing at it
  cEdChara m_Type;
  int32_t m_nNextSerial = 0;
  cVector<cFlowInstance> m_vFlow;
  cVector<uint8_t> m_vSwitch[3];
  double m_dSpawnX = 0, m_dSpawnY = 0;
  // Motion state.
  double m_dKnockX = 0, m_dKnockY = 0;
  int32_t m_bKnockBack = 0;
  double m_dPrevKnockY = 0;
  int32_t m_bJumping = 0, m_bJumpCut = 0, m_bHeadBump = 0, m_bRising = 0;
  int32_t m_nRiding = 0;  // key of the character it stands on, 0 none
  double m_dRidingX = 0, m_dRidingY = 0;
  int32_t m_bRideReleased = 0;
  int32_t m_nModeGrace = 0;
  int32_t m_abMoved[2] = {};
  int32_t m_nAirborne = 0;
  int32_t m_bAirborne = 0;
  cFieldCell* m_pFootBlock = nullptr;  // the block under the feet
  int32_t m_nLandedBlock = 0, m_nLandedBlockPrev = 0;
  int32_t m_abContact[4] = {};
  int32_t m_nWallSide = kWallSideNone;  // the side of the last wall met
  double m_adPrev[4] = {};  // x, y, far x, far y
  // Status.
  int32_t m_nHp = 0, m_nSp = 0;
  cStatusGauge m_HpGauge, m_SpGauge;
  cVector<int32_t> m_vVar;
  cInvincibility m_Invincible;
  std::list<cFlowAnim> m_lFlowAnim;
  int16_t m_nCharaEffect = 0;
  cEffectState m_Effect;
  int32_t m_nEffectPhase = 0;
  int32_t m_bBlink = 0;
  double m_dSightRadius = 0;
  int32_t m_bDying = 0;
  int32_t m_nDeathFrames = 0;
  int32_t m_bRemove = 0;
  cCharaBox m_BodyBox, m_ShotBox;
  int32_t m_bFixedX = 0, m_nFixedX = 0, m_bFixedY = 0, m_nFixedY = 0;
  int32_t m_bScreenLock = 0;
  int32_t m_nAnimSet = -1;
  int32_t m_bAnimSetByFlow = 0;  // a command set an animation in this run of the flows
  int32_t m_bRemoveFlows = 0;    // a flow asked for its removal
  int32_t m_bResetSwitches = 0;  // a flow asked for a switch reset
  int32_t m_bCondHeld = 0;       // its appearance conditions held once
  // What the movement commands keep: the just-warped flags (x, y) with the position the
  // warp put it at, the move-cancelled flag, and the last character it bumped into with
  // that character's x at the contact.
  int32_t m_abJustWarped[2] = {};
  double m_adWarpedPos[2] = {};
  int32_t m_bMoveCancelled = 0;
  int32_t m_bBumped = 0;
  int32_t m_nBumpedKey = 0;
  double m_dBumpedX = 0;
};

class cChara : public cGameObject, public cCharaData {
 public:
  enum { kContactLeft, kContactRight, kContactUp, kContactDown };
  static constexpr int kSwitches = 27;
  static constexpr int kVars = 9;

  cChara();
  // Copies every field; the flow instances are rebound into the copy's own type.
  cChara(const cChara& other) : cGameObject(other), cCharaData(other) { RebindFlows(); }
  cChara& operator=(const cChara& other);
  ~cChara() override = default;

  // Virtual operations after those of the object base.
  virtual void CopyFromTemplate(const cChara& other) { *this = other; }
  virtual cItemObject* GetDropItem() { return nullptr; }
  virtual int StepX() { return ClampPosX(2); }
  virtual int StepY() { return ClampPosY(2); }
  virtual int MoveX() { return 0; }
  virtual int MoveY() { return 0; }
  virtual int RunFlows(int /*dying*/) { return 0; }
  virtual int Jump(cCommandState& /*state*/) { return 0; }

  void KeepFooting(double newScale, double oldScale) override;
  // The centre operations of the movement commands; the Stop variants also end the
  // command (its velocity 0, its calls left 0).
  virtual void SetCentre(double x, double y);
  virtual void SetCentreAndStop(double x, double y, cCommandState& state);
  virtual void SetCentreX(double x);
  virtual void SetCentreXAndStop(double x, cCommandState& state);
  virtual void SetCentreY(double y);
  virtual void SetCentreYAndStop(double y, cCommandState& state);

  // Set-up from a type (none: an empty type), the spawn point and the clone number.
  void Init(const cEdChara* type, double spawnX, double spawnY, int16_t clone);

  // Flows. AddFlows builds instances for the flows (already in the type when not
  // inserting); with insert they go into the type and the instances at position, or at
  // the end for -1 or a position out of range. The number of flows added.
  int AddFlows(const cVector<cEdFlow>& flows, int mirrored, int insert, int position);
  void RemoveFlowAt(int index);
  // Tag 0: every flow and flow animation; otherwise the flows of that tag. The index of
  // the first removed flow, or -1 (0 for tag 0).
  int RemoveFlows(int tag);
  void CopyFlowInstances(const cVector<cFlowInstance>& instances);
  // Points every instance at its flow of the type, its key conditions and commands.
  void RebindFlows();
  // Contract with the flow interpreter (defined by it).
  void StartFlowsByTrigger(int trigger);
  void ClearFlowMarks();
  void ApplyFlowStepAnims();

  void SetAnimSet(int animSet, int force);
  void SetHitBox(int bottomAligned, int32_t w, int32_t h);
  // The body box by the type's box mode, from the stage's boxes (width, height pairs):
  // 0 the box against characters, bottom-aligned with the anchor; 1 the box against
  // shots and 2 the shot box against characters, centred; other modes 32 x 32, centred.
  void SetBodyBoxByMode(int mode, int anchorBottom, const int32_t* charaBox,
                        const int32_t* vsShotBox, const int32_t* shotBox);
  void WarpToCell(int column, int row);
  void WarpToColumn(int column);
  void WarpToRow(int row);

  // The frame shown; unless hold, the animations advance first.
  int32_t ChooseFrame(int hold);
  // The graphic row with its offsets, and the tint.
  int32_t GraphicRow(cGraphicChoice& choice) const;

  // Hit points and gauges.
  int ChangeHp(int32_t change, int force, int showGauge);
  void StartHpGauge(int32_t change) { m_HpGauge.Start(change, m_nHp, m_Type.m_nHp); }
  int ChangeSp(int32_t change, int showGauge);
  void StartSpGauge(int32_t change) { m_SpGauge.Start(change, m_nSp, m_Type.m_nSp); }

  // Invincibility.
  void SetInvincible();
  void AddAttackerInvincibility(int32_t key);
  void CountDownInvincibility() { m_Invincible.CountDown(); }
  bool IsInvincible() const { return m_Invincible.IsInvincible(); }
  bool IsInvincibleTo(int32_t key) const { return m_Invincible.IsInvincibleTo(key); }

  // Damage and impacts.
  int TakeContactDamage(cChara& attacker);
  int TakeShotDamage(cShotObject& shot);
  void ApplyImpact(int8_t impact, double dx, double dy);
  void ImpactFromContact(const cChara& attacker);
  void ImpactFromShot(const cShotObject& shot);
  void ApplyKnockbackY();
  void DecayKnockbackX() { DecayKnockback(m_dKnockX); }
  void DecayKnockbackY() { DecayKnockback(m_dKnockY); }

  // Gravity and contact.
  void ApplyGravity();
  int IsStanding() const;
  void Land();
  void HeadBump();
  void StopRiding(int mark);
  void ClearContactFlags();
  void SavePosition();
  void RestorePosition();

  // Death; 1 when the stage was cleared meanwhile.
  int Die();

  // Drawing through the play globals' canvas. Draw advances the frame, then draws the
  // character with its effect and its mark (a hidden or transparent one only steps its
  // effect). DrawDying: 1 when the death display is over. StepEffectOnly: 1 when the
  // effect finished.
  void Draw(DDSURFACEDATA* target, int hold);
  int DrawDying(DDSURFACEDATA* target, int hold);
  int StepEffectOnly(int hold);
  void DrawHpGauge(DDSURFACEDATA* target);
  void DrawSpGauge(DDSURFACEDATA* target);
  // Starts a character effect (0: none).
  void StartEffect(int effect, int mode, int loop);

  // Flow-animation control by a flow's serial.
  void DropFlowEntries(int32_t serial);
  void DropSpentFlowEntries(int32_t serial);
  void ResetFlowCounters(int32_t serial);

  // The movement commands' use of the geometry, from the character's centre.
  int AimAt(cCommandState& state, const cGameObject* mover, double toX, double toY,
            int inverse, int reportReach);
  int HomeTowardX(cCommandState& state, const cGameObject* mover, double toX, int skipCarry,
                  int reportReach) {
    return HomeToward(0, state, mover, toX, skipCarry, reportReach);
  }
  int HomeTowardY(cCommandState& state, const cGameObject* mover, double toY, int skipCarry,
                  int reportReach) {
    return HomeToward(1, state, mover, toY, skipCarry, reportReach);
  }
  void GetMoveTarget(double& x, double& y, const cCommandState& state) const;
  // The nearest character of the list to this one's centre; the searches measure on the
  // screen, from the centres of the screen rectangles.
  template <class List>
  auto FindNearestChara(List& list) {
    return FindNearestTo(m_anScreenRect[kLeft] + m_anGraphicBox[2] / 2,
                         m_anScreenRect[kTop] + m_anGraphicBox[3] / 2, list);
  }

  // The movement commands (defined by the flow interpreter): a direction code resolved
  // by the facing, the flying state and the running flow's start direction; the
  // velocities they hand over; ApplyMove hands a velocity to the character.
  int ResolveDirection(int code) const;
  void DirectionVelocity(cCommandState& state, int code) const;
  void AngleVelocity(cCommandState& state, int code) const;
  void TargetVelocity(cCommandState& state, const cEdMove& move);
  void GroundTurnVelocity(cCommandState& state);
  void ChargeVelocity(cCommandState& state, const cEdMove& move, double toX, double toY);
  void AvoidOffscreenVelocity(cCommandState& state, const cEdMove& move);
  int ApplyMove(double vx, double vy, int request, cCommandState& state, const cEdMove& move,
                int forceFacing);

  // Item commands run on this character (the player): 2 as soon as hp falls below 1,
  // else the first non-zero result, else 0.
  int RunItemCommands(const cVector<cEdCommand>& commands);

  // What the searches and the activity pass read.
  bool IsDying() const { return m_bDying != 0; }
  int32_t Group() const { return m_Type.m_nCharaId; }
  int32_t InvincibleKind() const { return m_Type.m_nInvincible; }
  bool IsBlockChara() const { return m_Type.m_bBlock != 0; }
  double Scale() const { return m_Type.m_nGiant < 1 ? 1 : m_Type.m_nGiant; }

 protected:
  void DecayKnockback(double& value) const;
  // Vertical stop at a block: no vertical speed, y placed, then the block triggers 9 and
  // 13 and the side's (15 below, 14 above).
  void StopAtBlock(double y, int sideTrigger);
  int HomeToward(int axis, cCommandState& state, const cGameObject* mover, double to,
                 int skipCarry, int reportReach);
  // The flow runner both kinds share: base velocity set by the caller.
  int RunFlowList(int dying, int endOnRemoveMark);
  // The steps before and after the flows both kinds share.
  void BeginFlowRun();
  void EndFlowRun();

};

// The pointer lists of the character links: whether p is in the list; removing every
// occurrence of p, and whether there was one.
template <class T>
int ContainsKey(const std::vector<T*>& list, const T* p) {
  return std::find(list.begin(), list.end(), p) != list.end() ? 1 : 0;
}
template <class T>
int RemovePointer(std::vector<T*>& list, const T* p) {
  const size_t before = list.size();
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
  return list.size() != before ? 1 : 0;
}

// The live character with the given key: the player first, then the character list.
cChara* FindLiveChara(int32_t key);
