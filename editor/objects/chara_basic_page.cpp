/*
 * Builds the first character page and the character sheet. GiveDefaultFlow gives a character one
 * flow if it has none; the basic page applies it to the character being edited before copying its
 * flows, and the flow page applies it to each record it shows. MakePages adds the basic page first
 * and hands its navigation vector to the state, ability and flow pages, so all four step through
 * the same entries. The sheet records itself in g_lpCharaSheet and clears the block and item sheet
 * pointers.
 */
#include <new>

#include "editor/objects/chara_pages.h"
#include "editor/shell/object_graphic.h"
#include "project/block.h"

void GiveDefaultFlow(cEdChara& chara) {
  // A list that already has flows is left unchanged, so calling this again is harmless.
  if (chara.m_vFlow.empty()) chara.m_vFlow.push_back(cEdFlow());
}

cCharaBasicPage::cCharaBasicPage(cDataSheet<cEdChara>* sheet)
    : cFirstDataPage<cEdChara>(IDD_CHARA_BASIC_PAGE, sheet, false) {
  // The character the window edits gets its default flow before any page copies it.
  if (cEdChara* edited = StageEditState().m_lpEditChara) {
    // Changes the edited character itself, then copies its flows into m_Record, so the page's
    // record starts with the same flows.
    GiveDefaultFlow(*edited);
    m_Record.m_vFlow = edited->m_vFlow;
  }
  AddSourceRows();
  AddInheritRows();
  // Faction runs 0..7, id 0..99 and clones 0..32. Each X and Y offset, including the per-clone
  // ones, runs -640..640.
  AddRows({
      TextRow<cEdChara>(IDC_NAME, &cEdChara::m_strName, 20, 1),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_CONTROL, &cEdChara::m_nControl, ControlNames, 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_PLAYER_NO, &cEdChara::m_nPlayerNo, PlayerNumberNames,
                                 0),
      EditRow<cEdChara, int8_t>(IDC_CHARA_FACTION, &cEdChara::m_nFaction, 0, 7,
                                IDC_CHARA_FACTION_SPIN),
      EditRow<cEdChara, int8_t>(IDC_CHARA_ID, &cEdChara::m_nCharaId, 0, 99, IDC_CHARA_ID_SPIN),
      ComboRow<cEdChara, int8_t>(IDC_JUDGE, &cEdChara::m_nJudgeType, ConditionModeNames, 0),
      CheckRow<cEdChara, uint8_t>(IDC_LATCH, &cEdChara::m_bLatch),
      CheckRow<cEdChara, int8_t>(IDC_CHARA_FACE_RIGHT, &cEdChara::m_bFaceRight),
      EditRow<cEdChara, int8_t>(IDC_CHARA_CLONES, &cEdChara::m_nCloneCount, 0, 32,
                                IDC_CHARA_CLONES_SPIN),
      EditRow<cEdChara, int16_t>(IDC_CHARA_OFFSET_X, &cEdChara::m_nOffsetX, -640, 640,
                                 IDC_CHARA_OFFSET_X_SPIN),
      EditRow<cEdChara, int16_t>(IDC_CHARA_OFFSET_X_CLONE, &cEdChara::m_nOffsetXPerClone, -640,
                                 640, IDC_CHARA_OFFSET_X_CLONE_SPIN),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_FLIP_X, &cEdChara::m_bFlipOffsetX),
      EditRow<cEdChara, int16_t>(IDC_CHARA_OFFSET_Y, &cEdChara::m_nOffsetY, -640, 640,
                                 IDC_CHARA_OFFSET_Y_SPIN),
      EditRow<cEdChara, int16_t>(IDC_CHARA_OFFSET_Y_CLONE, &cEdChara::m_nOffsetYPerClone, -640,
                                 640, IDC_CHARA_OFFSET_Y_CLONE_SPIN),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_FLIP_Y, &cEdChara::m_bFlipOffsetY),
  });
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY, IDC_CONDITION_INSERT, IDC_CONDITION_EDIT,
                      IDC_CONDITION_DELETE}) {
    AddButton(id);
  }

  AddStepHandlers();
  AddSourceHandlers();
  AddHandler(kControlSelection, IDC_CHARA_CONTROL, [] {});
  // Toggling the facing check redraws at once, so the picture turns before the change is stored.
  AddHandler(kControlCheck, IDC_CHARA_FACE_RIGHT, [this] { Redraw(); });
}

// The control is read from the combo as shown, so enabling follows a control change that is not
// yet stored.
cEnableRules cCharaBasicPage::Rules() const {
  CharaBasicShown shown;
  shown.editKind = EditKind();
  shown.inheritPalette = ShownPos(IDC_INHERIT_PALETTE);
  shown.ticked = ShownTicks();
  shown.control = ShownPos(IDC_CHARA_CONTROL);
  shown.entryCount = EntryCount();
  return CharaBasicPageRules(shown);
}

// The character as stored, turned as check 1052 shows it now.
void cCharaBasicPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  // Every other field is drawn as stored, so other unsaved edits do not show.
  cEdChara shown = m_Record;
  shown.m_bFaceRight = static_cast<int8_t>(ShownCheck(IDC_CHARA_FACE_RIGHT));
  m_Picture.m_Ctrl.m_Back.Clear(0);
  DrawCharaGraphic(m_Picture.m_Ctrl.m_Back, 0, 0, shown, 0);
  m_Picture.m_Ctrl.Blt();
}

// ---- the window ----

cCharaDataSheet::cCharaDataSheet(cDialog* parent, cWndManager* manager,
                                 DataSheetServices services)
    : cDataSheet<cEdChara>(parent, manager, std::move(services)) {
  // The last character, block or item sheet constructed is the only one of the three globals left
  // set.
  g_lpCharaSheet = this;
  g_lpBlockSheet = nullptr;
  g_lpItemSheet = nullptr;
}

cCharaDataSheet::~cCharaDataSheet() {
  // Cleared only if it still points to this sheet, so a later sheet's registration survives.
  if (g_lpCharaSheet == this) g_lpCharaSheet = nullptr;
}

bool cCharaDataSheet::MakePages() {
  auto* basic = new (std::nothrow) cCharaBasicPage(this);
  // If the basic page cannot be added, no other page is made. The && stops at the first later
  // failure, and the pages added before it stay added.
  if (!Add(basic)) return false;
  cVector<cEdChara>* navigation = basic->Navigation();
  return Add(new (std::nothrow) cCharaStatePage(this, navigation)) &&
         Add(new (std::nothrow) cCharaAbilityPage(this, navigation)) &&
         Add(new (std::nothrow) cCharaFlowPage(this, navigation));
}
