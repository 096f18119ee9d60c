#pragma once
// The command dispatch table: one handler per command kind (0 to 36), run by
// cCommandState::RunFrame on the character whose flow holds the command. Handlers of
// kinds 17 to 36 unpack the state and call a body that takes the character and the
// command record alone; the item command table (entries 2 to 21) calls the same bodies.

#include <cstdint>

#include "game/play/flow_services.h"

class cChara;
class cEdCommand;

using CommandHandler = void (*)(cChara& chara, cCommandState& state);
// Bodies of kinds 17 to 36, shared with the item command table (entries 2 to 21). They
// never read the current flow: what they need comes in the arguments.
struct cCommandBodyArgs {
  int32_t nRunId = 0;    // run id of the flow (item commands: 1)
  int32_t bChained = 0;  // the flow's message chain flag
};
using CommandBody = int (*)(cChara& chara, const cEdCommand& command,
                            const cCommandBodyArgs& args);

enum : int {
  kDispatchKinds = 37,    // kinds 0 to 36
  kFirstBodyKind = 17,    // the first kind whose handler calls a body
  kCommandBodies = 20,    // kinds 17 to 36
};

// Runs the handler of the state's command kind; a kind outside 0 to 36 acts as kind 0
// (nothing), and so does a state without a command.
void DispatchCommand(cChara& chara, cCommandState& state);
// The handlers, by kind (kDispatchKinds entries).
const CommandHandler* CommandHandlers();
// The bodies of kinds 17 to 36 (kCommandBodies entries), for the item command table.
const CommandBody* CommandBodies();

// The action cycle of the commands that fire something (turn, shot, sword, the three
// summons): 1 when the command acts in this call, the first of each cycle of R = 6 x S
// calls (its sub-step counter is 0 then); counts the call.
int ActsThisCycle(cCommandState& state);
// The sound convention: the command's database sound (0 plays nothing) unless its
// sound-when-visible flag is set and the character is off screen; the turn command plays
// its sound with checkVisible false.
void PlayCommandSound(const cChara& chara, const cEdCommand& command, bool checkVisible = true);

// What a handler of kinds 17 to 36 does: its body on the state's command, with the run id
// and the message chain of the current flow (0 for both without one). The body's result.
int RunCommandBody(CommandBody body, cChara& chara, cCommandState& state);
