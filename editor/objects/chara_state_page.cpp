/*
 * Builds page "2" of the character data window and draws its two preview canvases. The constructor
 * binds each display and state field of m_Record to a control, adds the step and pick buttons, and
 * hooks the handlers that redraw when a choice changes. Rules reads the source and control from
 * m_Record and the graphic kind, mark mode and sight from the controls, so CharaStatePageRules
 * decides the enables from choices not yet applied. Redraw draws a copy of m_Record patched with
 * the values the controls show now. PrepareShow sets the graphic number and frame limits from the
 * record's stored graphic kind.
 */
#include "editor/controls/value_helpers.h"
#include "editor/objects/chara_pages.h"
#include "editor/shell/object_graphic.h"
#include "project/block.h"
#include "project/data_paths.h"
#include "project/database.h"

// The page edits the record that m_lpEditChara of the stage edit state points at. The two name
// lists are filled before AddRows because the combo rows below keep pointers to them.
cCharaStatePage::cCharaStatePage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation)
    : cDataPage<cEdChara>(IDD_CHARA_STATE_PAGE, 1, sheet, StageEditState().m_lpEditChara,
                          navigation) {
  // Animation sets numbered from 1 in two digits; character effects after "なし" in three.
  MakeNameList(m_vAnimSetRows, Database().m_vAnimeSet, nullptr, 0, 2, 1);
  MakeNameList(m_vCharaEffectRows, Database().m_vCharaEffect, "なし", 0, 3, 0);
  // The inherit tick rows come from Inherit(), which for this page is CharaStateInheritTable.
  AddInheritRows();
  // Each row ties a control to a member of the record, with an edit's limits and spin. Examples: Z
  // runs 0 to 7, the mark cell 0 to 119 and the sight range 0 to 40. The graphic number and frame
  // limits set here are replaced by SetKindRanges whenever a graphic kind is applied.
  AddRows({
      ComboRow<cEdChara, int8_t>(IDC_GRAPHIC_KIND, &cEdChara::m_nGraphicKind, GraphicSourceNames,
                                 0),
      EditRow<cEdChara, int16_t>(IDC_GRAPHIC_NO, &cEdChara::m_nGraphicNo, 1, 999,
                                 IDC_GRAPHIC_NO_SPIN),
      EditRow<cEdChara, int16_t>(IDC_FRAME, &cEdChara::m_nGraphicOffset, -999, 999,
                                 IDC_FRAME_SPIN),
      ComboRow<cEdChara, int16_t>(IDC_CHARA_ANIM_SET, &cEdChara::m_nAnimSet, nullptr, 0,
                                  &m_vAnimSetRows),
      EditRow<cEdChara, int8_t>(IDC_CHARA_Z, &cEdChara::m_nZ, 0, 7, IDC_CHARA_Z_SPIN),
      ComboRow<cEdChara, uint8_t>(IDC_TRANSPARENT, &cEdChara::m_bTransparent, OffOnNames, 0),
      ComboRow<cEdChara, int16_t>(IDC_CHARA_START_EFFECT, &cEdChara::m_nStartCharaEffect, nullptr,
                                  0, &m_vCharaEffectRows),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_START_MODE, &cEdChara::m_nStartEffectMode,
                                 EffectModeNames, 0),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_START_LOOP, &cEdChara::m_bStartEffectLoop),
      ComboRow<cEdChara, int16_t>(IDC_CHARA_DEATH_EFFECT, &cEdChara::m_nDeathCharaEffect, nullptr,
                                  0, &m_vCharaEffectRows),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_DEATH_MODE, &cEdChara::m_nDeathEffectMode,
                                 EffectModeNames, 0),
      ComboRow<cEdChara, int8_t>(IDC_MARK_MODE, &cEdChara::m_nMarkMode, MarkModeNames, 0),
      EditRow<cEdChara, int16_t>(IDC_MARK_CELL, &cEdChara::m_nMarkCell, 0, 119,
                                 IDC_MARK_CELL_SPIN),
      CheckRow<cEdChara, int8_t>(IDC_CHARA_FIX_DIRECTION, &cEdChara::m_bFixDirection),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_FLY, &cEdChara::m_nFly, FlightNames, 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_INVINCIBLE, &cEdChara::m_nInvincible, InvincibleNames,
                                 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_INVINCIBLE_EFFECT, &cEdChara::m_nInvincibleEffect,
                                 ColorNames, 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_BLOCK, &cEdChara::m_bBlock, BlockCharaNames, 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_GIANT, &cEdChara::m_nGiant, ScaleNames, 1),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_SCROLL_SYNC, &cEdChara::m_bScrollSync),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_SIGHT, &cEdChara::m_nSight, SightNames, 0),
      EditRow<cEdChara, int8_t>(IDC_CHARA_SIGHT_RANGE, &cEdChara::m_nSightRange, 0, 40,
                                IDC_CHARA_SIGHT_RANGE_SPIN),
  });
  // AddGraphicHandlers hooks the clicks of the two pick buttons.
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY, IDC_GRAPHIC_PICK, IDC_MARK_PICK}) {
    AddButton(id);
  }
  // Redraw draws to m_Picture2 as well as to m_Picture.
  m_bHasPicture2 = true;

  AddStepHandlers();
  // The true matches PrepareShow's SetKindRanges call, so the number and frame limits follow the
  // same rule when the page is shown and when the kind changes.
  AddGraphicHandlers(true);
  // Redraw copies these three choices into the preview character, so a new selection is drawn at
  // once.
  for (uint16_t id : {IDC_CHARA_FLY, IDC_CHARA_INVINCIBLE, IDC_CHARA_BLOCK}) {
    AddHandler(kControlSelection, id, [this] { Redraw(); });
  }
  // The handler does nothing itself. The enables that depend on the sight choice come from Rules,
  // which OnCommand's UpdateEnables applies after every command once the page is initialised.
  AddHandler(kControlSelection, IDC_CHARA_SIGHT, [] {});
}

// Uses the stored kind, with the offset form of the rule, as the edits are first limited.
void cCharaStatePage::PrepareShow() { SetKindRanges(m_Record.m_nGraphicKind, true); }

// The ticks, the graphic kind, the mark mode and the sight are read from the controls, so the
// enables follow unapplied choices. The inherit source and the control are taken from the record
// itself.
cEnableRules cCharaStatePage::Rules() const {
  CharaStateShown shown;
  shown.recordSource = m_Record.m_nInheritPalette;
  shown.ticked = ShownTicks();
  shown.control = m_Record.m_nControl;
  shown.graphicKind = ShownPos(IDC_GRAPHIC_KIND);
  shown.exclusiveCount = ExclusiveCount();
  shown.markMode = ShownPos(IDC_MARK_MODE);
  shown.sight = ShownPos(IDC_CHARA_SIGHT);
  shown.entryCount = EntryCount();
  return CharaStatePageRules(shown);
}

// The character with the values these controls show now, before they are applied.
void cCharaStatePage::Redraw() {
  // This also covers the handlers that OnInitDialog runs before it sets m_bInitialised, so they
  // draw nothing during initialisation.
  if (!m_bInitialised || !m_hWnd) return;
  // Every field not overwritten below keeps the record's stored value, so the preview mixes stored
  // and shown values.
  cEdChara shown = m_Record;
  // ShownPos returns CB_GETCURSEL's index, -1 when nothing is selected, and that -1 goes into the
  // copy as it is.
  shown.m_nGraphicKind = static_cast<int8_t>(ShownPos(IDC_GRAPHIC_KIND));
  shown.m_nGraphicNo = ShownValue<int16_t>(IDC_GRAPHIC_NO);
  shown.m_nGraphicOffset = ShownValue<int16_t>(IDC_FRAME);
  shown.m_nAnimSet = static_cast<int16_t>(ShownPos(IDC_CHARA_ANIM_SET));
  shown.m_nFly = static_cast<int8_t>(ShownPos(IDC_CHARA_FLY));
  shown.m_nInvincible = static_cast<int8_t>(ShownPos(IDC_CHARA_INVINCIBLE));
  shown.m_bBlock = static_cast<int8_t>(ShownPos(IDC_CHARA_BLOCK));
  shown.m_nMarkMode = static_cast<int8_t>(ShownPos(IDC_MARK_MODE));
  shown.m_nMarkCell = ShownValue<int16_t>(IDC_MARK_CELL);
  // Both canvases get the same picture: the back buffer is cleared to 0, the character is drawn at
  // 0,0, and then Blt puts it on screen.
  for (cgCanvas* canvas : {&m_Picture, &m_Picture2}) {
    canvas->m_Ctrl.m_Back.Clear(0);
    DrawCharaGraphic(canvas->m_Ctrl.m_Back, 0, 0, shown, 0);
    canvas->m_Ctrl.Blt();
  }
}
