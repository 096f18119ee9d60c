// What Game.exe's scenario programs share: a run of the built program folder and the
// System.ini of a windowed start. The including program defines KORVANE_PROGRAM_DIR.
#ifndef KORVANE_TESTS_E2E_GAME_SCENARIO_H_
#define KORVANE_TESTS_E2E_GAME_SCENARIO_H_

#include <string>

#include "tests/e2e/driver.h"

namespace e2e {

// How long the game's start may take, up to its window and its first screen.
constexpr DWORD kStartMs = kWaitMs;

// A run of Game.exe in a fresh copy of the program folder named `run`.
inline RunOptions GameProgram(const std::string& run,
                              DataFolder data = DataFolder::FromDefault) {
  RunOptions options;
  options.programFolder = KORVANE_PROGRAM_DIR;
  options.runFolder = run;
  options.data = data;
  return options;
}

// System.ini of a windowed start on DirectDraw (0) or Direct3D (1), without the
// frame-rate line.
inline std::string WindowIni(int direct3d = 0) {
  return "Direct3D=" + std::to_string(direct3d) +
         "\nWindowMode=1\nBpp=0\nVSync=0\nShowFps=0\nExit\n";
}

}  // namespace e2e

#endif  // KORVANE_TESTS_E2E_GAME_SCENARIO_H_
