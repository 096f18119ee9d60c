/*
 * Builds the edit pages of the item-get, graphic-change, anim-set and anim-run commands. Each page
 * gives cCommandPage its template and a new command's values, and describes its bound controls
 * with a Table of rows. BoundIds adds the controls a page handles itself, which
 * CharaChangeBindingTables collects per template. The graphic page sets its number and offset
 * ranges from the chosen kind and draws a preview character. The anim pages share cEntryComboPage,
 * a single combo of database names.
 */
#include "editor/flow/chara_change_pages.h"

#include "editor/controls/combo.h"
#include "editor/controls/number_edit.h"
#include "editor/flow/chara_change_pages_rc.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/display_rules.h"
#include "editor/flow/name_rows.h"
#include "editor/flow/palette_source_combos.h"
#include "editor/objects/data_sheet.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/objects/graphic_cell_dlg.h"
#include "editor/objects/graphic_kind.h"
#include "editor/shell/object_graphic.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/database.h"
#include "project/item.h"

namespace {

// The parameters of a graphic change.
enum : int { kKind, kNumber, kOffset };

// Gives GraphicKindRules the size of the database's m_vBmpCharaExc list, from which it sets the
// graphic ranges.
int ExclusiveCount() { return static_cast<int>(Database().m_vBmpCharaExc.size()); }

}  // namespace

// ---- "アイテムの取得" ----------------------------------------------------------------------

namespace {
// The parameters of an item get.
enum : int { kPalette, kItem };
}  // namespace

// The note shows while the character sheet is open, or while both the item sheet and a flow change
// edit are open; the item sheet alone gives false.
bool ItemGetNoteShown(bool charaSheetOpen, bool itemSheetOpen, bool flowChangeOpen) {
  return charaSheetOpen || (itemSheetOpen && flowChangeOpen);
}

cItemGetPage::cItemGetPage(const CommandPageArgs& args)
    : cCommandPage(IDD_ITEM_GET, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {NewValue(ParamAt(kItem), 1)})) {
  // Without a context record the item rows start from palette 0; otherwise they come from the
  // command's own palette parameter.
  PaletteSourceRows<cEdItem>(m_vItems, kItemGetSource,
                             m_Context.record ? ParamOf(Command(), kPalette) : 0);
}

CommandTable cItemGetPage::Table() {
  using R = cEdCommand;
  // While a common palette entry is edited, its commands can take from no stage.
  return {
      PaletteSourceRow<R>(kItemGetSource, ParamAt(kPalette)),
      PaletteEntryRow<R>(kItemGetSource, ParamAt(kItem), &m_vItems),
  };
}

std::vector<uint16_t> cItemGetPage::BoundIds() {
  std::vector<uint16_t> ids = TableIds(Table());
  // The note is not a table row; InitView shows or hides it, so its id must still be in the
  // template.
  ids.push_back(IDC_ITEM_GET_NOTE);
  return ids;
}

void cItemGetPage::InitView() {
  UpdateView();
  // This is decided once, when the view opens, and the global pointers are only tested for
  // presence.
  const bool shown = ItemGetNoteShown(g_lpCharaSheet != nullptr, g_lpItemSheet != nullptr,
                                      g_FlowChangeEdit.lpFlowList != nullptr);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ITEM_GET_NOTE), shown ? SW_SHOW : SW_HIDE);
}

void cItemGetPage::UpdateView() {
  // The item combo keeps its value inside the chosen palette's items.
  RefillPaletteEntries<cEdItem, int32_t, int32_t>(m_Bound, kItemGetSource, m_vItems);
}

// ---- "グラフィックの変更" ------------------------------------------------------------------

cGraphicChangePage::cGraphicChangePage(const CommandPageArgs& args)
    : cCommandPage(IDD_GRAPHIC_CHANGE, args.owner, args.context, args.manager, args.list,
                   args.centreOnList,
                   NoTimeNewRow(1, {NewValue(ParamAt(kKind), kGraphicChara),
                                   NewValue(ParamAt(kNumber), 1),
                                   NewValue(ParamAt(kOffset), 0)})) {
  m_Preview.InitBinding(IDC_GRAPHIC_CHANGE_PREVIEW, 32, 32);
  m_Pick.InitBinding(IDC_GRAPHIC_CHANGE_PICK);
}

CommandTable cGraphicChangePage::Table() {
  using R = cEdCommand;
  // The number and offset take the ranges of the kind shown from UpdateView on.
  return {
      ComboRowAt<R>(IDC_GRAPHIC_CHANGE_KIND, ParamAt(kKind), GraphicSourceNames, 0),
      EditRowAt<R>(IDC_GRAPHIC_CHANGE_NO, ParamAt(kNumber), 1, 119, IDC_GRAPHIC_CHANGE_NO_SPIN),
      EditRowAt<R>(IDC_GRAPHIC_CHANGE_OFFSET, ParamAt(kOffset), -999, 999,
                   IDC_GRAPHIC_CHANGE_OFFSET_SPIN),
  };
}

std::vector<uint16_t> cGraphicChangePage::BoundIds() {
  std::vector<uint16_t> ids = TableIds(Table());
  ids.insert(ids.end(), {IDC_GRAPHIC_CHANGE_PICK, IDC_GRAPHIC_CHANGE_PREVIEW});
  return ids;
}

void cGraphicChangePage::AttachOwn() {
  AttachControl(this, m_Preview);
  AttachControl(this, m_Pick);
}

// Sets the number edit to the kind's range. The offset edit and the pick button follow the rule's
// flags, and then the preview redraws. It does nothing while any of the three bound controls is
// missing.
void cGraphicChangePage::UpdateView() {
  auto* kind = BoundAt<cCombo<int32_t>>(IDC_GRAPHIC_CHANGE_KIND);
  auto* number = BoundAt<cEditVal<int32_t>>(IDC_GRAPHIC_CHANGE_NO);
  auto* offset = BoundAt<cEditVal<int32_t>>(IDC_GRAPHIC_CHANGE_OFFSET);
  if (!kind || !number || !offset) return;
  const GraphicKindRule rule =
      GraphicKindRules(kind->GetData(), GraphicFrameUse::kOffset, ExclusiveCount());
  number->SetRange(rule.numberMin, rule.numberMax);
  offset->Enable(rule.frameEnabled ? 1 : 0);
  if (rule.frameRangeSet) offset->SetRange(rule.frameMin, rule.frameMax);
  m_Pick.m_Ctrl.Enable(rule.pickerEnabled ? 1 : 0);
  DrawPreview(IDC_GRAPHIC_CHANGE_PREVIEW);
}

void cGraphicChangePage::Redraw() { DrawPreview(IDC_GRAPHIC_CHANGE_PREVIEW); }

void cGraphicChangePage::DrawPreview(unsigned canvasId) {
  cCanvas& canvas = m_Preview.m_Ctrl;
  // Draws only when asked for this canvas and while its window has a device context.
  if (canvas.m_nId != canvasId || !canvas.m_Window.m_hDC) return;
  auto* kind = BoundAt<cCombo<int32_t>>(IDC_GRAPHIC_CHANGE_KIND);
  auto* number = BoundAt<cEditVal<int32_t>>(IDC_GRAPHIC_CHANGE_NO);
  auto* offset = BoundAt<cEditVal<int32_t>>(IDC_GRAPHIC_CHANGE_OFFSET);
  if (!kind || !number || !offset) return;
  canvas.m_Back.Clear(0);
  // A default character with the shown graphic and no state or mark that would move or
  // cover its frame.
  cEdChara chara;
  chara.m_nGraphicKind = static_cast<int8_t>(kind->GetData());
  // The values come from the edits' current text, not from the stored command, so the preview
  // follows the typing.
  chara.m_nGraphicNo = static_cast<int16_t>(number->TextToValue());
  chara.m_nGraphicOffset = static_cast<int16_t>(offset->TextToValue());
  chara.m_bFaceRight = 0;
  chara.m_nAnimSet = 0;
  chara.m_nInvincible = 0;
  chara.m_bBlock = 0;
  chara.m_nFly = 0;
  chara.m_nMarkMode = 0;
  DrawCharaGraphic(canvas.m_Back, 0, 0, chara, 0);
  canvas.Blt();
}

bool cGraphicChangePage::OwnCommand(WORD id, WORD code) {
  // Any other command returns false and is left to the base page. A click on the pick button
  // returns true, even when the controls are missing.
  if (id != IDC_GRAPHIC_CHANGE_PICK || code != BN_CLICKED) return false;
  auto* kind = BoundAt<cCombo<int32_t>>(IDC_GRAPHIC_CHANGE_KIND);
  auto* number = BoundAt<cEditVal<int32_t>>(IDC_GRAPHIC_CHANGE_NO);
  if (!kind || !number) return true;
  // The picker starts from the number typed so far and changes the cell only when it returns true.
  int16_t cell = static_cast<int16_t>(number->TextToValue());
  // The picked number shows in the edit; OK stores it.
  if (PickGraphicCellBySource(&cell, kind->GetData(), this, &m_Pick.m_Ctrl)) {
    number->SetValue(cell);
  }
  return true;
}

// ---- the anim pages --------------------------------------------------------------------

cEntryComboPage::cEntryComboPage(WORD templateId, int32_t newEntry, const CommandPageArgs& args,
                                 uint16_t comboId, std::vector<std::string> rows,
                                 int32_t offset)
    : cCommandPage(templateId, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {NewValue(ParamAt(0), newEntry)})),
      m_nComboId(comboId),
      m_vRows(std::move(rows)),
      m_nOffset(offset) {}

CommandTable cEntryComboPage::Table() {
  return {ComboRowAt<cEdCommand>(m_nComboId, ParamAt(0), nullptr, m_nOffset, &m_vRows)};
}

std::vector<std::string> AnimeSetRows() {
  std::vector<std::string> rows;
  // Anim-set rows are numbered by index plus one, while anim-run rows start at entry one.
  NameRows(rows, Database().m_vAnimeSet, kNamesIndexPlusOne);
  return rows;
}

std::vector<std::string> AnimeRunRows() {
  std::vector<std::string> rows;
  NameRows(rows, Database().m_vAnime, kNamesFromEntryOne);
  return rows;
}

// A new anim-set command starts at entry 0, with combo offset 0.
cAnimSetChangePage::cAnimSetChangePage(const CommandPageArgs& args)
    : cEntryComboPage(IDD_ANIME_SET_CHANGE, 0, args, IDC_ANIME_SET_ENTRY, AnimeSetRows(), 0) {}

// A new anim-run command starts at entry 1, with combo offset 1.
cAnimRunPage::cAnimRunPage(const CommandPageArgs& args)
    : cEntryComboPage(IDD_ANIME_RUN, 1, args, IDC_ANIME_RUN_ENTRY, AnimeRunRows(), 1) {}

std::vector<BindingTableInfo> CharaChangeBindingTables() {
  // Default arguments are enough, since each page is built only to read its BoundIds.
  const CommandPageArgs none;
  return {
      CommandPageTemplate(IDD_ITEM_GET, "アイテムの取得", cItemGetPage(none).BoundIds()),
      CommandPageTemplate(IDD_GRAPHIC_CHANGE, "グラフィックの変更",
                          cGraphicChangePage(none).BoundIds()),
      CommandPageTemplate(IDD_ANIME_SET_CHANGE, "基本アニメセットの変更",
                          cAnimSetChangePage(none).BoundIds()),
      CommandPageTemplate(IDD_ANIME_RUN, "アニメの実行", cAnimRunPage(none).BoundIds()),
  };
}
