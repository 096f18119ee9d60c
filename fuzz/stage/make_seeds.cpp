// Writes the seed files of the stage, palette, project option and system setting fuzz
// targets through the record classes, at this release and at older ones (so that the
// upgrades are reached). Run from the repository root after a host build:
//   build/host/fuzz/stage/make_project_file_seeds fuzz
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/record_list.h"
#include "project/stage.h"
#include "project/system_data.h"

namespace {

// A small stage with a palette, placed objects of each kind, two backgrounds and named
// variables.
cEdStage SeedStage() {
  cEdStage stage;
  stage.SetSize(6, 4, 0, 0);
  stage.m_strName = "seed";
  stage.m_vValInfo.resize(3);
  stage.m_vValInfo[1].m_strName = "v\r\n1";
  stage.m_vBackground.resize(2);
  stage.m_vBackground[1].m_strImage = "back.bmp";
  stage.m_vPaletteBlock.resize(3);
  stage.m_vPaletteBlock[2].m_nGraphicNo = 4;
  cEdBlock floor;
  floor.m_nGraphicNo = 1;
  floor.m_nInheritPalette = kPaletteStage;
  floor.m_nInheritIndex = 2;
  floor.m_bbInherit[cEdBlock::kInheritGraphic] = 1;
  for (int x = 0; x < 6; ++x) stage.m_vBlock[stage.CellIndex(x, 3)] = floor;
  cEdChara player;
  player.m_nGraphicNo = 1;
  player.m_nControl = cEdChara::kControlPlayer;
  player.m_vFlow.resize(1);
  player.m_vFlow[0].m_vCommand.resize(1);
  player.m_vFlow[0].m_vCommand[0].m_nType = 1;
  player.m_vFlow[0].m_vCommand[0].m_vParam.assign(2, 1);
  stage.m_vChara[stage.CellIndex(1, 2)] = player;
  cEdChara enemy;
  enemy.m_nGraphicNo = 3;
  stage.m_vChara[stage.CellIndex(4, 2)] = enemy;
  cEdItem item;
  item.m_nGraphicNo = 2;
  stage.m_vItem[stage.CellIndex(4, 2)] = item;
  return stage;
}

// The project options as release 150 wrote them: the block and the default records of
// that release, then character flag vectors of 34 groups.
struct OptionsOf150 : cEdPrjOption {
  void Write(std::FILE* file) override {
    cEdData::Write(file);
    m_DefBlock.Write(file);
    m_DefChara.Write(file);
    m_DefItem.Write(file);
    for (int list = 0; list < 3; ++list) {
      WriteValueVec(cVector<uint8_t>(11, 1), file);
      WriteValueVec(cVector<uint8_t>(34, 1), file);
      WriteValueVec(cVector<uint8_t>(13, 0), file);
    }
  }
};

template <class T>
bool SaveAt(T& record, const std::string& path, int version) {
  return fuzz_support::WriteSeed(path, version,
                                 [&record](const char* file) { return record.Save(file); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_project_file_seeds <fuzz folder>\n");
    return 2;
  }
  const std::string root = argv[1];
  bool ok = true;

  cEdStage stage = SeedStage();
  for (int version : {690, 225, 199, 180, 172, 154, 61, 60}) {
    ok = SaveAt(stage, root + "/stage/corpus/v" + std::to_string(version) + ".stgx", version) && ok;
  }

  cEdCommonPalette common;
  common.m_vChara.resize(3);
  common.m_vChara[2] = stage.m_vChara[stage.CellIndex(1, 2)];
  ok = SaveAt(common, root + "/palettes/corpus/common_690.cpltx", 690) && ok;
  ok = SaveAt(common, root + "/palettes/corpus/common_200.cpltx", 200) && ok;
  ok = fuzz_support::WriteSeed(root + "/palettes/corpus/stage_690.pltx", 690,
                               [&stage](const char* file) { return SaveStagePalette(stage, file); }) &&
       ok;

  cEdPrjOption options;
  options.m_strGamePath = "Game.exe";
  ok = SaveAt(options, root + "/prj_option/corpus/v690.dat", 690) && ok;
  OptionsOf150 old;
  ok = SaveAt(old, root + "/prj_option/corpus/v150.dat", 150) && ok;

  cEdSystem system;
  system.m_strTitle = "seed";
  for (int version : {690, 600, 285, 200, 168}) {
    ok = SaveAt(system, root + "/system_data/corpus/v" + std::to_string(version) + ".dat",
                version) &&
         ok;
  }
  return ok ? 0 : 1;
}
