/*
 * Runs the modeless world map editor window. Once initialised, it is the listener of the shared
 * edit state, so mode changes, history changes, event edits and palette refreshes come back to it.
 * Only one palette, chip or event, exists at a time, and each mode change creates the one that
 * mode needs. Mouse messages go to OnWorldMapMouse, and the polled drag goes through Reserved and
 * TrackWorldMapDrag. Commands change the map or the state and then repaint through PaintWorldMap
 * into the canvas back buffer. Closing asks about saving and reads the map back from its file, and
 * WM_DESTROY stores the window placement and detaches from the state.
 */
#include "editor/shell/world_map_window.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "editor/controls/file_helpers.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/cell_view.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"
#include "editor/shell/world_map_event_dlg.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_palettes.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_settings_dlg.h"
#include "project/data_paths.h"
#include "project/edit_config.h"
#include "project/world_map.h"

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 480;
constexpr int kMinWidth = 192;
constexpr int kMinHeight = 160;
constexpr char kSaveCaption[] = "保存確認";
constexpr char kSaveQuestion[] = "ワールドマップが変更された可能性があります。\n保存しますか？";
constexpr char kClearCaption[] = "データクリアの確認";

cEdEditConfig& Config() { return EditConfig(); }
// The modified flag lives in the stage edit state, so it outlasts this window.
int& Modified() { return StageEditState().m_bWorldMapModified; }

constexpr auto Button = MakeToolButton;

void EnableItem(HMENU menu, int id, bool enabled) {
  ::EnableMenuItem(menu, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// Does nothing for a null window or one whose handle is not created yet; the palettes may be in
// either state.
void ShowWindowOf(cDialog* window, bool show) {
  if (window && window->m_hWnd) ::ShowWindow(window->m_hWnd, show ? SW_SHOW : SW_HIDE);
}

void EnableWindowOf(cModelessDialog* window, int enable) {
  if (window && window->m_hWnd) window->Enable(enable);
}

}  // namespace

void OpenWorldMapWindow(cDialog* mainEditor, cWndManager* manager, cEditModeWindow*& slot) {
  // The state is reset before the window exists, so its first paint sees chip mode and an empty
  // history.
  WorldMapEditState().Reset(WorldMap());
  delete slot;
  slot = nullptr;
  auto* window = new cWorldMapWnd(mainEditor, manager);
  slot = window;
  // slot keeps the new object even when creation fails; the edit mode switches to 1 only after
  // success.
  if (!window->CreateModeless(6, 1)) return;
  ::SetFocus(window->m_hWnd);
  EditorApp().m_nEditMode = 1;
}

cWorldMapWnd::cWorldMapWnd(cDialog* owner, cWndManager* manager) {
  Create(IDD_WORLD_MAP, owner, manager);
  m_bModeless = 1;
  SetLayout(kViewWidth, kViewHeight, kMinWidth, kMinHeight, kViewWidth, kViewHeight, kStyle, 1, 1,
            1, 0, kScrollHorizontal | kScrollVertical);
  const cEdWndPos& place = Config().m_aWndPos[cEdEditConfig::kWorldMapEditor];
  RECT ownerRect = {};
  if (owner && owner->m_hWnd) ::GetWindowRect(owner->m_hWnd, &ownerRect);
  // The stored position wins; otherwise the owner's top-left is used, which is (0, 0) when there
  // is no owner window.
  m_ptInitial = place.m_bStored ? POINT{place.m_nX, place.m_nY}
                                : POINT{ownerRect.left, ownerRect.top};
}

cWorldMapWnd::~cWorldMapWnd() {
  DeletePalettes();
  SafeDelete(m_lpSettingDlg);
  SafeDelete(m_lpEventDlg);
  End(0);
  // The listener is cleared only while it is still this window, so a listener installed by another
  // window is kept.
  if (&WorldMapEditState().Listener() == this) WorldMapEditState().SetListener(nullptr);
  // m_hPopupMenu is a submenu of this resource and goes with it; it is not destroyed on its own.
  if (m_hPopupResource) ::DestroyMenu(m_hPopupResource);
}

void cWorldMapWnd::DeletePalettes() {
  SafeDelete(m_lpChipPalette);
  SafeDelete(m_lpEventPalette);
}

LRESULT cWorldMapWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  Modified() = 0;
  // The listener is set before the marks and the palette are made, so later state changes reach
  // this window.
  WorldMapEditState().SetListener(this);
  m_hStatusBar = ::CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "", m_hWnd,
                                       IDC_WORLD_STATUS);
  // The status bar is put into simple mode; OnPaint writes its single text part.
  if (m_hStatusBar) ::SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  ::SetMenu(m_hWnd, ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_WORLD_MENU)));
  MakeToolbar();
  UpdateModeMarks();
  UpdateUndoMarks();
  const cEdWndPos& place = Config().m_aWndPos[cEdEditConfig::kWorldMapEditor];
  // A stored size is applied only when both sides are positive; the position comes with it.
  if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0) {
    ::SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, place.m_nWidth, place.m_nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  UpdateStyle();
  // The view is fitted after the stored size, so it matches the final client area.
  FitView();
  // Reset left the state in chip mode, so the chip palette is the one created here.
  CreateChipPalette();
  AddAccel(m_hWnd, IDR_WORLD_ACCEL);
  m_hPopupResource = ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_WORLD_POPUP));
  m_hPopupMenu = m_hPopupResource ? ::GetSubMenu(m_hPopupResource, 0) : nullptr;
  // Set last, so OnPaint and Reserved do nothing until the menus, view and palette exist.
  m_bInitialised = 1;
  return result;
}

void cWorldMapWnd::MakeToolbar() {
  m_hToolBar = ::CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_WORLD_TOOLBAR, 0, nullptr, 0,
                                 nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
  m_hHeader = m_hToolBar;
  if (!m_hToolBar) return;
  ToolButton files[] = {Button(STD_FILESAVE, ID_WORLD_SAVE, BTNS_BUTTON, "上書き保存"),
                        Button(0, 0, BTNS_SEP, ""),
                        Button(STD_UNDO, ID_WORLD_UNDO, BTNS_BUTTON, "元に戻す"),
                        Button(STD_REDOW, ID_WORLD_REDO, BTNS_BUTTON, "やり直し"),
                        Button(0, 0, BTNS_SEP, "")};
  // Five entries: save, a separator, undo, redo and another separator.
  AddToolButtons(m_hToolBar, m_hWnd, files, 5);
  ToolButton palettes[] = {
      Button(0, ID_WORLD_CHIP_BUTTON, BTNS_CHECKGROUP, "マップチップパレット"),
      Button(1, ID_WORLD_EVENT_BUTTON, BTNS_CHECKGROUP, "イベントパレット")};
  // The two mode buttons form one check group, taking images 0 and 1 from the strip file.
  AddToolButtonsFromFile(m_hToolBar, m_hWnd, palettes, 2, WORLD_PALETTE_STRIP);
  ::SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

void cWorldMapWnd::FitView() {
  const cEdWorldMap& map = WorldMap();
  // The view's size in cells is derived from the map's size and the 32-pixel cell, bounded by 640
  // × 480; the scroll position is read again afterwards because it may have changed.
  FitCellView(*this, m_Canvas, IDC_WORLD_VIEW, kWorldCellPixels, kViewWidth, kViewHeight,
              map.m_nWidth, map.m_nHeight, &m_MapView.width, &m_MapView.height);
  ReadScroll();
}

void cWorldMapWnd::ReadScroll() {
  ReadCellScroll(*this, &m_MapView.scrollX, &m_MapView.scrollY);
}

LRESULT cWorldMapWnd::WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base dialog handler always runs first. Cases that break fall through to a repaint and
  // return TRUE; the default case returns the base result unchanged.
  const LRESULT result = DialogProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      FitView();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      ReadScroll();
      break;
    case WM_KEYDOWN:
      // Only the space key toggles the mode; focus is taken back so that further keys still reach
      // this window.
      if (wParam != VK_SPACE) break;
      WorldMapEditState().ToggleMode();
      if (m_hWnd) ::SetFocus(m_hWnd);
      break;
    case WM_SYSCOMMAND:
      // The window cannot be minimised on its own.
      if ((wParam & 0xFFF0) != SC_MINIMIZE) return result;
      return TRUE;
    case WM_CLOSE:
      // TRUE is returned in both branches, so the base close never runs. After Cancel, or a failed
      // save, the window stays open with its edits.
      if (ConfirmSave()) {
        // What was not saved is dropped: the map is read back from its file.
        WorldMap().Load(g_szWorldMapPath);
        End(0);
      }
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      OnMouse(message, wParam, lParam);
      break;
    case WM_DRAWITEM:
      // The view is drawn by copying the back buffer; the map itself is painted in OnPaint.
      if (wParam == IDC_WORLD_VIEW) m_Canvas.Blt();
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

void cWorldMapWnd::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  cWorldMapEditState& state = WorldMapEditState();
  // The mouse position is made relative to the view's top-left before it reaches the map code.
  const int x = GET_X_LPARAM(lParam) - m_View.x;
  const int y = GET_Y_LPARAM(lParam) - m_View.y;
  const bool leftHeld = (wParam & MK_LBUTTON) != 0;
  OnWorldMapMouse(WorldMap(), state, Config(), m_MapView, message, x, y, leftHeld);
  if ((message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) && m_hWnd) ::SetFocus(m_hWnd);
  // A right click (pressed and released here) in event mode opens the popup of the cell.
  const bool clicked = message == WM_RBUTTONUP && m_bRightClickStarted && !leftHeld;
  if (message == WM_RBUTTONDOWN) m_bRightClickStarted = 1;
  if (message == WM_RBUTTONUP) m_bRightClickStarted = 0;
  // The popup opens only in event mode and only while this window is active.
  if (clicked && state.m_nMode == kWorldModeEvents && ::GetActiveWindow() == m_hWnd) {
    ShowCellPopup();
  }
}

void cWorldMapWnd::Reserved() {
  // Reserved is polled, and the guard keeps it idle before OnInitDialog has finished and after
  // OnDestroy.
  if (!m_hWnd || !m_bInitialised) return;
  cWorldMapEditState& state = WorldMapEditState();
  UpdateCursorPos(1, 7);
  const cMouse& mouse = m_Cursor.mouse;
  DragButtons buttons;
  buttons.rightHeld = mouse.m_bRightDown != 0;
  buttons.rightPressed = mouse.m_bRightPressed != 0;
  buttons.rightReleased = mouse.m_bRightReleased != 0;
  // The drag flag is read before tracking, so the frame on which the drag ends is repainted too.
  const bool dragging = state.m_bDragging != 0;
  if (TrackWorldMapDrag(WorldMap(), state, m_MapView, mouse.m_nX, mouse.m_nY, buttons)) {
    int columns = m_MapView.scrollX;
    int rows = m_MapView.scrollY;
    ::AutoScroll(this, POINT{mouse.m_nX + m_View.x, mouse.m_nY + m_View.y}, &columns, &rows);
    ReadScroll();
  }
  if (dragging) OnPaint();
}

void cWorldMapWnd::ShowCellPopup() {
  cWorldMapEditState& state = WorldMapEditState();
  cEdWorldMap& map = WorldMap();
  HMENU menu = m_hPopupMenu;
  if (!menu) return;
  // Edit, cut, copy and delete need an event on the cursor cell; paste needs a clipboard event.
  const bool onEvent = map.FindEvent(state.CursorX(), state.CursorY()) != nullptr;
  for (int id : {ID_WORLD_EDIT_EVENT, ID_WORLD_CUT_EVENT, ID_WORLD_COPY_EVENT,
                 ID_WORLD_DELETE_EVENT}) {
    EnableItem(menu, id, onEvent);
  }
  EnableItem(menu, ID_WORLD_PASTE_EVENT, state.m_bEventClip != 0);
  POINT screen;
  ::GetCursorPos(&screen);
  RunCellPopup(
      state, [&] { return TrackMenuCommand(this, menu, screen); },
      [&](int command, int x, int y) {
        // Each chosen command acts on the cell RunCellPopup hands over, and the palette is
        // refreshed after it.
        RunCellCommand(map, state, Config(), command, x, y);
        RefreshPalette();
      });
  OnPaint();
}

void cWorldMapWnd::OnPaint() {
  // Nothing is painted before initialisation or without a back buffer DC.
  if (!m_bInitialised || !m_hWnd || !m_Canvas.m_Back.m_hDC) return;
  cWorldMapEditState& state = WorldMapEditState();
  PaintWorldMap(WorldMap(), state, m_MapView, m_Canvas.m_Back, PictureSlots());
  m_Canvas.Blt();
  if (m_hStatusBar) {
    // The status text is built from the state on every paint.
    const std::string text = WorldMapStatusText(state);
    ::SendMessageA(m_hStatusBar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

int cWorldMapWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  cWorldMapEditState& state = WorldMapEditState();
  cEdWorldMap& map = WorldMap();
  switch (id) {
    case ID_WORLD_SAVE:
    case ID_WORLD_SAVE_KEY:
      SaveCommand();
      break;
    case ID_WORLD_UNDO:
    case ID_WORLD_UNDO_KEY:
      // Undo and Redo mark the map modified and update the marks themselves, because the state
      // does not tell the listener about these steps.
      state.Undo(map.m_vGrid, map.m_vEvent);
      UpdateUndoMarks();
      RefreshPalette();
      Modified() = 1;
      break;
    case ID_WORLD_REDO:
    case ID_WORLD_REDO_KEY:
      state.Redo(map.m_vGrid, map.m_vEvent);
      UpdateUndoMarks();
      RefreshPalette();
      Modified() = 1;
      break;
    case ID_WORLD_CHIP_BUTTON:
    case ID_WORLD_CHIP_MODE:
      state.SetMode(kWorldModeChips);
      if (m_hWnd) ::SetFocus(m_hWnd);
      break;
    case ID_WORLD_EVENT_BUTTON:
    case ID_WORLD_EVENT_MODE:
      state.SetMode(kWorldModeEvents);
      if (m_hWnd) ::SetFocus(m_hWnd);
      break;
    case ID_WORLD_CLEAR_CHIPS:
    case ID_WORLD_CLEAR_EVENTS:
      AskClear(id);
      break;
    case ID_WORLD_SETTINGS:
      ChangeSettings();
      // ChangeSettings repaints on its own, so this case returns without a second paint.
      return 1;
    case ID_WORLD_EXIT:
      // The close question comes before anything is dropped.
      if (m_hWnd) ::PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
      return 1;
    case ID_WORLD_EDIT_EVENT:
    case ID_WORLD_CUT_EVENT:
    case ID_WORLD_COPY_EVENT:
    case ID_WORLD_PASTE_EVENT:
    case ID_WORLD_NEW_EVENT:
    case ID_WORLD_DELETE_EVENT:
      // Without the popup (a posted command) the command acts on the cursor cell.
      RunCellCommand(map, state, Config(), id, state.CursorX(), state.CursorY());
      RefreshPalette();
      break;
    default:
      // Unknown commands return without repainting.
      return 1;
  }
  if (m_hWnd) OnPaint();
  return 1;
}

void cWorldMapWnd::SaveCommand() {
  if (Save()) {
    Modified() = 0;
  } else {
    // On failure the modified flag stays set, so closing still asks.
    ShowErrorOnF(m_hWnd, "%s %s の保存に失敗しました！", "ワールドマップ", g_szWorldMapPath);
  }
}

void cWorldMapWnd::AskClear(int command) {
  const bool chips = command == ID_WORLD_CLEAR_CHIPS;
  const char* question =
      chips ? "全てのマップチップをクリアしますか？" : "全てのイベントをクリアしますか？";
  // Only the answer Yes clears anything; any other answer leaves the map as it is.
  if (MesBox(m_hWnd, question, kClearCaption, MB_YESNO) != IDYES) return;
  if (chips) {
    ClearAllChips(WorldMap(), WorldMapEditState());
  } else {
    ClearAllEvents(WorldMap(), WorldMapEditState());
  }
  RefreshPalette();
}

void cWorldMapWnd::ChangeSettings() {
  // The editor window and both palettes are hidden and disabled while the modal dialog runs.
  HideAllWindows();
  EnableAll(0);
  SafeDelete(m_lpSettingDlg);
  m_lpSettingDlg = new cWorldSettingDlg(this, m_lpWndManager);
  if (m_lpSettingDlg->DoModal(0) == IDOK) {
    // The WM_SIZE that follows, sent with the current client size, refits the view to the new map
    // size.
    AfterWorldSettings(WorldMap(), WorldMapEditState());
    if (m_hWnd) {
      RECT client;
      ::GetClientRect(m_hWnd, &client);
      ::SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    RefreshPalette();
    UpdateModeMarks();
    UpdateUndoMarks();
  }
  // The dialog is deleted and the windows come back whichever way it ended.
  SafeDelete(m_lpSettingDlg);
  ShowAllWindows();
  EnableAll(1);
  if (m_hWnd) OnPaint();
}

void cWorldMapWnd::PushUndo() { WorldMapEditState().PushUndo(WorldMap()); }

int cWorldMapWnd::Save() { return WorldMap().Save(g_szWorldMapPath); }

int cWorldMapWnd::ConfirmSave() {
  // An unmodified map needs no question and counts as confirmed.
  if (!Modified()) return 1;
  const int answer = MesBox(m_hWnd, kSaveQuestion, kSaveCaption, MB_YESNOCANCEL);
  if (answer == IDCANCEL) return 0;
  // The answer No returns 1 without saving; the WM_CLOSE handler then drops the edits by reading
  // the file back.
  if (answer == IDYES) {
    if (!Save()) {
      // The edits stay with the window: no read-back drops them.
      ShowErrorOnF(m_hWnd, "%s %s の保存に失敗しました！", "ワールドマップ", g_szWorldMapPath);
      return 0;
    }
    Modified() = 0;
  }
  return 1;
}

void cWorldMapWnd::EnableAll(int enable) {
  if (m_hWnd) Enable(enable);
  EnableWindowOf(m_lpChipPalette, enable);
  EnableWindowOf(m_lpEventPalette, enable);
}

void cWorldMapWnd::HideAllWindows() {
  ShowWindowOf(this, false);
  ShowWindowOf(m_lpChipPalette, false);
  ShowWindowOf(m_lpEventPalette, false);
}

void cWorldMapWnd::ShowAllWindows() {
  ShowWindowOf(this, true);
  ShowWindowOf(m_lpChipPalette, true);
  ShowWindowOf(m_lpEventPalette, true);
}

void cWorldMapWnd::UpdateModeMarks() {
  if (!m_hWnd) return;
  const int mode = WorldMapEditState().m_nMode;
  // Both the menu checks and the toolbar's check group follow the state's mode.
  if (HMENU menu = ::GetMenu(m_hWnd)) {
    ::CheckMenuItem(menu, ID_WORLD_CHIP_MODE,
                    MF_BYCOMMAND | (mode == kWorldModeChips ? MF_CHECKED : MF_UNCHECKED));
    ::CheckMenuItem(menu, ID_WORLD_EVENT_MODE,
                    MF_BYCOMMAND | (mode == kWorldModeEvents ? MF_CHECKED : MF_UNCHECKED));
  }
  if (m_hToolBar) {
    ::SendMessageA(m_hToolBar, TB_CHECKBUTTON, ID_WORLD_CHIP_BUTTON,
                   MAKELONG(mode == kWorldModeChips ? 1 : 0, 0));
    ::SendMessageA(m_hToolBar, TB_CHECKBUTTON, ID_WORLD_EVENT_BUTTON,
                   MAKELONG(mode == kWorldModeEvents ? 1 : 0, 0));
  }
}

void cWorldMapWnd::UpdateUndoMarks() {
  if (!m_hWnd) return;
  const cWorldMapEditState& state = WorldMapEditState();
  // Each mark is enabled only while its history holds at least one snapshot.
  const bool undo = state.UndoLevels() > 0;
  const bool redo = state.RedoLevels() > 0;
  if (HMENU menu = ::GetMenu(m_hWnd)) {
    EnableItem(menu, ID_WORLD_UNDO, undo);
    EnableItem(menu, ID_WORLD_REDO, redo);
  }
  if (m_hToolBar) {
    ::SendMessageA(m_hToolBar, TB_ENABLEBUTTON, ID_WORLD_UNDO, MAKELONG(undo ? 1 : 0, 0));
    ::SendMessageA(m_hToolBar, TB_ENABLEBUTTON, ID_WORLD_REDO, MAKELONG(redo ? 1 : 0, 0));
  }
}

void cWorldMapWnd::CreateChipPalette() {
  if (m_lpChipPalette) return;
  // The other palette is deleted first, so that only one palette exists at a time.
  DeletePalettes();
  m_lpChipPalette = new cMapChipPaletteDlg(this, m_lpWndManager);
  m_lpChipPalette->CreateModeless(0, 1);
}

void cWorldMapWnd::CreateEventPalette() {
  if (m_lpEventPalette) return;
  DeletePalettes();
  m_lpEventPalette = new cEventPaletteDlg(this, m_lpWndManager);
  m_lpEventPalette->CreateModeless(0, 1);
  // An event cut or copied on the map while the palette did not exist (chip mode) reaches
  // its list now, so that the list's paste adds it as a template.
  const cWorldMapEditState& state = WorldMapEditState();
  // A copy made while the event palette did not exist is handed to it here. ToTemplateClipboard
  // does nothing while the palette is missing.
  if (state.m_bEventClip) m_lpEventPalette->SetListClipboard(state.m_EventClip);
}

void cWorldMapWnd::OnModeChanged(int mode) {
  UpdateModeMarks();
  // Any mode other than chips builds the event palette.
  if (mode == kWorldModeChips) {
    CreateChipPalette();
  } else {
    CreateEventPalette();
  }
}

void cWorldMapWnd::RefreshPalette() {
  // Only the palette of the current mode is refreshed; the chip palette repaints, while the event
  // palette rebuilds its list.
  if (WorldMapEditState().m_nMode == kWorldModeChips) {
    if (m_lpChipPalette) m_lpChipPalette->OnPaint();
  } else if (m_lpEventPalette) {
    m_lpEventPalette->RefreshList();
  }
}

int cWorldMapWnd::EditEvent(cEdEvent& event, int isNew) {
  ItemEditContext context;
  context.record = &event;
  context.newRow = isNew;
  SafeDelete(m_lpEventDlg);
  m_lpEventDlg = new cWorldEventDlg(IDD_WORLD_EVENT, this, m_lpWndManager, 1, 0, nullptr, context);
  // The edited record is the caller's event; IDOK maps to 1 and every other result to 0.
  const int result = m_lpEventDlg->DoModal(4);
  SafeDelete(m_lpEventDlg);
  return result == IDOK ? 1 : 0;
}

void cWorldMapWnd::ToTemplateClipboard(const cEdEvent& event) {
  if (m_lpEventPalette) m_lpEventPalette->SetListClipboard(event);
}

void cWorldMapWnd::OnDestroy(HWND wnd) {
  RECT rect;
  // The placement is stored only when the window rectangle could be read; the configuration is
  // saved in every case.
  if (::GetWindowRect(wnd, &rect)) {
    SetPlacement(Config().m_aWndPos[cEdEditConfig::kWorldMapEditor], rect.left, rect.top,
                 rect.right - rect.left, rect.bottom - rect.top);
  }
  Config().Save(g_szEditConfigPath);
  cWorldMapEditState& state = WorldMapEditState();
  // The history goes with the window, so a later OpenWorldMapWindow starts with none.
  state.ClearHistory();
  // The palettes' windows went before this one (owned windows end first).
  DeletePalettes();
  if (&state.Listener() == this) state.SetListener(nullptr);
  // Cleared so that a late Reserved or OnPaint call does nothing.
  m_bInitialised = 0;
  if (cMainEditor* editor = EditorApp().m_lpMainEditor) editor->AfterWorldMapClose();
}
