#pragma once
// The enable rules of the flow operation and stage clear pages, as functions of the values
// their controls show: each gives the enable state of every control it governs.

#include <cstdint>
#include <utility>
#include <vector>

// "フローの操作": the ID combo only for the target "IDで指定".
std::vector<std::pair<uint16_t, bool>> FlowOpEnables(int target);

// What the stage clear page shows that its rule reads.
struct StageClearShown {
  int transition = 0;       // 1313
  bool forceStart = false;  // 1438 "次のステージの初期位置を強制的に変更"
  bool moveOnMap = false;   // 1437 "ワールドマップの位置を変更"
};
// The stage number only for "番号で指定"; the start position and the facing by their
// check, the world map position by its check.
std::vector<std::pair<uint16_t, bool>> StageClearEnables(const StageClearShown& shown);
