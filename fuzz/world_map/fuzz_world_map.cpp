// Reads arbitrary bytes as data\WorldMap.dat, as the editor and as the game. Whatever the
// input, the map in memory must be consistent (its grid holds every cell, the start and
// the placed events lie on it); a map that loads must write back and load again to the
// same bytes.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "project/world_map.h"

using fuzz_support::Check;

namespace {

void CheckConsistent(const cEdWorldMap& map) {
  Check(map.m_nWidth >= 1 && map.m_nWidth <= kMaxWorldMapSize);
  Check(map.m_nHeight >= 1 && map.m_nHeight <= kMaxWorldMapSize);
  Check(map.m_nPitchShift >= 0 && map.m_nPitch == (1 << map.m_nPitchShift));
  Check(map.m_nPitch >= map.m_nWidth);
  Check(map.m_vGrid.size() == static_cast<size_t>(map.m_nPitch) * map.m_nHeight);
  Check(map.CellIndex(map.m_nWidth - 1, map.m_nHeight - 1) >= 0);
  Check(map.CellIndex(map.m_nStartX, map.m_nStartY) >= 0);
  for (const cEdEvent& event : map.m_vEvent) Check(map.CellIndex(event.m_nX, event.m_nY) >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::AsEditorAndGame([&] {
    cEdWorldMap map;
    bool loaded = fuzz_support::LoadBytes(map, data, size);
    CheckConsistent(map);
    if (loaded) {
      fuzz_support::CheckRoundTrip(map);
    }
  });
  return 0;
}
