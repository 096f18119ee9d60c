#include "game/flow/flow_context.h"

#include "game/play/game_scene.h"
#include "game/play/play_globals.h"

namespace {

// The flow and command live in the play scene; without a scene (commands run before one
// exists) they are kept here.
cFlowInstance* g_pSpareFlow = nullptr;
cCommandState* g_pSpareCommand = nullptr;

cFlowInstance*& FlowSlot() {
  cGameScene* scene = CurrentGameScene();
  return scene ? scene->m_pCurrentFlow : g_pSpareFlow;
}
cCommandState*& CommandSlot() {
  cGameScene* scene = CurrentGameScene();
  return scene ? scene->m_pCurrentCommand : g_pSpareCommand;
}

}  // namespace

cChara* CurrentChara() { return PlayGlobals().pCurrent; }
cFlowInstance* CurrentFlow() { return FlowSlot(); }
cCommandState* CurrentCommand() { return CommandSlot(); }
void SetCurrentChara(cChara* chara) { PlayGlobals().pCurrent = chara; }
void SetCurrentFlow(cFlowInstance* flow) { FlowSlot() = flow; }
void SetCurrentCommand(cCommandState* command) { CommandSlot() = command; }

cFlowContextGuard::cFlowContextGuard()
    : chara_(CurrentChara()), flow_(CurrentFlow()), command_(CurrentCommand()) {}

cFlowContextGuard::~cFlowContextGuard() {
  SetCurrentChara(chara_);
  SetCurrentFlow(flow_);
  SetCurrentCommand(command_);
}
