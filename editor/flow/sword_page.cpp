/*
 * Builds the sword command page: a binding table over the command and its shot record, an item
 * palette entry pair whose rows follow the source shown, a force edit that the same-force check
 * disables, and a time that follows the sword type. Opening the page, and choosing a sword type
 * after initialisation, both set the time edit to the type's total from the database.
 */
#include "editor/flow/sword_page.h"

#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/sword_page_rc.h"
#include "editor/flow/name_rows.h"
#include "editor/flow/palette_source_combos.h"
#include "project/item.h"
#include "project/chara.h"
#include "project/database.h"
#include "project/move_shot.h"

namespace {

// The sword types: one row per entry from entry 0, numbered in two digits.
constexpr NameRowFormat kSwordTypeNames = {nullptr, 0, 2, 0};

// A new sword command needs a shot record and starts with these shot defaults, plus animation and
// sound 1.
CommandNewRow SwordNewRow() {
  CommandNewRow row;
  row.tenths = 1;
  row.needsShot = true;
  row.values = {NewValue(ShotField(&cEdShot::m_nPierceBlocks), 1),
                NewValue(ShotField(&cEdShot::m_nPierceCharas), 1),
                NewValue(ShotField(&cEdShot::m_nVanishOnShot), 0),
                NewValue(ShotField(&cEdShot::m_nPower), 10),
                NewValue(ShotField(&cEdShot::m_nZ), 3),
                NewValue(ShotField(&cEdShot::m_nEffect), 1),
                NewValue(MemberOf(&cEdCommand::m_nAnime), 1),
                NewValue(MemberOf(&cEdCommand::m_nSound), 1)};
  return row;
}

}  // namespace

cSwordPage::cSwordPage(const CommandPageArgs& args)
    : cCommandPage(IDD_SWORD, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, SwordNewRow()) {}

CommandTable cSwordPage::Table() {
  using R = cEdCommand;
  // The sword types from entry 0, each numbered; the effects with "なし" for entry 0.
  NameRows(m_vSwordTypeNames, Database().m_vSwordType, kSwordTypeNames);
  // Both name lists are rebuilt from the database on each Table call, so BoundIds and each binding
  // see the current names.
  NameRows(m_vEffectNames, Database().m_vEffect, kNamesWithNone);
  // The items of the stored source's palette.
  const cEdShot* shot = m_Context.record ? Command().GetShot() : nullptr;
  // Without a record, palette 0's items are listed.
  PaletteSourceRows<cEdItem>(m_vItemRows, kShotItemSource, shot ? shot->m_nItemPalette : 0);
  CommandTable table = {
      CheckRow<R>(IDC_CMD_PARALLEL, &cEdCommand::m_bParallel),
      EditRow<R>(IDC_CMD_TIME, &cEdCommand::m_nTime, 1, 9999, IDC_CMD_TIME_SPIN),
      ComboRowAt<R>(IDC_SWORD_TYPE, ShotField(&cEdShot::m_nMoveType), nullptr, 0,
                    &m_vSwordTypeNames),
      EditRowAt<R>(IDC_SWORD_FORCE, ShotField(&cEdShot::m_nFaction), 0, 7, IDC_SWORD_FORCE_SPIN),
      CheckRowAt<R>(IDC_SWORD_SAME_FORCE, ShotField(&cEdShot::m_bSameFaction)),
      ComboRowAt<R>(IDC_SWORD_GIANT, ShotField(&cEdShot::m_nGiant), ScaleNames, 1),
      EditRowAt<R>(IDC_SWORD_POWER, ShotField(&cEdShot::m_nPower), -999999, 999999,
                   IDC_SWORD_POWER_SPIN),
      EditRowAt<R>(IDC_SWORD_IMPACT, ShotField(&cEdShot::m_nImpact), -20, 20,
                   IDC_SWORD_IMPACT_SPIN),
      ComboRowAt<R>(IDC_SWORD_EFFECT, ShotField(&cEdShot::m_nEffect), nullptr, 0,
                    &m_vEffectNames),
      PaletteSourceRow<R>(kShotItemSource, ShotField(&cEdShot::m_nItemPalette)),
      PaletteEntryRow<R>(kShotItemSource, ShotField(&cEdShot::m_nItemIndex), &m_vItemRows),
      CheckRowAt<R>(IDC_SWORD_TRANSPARENT, ShotField(&cEdShot::m_bTransparent)),
      EditRowAt<R>(IDC_SWORD_Z, ShotField(&cEdShot::m_nZ), 0, 7, IDC_SWORD_Z_SPIN),
  };
  AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
  return table;
}

std::vector<uint16_t> cSwordPage::BoundIds() { return TableIds(Table()); }

void cSwordPage::InitView() {
  // UpdateView runs first. Then the time shown is replaced by the stored sword type's total, so a
  // stored time that differs from that total is not what the page opens with.
  UpdateView();
  SetTimeFromSwordType();
}

void cSwordPage::UpdateView() {
  // A checked same-force box turns the force edit off. The item entries are then refilled for the
  // source shown now.
  const bool sameForce = ::IsDlgButtonChecked(m_hWnd, IDC_SWORD_SAME_FORCE) == BST_CHECKED;
  if (auto* force = BoundAt<cEditVal<int8_t>>(IDC_SWORD_FORCE)) force->Enable(sameForce ? 0 : 1);
  RefillPaletteEntries<cEdItem, int8_t, int16_t>(m_Bound, kShotItemSource, m_vItemRows);
}

bool cSwordPage::OwnCommand(WORD id, WORD) {
  // Any command from the type combo after initialisation resets the time, because the notification
  // code is not checked.
  if (id != IDC_SWORD_TYPE || !m_bInitialised) return false;
  SetTimeFromSwordType();
  return true;
}

void cSwordPage::SetTimeFromSwordType() {
  const auto* type = BoundAt<cCombo<int8_t>>(IDC_SWORD_TYPE);
  auto* time = BoundAt<cEditVal<int16_t>>(IDC_CMD_TIME);
  // If either control is not bound, there is nothing to read or set.
  if (!type || !time) return;
  // The edit keeps the time inside 1 to 9999: a sword type without frames shows 1.
  time->SetValue(SwordTypeTotal(Database(), type->GetData()));
}

std::vector<BindingTableInfo> SwordBindingTables() {
  // Built with empty args, so there is no record. The canvas and the OK and Cancel buttons are
  // added because they are not table rows.
  std::vector<uint16_t> ids = cSwordPage(CommandPageArgs()).BoundIds();
  ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
  return {{IDD_SWORD, "ソード", ids}};
}
