#pragma once
// The one random generator of play. Every random draw of a running stage (the expression
// word "rand", random status and conditions, effect jitter, shot spread) comes from it,
// so that a stage set up with the same seed and fed the same input plays the same way
// again, which replays rely on.
//
// It is a linear congruential generator of its own (state × 214013 + 2531011, result bits
// 16 to 30: 0 to 32767), seeded by the stage set-up and drawn only on the thread that
// seeded it. A draw from any other thread still gets the next value but writes an error
// line, since such a draw makes a replay drift.

#include <cstdint>
#include <thread>

class cRandom {
 public:
  static constexpr int kMax = 32767;

  // Starts the sequence from a seed and notes the calling thread as the one that draws.
  void Seed(uint32_t seed);
  // The next value, 0 to kMax.
  int Next();
  // The state as it stands (for tests and for saving a position in the sequence).
  uint32_t State() const { return m_nState; }

 private:
  uint32_t m_nState = 1;
  std::thread::id m_owner;
  bool m_bSeeded = false;
};

// The generator of play.
cRandom& PlayRandom();
