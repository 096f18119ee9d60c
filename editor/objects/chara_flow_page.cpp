#include <algorithm>

#include "editor/objects/chara_pages.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/shell/object_graphic.h"

cCharaFlowPage::cCharaFlowPage(cDataSheet<cEdChara>* sheet, cVector<cEdChara>* navigation)
    : cDataPage<cEdChara>(IDD_CHARA_FLOW_PAGE, 3, sheet, StageEditState().m_lpEditChara,
                          navigation) {
  AddInheritRows();
  for (uint16_t id : {IDC_FLOW_PREV_ENTRY, IDC_FLOW_NEXT_ENTRY, IDC_FLOW_INSERT, IDC_FLOW_DELETE,
                      IDC_FLOW_CONDITION_INSERT, IDC_FLOW_CONDITION_EDIT,
                      IDC_FLOW_CONDITION_DELETE, IDC_FLOW_KEY_INSERT, IDC_FLOW_KEY_EDIT,
                      IDC_FLOW_KEY_DELETE, IDC_FLOW_COMMAND_INSERT, IDC_FLOW_COMMAND_EDIT,
                      IDC_FLOW_COMMAND_DELETE}) {
    AddButton(id);
  }
  AddStepHandlers();
  AddHandler(kControlSelection, IDC_FLOW_TRIGGER, [this] { m_Core.UpdateTimingNote(); });
}

std::vector<uint16_t> cCharaFlowPage::ControlIds() const {
  std::vector<uint16_t> ids = cDataPage<cEdChara>::ControlIds();
  for (uint16_t id : m_Core.ControlIds()) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void cCharaFlowPage::BindOwn() { m_Core.Bind(this, m_Bound, &m_Record.m_vFlow); }

void cCharaFlowPage::InitBegin() {
  // OK and Cancel belong to the dialog of a flow change.
  for (int id : {IDC_FLOW_OK, IDC_FLOW_CANCEL}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  m_Core.InitLists();
}

void cCharaFlowPage::OnDestroyPage() { m_Core.GiveBackClipboards(); }

// Every record the page shows has a flow to select, also an entry the arrows reached or
// another page handed over without flows: the first flow is then loaded and shown, and
// what the author edits there is stored.
void cCharaFlowPage::PrepareShow() { GiveDefaultFlow(m_Record); }

void cCharaFlowPage::AfterShow() { m_Core.ShowFirst(); }

void cCharaFlowPage::EntryStepped() { AfterShow(); }

void cCharaFlowPage::StoreRecord() {
  ControlsToData();
  m_Core.StoreFlows();
}

bool cCharaFlowPage::PageCommand(WPARAM wParam) { return m_Core.Command(wParam); }

void cCharaFlowPage::ListCommand(WPARAM wParam) { m_Core.ListCommand(wParam); }

void cCharaFlowPage::OpenPopupAt(POINT screen) { m_Core.OpenPopupAt(screen); }

cEnableRules cCharaFlowPage::Rules() const {
  CharaFlowShown shown;
  shown.recordSource = m_Record.m_nInheritPalette;
  shown.ticked = ShownTicks();
  shown.trigger = ShownPos(IDC_FLOW_TRIGGER);
  shown.entryCount = EntryCount();
  return CharaFlowPageRules(shown);
}

void cCharaFlowPage::Redraw() {
  if (!m_bInitialised || !m_hWnd) return;
  m_Picture.m_Ctrl.m_Back.Clear(0);
  DrawCharaGraphic(m_Picture.m_Ctrl.m_Back, 0, 0, m_Record, 0);
  m_Picture.m_Ctrl.Blt();
}
