/*
 * Reads, writes, compares and cleans flows, and keeps the process-wide setting that decides how
 * flows are read. Read takes the record block and the three lists, upgrades trigger codes and
 * groups from older files, applies the name setting, then clamps references. Write clamps first,
 * so every flow is written with validated conditions and clamped commands.
 */
#include "project/flow.h"

#include <algorithm>

#include "project/object_versions.h"
#include "project/record_list.h"

void cEdFlow::SetDefault() {
  Clear();
  m_nKeyEase = 3;
  m_vCondition.clear();
  m_vKeyCond.clear();
  m_vCommand.clear();
}

void cEdFlow::RegisterFields(int version) {
  ClearFields();
  AddField(m_nFlowId);
  AddField(m_nFlowGroup);
  AddField(m_bTestPlayOnly);
  AddField(m_nJudgeType);
  AddField(m_bLatch);
  AddField(m_nTrigger);
  AddField(m_nKeyEase);
  AddField(m_bHoldRepeat);
  if (version >= kVersionFlowName) AddString(m_strMemo);
}

void cEdFlow::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadConditionList(file, m_vCondition);
  ReadKeyCondList(file, m_vKeyCond);
  ReadCommandList(file, m_vCommand);
  // The steps build on each other's results: in a file older than both trigger changes, trigger 12
  // becomes 13 and then 15, while trigger 3 stays 3. Trigger 0 is never shifted, so the group step
  // gives the same answer whatever its place.
  const int v = g_nReadVersion;
  // A trigger was inserted at 11.
  if (v < kVersionTriggerAt11 && m_nTrigger > 10) ++m_nTrigger;
  // Groups served the flows that always run only.
  if (v < kVersionFlowGroups && m_nTrigger != 0) m_nFlowGroup = 0;
  // Two triggers were inserted at 5.
  if (v < kVersionTriggersAt5 && m_nTrigger > 4) m_nTrigger += 2;
  // Done after the upgrades and before clamping; with bDropNames set, the memo read from the file
  // is discarded.
  if (FlowReading().bDropNames) m_strMemo.clear();
  ClampRefs();
}

void cEdFlow::Write(std::FILE* file) {
  ClampRefs();
  cEdData::Write(file);
  WriteRecordVec(m_vCondition, file);
  WriteRecordVec(m_vKeyCond, file);
  WriteRecordVec(m_vCommand, file);
}

void cEdFlow::ClampRefs() {
  for (cEdCondition& condition : m_vCondition) condition.Validate();
  for (cEdKeyCond& key : m_vKeyCond) key.Validate();
  for (cEdCommand& command : m_vCommand) command.ClampRefs();
}

void cEdFlow::CheckRefs() {
  for (cEdCommand& command : m_vCommand) command.CheckRefs();
}

bool cEdFlow::operator==(const cEdFlow& other) const {
  return IsEqual(*this, other) && m_vCondition == other.m_vCondition &&
         m_vKeyCond == other.m_vKeyCond && m_vCommand == other.m_vCommand;
}

void ReadFlowList(std::FILE* file, cVector<cEdFlow>& list) { ReadRecordList(list, file); }

void RemoveTestPlayOnlyFlows(cVector<cEdFlow>& flows) {
  auto testOnly = [](const cEdFlow& flow) { return flow.m_bTestPlayOnly != 0; };
  // std::remove_if moves the kept flows forward in order, and erase cuts off the tail that is
  // left.
  flows.erase(std::remove_if(flows.begin(), flows.end(), testOnly), flows.end());
}

namespace {
cFlowReading g_flowReading;
}  // namespace

const cFlowReading& FlowReading() { return g_flowReading; }

cFlowReading SetFlowReading(const cFlowReading& reading) {
  // The old value is copied before the overwrite so that the caller can restore it.
  cFlowReading previous = g_flowReading;
  g_flowReading = reading;
  return previous;
}
