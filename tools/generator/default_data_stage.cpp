// The editor's template stage (default\stgx\Default.stgx_690): a new stage of 20 × 15
// cells with a solid floor of grass on earth and the hero standing on it with the
// default flows, so that a stage made from it can be test-played at once. Also the
// painter and the writer every default stage goes through.

#include <string>

#include "project/block.h"
#include "project/chara.h"
#include "project/data_paths.h"
#include "project/ed_data.h"
#include "project/stage.h"
#include "project/stage_file.h"
#include "tools/generator/default_cast.h"
#include "tools/generator/default_data.h"
#include "tools/generator/default_stages.h"
#include "tools/generator/generator.h"
#include "tools/generator/sprite_sheets.h"

namespace {

// Takes the template's path without its extension and lets StageFilePath add this release's
// extension, so the folder and base name come from g_szDefaultStageDefaultPath.
bool WriteTemplateStage(const GeneratorOutput& out) {
  cEdStage stage = MakeTemplateStage();
  // "default\stgx\Default" with the extension of this release.
  std::string name = g_szDefaultStageDefaultPath;
  // Cuts at the last '.', so dots earlier in the path stay. With no '.', rfind gives npos and
  // substr keeps the whole path.
  name = name.substr(0, name.rfind('.'));
  return WriteStage(out, StageFilePath(name), stage);
}

}  // namespace

// Only the name, the graphic kind and cell, and the pass-through type are set; every other field
// keeps cEdBlock's defaults. The cell and type are narrowed to the record's int16_t and int8_t
// fields.
cEdBlock DefaultBlock(int cell, const char* name, bool solid) {
  cEdBlock block;
  block.m_strName = name;
  block.m_nGraphicKind = kGraphicBlock;
  block.m_nGraphicNo = static_cast<int16_t>(cell);
  block.m_nBlockType = static_cast<int8_t>(solid ? 1 : 0);  // 0 characters pass it, 1 solid
  return block;
}

cEdCommonPalette DefaultCommonPalette() {
  cEdCommonPalette palette;
  // resize(1) leaves one default-made entry at index 0, the empty type, so the pushed entries
  // start at 1 in the order listed. The same holds for the characters and items below.
  palette.m_vBlock.resize(1);
  for (const cEdBlock& block : {DefaultBlock(sheet::kGrassTop, "草地", true),
                                DefaultBlock(sheet::kDirt, "土", true),
                                DefaultBlock(sheet::kPlatform, "足場", true),
                                DefaultBlock(sheet::kBush, "しげみ", false),
                                DefaultBlock(sheet::kFlowers, "花", false)}) {
    palette.m_vBlock.push_back(block);
  }
  palette.m_vChara.resize(1);
  for (const cEdChara& chara : {DefaultPlayer(), WalkerEnemy(), FlyerEnemy(), ShooterEnemy()}) {
    palette.m_vChara.push_back(chara);
  }
  palette.m_vItem.resize(1);
  for (const cEdItem& item :
       {ScoreItem(sheet::kCoin, 100), ScoreItem(sheet::kRedGem, 500),
        ScoreItem(sheet::kBlueGem, 500), ScoreItem(sheet::kGreenGem, 500), HealItem(),
        GoalItem()}) {
    palette.m_vItem.push_back(item);
  }
  return palette;
}

StagePainter::StagePainter(int width, int height) { stage.SetSize(width, height, 0, 0); }

// Both ends are included. With top 13 on a 15-row stage, each column gets grass at row 13 and
// earth at row 14; a top at or past the last row gets grass only.
void StagePainter::Ground(int top, int a, int b) {
  for (int x = a; x <= b; ++x) {
    Solid(x, top, sheet::kGrassTop, "草地");
    for (int y = top + 1; y < stage.m_nHeight; ++y) Solid(x, y, sheet::kDirt, "土");
  }
}

// Solid and Scenery overwrite the cell's block, so a later call wins over an earlier one at the
// same cell.
void StagePainter::Solid(int x, int y, int cell, const char* name) {
  stage.m_vBlock[stage.CellIndex(x, y)] = DefaultBlock(cell, name, true);
}

void StagePainter::Scenery(int x, int y, int cell, const char* name) {
  stage.m_vBlock[stage.CellIndex(x, y)] = DefaultBlock(cell, name, false);
}

void StagePainter::Ledge(int y, int a, int b) {
  for (int x = a; x <= b; ++x) Solid(x, y, sheet::kPlatform, "足場");
}

void StagePainter::Chara(int x, int y, const cEdChara& chara) {
  stage.PutChara(stage.CellIndex(x, y), chara);
}

void StagePainter::Item(int x, int y, const cEdItem& item) {
  stage.m_vItem[stage.CellIndex(x, y)] = item;
}

// ground is 15 - 3 = 12, so the floor's grass is row 13 and its earth row 14, and the player and
// scenery stand in row 12. The grace frames after a hit are set to the same value as on the play
// stages.
cEdStage MakeTemplateStage() {
  StagePainter painter(20, 15);
  const int ground = painter.stage.m_nHeight - 3;  // the row standing on the floor
  painter.Ground(ground + 1, 0, painter.stage.m_nWidth - 1);
  painter.Scenery(8, ground, sheet::kBush, "しげみ");
  painter.Scenery(14, ground, sheet::kFlowers, "花");
  painter.Chara(3, ground, DefaultPlayer());
  painter.stage.m_nPlayerImmune = cast::kPlayerImmuneFrames;
  return painter.stage;
}

std::string DefaultStagePath(const std::string& name) {
  return StageFilePath("default\\stgx\\" + name);
}

// Sets the data version and keeps the default databases as the program's set for the length of
// Save, so the database references of the stage's characters and items are kept. The scope ends on
// either return.
bool WriteStage(const GeneratorOutput& out, const std::string& relative, cEdStage& stage) {
  SetDataVersion(kDataVersion, 0);
  DefaultDatabaseScope databases;
  const std::string path = out.Path(relative);
  if (!stage.Save(path.c_str())) return GeneratorFailed("cannot write " + path);
  GeneratorWrote(path);
  return true;
}

// Shares kDefaultDataStepOrder with the other data steps, so among them it runs in name order.
GENERATOR_STEP(kDefaultDataStepOrder, "default data: the default stage", WriteTemplateStage);
