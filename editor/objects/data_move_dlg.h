#pragma once
// The data move dialog (template 138, "データの移動"): a palette window runs it modally on
// its own list (the block, character or item list of the common or the stage palette)
// to move a numbered range of entries, insert copies of it or delete it (data_move.h).
// OK applies the operation to the live list at once and always runs the follow-up; there
// is no undo for it.

#include <windows.h>

#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"
#include "editor/objects/data_move.h"
#include "editor/shell/window_openers.h"

class cEdStage;
class cStageEditState;

// Control ids of template 138.
enum : int {
  kIdMoveFrom = 1038,
  kIdMoveFromSpin = 1039,
  kIdMoveTo = 1004,
  kIdMoveToSpin = 1012,
  kIdMoveDestination = 1005,
  kIdMoveDestinationSpin = 1013,
  kIdMoveOperation = 1040,
  kIdMoveCanvas = 1006,
};
constexpr WORD kDataMoveTemplate = 138;

// The operation on the target's list, then the follow-up, whether or not the list
// changed: the edited palette index kept below the count; the inheritance re-applied
// (after a common list changed, the stage palette entries and the placed objects of that
// kind, cEdStage::RefreshBlocks and its twins; after a stage list, the placed objects,
// RefreshPlacedBlocks and its twins); the undo store emptied; the stage (stage list) or
// the common palette (common list) marked modified.
void ApplyDataMove(const DataMoveTarget& target, int from, int to, int destination,
                   int operation, cEdStage& stage, cStageEditState& state);

class cDataMoveDlg : public cPromptDialog {
 public:
  // Opens at the target's x and y over the parent (the palette window). Every number
  // starts at 1 and the operation at "移動".
  cDataMoveDlg(cDialog* parent, cWndManager* manager, const DataMoveTarget& target);

  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void AttachPrompt() override;

  // The destination is asked for the move and the copy only.
  void ApplyEnableRule();

  DataMoveTarget m_Target;
  int m_nCount = 0;  // the list's entries when the dialog was made
  int m_nFrom = 1;
  int m_nTo = 1;
  int m_nDestination = 1;
  int m_nOperation = kDataMove;
  cgEditVal<int> m_From;
  cgEditVal<int> m_To;
  cgEditVal<int> m_Destination;
  cgCombo<int> m_Operation;
};

// The opener the editor's start-up puts in its table (window_openers.h).
cDialog* NewDataMoveDialog(cDialog* parent, cWndManager* manager, const DataMoveTarget& target);
