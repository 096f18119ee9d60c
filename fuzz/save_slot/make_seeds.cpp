// Writes the seed files of the save slot, ranking, option and replay fuzz targets
// through the record classes, at this release and at older ones (so that the upgrades
// are reached). Run from the repository root after a host build:
//   build/host/fuzz/save_slot/make_player_file_seeds fuzz
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/play/play_stage.h"
#include "game/records/option_data.h"
#include "game/records/ranking.h"
#include "game/records/replay.h"
#include "game/records/save_data.h"
#include "project/stage.h"

namespace {

cSaveData SeedState() {
  cSaveData state;
  state.m_strStageKey = "data\\stgx\\W1.";
  state.m_nLives = 3;
  state.m_nLastSlot = 2;
  state.m_bAutoSave = 1;
  state.RecordBest("data\\stgx\\W1.", 500);
  state.m_vnCarryMark[4] = 1;
  state.m_vCarryChara[0].m_nHp = 7;
  state.m_vnCommonVar[3] = 9;
  return state;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  bool ok = true;

  cSaveData state = SeedState();
  for (int version : {165, 190, 500, 690}) {
    ok &= fuzz_support::WriteSeed(root + "/save_slot/corpus/v" + std::to_string(version) + ".dat",
                                  version, [&state](const char* path) { return state.Save(path); });
  }

  cOptionData options;
  options.m_strName = "xy";
  ok &= fuzz_support::WriteSeed(root + "/option/corpus/v690.dat", 690,
                                [&options](const char* path) { return options.Save(path); });

  cRanking ranking;
  ranking.m_vList[kRankScore].Insert("abc", 900);
  ranking.m_vList[kRankClearTime].Insert("de", 6000);
  for (int version : {180, 690}) {
    ok &= fuzz_support::WriteSeed(root + "/ranking/corpus/v" + std::to_string(version) + ".rkg",
                                  version,
                                  [&ranking](const char* path) { return ranking.cEdData::Save(path); });
  }

  // A replay of a small stage with the player placed.
  cEdStage edited;
  edited.SetSize(4, 3, 0, 0);
  cEdChara player;
  player.m_nControl = cEdChara::kControlPlayer;
  player.m_nGraphicNo = 1;
  edited.m_vChara[edited.CellIndex(1, 1)] = player;
  cGameStage stage, start;
  if (!edited.Save("seed_stage.tmp") || !stage.Load("seed_stage.tmp")) return 1;
  std::remove("seed_stage.tmp");
  start.CopyStartState(stage);
  cReplay replay;
  replay.m_nSeed = 99;
  for (int frame = 0; frame < 40; ++frame) {
    replay.Record(static_cast<uint16_t>(frame / 10 % 3), static_cast<uint16_t>(frame / 7 % 2));
  }
  for (int version : {172, 690}) {
    ok &= fuzz_support::WriteSeed(
        root + "/replay/corpus/v" + std::to_string(version) + ".rplx", version,
        [&](const char* path) { return replay.Save(path, stage, start, state); });
  }
  return ok ? 0 : 1;
}
