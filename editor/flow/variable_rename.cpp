/*
 * Carries out the rename behind the variable buttons. RenameVariable checks the number and writes
 * the prompted name into the list. RenameComboVariable does the same for a combo's shown value,
 * then rebuilds that combo's rows. SaveCommonVariableNames writes the common names to their file
 * and reports a failure.
 */
#include "editor/flow/variable_rename.h"

#include "editor/controls/file_helpers.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/value_helpers.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"

const char* const kVariableNameTitle = "変数名の入力";

int RenameVariable(cDialog* page, cVector<cEdValInfo>& list, int number,
                   const cControl* button) {
  // Number 0 is refused along with any number past the end, so element 0 can never be renamed from
  // here.
  if (number <= 0 || static_cast<size_t>(number) >= list.size()) {
    ::MessageBeep(MB_OK);
    return 0;
  }
  std::string name = list[number].m_strName;
  if (!InputString(page, page ? page->m_lpWndManager : nullptr, &name, kVariableNameLength, 1,
                   kVariableNameTitle, button, 1)) {
    return 0;
  }
  list[number].m_strName = name;
  return 1;
}

int RenameComboVariable(cDialog* page, cCombo<int16_t>* combo, cVector<cEdValInfo>& list,
                        std::vector<std::string>& rows, const cControl* button) {
  if (!combo || !RenameVariable(page, list, combo->GetData(), button)) return 0;
  MakeNumberedNames(rows, list);
  combo->Refill();  // the selection stays
  return 1;
}

int SaveCommonVariableNames(HWND owner) {
  if (SaveValInfo(CommonVariableNames(), g_szValInfoPath)) return 1;
  ShowErrorOnF(owner, "変数名 %s の保存に失敗しました！", g_szValInfoPath);
  return 0;
}
