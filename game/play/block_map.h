#pragma once
// The play field's block map: one cell per stage cell plus a margin of 10 cells on every
// side, in rows of a power-of-two pitch so that a cell's index is a shift and an add.

#include <cstdint>

#include "base/checked.h"
#include "game/play/conditions.h"
#include "project/block.h"

// One field cell: the placed block (graphic 0 is none) and whether its conditions held.
struct cFieldCell {
  cEdBlock block;
  int32_t bCondHeld = 0;
};

class cBlockMap {
 public:
  static constexpr int kMarginCells = 10;

  // Sizes the map for a stage of width x height cells: pitch 2^n with n the binary
  // digits of width + 19, (height + 20) x pitch empty cells. False when the memory
  // cannot be had (the map is then empty).
  bool Resize(int width, int height);
  // Copies each placed block into its field cell (its cell + 10 on both axes); a block
  // outside the stage is left out.
  void Place(const cVector<cEdBlock>& blocks);

  // The index of field cell (column, row), columns and rows counted over the field.
  int FieldIndex(int column, int row) const { return column + (row << m_nShift); }
  // The index of stage cell (column, row).
  int StageIndex(int column, int row) const {
    return FieldIndex(column + kMarginCells, row + kMarginCells);
  }
  // The field cell at a field column and row; outside the map through the checked vector.
  cFieldCell& At(int column, int row) { return m_vCell[FieldIndex(column, row)]; }

  int32_t m_nPitch = 0;
  int32_t m_nShift = 0;
  int32_t m_nWidth = 0;   // stage cells
  int32_t m_nHeight = 0;
  cVector<cFieldCell> m_vCell;
};

// A block's hit type for a faction: 0 when its appearance conditions (tested for the
// subject, P1) do not hold, 0 for the faction it ignores, else its type (0 none, 1 solid,
// 2 kills the player).
int GetBlockHitType(cFieldCell& cell, int faction, const cConditionSubject& subject);
