/*
 * Draws made before any Seed go unreported, since the thread check waits on m_bSeeded, and the
 * state then starts from 1.
 */
#include "game/play/random.h"

#include "base/report.h"

void cRandom::Seed(uint32_t seed) {
  m_nState = seed;
  m_owner = std::this_thread::get_id();
  m_bSeeded = true;
}

int cRandom::Next() {
  if (m_bSeeded && std::this_thread::get_id() != m_owner) {
    WriteErrorLog("rand : drawn outside the game thread");
  }
  m_nState = m_nState * 214013u + 2531011u;
  return static_cast<int>((m_nState >> 16) & 0x7FFF);
}

cRandom& PlayRandom() {
  static cRandom generator;
  return generator;
}
