// Stand-ins of the flow runner, triggers, command animations, key steps and condition
// kinds 4 to 7.
#include "tests/game/play/fakes/contract_fakes.h"

#include "game/play/chara.h"

// The command finishes on its first frame, so tests never see a command still running.
int cCommandState::RunFrame() {
  NoteFakeCall("RunFrame");
  return 1;
}

void cCommandState::Reset() {
  m_nCallsLeft = m_nDuration;
  // The chained assignment sets all four flags to 0, and the calls left go back to the full
  // duration.
  m_bDone = m_nFacingRequest = m_nSubStep = m_bInitialised = 0;
}

void cCommandState::CalcDuration(const cEdCommand&, int16_t) { NoteFakeCall("CalcDuration"); }

void cFlowInstance::Start(cChara&) {
  NoteFakeCall("Start");
  m_bRunning = 1;
  m_bStarted = 1;
}

int cFlowInstance::Step(cChara& chara) {
  NoteFakeCall("Step");
  // Hit points drop before the onStep hook runs, so the hook sees the reduced value. The answer is
  // the same on every step until the test changes stepAnswer.
  chara.m_nHp -= FakeLog().stepHpLoss;
  if (FakeLog().onStep) FakeLog().onStep(chara);
  return FakeLog().stepAnswer;
}

void cFlowInstance::Finish(cChara&) {
  NoteFakeCall("Finish");
  // Only the running flag is cleared here; m_bStarted stays set.
  m_bRunning = 0;
}

void cFlowInstance::Stop(cChara&) {
  NoteFakeCall("Stop");
  m_bStopped = 1;
}

void cChara::StartFlowsByTrigger(int trigger) {
  // The key and trigger are logged before the onTrigger script runs, so the order of triggers is
  // recorded even when no script is installed.
  FakeLog().triggers.push_back({m_nKey, trigger});
  if (FakeLog().onTrigger) FakeLog().onTrigger(*this, trigger);
}
void cChara::ClearFlowMarks() { NoteFakeCall("ClearFlowMarks"); }
void cChara::ApplyFlowStepAnims() { NoteFakeCall("ApplyFlowStepAnims"); }

int CheckPresenceList(const cInputState&, const cEdKeyCond&, bool facingLeft) {
  NoteFakeCall("CheckPresenceList");
  // Facing is stored as 0 or 1 so a test can check which way the caller looked.
  FakeLog().presenceFacingLeft = facingLeft ? 1 : 0;
  return FakeLog().presenceAnswer;
}

// These four condition kinds share one answer, so a test cannot make them disagree within a single
// run.
int EvalValueCondition(const cEdCondition&, cChara&) { return FakeLog().conditionAnswer; }
int EvalStatus2Condition(cChara&, const cEdCondition&) { return FakeLog().conditionAnswer; }
int EvalStatus3Condition(cChara&, const cEdCondition&) { return FakeLog().conditionAnswer; }
int EvalDistanceCondition(cChara&, const cEdCondition&) { return FakeLog().conditionAnswer; }
