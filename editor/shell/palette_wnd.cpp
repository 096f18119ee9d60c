/*
 * The window of one palette list draws the list's entries eight to a row on a back buffer, from
 * the top row the scroll bar sets, with a solid frame on the pick and a dotted one on the
 * clipboard entry, and shows the pick's index and name in the status bar. CellAt turns client
 * points into entry indices; a left click picks, and a right click either opens the entry's data
 * sheet or, in menu mode, picks and shows the popup, whose commands go to the palette operations.
 * The toolbar's pen and right-click buttons write into the editing state. UpdateScroll sizes the
 * window and scroll range to the entry count, and FitCanvas keeps the top row in range after a
 * resize. The placement comes from the edit config at start and is saved back when the window is
 * destroyed.
 */
#include "editor/shell/palette_wnd.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>

#include "base/error_box.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/command_states.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/map_view.h"
#include "editor/shell/object_graphic.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"
#include "project/data_paths.h"
#include "project/palette.h"
#include "project/stage.h"

namespace {

constexpr int kCell = kCellPixels;
constexpr int kColumns = 8;
constexpr int kWidth = kColumns * kCell;    // the cells' area is 256 wide
constexpr int kShownRows = 30;              // rows drawn at most
constexpr int kMaxView = kShownRows * kCell;  // and 960 high at most
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
// Gap between the editor and a palette to its right, and between a common palette and the stage
// palette placed below it.
constexpr int kBesideGap = 8;
// The top edge a window found above the screen is brought back to.
constexpr int kTopEdge = 8;
// Drawn with a 2-pixel solid pen for the pick and a 1-pixel dotted pen for the clipboard entry.
constexpr COLORREF kFrameColor = RGB(255, 255, 255);

// Indexed [m_bStage][m_nKind].
const char* const kTitles[2][3] = {
    {"[コモン]ブロックパレット", "[コモン]キャラパレット", "[コモン]アイテムパレット"},
    {"[ステージ]ブロックパレット", "[ステージ]キャラパレット", "[ステージ]アイテムパレット"}};

// Ordered by tool number, so a button's position in this array is the tool it selects.
const int kPenIds[kToolCount] = {ID_PEN_NORMAL, ID_PEN_LINE, ID_PEN_RECT, ID_PEN_FILL,
                                 ID_PEN_PARAM};
const int kRightClickIds[2] = {ID_RIGHT_CLICK_EDIT, ID_RIGHT_CLICK_MENU};

// One overload per record type, so that DrawCells picks the drawing routine from the list's
// element type.
void DrawCell(cDibDC& back, int x, int y, const cEdBlock& block) {
  DrawBlockGraphic(back, x, y, block, 0);
}
void DrawCell(cDibDC& back, int x, int y, const cEdChara& chara) {
  DrawCharaGraphic(back, x, y, chara, 0);
}
void DrawCell(cDibDC& back, int x, int y, const cEdItem& item) {
  DrawItemGraphic(back, x, y, item, 0);
}

// The visible rows of a list from the top row on, eight cells to a row.
template <class Record>
void DrawCells(cDibDC& back, const cVector<Record>& list, int topRow) {
  // The first index drawn is topRow × 8; with topRow 2 that is entry 16. Cell positions are
  // relative to the canvas, so row 0 here is the top visible row.
  const int count = static_cast<int>(list.size());
  for (int row = 0; row < kShownRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const int index = (topRow + row) * kColumns + column;
      // Indices only grow, so the first one past the list ends the drawing of all later rows as
      // well.
      if (index >= count) return;
      DrawCell(back, column * kCell, row * kCell, list[index]);
    }
  }
}

// A null target is ignored; the command goes out with lParam 0, as a menu or accelerator command
// would.
void ForwardCommand(HWND target, int id) {
  if (target) ::SendMessageA(target, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

}  // namespace

cPaletteWnd::cPaletteWnd(cDialog* owner, cWndManager* manager, int stage, int kind,
                         const cDialog* above)
    : cPaletteWindow(stage, kind), m_lpAbove(above) {
  Create(IDD_PALETTE, owner, manager);
  m_bModeless = 1;
  SetLayout(kWidth, kMaxView, kWidth, kCell, kWidth, kMaxView, kStyle, 1, 1, 1, 0,
            kScrollVertical);
}

// Release runs before the popup menu goes. That menu came from LoadMenu and was never attached to
// the window, so it must be destroyed here; the menu bar set with SetMenu is destroyed with the
// window.
cPaletteWnd::~cPaletteWnd() {
  // The window goes while the object is still this palette, so that its placement is kept.
  Release();
  if (m_hPopupResource) ::DestroyMenu(m_hPopupResource);
}

// Includes the empty entry 0.
int cPaletteWnd::GetCount() const { return PaletteCount(EditorPalettes(), Ref()); }

LRESULT cPaletteWnd::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = OnInitBase(wParam, lParam);
  ::SetWindowTextA(m_hWnd, kTitles[m_bStage ? 1 : 0][m_nKind]);
  // The status bar runs in simple mode, one text part, which SetStatus writes.
  m_hStatusBar = ::CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "DLG_PLT", m_hWnd,
                                       IDC_PALETTE_STATUS);
  if (m_hStatusBar) ::SendMessageA(m_hStatusBar, SB_SIMPLE, TRUE, 0);
  // Matches the text the bar was created with, so SetStatus skips a write that would change
  // nothing.
  m_strStatus = "DLG_PLT";
  ::SetMenu(m_hWnd, ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTE_MENU)));
  MakeToolbar();
  const cStageEditState& state = StageEditState();
  CheckPenButton(state.m_nTool);
  CheckRightClickButton(state.m_nRightClickMode);
  UpdateStyle();
  PlaceAtStart();
  UpdateScroll();
  CanvasBinding canvas;
  canvas.id = IDC_PALETTE_CANVAS;
  canvas.width = kWidth;
  canvas.height = kMaxView;
  m_Canvas.Attach(this, canvas);
  FitCanvas();
  AddAccel(m_hWnd, IDR_MAIN_ACCEL);
  m_hPopupResource = ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(IDR_PALETTE_POPUP));
  // The popup is the first submenu of the resource; when loading fails it stays null and
  // PreparePopup does nothing.
  m_hPopupMenu = m_hPopupResource ? ::GetSubMenu(m_hPopupResource, 0) : nullptr;
  // Set last: OnPaint and the menu-mode hook in MessageProc stay idle until the window is fully
  // built.
  m_bInitialised = 1;
  return result;
}

void cPaletteWnd::MakeToolbar() {
  m_hToolBar = ::CreateToolbarEx(m_hWnd, WS_CHILD | WS_VISIBLE, IDC_PALETTE_TOOLBAR, 0, nullptr,
                                 0, nullptr, 0, 16, 15, 16, 15, sizeof(TBBUTTON));
  m_hHeader = m_hToolBar;
  if (!m_hToolBar) return;
  ToolButton pens[] = {MakeToolButton(0, ID_PEN_NORMAL, BTNS_CHECKGROUP, "普通"),
                       MakeToolButton(1, ID_PEN_LINE, BTNS_CHECKGROUP, "直線"),
                       MakeToolButton(2, ID_PEN_RECT, BTNS_CHECKGROUP, "矩形"),
                       MakeToolButton(3, ID_PEN_FILL, BTNS_CHECKGROUP, "塗り潰し"),
                       MakeToolButton(4, ID_PEN_PARAM, BTNS_CHECKGROUP, "パラメーターの編集")};
  AddToolButtonsFromFile(m_hToolBar, m_hWnd, pens, kToolCount, "e_bmp\\ToolBar_Pen.bmp");
  AddToolSeparator(m_hToolBar);
  ToolButton modes[] = {
      MakeToolButton(0, ID_RIGHT_CLICK_EDIT, BTNS_CHECKGROUP, "右クリックでパレットデータの編集"),
      MakeToolButton(1, ID_RIGHT_CLICK_MENU, BTNS_CHECKGROUP, "右クリックでメニュー")};
  AddToolButtonsFromFile(m_hToolBar, m_hWnd, modes, 2, "e_bmp\\ToolBar_PltEdit.bmp");
  ::SendMessageA(m_hToolBar, TB_AUTOSIZE, 0, 0);
}

void cPaletteWnd::PlaceAtStart() {
  const cEdWndPos& place =
      EditConfig().m_aWndPos[cEdEditConfig::kCommonBlockPalette + PaletteWindowOf(m_nKind, m_bStage)];
  // A stored placement wins only with a positive width and height; otherwise the window is placed
  // beside the editor.
  if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0) {
    ::SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, place.m_nWidth, place.m_nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT editor = {};
  if (m_hParent) ::GetWindowRect(m_hParent, &editor);
  // Without a parent the editor rectangle stays all zero and the window lands at (8, 8).
  int y = editor.top + kBesideGap;
  RECT above;
  if (m_bStage && m_lpAbove && m_lpAbove->m_hWnd && ::GetWindowRect(m_lpAbove->m_hWnd, &above)) {
    // A stage palette goes below the window m_lpAbove. The height of that window is added to the
    // editor's top, not to that window's bottom: editor top 100 and a window 500 high give y =
    // 608.
    y = editor.top + (above.bottom - above.top) + kBesideGap;
  }
  SetClientSize(m_nLayoutWidth, m_nLayoutHeight);
  Move(editor.right + kBesideGap, y);
}

void cPaletteWnd::UpdateScroll() {
  if (!m_hWnd) return;
  const int count = GetCount();
  // Whole rows needed: 17 entries give (16 / 8) + 1 = 3 rows; an empty list still counts as one
  // row.
  const int rows = count > 0 ? (count - 1) / kColumns + 1 : 1;
  RECT window;
  ::GetWindowRect(m_hWnd, &window);
  // A window above the screen is moved back down first, and its rectangle read again, because the
  // room below its top sets the height limit.
  if (window.top < 0) {
    Move(window.left, kTopEdge);
    ::GetWindowRect(m_hWnd, &window);
  }
  CalcFrame();
  const int bars = m_nLayoutHeight - kMaxView;  // the toolbar's and the status bar's rows
  // 3 rows give 96 pixels plus the bars; more than 30 rows are capped at 960 plus the bars.
  int maxClient = std::min(rows * kCell, kMaxView) + bars;
  RECT work;
  if (::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    const int fits = work.bottom - window.top - m_Frame.top - m_Frame.bottom;
    // When the work area below the window is shorter, the limit shrinks to what fits, though never
    // below one row plus the bars.
    if (fits < maxClient) maxClient = std::max(fits, kCell + bars);
  }
  // FitCanvas clamps the top row against this cell height.
  m_nMaxViewHeight = std::min(rows * kCell, kMaxView);
  m_nMaxHeight = maxClient;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  // Only shrinks a window that is too tall; a shorter window keeps its size.
  if (client.bottom > maxClient) SetClientSize(client.right, maxClient);
  if (m_VScroll.m_hWnd) {
    CalcFrame();
    m_VScroll.m_nMin = 0;
    // The last row index: 17 entries give rows 0 to 2, and an empty list gives 0.
    m_VScroll.m_nMax = (std::max(count, 1) - 1) / kColumns;
    // Only whole visible rows count toward the page.
    m_VScroll.m_nPage = std::max(m_View.height, 0) / kCell;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = m_VScroll.m_nMin;
    info.nMax = m_VScroll.m_nMax;
    info.nPage = static_cast<UINT>(m_VScroll.m_nPage);
    ::SetScrollInfo(m_VScroll.m_hWnd, SB_CTL, &info, TRUE);
    int position = 0;
    // SetScrollInfo may move the position to keep it in the new range, so the top row is read back
    // from the control.
    if (m_VScroll.GetPos(&position)) m_nTopRow = position;
  }
}

void cPaletteWnd::FitCanvas() {
  if (!m_hWnd) return;
  CalcFrame();
  if (HWND canvas = ::GetDlgItem(m_hWnd, IDC_PALETTE_CANVAS)) {
    ::MoveWindow(canvas, m_View.x, m_View.y, std::min(m_View.width, kWidth),
                 std::max(m_View.height, 0), FALSE);
  }
  m_ptCanvas = {m_View.x, m_View.y};
  // The rows shown never run past the last row.
  const int height = std::max(m_View.height, 0);
  // Example: 3 rows (96 pixels) shown 64 high with top row 2 need 128 pixels, so the top row
  // becomes (96 - 64) / 32 = 1.
  if (m_nTopRow * kCell + height >= m_nMaxViewHeight) {
    m_nTopRow = std::max((m_nMaxViewHeight - height) / kCell, 0);
  }
  if (m_VScroll.m_hWnd) {
    m_VScroll.m_nPage = height / kCell;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE;
    info.nPage = static_cast<UINT>(m_VScroll.m_nPage);
    ::SetScrollInfo(m_VScroll.m_hWnd, SB_CTL, &info, TRUE);
    // The position is set after the page, since the page size limits which positions the control
    // accepts.
    m_VScroll.SetPos(m_nTopRow);
  }
}

int cPaletteWnd::CellAt(POINT client) const {
  const int x = client.x - m_ptCanvas.x;
  const int y = client.y - m_ptCanvas.y;
  if (x < 0 || y < 0 || x >= kWidth || y >= std::max(m_View.height, 0)) return -1;
  // Can return an index past the list's end; callers must check it. Point (70, 40) with top row 1
  // gives 2 + (1 + 1) × 8 = 18.
  return x / kCell + (y / kCell + m_nTopRow) * kColumns;
}

void cPaletteWnd::CheckPenButton(int tool) {
  if (!m_hToolBar) return;
  for (int i = 0; i < kToolCount; ++i) {
    ::SendMessageA(m_hToolBar, TB_CHECKBUTTON, kPenIds[i], MAKELONG(i == tool ? 1 : 0, 0));
    ::SendMessageA(m_hToolBar, TB_ENABLEBUTTON, kPenIds[i], MAKELONG(1, 0));
  }
}

void cPaletteWnd::CheckRightClickButton(int mode) {
  if (!m_hToolBar) return;
  for (int i = 0; i < 2; ++i) {
    ::SendMessageA(m_hToolBar, TB_CHECKBUTTON, kRightClickIds[i], MAKELONG(i == mode ? 1 : 0, 0));
    ::SendMessageA(m_hToolBar, TB_ENABLEBUTTON, kRightClickIds[i], MAKELONG(1, 0));
  }
}

LRESULT cPaletteWnd::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The caption's close button does not close a palette.
  if (message == WM_CLOSE) return 1;
  const LRESULT result = WindowProc(wnd, message, wParam, lParam);
  // A nonzero result from WindowProc asks for a repaint.
  bool repaint = result != 0;
  switch (message) {
    case WM_INITDIALOG:
    case WM_PAINT:
      // These return before the menu-mode hook and the repaint below; painting from WM_PAINT would
      // recurse.
      return result;
    case WM_SIZE:
      FitCanvas();
      repaint = true;
      break;
    case WM_VSCROLL: {
      int position = 0;
      if (m_VScroll.GetPos(&position)) m_nTopRow = position;
      repaint = true;
      break;
    }
    case WM_KEYDOWN:
      // Space goes to the editor as a key press; F5 and F7 go as the editor's test-play commands.
      if (wParam == VK_SPACE && m_hParent) ::SendMessageA(m_hParent, WM_KEYDOWN, VK_SPACE, 0);
      if (wParam == VK_F5) ForwardCommand(m_hParent, ID_TEST_PLAY_KEY);
      if (wParam == VK_F7) ForwardCommand(m_hParent, ID_TEST_GAME_KEY);
      repaint = true;
      break;
    case WM_DRAWITEM:
      // The canvas is owner-drawn; it is redrawn by copying the back buffer, without drawing the
      // cells again.
      if (wParam == IDC_PALETTE_CANVAS) m_Canvas.Blt();
      return TRUE;
    case WM_DESTROY: {
      RECT rect;
      if (::GetWindowRect(wnd, &rect)) {
        // The config slot of this window is the common block slot plus the window's offset from
        // PaletteWindowOf.
        SetPlacement(EditConfig().m_aWndPos[cEdEditConfig::kCommonBlockPalette +
                                            PaletteWindowOf(m_nKind, m_bStage)],
                     rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
      }
      EditConfig().Save(g_szEditConfigPath);
      // Cleared so that messages arriving during teardown neither paint nor open the popup.
      m_bInitialised = 0;
      return result;
    }
    default:
      break;
  }
  // In menu mode, every other message reaching this point runs OnRightClick while IsActive()
  // holds.
  if (m_bInitialised && StageEditState().m_nRightClickMode == 1 && IsActive()) OnRightClick();
  if (repaint && m_hWnd) OnPaint();
  return result;
}

void cPaletteWnd::OnLButtonDown(WPARAM, LPARAM lParam) {
  const int cell = CellAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  // PickCell ignores -1 (outside the cells) and indices past the list.
  PickCell(EditorPalettes(), Ref(), cell);
}

void cPaletteWnd::OnRButtonDown(WPARAM, LPARAM lParam) {
  cStageEditState& state = StageEditState();
  if (state.m_nRightClickMode == 0) {
    const int cell = CellAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // Mode 0 skips the empty entry 0; any other cell outside the list fails in EditEntry and sets
    // no flag.
    if (cell != 0 && EditEntry(cell)) state.m_bStageModified = 1;
  } else if (m_bStage) {
    state.m_bStageModified = 1;
  } else {
    state.m_bCommonPaletteModified = 1;
  }
}

void cPaletteWnd::OnRightClick() {
  POINT client = m_Cursor.screen;
  ::ScreenToClient(m_hWnd, &client);
  const int cell = CellAt(client);
  // The pick is made and painted before the popup shows, so its frame marks the entry the menu
  // acts on.
  const bool entry = PickCell(EditorPalettes(), Ref(), cell);
  OnPaint();
  // A click off the list shows no popup.
  if (!entry) return;
  PreparePopup(cell);
  TrackMenu(this, m_hPopupMenu, m_Cursor.screen);
}

void cPaletteWnd::PreparePopup(int cell) {
  if (!m_hPopupMenu) return;
  const cStageEditState& state = StageEditState();
  // Items that PalettePopupStates does not list keep their current state.
  for (const PopupItemState& item : PalettePopupStates(cell, state.m_bClip != 0, state.m_bCut != 0)) {
    ::EnableMenuItem(m_hPopupMenu, static_cast<UINT>(item.id),
                     MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
  }
}

bool cPaletteWnd::EditEntry(int index) {
  const auto open = EditorOpeners().openDataSheet;
  // Nothing changes unless an opener is registered and the index is in the list.
  if (!open || !BeginEditEntry(EditorPalettes(), Ref(), index)) return false;
  EnableManagedWindows(m_lpWndManager, 0);
  // Only one sheet per kind: an earlier sheet in this slot is freed before the opener fills the
  // slot again.
  delete m_apSheet[m_nKind];
  m_apSheet[m_nKind] = nullptr;
  open(m_nKind, this, m_lpWndManager, &m_apSheet[m_nKind]);
  return true;
}

int cPaletteWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Runs the base handling before this window's own.
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const PaletteContext ctx = EditorPalettes();
  cStageEditState& state = *ctx.state;
  // Main editor shortcuts pressed in this window go to the editor and are not handled here.
  if (IsMainEditorKeyCommand(id)) {
    ForwardCommand(m_hParent, id);
    return 1;
  }
  switch (id) {
    case ID_PEN_NORMAL:
    case ID_PEN_LINE:
    case ID_PEN_RECT:
    case ID_PEN_FILL:
    case ID_PEN_PARAM: {
      const int tool =
          static_cast<int>(std::find(kPenIds, kPenIds + kToolCount, id) - kPenIds);
      state.SetTool(tool);
      CheckPenButton(tool);
      break;
    }
    case ID_RIGHT_CLICK_EDIT:
    case ID_RIGHT_CLICK_MENU: {
      const int mode = id == ID_RIGHT_CLICK_MENU ? 1 : 0;
      state.SetRightClickMode(mode);
      CheckRightClickButton(mode);
      break;
    }
    case ID_DATA_COUNT:
      ChangeDataCount();
      break;
    case ID_DATA_MOVE:
      MoveData();
      break;
    case ID_ENTRY_EDIT:
      EditEntry(state.m_nPickIndex);
      // Runs whether or not the sheet opened, and also empties the clipboard.
      ValidatePalettes(ctx);
      state.ClearClipboard();
      state.Listener().RepaintMap();
      break;
    case ID_ENTRY_CUT:
    case ID_ENTRY_COPY:
    case ID_ENTRY_PASTE:
    case ID_ENTRY_INSERT_COPY:
    case ID_ENTRY_COPY_TO_END:
    case ID_ENTRY_INSERT_NEW:
    case ID_ENTRY_NEW_AT_END:
    case ID_ENTRY_DELETE:
      // Only a command that changed the list updates the scroll range and the map.
      if (RunEntryCommand(ctx, Ref(), id)) {
        UpdateScroll();
        state.Listener().RepaintMap();
      }
      break;
    default:
      break;
  }
  // Every command counts as handled.
  return 1;
}

void cPaletteWnd::ChangeDataCount() {
  // The dialog edits the number after the empty entry: 17 entries show 16.
  int n = GetCount() - 1;
  RECT rect = {};
  ::GetWindowRect(m_hWnd, &rect);
  EnableManagedWindows(m_lpWndManager, 0);
  // InputValue keeps the value in 1..999; a cancel leaves the list untouched.
  const int chosen = InputValue(this, m_lpWndManager, &n, kMinPaletteData, kMaxPaletteData,
                                "データ数", rect.left, rect.top);
  // The managed windows are enabled again whether or not a value was chosen.
  EnableManagedWindows(m_lpWndManager, 1);
  if (!chosen) return;
  const PaletteContext ctx = EditorPalettes();
  SetDataCount(ctx, Ref(), n);
  UpdateScroll();
  ctx.state->Listener().RepaintMap();
  // The pick is taken again from the resized list.
  PickEntry(ctx, m_nKind);
}

void cPaletteWnd::MoveData() {
  const auto make = EditorOpeners().newDataMoveDialog;
  if (!make) return;
  const PaletteContext ctx = EditorPalettes();
  DataMoveTarget target;
  target.stage = m_bStage;
  target.kind = m_nKind;
  // The dialog edits the three lists of this window's palette directly through these pointers.
  target.blocks = m_bStage ? &ctx.stage->m_vPaletteBlock : &ctx.common->m_vBlock;
  target.charas = m_bStage ? &ctx.stage->m_vPaletteChara : &ctx.common->m_vChara;
  target.items = m_bStage ? &ctx.stage->m_vPaletteItem : &ctx.common->m_vItem;
  RECT rect = {};
  ::GetWindowRect(m_hWnd, &rect);
  target.x = rect.left;
  target.y = rect.top;
  cDialog* dialog = make(this, m_lpWndManager, target);
  if (!dialog) {
    // When no dialog is made, nothing has changed yet and nothing is refreshed.
    OutOfMemory();
    return;
  }
  // Runs before the dialog is shown; after it closes come validation, scroll, map and pick.
  RefreshStageOfKind(ctx, m_nKind);
  dialog->DoModal(4);
  delete dialog;
  ValidatePalettes(ctx);
  UpdateScroll();
  ctx.state->Listener().RepaintMap();
  PickEntry(ctx, m_nKind);
}

void cPaletteWnd::SetStatus(const std::string& text) {
  // Without a status bar, or with unchanged text, nothing is sent.
  if (!m_hStatusBar || text == m_strStatus) return;
  m_strStatus = text;
  ::SendMessageA(m_hStatusBar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

void cPaletteWnd::OnPaint() {
  cDibDC& back = m_Canvas.m_Back;
  if (!m_bInitialised || !m_hWnd || !back.m_hDC) return;
  back.Clear(0);
  const cEdStage& stage = CurrentStage();
  const cEdCommonPalette& common = CommonPalette();
  switch (m_nKind) {
    case 0:
      DrawCells(back, m_bStage ? stage.m_vPaletteBlock : common.m_vBlock, m_nTopRow);
      break;
    case 1:
      DrawCells(back, m_bStage ? stage.m_vPaletteChara : common.m_vChara, m_nTopRow);
      break;
    case 2:
      DrawCells(back, m_bStage ? stage.m_vPaletteItem : common.m_vItem, m_nTopRow);
      break;
    default:
      break;
  }
  const cStageEditState& state = StageEditState();
  auto cellX = [](int index) { return (index % kColumns) * kCell; };
  // Rows above the top row give negative y. Pick 10 with top row 1 sits at (64, 0).
  auto cellY = [this](int index) { return (index / kColumns - m_nTopRow) * kCell; };
  const int pick = state.m_nPickIndex;
  // A pick from the other palette, or a pattern lifted from the map (-1), gets no frame here.
  if (state.m_nPickSource == m_bStage && pick != -1 && back.SetPen(PS_SOLID, 2, kFrameColor)) {
    // Inset by 1 pixel so the 2-pixel pen stays inside the cell.
    back.Box(cellX(pick) + 1, cellY(pick) + 1, kCell - 2, kCell - 2);
  }
  if (state.m_bClip && state.m_nClipSource == m_bStage && back.SetPen(PS_DOT, 1, kFrameColor)) {
    back.Box(cellX(state.m_nClipIndex), cellY(state.m_nClipIndex), kCell - 1, kCell - 1);
  }
  m_Canvas.Blt();
  const PaletteRef ref = Ref();
  // The status line shows "index : name" only for a pick of this palette inside the list, and is
  // empty otherwise.
  if (state.m_nPickSource == m_bStage && pick >= 0 && pick < GetCount()) {
    char text[512];
    std::snprintf(text, sizeof text, "%d : %s", pick,
                  PaletteEntryName(EditorPalettes(), ref, pick).c_str());
    SetStatus(text);
  } else {
    SetStatus("");
  }
}
