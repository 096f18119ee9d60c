/*
 * Sizes a window's canvas control to the window's view and sets its scroll bars to step in whole
 * cells. FitCellView must run after each resize, and ReadCellScroll reads the first shown column
 * and row back from the bars.
 */
#include "editor/shell/cell_view.h"

#include <algorithm>

namespace {

void SetRange(cScroll& bar, int cells, int page) {
  if (!bar.m_hWnd) return;
  bar.m_nMin = 0;
  // Example: 40 columns give the range 0..39. With no cells, the range collapses to 0..0.
  bar.m_nMax = std::max(cells - 1, 0);
  bar.m_nPage = page;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = bar.m_nMin;
  info.nMax = bar.m_nMax;
  info.nPage = static_cast<UINT>(page);
  ::SetScrollInfo(bar.m_hWnd, SB_CTL, &info, TRUE);
}

}  // namespace

void FitCellView(cDialog& window, cCanvas& canvas, int canvasId, int cellSize, int maxWidth,
                 int maxHeight, int columns, int rows, int* width, int* height) {
  // Without a window handle, *width and *height are left untouched.
  if (!window.m_hWnd) return;
  window.CalcFrame();
  *width = std::clamp(window.m_View.width, 0, maxWidth);
  *height = std::clamp(window.m_View.height, 0, maxHeight);
  if (HWND view = ::GetDlgItem(window.m_hWnd, canvasId)) {
    ::MoveWindow(view, window.m_View.x, window.m_View.y, *width, *height, FALSE);
    CanvasBinding binding;
    binding.id = static_cast<uint16_t>(canvasId);
    binding.width = *width;
    binding.height = *height;
    // A zero-sized view leaves the canvas unattached.
    if (*width > 0 && *height > 0) canvas.Attach(&window, binding);
  }
  // The page is the number of whole cells that fit. For example, width 500 with cellSize 32 gives
  // a page of 15. cellSize must not be 0.
  SetRange(window.m_HScroll, columns, *width / cellSize);
  SetRange(window.m_VScroll, rows, *height / cellSize);
}

void ReadCellScroll(const cDialog& window, int* column, int* row) {
  int position = 0;
  if (window.m_HScroll.GetPos(&position)) *column = position;
  if (window.m_VScroll.GetPos(&position)) *row = position;
}
