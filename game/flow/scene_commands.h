#pragma once
// The commands that act on flows, on the play scene and on the character's place or
// target: flow control (kind 16), stage clear (17), game wait (18), warp (20) and target
// (21). Kinds 17 to 21 do their work in bodies shared with the item command table; a body
// takes what it needs as arguments and never reads the running flow.

#include <cstdint>

#include "game/flow/dispatch.h"
#include "game/play/chara.h"

// Flow control on the flows of a character: the selection (0 the running flow, 1 every
// other flow, 2 the flows whose id is the given one; id 0 never matches) and the
// operation (0 start, 1 end, 2 pause, 3 resume, 4 delete, 5 permanent stop). running is
// the flow whose command acts (null: none). The number of flows it acted on.
int ControlFlows(cChara& chara, cFlowInstance* running, int operation, int selection, int id);

// The game wait of n frames: a wait entry in the modal list while the nested loop runs
// with the wait record set (kind 0, no key, n frames).
void RunGameWait(int32_t frames);

// A point moved by distance d along a resolved direction code (the diagonals d / sqrt(2)
// on each axis; other codes do not move it).
void MoveAlongCode(double& x, double& y, double d, int code);

void CmdFlowControl(cChara& chara, cCommandState& state);
void CmdStageClear(cChara& chara, cCommandState& state);
void CmdGameWait(cChara& chara, cCommandState& state);
void CmdWarp(cChara& chara, cCommandState& state);
void CmdSetTarget(cChara& chara, cCommandState& state);

// 1: the stage is cleared.
int CmdStageClearBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
int CmdGameWaitBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
// 1 when the warp took place, 0 when it was undone or had nothing to go by.
int CmdWarpBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
// 1 when a target was set.
int CmdSetTargetBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
