/*
 * Turns mouse, key and wheel input on the map view into edits through map_edit.h and into changes
 * of the editing state. Every mouse message first sets the mouse cell, which the tools and the
 * selection then read. The right button drives a selection whose size is stored in the pattern
 * width and height while it grows. Line, rectangle and selection drags set m_bDragging at the
 * press and end either at the button release through OnMapMouse or, once the pointer has left the
 * view, through TrackDrag. The keys of OnMapKey act only in selection mode.
 */
#include "editor/shell/map_view.h"

#include <algorithm>
#include <cstdlib>

#include "editor/shell/edit_state.h"
#include "editor/shell/map_edit.h"
#include "project/stage.h"

namespace {

// The mouse cell and its top-left pixel from a point of the view.
void SetMouseCell(cStageEditState& state, int cellX, int cellY, int x, int y) {
  MouseCell& mouse = state.Mouse();
  mouse.nCellX = cellX;
  mouse.nCellY = cellY;
  // Dividing and then multiplying rounds down to the cell's top-left pixel: x = 70 gives 64.
  mouse.nViewX = x / kCellPixels * kCellPixels;
  mouse.nViewY = y / kCellPixels * kCellPixels;
}

// The selection's size follows the mouse cell.
void SizeSelection(cStageEditState& state) {
  const MouseCell& mouse = state.Mouse();
  // The +1 counts the anchor cell itself: anchor 5 with the mouse at 2 gives a width of 4, in
  // either direction.
  state.m_nPatternWidth = std::abs(mouse.nCellX - state.m_nAnchorX) + 1;
  state.m_nPatternHeight = std::abs(mouse.nCellY - state.m_nAnchorY) + 1;
}

// The rectangle drag's size follows the mouse cell.
void SizeRect(cStageEditState& state) {
  const MouseCell& mouse = state.Mouse();
  state.m_nRectWidth = std::abs(mouse.nCellX - state.m_nRectStartX) + 1;
  state.m_nRectHeight = std::abs(mouse.nCellY - state.m_nRectStartY) + 1;
}

// The selection is lifted into the pattern at the right-button release.
void FinishSelection(cEdStage& stage, cStageEditState& state, bool shift) {
  // The copy comes before SetModeFromTool because CopySelection acts only in selection mode.
  CopySelection(stage, state, shift);
  state.SetModeFromTool();
  state.Listener().RedrawLayerPalettes();
  state.m_bDragging = 0;
}

void OnToolMouse(cEdStage& stage, cStageEditState& state, const cMapView& view, UINT message,
                 bool shift) {
  const MouseCell& mouse = state.Mouse();
  const bool leftHeld = view.m_Mouse.m_bLeftDown != 0;
  switch (state.m_nTool) {
    case kToolPen:
      // The press pushes a snapshot of all layers whatever Shift says, so a whole stroke of moves
      // is undone in one step.
      if (message == WM_LBUTTONDOWN) state.PushUndo(stage, kUndoAll);
      if (message == WM_LBUTTONDOWN || (message == WM_MOUSEMOVE && leftHeld)) {
        StampPattern(stage, state, mouse.nCellX, mouse.nCellY, shift);
      }
      break;
    case kToolLine:
      // A line records only its start here; the end is the mouse cell at the release, and a
      // release with the drag flag already cleared places nothing.
      if (message == WM_LBUTTONDOWN) {
        state.m_nLineStartX = mouse.nCellX;
        state.m_nLineStartY = mouse.nCellY;
        state.m_bDragging = 1;
      } else if (message == WM_LBUTTONUP && state.m_bDragging) {
        FinishLine(stage, state, shift);
      }
      break;
    case kToolRect:
      if (message == WM_LBUTTONDOWN) {
        state.m_nRectStartX = mouse.nCellX;
        state.m_nRectStartY = mouse.nCellY;
        state.m_bDragging = 1;
        // Sizing at the press makes a fresh rectangle 1 × 1.
        SizeRect(state);
      } else if (message == WM_MOUSEMOVE && leftHeld) {
        SizeRect(state);
      } else if (message == WM_LBUTTONUP && state.m_bDragging) {
        FinishRect(stage, state, shift);
      }
      break;
    case kToolFill:
      if (message == WM_LBUTTONDOWN) FillAt(stage, state, mouse.nCellX, mouse.nCellY);
      break;
    case kToolParam:
      if (message == WM_LBUTTONDOWN) OpenCellData(stage, state);
      break;
    default:
      break;
  }
}

void OnSelectionMouse(cEdStage& stage, cStageEditState& state, UINT message, bool shift) {
  // A right press starts a selection under any tool. Because OnToolMouse has already run for this
  // message, the tool handled it before the mode switched.
  if (message == WM_RBUTTONDOWN) {
    const MouseCell& mouse = state.Mouse();
    state.m_nAnchorX = mouse.nCellX;
    state.m_nAnchorY = mouse.nCellY;
    state.m_nMode = kModeSelect;
    state.m_nPickIndex = -1;
    state.m_bDragging = 1;
    SizeSelection(state);
  } else if (state.m_nMode == kModeSelect && state.m_bDragging) {
    if (message == WM_MOUSEMOVE) SizeSelection(state);
    if (message == WM_RBUTTONUP) FinishSelection(stage, state, shift);
  }
}

}  // namespace

bool UpdateMouseCell(const cEdStage& stage, cStageEditState& state, const cMapView& view, int x,
                     int y) {
  // Outside the view or the stage the mouse cell keeps its last value; OnMapMouse ignores the
  // result, so a move past the stage edge leaves the previous cell in use.
  if (x < 0 || y < 0 || x >= view.m_nWidth || y >= view.m_nHeight) return false;
  const int cellX = view.m_nScrollX + x / kCellPixels;
  const int cellY = view.m_nScrollY + y / kCellPixels;
  if (cellX >= stage.m_nWidth || cellY >= stage.m_nHeight || cellX < 0 || cellY < 0) {
    return false;
  }
  SetMouseCell(state, cellX, cellY, x, y);
  return true;
}

void TrackMouseCell(const cEdStage& stage, cStageEditState& state, const cMapView& view, int x,
                    int y) {
  // The std::max(…, 0) keeps each upper bound at least 0, so std::clamp never gets a high bound
  // below its low bound for a zero-sized view or stage.
  x = std::clamp(x, 0, std::max(view.m_nWidth - 1, 0));
  y = std::clamp(y, 0, std::max(view.m_nHeight - 1, 0));
  const int cellX = std::clamp(view.m_nScrollX + x / kCellPixels, 0, std::max(stage.m_nWidth - 1, 0));
  const int cellY =
      std::clamp(view.m_nScrollY + y / kCellPixels, 0, std::max(stage.m_nHeight - 1, 0));
  SetMouseCell(state, cellX, cellY, x, y);
}

void OnMapMouse(cEdStage& stage, cStageEditState& state, const cMapView& view, UINT message,
                int x, int y, bool shift) {
  if (!state.m_bStageOpen) return;
  UpdateMouseCell(stage, state, view, x, y);
  // Any left press marks the stage modified, even one that changes nothing.
  if (message == WM_LBUTTONDOWN) state.m_bStageModified = 1;
  if (state.m_nMode != kModeSelect) OnToolMouse(stage, state, view, message, shift);
  if (message == WM_RBUTTONDBLCLK) {
    OpenCellData(stage, state);
  } else {
    OnSelectionMouse(stage, state, message, shift);
  }
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) state.Listener().FocusMapWindow();
}

void TrackDrag(cEdStage& stage, cStageEditState& state, cMapView& view, int x, int y,
               bool shift) {
  if (!state.m_bDragging) return;
  // Inside the view the ordinary mouse messages drive the drag, so this idle step does nothing
  // there.
  if (x >= 0 && y >= 0 && x < view.m_nWidth && y < view.m_nHeight) return;
  TrackMouseCell(stage, state, view, x, y);
  const cMouse& buttons = view.m_Mouse;
  if (state.m_nMode == kModeSelect) {
    // A new press is tested before a release, so pressing again during a drag cancels it without
    // copying or placing.
    if (buttons.m_bRightPressed) {
      state.m_bDragging = 0;
    } else if (buttons.m_bRightReleased) {
      FinishSelection(stage, state, shift);
    } else if (buttons.m_bRightDown) {
      SizeSelection(state);
    }
  } else if (state.m_nTool == kToolLine || state.m_nTool == kToolRect) {
    if (buttons.m_bLeftPressed) {
      state.m_bDragging = 0;
    } else if (buttons.m_bLeftReleased) {
      if (state.m_nTool == kToolLine) {
        FinishLine(stage, state, shift);
      } else {
        FinishRect(stage, state, shift);
      }
    } else if (buttons.m_bLeftDown && state.m_nTool == kToolRect) {
      SizeRect(state);
    }
  }
  if (buttons.m_bLeftDown || buttons.m_bRightDown) state.Listener().AutoScroll(x, y, view);
  state.Listener().RepaintMap();
}

bool OnMapKey(cEdStage& stage, cStageEditState& state, UINT key, bool shift) {
  if (state.m_nMode != kModeSelect) return false;
  switch (key) {
    // The copy runs before the clear so the pattern receives the cells' contents, and both run
    // before SetModeFromTool, which ends selection mode. Q and R leave the selection running.
    case 'D':
      PushUndoForEdit(stage, state, shift);
      CopySelection(stage, state, shift);
      ClearSelection(stage, state, shift);
      state.SetModeFromTool();
      break;
    case 'Q':
      PushUndoForEdit(stage, state, shift);
      ClearSelection(stage, state, shift);
      break;
    case 'R':
      PushUndoForEdit(stage, state, shift);
      FlipSelectionCharas(stage, state, shift);
      break;
    default:
      return false;
  }
  state.m_bStageModified = 1;
  return true;
}

bool ScrollByWheel(const cEdStage& stage, cMapView& view, int delta) {
  // One notch forward (delta 120) gives step −1. Deltas smaller than 120 in size divide to 0 and
  // change nothing.
  const int step = -(delta / WHEEL_DELTA);
  // Any wheel option other than 1 scrolls horizontally.
  const bool vertical = stage.m_nWheel == 1;
  int32_t& position = vertical ? view.m_nScrollY : view.m_nScrollX;
  const int shown = (vertical ? view.m_nHeight : view.m_nWidth) / kCellPixels;
  // A stage 100 cells wide in a 640-pixel view shows 20 cells, so the last position is 80. A stage
  // smaller than the view gives 0.
  const int last = std::max((vertical ? stage.m_nHeight : stage.m_nWidth) - shown, 0);
  const int next = std::clamp(position + step, 0, last);
  if (next == position) return false;
  position = next;
  return true;
}
