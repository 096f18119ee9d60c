/*
 * Holds the base of the condition pages. The constructor seeds a new row with its kind's starting
 * values, and OnInitDialog binds the page's table, shows the values and places the page. OK writes
 * every bound control back and ends with 1; Cancel and Escape end with 0.
 */
#include "editor/flow/condition_page.h"

#include "editor/flow/condition_kinds.h"
#include "editor/flow/condition_rc.h"

cConditionPage::cConditionPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                               cWndManager* manager, cControl* list, int centreOnList, int kind)
    : cItemDialog(templateId, owner, manager, 1, centreOnList, list,
                  context ? *context : ItemEditContext()) {
  // Only a new row gets the starting values; an existing condition keeps its own.
  if (m_Context.newRow && m_Context.record) SetNewConditionValues(Condition(), kind);
}

LRESULT cConditionPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_COND_CANVAS), SW_HIDE);
  m_Bound.Clear();
  m_Bound.Bind(this, Table(), Condition());
  AttachOwn();
  DataToControls();
  InitView();
  PlaceOverAnchor();
  // The flag is set last, so notifications sent while the controls are filled and placed do not
  // run UpdateView early.
  m_bInitialised = 1;
  return result;
}

int cConditionPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  if (OwnCommand(id, HIWORD(wParam))) return 1;
  switch (id) {
    case IDC_COND_OK:
      // Unlike a command page, OK here has no confirmation check before writing back.
      ControlsToData();
      End(1);
      return 1;
    case IDC_COND_CANCEL:
    case IDCANCEL:  // Escape
      End(0);
      return 1;
    default:
      break;
  }
  if (m_bInitialised && IsControlCommand(wParam)) UpdateView();
  return 1;
}
