#pragma once
// What every stage that loads holds, in either program's build of the stage record:
// a size it can have, stage palette lists of at least two entries with the empty entry 0,
// five ranking items, the five removal areas, and a frame rate and hit-test level play
// can use. Shared by the stage fuzz targets.
#include "fuzz/fuzz_support.h"
#include "project/stage.h"

namespace fuzz_support {

template <class T>
void CheckPaletteList(const cVector<T>& list) {
  Check(list.size() >= 2);
  Check(list[0].m_nGraphicNo == 0);
}

inline void CheckStageSettings(const cEdStageBase& stage) {
  Check(stage.m_nWidth >= 1 && stage.m_nWidth <= kMaxStageSize);
  Check(stage.m_nHeight >= 1 && stage.m_nHeight <= kMaxStageSize);
  CheckPaletteList(stage.m_vPaletteBlock);
  CheckPaletteList(stage.m_vPaletteChara);
  CheckPaletteList(stage.m_vPaletteItem);
  Check(stage.m_vnRanking.size() >= 5);
  Check(stage.m_vParam.size() == kStageParamCount);
  Check(stage.m_nFps >= 30 && stage.m_nFps <= 120);
  Check(stage.m_nHitLevel >= 1 && stage.m_nHitLevel <= 19);
  Check(stage.m_nSubSteps >= 1);
}

}  // namespace fuzz_support
