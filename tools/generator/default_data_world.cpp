// System.dat and WorldMap.dat of the default project.

#include <algorithm>
#include <string>

#include "project/stage_file.h"
#include "project/system_data.h"
#include "project/world_map.h"
#include "tools/generator/default_data.h"
#include "tools/generator/media.h"
#include "tools/generator/palette.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Lives of story, challenge and free play; the fourth mode keeps its infinite lives.
constexpr int32_t kLives = 3;

// The world map: an island of grass on the sea with a road from the start to the first
// world's event.
constexpr int kMapStartX = 4;
constexpr int kMapStartY = 7;
constexpr int kFirstWorldX = 14;
constexpr int kFirstWorldY = 7;

void Fill(cEdWorldMap& map, int x0, int y0, int x1, int y1, int chip) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) map.m_vGrid[map.CellIndex(x, y)] = chip;
  }
}

}  // namespace

cEdSystem DefaultSystem() {
  cEdSystem system;
  system.m_strTitle = "Korvane アクション";
  system.m_bReplayKeys = 1;  // F1 and F2 save a replay during play
  system.m_vnLives.assign(kPlayModes, kLives);
  system.m_vnLives[3] = 99;
  system.m_vnInfinite.assign(kPlayModes, 0);
  system.m_vnInfinite[3] = 1;
  system.m_vRanking[0].m_bOn = 1;  // the story's ranking
  system.m_nChallengeWorlds = 1;   // "c01-1"
  SetDefaultSystemMedia(system);
  // Both drawing paths draw text from glyph sheets unless System.ini says otherwise (a new
  // project leaves them off on Direct3D).
  for (cEdIniItem& item : system.m_vIniItem) {
    if (item.m_strKey == "D3D_FontCache") item.m_nDefault = 1;
  }
  return system;
}

cEdWorldMap DefaultWorldMap() {
  cEdWorldMap map;
  map.m_strName = "はじまりの島";
  map.ClearGrid();  // the sea
  // Beyond the map's edges the view shows the background colour: the sea's.
  map.m_nBackColor = pal::Shade(pal::kBlue, 7);
  Fill(map, 1, 2, 18, 12, sheet::kChipSand);
  Fill(map, 2, 3, 17, 11, sheet::kChipGrass);
  Fill(map, 3, 3, 6, 4, sheet::kChipForest);
  Fill(map, 11, 3, 15, 4, sheet::kChipMountain);
  Fill(map, 8, 10, 12, 11, sheet::kChipFlowers);
  Fill(map, 16, 9, 17, 11, sheet::kChipRocks);
  Fill(map, kMapStartX, kMapStartY, kFirstWorldX, kFirstWorldY, sheet::kChipRoad);
  map.m_nStartX = kMapStartX;
  map.m_nStartY = kMapStartY;

  cEdEvent world;
  world.m_strName = "W1";
  cEdEventPage& page = world.m_vPage[0];
  page.m_nType = cEdEventPage::kWorld;
  page.m_nGraphic = sheet::kEventStage;
  page.m_nWorld = 1;
  page.m_bPlayCleared = 1;
  page.m_strWorldName = "はじまりの草原";
  page.m_strStartStage = StageFilePath("data\\stgx\\W1-1");
  map.PutEvent(world, kFirstWorldX, kFirstWorldY);
  return map;
}
