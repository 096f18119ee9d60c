/*
 * Builds the three summon command pages on one base class, which lays out their binding table in a
 * fixed order: the time group, the palette source and entry, the member's own rows from OwnRows,
 * the formation and placement, then the animation and sound group. On each view update the palette
 * entry rows are refilled before the member's UpdateOwnView sets its enables. A formation change
 * relabels the three parameter edits through the formation group. Each page starts a new command
 * with the shared defaults from SummonNewRow plus its own, and SummonBindingTables lists each
 * template's ids by building a page with no record.
 */
#include "editor/flow/summon_pages.h"

#include <iterator>

#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/summon_pages_rc.h"
#include "editor/flow/sword_summon_lines.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"
#include "project/move_shot.h"

namespace {

// The character summon's force setting that takes the force number.
constexpr int kForceByNumber = 2;

// What every summon starts with, then the member's own values.
CommandNewRow SummonNewRow(std::vector<CommandNewValue> more) {
  // needsShot is set because the summon's rows read and write fields of the command's shot record.
  CommandNewRow row;
  row.tenths = 1;
  row.needsShot = true;
  row.values = {NewValue(MemberOf(&cEdCommand::m_nAnime), 1),
                NewValue(MemberOf(&cEdCommand::m_nSound), 1),
                NewValue(ShotField(&cEdShot::m_nSummonIndex), 1)};
  // The member's values are appended after the shared animation, sound and summon index defaults.
  row.values.insert(row.values.end(), more.begin(), more.end());
  return row;
}

// The existence time of a summoned character or item: the shot's range fields.
CommandTable LifeRows() {
  using R = cEdCommand;
  // Shared by the character and item pages. The edit holds the time between 1 and 9999, and
  // EnableLife ties its enable state to the check.
  return {
      CheckRowAt<R>(IDC_SUMMON_LIFE_ON, ShotField(&cEdShot::m_bRangeOn)),
      EditRowAt<R>(IDC_SUMMON_LIFE, ShotField(&cEdShot::m_nRange), 1, 9999,
                   IDC_SUMMON_LIFE_SPIN),
  };
}

}  // namespace

// ---- what the three pages share ------------------------------------------------------

cSummonPage::cSummonPage(WORD templateId, EntryList entries, const CommandNewRow& newRow,
                         const CommandPageArgs& args)
    : cCommandPage(templateId, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, newRow),
      m_Entries(entries),
      m_Formation(FormationGroup(false)) {}

CommandTable cSummonPage::Table() {
  using R = cEdCommand;
  // The entries of the stored palette source.
  const cEdShot* shot = m_Context.record ? Command().GetShot() : nullptr;
  // With no record, as when SummonBindingTables builds a page from empty args, palette 0's entries
  // are listed. Table runs again on each BoundIds call, so these rows are rebuilt each time.
  m_Entries.rows(m_vEntryRows, kSummonSource, shot ? shot->m_nSummonPalette : 0);
  // Each call makes an accessor for one slot of m_anFormationParam. The index is captured by
  // value, so the three rows reach slots 0, 1 and 2.
  auto formationParam = [](int index) {
    return [index](cEdCommand& command) -> int16_t& {
      return command.GetShot()->m_anFormationParam[index];
    };
  };
  CommandTable table = TimeGroup();
  AppendRows(table, {
      PaletteSourceRow<R>(kSummonSource, ShotField(&cEdShot::m_nSummonPalette)),
      PaletteEntryRow<R>(kSummonSource, ShotField(&cEdShot::m_nSummonIndex), &m_vEntryRows),
  });
  // The member's rows sit between the palette rows and the formation rows.
  AppendRows(table, OwnRows());
  AppendRows(table, {
      ComboRowAt<R>(IDC_SUMMON_FORMATION, ShotField(&cEdShot::m_nFormation), FormationNames, 0),
      EditRowAt<R>(IDC_SUMMON_PARAM1, formationParam(0), 0, 999, IDC_SUMMON_PARAM1_SPIN),
      EditRowAt<R>(IDC_SUMMON_PARAM2, formationParam(1), 0, 999, IDC_SUMMON_PARAM2_SPIN),
      EditRowAt<R>(IDC_SUMMON_PARAM3, formationParam(2), 0, 999, IDC_SUMMON_PARAM3_SPIN),
      ComboRowAt<R>(IDC_SUMMON_TARGET, ShotField(&cEdShot::m_nAimTarget), AimTargetNames, 0),
      EditRowAt<R>(IDC_SUMMON_COUNT, ShotField(&cEdShot::m_nCount), 1, 127,
                   IDC_SUMMON_COUNT_SPIN),
      ComboRowAt<R>(IDC_SUMMON_DIRECTION, ShotField(&cEdShot::m_nDirection), DirectionNames, 0),
      EditRowAt<R>(IDC_SUMMON_X, ShotField(&cEdShot::m_nOriginX), -640, 640, IDC_SUMMON_X_SPIN),
      CheckRowAt<R>(IDC_SUMMON_FLIP_X, ShotField(&cEdShot::m_bFlipOriginX)),
      EditRowAt<R>(IDC_SUMMON_Y, ShotField(&cEdShot::m_nOriginY), -640, 640, IDC_SUMMON_Y_SPIN),
      CheckRowAt<R>(IDC_SUMMON_FLIP_Y, ShotField(&cEdShot::m_bFlipOriginY)),
  });
  AppendRows(table, AnimSoundGroup(kGroupAnime | kGroupSound | kGroupOffscreen));
  return table;
}

std::vector<uint16_t> cSummonPage::BoundIds() {
  std::vector<uint16_t> ids = TableIds(Table());
  const RelabelGroupIds& group = m_Formation.Ids();
  // The three parameter labels are not table rows, but the formation group rewrites them, so they
  // are listed as ids the page touches.
  ids.insert(ids.end(), std::begin(group.labels), std::end(group.labels));
  return ids;
}

void cSummonPage::InitView() {
  UpdateView();
  // Runs after UpdateView so the parameter labels match the formation stored in the record.
  m_Formation.Apply(m_hWnd, m_Bound);
}

void cSummonPage::UpdateView() {
  // The entries of the palette chosen now (the entry shown stays inside them), then the
  // member's enables, which may take the entry away.
  m_Entries.refill(m_Bound, kSummonSource, m_vEntryRows);
  UpdateOwnView();
}

bool cSummonPage::OwnCommand(WORD id, WORD) {
  // A formation chosen relabels the parameters, and nothing else.
  if (id != m_Formation.Ids().combo || !m_bInitialised) return false;
  m_Formation.Apply(m_hWnd, m_Bound);
  return true;
}

void cSummonPage::EnableLife() {
  // The block page has no life edit, so BoundAt gives null there and nothing happens.
  if (auto* life = BoundAt<cEditVal<int16_t>>(IDC_SUMMON_LIFE)) {
    life->Enable(::IsDlgButtonChecked(m_hWnd, IDC_SUMMON_LIFE_ON) == BST_CHECKED ? 1 : 0);
  }
}

// ---- the block summon ----------------------------------------------------------------

cBlockSummonPage::cBlockSummonPage(const CommandPageArgs& args)
    : cSummonPage(IDD_SUMMON_BLOCK, EntryListOf<cEdBlock>(),
                  SummonNewRow({NewValue(ShotField(&cEdShot::m_bFailIfPlayer), 0),
                                NewValue(ShotField(&cEdShot::m_bFailIfEnemy), 1),
                                NewValue(ShotField(&cEdShot::m_bFlipOriginX), 1)}),
                  args) {}

CommandTable cBlockSummonPage::OwnRows() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_SUMMON_KIND, ShotField(&cEdShot::m_nBlockSummonMode), BlockSummonNames,
                    0),
      CheckRowAt<R>(IDC_SUMMON_FAIL_PLAYER, ShotField(&cEdShot::m_bFailIfPlayer)),
      CheckRowAt<R>(IDC_SUMMON_FAIL_ENEMY, ShotField(&cEdShot::m_bFailIfEnemy)),
  };
}

void cBlockSummonPage::UpdateOwnView() {
  // Erasing names no entry and cannot fail.
  const auto* kind = BoundAt<cCombo<int8_t>>(IDC_SUMMON_KIND);
  // With no kind combo bound, the page is treated as summoning.
  const bool summons = !kind || kind->GetData() != kSummonErase;
  // These four controls are enabled through EnableWindow directly, by id on the dialog, rather
  // than through bound controls.
  for (int id : {IDC_SUMMON_SOURCE, IDC_SUMMON_ENTRY, IDC_SUMMON_FAIL_PLAYER,
                 IDC_SUMMON_FAIL_ENEMY}) {
    ::EnableWindow(::GetDlgItem(m_hWnd, id), summons ? TRUE : FALSE);
  }
}

// ---- the character summon ------------------------------------------------------------

cCharaSummonPage::cCharaSummonPage(const CommandPageArgs& args)
    : cSummonPage(IDD_SUMMON_CHARA, EntryListOf<cEdChara>(),
                  SummonNewRow({NewValue(ShotField(&cEdShot::m_bNoScore), 1),
                                NewValue(ShotField(&cEdShot::m_bRangeOn), 1),
                                NewValue(ShotField(&cEdShot::m_nRange), 100)}),
                  args) {}

CommandTable cCharaSummonPage::OwnRows() {
  using R = cEdCommand;
  // The life rows come first. The force mode combo uses id 1129, the same number as the block
  // page's kind combo, which lives on another template.
  CommandTable table = LifeRows();
  AppendRows(table, {
      ComboRowAt<R>(IDC_SUMMON_FORCE_MODE, ShotField(&cEdShot::m_nSummonFactionMode),
                    SummonFactionNames, 0),
      // One force more than a shot or a sword has.
      EditRowAt<R>(IDC_SUMMON_FORCE, ShotField(&cEdShot::m_nFaction), 0, 8,
                   IDC_SUMMON_FORCE_SPIN),
      CheckRowAt<R>(IDC_SUMMON_REVERSE, ShotField(&cEdShot::m_bReverseFacing)),
      CheckRowAt<R>(IDC_SUMMON_NO_SCORE, ShotField(&cEdShot::m_bNoScore)),
  });
  return table;
}

void cCharaSummonPage::UpdateOwnView() {
  EnableLife();
  // Example: force mode 2 enables the force edit; mode 0, or no mode combo bound, disables it.
  const auto* mode = BoundAt<cCombo<int8_t>>(IDC_SUMMON_FORCE_MODE);
  if (auto* force = BoundAt<cEditVal<int8_t>>(IDC_SUMMON_FORCE)) {
    force->Enable(mode && mode->GetData() == kForceByNumber ? 1 : 0);
  }
}

// ---- the item summon -----------------------------------------------------------------

cItemSummonPage::cItemSummonPage(const CommandPageArgs& args)
    : cSummonPage(IDD_SUMMON_ITEM, EntryListOf<cEdItem>(),
                  SummonNewRow({NewValue(ShotField(&cEdShot::m_bNoScore), 1),
                                NewValue(ShotField(&cEdShot::m_bFlipOriginX), 1),
                                NewValue(ShotField(&cEdShot::m_bRangeOn), 1),
                                NewValue(ShotField(&cEdShot::m_nRange), 100)}),
                  args) {}

// The item page adds only the existence time to the shared rows.
CommandTable cItemSummonPage::OwnRows() { return LifeRows(); }

void cItemSummonPage::UpdateOwnView() { EnableLife(); }

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> SummonBindingTables() {
  // Default args give a page with no record, built only to read its ids.
  const CommandPageArgs none;
  auto withButtons = [](std::vector<uint16_t> ids) {
    // The canvas and the OK and Cancel buttons are not table rows, so they are added to every
    // template's list.
    ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
    return ids;
  };
  return {
      {IDD_SUMMON_BLOCK, "ブロック召喚", withButtons(cBlockSummonPage(none).BoundIds())},
      {IDD_SUMMON_CHARA, "キャラ召喚", withButtons(cCharaSummonPage(none).BoundIds())},
      {IDD_SUMMON_ITEM, "アイテム召喚", withButtons(cItemSummonPage(none).BoundIds())},
  };
}
