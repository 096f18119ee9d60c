#pragma once
// The heavy stage of the frame timings: 256 x 64 cells at hit-test level 10, 300 computer
// characters that always act, 40 flying block characters and 200 items.
#include "tests/game/play/harness/stage_harness.h"

StageBuilder HeavyStage();
// Starts the heavy stage on the harness with 500 shots and a script that moves every
// character (the block characters turn every 600 frames of *tick). False when the stage
// did not set up.
bool StartHeavyStage(StageHarness& h, const int* tick);

#include <cstdint>
#include <functional>

// Steps the harness the given number of frames (beforeFrame before each) and prints the
// mean CPU time of a frame, the worst frame by the clock and their share of the 16.7 ms of
// a frame at 60 frames a second, headed by what was timed and the stage's object counts.
// The thread's CPU time is read in coarse steps under Wine: the mean comes from the CPU
// time of the whole run, the worst frame from the clock around each frame.
void PrintFrameTiming(StageHarness& h, int frames, const char* what,
                      const std::function<void()>& beforeFrame);
// CPU time of the calling thread in 100 ns units (coarse under Wine).
uint64_t ThreadTime();
