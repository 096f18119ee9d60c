#pragma once
// Effect database entries for the effect tests.
#include <vector>

#include "project/effect_data.h"

// An effect of cells cellW x cellH whose frames show cells 1, 2, ... for the given times
// (tenths of a second); `scaled`: it grows with its owner.
inline cEdEffect EffectEntry(int cellW, int cellH, const std::vector<int>& frameTimes,
                             int scaled = 0) {
  cEdEffect e;
  e.m_nCellWidth = cellW;
  e.m_nCellHeight = cellH;
  e.m_bAllowHuge = scaled;
  for (size_t i = 0; i < frameTimes.size(); ++i) {
    cEdEffectFrame f;
    f.m_nCell = static_cast<int32_t>(i) + 1;
    f.m_nTime = frameTimes[i];
    e.m_vFrame.push_back(f);
  }
  return e;
}
