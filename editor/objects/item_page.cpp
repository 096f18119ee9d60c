/*
 * Sets up the item window's basic page and the window that holds it together with the effect page.
 * The basic page binds its fields to the edit record through rows and adds the step, source and
 * graphic handlers. It computes its enable rules and its two pictures from the values the controls
 * show, not from the stored record. The window registers itself in the item sheet global, clears
 * the block and character ones, and makes its pages in order; the effect page takes the basic
 * page's navigation.
 */
#include "editor/objects/item_page.h"

#include <new>

#include "editor/shell/object_graphic.h"
#include "project/block.h"

cItemBasicPage::cItemBasicPage(cDataSheet<cEdItem>* sheet)
    : cFirstDataPage<cEdItem>(IDD_ITEM_BASIC_PAGE, sheet, true) {
  AddSourceRows();
  AddInheritRows();
  AddRows({
      TextRow<cEdItem>(IDC_NAME, &cEdItem::m_strName, 20, 1),
      ComboRow<cEdItem, int8_t>(IDC_JUDGE, &cEdItem::m_nJudgeType, ConditionModeNames, 0),
      CheckRow<cEdItem, uint8_t>(IDC_LATCH, &cEdItem::m_bLatch),
      EditRow<cEdItem, int16_t>(IDC_ITEM_OFFSET_X, &cEdItem::m_nOffsetX, -640, 640,
                                IDC_ITEM_OFFSET_X_SPIN),
      EditRow<cEdItem, int16_t>(IDC_ITEM_OFFSET_Y, &cEdItem::m_nOffsetY, -640, 640,
                                IDC_ITEM_OFFSET_Y_SPIN),
      ComboRow<cEdItem, int8_t>(IDC_GRAPHIC_KIND, &cEdItem::m_nGraphicKind, GraphicSourceNames, 0),
      EditRow<cEdItem, int16_t>(IDC_GRAPHIC_NO, &cEdItem::m_nGraphicNo, 1, 999,
                                IDC_GRAPHIC_NO_SPIN),
      EditRow<cEdItem, int16_t>(IDC_FRAME, &cEdItem::m_nFrame, 0, 999, IDC_FRAME_SPIN),
      EditRow<cEdItem, int8_t>(IDC_ITEM_Z, &cEdItem::m_nZ, 0, 7, IDC_ITEM_Z_SPIN),
      ComboRow<cEdItem, uint8_t>(IDC_TRANSPARENT, &cEdItem::m_bTransparent, OffOnNames, 0),
      ComboRow<cEdItem, int8_t>(IDC_MARK_MODE, &cEdItem::m_nMarkMode, MarkModeNames, 0),
      EditRow<cEdItem, int16_t>(IDC_MARK_CELL, &cEdItem::m_nMarkCell, 0, 119, IDC_MARK_CELL_SPIN),
  });
  for (uint16_t id : {IDC_PREV_ENTRY, IDC_NEXT_ENTRY, IDC_GRAPHIC_PICK, IDC_MARK_PICK,
                      IDC_CONDITION_INSERT, IDC_CONDITION_EDIT, IDC_CONDITION_DELETE}) {
    AddButton(id);
  }
  // Turns on the second picture canvas, which Redraw fills together with the first.
  m_bHasPicture2 = true;

  AddStepHandlers();
  AddSourceHandlers();
  AddGraphicHandlers(false);
}

std::vector<uint16_t> cItemBasicPage::ControlIds() const {
  std::vector<uint16_t> ids = cFirstDataPage<cEdItem>::ControlIds();
  // The unused check is listed among the page's controls even though InitBegin hides it once the
  // base setup has run.
  ids.push_back(IDC_ITEM_UNUSED_CHECK);
  return ids;
}

void cItemBasicPage::InitBegin() {
  cFirstDataPage<cEdItem>::InitBegin();
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ITEM_UNUSED_CHECK), SW_HIDE);
}

void cItemBasicPage::PrepareShow() {
  cFirstDataPage<cEdItem>::PrepareShow();
  // Each time the page is shown, the graphic number and frame ranges are set for the record's
  // stored graphic kind.
  SetKindRanges(m_Record.m_nGraphicKind, false);
}

cEnableRules cItemBasicPage::Rules() const {
  ItemBasicShown shown;
  shown.editKind = EditKind();
  shown.inheritPalette = ShownPos(IDC_INHERIT_PALETTE);
  shown.ticked = ShownTicks();
  shown.graphicKind = ShownPos(IDC_GRAPHIC_KIND);
  shown.exclusiveCount = ExclusiveCount();
  shown.markMode = ShownPos(IDC_MARK_MODE);
  shown.entryCount = EntryCount();
  return ItemBasicPageRules(shown);
}

void cItemBasicPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  // A fresh item takes only the graphic kind, number, frame, mark mode and mark cell the controls
  // show, so the pictures reflect edits not yet written back; all other fields keep cEdItem's
  // defaults.
  cEdItem shown;
  shown.m_nGraphicKind = static_cast<int8_t>(ShownPos(IDC_GRAPHIC_KIND));
  shown.m_nGraphicNo = ShownValue<int16_t>(IDC_GRAPHIC_NO);
  shown.m_nFrame = ShownValue<int16_t>(IDC_FRAME);
  shown.m_nMarkMode = static_cast<int8_t>(ShownPos(IDC_MARK_MODE));
  shown.m_nMarkCell = ShownValue<int16_t>(IDC_MARK_CELL);
  // Both canvases are cleared and get the same picture.
  for (cgCanvas* canvas : {&m_Picture2, &m_Picture}) {
    canvas->m_Ctrl.m_Back.Clear(0);
    DrawItemGraphic(canvas->m_Ctrl.m_Back, 0, 0, shown, 0);
    canvas->m_Ctrl.Blt();
  }
}

// ---- the window ----

cItemDataSheet::cItemDataSheet(cDialog* parent, cWndManager* manager, DataSheetServices services)
    : cDataSheet<cEdItem>(parent, manager, std::move(services)) {
  g_lpItemSheet = this;
  // Making an item sheet clears the block and character sheet pointers.
  g_lpBlockSheet = nullptr;
  g_lpCharaSheet = nullptr;
}

cItemDataSheet::~cItemDataSheet() {
  // The global is cleared only while it still points at this sheet, so a sheet registered later
  // keeps its entry.
  if (g_lpItemSheet == this) g_lpItemSheet = nullptr;
}

bool cItemDataSheet::MakePages() {
  auto* basic = new (std::nothrow) cItemBasicPage(this);
  // The effect page is made only after Add has accepted the basic page, because it takes that
  // page's navigation.
  if (!Add(basic)) return false;
  return Add(new (std::nothrow) cItemEffectPage(this, basic->Navigation()));
}
