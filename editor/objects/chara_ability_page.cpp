/*
 * Builds the character ability page, whose rows bind HP, SP, body contact, defence, the action
 * range and judgement, the group and the score to cEdChara fields. The effect combo takes its
 * names from the database's effect list. OnActRange may untick the group check. Four template
 * controls with no binding are added to ControlIds and hidden in InitBegin. Rules combines stored
 * values (inheritance source, control) with shown ones to decide what is enabled.
 */
#include "editor/controls/value_helpers.h"
#include "editor/objects/chara_pages.h"
#include "editor/shell/object_graphic.h"
#include "project/database.h"

namespace {

// The check whose group is the action range with its judgement.
constexpr uint16_t kInheritRangeCheck = 1033;

}  // namespace

// Takes the basic page's navigation vector, so stepping moves through the same entries on every
// page. The edited record comes from StageEditState.
cCharaAbilityPage::cCharaAbilityPage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation)
    : cDataPage<cEdChara>(IDD_CHARA_ABILITY_PAGE, 2, sheet, StageEditState().m_lpEditChara,
                          navigation) {
  // Effects after "なし", numbered in two digits.
  MakeNameList(m_vEffectRows, Database().m_vEffect, "なし", 0, 2, 0);
  AddInheritRows();
  // The body effect combo has no fixed name table and lists m_vEffectRows instead. HP starts at 1,
  // while SP and defence may be 0.
  AddRows({
      EditRow<cEdChara, int32_t>(IDC_CHARA_HP, &cEdChara::m_nHp, 1, 999999, IDC_CHARA_HP_SPIN),
      EditRow<cEdChara, int32_t>(IDC_CHARA_SP, &cEdChara::m_nSp, 0, 999999, IDC_CHARA_SP_SPIN),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_BODY_RANGE, &cEdChara::m_nBodyHitRange,
                                 ContactAreaNames, 0),
      EditRow<cEdChara, int32_t>(IDC_CHARA_BODY_POWER, &cEdChara::m_nBodyPower, -999999, 999999,
                                 IDC_CHARA_BODY_POWER_SPIN),
      EditRow<cEdChara, int8_t>(IDC_CHARA_BODY_IMPACT, &cEdChara::m_nBodyImpact, -20, 20,
                                IDC_CHARA_BODY_IMPACT_SPIN),
      ComboRow<cEdChara, int16_t>(IDC_CHARA_BODY_EFFECT, &cEdChara::m_nBodyEffect, nullptr, 0,
                                  &m_vEffectRows),
      EditRow<cEdChara, int32_t>(IDC_CHARA_DEFENSE, &cEdChara::m_nDefense, 0, 999999,
                                 IDC_CHARA_DEFENSE_SPIN),
      EditRow<cEdChara, int8_t>(IDC_CHARA_IMPACT_RESIST, &cEdChara::m_nImpactResist, 0, 20,
                                IDC_CHARA_IMPACT_RESIST_SPIN),
      EditRow<cEdChara, int16_t>(IDC_CHARA_STOP_EASE, &cEdChara::m_nStopEase, 0, 200,
                                 IDC_CHARA_STOP_EASE_SPIN),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_ACT_RANGE, &cEdChara::m_nActRange, ActionRangeNames,
                                 0),
      ComboRow<cEdChara, int8_t>(IDC_CHARA_ACT_JUDGE, &cEdChara::m_nActJudge, ActionJudgeNames,
                                 0),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_GROUP, &cEdChara::m_bGroup),
      EditRow<cEdChara, int16_t>(IDC_CHARA_GROUP_NO, &cEdChara::m_nGroupNo, 0, 59,
                                 IDC_CHARA_GROUP_NO_SPIN),
      EditRow<cEdChara, int32_t>(IDC_CHARA_SCORE, &cEdChara::m_nScore, -999999, 999999,
                                 IDC_CHARA_SCORE_SPIN),
      CheckRow<cEdChara, uint8_t>(IDC_CHARA_TAKE_ITEM, &cEdChara::m_bTakeItem),
  });
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY}) AddButton(id);

  AddStepHandlers();
  AddHandler(kControlSelection, IDC_CHARA_ACT_RANGE, [this] { OnActRange(); });
  AddHandler(kControlCheck, IDC_CHARA_GROUP, [] {});
}

// The four hidden controls join the base list even though no row binds them.
std::vector<uint16_t> cCharaAbilityPage::ControlIds() const {
  std::vector<uint16_t> ids = cDataPage<cEdChara>::ControlIds();
  for (uint16_t id : {IDC_CHARA_EX, IDC_CHARA_EX_SPIN, IDC_CHARA_MONEY, IDC_CHARA_MONEY_SPIN}) {
    ids.push_back(id);
  }
  return ids;
}

// "EX" and "お金" stay in the template, hidden and bound to nothing.
void cCharaAbilityPage::InitBegin() {
  for (int id : {IDC_CHARA_EX, IDC_CHARA_EX_SPIN, IDC_CHARA_MONEY, IDC_CHARA_MONEY_SPIN}) {
    ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  }
}

cEnableRules cCharaAbilityPage::Rules() const {
  CharaAbilityShown shown;
  // The inheritance source and the control come from m_Record, not from controls. The control is
  // edited on the basic page, so this page sees only the stored value.
  shown.recordSource = m_Record.m_nInheritPalette;
  shown.ticked = ShownTicks();
  shown.control = m_Record.m_nControl;
  shown.actRange = ShownPos(IDC_CHARA_ACT_RANGE);
  shown.groupTicked = ShownCheck(IDC_CHARA_GROUP);
  shown.entryCount = EntryCount();
  return CharaAbilityPageRules(shown);
}

void cCharaAbilityPage::OnActRange() {
  // The group check is cleared only when ActRangeClearsGroup says so for the shown range, the
  // range group's inheritance check and the stored control. It is never ticked again here.
  if (ActRangeClearsGroup(ShownPos(IDC_CHARA_ACT_RANGE), ShownCheck(kInheritRangeCheck) != 0,
                          m_Record.m_nControl)) {
    SetShownCheck(IDC_CHARA_GROUP, 0);
  }
}

void cCharaAbilityPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  m_Picture.m_Ctrl.m_Back.Clear(0);
  // Draws m_Record as stored, so unsaved edits on this page do not change the picture.
  DrawCharaGraphic(m_Picture.m_Ctrl.m_Back, 0, 0, m_Record, 0);
  m_Picture.m_Ctrl.Blt();
}
