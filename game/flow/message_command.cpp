/*
 * Builds, replaces or erases a message entry in the play globals' modal list, using the parameters
 * of a flow or item command. CmdMessage takes the running flow's run ID and message-chain flag and
 * then calls the body. The body looks up an earlier message by ID, which it either erases, refills
 * in place or replaces at the same list position; without an ID it appends a new entry. When the
 * pause parameter is set, it records a modal wait, runs the nested pause loop and then removes its
 * own entry by address.
 */
#include "game/flow/message_command.h"

#include <iterator>
#include <list>

#include "game/flow/dispatch.h"
#include "game/flow/flow_context.h"
#include "game/flow/message_window.h"
#include "game/flow/pause_loop.h"
#include "game/play/chara.h"
#include "game/play/game_scene.h"
#include "game/play/play_globals.h"
#include "game/play/play_services.h"
#include "project/command.h"

namespace {

// The message-wait sound of the system sounds.
constexpr int kMessageSound = 11;

// Indices into the command's parameter vector, counted from 0 in this order; inserting a name
// would shift every later index, for example kParamInterval is slot 16.
enum : int {
  kParamPosition = 0,
  kParamX,
  kParamY,
  kParamOffsetX,
  kParamOffsetY,
  kParamKeepOnScreen,
  kParamDisplayMode,
  kParamTime,
  kParamPause,
  kParamExpand,
  kParamFollowScreen,
  kParamAutoUpdate,
  kParamHasId,
  kParamId,
  kParamWindow,
  kParamErase,
  kParamInterval,
};

// The shown message of that ID, or the end of the list.
std::list<cModalItem>::iterator FindMessage(std::list<cModalItem>& modals, int32_t id) {
  // Only message entries that carry an ID can match, and the first match in list order wins.
  for (auto it = modals.begin(); it != modals.end(); ++it) {
    if (it->m_nKind == cModalItem::kMessage && it->m_bHasId && it->m_nId == id) return it;
  }
  return modals.end();
}

}  // namespace

int CmdMessageBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args) {
  const cGameScene* scene = CurrentGameScene();
  // Only a closing scene stops the command; when there is no scene at all, the command still runs.
  if (scene != nullptr && scene->m_bQuit) return 0;
  const cVector<int32_t>& p = command.m_vParam;
  std::list<cModalItem>& modals = PlayGlobals().modals;

  const int hasId = p[kParamHasId] != 0;
  const int erase = p[kParamErase] != 0;
  auto replaced = modals.end();
  // An erase with a matching ID releases that entry's surface before removing it. An erase without
  // a match, or without an ID, returns at the next check and builds nothing.
  if (hasId) {
    replaced = FindMessage(modals, p[kParamId]);
    if (replaced != modals.end() && erase) {
      replaced->ReleaseSurface();
      modals.erase(replaced);
      return 0;
    }
  }
  if (erase) return 0;

  const int position = p[kParamPosition];
  // Positions 4 to 6 refer to P1 and every other position refers to the running character. Only
  // the character's key is stored, so the drawing code can look the character up again on each
  // frame.
  const cChara& reference = (position >= 4 && position <= 6) ? static_cast<cChara&>(P1()) : chara;
  cModalItem::Params params;
  params.nKind = cModalItem::kMessage;
  params.pText = command.m_strText.c_str();
  params.nPosition = position;
  params.nX = p[kParamX];
  params.nY = p[kParamY];
  params.nOffsetX = p[kParamOffsetX];
  params.nOffsetY = p[kParamOffsetY];
  params.bKeepOnScreen = p[kParamKeepOnScreen];
  params.bFollowScreen = p[kParamFollowScreen];
  params.nDisplayMode = p[kParamDisplayMode];
  // The time is multiplied by 6, so a time of 5 gives 30 frames.
  params.nFrames = p[kParamTime] * 6;
  params.bCountWhilePaused = p[kParamPause];
  params.nChara = reference.m_nKey;
  params.bChained = args.bChained;
  params.bExpand = p[kParamExpand];
  params.bAutoUpdate = p[kParamAutoUpdate];
  params.nUpdateInterval = p[kParamInterval];
  params.bWindow = p[kParamWindow];
  params.bHasId = hasId;
  params.nId = p[kParamId];

  std::list<cModalItem>::iterator shown;
  if (replaced != modals.end()) {
    // Same extent: the window is filled again in place; else a new one takes its place.
    const cConditionSubject& subject = PlayField().blockSubject;
    const std::string text =
        params.bExpand
            ? ExpandTextVariables(command.m_strText, subject.pCommonVars, subject.pStageVars)
            : command.m_strText;
    int32_t w = 0, h = 0;
    MessageCanvas().MeasureText(text, w, h);
    // The +2 matches the border that the modal entry adds to the measured text size, so equal
    // values mean the existing surface still fits. Otherwise erase returns the following node, and
    // inserting before it puts the new entry at the old one's position.
    if (w + 2 == replaced->m_nWidth && h + 2 == replaced->m_nHeight &&
        replaced->m_pSurface != nullptr) {
      replaced->Reinit(params);
      shown = replaced;
    } else {
      replaced->ReleaseSurface();
      shown = modals.insert(modals.erase(replaced), cModalItem(params));
    }
  } else {
    // A message without a replaced entry goes to the end of the list, which places it after every
    // modal already shown.
    modals.emplace_back(params);
    shown = std::prev(modals.end());
  }

  if (p[kParamPause]) {
    const int chain = args.bChained;
    switch (params.nDisplayMode) {
      case 0:
        SetModalWait(ModalWait::kMessage, 1, 0, chain);
        // The key-wait mode plays the message sound only for the first message of a chain.
        if (chain == 0) PlaySystemSound(kMessageSound);
        break;
      case 2:
        SetModalWait(ModalWait::kMessage, 0, params.nFrames, chain);
        break;
      default:
        // Until the stage ends: the wait record is still set, so the loop ends at once.
        SetModalWait(ModalWait::kMessage, 0, 0, chain);
        break;
    }
    // The loop's drawing may have retired a timed message already.
    const cModalItem* entry = &*shown;
    RunPauseLoop();
    for (auto it = modals.begin(); it != modals.end(); ++it) {
      if (&*it != entry) continue;
      it->ReleaseSurface();
      modals.erase(it);
      break;
    }
  }
  return 0;
}

void CmdMessage(cChara& chara, cCommandState& state) {
  // A state without a command does nothing. When no flow is running, the arguments keep their
  // defaults.
  if (state.m_pCommand == nullptr) return;
  cCommandBodyArgs args;
  if (const cFlowInstance* flow = CurrentFlow()) {
    args.nRunId = flow->m_nRunId;
    args.bChained = flow->m_bMessageChain;
  }
  CmdMessageBody(chara, *state.m_pCommand, args);
}
