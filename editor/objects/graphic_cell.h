#pragma once
// The cells of the graphic cell picker: a sheet of 8 columns by 15 rows of 32-pixel
// cells (256 × 480), numbered down each column first, and the sheet a page's graphic
// kind picks from.

constexpr int kPickerCell = 32;
constexpr int kPickerColumns = 8;
constexpr int kPickerRows = 15;
constexpr int kPickerWidth = kPickerCell * kPickerColumns;   // 256
constexpr int kPickerHeight = kPickerCell * kPickerRows;     // 480

// The picker sheets: 0 blocks, 1 characters, 2 items, 3 shots, 4 marks.
enum PickerSheet : int {
  kPickBlocks = 0,
  kPickCharas = 1,
  kPickItems = 2,
  kPickShots = 3,
  kPickMarks = 4,
  kPickerSheets = 5
};

// The cell under a point of the canvas: (x / 32) × 15 + y / 32.
int CellAtPoint(int x, int y);
// The top-left corner of a cell's 32 × 32 frame.
int CellLeft(int cell);
int CellTop(int cell);
// The sheet of a graphic source of the data pages (a graphic kind): 1, 2 and 3 their
// own sheets, 4 (the character-exclusive bitmaps) none (-1), any other the block sheet.
int PickerSheetOfSource(int source);
