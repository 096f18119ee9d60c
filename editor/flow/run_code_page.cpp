/*
 * Builds the run-code page. The code text is bound to the command. The two variable combos are
 * bound only to page members, so they browse and rename variables without storing a choice. OK
 * waits for the expression checker to accept the text typed now.
 */
#include "editor/flow/run_code_page.h"

#include "base/error_box.h"
#include "editor/controls/combo.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/variable_rename.h"
#include "editor/shell/project_load.h"
#include "game/flow/expr.h"
#include "project/data_paths.h"
#include "project/stage.h"
#include "project/val_info.h"

namespace {
CommandNewRow RunCodeNewRow() {
  CommandNewRow row;
  // A new run-code command has time 0 and has its parallel flag set to 1.
  row.tenths = 0;
  row.values = {NewValue(MemberOf(&cEdCommand::m_bParallel), 1)};
  return row;
}
}  // namespace

cRunCodePage::cRunCodePage(const CommandPageArgs& args)
    : cCommandPage(IDD_RUN_CODE, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, RunCodeNewRow()) {
  m_CommonRename.InitBinding(IDC_CODE_COMMON_RENAME);
  m_StageRename.InitBinding(IDC_CODE_STAGE_RENAME);
}

CommandTable cRunCodePage::Table() {
  // The numbered rows are rebuilt on every call, BoundIds included, from the current common and
  // stage names. The combos below hold pointers to these member vectors.
  MakeNumberedNames(m_vCommonRows, CommonVariableNames());
  MakeNumberedNames(m_vStageRows, CurrentStage().m_vValInfo);
  // The accessors ignore the command and hand back the page's own choice fields, which start at 1.
  auto common = [this](cEdCommand&) -> int16_t& { return m_nCommonChoice; };
  auto stage = [this](cEdCommand&) -> int16_t& { return m_nStageChoice; };
  return {
      TextRow<cEdCommand>(IDC_CODE_TEXT, &cEdCommand::m_strText, kCodeLength, 1),
      ComboRowAt<cEdCommand>(IDC_CODE_COMMON, common, nullptr, 1, &m_vCommonRows),
      ComboRowAt<cEdCommand>(IDC_CODE_STAGE, stage, nullptr, 1, &m_vStageRows),
  };
}

std::vector<uint16_t> cRunCodePage::BoundIds() {
  std::vector<uint16_t> ids = TableIds(Table());
  ids.insert(ids.end(), {IDC_CODE_COMMON_RENAME, IDC_CODE_STAGE_RENAME});
  return ids;
}

bool cRunCodePage::CanConfirm() {
  // The code as typed now; the checker shows every error it finds.
  char text[kCodeLength * 2 + 1] = {};
  ::GetDlgItemTextA(m_hWnd, IDC_CODE_TEXT, text, sizeof text);
  // Only a checker result of exactly 1 lets the page confirm.
  return CheckCode(text) == 1;
}

void cRunCodePage::AttachOwn() {
  AttachControl(this, m_CommonRename);
  AttachControl(this, m_StageRename);
}

bool cRunCodePage::OwnCommand(WORD id, WORD) {
  switch (id) {
    case IDC_CODE_COMMON_RENAME:
      // The common names are saved at once; a failed save is shown.
      if (RenameComboVariable(this, BoundAt<cCombo<int16_t>>(IDC_CODE_COMMON),
                              CommonVariableNames(), m_vCommonRows, &m_CommonRename.m_Ctrl)) {
        SaveCommonVariableNames(m_hWnd);
      }
      return true;
    case IDC_CODE_STAGE_RENAME:
      // The stage rename's result is not used, and the stage names are not saved here.
      RenameComboVariable(this, BoundAt<cCombo<int16_t>>(IDC_CODE_STAGE),
                          CurrentStage().m_vValInfo, m_vStageRows, &m_StageRename.m_Ctrl);
      return true;
    default:
      // Any other id is reported as not handled by this page.
      return false;
  }
}
