#pragma once
// A flow: the list of commands a character runs when its trigger fires and its conditions
// and key sequence hold. Characters own their flows by value; so does a command's sub-flow
// list (the item command "フローの変更").

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/command.h"
#include "project/condition.h"
#include "project/ed_data.h"

class cEdFlow : public cEdData {
 public:
  cEdFlow() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // Record block, conditions, key conditions and commands; the upgrade of older files;
  // the name emptied where FlowReading() says so; then ClampRefs.
  void Read(std::FILE* file) override;
  // ClampRefs, then what Read reads.
  void Write(std::FILE* file) override;

  // Validates the conditions and key conditions and clamps every command.
  void ClampRefs();
  // The palette references of every command.
  void CheckRefs();

  // Whether the flow holds no conditions, key conditions or commands.
  bool IsEmpty() const { return m_vCondition.empty() && m_vKeyCond.empty() && m_vCommand.empty(); }

  // Every field and the name, and the three lists element by element.
  bool operator==(const cEdFlow& other) const;
  bool operator!=(const cEdFlow& other) const { return !(*this == other); }

  int8_t m_nFlowId = 0;         // 0 none, 1-26 "A"-"Z" (FlowIdNames)
  int8_t m_nFlowGroup = 0;      // 0 none, 1-26 "a"-"z" (FlowGroupNames); trigger 0 only
  uint8_t m_bTestPlayOnly = 0;  // the flow exists in test play only
  int8_t m_nJudgeType = 0;      // conditions: 0 all must hold, 1 any
  uint8_t m_bLatch = 0;         // once the conditions held, they hold for good
  int8_t m_nTrigger = 0;        // TriggerNames
  int8_t m_nKeyEase = 0;        // leniency of the key sequence, 0-15 (default 3)
  uint8_t m_bHoldRepeat = 0;    // holding the last key repeats the flow
  std::string m_strMemo;        // from 676: the author's name for the flow
  cVector<cEdCondition> m_vCondition;
  cVector<cEdKeyCond> m_vKeyCond;
  cVector<cEdCommand> m_vCommand;
};

void ReadFlowList(std::FILE* file, cVector<cEdFlow>& list);

// Removes every flow marked test play only; the others keep their order.
void RemoveTestPlayOnlyFlows(cVector<cEdFlow>& flows);

// How flows are read. The editor keeps every flow as written. The game drops the flows
// marked test play only while reading (outside test play, unless the project keeps them)
// and keeps no flow names, so that a flow left empty goes whatever its name. The program
// chooses once at start-up, before it reads any file; every thread reads by it.
struct cFlowReading {
  bool bDropTestPlayOnly = false;  // characters and commands drop those flows on read
  bool bDropNames = false;         // flow names are emptied on read and keep no flow
};
const cFlowReading& FlowReading();
// Returns the previous setting, to restore it with.
cFlowReading SetFlowReading(const cFlowReading& reading);
