#pragma once
// What the character flow page applies apart from its window: the note and the group
// rule of the trigger, the controls that "継承" governs, the ids of its four lists'
// commands, the clipboards its lists keep between windows, and the flow-change hand-over
// (the flow list an item's "フローの変更" edits through the page run as a dialog).

#include <cstdint>
#include <vector>

#include "base/checked.h"
#include "project/condition.h"
#include "project/flow.h"

// The judgement of a flow's conditions (combo 1087), ended by "".
extern const char* const JudgeTypeNames[3];

// The note static 1417 shows for a trigger: triggers 3 ("死亡した時") and 18
// ("ステージ開始前") have theirs, every other a single blank.
const char* FlowTimingNote(int trigger);
// Whether a flow of that trigger keeps a group: only "常時" (0). The page sets the group
// to "-" and disables its combo for every other trigger.
inline bool FlowGroupAllowed(int trigger) { return trigger == 0; }

// The check "継承" (1024), then the 24 controls it governs, then 0.
extern const uint16_t FlowInheritCtrls[26];

// Every control id of template 201 the page's code binds or touches.
std::vector<uint16_t> FlowPageControlIds();

// The commands of one of the page's lists: its accelerator table and popup menu, and the
// accelerator and menu ids of cut, copy, paste, insert and delete.
struct FlowListCommandIds {
  uint16_t list;
  uint16_t accelerators;
  uint16_t menu;
  uint16_t cut[2];
  uint16_t copy[2];
  uint16_t paste[2];
  uint16_t insert[2];
  uint16_t remove[2];
};
// Flows (1082), conditions (1086), key conditions (1094), commands (1095). The page
// itself takes the inserts of the last three (a new row through its dialog).
extern const FlowListCommandIds FlowListCommands[4];

// The clipboards of the four lists: the page takes them when its window is made and puts
// its lists' clipboards back when the window goes, so that a copy can be pasted in
// another window opened later (and between the character window and a flow change).
extern cVector<cEdFlow> g_FlowClipboard;
extern cVector<cEdCondition> g_FlowConditionClipboard;
extern cVector<cEdKeyCond> g_KeyCondClipboard;
extern cVector<cEdCommand> g_CommandClipboard;

// The flow change an item's "フローの変更" hands to the flow page it runs: the flow list
// it edits (null while none is edited), the operation (0 "追加", 1 "変更", 2 "削除") and
// the flow ID chosen (0 all, 1 to 26 "A" to "Z").
struct cFlowChangeEdit {
  cVector<cEdFlow>* lpFlowList = nullptr;
  int nOperation = 0;
  int nTargetId = 0;
};
extern cFlowChangeEdit g_FlowChangeEdit;
constexpr int kFlowChangeAdd = 0;      // "追加"
constexpr int kFlowChangeReplace = 1;  // "変更"
constexpr int kFlowChangeDelete = 2;   // "削除"

// The flows the page writes back on OK: for "変更" every flow takes the chosen ID, so
// that the stored list shows what the disabled ID combo shows, and a later change or
// deletion by the same letter finds them. Other operations keep the flows' own IDs.
void TakeFlowChangeTarget(cVector<cEdFlow>& flows, const cFlowChangeEdit& edit);
