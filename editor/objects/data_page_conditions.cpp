/*
 * Runs the appearance-condition list shared by the first data pages, and the binding every
 * condition list uses. Bind ties the list to the record's conditions and a working copy. Init
 * installs the accelerator and menu ids, takes g_ConditionClipboard and selects row 0. On each
 * command, Command first handles the insert, edit and delete buttons and refuses pastes of
 * distance conditions. ListCommand then hands cut, copy, paste and delete to the list.
 * KeepClipboard returns the list's clipboard to the global when the window goes.
 */
#include "editor/objects/data_page_conditions.h"

#include "base/error_box.h"
#include "editor/objects/data_page_rc.h"
#include "editor/objects/data_page_rules.h"
#include "editor/objects/open_data_window.h"
#include "editor/shell/window_openers.h"

cVector<cEdCondition> g_ConditionClipboard;

namespace {

// The list commands: cut, copy, paste, (append), (insert), (clear), delete.
constexpr int kAppearanceAccelTable = 108;
constexpr int kAppearanceMenu = 115;
// The zero slots leave append, insert and clear without an accelerator or menu id here, so
// inserting reaches the page only through Command.
const ListCommandIds kAppearanceAccelIds = {{40009, 40001, 40007, 0, 0, 0, 40032}};
const ListCommandIds kAppearanceMenuIds = {{40038, 40039, 40040, 0, 0, 0, 40043}};
// The page's own insert commands: Ctrl+I of table 108 and "新規挿入" of menu 115.
constexpr WORD kInsertAccel = 40033;
constexpr WORD kConditionInsertMenu = 40042;
constexpr WORD kPasteAccel = 40007;
constexpr WORD kConditionPasteMenu = 40040;
// The condition dialog's template.
constexpr WORD kConditionDialog = 170;

}  // namespace

void BindConditionList(cgList<cEdCondition>& group, int id, cVector<cEdCondition>* conditions,
                       cVector<cEdCondition>* work, ConditionLineText text) {
  group.InitBinding(id, conditions, work, nullptr, text, 0, 0, 99, 0, 0, 1, 1);
}

int RunConditionEditor(cDialog* page, cList<cEdCondition>& list, int insert, int allowDistance) {
  const ItemDialogFactory make = EditorOpeners().newConditionDialog;
  if (!make) return 0;
  static cItemDialog* running = nullptr;  // modal: one at a time
  cWndManager* manager = page ? page->m_lpWndManager : nullptr;
  // Non-zero insert adds a row through the dialog; zero edits the current row.
  if (insert) {
    return list.InsertByDlg(make, running, kConditionDialog, manager, 0, 1, allowDistance);
  }
  return list.EditItem(make, running, kConditionDialog, manager, 0, 1, allowDistance);
}

void cAppearanceConditions::Bind(cDialog* page, cVector<cEdCondition>* conditions) {
  BindConditionList(m_List, IDC_CONDITIONS, conditions, &m_vWork, &ConditionListLine);
  AttachControl(page, m_List);
}

void cAppearanceConditions::Init() {
  cList<cEdCondition>& list = m_List.m_Ctrl;
  list.SetAccelIds(kAppearanceAccelTable, kAppearanceAccelIds);
  list.SetMenuIds(kAppearanceMenu, kAppearanceMenuIds);
  list.m_Model.m_Clipboard = g_ConditionClipboard;
  SelectFirst();
}

void cAppearanceConditions::SelectFirst() { m_List.m_Ctrl.SelectOnly(0, 1); }

bool cAppearanceConditions::Command(cDialog* page, WPARAM wParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case IDC_CONDITIONS:
      // Command returns false here, so the page still runs its shared steps after opening the
      // dialog, including PSM_CHANGED.
      if (code == LBN_DBLCLK) OpenEditor(page, 0);
      return false;
    case IDC_CONDITION_EDIT:
      if (code == BN_CLICKED) OpenEditor(page, 0);
      return false;
    case IDC_CONDITION_INSERT:
      if (code == BN_CLICKED) OpenEditor(page, 1);
      return false;
    // Accelerator and menu commands carry no button notification, so they are not filtered by
    // BN_CLICKED.
    case kInsertAccel:
    case kConditionInsertMenu:
      OpenEditor(page, 1);
      return false;
    case IDC_CONDITION_DELETE:
      if (code == BN_CLICKED) m_List.m_Ctrl.Delete(-1, 0);
      return false;
    case kPasteAccel:
    case kConditionPasteMenu:
      // Returning true ends the command before ListCommand would paste, so nothing is pasted and
      // no change is signalled. With a false return, ListCommand pastes as usual.
      if (m_bRefuseDistance && HoldsDistanceCondition(m_List.m_Ctrl.m_Model.m_Clipboard)) {
        ShowErrorF("「距離条件」の貼り付けはできません！");
        return true;
      }
      return false;
    default:
      return false;
  }
}

void cAppearanceConditions::ListCommand(WPARAM wParam) {
  cList<cEdCondition>& list = m_List.m_Ctrl;
  // The accelerator ids are tried first; only a command they do not handle is tried as a menu
  // command.
  if (!list.OnAccelCommand(wParam)) list.OnMenuCommand(wParam);
}

bool cAppearanceConditions::OpenPopupAt(cDialog* page, POINT screen) {
  cList<cEdCondition>& list = m_List.m_Ctrl;
  // A click off every row selects nothing and opens no menu.
  if (!list.SelectAtPoint(screen)) return false;
  if (list.m_hPopup) TrackMenu(page, list.m_hPopup, screen);
  return true;
}

void cAppearanceConditions::KeepClipboard() {
  g_ConditionClipboard = m_List.m_Ctrl.m_Model.m_Clipboard;
}

void cAppearanceConditions::OpenEditor(cDialog* page, int insert) {
  // Appearance conditions pass 0, so the dialog never lets a row become a distance condition.
  RunConditionEditor(page, m_List.m_Ctrl, insert, 0);
}
