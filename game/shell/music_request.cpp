/*
 * Turns a music request into a MusicChoice: AnswerMusicRequest stores a stage request's index and
 * loop flag in the play state, then ChooseMusic takes the slot from the kind and the file from the
 * BGM list.
 */
#include "game/shell/music_request.h"

#include "game/records/save_data.h"
#include "project/effect_data.h"
#include "project/system_data.h"

MusicChoice ChooseMusic(int kind, int index, cEdSystem& system, cVector<cEdBgm>& bgm,
                        int stageLoop) {
  MusicChoice choice;
  if (kind < 0 || kind > kMusicStage) return choice;
  choice.slot = kind;
  if (kind < kMusicStage) {
    const int number = system.m_vnScreenBgm[kind];
    choice.loop = system.m_vbScreenLoop[kind];
    choice.file = bgm[number].m_strPath;
    choice.play = true;
    return choice;
  }
  choice.file = bgm[index].m_strPath;
  choice.loop = stageLoop;
  // Stage index 0 means stop, not play.
  choice.play = index != 0;
  choice.stop = index == 0;
  return choice;
}

MusicChoice AnswerMusicRequest(int kind, int index, int stageLoop, cSaveData& state,
                               cEdSystem& system, cVector<cEdBgm>& bgm) {
  if (kind == kMusicStage) {
    state.m_nBgm = index;
    state.m_bBgmLoop = stageLoop;
  }
  return ChooseMusic(kind, index, system, bgm, state.m_bBgmLoop);
}
