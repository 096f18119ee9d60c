#pragma once
// Building and writing the default project's stages: the editor's template stage and the
// stages the game plays (story "W1-1", challenge "c01-1").

#include <string>

#include "project/block.h"
#include "project/palette.h"
#include "project/stage.h"

struct GeneratorOutput;

// A block of the block sheet's cell: solid, or scenery the characters pass.
cEdBlock DefaultBlock(int cell, const char* name, bool solid);

// The common palette of a new project: the default cast, so that an author finds the
// blocks the default stages are painted with, the player, the enemies and the items.
// Entry 0 of each list is the empty type.
cEdCommonPalette DefaultCommonPalette();

// Places the blocks, characters and items of a stage by cell.
class StagePainter {
 public:
  // A new stage of width x height cells with the stage defaults.
  StagePainter(int width, int height);

  // Solid ground from column a to b: grass on the top row, earth below it to the bottom.
  void Ground(int top, int a, int b);
  // A solid block of the block sheet's cell, or scenery the characters pass.
  void Solid(int x, int y, int cell, const char* name);
  void Scenery(int x, int y, int cell, const char* name);
  // A row of solid thin ledges from column a to b.
  void Ledge(int y, int a, int b);
  void Chara(int x, int y, const cEdChara& chara);
  void Item(int x, int y, const cEdItem& item);

  cEdStage stage;
};

// The template stage of the editor (default\stgx\Default with this release's extension):
// 20 x 15 cells of ground with the player standing on it, driven by the default flows.
cEdStage MakeTemplateStage();
// The story's first stage and the challenge stage.
cEdStage MakeFirstStage();
cEdStage MakeChallengeStage();

// "default\stgx\<name>" with this release's extension.
std::string DefaultStagePath(const std::string& name);

// Writes a stage under the program folder with the default databases in place.
bool WriteStage(const GeneratorOutput& out, const std::string& relative, cEdStage& stage);
