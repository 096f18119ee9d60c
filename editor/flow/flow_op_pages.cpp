/*
 * Binds the flow operation, stage clear and game wait pages to their command's parameters and
 * recomputes enables from what their controls show. Each page lists its rows in Table; UpdateView
 * reads the combos and checks as shown, before OK stores them, and hands them to the rules of
 * flow_op_rules.h. The constructors give the new-row defaults, and FlowOpBindingTables builds each
 * page over empty arguments only to list the ids its table binds.
 */
#include "editor/flow/flow_op_pages.h"

#include "editor/controls/combo.h"
#include "editor/flow/combo_ref.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/flow_op_pages_rc.h"
#include "editor/flow/flow_op_rules.h"
#include "project/vocab.h"

// ---- "フローの操作" ------------------------------------------------------------------

cFlowOpPage::cFlowOpPage(const CommandPageArgs& args)
    : cCommandPage(IDD_FLOW_OP, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(1, {})) {}

// The three combos store their positions in parameters 0 to 2.
CommandTable cFlowOpPage::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_FLOWOP_OPERATION, ParamAt(0), FlowOpNames, 0),
      ComboRowAt<R>(IDC_FLOWOP_TARGET, ParamAt(1), FlowOpTargetNames, 0),
      ComboRowAt<R>(IDC_FLOWOP_ID, ParamAt(2), FlowIdNames, 0),
  };
}

void cFlowOpPage::UpdateView() {
  // Reading the shown target rather than parameter 1 lets the ID combo follow a choice not yet
  // stored.
  EnableBound(FlowOpEnables(cComboRef(BoundAt<cCombo<int32_t>>(IDC_FLOWOP_TARGET)).Value()));
}

// ---- "ステージクリア" ----------------------------------------------------------------

cStageClearPage::cStageClearPage(const CommandPageArgs& args)
    : cCommandPage(IDD_STAGE_CLEAR, args.owner, args.context, args.manager, args.list,
                   args.centreOnList,
                   NoTimeNewRow(0, {NewValue(ParamAt(1), 1), NewValue(ParamAt(8), 1)})) {}

// Rows follow the page's own order, not parameter order: the start group (5 to 8) precedes the map
// group (2 to 4). The stage number is held to 1 to 99, and the positions to 0 to 999.
CommandTable cStageClearPage::Table() {
  using R = cEdCommand;
  return {
      ComboRowAt<R>(IDC_CLEAR_TRANSITION, ParamAt(0), StageClearNames, 0),
      EditRowAt<R>(IDC_CLEAR_STAGE, ParamAt(1), 1, 99, IDC_CLEAR_STAGE_SPIN),
      CheckRowAt<R>(IDC_CLEAR_START_ON, ParamAt(5)),
      EditRowAt<R>(IDC_CLEAR_START_X, ParamAt(6), 0, 999, IDC_CLEAR_START_X_SPIN),
      EditRowAt<R>(IDC_CLEAR_START_Y, ParamAt(7), 0, 999, IDC_CLEAR_START_Y_SPIN),
      ComboRowAt<R>(IDC_CLEAR_FACING, ParamAt(8), ClearFacingNames, 0),
      CheckRowAt<R>(IDC_CLEAR_MAP_ON, ParamAt(2)),
      EditRowAt<R>(IDC_CLEAR_MAP_X, ParamAt(3), 0, 999, IDC_CLEAR_MAP_X_SPIN),
      EditRowAt<R>(IDC_CLEAR_MAP_Y, ParamAt(4), 0, 999, IDC_CLEAR_MAP_Y_SPIN),
  };
}

void cStageClearPage::UpdateView() {
  StageClearShown shown;
  // Shown values, so a new transition or a ticked check updates the enables at once.
  shown.transition = cComboRef(BoundAt<cCombo<int32_t>>(IDC_CLEAR_TRANSITION)).Value();
  shown.forceStart = Ticked(IDC_CLEAR_START_ON);
  shown.moveOnMap = Ticked(IDC_CLEAR_MAP_ON);
  EnableBound(StageClearEnables(shown));
}

// ---- "ゲームウエイト" ----------------------------------------------------------------

cGameWaitPage::cGameWaitPage(const CommandPageArgs& args)
    : cCommandPage(IDD_GAME_WAIT, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, NoTimeNewRow(0, {NewValue(ParamAt(0), 20)})) {}

// Parameter 0 goes through the shared time edit, 0 to 999; the new-row default of 20 tenths is two
// seconds.
CommandTable cGameWaitPage::Table() {
  return {EditRowAt<cEdCommand>(IDC_CMD_TIME, ParamAt(0), 0, 999, IDC_CMD_TIME_SPIN)};
}

// ---- the templates -------------------------------------------------------------------

std::vector<BindingTableInfo> FlowOpBindingTables() {
  // Default arguments suffice because only Table is read, through BoundIds.
  const CommandPageArgs none;
  return {
      CommandPageTemplate(IDD_FLOW_OP, "フローの操作", cFlowOpPage(none).BoundIds()),
      CommandPageTemplate(IDD_STAGE_CLEAR, "ステージクリア", cStageClearPage(none).BoundIds()),
      CommandPageTemplate(IDD_GAME_WAIT, "ゲームウエイト", cGameWaitPage(none).BoundIds()),
  };
}
