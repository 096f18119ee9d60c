/*
 * Shared parts of block, character and item records: the head fields registered first, and the
 * cell stored as two raw values. It also holds the inheritance flags with the conditions, the
 * conditions copy group, and the head comparison that each class's operator== builds on.
 */
#include "project/object_base.h"

#include "project/record_list.h"

void cEdObjectBase::RegisterHead() {
  AddField(m_nInheritPalette);
  AddField(m_nInheritIndex);
  AddField(m_nJudgeType);
  AddField(m_bLatch);
  AddString(m_strName);
}

void cEdObjectBase::ReadCell(std::FILE* file) {
  // The cell is raw bytes, not a registered field, so IsEqual and SameHead ignore it.
  ReadBytes(file, &m_nCellX, sizeof m_nCellX);
  ReadBytes(file, &m_nCellY, sizeof m_nCellY);
}

void cEdObjectBase::WriteCell(std::FILE* file) {
  WriteBytes(file, &m_nCellX, sizeof m_nCellX);
  WriteBytes(file, &m_nCellY, sizeof m_nCellY);
}

void cEdObjectBase::ReadFlagsAndConditions(std::FILE* file) {
  ReadValueVec(m_bbInherit, file);
  ReadConditionList(file, m_vCondition);
}

void cEdObjectBase::WriteFlagsAndConditions(std::FILE* file) {
  WriteValueVec(m_bbInherit, file);
  WriteRecordVec(m_vCondition, file);
}

void cEdObjectBase::CopyConditions(const cEdObjectBase& from) {
  m_vCondition = from.m_vCondition;
  // The conditions group carries the judge mode and latch with the list.
  m_nJudgeType = from.m_nJudgeType;
  m_bLatch = from.m_bLatch;
}

bool cEdObjectBase::SameHead(const cEdObjectBase& other) const {
  return IsEqual(*this, other) && m_bbInherit == other.m_bbInherit &&
         m_vCondition == other.m_vCondition;
}
