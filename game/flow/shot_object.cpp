// The shot object: set-up from a volley, its sub-step motion and time limits, the
// sword's step beside its owner, the block test and the drawing.
#include <cmath>

#include "game/flow/shots.h"
#include "game/play/chara.h"
#include "game/play/chara_draw.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"
#include "game/play/play_stage.h"
#include "project/database.h"

namespace {

// The play field's settings; their dTime and nSubSteps scale every speed and count below.
const cPlaySettings& Settings() { return PlayField().settings; }

// The shot sheet's two frames of each graphic, 4 ticks each, looping.
const ANIMEFRAME kShotFrames[] = {{0, 4, 0}, {1, 4, 0}, {ANIME_LOOP, 0, 0}};
// The animation list that shots pass to Setup; the null entry ends it, and swords (kind 12) pass
// null instead.
const ANIMEFRAME* const kShotAnime[] = {kShotFrames, nullptr};

// Truncates toward zero, so -1.5 becomes -1, not -2.
int32_t Trunc(double v) { return static_cast<int32_t>(std::trunc(v)); }

// A block cell of the field, or null outside the map.
cFieldCell* FieldCellAt(int column, int row) {
  cPlayField& field = PlayField();
  // Columns and rows count cells of the field's X and Y axes; an index that is negative or too
  // large yields null rather than reading outside the block grid.
  if (column < 0 || row < 0 || column >= field.X().m_nCells || row >= field.Y().m_nCells) {
    return nullptr;
  }
  return &field.blocks.At(column, row);
}

// True only for a cell inside the map whose block hit type, for this faction and the field's block
// subject, is nonzero; cells off the map never block.
bool CellHits(int column, int row, int faction) {
  cFieldCell* cell = FieldCellAt(column, row);
  return cell != nullptr && GetBlockHitType(*cell, faction, PlayField().blockSubject) != 0;
}

}  // namespace

// Kind 12 builds a sword sized by the descriptor, with no animation and no travel; any other kind
// builds a travelling 16×16 shot whose hit box comes from the stage, chosen by side. Velocities
// and acceleration are the descriptor's divided by the settings' dTime.
void cShotObject::InitShot(int32_t key, cChara& shooter, int kind, const cEdShot& record,
                           const cVolleyDesc& desc) {
  m_Shot = record;
  // A scale below 1 is raised to 1, so the box sizes and SetScale never see zero or a negative
  // value.
  if (m_Shot.m_nGiant < 1) m_Shot.m_nGiant = 1;
  const int scale = m_Shot.m_nGiant;
  // Facing follows the horizontal velocity: right when dVx > 0, left when it is negative, and the
  // shooter's own facing when it is zero.
  const int facing = desc.dVx > 0 ? 1 : desc.dVx == 0 ? (shooter.m_bFacingRight ? 1 : 0) : 0;

  int32_t hitW, hitH, offX, offY, imageW, imageH;
  if (kind == 12) {
    imageW = hitW = desc.nWidth;
    imageH = hitH = desc.nHeight;
    offX = offY = 0;
    m_bTravelling = 0;
    m_anBaseShotHit[0] = hitW;
    m_anBaseShotHit[1] = hitH;
  } else {
    const cGameStage& stage = PlayStage();
    // Computer-controlled shooters take the enemy pair and others the player pair; entries 0 and 1
    // size the hit box, and entries 2 and 3 size the box against shots.
    const int32_t* pair = shooter.m_nComputer != 0 ? stage.m_anEnemyShotBox : stage.m_anPlayerShotBox;
    hitW = pair[0];
    hitH = pair[1];
    m_anBaseShotHit[0] = pair[2];
    m_anBaseShotHit[1] = pair[3];
    imageW = imageH = 16;
    // Centres the hit box in the 16-pixel image: a hit width of 10 gives an offset of 8 - 5 = 3.
    offX = 8 - hitW / 2;
    offY = 8 - hitH / 2;
    m_bTravelling = 1;
  }
  // Flying (the vertical velocity applies, no gravity), blocks tested by HitsBlock.
  Setup(key, shooter.m_nComputer, shooter.m_nInputIndex, m_Shot.m_nFaction, m_Shot.m_nGraphicNo,
        kind == 12 ? nullptr : kShotAnime, 0, offX, offY, hitW, hitH, imageW, imageH, facing, 1, 0);
  m_bPresent = 1;
  m_nIndex = desc.nIndex;
  m_nOwnerKey = shooter.m_nKey;
  m_pOwner = &shooter;
  m_nZ = m_Shot.m_nZ;  // its drawing pass when the stage draws by Z
  if (m_Shot.m_bSameFaction) m_nFaction = shooter.m_nFaction;
  m_nSide = shooter.m_nComputer != 0 ? 1 : 0;
  // Only travelling shots are marked for automatic removal; a sword ends through SwordStep
  // instead.
  m_bAutoRemove = m_bTravelling;
  m_bHidden = m_Shot.m_bTransparent;
  m_dScale = scale;
  m_bPierceCharas = m_Shot.m_nPierceCharas;
  m_bPierceBlockCharas = m_Shot.m_nPierceBlockCharas;
  m_bVanishOnShot = m_Shot.m_nVanishOnShot;
  m_nVanishValue = m_Shot.m_nVanishValue;
  m_nPower = m_Shot.m_nPower;
  m_nImpact = m_Shot.m_nImpact;
  m_nHitEffect = m_Shot.m_nEffect;
  m_nItemSource = m_Shot.m_nItemPalette;
  m_nItemIndex = m_Shot.m_nItemIndex;

  SetScale(scale, 1);
  m_dX = desc.nX;
  ClampX();
  m_dY = desc.nY;
  ClampPosY(-1);  // the far edge and the rows
  // The boxes are refreshed after both clamps, so they match the final position.
  UpdateShotBoxes();

  const double t = Settings().dTime;
  m_dShotVx = desc.dVx / t;
  m_dShotVy = desc.dVy / t;
  m_bAccelOn = m_Shot.m_bAccelOn;
  m_dAx = m_dAy = 0;
  m_dAccel = 0;
  if (m_bAccelOn) {
    // Acceleration grows by m_nAccelPerClone for each later volley: accel 5, per clone 2, volley 1
    // and dTime 4 give (5 + 2) × 0.1 / 4 = 0.175.
    m_dAccel = (m_Shot.m_nAccel + m_Shot.m_nAccelPerClone * desc.nIndex) * 0.1 / t;
    SplitAcceleration(desc.dVx, desc.dVy);
  }
  m_dVx = m_dVy = 0;
  m_bScrollSync = m_Shot.m_bScrollSync;
  const int subSteps = Settings().nSubSteps;
  // Lifetime counts 6 × nSubSteps moves per unit: a lifetime of 10 with 2 sub-steps gives 120
  // moves.
  if (m_Shot.m_bLifeOn) m_nLifeFrames = desc.nLifetime * subSteps * 6;
  if (m_Shot.m_bRangeOn) {
    // The distance to cover is the range in 16-pixel units less the shot's own width. Range 10 and
    // width 16 give 144; a dSpeed of 8 with dTime 4 gives a speed of 2, which makes 72 travel
    // frames.
    double distance = desc.nRange * 16.0 - m_nWidth;
    if (distance < 0) distance = 0;
    const double speed = std::fabs(desc.dSpeed / t);
    if (distance > 0 && speed > 0) {
      m_nTravelFrames = Trunc(distance / speed);
    } else if (Trunc(t * speed) > m_nWidth && speed > 0) {
      m_nTravelFrames = Trunc(m_nWidth / speed);
    } else {
      m_nTravelFrames = Trunc(t);
    }
    if (m_nTravelFrames < t) {
      // Too short a range for the speed: cover it in one frame's sub-steps. A shot that
      // does not move stays where it is.
      const double sum = std::fabs(desc.dVx) + std::fabs(desc.dVy);
      // The components share distance / dTime in proportion to the absolute velocities, so |vx| +
      // |vy| covers the distance in dTime moves. Distance 6, dTime 4 and a purely horizontal dVx
      // give vx = 1.5 for 4 moves.
      m_dShotVx = sum > 0 ? (distance / t) * desc.dVx / sum : 0;
      m_dShotVy = sum > 0 ? (distance / t) * desc.dVy / sum : 0;
      m_nTravelFrames = Trunc(t);
    }
  }
  m_nTrajStep = m_nTrajFirst = m_nTrajLast = m_bTrajDone = 0;
  m_dNominalSpeed = m_dWavePhase = m_dWaveCos = m_dWaveSin = 0;
  m_nFrameCounter = m_nSwordFrame = 0;
  // The shot inherits the shooter's current target, which SpawnFromShotRecord then keeps or
  // clears.
  m_pTarget = shooter.m_pTarget;
}

// Splits m_dAccel along the velocity's direction. A diagonal velocity (3, 4) gives 0.6 and 0.8 of
// it; an axis-aligned velocity puts all of it on that axis with the velocity's sign; a zero
// velocity gives none.
void cShotObject::SplitAcceleration(double vx, double vy) {
  const double m = m_dAccel;
  if (vx != 0 && vy != 0) {
    const double l = std::sqrt(vx * vx + vy * vy);
    m_dAx = PerSecToPerFrame(vx / l * m);
    m_dAy = PerSecToPerFrame(vy / l * m);
  } else if (vx != 0) {
    m_dAx = vx > 0 ? PerSecToPerFrame(m) : -PerSecToPerFrame(m);
    m_dAy = 0;
  } else if (vy != 0) {
    m_dAx = 0;
    m_dAy = vy > 0 ? PerSecToPerFrame(m) : -PerSecToPerFrame(m);
  } else {
    m_dAx = m_dAy = 0;
  }
}

// The box against characters is the hit box; the box against shots has its own size,
// centred on it.
void cShotObject::UpdateShotBoxes() {
  // Right and bottom are inclusive, hence the -1: a shot at x 10.7 with width 16 spans 10 to 25.
  m_rcCharaBox.left = std::trunc(m_dX);
  m_rcCharaBox.right = m_rcCharaBox.left + m_nWidth - 1;
  m_rcCharaBox.top = std::trunc(m_dY);
  m_rcCharaBox.bottom = m_rcCharaBox.top + m_nHeight - 1;
  const int32_t w = static_cast<int32_t>(m_dScale * m_anBaseShotHit[0]);
  const int32_t h = static_cast<int32_t>(m_dScale * m_anBaseShotHit[1]);
  // Centred by integer halves: a width of 32 and a scaled shot box of 20 put the left edge 6
  // pixels in.
  m_rcHit.left = m_rcCharaBox.left + (m_nWidth - w) / 2;
  m_rcHit.right = m_rcHit.left + w - 1;
  m_rcHit.top = m_rcCharaBox.top + (m_nHeight - h) / 2;
  m_rcHit.bottom = m_rcHit.top + h - 1;
}

// Returns 1 when the shot should go: its sword owner or frames ran out, its life reached zero, or
// its range was used up without the keep-at-end flag.
int cShotObject::Move() {
  if (!m_bTravelling) return SwordStep();
  const cPlayField& field = PlayField();
  double carryX = 0, carryY = 0;
  // The automatic scroll carries the shot only when it scrolls with the screen and the
  // compatibility setting is off. The carry is reset as the base on every move, so velocity never
  // accumulates from one move to the next.
  if (m_bScrollSync && !field.settings.bAutoScrollCompat) {
    carryX = field.X().RunningAutoSpeed();
    carryY = field.Y().RunningAutoSpeed();
  }
  m_dVx = carryX;
  if (m_bFlying) m_dVy = carryY;
  // The trajectory step runs before acceleration and before the shot's own velocity is added, so
  // it can change m_dShotVx and m_dShotVy for this move.
  RunTrajectory(*this);
  if (m_bAccelOn) {
    m_dShotVx += m_dAx;
    if (m_bFlying) {
      m_dShotVy += m_dAy;
    } else {
      // A non-flying shot's vertical acceleration goes straight into its motion velocity, not into
      // the stored shot velocity.
      m_dVy += m_dAy;
    }
  }
  m_dVx += m_dShotVx;
  if (m_bFlying) m_dVy += m_dShotVy;
  if (m_Shot.m_bLifeOn) {
    // The check comes before the decrement, so a life of N lets N moves pass and ends the shot on
    // move N + 1.
    if (m_nLifeFrames <= 0) return 1;
    --m_nLifeFrames;
  }
  if (m_dVx != 0) m_bFacingRight = m_dVx >= 0 ? 1 : 0;
  if (m_Shot.m_bRangeOn) {
    if (m_nTravelFrames <= 0) {
      // With the keep-at-end flag the shot stops instead of vanishing. Its own velocity is cleared
      // and m_nMoveType becomes 0, so later trajectory steps run kind 0, but the scroll carry
      // still moves it.
      if (!m_Shot.m_bNoVanishAtEnd) return 1;
      m_dShotVx = m_dShotVy = 0;
      m_Shot.m_nMoveType = 0;
      m_dVx = carryX;
      m_dVy = m_bFlying ? carryY : 0;
      return 0;
    }
    --m_nTravelFrames;
  }
  return 0;
}

// Moves by the velocity clamped to ±dMaxSpeed; a zero velocity neither moves nor clamps the
// position.
void cShotObject::Accelerate() {
  if (m_dAx != 0) m_dVx += m_dAx;
  if (m_dVx == 0) return;
  const double limit = Settings().dMaxSpeed;
  if (m_dVx > limit) m_dVx = limit;
  if (m_dVx < -limit) m_dVx = -limit;
  m_dX += m_dVx;
  ClampX();
}

void cShotObject::FallStep() {
  if (m_dAy != 0) m_dVy += m_dAy;
  if (m_dVy == 0) return;
  cGameObject::FallStep(2);
  UpdateShotBoxes();
}

// Returns 3 only when ClampPosX returned 3, and 0 for any other code; the boxes are refreshed in
// either case.
int cShotObject::ClampX() {
  const int code = ClampPosX(2);
  UpdateShotBoxes();
  return code == 3 ? 3 : 0;
}

// Places the sword beside its owner on each move and advances its frames; returns 1 when the owner
// is gone or the last frame has ended.
int cShotObject::SwordStep() {
  cChara* owner = FindLiveChara(m_nOwnerKey);
  if (owner == nullptr) return 1;
  owner->UpdateScreenRect();
  // Facing is copied from the owner on every move, so the flip for direction 1 below never builds
  // up between moves.
  m_bFacingRight = owner->m_bFacingRight;
  const cEdSwordType& type = Database().m_vSwordType[m_Shot.m_nMoveType];
  const cEdSwordFrame& frame = type.m_vFrame[m_nSwordFrame];
  const int scale = m_Shot.m_nGiant < 1 ? 1 : m_Shot.m_nGiant;
  // The size changes only on a frame's first move; the base sizes are unscaled, and the current
  // sizes are multiplied by the scale.
  if (m_nFrameCounter == 0) {
    m_nBaseWidth = m_anBaseGraphicBox[2] = frame.m_nWidth;
    m_nBaseHeight = m_anBaseGraphicBox[3] = frame.m_nHeight;
    m_nWidth = m_anGraphicBox[2] = frame.m_nWidth * scale;
    m_nHeight = m_anGraphicBox[3] = frame.m_nHeight * scale;
  }
  const cPlayField& field = PlayField();
  const double sx = field.X().m_dPos, sy = field.Y().m_dPos;
  const int32_t* r = owner->m_anScreenRect;
  const int32_t ownerW = owner->m_anGraphicBox[2], ownerH = owner->m_anGraphicBox[3];
  double x = 0, y = 0;
  int placement = frame.m_nDirection;
  if (placement == 1) {
    m_bFacingRight = m_bFacingRight ? 0 : 1;
    placement = 0;
  }
  switch (placement) {
    case 0:
      // Adding the scroll turns screen coordinates into field coordinates. In front means just
      // past the owner's right edge, or a sword width left of its left edge, centred vertically on
      // the owner.
      x = m_bFacingRight ? r[kRight] + 1 + sx : r[kLeft] + sx - m_nWidth;
      y = sy + r[kTop] + (ownerH >> 1) - (m_nHeight >> 1);
      break;
    case 2:
    case 3:
      x = r[kLeft] + sx + (ownerW >> 1) - (m_nWidth >> 1);
      // Direction 2 puts the sword just above the owner and 3 just below it, both centred
      // horizontally; other codes leave it where it is.
      y = placement == 2 ? sy + r[kTop] - m_nHeight : sy + r[kBottom] + 1;
      break;
    default:
      x = m_dX;
      y = m_dY;
      break;
  }
  const double ox = frame.m_nOffsetX * scale, oy = frame.m_nOffsetY * scale;
  // The mirror flags negate the offsets only while the owner faces right.
  if (owner->m_bFacingRight) {
    x += frame.m_bMirrorX ? -ox : ox;
    y += frame.m_bMirrorY ? -oy : oy;
  } else {
    x += ox;
    y += oy;
  }
  m_dY = y;
  ClampPosY(-1);
  m_dX = x;
  ClampX();
  ++m_nFrameCounter;
  // The counter runs up to m_nTime × nSubSteps × 6, and the frame advances on the next move: time
  // 2 with 1 sub-step holds a frame for 13 moves.
  if (frame.m_nTime * Settings().nSubSteps * 6 >= m_nFrameCounter) return 0;
  m_nFrameCounter = 0;
  ++m_nSwordFrame;
  return m_nSwordFrame >= static_cast<int>(type.m_vFrame.size()) ? 1 : 0;
}

// Shots wider than 32 pixels sample a grid every 32 pixels plus the far edges; narrower shots test
// the four corner cells in m_anCell.
int cShotObject::HitsBlock() {
  if (m_Shot.m_nPierceBlocks == 1) return 0;
  const int x = Trunc(m_dX), y = Trunc(m_dY);
  if (m_nWidth > 32) {
    for (int ox = 0;; ox += 32) {
      // Sampling is capped at the last pixel: a width of 40 tests offsets 0, 32 and 39, and >> 5
      // turns pixels into 32-pixel cells.
      const int px = ox < m_nWidth - 1 ? ox : m_nWidth - 1;
      for (int oy = 0;; oy += 32) {
        const int py = oy < m_nHeight - 1 ? oy : m_nHeight - 1;
        if (CellHits((x + px) >> 5, (y + py) >> 5, m_nFaction)) return 1;
        if (py >= m_nHeight - 1) break;
      }
      if (px >= m_nWidth - 1) break;
    }
    return 0;
  }
  const int columns[2] = {m_anCell[kLeft], m_anCell[kRight]};
  const int rows[2] = {m_anCell[kTop], m_anCell[kBottom]};
  for (int column : columns) {
    for (int row : rows) {
      if (CellHits(column, row, m_nFaction)) return 1;
    }
  }
  return 0;
}

void cShotObject::Draw(DDSURFACEDATA* target) {
  cPlayGlobals& g = PlayGlobals();
  if (m_bHidden || g.pCanvas == nullptr) return;
  cCharaCanvas& canvas = *g.pCanvas;
  const bool scaled = m_dScale > 1;
  const bool videoStretch = g.bDirect3D && g.bVideoStretch;
  // Screen position is the field position less the graphic box offset and the scroll.
  const int x = Trunc(m_dX) - m_anGraphicBox[0] - Trunc(PlayField().X().m_dPos);
  const int y = Trunc(m_dY) - m_anGraphicBox[1] - Trunc(PlayField().Y().m_dPos);
  const int w = m_anGraphicBox[2], h = m_anGraphicBox[3];
  if (m_bTravelling) {
    const int frame = m_Animator.Update();
    // With video stretch on, a scaled shot uses the unscaled sheet and StretchBlt enlarges it; a
    // sheet index outside the surface table draws nothing.
    const int sheet = ShotSheetIndex(m_bFacingRight + 20, scaled && !videoStretch ? 1 : 0, 1);
    if (sheet < 0 || static_cast<size_t>(sheet) >= g.surfaceTable.size()) return;
    DDSURFACEDATA* surface = g.surfaceTable[static_cast<size_t>(sheet)];
    // Each sheet row holds 30 graphics, each with two 16-pixel frames side by side: graphic 65 on
    // frame 1 reads column (1 + 2 × 2) × 16 = 80 and row 5 × 16 = 80.
    const int sx = (frame + (m_nGraphic / 30) * 2) * 16, sy = (m_nGraphic % 30) * 16;
    if (scaled) {
      canvas.StretchBlt(target, x, y, w, h, surface, sx, sy, 16, 16, 1);
    } else {
      canvas.BltFast(target, x, y, 16, 16, surface, sx, sy, 1);
    }
    return;
  }
  cGameScene* scene = CurrentGameScene();
  const int type = m_Shot.m_nMoveType;
  if (scene == nullptr || type < 0 || static_cast<size_t>(type) >= scene->m_vSwordSurfaces.size()) {
    return;
  }
  const cEdSwordFrame& frame = Database().m_vSwordType[type].m_vFrame[m_nSwordFrame];
  // Each sword type has four surfaces: 0 or 1 by facing, plus 2 for the pre-scaled pair when
  // scaled without video stretch.
  DDSURFACEDATA* surface =
      scene->m_vSwordSurfaces[static_cast<size_t>(type)][(m_bFacingRight ? 1 : 0) +
                                                          (scaled && !videoStretch ? 2 : 0)];
  if (scaled) {
    canvas.StretchBlt(target, x, y, w, h, surface, frame.m_nSrcX, frame.m_nSrcY,
                      m_nBaseWidth, m_nBaseHeight, 1);
  } else {
    canvas.BltFast(target, x, y, w, h, surface, frame.m_nSrcX, frame.m_nSrcY, 1);
  }
}
