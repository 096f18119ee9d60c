// The default stage (default\stgx\Default.stgx_690): a new stage of 20 × 15 cells with a
// solid floor of grass on earth and the hero standing on it, so that a new project can
// be played at once.

#include <string>

#include "project/chara.h"
#include "project/block.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/stage.h"
#include "project/stage_file.h"
#include "tools/generator/default_data.h"
#include "tools/generator/generator.h"
#include "tools/generator/sprite_sheets.h"

namespace {

cEdBlock FloorBlock(const char* name, int cell) {
  cEdBlock block;
  block.m_strName = name;
  block.m_nGraphicKind = kGraphicBlock;
  block.m_nGraphicNo = static_cast<int16_t>(cell);
  block.m_nBlockType = 1;  // solid
  return block;
}

cEdBlock Scenery(const char* name, int cell) {
  cEdBlock block = FloorBlock(name, cell);
  block.m_nBlockType = 0;  // characters pass it
  return block;
}

// A new stage with the floor and the player character.
cEdStage MakeDefaultStage() {
  cEdStage stage;
  // The floor: the two bottom rows, grass on top.
  const cEdBlock grass = FloorBlock("草地", sheet::kGrassTop);
  const cEdBlock earth = FloorBlock("土", sheet::kDirt);
  for (int x = 0; x < stage.m_nWidth; ++x) {
    stage.m_vBlock[stage.CellIndex(x, stage.m_nHeight - 2)] = grass;
    stage.m_vBlock[stage.CellIndex(x, stage.m_nHeight - 1)] = earth;
  }
  const int ground = stage.m_nHeight - 3;  // the row standing on the floor
  stage.m_vBlock[stage.CellIndex(8, ground)] = Scenery("しげみ", sheet::kBush);
  stage.m_vBlock[stage.CellIndex(14, ground)] = Scenery("花", sheet::kFlowers);

  cEdChara hero;
  hero.m_strName = "主人公";
  hero.m_nGraphicKind = kGraphicChara;
  hero.m_nGraphicNo = sheet::kHero;
  hero.m_nControl = cEdChara::kControlPlayer;
  hero.m_bFaceRight = 1;
  stage.PutChara(stage.CellIndex(3, ground), hero);
  return stage;
}

bool WriteDefaultStage(const GeneratorOutput& out) {
  SetDataVersion(kDataVersion, 0);
  cEdStage stage = MakeDefaultStage();
  // "default\stgx\Default" with the extension of this release.
  std::string relative = g_szDefaultStageDefaultPath;
  relative = StageFilePath(relative.substr(0, relative.rfind('.')));
  std::string path = out.Path(relative);
  if (!stage.Save(path.c_str())) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}

}  // namespace

GENERATOR_STEP(kDefaultDataStepOrder, "default data: the default stage", WriteDefaultStage);
