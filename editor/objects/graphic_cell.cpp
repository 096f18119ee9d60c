/*
 * Maps picker points and cell numbers column first: point (70, 40) is column 2, row 1, giving cell
 * 2 × 15 + 1 = 31, and cell 31 is framed at (64, 32).
 */
#include "editor/objects/graphic_cell.h"

int CellAtPoint(int x, int y) { return (x / kPickerCell) * kPickerRows + y / kPickerCell; }

int CellLeft(int cell) { return (cell / kPickerRows) * kPickerCell; }

int CellTop(int cell) { return (cell % kPickerRows) * kPickerCell; }

int PickerSheetOfSource(int source) {
  switch (source) {
    case 1:
    case 2:
    case 3:
      return source;
    case 4:
      return -1;
    default:
      return kPickBlocks;
  }
}
