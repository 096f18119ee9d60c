// Game.exe's entry point.
#include <windows.h>

#include "game/shell/game_shell_win.h"

// Hands the instance, command line and show command to RunGame, returning its result.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  return RunGame(instance, commandLine, showCommand);
}
