#pragma once
// The nested frame loop of the game's waits (a game wait, a pausing message, effect or
// picture): the caller sets the scene's wait record first (SetModalWait), then the loop
// runs on the pause loop's worker (thPause in the game, the calling thread in tests)
// and returns when the wait is over, a key closed it or the window is closing.

// Runs ModalLoop on the live play scene's wait record; nothing without a scene.
void RunPauseLoop();
