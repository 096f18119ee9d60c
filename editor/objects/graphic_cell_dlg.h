#pragma once
// The graphic cell picker: a modal dialog (template 276 "グラフィック") that shows one of
// the editor's five picker sheets on a 256 × 480 canvas, frames the 32 × 32 cell under
// the mouse in white, and on a click writes that cell's number into the caller's field
// and ends with 1. Closing it ends with 0 and leaves the field alone.

#include <cstdint>

#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"
#include "editor/objects/graphic_cell.h"

class cGraphicCellDlg : public cItemDialog {
 public:
  // parent: the calling page; button: the control that asked (the dialog opens over it).
  cGraphicCellDlg(cDialog* parent, cWndManager* manager, cControl* button, int16_t* result,
                  int sheet);

  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void AttachPrompt() override;
  void Redraw();

  int m_nCell = 0;                // the cell under the mouse
  int16_t* m_lpResult = nullptr;  // the caller's field
  int m_nSheet = 0;               // PickerSheet
  cgCanvas m_Canvas;
};

// Runs the picker on a sheet (PickerSheet) for the calling page: 1 with the chosen cell
// in *result, 0 when it was closed (the field untouched).
int PickGraphicCell(int16_t* result, int sheet, cDialog* parent, cControl* button);
// The same for a graphic source of the data pages (a graphic kind): the character, item
// and shot kinds pick from their sheets, the character-exclusive kind opens nothing (0),
// any other kind picks from the block sheet.
int PickGraphicCellBySource(int16_t* result, int source, cDialog* parent, cControl* button);
