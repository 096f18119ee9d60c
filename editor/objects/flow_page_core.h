#pragma once
// What the flow page is, in both of its windows (template 201): page "4" of the character
// data window, and the dialog "フローデータ" an item's "フローの変更" runs over the flow list it
// carries. Four lists: the flows (1082, 1 to 999, numbered, over the flow list the window
// gives), and for the flow selected there its conditions (1086), key conditions (1094)
// and commands (1095). The selected flow is held in an edit buffer: its own controls and
// the three inner lists work on the buffer, which is stored back into the flow list's
// working copy after every change. The inner lists open their row dialogs through the
// editor's openers (a new row is taken out again when its dialog is cancelled); a paste
// resets the references past the ends of the project's lists; the trigger shows its note
// and keeps a group only for "常時"; the lists' clipboards outlive the window.
//
// The window that holds the core binds it to its controls and passes it its commands; the
// core reads the window's "継承" check (1024) for the group rule, which the dialog leaves
// unticked and hidden.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "base/checked.h"
#include "editor/controls/dialog_bindings.h"
#include "editor/controls/list.h"
#include "project/flow.h"

class cFlowPageCore {
 public:
  cFlowPageCore();

  // Binds the flow's own controls (into bound, whose controls the window owns) and the
  // four lists to the window, the flow list over flows; attaches them.
  void Bind(cDialog* host, cBoundControls& bound, cVector<cEdFlow>* flows);
  // The lists' accelerators and popup menus, and their clipboards taken from the
  // clipboard globals (when the window is made).
  void InitLists();
  // The lists' clipboards back into the globals (when the window goes).
  void GiveBackClipboards();
  // The first flow selected with the buffer loaded, then shown.
  void ShowFirst();
  // The buffer stored into the working copy and the working copy into the flow list.
  void StoreFlows();
  // The page's own commands (buttons, list notifications, the inner lists' inserts, a
  // change of a flow control); true ends the command at once.
  bool Command(WPARAM wParam);
  // The lists' cut, copy, paste and delete after the window's shared steps.
  void ListCommand(WPARAM wParam);
  // A right click: the first list under the point selects the row there and opens its
  // popup menu.
  void OpenPopupAt(POINT screen);
  // The trigger's note; the group "-" for a trigger other than "常時" (unless inherited).
  void UpdateTimingNote();
  // With an ID (0 to 26) every flow shown takes it, in the buffer and in the working copy;
  // -1 leaves the flows' own IDs.
  void FixFlowId(int id) { m_nFixedId = id; }

  // Every control id the core binds or touches.
  std::vector<uint16_t> ControlIds() const;

  cList<cEdFlow>& Flows() { return m_Flows.m_Ctrl; }
  cList<cEdCommand>& Commands() { return m_Commands.m_Ctrl; }
  const cEdFlow& FlowBuffer() const { return m_Flow; }

 private:
  // The selected flow shown: the inner lists refilled from the buffer with their first
  // rows selected, the flow's controls, the trigger note.
  void ShowFlow();
  // The buffer back into the selected flow of the working copy.
  void StoreFlow();
  // The flow's own controls into the buffer, then the buffer stored.
  void StoreFlowControls();
  // A row dialog of an inner list on a new row (insert) or the current one.
  void OpenRowDialog(int list, int insert);
  bool IsFlowControl(uint16_t id) const;
  int ShownPos(uint16_t id) const;
  // A refresh under the window's command guard: its notifications are no commands.
  void Quietly(const std::function<void()>& step);

  cDialog* m_lpHost = nullptr;
  cBoundControls* m_lpBound = nullptr;
  int m_nFixedId = -1;
  cEdFlow m_Flow;  // the edit buffer
  cVector<cEdFlow> m_vFlowWork;
  cgList<cEdFlow> m_Flows;
  cgList<cEdCondition> m_Conditions;
  cgList<cEdKeyCond> m_Keys;
  cgList<cEdCommand> m_Commands;
  std::vector<BindingRow<cEdFlow>> m_FlowTable;
};
