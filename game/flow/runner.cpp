// The flow runner: starting, stepping and ending the running copy of a flow, and running
// one command of it.
#include <algorithm>
#include <vector>

#include "base/error_box.h"
#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/play/chara.h"
#include "project/command.h"
#include "project/flow.h"

namespace {

// The trigger of flows run to their end when the stage is set up.
constexpr int kTriggerBeforeStart = 18;

// The flows in their inline run, innermost last: such a flow started again from one of
// its own commands (directly or through another flow) is not run inline again.
std::vector<const cFlowInstance*> g_vInlineRuns;

bool InInlineRun(const cFlowInstance* flow) {
  return std::find(g_vInlineRuns.begin(), g_vInlineRuns.end(), flow) != g_vInlineRuns.end();
}

// The group's flags of a flow as they index the character's switch vectors; 0 for none.
int GroupOf(const cFlowInstance& flow) { return flow.m_pFlow ? flow.m_pFlow->m_nFlowGroup : 0; }

// A message (kind 19) that erases nothing (parameter 15) and waits for the proceed key
// (parameter 6 is 0): the message after it is shown as the same conversation.
bool IsKeyMessage(const cEdCommand& command) {
  if (command.FlowType() != kCmdMessage) return false;
  const cVector<int32_t>& p = command.m_vParam;
  const int32_t erase = p.size() > 15 ? p[15] : 0;
  const int32_t display = p.size() > 6 ? p[6] : 0;
  return erase == 0 && display == 0;
}

// Group-finished flag and the character's a-flow-finished flag.
void MarkGroupFinished(cChara& chara, const cFlowInstance& flow) {
  const int group = GroupOf(flow);
  if (group == 0) return;
  chara.m_vSwitch[2][group] = 1;
  chara.m_bResetSwitches = 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Commands

int cCommandState::RunFrame() {
  SetCurrentCommand(this);
  if (cChara* chara = CurrentChara()) DispatchCommand(*chara, *this);
  if (--m_nCallsLeft > 0) return 0;
  m_nCallsLeft = 0;
  return 1;
}

void cCommandState::Reset() {
  m_nCallsLeft = m_nDuration;
  m_bDone = 0;
  m_nFacingRequest = 0;
  m_nSubStep = 0;
  m_bInitialised = 0;
  m_anWork[0] = m_anWork[1] = 0;
  m_adWork[0] = m_adWork[1] = 0;
}

// ---------------------------------------------------------------------------------------
// Flows

void cFlowInstance::Start(cChara& chara) {
  m_bRunning = 1;
  m_nCurrent = 0;
  m_nElapsed = 0;
  m_bMessageChain = 0;
  for (cCommandState& state : m_vState) state.m_bDone = 0;
  m_bStarted = 1;
  if (m_pFlow == nullptr) return;
  const int group = GroupOf(*this);
  if (m_pFlow->m_nTrigger == 0 && group != 0) {
    chara.m_vSwitch[0][group] = 1;
    chara.m_vSwitch[1][group] = 1;
  }
  if (m_vState.empty() || m_pFlow->m_nTrigger != kTriggerBeforeStart) return;
  if (InInlineRun(this)) {
    // Started again by one of its own commands: the run under way ends it.
    m_bAbortStep = 1;
    return;
  }
  // Run to its end at once: the commands of kind 16 and up that run in parallel, once
  // each; the others are skipped.
  cFlowContextGuard context;
  SetCurrentChara(&chara);
  SetCurrentFlow(this);
  g_vInlineRuns.push_back(this);
  m_bAbortStep = 0;
  for (size_t i = 0; i < m_vState.size(); ++i) {
    cCommandState& state = m_vState[i];
    const cEdCommand* command = state.m_pCommand;
    if (command == nullptr || command->m_nType < kCmdFlowOp || !command->m_bParallel) continue;
    if (!state.RunFrame()) {
      ShowDebugErrorF("使用時間0なので、ここにくることはあり得ないはず！");
    }
    if (m_bAbortStep) break;
    state.m_bDone = 1;
  }
  g_vInlineRuns.pop_back();
  Finish(chara);
}

int cFlowInstance::Step(cChara& chara) {
  (void)chara;
  SetCurrentFlow(this);
  m_bAbortStep = 0;
  const int last = static_cast<int>(m_vState.size()) - 1;
  for (int i = 0; i <= m_nCurrent && i <= last; ++i) {
    cCommandState& state = m_vState[i];
    if (state.m_bDone) continue;
    const cEdCommand* command = state.m_pCommand;
    const bool parallel = command != nullptr && command->m_bParallel;
    const bool keyMessage = command != nullptr && IsKeyMessage(*command);
    if (state.m_nCallsLeft == 0) {
      state.Reset();
      if (!parallel && !keyMessage) m_bMessageChain = 0;
    }
    if (parallel) {
      if (state.RunFrame()) {
        state.m_bDone = 1;
        if (i == last) return 1;
      }
      if (i == m_nCurrent) ++m_nCurrent;
      if (m_bAbortStep) return 0;
      continue;
    }
    if (!state.RunFrame()) {
      if (m_bAbortStep) return 0;
      continue;
    }
    state.m_bDone = 1;
    if (keyMessage) m_bMessageChain = 1;
    if (i == last) return 1;
    ++m_nCurrent;
    break;
  }
  if (last < 0 || m_vState[last].m_bDone) return 1;
  ++m_nElapsed;
  return 0;
}

void cFlowInstance::Finish(cChara& chara) {
  if (!m_bRunning) return;
  m_bRunning = 0;
  for (cCommandState& state : m_vState) state.m_nCallsLeft = 0;
  MarkGroupFinished(chara, *this);
}

void cFlowInstance::Stop(cChara& chara) {
  m_bStopped = 1;
  if (!m_bRunning) return;
  for (cCommandState& state : m_vState) state.m_nCallsLeft = 0;
  MarkGroupFinished(chara, *this);
}
