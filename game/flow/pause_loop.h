#pragma once
// The waits of the flow commands (game wait, pausing messages, effects and pictures): the
// play scene's nested frame loop, run on the pause loop's worker while the game thread
// waits for it.

class cModalLoopHost;

// Runs the nested frame loop for the play scene's wait record as it stands (set it with
// SetModalWait first) through NestedLoopRunner() and returns when the loop has ended;
// nothing without a live play scene. A key that closed the wait holds the buttons off.
void RunPauseLoop();
// The loop's host: on the Windows build the pause worker's own message queue, the play
// scene's quit flag and its drawing; on the host build a loop that ends at once.
cModalLoopHost& PauseLoopHost();
