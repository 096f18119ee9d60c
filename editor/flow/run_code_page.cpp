#include "editor/flow/run_code_page.h"

#include "base/error_box.h"
#include "editor/controls/combo.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/value_helpers.h"
#include "editor/flow/command_rc.h"
#include "editor/shell/project_load.h"
#include "game/flow/expr.h"
#include "project/data_paths.h"
#include "project/stage.h"
#include "project/val_info.h"

namespace {
CommandNewRow RunCodeNewRow() {
  CommandNewRow row;
  row.tenths = 0;
  row.values = {NewValue(MemberOf(&cEdCommand::m_bParallel), 1)};
  return row;
}
}  // namespace

cRunCodePage::cRunCodePage(const CommandPageArgs& args)
    : cCommandPage(IDD_RUN_CODE, args.owner, args.context, args.manager, args.list,
                   args.centreOnList, RunCodeNewRow()) {}

CommandTable cRunCodePage::Table() {
  MakeNumberedNames(m_vCommonRows, CommonVariableNames());
  MakeNumberedNames(m_vStageRows, CurrentStage().m_vValInfo);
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
  return CheckCode(text) == 1;
}

bool cRunCodePage::Rename(cVector<cEdValInfo>& list, int comboId,
                          std::vector<std::string>& rows, int16_t choice) {
  auto* combo = BoundAt<cCombo<int16_t>>(static_cast<unsigned>(comboId));
  const int number = combo ? combo->GetData() : choice;
  if (number <= 0 || static_cast<size_t>(number) >= list.size()) {
    ::MessageBeep(MB_OK);
    return false;
  }
  std::string name = list[static_cast<size_t>(number)].m_strName;
  // The prompt opens at the rename button beside the combo.
  RECT button = {};
  ::GetWindowRect(::GetDlgItem(m_hWnd, comboId == IDC_CODE_COMMON ? IDC_CODE_COMMON_RENAME
                                                                 : IDC_CODE_STAGE_RENAME),
                  &button);
  if (!InputString(this, m_lpWndManager, &name, 12, 1, "変数名の入力", button.left,
                   button.bottom)) {
    return false;
  }
  list[static_cast<size_t>(number)].m_strName = name;
  MakeNumberedNames(rows, list);
  if (combo) combo->Refill();  // the selection stays
  return true;
}

bool cRunCodePage::OwnCommand(WORD id, WORD) {
  switch (id) {
    case IDC_CODE_COMMON_RENAME:
      if (Rename(CommonVariableNames(), IDC_CODE_COMMON, m_vCommonRows, m_nCommonChoice) &&
          !SaveValInfo(CommonVariableNames(), g_szValInfoPath)) {
        ShowErrorF("変数名 %s の保存に失敗しました！", g_szValInfoPath);
      }
      return true;
    case IDC_CODE_STAGE_RENAME:
      Rename(CurrentStage().m_vValInfo, IDC_CODE_STAGE, m_vStageRows, m_nStageChoice);
      return true;
    default:
      return false;
  }
}
