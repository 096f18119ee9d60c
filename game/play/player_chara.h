#pragma once
// The arithmetic of the player character.

// The height of a jump of type 2, from the horizontal move speed s: with m = fast
// speed / (10 T) and n = slow speed / (10 T), the fast height when s >= m, the slow
// height when s <= n, in between linear from the slow height at 0 to the fast one at m.
double JumpHeightForSpeed(double speed, double fastSpeed, double fastHeight, double slowSpeed,
                          double slowHeight, double timeScale);
