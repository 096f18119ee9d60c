// Reads arbitrary bytes as data\WorldMap.dat, as the editor and as the game. Whatever the
// input, the map in memory must be consistent (its grid holds every cell, the start and
// the placed events lie on it); a map that loads must write back and load again to the
// same bytes.
#include <cstdint>

#include "fuzz/record_fuzz.h"
#include "project/world_map.h"

using record_fuzz::Check;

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
  if (!record_fuzz::WriteInput(data, size)) return 0;
  auto load = [](cEdWorldMap& map, const char* path) { return map.Load(path); };
  auto save = [](cEdWorldMap& map, const char* path) { return map.Save(path); };
  for (int stripCR = 0; stripCR < 2; ++stripCR) {
    SetDataVersion(kDataVersion, stripCR);
    cEdWorldMap map;
    int loaded = load(map, record_fuzz::kInputPath);
    CheckConsistent(map);
    if (loaded) record_fuzz::CheckRoundTrip(map, load, save);
  }
  SetDataVersion(kDataVersion, 0);
  return 0;
}
