#pragma once
// The game's real services behind the seams of seams.h: requests sent to the main window
// (hMainWnd), the keyboard and the multimedia joystick, and the worker threads of the
// nested frame loops, and the 8-bit palette of a new stage. The game installs them once at
// start-up.

class cThread;

void InstallGameServices();
// The play scene's surface maker over the drawing layer (InstallGameServices installs it).
void InstallSurfaceMaker();

// The workers of the nested frame loops: the pause loop and the ranking loop.
cThread& PauseThread();    // thPause
cThread& RankingThread();  // thRanking
