#pragma once
// The commands on status values and on code: "ステータスの操作" (kind 22), "ステータスの操作2"
// (kind 23) and "コードの実行" (kind 36), each a handler of the dispatch table and the body
// it calls, which the item command table shares.

#include "game/flow/dispatch.h"

void CmdStatus(cChara& chara, cCommandState& state);
int CmdStatusBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
void CmdStatus2(cChara& chara, cCommandState& state);
int CmdStatus2Body(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
void CmdRunCode(cChara& chara, cCommandState& state);
int CmdRunCodeBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
