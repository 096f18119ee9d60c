// Timing of the frame of play with real flows on the heavy stage (hit-test level 10):
// every character runs four flows, a trigger-0 flow with conditions, a key-sequence flow
// held by the input, a status command and a "コードの実行" of about a dozen words. Prints
// the mean and worst CPU time of a frame and their share of the 16.7 ms of a frame. Not a
// test: scripts/run-benchmarks.sh runs it under Wine.

#include <cstdio>
#include <string>

#include "project/command.h"
#include "project/condition.h"
#include "project/flow.h"
#include "tests/game/play/harness/heavy_stage.h"

namespace {

cEdCommand Command(int kind, int tenths) { return BlankCommand(0, kind, tenths); }

cEdFlow FlowOf(const cEdCommand& command) {
  cEdFlow flow;
  flow.m_nTrigger = 0;
  flow.m_vCommand.push_back(command);
  return flow;
}

void AddFlows(cEdChara& chara) {
  // Trigger 0 with two conditions: hp at least 1 and stage variable 1 at most 1000000.
  cEdCommand count = Command(kCmdCode, 1);
  count.m_strText = "S1 = S1 + 1";
  cEdFlow conditional = FlowOf(count);
  cEdCondition hp;
  hp.m_nKind = 4;
  hp.m_nItem = 1;
  hp.m_nCompare = 2;
  hp.m_nValue = 1;
  cEdCondition variable;
  variable.m_nKind = 2;
  variable.m_nIndex = 1;
  variable.m_nCompare = 3;
  variable.m_nValue = 1000000;
  conditional.m_vCondition.push_back(hp);
  conditional.m_vCondition.push_back(variable);
  chara.m_vFlow.push_back(conditional);

  // "→" held, then Z.
  cEdCommand score = Command(kCmdCode, 1);
  score.m_strText = "my.v2 = my.v2 + 1";
  cEdFlow keys = FlowOf(score);
  cEdKeyCond right, z;
  right.m_vKey.assign(cEdKeyCond::kKeySlots, 0);
  right.m_vKey[2] = 1;
  right.m_bEndless = 1;
  z = right;
  z.m_vKey[2] = 0;
  z.m_vKey[11] = 1;
  keys.m_vKeyCond.push_back(right);
  keys.m_vKeyCond.push_back(z);
  keys.m_nKeyEase = 5;
  keys.m_bHoldRepeat = 1;
  chara.m_vFlow.push_back(keys);

  // Power + 1.
  cEdCommand status = Command(kCmdStatus, 1);
  status.m_vParam[4] = 9;
  status.m_vParam[5] = 1;
  status.m_vParam[7] = 1;
  chara.m_vFlow.push_back(FlowOf(status));

  cEdCommand code = Command(kCmdCode, 1);
  code.m_strText = "my.v1 = ( my.v1 * 3 + rand(0,9) ) % 100 - tg.hp / 2";
  chara.m_vFlow.push_back(FlowOf(code));
}

}  // namespace

int main() {
  StageBuilder b = HeavyStage();
  for (cEdChara& chara : b.stage.m_vChara) AddFlows(chara);
  StageHarness h;
  if (!h.Start(b.stage)) {
    std::printf("the stage did not set up\n");
    return 1;
  }
  h.StepFrames(60);
  // → held for 20 frames, then Z for 10, then nothing for 10.
  int frame = 0;
  PrintFrameTiming(h, 1200, "frame with four flows a character", [&h, &frame] {
    const int phase = frame++ % 40;
    h.extraKeys.clear();
    if (phase < 20) h.extraKeys.insert(0x27);
    if (phase >= 20 && phase < 30) h.extraKeys.insert('Z');
  });
  return 0;
}
