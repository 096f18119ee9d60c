/*
 * Holds the single frame window and keeps its main editor pointer and the application's copy of it
 * in step. A stage change posts WM_USER with 1, and ReloadStage then deletes the editor and builds
 * a new one with fresh editing tools. MessageProc first passes each message to WindowProc, then
 * handles the frame's own cases. ModeWindow decides which window minimises and restores with the
 * frame: the main editor, or its world map window in mode 1. The game's end notice arrives through
 * OnCopyData, which reactivates the editor.
 */
#include "editor/shell/main_frame.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "base/report.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "project/stage.h"
#include "project/stage_file.h"

// A function-local static, made on the first call and kept until the program ends.
cMainFrame& MainFrame() {
  static cMainFrame frame;
  return frame;
}

cEditModeWindow* ModeWindow() {
  cMainEditor* editor = EditorApp().m_lpMainEditor;
  if (!editor) return nullptr;
  // In mode 1 the result is the editor's world map window, which may still be null.
  if (EditorApp().m_nEditMode == 1) return editor->m_lpWorldMapWnd;
  return editor;
}

HWND cMainFrame::CreateFrame(HINSTANCE instance) {
  SetLayout(1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0);
  m_hInstance = instance;
  HWND wnd = CreateTopWindow(0, kEditorClass, kEditorTitle, WS_OVERLAPPED, 9999, 9999,
                             m_WindowRect.width, m_WindowRect.height, nullptr, nullptr, instance);
  if (!wnd) return nullptr;
  m_hWnd = wnd;
  hMainWnd = wnd;
  ::ShowWindow(wnd, SW_SHOW);
  ::UpdateWindow(wnd);
  // A window object without a template or parent.
  SetTemplate(0, nullptr, nullptr);
  return wnd;
}

void cMainFrame::CreateMainEditor() {
  // The old editor is deleted first, so at most one exists. The application's pointer is then
  // replaced with the new one.
  DeleteMainEditor();
  m_lpMainEditor = new cMainEditor(m_hWnd, &EditorWindows());
  EditorApp().m_lpMainEditor = m_lpMainEditor;
  m_lpMainEditor->CreateWindowShown();
}

void cMainFrame::DeleteMainEditor() {
  cMainEditor* editor = m_lpMainEditor;
  // The frame's pointer is cleared before the delete. The application's pointer is cleared
  // afterwards, and only when it still names the deleted editor.
  m_lpMainEditor = nullptr;
  delete editor;
  if (EditorApp().m_lpMainEditor == editor) EditorApp().m_lpMainEditor = nullptr;
}

void cMainFrame::OnCopyData(const COPYDATASTRUCT* data) {
  if (!data || data->dwData != 0) return;
  cStageEditState& state = StageEditState();
  // The undo store is rebuilt only for a stage that has a path. With an empty path it is left as
  // it was.
  if (!state.m_strStagePath.empty()) state.RemakeUndo(CurrentStage());
  cMainEditor* editor = EditorApp().m_lpMainEditor;
  if (editor && editor->m_hWnd) ::SetActiveWindow(editor->m_hWnd);
  state.m_bGameRunning = 0;
  // The game's value (1 after a normal end, 0 after a failed start) says nothing more.
  int32_t value = 0;
  // The game's value is copied only when at least four bytes came with the notice.
  if (data->cbData >= sizeof value && data->lpData) std::memcpy(&value, data->lpData, sizeof value);
  (void)value;
}

void cMainFrame::ReloadStage(WPARAM wParam) {
  ::Sleep(100);
  DeleteMainEditor();
  // Any wParam other than 1 only deletes the editor.
  if (wParam != 1) return;
  // The stage, its path and what is modified stay: a stage command that replaced the stage
  // set its own flag before it asked for this, and the common palette and the world map
  // are the same files as before.
  cStageEditState& state = StageEditState();
  // The editing state and the mouse cell are reset before the new editor is made. The palette
  // windows are made after it, since they need the new editor.
  state.ResetEditing();
  ResetOneEntryHolder(state.m_MouseCell);
  CreateMainEditor();
  if (cMainEditor* editor = EditorApp().m_lpMainEditor) {
    editor->CreatePaletteWindows();
    ::SetFocus(editor->m_hWnd);
  }
}

void cMainFrame::Restore() {
  ::ShowWindow(m_hWnd, SW_RESTORE);
  EditorApp().m_bFocusRepair = 1;
  cEditModeWindow* window = ModeWindow();
  // Windows are shown again only when they were hidden together with the frame. Clearing the flag
  // keeps a later restore from showing them twice.
  if (window && window->m_bInitialised && window->m_bMinimizedTogether) {
    window->ShowAllWindows();
    window->m_bMinimizedTogether = 0;
  }
}

LRESULT cMainFrame::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT handled = WindowProc(wnd, message, wParam, lParam);
  cMainEditor* editor = EditorApp().m_lpMainEditor;
  const bool editorWindow = editor && editor->m_hWnd;
  switch (message) {
    case WM_DESTROY:
      EndStageLoad();
      if (hMainWnd == wnd) hMainWnd = nullptr;
      ::PostQuitMessage(0);
      return 0;
    case WM_CLOSE:
      if (ConfirmExit(wnd)) ::DestroyWindow(wnd);
      return 0;
    case WM_ACTIVATEAPP: {
      EditorApp().m_bActive = static_cast<int32_t>(wParam);
      // The WM_ACTIVATEAPP that WM_WINDOWPOSCHANGING sends has lParam 0. It therefore only sets
      // the active flag to 1 and neither restores nor hides anything.
      if (!editorWindow || lParam == 0) return 0;
      if (wParam) {
        Restore();
        return 0;
      }
      cEditModeWindow* window = ModeWindow();
      if (window && window->m_bInitialised && window->m_bMinimizedTogether) {
        window->HideAllWindows();
        window->m_bMinimizedTogether = 1;
        ::ShowWindow(wnd, SW_MINIMIZE);
      }
      return 0;
    }
    case WM_MOVE:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      return 0;
    case WM_WINDOWPOSCHANGING:
      ::SendMessageA(wnd, WM_ACTIVATEAPP, 1, 0);
      return 0;
    case WM_COPYDATA:
      OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) ::PostMessageA(wnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before it is compared with
      // SC_RESTORE.
      if (editorWindow && (wParam & 0xFFF0) == SC_RESTORE) Restore();
      return 0;
    case WM_USER:
      ReloadStage(wParam);
      return 0;
    default:
      // A message that WindowProc handled returns 0; any other goes to the default procedure.
      return handled ? 0 : ::DefWindowProcA(wnd, message, wParam, lParam);
  }
}
