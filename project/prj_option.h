#pragma once
// The project options (data\PrjOption.dat, twin default\PrjOption.dat): the editor's
// per-project settings that shape new data. A default block, character and item (the
// starting content of new palette entries); the default inheritance source and flags of
// new stage palette entries, of objects placed from the common palette and of objects
// placed from the stage palette; how test play finds the game program; and what becomes
// of a stage file of an older release when the stage is saved again. Only the editor
// reads the file.
//
// File: version; the block ([before 130] an int and three strings no longer used;
// [from 51] stage palette sources; [from 70] common-to-placed sources; [from 51]
// stage-to-placed sources; find game automatically; [from 142] older stage files; the
// game path); [from 120] the three default records; [71-129] eleven window placements no
// longer used; the flag vectors ([from 50] stage palette, [from 70] common-to-placed,
// [from 50] stage-to-placed; each for blocks, characters, items).

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/checked.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/ed_data.h"
#include "project/item.h"

// The releases at which the file changed, oldest first.
// The stage palette and stage-to-placed flag vectors.
constexpr int kVersionOptionFlags = 50;
// The stage palette and stage-to-placed source kinds.
constexpr int kVersionOptionSources = 51;
// The common-to-placed source kinds and flag vectors.
constexpr int kVersionOptionCommonPlaced = 70;
// Eleven window placements follow the default records (up to release 129).
constexpr int kVersionOptionOldPlacements = 71;
// The default block, character and item records.
constexpr int kVersionOptionDefaults = 120;
// The int and three strings at the start of the block were dropped.
constexpr int kVersionOptionNoOldFields = 130;
// The older-stage-files choice.
constexpr int kVersionOptionOlderStages = 142;

// The three kinds of records of a palette, in list order.
enum PaletteKind { kKindBlock, kKindChara, kKindItem, kPaletteKinds };

class cEdPrjOption : public cEdData {
 public:
  cEdPrjOption() { SetDefault(); }
  void SetDefault();
  void RegisterFields(int version) override;
  // The parts of the file's release, its upgrades, then the default records' inheritance
  // flags are cleared (a default record never inherits).
  void Read(std::FILE* file) override;
  // Always the current layout.
  void Write(std::FILE* file) override;

  // Default records, cell 1.
  cEdBlock m_DefBlock;
  cEdChara m_DefChara;
  cEdItem m_DefItem;
  // Default inheritance source kinds, by PaletteKind: new stage palette entries (0 none,
  // 1 common palette), objects placed from the common palette (0, 1) and objects placed
  // from the stage palette (0, 2 stage palette).
  int32_t m_anStageSource[kPaletteKinds] = {};
  int32_t m_anCommonPlacedSource[kPaletteKinds] = {};
  int32_t m_anStagePlacedSource[kPaletteKinds] = {};
  // Default inheritance flags, by PaletteKind (11, 37 and 13 groups).
  cVector<uint8_t> m_abbStageInherit[kPaletteKinds];
  cVector<uint8_t> m_abbCommonPlacedInherit[kPaletteKinds];
  cVector<uint8_t> m_abbStagePlacedInherit[kPaletteKinds];
  int32_t m_bFindGame = 0;      // 1: search the current folder for the game program
  std::string m_strGamePath;    // else this program (at most 260 characters)
  int32_t m_nOlderStages = 0;   // OlderStageNames: 0 moved to old_ver, 1 kept, 2 deleted

 private:
  // What files before 130 hold at the start of the block; read and dropped.
  int32_t m_nDropped = 0;
  std::string m_astrDropped[3];
};

// The flag count of each kind of record.
constexpr int kInheritFlagCount[kPaletteKinds] = {cEdBlock::kInheritFlags,
                                                  cEdChara::kInheritFlags,
                                                  cEdItem::kInheritFlags};

// The program's project options, made with the defaults at their first use.
cEdPrjOption& PrjOption();

// The choices of the older-stage-files option, ended by "". (The source choices of the
// option pages are InheritCommonOnlyNames and InheritStageOnlyNames, project/block.h.)
extern const char* const OlderStageNames[4];
