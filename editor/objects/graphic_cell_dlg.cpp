/*
 * Runs the cell picker as a modal dialog. The constructor fixes the layout and canvas to the 256 ×
 * 480 sheet, and AttachPrompt puts the canvas at the client origin. MessageProc lets the base
 * handle each message, then tracks the cell under the mouse and redraws; a left click once
 * initialised stores the cell and ends with 1. PickGraphicCell owns the dialog from creation to
 * deletion, and PickGraphicCellBySource maps a graphic source to a sheet first.
 */
#include "editor/objects/graphic_cell_dlg.h"

#include <new>

#include "base/error_box.h"
#include "editor/objects/database_rc.h"
#include "editor/shell/picture_slots.h"

namespace {

constexpr COLORREF kFrameColour = 0xFFFFFF;

}  // namespace

cGraphicCellDlg::cGraphicCellDlg(cDialog* parent, cWndManager* manager, cControl* button,
                                 int16_t* result, int sheet)
    : cItemDialog(kTemplateGraphicCell, parent, manager, 1, 1, button, ItemEditContext()),
      m_lpResult(result),
      m_nSheet(sheet) {
  SetLayout(kPickerWidth, kPickerHeight, kPickerWidth, kPickerHeight, kPickerWidth, kPickerHeight,
            0, 0, 0, 0, 0, 0);
  m_Canvas.InitBinding(kIdcOwnCanvas, kPickerWidth, kPickerHeight);
}

void cGraphicCellDlg::AttachPrompt() {
  AttachControl(this, m_Canvas);
  m_Canvas.m_Ctrl.MoveWindowTo(0, 0);
}

LRESULT cGraphicCellDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The cell under the mouse: from the message's point, else from the cursor.
  POINT point;
  if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) {
    // The casts to short keep negative coordinates, left of or above the client area, negative, so
    // the bounds check below rejects them.
    point.x = static_cast<short>(LOWORD(lParam));
    point.y = static_cast<short>(HIWORD(lParam));
  } else {
    ::GetCursorPos(&point);
    ::ScreenToClient(wnd, &point);
  }
  LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
  // Once the window is closing or being destroyed, the cell is not updated and nothing is redrawn.
  if (message == WM_CLOSE || message == WM_DESTROY || message == WM_NCDESTROY) return result;
  // A point off the sheet leaves the last cell framed.
  if (point.x >= 0 && point.y >= 0 && point.x < kPickerWidth && point.y < kPickerHeight) {
    m_nCell = CellAtPoint(point.x, point.y);
  }
  Redraw();
  // A click that arrives before the dialog is initialised only moves the frame and does not end
  // the dialog.
  if (message == WM_LBUTTONDOWN && m_bInitialised) {
    if (m_lpResult) *m_lpResult = static_cast<int16_t>(m_nCell);
    End(1);
    return 1;
  }
  return result;
}

void cGraphicCellDlg::Redraw() {
  cDibDC& back = m_Canvas.m_Ctrl.m_Back;
  if (!m_bInitialised || !back.m_hDC) return;
  back.Clear(0);
  // A sheet number outside 0 to 4 leaves the canvas black with no frame; a valid sheet whose
  // surface has no DC still gets the white frame.
  if (m_nSheet >= 0 && m_nSheet < kPickerSheets) {
    const cDibDC& sheet = PictureSlots().m_aSurface[kSlotPickBlock + m_nSheet];
    if (sheet.m_hDC) back.Blt(0, 0, sheet.m_nWidth, sheet.m_nHeight, sheet, 0, 0, true);
    back.SetPen(PS_SOLID, 2, kFrameColour);
    back.Box(CellLeft(m_nCell), CellTop(m_nCell), kPickerCell, kPickerCell);
  }
  m_Canvas.m_Ctrl.Blt();
}

int PickGraphicCell(int16_t* result, int sheet, cDialog* parent, cControl* button) {
  // With no parent the dialog is made without a window manager.
  cWndManager* manager = parent ? parent->m_lpWndManager : nullptr;
  auto* dialog = new (std::nothrow) cGraphicCellDlg(parent, manager, button, result, sheet);
  if (!dialog) {
    OutOfMemory();
    return 0;
  }
  // The result is whatever DoModal gives: 1 after a click through End(1), else the close result.
  const int chosen = dialog->DoModal(0);
  SafeDelete(dialog);
  return chosen;
}

int PickGraphicCellBySource(int16_t* result, int source, cDialog* parent, cControl* button) {
  const int sheet = PickerSheetOfSource(source);
  if (sheet < 0) return 0;
  return PickGraphicCell(result, sheet, parent, button);
}
