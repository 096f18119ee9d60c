/*
 * Holds the flow page's fixed tables and shared state: the judgement-type names, the timing note
 * for each trigger, the control ids the page binds, the accelerator and menu ids of its four
 * lists, the four list clipboards that outlive a window, and the pending flow change that the
 * dialog reads. TakeFlowChangeTarget applies that change's ID to a list after the dialog has
 * written it.
 */
#include "editor/objects/flow_page_rules.h"

#include "editor/objects/flow_page_rc.h"

const char* const JudgeTypeNames[3] = {"全ての条件が真なら成立", "1つ以上の条件が真なら成立", ""};

// Only triggers 3 and 18 carry a note. Any other, including -1 for no selection, gets a single
// blank.
const char* FlowTimingNote(int trigger) {
  switch (trigger) {
    case 3:
      return "※実行時間0の並列実行コマンド（P-0）のみ実行可";
    case 18:
      return "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可";
    default:
      return " ";
  }
}

// There are 25 control ids, closed by 0.
const uint16_t FlowInheritCtrls[26] = {1024, 1066, 1067, 1082, 1468, 1089, 1097, 1096, 1416,
                                       1083, 1084, 1085, 1086, 1087, 1088, 1091, 1092, 1093,
                                       1094, 1081, 1433, 1068, 1070, 1069, 1095, 0};

std::vector<uint16_t> FlowPageControlIds() {
  // Only the first 25 entries are copied, which leaves out the closing 0.
  std::vector<uint16_t> ids(FlowInheritCtrls, FlowInheritCtrls + 25);
  ids.insert(ids.end(), {IDC_FLOW_CANVAS, IDC_FLOW_NOTE, IDC_FLOW_KEY_EASE_SPIN,
                         IDC_FLOW_PREV_ENTRY, IDC_FLOW_NEXT_ENTRY, IDC_FLOW_ENTRY_NO,
                         IDC_FLOW_PICTURE, IDC_FLOW_OK, IDC_FLOW_CANCEL, IDC_FLOW_DEBUG});
  return ids;
}

const FlowListCommandIds FlowListCommands[4] = {
    {1082, 108, 115, {40009, 40038}, {40001, 40039}, {40007, 40040}, {40033, 40042}, {40032, 40043}},
    {1086, 110, 116, {40019, 40103}, {40012, 40104}, {40017, 40105}, {40034, 40106}, {40035, 40107}},
    {1094, 109, 117, {40029, 40108}, {40022, 40109}, {40027, 40110}, {40036, 40111}, {40037, 40112}},
    {1095, 112, 177, {40098, 40115}, {40091, 40116}, {40096, 40117}, {40101, 40119}, {40102, 40120}},
};

// There is one clipboard per list type, so a cut flow and a cut command never overwrite each
// other.
cVector<cEdFlow> g_FlowClipboard;
cVector<cEdCondition> g_FlowConditionClipboard;
cVector<cEdKeyCond> g_KeyCondClipboard;
cVector<cEdCommand> g_CommandClipboard;

cFlowChangeEdit g_FlowChangeEdit;

void TakeFlowChangeTarget(cVector<cEdFlow>& flows, const cFlowChangeEdit& edit) {
  // Only a replace changes anything. For example, nTargetId 4 sets every flow's ID to 4, while any
  // other operation leaves the list as it is.
  if (edit.nOperation != kFlowChangeReplace) return;
  for (cEdFlow& flow : flows) flow.m_nFlowId = static_cast<int8_t>(edit.nTargetId);
}
