#pragma once
// The timing of a movement command whose record derives its speed or its duration from
// its distance.

#include <cstdint>

class cEdMove;

// The distance d of the record (the base distance plus the per-clone step times the
// clone number when that step is not 0; in dots for distance unit 1, else half blocks of
// 16 dots), then by the record's timing mode: 1 (time and distance) speed = d ÷ duration;
// 2 (speed and distance) duration = d ÷ speed, truncated towards zero; other modes change
// nothing. A duration or speed of 0 means no motion: the speed becomes 0 and the
// duration 0, so that the command completes in the call it is entered.
void CalcMoveTiming(const cEdMove& move, int16_t clone, int32_t& duration, double& speed);
