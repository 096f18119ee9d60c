#pragma once
// The flow page run as the modal dialog "フローデータ" (template 201, window kind 1) for an
// item's "フローの変更": the flow page's core over a copy of the flow list that
// g_FlowChangeEdit names. The entry number, the arrows, the graphic and "継承" are hidden;
// under "変更" the ID combo is disabled and every flow shows the chosen ID. OK stores the
// controls and writes the flows into the named list (each taking the chosen ID under
// "変更") and ends with 1; Cancel, Escape and the close box end with 0 and leave the list
// as it was.

#include <windows.h>

#include "editor/controls/input_dialogs.h"
#include "editor/objects/flow_page_core.h"

class cFlowDataDlg : public cItemDialog {
 public:
  // Over the flow list g_FlowChangeEdit names now (none: an empty list, which OK writes
  // nowhere).
  cFlowDataDlg(cDialog* owner, cWndManager* manager);

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  cList<cEdFlow>& Flows() { return m_Core.Flows(); }
  cList<cEdCommand>& Commands() { return m_Core.Commands(); }

 private:
  void UpdateEnables();
  void Confirm();

  cFlowPageCore m_Core;
  cBoundControls m_Bound;
  cVector<cEdFlow> m_vFlows;  // the page's flow list
  int m_bIdFixed = 0;
};
