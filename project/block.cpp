/*
 * Gives block records their defaults, field list, file layout and inheritance. Read takes the base
 * fields, the cell, and the flags and conditions, and upgrades old shot graphic numbers. It then
 * copies the inherited groups and validates. Write validates first, so a written record meets the
 * same rules. kBlockGroups holds one copy function per inheritance flag, and ApplyInheritGroups
 * runs the ones whose flags are set.
 */
#include "project/block.h"

#include "project/object_versions.h"
#include "project/record_list.h"

void cEdBlock::SetDefault() {
  Clear();
  m_nCellX = m_nCellY = 0;
  m_nBlockType = 1;
  // -1 means the block counts for every faction.
  m_nIgnoreGroup = -1;
  // One flag per group, all off, so a new block inherits nothing.
  m_bbInherit.assign(kInheritFlags, 0);
  m_vCondition.clear();
}

void cEdBlock::RegisterFields(int) {
  ClearFields();
  // The shared head fields come first; the order of the AddField calls is the order in the file.
  RegisterHead();
  AddField(m_nGraphicNo);
  AddField(m_nGraphicKind);
  AddField(m_nFrame);
  AddField(m_bFront);
  AddField(m_bTransparent);
  AddField(m_nMarkMode);
  AddField(m_nMarkCell);
  AddField(m_nBlockType);
  AddField(m_nIgnoreGroup);
  AddField(m_nAction);
  AddField(m_nActionX);
  AddField(m_nItemPalette);
  AddField(m_nItemIndex);
  AddField(m_bNoSummon);
}

void cEdBlock::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadCell(file);
  ReadFlagsAndConditions(file);
  // Before kVersionShotCellFrom1, only shot graphic numbers are converted by ShotCellFrom1; other
  // kinds keep theirs.
  if (g_nReadVersion < kVersionShotCellFrom1 && m_nGraphicKind == kGraphicShot) {
    m_nGraphicNo = static_cast<int16_t>(ShotCellFrom1(m_nGraphicNo));
  }
  // Inheritance runs after the upgrade and before Validate, so Validate also checks inherited
  // values.
  ApplyInherit();
  Validate();
}

void cEdBlock::Write(std::FILE* file) {
  Validate();
  cEdData::Write(file);
  WriteCell(file);
  WriteFlagsAndConditions(file);
}

namespace {

using BlockGroup = void (*)(cEdBlock&, const cEdBlock&);

// Entry i copies the group of flag i, in the order of cEdBlock's inheritance enum. The array's
// size is kInheritFlags, so a twelfth entry fails to compile.
const BlockGroup kBlockGroups[cEdBlock::kInheritFlags] = {
    [](cEdBlock& to, const cEdBlock& from) { to.CopyName(from); },
    [](cEdBlock& to, const cEdBlock& from) { to.CopyConditions(from); },
    [](cEdBlock& to, const cEdBlock& from) {
      to.m_nGraphicKind = from.m_nGraphicKind;
      to.m_nGraphicNo = from.m_nGraphicNo;
      to.m_nFrame = from.m_nFrame;
    },
    [](cEdBlock& to, const cEdBlock& from) { to.m_bFront = from.m_bFront; },
    [](cEdBlock& to, const cEdBlock& from) { to.m_bTransparent = from.m_bTransparent; },
    [](cEdBlock& to, const cEdBlock& from) {
      to.m_nMarkMode = from.m_nMarkMode;
      to.m_nMarkCell = from.m_nMarkCell;
    },
    [](cEdBlock& to, const cEdBlock& from) { to.m_nBlockType = from.m_nBlockType; },
    [](cEdBlock& to, const cEdBlock& from) { to.m_nIgnoreGroup = from.m_nIgnoreGroup; },
    [](cEdBlock& to, const cEdBlock& from) {
      to.m_nAction = from.m_nAction;
      to.m_nActionX = from.m_nActionX;
    },
    [](cEdBlock& to, const cEdBlock& from) {
      to.m_nItemPalette = from.m_nItemPalette;
      to.m_nItemIndex = from.m_nItemIndex;
    },
    [](cEdBlock& to, const cEdBlock& from) { to.m_bNoSummon = from.m_bNoSummon; },
};

}  // namespace

void cEdBlock::ApplyInherit() { ApplyInheritGroups(*this, kBlockGroups); }

void cEdBlock::Validate() {
  ValidateInheritSource(*this);
  for (cEdCondition& condition : m_vCondition) condition.Validate();
  // An empty block (graphic 0) is forced to not solid and to accept summons, whatever else it
  // holds.
  if (m_nGraphicNo == 0) {
    m_nBlockType = 0;
    m_bNoSummon = 0;
  }
}

void cEdBlock::CheckRefs() {
  // A reference outside the item palette becomes none with index 0.
  if (OutsidePalette<cEdItem>(m_nItemPalette, m_nItemIndex)) {
    m_nItemPalette = kPaletteNone;
    m_nItemIndex = 0;
  }
}

bool cEdBlock::operator==(const cEdBlock& other) const {
  // Two empty blocks compare equal even when other fields differ; an empty and a non-empty block
  // go on to SameHead.
  if (m_nGraphicNo == 0 && other.m_nGraphicNo == 0) return true;
  return SameHead(other);
}

// ---------------------------------------------------------------------------------------
// Vocabulary

const char* const GraphicSourceNames[6] = {"ブロック", "キャラ",  "アイテム",
                                           "ショット", "専用bmp", ""};
// Each vocabulary list ends with "", like SwordDirectionNames.
const char* const OffOnNames[3] = {"OFF", "ON", ""};
const char* const MarkModeNames[4] = {"表示しない", "表示する", "エディターでのみ表示", ""};
const char* const BlockTypeNames[4] = {"当たらない", "当たる", "主人公が当たると即死", ""};
const char* const FactionNames[10] = {"なし", "0", "1", "2", "3", "4", "5", "6", "7", ""};
const char* const BlockActionNames[7] = {"なし",
                                         "ジャンプ X=高さ(hbl)",
                                         "ジャンプ禁止",
                                         "移動速度変更 X=％",
                                         "左移動 X=移動速度",
                                         "右移動 X=移動速度",
                                         ""};
const char* const InheritSourceNames[4] = {"継承しない", "コモンパレット", "ステージパレット", ""};
const char* const InheritCommonOnlyNames[3] = {"継承しない", "コモンパレット", ""};
const char* const InheritStageOnlyNames[3] = {"継承しない", "ステージパレット", ""};
const char* const InheritNoneNames[2] = {"継承しない", ""};
const char* const ItemPaletteNames[4] = {"なし", "コモンパレット", "ステージパレット", ""};
const char* const ItemCommonOnlyNames[3] = {"なし", "コモンパレット", ""};
