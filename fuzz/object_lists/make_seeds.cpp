// Writes the seed files of the block, character and item list fuzz targets through the
// record classes, at this release and at older ones (so that the upgrades are reached).
// Run from the repository root after a host build:
//   build/host/fuzz/object_lists/make_object_list_seeds fuzz
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/item.h"
#include "project/record_list.h"

namespace {

// A command of that type whose params parameters are all 1; the cast keeps only the low byte of
// type.
cEdCommand Command(int type, int params) {
  cEdCommand command;
  command.m_nType = static_cast<int8_t>(type);
  command.m_vParam.assign(static_cast<size_t>(params), 1);
  return command;
}

// Three blocks: entry 0 stays default, entry 1 fills the named fields and two conditions, and
// entry 2 inherits from palette 1, index 1, with 11 inherit flags set.
cVector<cEdBlock> Blocks() {
  cVector<cEdBlock> list(3);
  list[1].m_strName = "block";
  list[1].m_nGraphicNo = 3;
  list[1].m_nGraphicKind = 3;
  list[1].m_nItemPalette = 1;
  list[1].m_nItemIndex = 1;
  list[1].m_vCondition.resize(2);
  list[1].m_vCondition[0].m_nKind = 4;
  list[1].m_vCondition[0].m_nItem = 12;
  list[1].m_vCondition[1].m_nKind = 5;
  list[2].m_nGraphicNo = 1;
  list[2].m_nInheritPalette = 1;
  list[2].m_nInheritIndex = 1;
  list[2].m_bbInherit.assign(11, 1);
  return list;
}

// Two flows for the characters' and items' seeds, holding the shown move, jump, shot, sword,
// message, status, summon and charge commands.
cVector<cEdFlow> Flows() {
  cVector<cEdFlow> flows(2);
  flows[0].m_strMemo = "walk";
  flows[0].m_nTrigger = 11;
  flows[0].m_vKeyCond.resize(2);
  flows[0].m_vKeyCond[0].m_vKey[3] = 1;
  flows[0].m_vCommand.push_back(Command(kCmdLineMove, 0));
  // NewMove and NewShot run on back(), so they set up the command already stored in the vector,
  // not the temporary that Command returned.
  NewMove(flows[0].m_vCommand.back());
  flows[0].m_vCommand.push_back(Command(kCmdJump, 5));
  flows[1].m_nTrigger = 3;
  flows[1].m_vCondition.resize(1);
  flows[1].m_vCommand.push_back(Command(kCmdShot, 0));
  NewShot(flows[1].m_vCommand.back());
  flows[1].m_vCommand.push_back(Command(kCmdSword, 0));
  NewShot(flows[1].m_vCommand.back());
  flows[1].m_vCommand.push_back(Command(kCmdMessage, 17));
  flows[1].m_vCommand.back().m_strText = "message";
  flows[1].m_vCommand.push_back(Command(kCmdStatus, 18));
  flows[1].m_vCommand.push_back(Command(kCmdSummonChara, 0));
  NewShot(flows[1].m_vCommand.back());
  flows[1].m_vCommand.push_back(Command(kCmdChargeMove, 0));
  NewMove(flows[1].m_vCommand.back());
  return flows;
}

// Entry 1 carries the flows above; entry 2 inherits from palette 1, index 1, with 37 flags.
cVector<cEdChara> Charas() {
  cVector<cEdChara> list(3);
  list[1].m_strName = "chara";
  list[1].m_nGraphicNo = 1;
  list[1].m_nControl = 0;
  list[1].m_nBodyHitRange = 2;
  list[1].m_vCondition.resize(1);
  list[1].m_vFlow = Flows();
  list[2].m_nGraphicNo = 2;
  list[2].m_nInheritPalette = 1;
  list[2].m_nInheritIndex = 1;
  list[2].m_bbInherit.assign(37, 1);
  return list;
}

cVector<cEdItem> Items() {
  cVector<cEdItem> list(3);
  list[1].m_strName = "item";
  list[1].m_nGraphicNo = 1;
  list[1].m_nSound = 1;
  cEdCommand change = Command(kItemCmdFlowChange, 2);
  change.m_bItemCommand = 1;
  change.m_vFlow = Flows();
  list[1].m_vCommand.push_back(change);
  // The item's second command is given as kCmdStageClear less kItemToFlowType and marked as an
  // item command, like the flow change before it.
  cEdCommand clear = Command(kCmdStageClear - kItemToFlowType, 9);
  clear.m_bItemCommand = 1;
  list[1].m_vCommand.push_back(clear);
  list[2].m_nGraphicNo = 2;
  list[2].m_nInheritPalette = 2;
  list[2].m_nInheritIndex = 1;
  list[2].m_bbInherit.assign(13, 1);
  return list;
}

// The list comes by value, so clear() empties only this copy. Writes v<version>.dat for each
// listed version (for example v540.dat), then empty.dat at this release.
template <class Vec>
bool WriteSeeds(const std::string& folder, Vec list) {
  auto save = [&list](const char* path) { return SaveList(list, path); };
  bool ok = true;
  for (int version : {kDataVersion, 540, 200, 150, 100}) {
    // The call comes before && ok, so every version is still written after one fails.
    ok = fuzz_support::WriteSeed(folder + "/v" + std::to_string(version) + ".dat", version, save) &&
         ok;
  }
  list.clear();
  ok = fuzz_support::WriteSeed(folder + "/empty.dat", kDataVersion, save) && ok;
  return ok;
}

}  // namespace

// The root defaults to "fuzz"; all three lists are written even after a failure, and any failure
// makes the exit status 1.
int main(int argc, char** argv) {
  std::string root = argc > 1 ? argv[1] : "fuzz";
  bool ok = WriteSeeds(root + "/blocks/corpus", Blocks());
  ok = WriteSeeds(root + "/charas/corpus", Charas()) && ok;
  ok = WriteSeeds(root + "/items/corpus", Items()) && ok;
  if (!ok) std::fprintf(stderr, "could not write the seeds below %s\n", root.c_str());
  return ok ? 0 : 1;
}
