#pragma once
// The lines of the wait and movement commands, the direction change, the jump and the
// run-code command in the command lists, and the distance-to-speed rule the linear
// movement pages apply on OK. A command of a movement type that holds no movement
// record (a file may store none) shows its time and name only.

#include <cstdint>
#include <string>

#include "project/command.h"

// Straight, ground-turn, charge, homing and avoid moves.
std::string LinearMoveLineText(const cEdCommand& command);
std::string CircleMoveLineText(const cEdCommand& command);
std::string TurnLineText(const cEdCommand& command);
std::string JumpLineText(const cEdCommand& command);
std::string RunCodeLineText(const cEdCommand& command);

// The distance in dots over the speed, as the linear movement pages show it with the
// setting "速度と距離を指定": 0 for speed 0; one unit of distance unit 0 is 16 dots.
double MoveRatio(int16_t distance, int16_t speed, int unit);
// Whether a linear movement page may store what its controls hold: always with the
// timing settings 0 and 1; with 2 when the ratio is at least 0.1 or at most -0.1.
bool MoveRatioAccepted(int timingMode, int16_t distance, int16_t speed, int unit);
