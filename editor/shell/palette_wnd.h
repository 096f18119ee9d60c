#pragma once
// The six palette windows (dialog 103), one class: the common and the stage palette of
// blocks, characters and items. Each shows its list as a grid of 32 × 32 cells, eight to
// a row, below its toolbar (the five pens and the two right-click modes): a left click
// picks the entry the map places; a right click edits the entry (the data sheet, through
// the openers of window_openers.h) or, in the menu mode, picks it and opens the popup of
// entry operations (menu 179); the menu bar (168) changes the number of entries or runs
// the data move dialog. What these do to the palettes is palette_ops.h; this window maps
// clicks, commands and keys onto it.
//
// The main editor's keys work in it: accelerator table 105's stage commands, Space, F5
// and F7 go to the main editor. It cannot be closed by its caption button; the main
// editor shows and hides it and the editor's idle pass repaints it. Its placement is
// saved with the editor configuration when it is destroyed.

#include <windows.h>

#include <string>

#include "editor/controls/binding.h"
#include "editor/shell/palette_ops.h"
#include "editor/shell/palette_window.h"

class cPaletteWnd : public cPaletteWindow {
 public:
  // A palette window of the main editor (owner). A stage palette window without a saved
  // placement opens below the common palette window of its kind (above).
  cPaletteWnd(cDialog* owner, cWndManager* manager, int stage, int kind,
              const cDialog* above = nullptr);
  ~cPaletteWnd() override;

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
  // Paint: the visible cells, the pick's frame and the clipboard's frame, the status.
  void OnPaint() override;

  void CheckPenButton(int tool) override;
  // The tallest the window may be (its rows, at most the work area's bottom), a top edge
  // above the screen brought back to y = 8, the scroll range by the rows.
  void UpdateScroll() override;

  PaletteRef Ref() const { return {m_bStage, m_nKind}; }
  int GetCount() const;
  // The cell under a point of the client area (measured on the canvas); -1 off the canvas.
  int CellAt(POINT client) const;
  // The data sheet of the entry, through the openers: nothing at all without an opener or
  // for an index outside the list. True when the sheet was opened.
  bool EditEntry(int index);
  // The popup's items set for a right click on the cell.
  void PreparePopup(int cell);

  int m_nTopRow = 0;  // the first row of cells shown
  cCanvas m_Canvas;
  HWND m_hToolBar = nullptr;
  HMENU m_hPopupResource = nullptr;  // menu 179; its first submenu is m_hPopupMenu

 private:
  void MakeToolbar();
  // The canvas over the view, the top row kept inside the rows, the scroll page.
  void FitCanvas();
  void PlaceAtStart();
  void CheckRightClickButton(int mode);
  void OnRightClick();
  void ChangeDataCount();
  void MoveData();
  void SetStatus(const std::string& text);

  const cDialog* m_lpAbove = nullptr;
  POINT m_ptCanvas = {};      // the canvas's place in the client area
  int m_nMaxViewHeight = 0;   // the tallest the cells' area may be
  std::string m_strStatus;
};
