// Triggers: starting the flows of a character that a trigger kind selects, the marks a
// trigger test leaves for one frame, and the animations the commands of running flows
// start.
#include "game/draw/animator.h"
#include "game/flow/flow_context.h"
#include "game/flow/key_sequence.h"
#include "game/play/chara.h"
#include "game/play/input_state.h"
#include "game/play/play_globals.h"
#include "project/anime_data.h"
#include "project/database.h"
#include "project/flow.h"
#include "project/system_data.h"

void cChara::StartFlowsByTrigger(int trigger) {
  cFlowContextGuard context;
  SetCurrentChara(this);
  const cEdSystem& system = SystemData();
  const bool compat523 = system.m_bCompatFlowConditions != 0;
  // Key sequences read player 1's controller; so does the start direction (the player
  // has no other device).
  const cInputState& input = InputStates()[0];
  // By index: a flow started here may add or remove flows of this character.
  for (int i = 0; i < static_cast<int>(m_vFlow.size()); ++i) {
    cFlowInstance& instance = m_vFlow[i];
    const cEdFlow* flow = instance.m_pFlow;
    if (flow == nullptr || flow->m_nTrigger != trigger) continue;
    if (!TakeTriggerMark(instance.m_bTriggered, compat523)) continue;
    if (instance.m_bRunning || instance.m_bPaused || instance.m_bStopped ||
        instance.m_bStarted) {
      // Busy: its keys are still followed, so that a press in the frame it is free again
      // is a new press.
      const cKeyContext keys{input, !m_bFacingRight, system.m_bCompatKeyConditions != 0};
      FollowKeySequence(instance.m_vKeyCond, flow->m_nKeyEase, flow->m_bHoldRepeat,
                        instance.m_bMatchedBefore, keys);
      continue;
    }
    const int group = flow->m_nFlowGroup;
    const bool grouped = trigger == 0 && group != 0;
    if (grouped && (m_vSwitch[0][group] || m_vSwitch[1][group])) continue;
    if (!CheckFlowCond(instance, *this)) continue;
    bool heldOn = false;
    const cKeyContext keys{input, !m_bFacingRight, system.m_bCompatKeyConditions != 0};
    if (!TestKeySequence(instance.m_vKeyCond, flow->m_nKeyEase, flow->m_bHoldRepeat,
                         instance.m_bMatchedBefore, keys, &heldOn)) {
      if (heldOn && grouped) {
        m_vSwitch[0][group] = 1;
        m_vSwitch[2][group] = 1;
        m_bResetSwitches = 1;
      }
      continue;
    }
    instance.m_nStartDir = GetInputDirection(input);
    instance.Start(*this);
  }
}

void cChara::ClearFlowMarks() {
  for (cFlowInstance& instance : m_vFlow) {
    instance.m_bTriggered = 0;
    instance.m_bStarted = 0;
  }
  for (uint8_t& flag : m_vSwitch[1]) flag = 0;
}

void cChara::ApplyFlowStepAnims() {
  cVector<cEdAnime>& animes = Database().m_vAnime;
  for (const cFlowInstance& instance : m_vFlow) {
    if (!instance.m_bRunning || instance.m_bPaused) continue;
    for (const cAnimScheduleEntry& entry : instance.m_vAnimSchedule) {
      if (entry.nStart != instance.m_nElapsed) continue;
      const cEdAnime& anime = animes[entry.nAnime];
      cVector<ANIMEFRAME> frames;
      for (const cEdAnimeFrame& frame : anime.m_vFrame) {
        frames.push_back(ANIMEFRAME{frame.m_nCell, frame.m_nTime * 6, frame.m_bCommand});
      }
      if (entry.bTimed && entry.nBaseTime >= 2) {
        // The frame marked to hold lasts as long as the command besides.
        for (ANIMEFRAME& frame : frames) {
          if (frame.nLock & 1) {
            frame.nTime += entry.nBaseTime - 1;
            break;
          }
        }
      }
      frames.push_back(ANIMEFRAME{ANIME_END, 0, 0});
      cFlowAnim anim;
      anim.bPriority = 1;
      anim.nFramesLeft = entry.nShown;
      anim.nSerial = instance.m_nRunId;
      anim.animator.m_vAnime.push_back(frames);
      anim.animator.SetAnime(0, true);
      anim.animator.m_nCount += entry.nSkipped;
      m_lFlowAnim.push_back(anim);
    }
  }
}
