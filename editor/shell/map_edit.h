#pragma once
// The edits of the stage map: placing the pattern with the five tools, the right-button
// selection with its cut, delete and turn, and the opening of a cell's data sheet. Each
// operation works on a stage and the editing state; shift says whether Shift is held
// (then the operation acts on all three layers, else on the edit layer). Every edit pushes
// its undo snapshot through cStageEditState::PushUndo before it changes a layer.
//
// A stage cell (x, y) of a layer is element x + (y << shift) of the layer; the pattern is
// pattern width × height records per layer, row by row. A pattern index outside a layer's
// pattern vector places nothing in that layer.

#include <functional>

class cEdStage;
class cStageEditState;

// The longest line the line tool walks, in steps.
constexpr int kMaxLineSteps = 200;
// The deepest nesting of the fill; cells it would reach deeper stay as they were.
constexpr int kMaxFillDepth = 5000;

// Copies the pattern records at patternIndex into the map cell: all three layers with
// Shift, else the edit layer's.
void PutPatternCell(cEdStage& stage, cStageEditState& state, int mapIndex, int patternIndex,
                    bool shift);
// The undo snapshot before a line, rectangle or selection edit: all three layers with
// Shift, else the edit layer.
void PushUndoForEdit(const cEdStage& stage, cStageEditState& state, bool shift);

// The pen: the pattern with its top-left at the cell, clipped at the stage's right and
// bottom edges; then the palettes of the layer are repainted.
void StampPattern(cEdStage& stage, cStageEditState& state, int x, int y, bool shift);

// The line walk from the centre of one cell toward another (StepToward, one cell a step)
// for at most kMaxLineSteps steps: visit(x, y, column) for each cell inside the stage, the
// column advancing by one a step and wrapping at the pattern width. The step after the one
// that reached the target ends the walk.
void WalkLine(const cEdStage& stage, int fromX, int fromY, int toX, int toY, int patternWidth,
              const std::function<void(int x, int y, int column)>& visit);
// The rectangle between two corners in either order, clipped at the stage's right and
// bottom edges: visit(x, y, row, column) with the pattern cell each cell receives (both
// wrapping over the pattern, the column from 0 on every row).
void WalkRect(const cEdStage& stage, int x0, int y0, int x1, int y1, int patternWidth,
              int patternHeight, const std::function<void(int x, int y, int row, int column)>& visit);

// The ends of the line and rectangle drags (at the left-button release): the undo
// snapshot, the cells placed, the palettes repainted, the drag over.
void FinishLine(cEdStage& stage, cStageEditState& state, bool shift);
void FinishRect(cEdStage& stage, cStageEditState& state, bool shift);

// The fill at a cell of the edit layer: the undo snapshot of that layer, then every cell
// connected to it that holds the same record as it receives the pattern, tiled by its
// offset from the clicked cell (nesting at most kMaxFillDepth deep). A character fill then
// keeps one player. A visited buffer that cannot be had shows the out-of-memory box.
void FillAt(cEdStage& stage, cStageEditState& state, int x, int y);

// The right-button selection runs from the anchor to the mouse cell. CopySelection lifts
// it into the pattern (all three layers with Shift, else the edit layer's, which is made
// the selection's size of empty records first); only in the selection's mode.
void CopySelection(cEdStage& stage, cStageEditState& state, bool shift);
// Every cell of the selection becomes empty.
void ClearSelection(cEdStage& stage, cStageEditState& state, bool shift);
// With Shift or on the character layer, every character of the selection whose facing is
// not inherited turns around.
void FlipSelectionCharas(cEdStage& stage, cStageEditState& state, bool shift);

// The layer whose data sheet a cell opens: the edit layer when its cell holds an object,
// else the first layer that does (blocks: characters, then items; characters: items, then
// blocks; items: characters, then blocks); -1 when all three cells are empty.
int CellDataLayer(const cEdStage& stage, int editLayer, int x, int y);
// Opens the data sheet of the object in the mouse cell: the layer switches when the edit
// layer's cell is empty, the edit source becomes the map cell, the edited-record pointer
// of the layer points at the cell, and the listener opens the sheet. Nothing for an empty
// cell.
void OpenCellData(cEdStage& stage, cStageEditState& state);
