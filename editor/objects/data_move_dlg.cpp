/*
 * Runs the data move dialog and applies its result. The constructor binds the from, to,
 * destination and operation controls with limits taken from the size of the target list.
 * AttachPrompt attaches them, and OK copies them into the members and passes those to
 * ApplyDataMove. ApplyDataMove moves, copies or deletes entries in the chosen list through
 * MoveRange. It then clamps the edited palette index, refreshes the stage's data for that kind,
 * drops the undo store and sets a modified flag. ListCount gives 0 for a missing list or an
 * unknown kind.
 */
#include "editor/objects/data_move_dlg.h"

#include "editor/objects/data_move.h"
#include "editor/shell/edit_state.h"
#include "project/stage.h"

namespace {

const char* const kOperationNames[] = {"移動", "コピー＆挿入", "削除", ""};

// Counts the list of the target's kind, so the limits and the clamp use the same list that
// MoveRange changed.
int ListCount(const DataMoveTarget& target) {
  switch (target.kind) {
    case 0:
      return target.blocks ? static_cast<int>(target.blocks->size()) : 0;
    case 1:
      return target.charas ? static_cast<int>(target.charas->size()) : 0;
    case 2:
      return target.items ? static_cast<int>(target.items->size()) : 0;
    default:
      return 0;
  }
}

}  // namespace

// A kind outside 0 to 2 returns at once: nothing is clamped, refreshed, dropped or marked.
void ApplyDataMove(const DataMoveTarget& target, int from, int to, int destination,
                   int operation, cEdStage& stage, cStageEditState& state) {
  switch (target.kind) {
    case 0:
      if (target.blocks) MoveRange(*target.blocks, from, to, destination, operation);
      break;
    case 1:
      if (target.charas) MoveRange(*target.charas, from, to, destination, operation);
      break;
    case 2:
      if (target.items) MoveRange(*target.items, from, to, destination, operation);
      break;
    default:
      return;
  }
  // Clamped after the change; for example, index 9 becomes 7 after a list is cut to 8 entries.
  state.m_nEditPaletteIndex = ClampEditIndex(state.m_nEditPaletteIndex, ListCount(target));
  if (target.stage) {
    if (target.kind == 0) stage.RefreshPlacedBlocks();
    if (target.kind == 1) stage.RefreshPlacedCharas();
    if (target.kind == 2) stage.RefreshPlacedItems();
  } else {
    if (target.kind == 0) stage.RefreshBlocks();
    if (target.kind == 1) stage.RefreshCharas();
    if (target.kind == 2) stage.RefreshItems();
  }
  state.DropUndo();
  if (target.stage) {
    state.m_bStageModified = 1;
  } else {
    state.m_bCommonPaletteModified = 1;
  }
}

cDataMoveDlg::cDataMoveDlg(cDialog* parent, cWndManager* manager, const DataMoveTarget& target)
    : m_Target(target), m_nCount(ListCount(target)) {
  // From and to run 1 to count - 1, so entry 0 is never chosen. The destination may be count so
  // that a range can go to the end. With 10 entries, from and to run 1 to 9 and the destination 1
  // to 10.
  const int last = m_nCount - 1;
  m_From.InitBinding(kIdMoveFrom, &m_nFrom, 1, last, kIdMoveFromSpin, 1);
  m_To.InitBinding(kIdMoveTo, &m_nTo, 1, last, kIdMoveToSpin, 1);
  m_Destination.InitBinding(kIdMoveDestination, &m_nDestination, 1, m_nCount,
                            kIdMoveDestinationSpin, 1);
  m_Operation.InitBinding(kIdMoveOperation, &m_nOperation, kOperationNames, 0);
  PromptPlace place;
  place.x = target.x;
  place.y = target.y;
  Setup(kDataMoveTemplate, parent, manager, place, nullptr);
}

void cDataMoveDlg::AttachPrompt() {
  // The template's canvas is hidden because this dialog does not draw on it.
  if (HWND canvas = ::GetDlgItem(m_hWnd, kIdMoveCanvas)) ::ShowWindow(canvas, SW_HIDE);
  AttachControl(this, m_From);
  AttachControl(this, m_To);
  AttachControl(this, m_Destination);
  AttachControl(this, m_Operation);
  Refresh();
  // ApplyEnableRule reads the operation combo, so it runs after the controls are attached and
  // refreshed.
  ApplyEnableRule();
}

void cDataMoveDlg::ApplyEnableRule() {
  const int operation = m_Operation.m_Ctrl.GetData();
  m_Destination.m_Ctrl.Enable(operation == kDataMove || operation == kDataCopyInsert);
}

int cDataMoveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case kIdOk:
      // ControlsToData runs first so that the members hold the entered numbers and not their
      // starting values.
      ControlsToData();
      ApplyDataMove(m_Target, m_nFrom, m_nTo, m_nDestination, m_nOperation, CurrentStage(),
                    StageEditState());
      End(1);
      return 1;
    case kIdCancel:
    case IDCANCEL:
      End(0);
      return 1;
    default:
      break;
  }
  // Any other control change after initialisation rechecks the destination; for example, choosing
  // "削除" disables it.
  if (m_bInitialised && IsControlCommand(wParam)) ApplyEnableRule();
  return 1;
}

cDialog* NewDataMoveDialog(cDialog* parent, cWndManager* manager, const DataMoveTarget& target) {
  return new cDataMoveDlg(parent, manager, target);
}
