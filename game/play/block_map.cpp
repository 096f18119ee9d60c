/*
 * Builds the play field's padded grid of block cells, fills it from a stage's placed blocks and
 * answers a cell's hit type. Resize must run before Place: it sets the pitch, shift and stage size
 * and empties every cell, and Place then copies each in-stage block into the cell StageIndex
 * gives. GetBlockHitType checks the block's conditions first, then its ignored faction, and only
 * then returns its type.
 */
#include "game/play/block_map.h"

#include <new>

#include "project/stage.h"

bool cBlockMap::Resize(int width, int height) {
  m_vCell.clear();
  NextPow2(&m_nPitch, &m_nShift, width + 2 * kMarginCells);
  m_nWidth = width;
  m_nHeight = height;
  try {
    m_vCell.resize(static_cast<size_t>(height + 2 * kMarginCells) * static_cast<size_t>(m_nPitch));
  } catch (const std::bad_alloc&) {
    m_vCell.clear();
    m_vCell.shrink_to_fit();
    return false;
  }
  // Empty cells: no block, no obstacle, conditions not held.
  for (cFieldCell& cell : m_vCell) {
    cell.block.m_nGraphicNo = 0;
    cell.block.m_nBlockType = 0;
    cell.block.m_bNoSummon = 0;
    cell.bCondHeld = 0;
  }
  return true;
}

void cBlockMap::Place(const cVector<cEdBlock>& blocks) {
  for (const cEdBlock& block : blocks) {
    if (block.m_nCellX < 0 || block.m_nCellX >= m_nWidth || block.m_nCellY < 0 ||
        block.m_nCellY >= m_nHeight) {
      continue;
    }
    // A later block at the same cell overwrites an earlier one, and its condition flag starts
    // unheld again.
    cFieldCell& cell = m_vCell[StageIndex(block.m_nCellX, block.m_nCellY)];
    cell.block = block;
    cell.bCondHeld = 0;
  }
}

int GetBlockHitType(cFieldCell& cell, int faction, const cConditionSubject& subject) {
  const cEdBlock& block = cell.block;
  // Most blocks have no conditions: they hold without the check.
  if (!block.m_vCondition.empty() &&
      !CheckOwnerConditions(block.m_vCondition, block.m_nJudgeType, block.m_bLatch,
                            cell.bCondHeld, subject)) {
    return 0;
  }
  if (faction == block.m_nIgnoreGroup) return 0;
  return block.m_nBlockType;
}
