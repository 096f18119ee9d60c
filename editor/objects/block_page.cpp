/*
 * Builds the block page from row descriptors that tie each control to a cEdBlock field with its
 * range or name list, then adds buttons and change handlers, and defines the sheet that owns the
 * page. PrepareShow sets the ranges that depend on the stored record. Rules gathers the shown
 * control states into BlockShown so that BlockPageRules decides what is enabled. OnAction tracks
 * m_nLastAction so a change of action can derive X, and EntryStepped resets it. The sheet records
 * itself in g_lpBlockSheet and clears the character and item sheet pointers.
 */
#include "editor/objects/block_page.h"

#include <new>

#include "editor/shell/object_graphic.h"

namespace {

// The check whose group is the action with its X.
constexpr uint16_t kInheritActionCheck = 1032;

}  // namespace

cBlockPage::cBlockPage(cDataSheet<cEdBlock>* sheet)
    : cFirstDataPage<cEdBlock>(IDD_BLOCK_PAGE, sheet, true) {
  // EditKind is read before the rows are built, so the item palette combo gets the entries for
  // this kind.
  const int kind = EditKind();
  AddSourceRows();
  AddInheritRows();
  // X starts at -999..999 and is narrowed per action by PrepareShow and OnAction. The item index
  // combo lists m_vItemRows, which FillItemRows refills.
  AddRows({
      TextRow<cEdBlock>(IDC_NAME, &cEdBlock::m_strName, 20, 1),
      ComboRow<cEdBlock, int8_t>(IDC_JUDGE, &cEdBlock::m_nJudgeType, ConditionModeNames, 0),
      CheckRow<cEdBlock, uint8_t>(IDC_LATCH, &cEdBlock::m_bLatch),
      ComboRow<cEdBlock, int8_t>(IDC_GRAPHIC_KIND, &cEdBlock::m_nGraphicKind, GraphicSourceNames,
                                 0),
      EditRow<cEdBlock, int16_t>(IDC_GRAPHIC_NO, &cEdBlock::m_nGraphicNo, 1, 999,
                                 IDC_GRAPHIC_NO_SPIN),
      EditRow<cEdBlock, int16_t>(IDC_FRAME, &cEdBlock::m_nFrame, 0, 999, IDC_FRAME_SPIN),
      CheckRow<cEdBlock, uint8_t>(IDC_BLOCK_FRONT, &cEdBlock::m_bFront),
      ComboRow<cEdBlock, uint8_t>(IDC_TRANSPARENT, &cEdBlock::m_bTransparent, OffOnNames, 0),
      ComboRow<cEdBlock, int8_t>(IDC_MARK_MODE, &cEdBlock::m_nMarkMode, MarkModeNames, 0),
      EditRow<cEdBlock, int16_t>(IDC_MARK_CELL, &cEdBlock::m_nMarkCell, 0, 119,
                                 IDC_MARK_CELL_SPIN),
      ComboRow<cEdBlock, int8_t>(IDC_BLOCK_TYPE, &cEdBlock::m_nBlockType, BlockTypeNames, 0),
      ComboRow<cEdBlock, int8_t>(IDC_BLOCK_IGNORE_GROUP, &cEdBlock::m_nIgnoreGroup, FactionNames,
                                 -1),
      ComboRow<cEdBlock, int8_t>(IDC_BLOCK_ACTION, &cEdBlock::m_nAction, BlockActionNames, 0),
      EditRow<cEdBlock, int32_t>(IDC_BLOCK_ACTION_X, &cEdBlock::m_nActionX, -999, 999,
                                 IDC_BLOCK_ACTION_X_SPIN),
      ComboRow<cEdBlock, int8_t>(IDC_BLOCK_ITEM_PALETTE, &cEdBlock::m_nItemPalette,
                                 BlockItemPaletteItems(kind), 0),
      EntryComboRow(IDC_BLOCK_ITEM_INDEX, &cEdBlock::m_nItemIndex, &m_vItemRows),
      CheckRow<cEdBlock, uint8_t>(IDC_BLOCK_NO_SUMMON, &cEdBlock::m_bNoSummon),
  });
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY, IDC_GRAPHIC_PICK, IDC_MARK_PICK,
                      IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE}) {
    AddButton(id);
  }
  // Redraw paints m_Picture2 as well as m_Picture.
  m_bHasPicture2 = true;

  AddStepHandlers();
  AddSourceHandlers();
  AddGraphicHandlers(false);
  AddHandler(kControlSelection, IDC_BLOCK_ACTION, [this] { OnAction(); });
  AddHandler(kControlSelection, IDC_BLOCK_ITEM_PALETTE, [this] { OnItemPalette(); });
  AddHandler(kControlSelection, IDC_BLOCK_ITEM_INDEX, [] {});
}

void cBlockPage::PrepareShow() {
  cFirstDataPage<cEdBlock>::PrepareShow();
  SetKindRanges(m_Record.m_nGraphicKind, false);
  const BlockActionRange action = BlockActionRangeOf(m_Record.m_nAction);
  // X's range follows the stored action, the same range OnAction sets when that action is picked.
  SetEditRange<int32_t>(IDC_BLOCK_ACTION_X, action.min, action.max);
  FillItemRows(m_Record.m_nItemPalette);
}

// Reads the controls as shown, not m_Record, so enabling follows edits not yet stored.
cEnableRules cBlockPage::Rules() const {
  BlockShown shown;
  shown.editKind = EditKind();
  shown.inheritPalette = ShownPos(IDC_INHERIT_PALETTE);
  shown.ticked = ShownTicks();
  shown.graphicKind = ShownPos(IDC_GRAPHIC_KIND);
  shown.exclusiveCount = ExclusiveCount();
  shown.markMode = ShownPos(IDC_MARK_MODE);
  shown.action = ShownPos(IDC_BLOCK_ACTION);
  shown.itemPalette = ShownPos(IDC_BLOCK_ITEM_PALETTE);
  shown.entryCount = EntryCount();
  return BlockPageRules(shown);
}

void cBlockPage::OnAction() {
  const int action = ShownPos(IDC_BLOCK_ACTION);
  const BlockActionRange range = BlockActionRangeOf(action);
  SetEditRange<int32_t>(IDC_BLOCK_ACTION_X, range.min, range.max);
  const int32_t x = ShownValue<int32_t>(IDC_BLOCK_ACTION_X);
  // An inherited action keeps the X that came with it, also when it is unticked later.
  const bool inherited = ShownCheck(kInheritActionCheck) != 0;
  SetEditValue<int32_t>(IDC_BLOCK_ACTION_X,
                        inherited ? ClampToRange(x, range.min, range.max)
                                  : BlockActionX(m_nLastAction, action, x));
  // Remembered so the next change knows which action it leaves; it is kNoLastAction right after
  // stepping to another entry.
  m_nLastAction = action;
}

void cBlockPage::OnItemPalette() { FillItemRows(ShownPos(IDC_BLOCK_ITEM_PALETTE)); }

void cBlockPage::FillItemRows(int palette) {
  // Only the common and stage palettes have entries; for any other palette, m_vItemRows and the
  // combo keep their previous contents.
  if (palette != kPaletteCommon && palette != kPaletteStage) return;
  PaletteEntryRows<cEdItem>(m_vItemRows, palette);
  // If the combo is not bound, only m_vItemRows is refilled.
  if (auto* combo = Bound<cCombo<int16_t>>(IDC_BLOCK_ITEM_INDEX)) {
    Quietly([&] { combo->SetItemsFromVector(&m_vItemRows); });
  }
}

void cBlockPage::EntryStepped() {
  cFirstDataPage<cEdBlock>::EntryStepped();
  // The reset keeps the new entry's first action change from deriving X from the previous entry's
  // action.
  m_nLastAction = kNoLastAction;
}

void cBlockPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  // A default cEdBlock with only the graphic and mark fields taken from the controls, so the
  // pictures show edits not yet stored while every other field stays at its default.
  cEdBlock shown;
  shown.m_nGraphicKind = static_cast<int8_t>(ShownPos(IDC_GRAPHIC_KIND));
  shown.m_nGraphicNo = ShownValue<int16_t>(IDC_GRAPHIC_NO);
  shown.m_nFrame = ShownValue<int16_t>(IDC_FRAME);
  shown.m_nMarkMode = static_cast<int8_t>(ShownPos(IDC_MARK_MODE));
  shown.m_nMarkCell = ShownValue<int16_t>(IDC_MARK_CELL);
  // Both canvases get the same drawing of the shown block.
  for (cgCanvas* canvas : {&m_Picture2, &m_Picture}) {
    canvas->m_Ctrl.m_Back.Clear(0);
    DrawBlockGraphic(canvas->m_Ctrl.m_Back, 0, 0, shown, 0);
    canvas->m_Ctrl.Blt();
  }
}

// ---- the window ----

cBlockDataSheet::cBlockDataSheet(cDialog* parent, cWndManager* manager,
                                 DataSheetServices services)
    : cDataSheet<cEdBlock>(parent, manager, std::move(services)) {
  g_lpBlockSheet = this;
  g_lpCharaSheet = nullptr;
  g_lpItemSheet = nullptr;
}

cBlockDataSheet::~cBlockDataSheet() {
  // Cleared only if it still points to this sheet, so a sheet that registered later keeps its
  // registration.
  if (g_lpBlockSheet == this) g_lpBlockSheet = nullptr;
}

// nothrow new yields null instead of throwing when allocation fails, and the result then depends
// on what Add does with it.
bool cBlockDataSheet::MakePages() { return Add(new (std::nothrow) cBlockPage(this)); }
