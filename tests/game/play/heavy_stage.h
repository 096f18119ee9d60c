#pragma once
// The heavy stage of the play timings: 256 x 64 cells at hit-test level 10, 300 computer
// characters that always act, 40 block characters moving up and down, 500 shots and 200
// items, with scripted flows that move every character.

#include "tests/game/play/harness/stage_harness.h"

StageBuilder HeavyStage();
// Starts the heavy stage on the harness: its shots added and the script installed (the
// block characters turn every 600 frames of *tick). False when the stage did not set up.
bool StartHeavyStage(StageHarness& h, const int* tick);
