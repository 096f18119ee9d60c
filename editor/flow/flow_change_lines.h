#pragma once
// What the command "フローの変更" of an item's effect list shows: its line in the list and
// the enable states of its page. The line names no parameter: its time prefix is always
// 0 ("P-0" when the command runs in parallel), then the name and the separator.

#include <string>

#include "editor/objects/flow_page_rules.h"
#include "project/command.h"

// "0 ◆ フローの変更 ◆" (or "P-0 ◆ フローの変更 ◆").
std::string FlowChangeLineText(const cEdCommand& command);

// The page's enable states for the operation it shows (kFlowChangeAdd, kFlowChangeReplace
// or kFlowChangeDelete): "削除ID" (1096) for "変更" and "削除", "フローの設定" (1179) for
// "追加" and "変更". No operation shown (-1): both off until one is chosen.
struct FlowChangeEnables {
  bool targetId = false;
  bool flows = false;
};
FlowChangeEnables FlowChangeEnablesFor(int operation);
