#pragma once
// Timing services of the frame loops: a stopwatch, an every-n-th-call counter, a
// calls-per-second counter, the frame pacer of the DirectDraw path and the frame limiter
// of the Direct3D path with its averaged on-screen readout.
//
// All times are milliseconds of the multimedia timer (unsigned 32-bit, wrapping after
// about 49 days; every comparison is made on differences, so the wrap does no harm).
// The state is module-wide and unsynchronised: only the thread that runs the frames
// calls these functions.

#include <cstdint>

// Stores now as the stopwatch start and returns it.
uint32_t TimerStart();
// With update set: the milliseconds since the stopwatch start, stored and returned;
// without: the stored value (1 before the first measurement).
int TimerElapsed(int update);
// mode 0: resets the counter, 0. mode 2: 1 when the counter is 0. Any other mode: counts
// the call; when the count reaches n or more it restarts at 0 and 1 is returned.
int EveryNthFrame(int mode, unsigned n);
// With count set the call is counted; once 1000 ms have passed since the current
// one-second window began, the calls counted in it (not the closing call) become the
// result and a new window begins. Always returns the count of the last closed window.
int GetFps(int count);
// The DirectDraw path's pacer: false before the next frame time; when it has come, the
// next frame time becomes now + 1000 / fps and true is returned. fps 0 is always due.
bool IsFrameDue(unsigned fps);
// The Direct3D path's limiter: releases frames on a grid of 1000 / fps ms that restarts
// every fps frames; false while the next frame is not due. With readout set and a
// debug-text sheet given it keeps 16-sample averages of the frame time and the frame
// rate and draws them at (0, 16). On the DirectDraw path, or with fps 0, true at once.
bool FpsWait(unsigned fps, int readout, const void* sheet);

// Replaces the clock (tests step time themselves); null restores the multimedia timer.
using TimeSource = uint32_t (*)();
void SetTimeSource(TimeSource source);
// The clock of the frame loops and of play (the replaced one while a test replaced it).
uint32_t TimeNow();
// Timing state back to program start.
void ResetTiming();
