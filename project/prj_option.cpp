#include "project/prj_option.h"

#include "base/util.h"
#include "project/edit_config.h"
#include "project/record_list.h"

cEdPrjOption& PrjOption() {
  static cEdPrjOption options;
  return options;
}

void cEdPrjOption::SetDefault() {
  Clear();
  m_DefBlock.SetDefault();
  m_DefBlock.m_nGraphicNo = 1;
  m_DefChara.SetDefault();
  m_DefChara.m_nGraphicNo = 1;
  m_DefItem.SetDefault();
  m_DefItem.m_nGraphicNo = 1;
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    m_anStageSource[kind] = kPaletteNone;
    m_anCommonPlacedSource[kind] = kPaletteCommon;
    m_anStagePlacedSource[kind] = kPaletteStage;
    m_abbStageInherit[kind].assign(kInheritFlagCount[kind], 0);
    m_abbCommonPlacedInherit[kind].assign(kInheritFlagCount[kind], 1);
  }
  // Groups an object placed on the map keeps as its own: its appearance conditions, and
  // a character's facing, group and carried item.
  m_abbCommonPlacedInherit[kKindBlock][cEdBlock::kInheritConditions] = 0;
  for (int group : {4, 5, 33, 35}) m_abbCommonPlacedInherit[kKindChara][group] = 0;
  m_abbCommonPlacedInherit[kKindItem][1] = 0;
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    m_abbStagePlacedInherit[kind] = m_abbCommonPlacedInherit[kind];
  }
  m_bFindGame = 1;
  m_strGamePath.clear();
  m_nOlderStages = 0;
}

void cEdPrjOption::RegisterFields(int version) {
  ClearFields();
  if (version < kVersionOptionNoOldFields) AddField(m_nDropped);
  if (version >= kVersionOptionSources) AddField(m_anStageSource);
  if (version >= kVersionOptionCommonPlaced) AddField(m_anCommonPlacedSource);
  if (version >= kVersionOptionSources) AddField(m_anStagePlacedSource);
  AddField(m_bFindGame);
  if (version >= kVersionOptionOlderStages) AddField(m_nOlderStages);
  if (version < kVersionOptionNoOldFields) {
    for (std::string& text : m_astrDropped) AddString(text);
  }
  AddString(m_strGamePath);
}

namespace {

// The upgrade of the flag vectors of an older file. Only the vectors the file held are
// changed; the others keep their defaults, which already have the current layout.
class cFlagUpgrade {
 public:
  cFlagUpgrade(cEdPrjOption& options, bool stageRead, bool commonRead)
      : m_options(options), m_bStageRead(stageRead), m_bCommonRead(commonRead) {}

  // Resizes the vectors of a kind (new flags 0).
  void Resize(int kind, size_t count) {
    ForEach(kind, [count](cVector<uint8_t>& flags, uint8_t) { flags.resize(count, 0); });
  }
  // A group added to the format at g: the flags from g move up one place (the last one
  // drops out) and the new group is not inherited by new stage palette entries but is by
  // placed objects. A vector stored shorter than the layout is first made full length,
  // so that the opening stays inside it.
  void OpenGroup(int kind, int g) {
    const size_t count = static_cast<size_t>(kInheritFlagCount[kind]);
    ForEach(kind, [count, g](cVector<uint8_t>& flags, uint8_t value) {
      if (flags.size() < count) flags.resize(count, 0);
      for (int i = static_cast<int>(flags.size()) - 1; i > g; --i) flags[i] = flags[i - 1];
      flags[g] = value;
    });
  }

 private:
  template <class F>
  void ForEach(int kind, F&& f) {
    if (m_bStageRead) {
      f(m_options.m_abbStageInherit[kind], 0);
      f(m_options.m_abbStagePlacedInherit[kind], 1);
    }
    if (m_bCommonRead) f(m_options.m_abbCommonPlacedInherit[kind], 1);
  }

  cEdPrjOption& m_options;
  bool m_bStageRead;
  bool m_bCommonRead;
};

}  // namespace

void cEdPrjOption::Read(std::FILE* file) {
  cEdData::Read(file);
  const int v = g_nReadVersion;
  if (v >= kVersionOptionDefaults) {
    m_DefBlock.Read(file);
    m_DefChara.Read(file);
    m_DefItem.Read(file);
  }
  if (v >= kVersionOptionOldPlacements && v < kVersionOptionNoOldFields) {
    cEdWndPos dropped;
    for (int i = 0; i < cEdEditConfig::kWndPosCount; ++i) dropped.Read(file);
  }
  const bool stageRead = v >= kVersionOptionFlags;
  const bool commonRead = v >= kVersionOptionCommonPlaced;
  if (stageRead) {
    for (cVector<uint8_t>& flags : m_abbStageInherit) ReadValueVec(flags, file);
  }
  if (commonRead) {
    for (cVector<uint8_t>& flags : m_abbCommonPlacedInherit) ReadValueVec(flags, file);
  }
  if (stageRead) {
    for (cVector<uint8_t>& flags : m_abbStagePlacedInherit) ReadValueVec(flags, file);
  }

  if (v < kDataVersion) {
    cFlagUpgrade upgrade(*this, stageRead, commonRead);
    // Characters had 37 groups from release 81 on.
    if (v <= 80) upgrade.Resize(kKindChara, cEdChara::kInheritFlags);
    // Groups inserted: blocks at 5, characters at 14, items at 7.
    if (v < 88) {
      upgrade.Resize(kKindBlock, cEdBlock::kInheritFlags);
      upgrade.OpenGroup(kKindBlock, 5);
      upgrade.Resize(kKindChara, cEdChara::kInheritFlags);
      upgrade.OpenGroup(kKindChara, 14);
      upgrade.Resize(kKindItem, cEdItem::kInheritFlags);
      upgrade.OpenGroup(kKindItem, 7);
    }
    if (v < 92) upgrade.Resize(kKindBlock, cEdBlock::kInheritFlags);
    // Character groups inserted at 3 (105), 27 (defence, 168), 24 (contact area, 201)
    // and 21 (auto-scroll synchronisation, 210).
    if (v < 105) upgrade.OpenGroup(kKindChara, 3);
    if (v < kVersionOptionOlderStages) m_nOlderStages = 0;
    if (v < 168) upgrade.OpenGroup(kKindChara, 27);
    if (v <= 200) upgrade.OpenGroup(kKindChara, 24);
    if (v < 210) upgrade.OpenGroup(kKindChara, 21);
  }

  FillVector(m_DefBlock.m_bbInherit, 0);
  FillVector(m_DefChara.m_bbInherit, 0);
  FillVector(m_DefItem.m_bbInherit, 0);
}

void cEdPrjOption::Write(std::FILE* file) {
  cEdData::Write(file);
  m_DefBlock.Write(file);
  m_DefChara.Write(file);
  m_DefItem.Write(file);
  for (cVector<uint8_t>& flags : m_abbStageInherit) WriteValueVec(flags, file);
  for (cVector<uint8_t>& flags : m_abbCommonPlacedInherit) WriteValueVec(flags, file);
  for (cVector<uint8_t>& flags : m_abbStagePlacedInherit) WriteValueVec(flags, file);
}

const char* const OlderStageNames[4] = {
    "旧バージョンのステージファイルを「old_ver」フォルダへ移動(推奨)",
    "旧バージョンのステージファイルをそのまま残す", "旧バージョンのステージファイルを削除", ""};
