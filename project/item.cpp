/*
 * Sets up, reads, writes, checks and compares one item record. Read takes the record block, the
 * cell, the inheritance flags with the conditions, and the effect commands in that order. It then
 * upgrades old shot cells, copies the flagged groups from the source entry through kItemGroups,
 * and runs Validate. Write validates first and then writes the same parts in the same order.
 */
#include "project/item.h"

#include "project/database.h"
#include "project/object_versions.h"
#include "project/record_list.h"

void cEdItem::SetDefault() {
  Clear();
  m_nCellX = m_nCellY = 0;
  m_nGraphicKind = kGraphicItem;
  m_nZ = 6;
  m_bShowOverHead = 1;
  m_nGiant = 1;
  // Thirteen flags, all off, one for each kItemGroups entry, so a new item inherits nothing.
  m_bbInherit.assign(kInheritFlags, 0);
  m_vCondition.clear();
  m_vCommand.clear();
}

void cEdItem::RegisterFields(int) {
  ClearFields();
  RegisterHead();
  AddField(m_nOffsetX);
  AddField(m_nOffsetY);
  AddField(m_nGraphicNo);
  AddField(m_nGraphicKind);
  AddField(m_nFrame);
  AddField(m_nZ);
  AddField(m_bTransparent);
  AddField(m_nMarkMode);
  AddField(m_nMarkCell);
  AddField(m_bShowOverHead);
  AddField(m_nTakeType);
  AddField(m_nGiant);
  AddField(m_nSound);
}

void cEdItem::Read(std::FILE* file) {
  cEdData::Read(file);
  ReadCell(file);
  ReadFlagsAndConditions(file);
  ReadCommandList(file, m_vCommand);
  // Only shot-kind graphics from older files move. For example, cell 5 becomes 6, and cell 119 or
  // above becomes 119, because ShotCellFrom1 caps the result.
  if (g_nReadVersion < kVersionShotCellFrom1 && m_nGraphicKind == kGraphicShot) {
    m_nGraphicNo = static_cast<int16_t>(ShotCellFrom1(m_nGraphicNo));
  }
  // Inheritance runs before Validate so that copied values are checked too. For example, an
  // inherited m_nGiant of 0 ends as 1.
  ApplyInherit();
  Validate();
}

void cEdItem::Write(std::FILE* file) {
  Validate();
  cEdData::Write(file);
  WriteCell(file);
  WriteFlagsAndConditions(file);
  WriteRecordVec(m_vCommand, file);
}

namespace {

using ItemGroup = void (*)(cEdItem&, const cEdItem&);

// Entry i runs when flag i of m_bbInherit is set, so the order here is the flag layout: 0 is the
// name, 1 the conditions, and 12 (kInheritCommands) the effect list. Some groups copy several
// fields at once, such as kind, cell and frame.
const ItemGroup kItemGroups[cEdItem::kInheritFlags] = {
    [](cEdItem& to, const cEdItem& from) { to.CopyName(from); },
    [](cEdItem& to, const cEdItem& from) { to.CopyConditions(from); },
    [](cEdItem& to, const cEdItem& from) { to.m_nOffsetX = from.m_nOffsetX; },
    [](cEdItem& to, const cEdItem& from) { to.m_nOffsetY = from.m_nOffsetY; },
    [](cEdItem& to, const cEdItem& from) {
      to.m_nGraphicKind = from.m_nGraphicKind;
      to.m_nGraphicNo = from.m_nGraphicNo;
      to.m_nFrame = from.m_nFrame;
    },
    [](cEdItem& to, const cEdItem& from) { to.m_nZ = from.m_nZ; },
    [](cEdItem& to, const cEdItem& from) { to.m_bTransparent = from.m_bTransparent; },
    [](cEdItem& to, const cEdItem& from) {
      to.m_nMarkMode = from.m_nMarkMode;
      to.m_nMarkCell = from.m_nMarkCell;
    },
    [](cEdItem& to, const cEdItem& from) { to.m_nGiant = from.m_nGiant; },
    [](cEdItem& to, const cEdItem& from) { to.m_nTakeType = from.m_nTakeType; },
    [](cEdItem& to, const cEdItem& from) { to.m_bShowOverHead = from.m_bShowOverHead; },
    [](cEdItem& to, const cEdItem& from) { to.m_nSound = from.m_nSound; },
    [](cEdItem& to, const cEdItem& from) { to.m_vCommand = from.m_vCommand; },
};

}  // namespace

void cEdItem::ApplyInherit() { ApplyInheritGroups(*this, kItemGroups); }

void cEdItem::Validate() {
  ValidateInheritSource(*this);
  if (m_nGiant <= 0) m_nGiant = 1;
  // A sound index that InRange rejects against the sound database size falls back to 0.
  if (!InRange(m_nSound, Database().m_vSound.size())) m_nSound = 0;
  for (cEdCondition& condition : m_vCondition) condition.Validate();
  for (cEdCommand& command : m_vCommand) command.ClampRefs();
}

void cEdItem::CheckRefs() {
  for (cEdCommand& command : m_vCommand) command.CheckRefs();
}

bool cEdItem::operator==(const cEdItem& other) const {
  // Two items with graphic cell 0 are equal whatever else they hold. If only one is empty, the
  // full comparison decides.
  if (m_nGraphicNo == 0 && other.m_nGraphicNo == 0) return true;
  return SameHead(other) && m_vCommand == other.m_vCommand;
}

const char* const TakeTypeNames[4] = {"1回だけ取れる", "何回でも取れる", "取れない", ""};
