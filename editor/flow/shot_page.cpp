/*
 * Builds the shot command page. The constructor fills the effect names and the item rows for the
 * stored item source. Table binds the time group, the shot's own fields, the animation and sound
 * group and the palette rows. UpdateView reads the ticks on the window, lets ShotEnablesOf decide
 * which dependent controls are enabled, and refills the item entry combo. The formation and
 * move-type groups relabel their parameters when their combos change. MessageProc redraws a
 * 16-pixel preview of the chosen graphic cell on each message it passes on.
 */
#include "editor/flow/shot_page.h"

#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/name_rows.h"
#include "editor/flow/palette_source_combos.h"
#include "editor/flow/shot_page_rc.h"
#include "editor/flow/shot_rules.h"
#include "editor/objects/graphic_cell.h"
#include "editor/objects/graphic_cell_dlg.h"
#include "editor/shell/picture_slots.h"
#include "project/chara.h"
#include "project/database.h"
#include "project/item.h"
#include "project/move_shot.h"

namespace {

CommandNewRow ShotNewRow() {
  CommandNewRow row;
  // A new shot has a tenths value of 1 and needs a shot record. Its defaults include graphic 1,
  // speed 20, power 1, depth 3, block piercing, and animation, sound and effect all set to 1.
  row.tenths = 1;
  row.needsShot = true;
  row.values = {NewValue(ShotField(&cEdShot::m_nGraphicNo), 1),
                NewValue(ShotField(&cEdShot::m_nSpeed), 20),
                NewValue(ShotField(&cEdShot::m_nPower), 1),
                NewValue(ShotField(&cEdShot::m_nPierceBlocks), 1),
                NewValue(ShotField(&cEdShot::m_nZ), 3),
                NewValue(MemberOf(&cEdCommand::m_nAnime), 1),
                NewValue(MemberOf(&cEdCommand::m_nSound), 1),
                NewValue(ShotField(&cEdShot::m_nEffect), 1)};
  return row;
}

// A parameter of one of the relabelled groups.
auto FormationParamAt(int index) {
  // The accessor returns a reference into the command's shot record, so edits go straight into its
  // formation parameters.
  return [index](cEdCommand& command) -> int16_t& {
    return command.GetShot()->m_anFormationParam[index];
  };
}
auto MoveParamAt(int index) {
  return [index](cEdCommand& command) -> int16_t& {
    // This does the same for the move parameters.
    return command.GetShot()->m_anMoveParam[index];
  };
}

// The preview canvas is this many pixels on each side.
constexpr int kPreviewSize = 16;

}  // namespace

cShotPage::cShotPage(const CommandPageArgs& args)
    : cCommandPage(IDD_SHOT, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, ShotNewRow()),
      m_Formation(FormationGroup(true)),
      m_MoveType(ShotMoveGroup()) {
  // The effect rows come from the database's effect list with the "none" option included.
  NameRows(m_vEffectNames, Database().m_vEffect, kNamesWithNone);
  // The stored item source is read only when there is a record. Otherwise source 0, "なし" in this
  // form, is used.
  const cEdShot* shot = m_Context.record ? Command().GetShot() : nullptr;
  // The rows are filled before Table binds them by pointer, so the entry combo starts with the
  // list of the stored source.
  PaletteSourceRows<cEdItem>(m_vItemNames, kShotItemSource, shot ? shot->m_nItemPalette : 0);
  m_Preview.InitBinding(IDC_SHOT_PREVIEW, kPreviewSize, kPreviewSize);
  m_Pick.InitBinding(IDC_SHOT_PICK);
}

CommandTable cShotPage::Table() {
  using R = cEdCommand;
  using S = cEdShot;
  // The time rows come first, and the shot's rows are appended after them.
  CommandTable table = TimeGroup();
  // The formation and move parameter edits all share the range 0 to 999, whatever the chosen type.
  // The relabelling groups only change what their labels say.
  AppendRows(table, {
      EditRowAt<R>(IDC_SHOT_GRAPHIC, ShotField(&S::m_nGraphicNo), 1, 120, IDC_SHOT_GRAPHIC_SPIN),
      CheckRowAt<R>(IDC_SHOT_TRANSPARENT, ShotField(&S::m_bTransparent)),
      EditRowAt<R>(IDC_SHOT_Z, ShotField(&S::m_nZ), 0, 7, IDC_SHOT_Z_SPIN),
      ComboRowAt<R>(IDC_SHOT_FORMATION, ShotField(&S::m_nFormation), FormationNames, 0),
      EditRowAt<R>(IDC_SHOT_FORMATION_P1, FormationParamAt(0), 0, 999, IDC_SHOT_FORMATION_P1_SPIN),
      EditRowAt<R>(IDC_SHOT_FORMATION_P2, FormationParamAt(1), 0, 999, IDC_SHOT_FORMATION_P2_SPIN),
      EditRowAt<R>(IDC_SHOT_FORMATION_P3, FormationParamAt(2), 0, 999, IDC_SHOT_FORMATION_P3_SPIN),
      ComboRowAt<R>(IDC_SHOT_TARGET, ShotField(&S::m_nAimTarget), AimTargetNames, 0),
      EditRowAt<R>(IDC_SHOT_COUNT, ShotField(&S::m_nCount), 1, 127, IDC_SHOT_COUNT_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONES, ShotField(&S::m_nClones), 0, 20, IDC_SHOT_CLONES_SPIN),
      ComboRowAt<R>(IDC_SHOT_DIRECTION, ShotField(&S::m_nDirection), DirectionNames, 0),
      CheckRowAt<R>(IDC_SHOT_AIM, ShotField(&S::m_bAimAtTarget)),
      EditRowAt<R>(IDC_SHOT_ANGLE, ShotField(&S::m_nAngleOffset), -7200, 7200,
                   IDC_SHOT_ANGLE_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_ANGLE, ShotField(&S::m_nAngleOffsetPerClone), -7200, 7200,
                   IDC_SHOT_CLONE_ANGLE_SPIN),
      CheckRowAt<R>(IDC_SHOT_MIRROR_ROTATION, ShotField(&S::m_bMirrorRotation)),
      EditRowAt<R>(IDC_SHOT_SPREAD, ShotField(&S::m_nSpread), 0, 180, IDC_SHOT_SPREAD_SPIN),
      CheckRowAt<R>(IDC_SHOT_SHIFT_BY_ANGLE, ShotField(&S::m_bAngleMovesOrigin)),
      EditRowAt<R>(IDC_SHOT_X, ShotField(&S::m_nOriginX), -640, 640, IDC_SHOT_X_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_X, ShotField(&S::m_nOriginXPerClone), -640, 640,
                   IDC_SHOT_CLONE_X_SPIN),
      CheckRowAt<R>(IDC_SHOT_FLIP_X, ShotField(&S::m_bFlipOriginX)),
      EditRowAt<R>(IDC_SHOT_Y, ShotField(&S::m_nOriginY), -640, 640, IDC_SHOT_Y_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_Y, ShotField(&S::m_nOriginYPerClone), -640, 640,
                   IDC_SHOT_CLONE_Y_SPIN),
      CheckRowAt<R>(IDC_SHOT_FLIP_Y, ShotField(&S::m_bFlipOriginY)),
  });
  // The shared group adds the animation, sound and offscreen rows between the shot's two blocks.
  AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
  // The last two rows are the item palette source and entry. The entry combo reads m_vItemNames
  // through a pointer, so UpdateView's refills reach it. The source combo's items are fixed by the
  // edit source at the time Table runs.
  AppendRows(table, {
      EditRowAt<R>(IDC_SHOT_FORCE, ShotField(&S::m_nFaction), 0, 7, IDC_SHOT_FORCE_SPIN),
      CheckRowAt<R>(IDC_SHOT_SAME_FORCE, ShotField(&S::m_bSameFaction)),
      ComboRowAt<R>(IDC_SHOT_GIANT, ShotField(&S::m_nGiant), ScaleNames, 1),
      ComboRowAt<R>(IDC_SHOT_MOVE_TYPE, ShotField(&S::m_nMoveType), ShotMoveNames, 0),
      EditRowAt<R>(IDC_SHOT_MOVE_P1, MoveParamAt(0), 0, 999, IDC_SHOT_MOVE_P1_SPIN),
      EditRowAt<R>(IDC_SHOT_MOVE_P2, MoveParamAt(1), 0, 999, IDC_SHOT_MOVE_P2_SPIN),
      EditRowAt<R>(IDC_SHOT_MOVE_P3, MoveParamAt(2), 0, 999, IDC_SHOT_MOVE_P3_SPIN),
      CheckRowAt<R>(IDC_SHOT_SCROLL_SYNC, ShotField(&S::m_bScrollSync)),
      EditRowAt<R>(IDC_SHOT_SPEED, ShotField(&S::m_nSpeed), -200, 200, IDC_SHOT_SPEED_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_SPEED, ShotField(&S::m_nSpeedPerClone), -200, 200,
                   IDC_SHOT_CLONE_SPEED_SPIN),
      CheckRowAt<R>(IDC_SHOT_ACCEL_ON, ShotField(&S::m_bAccelOn)),
      EditRowAt<R>(IDC_SHOT_ACCEL, ShotField(&S::m_nAccel), -200, 200, IDC_SHOT_ACCEL_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_ACCEL, ShotField(&S::m_nAccelPerClone), -200, 200,
                   IDC_SHOT_CLONE_ACCEL_SPIN),
      CheckRowAt<R>(IDC_SHOT_RANGE_ON, ShotField(&S::m_bRangeOn)),
      EditRowAt<R>(IDC_SHOT_RANGE, ShotField(&S::m_nRange), 0, 64, IDC_SHOT_RANGE_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_RANGE, ShotField(&S::m_nRangePerClone), -40, 40,
                   IDC_SHOT_CLONE_RANGE_SPIN),
      CheckRowAt<R>(IDC_SHOT_KEEP_AT_END, ShotField(&S::m_bNoVanishAtEnd)),
      CheckRowAt<R>(IDC_SHOT_LIFE_ON, ShotField(&S::m_bLifeOn)),
      EditRowAt<R>(IDC_SHOT_LIFE, ShotField(&S::m_nLife), 1, 999, IDC_SHOT_LIFE_SPIN),
      EditRowAt<R>(IDC_SHOT_CLONE_LIFE, ShotField(&S::m_nLifePerClone), -99, 99,
                   IDC_SHOT_CLONE_LIFE_SPIN),
      CheckRowAt<R>(IDC_SHOT_VANISH_ON_SHOT, ShotField(&S::m_nVanishOnShot)),
      EditRowAt<R>(IDC_SHOT_VANISH_VALUE, ShotField(&S::m_nVanishValue), 1, 9,
                   IDC_SHOT_VANISH_VALUE_SPIN),
      CheckRowAt<R>(IDC_SHOT_PIERCE_BLOCKS, ShotField(&S::m_nPierceBlocks)),
      CheckRowAt<R>(IDC_SHOT_PIERCE_CHARAS, ShotField(&S::m_nPierceCharas)),
      CheckRowAt<R>(IDC_SHOT_PIERCE_BLOCK_CHARAS, ShotField(&S::m_nPierceBlockCharas)),
      EditRowAt<R>(IDC_SHOT_POWER, ShotField(&S::m_nPower), -999999, 999999, IDC_SHOT_POWER_SPIN),
      EditRowAt<R>(IDC_SHOT_IMPACT, ShotField(&S::m_nImpact), -20, 20, IDC_SHOT_IMPACT_SPIN),
      ComboRowAt<R>(IDC_SHOT_EFFECT, ShotField(&S::m_nEffect), nullptr, 0, &m_vEffectNames),
      PaletteSourceRow<R>(kShotItemSource, ShotField(&S::m_nItemPalette)),
      PaletteEntryRow<R>(kShotItemSource, ShotField(&S::m_nItemIndex), &m_vItemNames),
  });
  return table;
}

std::vector<uint16_t> cShotPage::BoundIds() {
  std::vector<uint16_t> ids = TableIds(Table());
  // The pick button, the preview and the six labels are not table rows, so their ids are added
  // here.
  ids.insert(ids.end(), {IDC_SHOT_PICK, IDC_SHOT_PREVIEW, IDC_SHOT_LABEL_1, IDC_SHOT_LABEL_2,
                         IDC_SHOT_LABEL_3, IDC_SHOT_LABEL_4, IDC_SHOT_LABEL_5,
                         IDC_SHOT_LABEL_6});
  return ids;
}

void cShotPage::AttachOwn() {
  AttachControl(this, m_Preview);
  AttachControl(this, m_Pick);
}

void cShotPage::InitView() {
  // The first update runs before the groups are applied. The group application happens here once,
  // because OwnCommand applies the groups only after m_bInitialised.
  UpdateView();
  ApplyFormation();
  ApplyShotMoveType();
}

void cShotPage::UpdateView() {
  HWND page = m_hWnd;
  // The ticks are read from the window rather than from the record, so the enables follow changes
  // that are not yet stored.
  auto ticked = [page](int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; };
  ShotShown shown;
  shown.sameForce = ticked(IDC_SHOT_SAME_FORCE);
  shown.accelOn = ticked(IDC_SHOT_ACCEL_ON);
  shown.rangeOn = ticked(IDC_SHOT_RANGE_ON);
  shown.lifeOn = ticked(IDC_SHOT_LIFE_ON);
  shown.vanishOnShot = ticked(IDC_SHOT_VANISH_ON_SHOT);
  // The item source is the shown combo's data, or -1 when the combo is missing.
  shown.itemSource = PaletteSourceShown<int8_t>(m_Bound, kShotItemSource);
  const ShotEnables enables = ShotEnablesOf(shown);
  auto enable = [this](std::initializer_list<unsigned> ids, bool on) {
    for (unsigned id : ids) {
      // Controls that are not bound are skipped.
      if (cControl* control = m_Bound.Find(id)) control->Enable(on ? 1 : 0);
    }
  };
  enable({IDC_SHOT_FORCE}, enables.force);
  enable({IDC_SHOT_ACCEL, IDC_SHOT_CLONE_ACCEL}, enables.accel);
  enable({IDC_SHOT_RANGE, IDC_SHOT_CLONE_RANGE, IDC_SHOT_KEEP_AT_END}, enables.range);
  enable({IDC_SHOT_LIFE, IDC_SHOT_CLONE_LIFE}, enables.life);
  enable({IDC_SHOT_VANISH_VALUE}, enables.vanish);
  // The refill comes last. It disables the entry combo for a source that names no palette and
  // keeps its stored value.
  RefillPaletteEntries<cEdItem, int8_t, int16_t>(m_Bound, kShotItemSource, m_vItemNames);
}

void cShotPage::ApplyFormation() { m_Formation.Apply(m_hWnd, m_Bound); }

void cShotPage::ApplyShotMoveType() { m_MoveType.Apply(m_hWnd, m_Bound); }

bool cShotPage::OwnCommand(WORD id, WORD code) {
  switch (id) {
    case IDC_SHOT_FORMATION:
      // Changes that arrive before initialisation are ignored, because InitView applies both
      // groups.
      if (m_bInitialised) ApplyFormation();
      return true;
    case IDC_SHOT_MOVE_TYPE:
      if (m_bInitialised) ApplyShotMoveType();
      return true;
    case IDC_SHOT_PICK:
      // The pick button opens the cell picker only on a click, but its id is always reported as
      // handled.
      if (code == BN_CLICKED) PickGraphic();
      return true;
    default:
      return false;
  }
}

void cShotPage::PickGraphic() {
  auto* graphic = BoundAt<cEditVal<int16_t>>(IDC_SHOT_GRAPHIC);
  if (!graphic) return;
  // The picker starts from the cell now typed, not from the stored one.
  int16_t cell = graphic->TextToValue();
  // The edit brings the chosen cell into 1 to 120 (cell 0 shows as 1); the record is
  // written only on OK.
  if (PickGraphicCell(&cell, kPickShots, this, &m_Pick.m_Ctrl)) graphic->SetValue(cell);
}

LRESULT cShotPage::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handles the message first, and its result is returned unless the preview's draw
  // request is answered below.
  const LRESULT result = cCommandPage::MessageProc(wnd, message, wParam, lParam);
  // No drawing is done while the window is being destroyed.
  if (message == WM_DESTROY || message == WM_NCDESTROY) return result;
  DrawShotPreview();
  // The preview control paints itself by asking the page (owner-drawn): it shows the
  // picture drawn last.
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // The preview's draw request is answered only after initialisation. Before that, the base result
  // is returned.
  if (message == WM_DRAWITEM && wParam == IDC_SHOT_PREVIEW && item && m_bInitialised) {
    const cCanvas& canvas = m_Preview.m_Ctrl;
    // With no back buffer, nothing is copied, but TRUE is still returned.
    if (canvas.m_Back.m_hDC) {
      cDibDC::Blt(item->hDC, 0, 0, canvas.m_nWidth, canvas.m_nHeight, canvas.m_Back, 0, 0, true);
    }
    return TRUE;
  }
  return result;
}

void cShotPage::DrawShotPreview() {
  cCanvas& canvas = m_Preview.m_Ctrl;
  // The preview draws nothing until the page is initialised and the canvas has both a window and a
  // back buffer.
  if (!m_bInitialised || !canvas.m_hWnd || !canvas.m_Back.m_hDC) return;
  auto* graphic = BoundAt<cEditVal<int16_t>>(IDC_SHOT_GRAPHIC);
  if (!graphic) return;
  // The back buffer is cleared to black first. With no shot sheet, or an empty part for the cell,
  // it stays black.
  canvas.m_Back.Clear(RGB(0, 0, 0));
  const cDibDC& sheet = PictureSlots().m_aSurface[kSlotShot];
  if (sheet.m_hDC) {
    const ShotCellPart part =
        ShotPreviewSource(graphic->TextToValue(), sheet.m_nWidth, sheet.m_nHeight);
    if (!part.Empty()) {
      canvas.m_Back.Blt(part.toX, part.toY, part.w, part.h, sheet, part.x, part.y, false);
    }
  }
  // The canvas is copied to the window even when it holds only the black fill.
  canvas.Blt();
}

std::vector<BindingTableInfo> ShotPageBindingTables() {
  // A page built with default arguments is used only to list its ids.
  std::vector<uint16_t> ids = cShotPage(CommandPageArgs()).BoundIds();
  // The shared canvas, OK and Cancel ids are added to the page's own ids.
  ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
  return {{IDD_SHOT, "ショット", ids}};
}
