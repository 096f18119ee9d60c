/*
 * Implements the main editor, the modeless map window inside the frame. It builds the status bar,
 * menu and toolbar, sizes the cell view to the stage, and turns mouse, key, wheel and scroll
 * messages into map edits through OnMapMouse, OnMapKey and TrackDrag; the map itself is drawn in
 * the view control's owner-draw. It owns the palette windows, group window, world map window and
 * database sheet, and shows or hides them by the edit layer and the configuration's visible flags.
 * It registers itself as the stage editing state's listener, keeps the menu, toolbar and title in
 * step, and revalidates and reshows its windows after stage, world map, database or options
 * changes.
 */
#include "editor/shell/main_editor.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "editor/controls/file_helpers.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/cell_view.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/main_frame.h"
#include "editor/shell/map_paint.h"
#include "editor/shell/palette_ops.h"
#include "editor/shell/palette_wnd.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_files.h"
#include "editor/shell/window_openers.h"
#include "project/data_paths.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"

namespace {

// A popup with a caption, system menu, minimise box and sizing frame, and no maximise box.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
// The view size in pixels, passed to both SetLayout and FitCellView.
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;

// A negative GetAsyncKeyState result means the high bit is set, so Shift is held when the call
// runs, not when the message was queued.
bool ShiftHeld() { return ::GetAsyncKeyState(VK_SHIFT) < 0; }

// The visible flag of an owned window in the editor configuration.
int& ShownFlag(int record) { return EditConfig().m_aWndPos[record].m_bShown; }
// Palette index i maps to configuration record kCommonBlockPalette + i, so the palette index order
// and the record order must match.
int& PaletteShown(int index) { return ShownFlag(cEdEditConfig::kCommonBlockPalette + index); }

}  // namespace

// The constructor only configures the window, which CreateWindowShown creates later. A stored
// position places it there; otherwise it starts at (50, 50).
cMainEditor::cMainEditor(HWND frame, cWndManager* manager) {
  SetTemplate(IDD_MAIN_EDITOR, frame, manager);
  m_bModeless = 1;
  SetLayout(kViewWidth, kViewHeight, 384, 160, kViewWidth, kViewHeight, kStyle, 1, 1, 1, 0,
            kScrollHorizontal | kScrollVertical);
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kMainEditor];
  m_ptInitial = place.m_bStored ? POINT{place.m_nX, place.m_nY} : POINT{50, 50};
}

cMainEditor::~cMainEditor() {
  // The settings windows end first: their ends call back into this editor.
  DeleteSettingsWindows();
  for (cPaletteWindow*& palette : m_apPalette) {
    delete palette;
    palette = nullptr;
  }
  delete m_lpGroupWnd;
  m_lpGroupWnd = nullptr;
  delete m_lpWorldMapWnd;
  m_lpWorldMapWnd = nullptr;
  delete m_lpDatabaseSheet;
  m_lpDatabaseSheet = nullptr;
  // The window goes while the object is still this editor, so that its end is recorded.
  End(0);
  // The listener is cleared only if it is still this editor, because OnDestroy may already have
  // cleared it.
  if (&StageEditState().Listener() == this) StageEditState().SetListener(nullptr);
}

int cMainEditor::CreateWindowShown() { return CreateModeless(0, 1); }

// The listener is set and the menu attached before UpdateCommandStates, so the first pass can set
// the menu items. The stored size is applied before FitView, so the view fits the final client
// area.
LRESULT cMainEditor::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  HICON icon = ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(IDI_EDITOR));
  if (icon) ::SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  StageEditState().SetListener(this);
  UpdateTitle();
  MakeStatusBar();
  ::SetMenu(m_hWnd, ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_MAIN_MENU)));
  MakeToolbar();
  UpdateCommandStates();
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kMainEditor];
  // A stored width or height of zero or less is ignored, and the size set by SetLayout stays.
  if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0) {
    ::SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, place.m_nWidth, place.m_nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateStyle();
  FitView();
  // A stage with a player opens on a 20 × 15-cell view around it.
  const cEdStage& stage = CurrentStage();
  int x = -1, y = -1;
  stage.FindPlayer(&x, &y);
  // Example: a player at (25, 12) on a 40 × 30 stage gives clamp(15, 0, 20) = 15 across and
  // clamp(5, 0, 15) = 5 down. On a stage narrower than 20 cells the upper bound becomes
  // max(negative, 0) = 0, so the view stays at column 0.
  if (x >= 0) {
    m_HScroll.SetPos(std::clamp(x - 10, 0, std::max(stage.m_nWidth - 20, 0)));
    m_VScroll.SetPos(std::clamp(y - 7, 0, std::max(stage.m_nHeight - 15, 0)));
    ReadScroll();
  }
  AddAccel(m_hWnd, IDR_MAIN_ACCEL);
  RECT rect;
  // The bar heights go into the configuration only once each bar exists and its rectangle can be
  // read.
  if (m_hStatusBar && ::GetWindowRect(m_hStatusBar, &rect)) {
    EditConfig().m_nStatusBarHeight = rect.bottom - rect.top;
  }
  if (m_hToolBar && ::GetWindowRect(m_hToolBar, &rect)) {
    EditConfig().m_nToolBarHeight = rect.bottom - rect.top;
  }
  // Set last, because OnPaint, DrawMap and Reserved do nothing until this flag is on.
  m_bInitialised = 1;
  return result;
}

void cMainEditor::MakeStatusBar() {
  m_hStatusBar =
      ::CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "", m_hWnd, IDC_MAIN_STATUS);
  // SB_SIMPLE puts the bar in one-part mode, which SetStatusText writes to with SB_SIMPLEID.
  if (m_hStatusBar) ::SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
}

void cMainEditor::MakeToolbar() {
  m_hToolBar = ::CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_MAIN_TOOLBAR, 0, nullptr, 0,
                                 nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
  m_hHeader = m_hToolBar;
  if (!m_hToolBar) return;
  const auto Button = MakeToolButton;
  ToolButton files[] = {Button(STD_FILENEW, ID_STAGE_NEW, BTNS_BUTTON, "新規作成"),
                        Button(STD_FILEOPEN, ID_STAGE_OPEN, BTNS_BUTTON, "開く"),
                        Button(STD_FILESAVE, ID_SAVE, BTNS_BUTTON, "上書き保存"),
                        Button(0, 0, BTNS_SEP, ""),
                        Button(STD_UNDO, ID_UNDO, BTNS_BUTTON, "元に戻す"),
                        Button(STD_REDOW, ID_REDO, BTNS_BUTTON, "やり直し"),
                        Button(0, 0, BTNS_SEP, "")};
  // The first group uses the standard common-controls images (STD_*), and 7 is the length of the
  // array. The later groups take their images from bitmaps under e_bmp, counted from 0.
  AddToolButtons(m_hToolBar, m_hWnd, files, 7);
  // BTNS_CHECKGROUP makes the three layer buttons exclusive: checking one unchecks the others.
  ToolButton palettes[] = {Button(0, ID_LAYER_BLOCK_BUTTON, BTNS_CHECKGROUP, "ブロックパレット"),
                           Button(1, ID_LAYER_CHARA_BUTTON, BTNS_CHECKGROUP, "キャラパレット"),
                           Button(2, ID_LAYER_ITEM_BUTTON, BTNS_CHECKGROUP, "アイテムパレット")};
  AddToolButtonsFromFile(m_hToolBar, m_hWnd, palettes, 3, "e_bmp\\ToolBar_Palette.bmp");
  AddToolSeparator(m_hToolBar);
  ToolButton tests[] = {Button(0, ID_TEST_PLAY_BUTTON, BTNS_BUTTON, "テストプレイ"),
                        Button(1, ID_TEST_GAME_BUTTON, BTNS_BUTTON, "ゲーム全体のテストプレイ")};
  AddToolButtonsFromFile(m_hToolBar, m_hWnd, tests, 2, "e_bmp\\ToolBar_TestPlay.bmp");
  ::SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

// FitCellView sizes the view control for the stage and writes the visible width and height in
// cells into m_MapView. ReadScroll then loads the scroll positions into m_MapView.
void cMainEditor::FitView() {
  const cEdStage& stage = CurrentStage();
  FitCellView(*this, m_Canvas, IDC_MAP_VIEW, kCellPixels, kViewWidth, kViewHeight,
              stage.m_nWidth, stage.m_nHeight, &m_MapView.m_nWidth, &m_MapView.m_nHeight);
  ReadScroll();
}

void cMainEditor::ReadScroll() {
  ReadCellScroll(*this, &m_MapView.m_nScrollX, &m_MapView.m_nScrollY);
}

// The dialog's own handling runs first for every message, and the cases below add to it. Cases
// that break end in OnPaint, which only marks the map as due, and then return TRUE. Cases that
// return directly skip OnPaint.
LRESULT cMainEditor::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DialogProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      FitView();
      break;
    case WM_CLOSE:
      // If the save question allows closing, the frame handle is taken before End(0), so the frame
      // can still be destroyed after this window has ended.
      if (AskSaveChanges(wnd)) {
        HWND frame = m_hParent;
        End(0);
        ::DestroyWindow(frame);
      }
      return TRUE;
    case WM_KEYDOWN:
      OnKeyDown(wParam);
      break;
    case WM_SYSCOMMAND:
      // The low four bits of wParam are used by the system, so wParam is masked with 0xFFF0 before
      // the test. Only minimise is taken over; every other system command keeps DialogProc's
      // result.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return result;
      MinimizeAll();
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      OnMouse(message, wParam, lParam);
      break;
    case WM_MOUSEWHEEL:
      // The wheel scrolls only while a stage is open and ScrollByWheel reports a change; the
      // scroll bars are then moved to the new position.
      if (StageEditState().m_bStageOpen &&
          ScrollByWheel(CurrentStage(), m_MapView, GET_WHEEL_DELTA_WPARAM(wParam))) {
        m_HScroll.SetPos(m_MapView.m_nScrollX);
        m_VScroll.SetPos(m_MapView.m_nScrollY);
      }
      ReadScroll();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ReadScroll();
      break;
    case WM_DRAWITEM:
      // The map is drawn only in the owner-draw of its view control; other owner-drawn items are
      // left alone, but the message still returns TRUE.
      if (wParam == IDC_MAP_VIEW) DrawMap();
      return TRUE;
    case WM_DESTROY:
      OnDestroy(wnd);
      return result;
    default:
      return result;
  }
  if (m_hWnd) OnPaint();
  return TRUE;
}

void cMainEditor::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  cMouse& buttons = m_MapView.m_Mouse;
  buttons = m_Cursor.mouse;
  // The buttons as they were when the message was made, not as they are now: a move
  // queued before a press would otherwise stamp the pen with the button seen held, ahead
  // of the press that takes the undo snapshot.
  buttons.m_bLeftDown = (wParam & MK_LBUTTON) != 0 || message == WM_LBUTTONDOWN;
  buttons.m_bRightDown = (wParam & MK_RBUTTON) != 0 || message == WM_RBUTTONDOWN;
  if (message == WM_LBUTTONUP) buttons.m_bLeftDown = 0;
  if (message == WM_RBUTTONUP) buttons.m_bRightDown = 0;
  // Client coordinates are made relative to the view's top-left corner before the map receives
  // them.
  OnMapMouse(CurrentStage(), StageEditState(), m_MapView, message,
             GET_X_LPARAM(lParam) - m_View.x, GET_Y_LPARAM(lParam) - m_View.y, ShiftHeld());
}

void cMainEditor::OnKeyDown(WPARAM key) {
  switch (key) {
    case VK_SPACE:
      StageEditState().ChooseNextLayer();
      ::SetFocus(m_hWnd);
      break;
    case VK_F5:
      ::SendMessageA(m_hWnd, WM_COMMAND, ID_TEST_PLAY_KEY, 0);
      break;
    case VK_F7:
      ::SendMessageA(m_hWnd, WM_COMMAND, ID_TEST_GAME_KEY, 0);
      break;
    default:
      // Every other key goes to the map, with the Shift state read at this moment.
      OnMapKey(CurrentStage(), StageEditState(), static_cast<UINT>(key), ShiftHeld());
      break;
  }
}

// Records the window rectangle before the window goes and saves the project options. It then
// detaches this editor from the app and the editing state, each only if it still points here.
void cMainEditor::OnDestroy(HWND wnd) {
  RECT rect;
  if (::GetWindowRect(wnd, &rect)) {
    SetPlacement(EditConfig().m_aWndPos[cEdEditConfig::kMainEditor], rect.left, rect.top,
                 rect.right - rect.left, rect.bottom - rect.top);
  }
  PrjOption().Save(g_szPrjOptionPath);
  if (EditorApp().m_lpMainEditor == this) EditorApp().m_lpMainEditor = nullptr;
  if (&StageEditState().Listener() == this) StageEditState().SetListener(nullptr);
  // Cleared so that Reserved, OnPaint and DrawMap stop working on a window that is being
  // destroyed.
  m_bInitialised = 0;
}

// Called from EditorIdle for each managed window. It polls the cursor so a drag goes on even while
// no mouse message arrives, and only while a stage is open.
void cMainEditor::Reserved() {
  if (!m_hWnd || !m_bInitialised || !StageEditState().m_bStageOpen) return;
  UpdateCursorPos(1, 7);
  m_MapView.m_Mouse = m_Cursor.mouse;
  TrackDrag(CurrentStage(), StageEditState(), m_MapView, m_Cursor.mouse.m_nX,
            m_Cursor.mouse.m_nY, ShiftHeld());
}

void cMainEditor::OnPaint() {
  // The view is drawn when its control paints, once the messages waiting have been taken:
  // a click's press and release, or a scroll and its position read back, draw it once.
  if (!m_bInitialised || !m_hWnd || !m_Canvas.m_Back.m_hDC) return;
  m_bMapDue = true;
  if (HWND view = ::GetDlgItem(m_hWnd, IDC_MAP_VIEW)) ::InvalidateRect(view, nullptr, FALSE);
}

void cMainEditor::DrawMap() {
  // The back buffer is repainted only when marked due, but every WM_DRAWITEM still blits it to the
  // screen, so uncovering the view costs one copy rather than a map paint.
  if (m_bMapDue && m_bInitialised && m_Canvas.m_Back.m_hDC) {
    m_bMapDue = false;
    PaintMap(CurrentStage(), StageEditState(), m_MapView, m_Canvas.m_Back, ShiftHeld());
  }
  m_Canvas.Blt();
}

void cMainEditor::CreatePaletteWindows() {
  // In order: common blocks, stage blocks, common characters, stage characters, the group
  // window, common items, stage items; each shown only on its layer with a stage open and
  // its visible flag set.
  const cStageEditState& state = StageEditState();
  auto shown = [&](int layer, int flag) {
    return state.m_bStageOpen && state.m_nEditLayer == layer && ShownFlag(flag);
  };
  // Each stage palette gets the common palette of its kind as the window above it, so the common
  // one is built first. Any old window at an index is deleted before its replacement is made.
  auto makePalettes = [&](int kind) {
    for (bool stage : {false, true}) {
      const int index = PaletteWindowOf(kind, stage);
      delete m_apPalette[index];
      cPaletteWindow* above = stage ? m_apPalette[PaletteWindowOf(kind, false)] : nullptr;
      m_apPalette[index] = new cPaletteWnd(this, m_lpWndManager, stage, kind, above);
      // The palette index also picks the visible-flag record, with the same kCommonBlockPalette
      // offset that PaletteShown uses.
      m_apPalette[index]->CreateModeless(0, shown(kind, cEdEditConfig::kCommonBlockPalette + index));
    }
  };
  makePalettes(kLayerBlock);
  makePalettes(kLayerChara);
  // The group window is made only when an opener was installed; otherwise m_lpGroupWnd keeps its
  // old value.
  if (auto make = EditorOpeners().newGroupWindow) {
    delete m_lpGroupWnd;
    m_lpGroupWnd = make(this, m_lpWndManager);
    if (m_lpGroupWnd) m_lpGroupWnd->CreateModeless(0, shown(kLayerChara, cEdEditConfig::kCharaGroup));
  }
  makePalettes(kLayerItem);
}

void cMainEditor::PushUndo(int flags) { StageEditState().PushUndo(CurrentStage(), flags); }

void cMainEditor::DropUndo() { StageEditState().DropUndo(); }

void cMainEditor::UpdateTitle() {
  if (!m_hWnd) return;
  const std::string& path = StageEditState().m_strStagePath;
  std::string title = kEditorTitle;
  // Example: a stage path gives kEditorTitle, two spaces and then the path. An empty path leaves
  // the title on its own.
  if (!path.empty()) title += "  " + path;
  ::SetWindowTextA(m_hWnd, title.c_str());
}

// A snapshot of everything the menu and toolbar show, compared as a whole by UpdateCommandStates.
MainEditorFacts cMainEditor::Facts() const {
  const cStageEditState& state = StageEditState();
  MainEditorFacts facts;
  facts.stageOpen = state.m_bStageOpen != 0;
  facts.undoCount = state.m_UndoStore.m_nUndoCount;
  facts.redoCount = state.m_UndoStore.m_nRedoCount;
  facts.layer = state.m_nEditLayer;
  // The block palettes' flags alone stand for the common and stage palettes in the menu and
  // toolbar.
  facts.commonPaletteShown = PaletteShown(kCommonBlockPalette) != 0;
  facts.stagePaletteShown = PaletteShown(kStageBlockPalette) != 0;
  facts.groupShown = ShownFlag(cEdEditConfig::kCharaGroup) != 0;
  return facts;
}

void cMainEditor::UpdateCommandStates() {
  if (!m_hWnd) return;
  // The menu and the toolbar change only through here: facts they already show are not
  // set again (every undo snapshot asks).
  const MainEditorFacts facts = Facts();
  // Until m_bStatesShown is set, the states are always applied, even when the facts compare equal.
  if (m_bStatesShown && facts == m_ShownFacts) return;
  m_ShownFacts = facts;
  m_bStatesShown = true;
  if (HMENU menu = ::GetMenu(m_hWnd)) {
    for (const CommandState& state : MenuStates(facts)) {
      ::EnableMenuItem(menu, state.id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
      ::CheckMenuItem(menu, state.id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
  }
  if (m_hToolBar) {
    for (const CommandState& state : ToolbarStates(facts)) {
      ::SendMessageA(m_hToolBar, TB_ENABLEBUTTON, state.id, MAKELONG(state.enabled ? 1 : 0, 0));
      ::SendMessageA(m_hToolBar, TB_CHECKBUTTON, state.id, MAKELONG(state.checked ? 1 : 0, 0));
    }
  }
}

void cMainEditor::ShowOwned(cDialog* window, bool show) {
  // Shown without taking the activation from the window the author works in; a window
  // already as asked is left alone.
  if (!window || !window->m_hWnd || (::IsWindowVisible(window->m_hWnd) != 0) == show) return;
  ::ShowWindow(window->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
}

void cMainEditor::ShowWindowsOfLayer(int layer) {
  const bool open = StageEditState().m_bStageOpen != 0;
  for (int index = 0; index < kPaletteWindows; ++index) {
    // index / 2 gives the layer, so indices 0 and 1 are blocks, 2 and 3 characters, and 4 and 5
    // items. A palette is shown only on its own layer, with a stage open and its flag set.
    ShowOwned(m_apPalette[index], open && index / 2 == layer && PaletteShown(index));
  }
  ShowOwned(m_lpGroupWnd,
            open && layer == kLayerChara && ShownFlag(cEdEditConfig::kCharaGroup));
}

void cMainEditor::ShowLayerWindows() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_SHOW);
  ShowWindowsOfLayer(StageEditState().m_nEditLayer);
}

void cMainEditor::HideAllWindows() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
  for (cPaletteWindow* palette : m_apPalette) ShowOwned(palette, false);
  ShowOwned(m_lpGroupWnd, false);
}

// Hides the editor and every owned window, then minimises the frame instead of this popup.
void cMainEditor::MinimizeAll() {
  m_bMinimizedTogether = 1;
  HideAllWindows();
  ::ShowWindow(m_hParent, SW_MINIMIZE);
}

void cMainEditor::OnLayerChanged(int layer) {
  UpdateCommandStates();
  // Without a stage open, the owned windows are left as they are.
  if (StageEditState().m_bStageOpen) ShowWindowsOfLayer(layer);
}

void cMainEditor::OnPaletteTool(int layer, int tool) {
  for (bool stage : {false, true}) {
    if (cPaletteWindow* palette = m_apPalette[PaletteWindowOf(layer, stage)]) {
      palette->CheckPenButton(tool);
    }
  }
}

void cMainEditor::RedrawLayerPalettes() {
  const int layer = StageEditState().m_nEditLayer;
  for (bool stage : {false, true}) {
    // An edit layer outside 0 to 2 would index past the palettes, so it redraws no palette.
    if (layer < 0 || layer >= kLayerCount) break;
    if (cPaletteWindow* palette = m_apPalette[PaletteWindowOf(layer, stage)]) palette->OnPaint();
  }
  if (layer == kLayerChara && m_lpGroupWnd) m_lpGroupWnd->OnPaint();
}

void cMainEditor::FocusMapWindow() {
  if (m_hWnd) ::SetFocus(m_hWnd);
}

// Both guards return before anything is disabled. After that the managed windows stay disabled
// while the sheet is open. The layer's old sheet is deleted, and the opener writes the new one
// into the stage palette's slot for that layer.
void cMainEditor::OpenCellSheet(int layer) {
  const auto open = EditorOpeners().openDataSheet;
  if (layer < 0 || layer >= kLayerCount) return;
  cPaletteWindow* palette = m_apPalette[PaletteWindowOf(layer, true)];
  if (!open || !palette) return;
  EnableManagedWindows(m_lpWndManager, 0);
  delete palette->m_apSheet[layer];
  palette->m_apSheet[layer] = nullptr;
  open(layer, this, m_lpWndManager, &palette->m_apSheet[layer]);
}

void cMainEditor::SetStatusText(const char* text) {
  // Every drawing of the view sets it: an unchanged text is not set again.
  if (!m_hStatusBar || m_strStatus == text) return;
  m_strStatus = text;
  ::SendMessageA(m_hStatusBar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text));
}

// The view-relative point is turned back into client coordinates for the global ::AutoScroll,
// which may change the column and row it is given; the results go back into the view.
void cMainEditor::AutoScroll(int x, int y, cMapView& view) {
  int columns = view.m_nScrollX;
  int rows = view.m_nScrollY;
  ::AutoScroll(this, POINT{x + m_View.x, y + m_View.y}, &columns, &rows);
  view.m_nScrollX = columns;
  view.m_nScrollY = rows;
}

void cMainEditor::ShowProgress(const char* text, const char* title) {
  ShowTextDlg(this, m_lpWndManager, text, title, kNoPosition, kNoPosition, 1);
}

void cMainEditor::HideProgress() { HideTextDlg(); }

// Applies the chosen layer, re-enables the managed windows, and reshows and redraws the layer's
// windows unless the edit was a project default. A map-cell edit then activates the map. A palette
// edit activates that palette and, for an index inside it (for example index 3 of 5 entries),
// makes that entry the layer's pick.
void cMainEditor::PickRecord(int kind) {
  cStageEditState& state = StageEditState();
  if (state.m_nChosenLayer != state.m_nEditLayer) state.SetLayer(state.m_nChosenLayer);
  EnableManagedWindows(m_lpWndManager, 1);
  if (state.m_nDataEditKind != kEditProjectDefault) {
    ShowLayerWindows();
    RedrawLayerPalettes();
  }
  switch (state.m_nDataEditKind) {
    case kEditMapCell:
      if (m_hWnd) ::SetActiveWindow(m_hWnd);
      break;
    case kEditStagePalette:
    case kEditCommonPalette: {
      const bool stage = state.m_nDataEditKind == kEditStagePalette;
      if (kind >= 0 && kind < kLayerCount) {
        cPaletteWindow* palette = m_apPalette[PaletteWindowOf(kind, stage)];
        if (palette && palette->m_hWnd) ::SetActiveWindow(palette->m_hWnd);
      }
      // The entry edited becomes the pick of its layer.
      if (state.m_nEditPaletteIndex >= 0 &&
          state.m_nEditPaletteIndex < PaletteCount(EditorPalettes(), {stage ? 1 : 0, kind})) {
        state.m_nPickSource = stage ? kPickStage : kPickCommon;
        state.m_nPickIndex = state.m_nEditPaletteIndex;
        PickEntry(EditorPalettes(), kind);
      }
      break;
    }
    default:
      break;
  }
  if (state.m_nChosenLayer != state.m_nEditLayer) state.SetLayer(state.m_nChosenLayer);
}

void cMainEditor::RefreshAfterStageChange() {
  cEdStage& stage = CurrentStage();
  // The stage is validated first. Then a WM_SIZE with the current client size reruns FitView
  // through WindowProc for the new dimensions. After that the palettes' scroll ranges are updated,
  // the undo history is rebuilt for this stage, and the edit mode returns to the stage map.
  stage.Validate();
  if (m_hWnd) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  }
  for (cPaletteWindow* palette : m_apPalette) {
    if (palette) palette->UpdateScroll();
  }
  RedrawLayerPalettes();
  StageEditState().RemakeUndo(stage);
  EditorApp().m_nEditMode = 0;
  ShowLayerWindows();
  EnableManagedWindows(m_lpWndManager, 1);
}

void cMainEditor::AfterWorldMapClose() {
  EditorApp().m_nEditMode = 0;
  ShowLayerWindows();
  EnableManagedWindows(m_lpWndManager, 1);
}

void cMainEditor::AfterDatabaseEdit() {
  // The common palette's entries and the stage are checked against the edited database before any
  // window is reshown or redrawn.
  CommonPalette().EnsureEntries();
  CurrentStage().Validate();
  ShowLayerWindows();
  EnableManagedWindows(m_lpWndManager, 1);
  RedrawLayerPalettes();
}

void cMainEditor::AfterOptionsEdit() {
  CurrentStage().Validate();
  ShowLayerWindows();
  EnableManagedWindows(m_lpWndManager, 1);
  RedrawLayerPalettes();
}
