#pragma once
// The view of cells that the main editor (the stage map) and the world map window show:
// a canvas control on the window's view with the window's own scroll bars beside it.

#include "base/window.h"
#include "editor/controls/binding.h"

// The view follows the window's size: the canvas control is moved onto the window's view
// and made its size (at most maxWidth × maxHeight), and the window's scroll bars range
// over the columns and rows with a page of the cells the view shows. The view's size goes
// to *width and *height.
void FitCellView(cDialog& window, cCanvas& canvas, int canvasId, int cellSize, int maxWidth,
                 int maxHeight, int columns, int rows, int* width, int* height);
// The first column and row shown, read from the scroll bars (left alone without a bar).
void ReadCellScroll(const cDialog& window, int* column, int* row);
