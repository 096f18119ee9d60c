// Drawing live characters through the play globals' canvas: the graphic with its effect,
// the dying display, the mark, the gauges, the drop item's icon and the sight mask.
#include <algorithm>

#include "game/play/chara_draw.h"
#include "game/play/quiet_canvas.h"
#include "game/play/play_globals.h"
#include "project/database.h"

namespace {

// Surface-table entries of the sheets: video memory first, then system memory.
enum : int {
  // Each character sheet takes two entries, plain then mirrored, so kCharaVideo to kShotVideo
  // holds 8 sheets; the shot sheet also has a plain and a mirrored entry.
  kBlockVideo = 2, kBlockSystem = 3,
  kCharaVideo = 4, kShotVideo = 20, kCharaSystem = 22, kShotSystem = 38,
  kItemVideo = 40, kItemSystem = 41, kItemMini = 42,
};

// The graphic kind of the character-exclusive sheets (one per database entry from 1).
constexpr int kGraphicCharaExc = 4;

// Whether anything can be drawn; the effects step either way.
cCharaCanvas* Canvas() { return PlayGlobals().pCanvas; }


// The colour and the operation are copied only when the tint is on; otherwise they keep
// cCharaTint's own defaults.
cCharaTint TintOf(const cGraphicChoice& choice) {
  cCharaTint tint;
  tint.bOn = choice.bTint;
  if (choice.bTint) {
    tint.dwColor = choice.dwTintColor;
    tint.nColorOp = choice.nTintOp;
  }
  return tint;
}

}  // namespace

// Asks for a reload of the character graphics when a character takes an exclusive sheet that the
// database has but whose first surface is not loaded. Slot 0 of the flags is for computer
// characters, slot 1 for the player.
void NoteGraphicChange(const cChara& chara) {
  cPlayGlobals& g = PlayGlobals();
  if (chara.m_Type.m_nGraphicKind != kGraphicCharaExc) return;
  const int sheet = chara.m_Type.m_nGraphicNo;
  if (sheet < 1 || sheet >= static_cast<int>(Database().m_vBmpCharaExc.size())) return;
  const size_t index = static_cast<size_t>(sheet);
  if (index < g.excSurfaces.size() && g.excSurfaces[index][0] != nullptr) return;
  g.abCharaGraphicsReload[chara.m_nComputer ? 0 : 1] = 1;
}

// Maps a choice to its surface: four surfaces per exclusive sheet, one shared-table entry for the
// other kinds. An unknown kind or an index past either table gives null.
DDSURFACEDATA* SheetSurface(const cGraphicChoice& choice, int mirrored) {
  const cPlayGlobals& g = PlayGlobals();
  const int video = choice.bVideoMemory;
  if (choice.nKind == kGraphicCharaExc) {
    const int sheet = choice.cell.nSheet;
    if (sheet < 0 || static_cast<size_t>(sheet) >= g.excSurfaces.size()) return nullptr;
    return g.excSurfaces[static_cast<size_t>(sheet)][(video ? 0 : 2) + (mirrored ? 1 : 0)];
  }
  int entry = 0;
  switch (choice.nKind) {
    case 0:
      entry = video ? kBlockVideo : kBlockSystem;
      break;
    case 1:
      // Example: sheet 3, mirrored, in video memory is entry 4 + 6 + 1 = 11.
      entry = (video ? kCharaVideo : kCharaSystem) + 2 * choice.cell.nSheet + (mirrored ? 1 : 0);
      break;
    case 2:
      entry = video ? kItemVideo : kItemSystem;
      break;
    case 3:
      entry = (video ? kShotVideo : kShotSystem) + (mirrored ? 1 : 0);
      break;
    default:
      return nullptr;
  }
  return entry < static_cast<int>(g.surfaceTable.size()) ? g.surfaceTable[static_cast<size_t>(entry)]
                                                        : nullptr;
}

// Draws any graphic as a 16 by 16 icon. Items come unscaled from the half-size sheet; the other
// kinds are shrunk from their 32-pixel cell times the multiplier.
void DrawGraphic(DDSURFACEDATA* target, int x, int y, int kind, int index, int frame) {
  cCharaCanvas* canvas = Canvas();
  if (canvas == nullptr) return;
  const cGraphicChoice choice = ChooseGraphic(0, kind, index, frame, 0, 0);
  if (kind == 2) {
    // The small item sheet holds the items at half size.
    const cPlayGlobals& g = PlayGlobals();
    if (g.surfaceTable.size() <= static_cast<size_t>(kItemMini)) return;
    canvas->BltFast(target, x, y, 16, 16, g.surfaceTable[kItemMini], choice.cell.x / 2,
                    choice.cell.y / 2, 1);
    return;
  }
  DDSURFACEDATA* sheet = SheetSurface(choice, choice.cell.bMirrored);
  if (sheet == nullptr) return;
  const int cell = 32 * choice.cell.nMultiplier;
  canvas->StretchBlt(target, x, y, 16, 16, sheet, choice.cell.x, choice.cell.y, cell, cell, 1);
}

// ---------------------------------------------------------------------------------------
// Characters

namespace {

// The graphic of a character for its current frame at its screen rectangle.
cCharaGraphic GraphicOf(const cChara& chara, int32_t frame) {
  cGraphicChoice row;
  // GraphicRow returns the row offset and sets only the tint of row, while ChooseGraphic gives the
  // cell, so the tint is copied across.
  const int32_t offset = chara.GraphicRow(row);
  cGraphicChoice choice = ChooseGraphic(1, chara.m_Type.m_nGraphicKind, chara.m_Type.m_nGraphicNo,
                                        offset, chara.m_bFacingRight, frame);
  choice.bTint = row.bTint;
  choice.dwTintColor = row.dwTintColor;
  choice.nTintOp = row.nTintOp;
  return MakeCharaGraphic(choice.cell, SheetSurface(choice, choice.cell.bMirrored),
                          SheetSurface(choice, !choice.cell.bMirrored),
                          chara.m_anScreenRect[cGameObject::kLeft],
                          chara.m_anScreenRect[cGameObject::kTop], chara.m_anGraphicBox[2],
                          chara.m_anGraphicBox[3], chara.Scale(), TintOf(choice));
}

// Runs the effect handler: draws when a canvas is there and draw is set, steps unless
// hold. The effect is cleared when it finishes.
int RunEffect(cChara& chara, DDSURFACEDATA* target, const cCharaGraphic& graphic, int hold,
              int draw) {
  // Stands in for a missing canvas so the effect still steps, with drawing off.
  static cQuietCanvas quiet;
  // The phase and blink state go in by value and are written back after the handler.
  cCharaEffectCounters counters{chara.m_nEffectPhase, chara.m_bBlink};
  cCharaCanvas* canvas = Canvas();
  const int finished = DrawCharaEffect(canvas ? *canvas : quiet, target, graphic, chara.m_Effect,
                                       counters, hold, canvas ? draw : 0);
  chara.m_nEffectPhase = counters.nPhase;
  chara.m_bBlink = counters.bBlinkHidden;
  if (finished) chara.StartEffect(0, 0, 0);
  return finished;
}

}  // namespace

int cChara::StepEffectOnly(int hold) { return RunEffect(*this, nullptr, cCharaGraphic(), hold, 0); }

// The frame is chosen first so the animations advance even while the character is hidden or
// transparent.
void cChara::Draw(DDSURFACEDATA* target, int hold) {
  const int32_t frame = ChooseFrame(hold);
  if (m_bHidden || m_Type.m_bTransparent) {
    StepEffectOnly(hold);
    return;
  }
  UpdateScreenRect();
  // A fixed position overrides the computed one and keeps the graphic width: fixed x 100 with a
  // box 32 wide gives left 100 and right 131.
  if (m_bFixedX) {
    m_anScreenRect[kLeft] = m_nFixedX;
    m_anScreenRect[kRight] = m_nFixedX + m_anGraphicBox[2] - 1;
  }
  if (m_bFixedY) {
    m_anScreenRect[kTop] = m_nFixedY;
    m_anScreenRect[kBottom] = m_nFixedY + m_anGraphicBox[3] - 1;
  }
  const cCharaGraphic graphic = GraphicOf(*this, frame);
  RunEffect(*this, target, graphic, hold, 1);
  cCharaCanvas* canvas = Canvas();
  if (canvas != nullptr && m_Type.m_nMarkMode == 1) {
    DrawCharaMark(*canvas, target, CharaDrawSurfaces().pMark, m_Type.m_nMarkCell, graphic.x,
                  graphic.y, graphic.w, graphic.h, Scale());
  }
}

// Returns 1 when done: a computer character once its death effect ends, the player only after a
// further frame rate's worth of unheld frames.
int cChara::DrawDying(DDSURFACEDATA* target, int hold) {
  const cCharaGraphic graphic = GraphicOf(*this, m_Animator.GetImage());
  if (m_nComputer) {
    if (m_nCharaEffect == 0) return 1;
    return RunEffect(*this, target, graphic, hold, 1);
  }
  // The player: its death effect, then one second more.
  if (m_nCharaEffect != 0) {
    RunEffect(*this, target, graphic, hold, 1);
    return 0;
  }
  if (!hold) ++m_nDeathFrames;
  // Example: at 60 frames per second, 1 comes once the count passes 60; held frames are not
  // counted.
  return m_nDeathFrames > PlayGlobals().nFrameRate ? 1 : 0;
}

void cChara::DrawHpGauge(DDSURFACEDATA* target) {
  if (cCharaCanvas* canvas = Canvas()) {
    // Gauge kind 0 is HP; the gauge sits at the screen rectangle and is as wide as the graphic
    // box.
    DrawCharaGauge(*canvas, target, CharaDrawSurfaces().pAccessory, m_HpGauge, 0, m_nHp,
                   m_Type.m_nHp, m_anScreenRect[kLeft], m_anScreenRect[kTop],
                   m_anGraphicBox[2], m_bDying);
  }
}

void cChara::DrawSpGauge(DDSURFACEDATA* target) {
  if (cCharaCanvas* canvas = Canvas()) {
    DrawCharaGauge(*canvas, target, CharaDrawSurfaces().pAccessory, m_SpGauge, 1, m_nSp,
                   m_Type.m_nSp, m_anScreenRect[kLeft], m_anScreenRect[kTop],
                   m_anGraphicBox[2], m_bDying);
  }
}

// With an item box of 32 by 32, the 16-pixel icon starts 8 left of the character's centre and 16
// above its top. A box size of 0 or less counts as 32.
void cComChara::DrawDropItemIcon(DDSURFACEDATA* target) {
  if (!StepDropItemIcon()) return;
  const int32_t w = m_DropItem.m_anGraphicBox[2] > 0 ? m_DropItem.m_anGraphicBox[2] : 32;
  const int32_t h = m_DropItem.m_anGraphicBox[3] > 0 ? m_DropItem.m_anGraphicBox[3] : 32;
  DrawGraphic(target, m_anScreenRect[kLeft] + m_anGraphicBox[2] / 2 - w / 4,
              m_anScreenRect[kTop] - h / 2, m_DropItem.m_Item.m_nGraphicKind,
              m_DropItem.m_Item.m_nGraphicNo, m_DropItem.m_nFrame);
}

// Puts the mask's centre on the character's centre, then clamps so the 640 by 480 window stays
// inside the mask. Example: mask 1280 wide, box 32, left 300 gives sx = 640 - 16 - 300 = 324.
void cPlayerChara::SightMaskSource(int32_t maskW, int32_t maskH, int32_t& sx,
                                   int32_t& sy) const {
  sx = maskW / 2 - m_anGraphicBox[2] / 2 - m_anScreenRect[kLeft];
  if (m_Type.m_nSight == 2 || m_Type.m_nSight == 4) {
    // Sight modes 2 and 4 move the window along the facing direction by half the box width minus
    // the sight radius.
    sx += DirSign() * (m_anGraphicBox[2] / 2 - static_cast<int32_t>(m_dSightRadius));
  }
  sy = maskH / 2 - m_anGraphicBox[3] / 2 - m_anScreenRect[kTop];
  sx = std::max(0, std::min(sx, maskW - 640));
  sy = std::max(0, std::min(sy, maskH - 480));
}

void cPlayerChara::DrawSightMask(DDSURFACEDATA* target) {
  const cPlayGlobals& g = PlayGlobals();
  // Sight 0 draws nothing, as does a missing mask or canvas.
  if (m_Type.m_nSight == 0 || g.pSightMask == nullptr || g.pCanvas == nullptr) return;
  int32_t sx = 0, sy = 0;
  SightMaskSource(g.nSightMaskW, g.nSightMaskH, sx, sy);
  g.pCanvas->BltFast(target, 0, 0, 640, 480, g.pSightMask, sx, sy, 1);
}
