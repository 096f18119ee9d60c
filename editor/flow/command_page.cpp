/*
 * Holds the behaviour shared by every command page. The constructor prepares the edited command:
 * it sizes the parameters, then either fills a new row from the page's new-row table or gives an
 * existing command the movement or shot record it lacks. OnInitDialog then binds the page's table
 * to that prepared command and lets the page attach and update its own controls. OnCommand routes
 * notifications, handles OK, Cancel and the sound preview, and refreshes the page's view.
 * MessageProc triggers the preview redraw.
 */
#include "editor/flow/command_page.h"

#include <utility>

#include "editor/controls/mci_sound.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/display_rules.h"

// resize keeps the existing values and, when growing, appends zeros.
void SizeCommandParams(cEdCommand& command) {
  const int count = CommandTypeOf(command.m_bItemCommand, command.m_nType).nParams;
  command.m_vParam.resize(static_cast<size_t>(count), 0);
}

// The parallel flag is written before the page's values, and values apply in order, so a page
// value for the same field overrides it.
CommandNewRow NoTimeNewRow(int parallel, std::vector<CommandNewValue> values) {
  CommandNewRow row;
  row.tenths = 0;
  row.values = {NewValue(MemberOf(&cEdCommand::m_bParallel), parallel)};
  row.values.insert(row.values.end(), values.begin(), values.end());
  return row;
}

BindingTableInfo CommandPageTemplate(uint16_t templateId, const char* name,
                                     std::vector<uint16_t> ids) {
  ids.insert(ids.end(), {IDC_CMD_CANVAS, IDC_CMD_OK, IDC_CMD_CANCEL});
  return {templateId, name, std::move(ids)};
}

// The blank command is built from the list flag and type as they are before the assignment.
// Records are created before the values, so a value that reaches a movement or shot field finds
// its record.
void SetNewCommand(cEdCommand& command, const CommandNewRow& newRow) {
  command = BlankCommand(command.m_bItemCommand, command.m_nType, newRow.tenths);
  if (newRow.needsMove) NewMove(command);
  if (newRow.needsShot) NewShot(command);
  for (const CommandNewValue& value : newRow.values) value.apply(command);
}

cCommandPage::cCommandPage(WORD templateId, cDialog* owner, const ItemEditContext* context,
                           cWndManager* manager, cControl* list, int centreOnList,
                           const CommandNewRow& newRow)
    : cItemDialog(templateId, owner, manager, 1, centreOnList, list,
                  context ? *context : ItemEditContext()) {
  // Without a record there is nothing to prepare, and OnInitDialog skips the binding too.
  if (!m_Context.record) return;
  cEdCommand& command = Command();
  // Sizing comes first so that ParamAt rows over an existing command index inside its parameter
  // list.
  SizeCommandParams(command);
  if (m_Context.newRow) {
    SetNewCommand(command, newRow);
    return;
  }
  // An existing command read without the record its page edits shows a default one.
  m_bMadeRecord = (newRow.needsMove && !command.GetMove()) ||
                  (newRow.needsShot && !command.GetShot());
  if (newRow.needsMove && !command.GetMove()) NewMove(command);
  if (newRow.needsShot && !command.GetShot()) NewShot(command);
}

LRESULT cCommandPage::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_CMD_CANVAS), SW_HIDE);
  // Clearing first ensures that a re-initialised page does not keep bindings from an earlier
  // table.
  m_Bound.Clear();
  if (m_Context.record) m_Bound.Bind(this, Table(), Command());
  AttachOwn();
  InitPrompt();  // shows the bound fields, places the page over the list, marks it ready
  InitView();
  return result;
}

LRESULT cCommandPage::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
  // A track bar moving sends a scroll message; a preview's owner-drawn canvas asks for
  // its picture after it painted.
  const bool follow = message == WM_HSCROLL || message == WM_VSCROLL || message == WM_DRAWITEM;
  // The redraw runs only once the page is initialised and its window still exists, so messages
  // during creation or teardown draw nothing.
  if (m_bInitialised && m_hWnd && ::IsWindow(m_hWnd) && (result || follow)) Redraw();
  return result;
}

int cCommandPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  if (OwnCommand(id, code)) return 1;
  switch (id) {
    case IDC_CMD_OK:
      // A refusal leaves the page open and writes nothing back.
      if (!CanConfirm()) return 1;
      ControlsToData();
      // This runs after ControlsToData so that it reads the pause value the controls have just
      // stored.
      if (m_Context.record) ParallelFromPause(Command(), m_nPauseParam);
      End(1);
      return 1;
    case IDC_CMD_CANCEL:
    case IDCANCEL:  // Escape
      End(0);
      return 1;
    case IDC_CMD_SOUND:
      // The sound combo of the shared group plays the chosen entry.
      if (code == CBN_SELCHANGE && m_bSoundPreview) {
        if (auto* sound = BoundAt<cCombo<int16_t>>(IDC_CMD_SOUND)) {
          PlaySoundEntry(m_hWnd, sound->GetData());
        }
      }
      break;
    default:
      break;
  }
  // OK and Cancel return earlier, so only other control notifications reach UpdateView.
  if (m_bInitialised && IsControlCommand(wParam)) UpdateView();
  return 1;
}

void cCommandPage::EnableBound(const std::vector<std::pair<uint16_t, bool>>& enables) {
  for (const auto& [id, on] : enables) {
    // An id that the table does not bind is skipped.
    if (cControl* control = m_Bound.Find(id)) control->Enable(on ? 1 : 0);
  }
}
