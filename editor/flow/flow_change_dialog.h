#pragma once
// The page of an item's "フローの変更" (template 217; titled "フローの変更"): the operation
// (1178: "追加", "変更", "削除"; parameter 0), the flow ID (1096: "全て削除", "A" to "Z";
// parameter 1) and "フローの設定" (1179), which runs the flow page as the dialog "フローデータ"
// over the flows the command carries while this page is disabled. "削除ID" is enabled for
// "変更" and "削除", "フローの設定" for "追加" and "変更". A command without flows gets one
// default flow before the flow page opens. Cancel leaves the two parameters as they were;
// what the flow page wrote into the command's flows, and the default flow, stay.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "editor/controls/dialog_bindings.h"
#include "editor/flow/chooser.h"
#include "editor/flow/command_page.h"
#include "editor/flow/flow_change_dialog_rc.h"

class cFlowChangeDlg : public cCommandPage {
 public:
  explicit cFlowChangeDlg(const CommandPageArgs& args);

  // The flow page while it runs (null otherwise).
  cItemDialog* m_lpFlowPage = nullptr;

 protected:
  CommandTable Table() override;
  void UpdateView() override;
  bool OwnCommand(WORD id, WORD code) override;

 private:
  // "フローの設定": the flow change handed to the flow page, which runs modally.
  void RunFlowPage();
  int ShownPos(int id) const;
};

// The launcher of the flow change's page (the item-effect dialog's entry 1): the page over
// the chooser's edit context, centred over the chooser's list.
int LaunchFlowChangePage(cChooserDlg& chooser, uint16_t templateId);

// The template and the controls the page binds or touches, for the all-templates check.
std::vector<BindingTableInfo> FlowChangeBindingTables();
