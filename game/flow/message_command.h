#pragma once
// The flow command "メッセージ" (kind 19): a message window built from the command's
// parameters, shown by ID in place of an earlier one or erased, and optionally holding
// the game until the proceed key or its time.

#include "game/play/flow_services.h"

struct cCommandBodyArgs;

// The body shared with the item command table: the running character (the reference of
// the positions above, below and at the centre of "自分"), the command, and whether the
// message follows another of the same run (no opening, no sound, no key delay).
int CmdMessageBody(cChara& chara, const cEdCommand& command, const cCommandBodyArgs& args);
// The handler of flow kind 19: the body with the running flow's message chain, which
// the message then sets.
void CmdMessage(cChara& chara, cCommandState& state);
