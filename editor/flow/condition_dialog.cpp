/*
 * Sets up the condition chooser. A static table pairs each kind with its button, its page template
 * and its page launcher, and is handed to the chooser base. The overrides supply the kind names,
 * limit the distance choice to its allowed contexts, and let pages open only while a data window
 * exists. NewConditionDialog is the factory that creates the dialog for a list row.
 */
#include "editor/flow/condition_dialog.h"


#include "editor/flow/condition_kinds.h"
#include "editor/flow/condition_pages.h"
#include "editor/flow/condition_rc.h"
#include "editor/objects/open_data_window.h"
#include "editor/shell/edit_state.h"

const std::vector<ChooserEntry>& ConditionChoices() {
  // The table's position must equal the kind number, because the stored kind indexes it directly;
  // the empty entry 0 keeps kind 0 unmapped.
  static const std::vector<ChooserEntry> choices = {
      {},
      {IDC_KIND_COMMON_VAR, IDD_COMMON_VAR_COND, &LaunchPage<cCommonVarCondPage>},
      {IDC_KIND_STAGE_VAR, IDD_STAGE_VAR_COND, &LaunchPage<cStageVarCondPage>},
      {IDC_KIND_CHARA_VAR, IDD_CHARA_VAR_COND, &LaunchPage<cCharaVarCondPage>},
      {IDC_KIND_STATUS, IDD_STATUS_COND, &LaunchPage<cStatusCondPage>},
      {IDC_KIND_STATUS2, IDD_STATUS2_COND, &LaunchPage<cStatus2CondPage>},
      {IDC_KIND_STATUS3, IDD_STATUS3_COND, &LaunchPage<cStatus3CondPage>},
      {IDC_KIND_DISTANCE, IDD_DISTANCE_COND, &LaunchPage<cDistanceCondPage>},
  };
  return choices;
}

cConditionDlg::cConditionDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                             int centreOnList, cControl* list, const ItemEditContext& context)
    : cChooserDlg(templateId, parent, manager, kind, centreOnList, list, context,
                  ConditionChoices()) {}

bool cConditionDlg::CanOpenPages() const { return CurrentDataWindow().kind != kNoDataWindow; }

const char* cConditionDlg::ChoiceName(int index) const {
  // Indices from 0 to kDistance read the name array by kind; any other index gives the empty
  // string.
  return index >= 0 && index < cEdCondition::kDistance + 1 ? ConditionKindNames[index] : "";
}

bool cConditionDlg::ChoiceEnabled(int index) const {
  // Only the distance kind depends on context; every other kind is always enabled.
  if (index != cEdCondition::kDistance) return true;
  return DistanceChoiceEnabled(m_Context.allowDistance, StageEditState().m_nEditLayer);
}

cItemDialog* NewConditionDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                int kind, int centreOnList, cControl* list,
                                const ItemEditContext& context) {
  return MakeItemDialog<cConditionDlg>(templateId, parent, manager, kind, centreOnList, list,
                                       context);
}
