/*
 * Runs the world map editor's two modeless palettes. The chip palette draws two rows of five chips
 * from its top row onto a canvas; a click turns a point into a chip index for the edit state's
 * pick, and the picked chip's name goes to its status bar. The event palette binds its list to the
 * world map's template events and turns each selection change into the edit state's template pick.
 * It opens the event dialog to edit or insert templates, and hands cut or copied templates to the
 * edit state's event clipboard. Both ignore their own close, and on destruction store their window
 * rectangle in the editor configuration, which is saved at once.
 */
#include "editor/shell/world_map_palettes.h"

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <string>

#include "editor/controls/input_dialogs.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_state.h"
#include "project/data_paths.h"
#include "project/edit_config.h"

namespace {

constexpr int kCell = kWorldCellPixels;
constexpr int kChipsPerRow = 5;
constexpr int kChipRows = 2;
constexpr int kChipPaletteWidth = kChipsPerRow * kCell;
constexpr int kChipPaletteHeight = kChipRows * kCell;
// The chip palette's background: colour 53 of the main palette.
constexpr int kChipBackColor = 53;
constexpr COLORREF kChipFrameColor = RGB(127, 0, 255);
constexpr int kMaxTemplates = 99;
// Beside the owner: at its right edge, 10 pixels below its top.
constexpr int kBesideOwnerDrop = 10;

POINT BesideOwner(const cDialog* owner) {
  RECT rect = {};
  // Without an owner window the rectangle stays zero, giving (0, 10).
  if (owner && owner->m_hWnd) ::GetWindowRect(owner->m_hWnd, &rect);
  return {rect.right, rect.top + kBesideOwnerDrop};
}

// The window's placement goes into its record and the configuration is saved.
void StorePlacement(HWND wnd, int record) {
  RECT rect;
  // A failed query stores and saves nothing.
  if (!::GetWindowRect(wnd, &rect)) return;
  SetPlacement(EditConfig().m_aWndPos[record], rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top);
  // The configuration file is written on every store.
  EditConfig().Save(g_szEditConfigPath);
}

HWND MakeStatusBar(HWND owner, int id) {
  HWND bar = ::CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", owner, static_cast<UINT>(id));
  // Simple mode gives the bar a single text part, which SetStatus fills.
  if (bar) ::SendMessageA(bar, SB_SIMPLE, TRUE, 0);
  return bar;
}

void SetStatus(HWND bar, const std::string& text) {
  if (bar) ::SendMessageA(bar, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The map-chip palette

cMapChipPaletteDlg::cMapChipPaletteDlg(cDialog* owner, cWndManager* manager) {
  Create(IDD_MAP_CHIP_PALETTE, owner, manager);
  m_bModeless = 1;
  SetLayout(kChipPaletteWidth, kChipPaletteHeight, kChipPaletteWidth, kCell, kChipPaletteWidth,
            kChipPaletteHeight, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 1, 0,
            kScrollVertical);
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kMapChipPalette];
  // Only the stored position is used here; the stored size is applied after the window exists.
  m_ptInitial = place.m_bStored ? POINT{place.m_nX, place.m_nY} : BesideOwner(owner);
  m_Canvas.InitBinding(IDC_CHIP_CANVAS, kChipPaletteWidth, kChipPaletteHeight);
}

int cMapChipPaletteDlg::ChipAt(int x, int y, int topRow) {
  // Five chips per row counted from the top row: x 40, y 70 with top row 1 gives column 1, row 3,
  // chip 16.
  return x / kCell + (y / kCell + topRow) * kChipsPerRow;
}

std::string cMapChipPaletteDlg::StatusText(const cEdWorldMap& map, int picked) {
  // A pick of -1 or past the chips clears the status text.
  if (picked < 0 || picked >= static_cast<int>(map.m_vChip.size())) return "";
  return std::to_string(picked) + " : " + map.m_vChip[picked].m_strName;
}

LRESULT cMapChipPaletteDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  if (HWND canvas = ::GetDlgItem(m_hWnd, IDC_CHIP_CANVAS)) {
    ::MoveWindow(canvas, m_View.x, m_View.y, kChipPaletteWidth, kChipPaletteHeight, FALSE);
  }
  AttachControl(this, m_Canvas);
  m_hStatusBar = MakeStatusBar(m_hWnd, IDC_CHIP_STATUS);
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kMapChipPalette];
  // A stored size of zero or less keeps the template's size.
  if (place.m_bStored && place.m_nWidth > 0 && place.m_nHeight > 0) {
    ::SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, place.m_nWidth, place.m_nHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // OnPaint draws nothing until this is set, and WM_DESTROY clears it.
  m_bInitialised = 1;
  return result;
}

LRESULT cMapChipPaletteDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 1;  // the palette goes with its mode, not by its own close
  const LRESULT result = WindowProc(wnd, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      if (m_VScroll.m_hWnd) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_PAGE;
        // The page is the number of whole rows the view shows: a 100-pixel view gives 3.
        info.nPage = static_cast<UINT>(std::max(m_View.height, 0) / kCell);
        ::SetScrollInfo(m_VScroll.m_hWnd, SB_CTL, &info, TRUE);
      }
      break;
    case WM_VSCROLL: {
      int position = 0;
      // The scroll position becomes the chip row drawn at the top.
      if (m_VScroll.GetPos(&position)) m_nTopRow = position;
      break;
    }
    case WM_DRAWITEM:
      // Draw items of other controls return without repainting the canvas.
      if (wParam != IDC_CHIP_CANVAS) return result;
      break;
    case WM_DESTROY:
      StorePlacement(wnd, cEdEditConfig::kMapChipPalette);
      m_bInitialised = 0;
      return result;
    // A click, like a size, a scroll or the canvas's draw item, falls through to the repaint
    // below, so the new pick's frame shows.
    case WM_LBUTTONDOWN:
      break;
    default:
      return result;
  }
  OnPaint();
  return 1;
}

int cMapChipPaletteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  // Choosing the chip tool sets the edit state's tool to 0.
  if (LOWORD(wParam) == ID_CHIP_TOOL) WorldMapEditState().SetTool(0);
  return 1;
}

void cMapChipPaletteDlg::OnLButtonDown(WPARAM, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam) - m_View.x;
  const int y = GET_Y_LPARAM(lParam) - m_View.y;
  // Points left of or above the view are ignored.
  if (x < 0 || y < 0) return;
  WorldMapEditState().PickChip(ChipAt(x, y, m_nTopRow));
}

void cMapChipPaletteDlg::OnPaint() {
  cCanvas& canvas = m_Canvas.m_Ctrl;
  if (!m_bInitialised || !canvas.m_Back.m_hDC) return;
  const cEdWorldMap& map = WorldMap();
  const cDibDC& sheet = PictureSlots().m_aSurface[kSlotWorldMapChip];
  cDibDC& back = canvas.m_Back;
  back.Clear(MainPaletteRgb(kChipBackColor));
  const int chips = static_cast<int>(map.m_vChip.size());
  for (int i = 0; i < kChipRows; ++i) {
    for (int j = 0; j < kChipsPerRow; ++j) {
      const int chip = (i + m_nTopRow) * kChipsPerRow + j;
      // Chip numbers rise along the row, so the first one past the end ends that row.
      if (chip >= chips) break;
      const int graphic = map.m_vChip[chip].m_nGraphic;
      if (graphic < 0) continue;
      DrawSheetCell(back, sheet, j * kCell, i * kCell, graphic % kChipsPerRow,
                    graphic / kChipsPerRow);
    }
  }
  const int picked = WorldMapEditState().m_nPickIndex;
  // A pick of -1 means no chip. The frame is placed at the picked index counted five per row from
  // the sheet's first row: pick 7 is framed at (64, 32).
  if (picked != -1 && back.SetPen(PS_SOLID, 2, kChipFrameColor)) {
    back.Box((picked % kChipsPerRow) * kCell, (picked / kChipsPerRow) * kCell, kCell, kCell);
  }
  canvas.Blt();
  // The status is refreshed on every paint, so it follows the pick.
  SetStatus(m_hStatusBar, StatusText(map, picked));
}

// ---------------------------------------------------------------------------------------
// The event palette

cEventPaletteDlg::cEventPaletteDlg(cDialog* owner, cWndManager* manager) {
  Create(IDD_EVENT_PALETTE, owner, manager);
  m_bModeless = 1;
  SetLayout(0, 0, 100, 100, 640, 480, WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 0, 0, 0, 0);
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kEventPalette];
  m_ptInitial = place.m_bStored ? POINT{place.m_nX, place.m_nY} : BesideOwner(owner);
  // The list edits the world map's templates themselves.
  m_Templates.InitBinding(
      IDC_TEMPLATE_LIST, nullptr, &WorldMap().m_vTemplate, nullptr,
      [](std::string& text, int, const cEdEvent& event) { text = event.m_strName; }, 0, 1,
      kMaxTemplates, 0, 0, 1, 0);
  cEdEditConfig& config = EditConfig();
  // Each check edits its editor configuration field directly.
  m_Checks[0].InitBinding(IDC_EDIT_PLACED, &config.m_bEditPlacedEvents);
  m_Checks[1].InitBinding(IDC_EDIT_BEFORE, &config.m_bEditBeforePlacing);
  m_Checks[2].InitBinding(IDC_NUMBER_WORLDS, &config.m_bNumberWorlds);
}

// The event dialog is made by the list when it edits or inserts, and deleted here with the
// palette.
cEventPaletteDlg::~cEventPaletteDlg() { SafeDelete(m_lpEventDlg); }

LRESULT cEventPaletteDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = OnInitBase(wParam, lParam);
  ::ShowWindow(::GetDlgItem(m_hWnd, IDC_PALETTE_CANVAS), SW_HIDE);
  AttachControl(this, m_Templates);
  for (cgCheck<int32_t>& check : m_Checks) AttachControl(this, check);
  m_CountButton.Attach(this, IDC_TEMPLATE_COUNT);
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  // The accelerator ids sit in the same slots as the popup's cut, copy, paste and delete. That is
  // why 40009 and 40001 are checked below alongside the cut and copy menu ids.
  list.SetAccelIds(IDR_TEMPLATE_ACCEL, {{40009, 40001, 40007, 0, 0, 0, 40032}});
  list.SetMenuIds(IDR_TEMPLATE_POPUP, {{ID_WORLD_CUT_EVENT, ID_WORLD_COPY_EVENT,
                                        ID_WORLD_PASTE_EVENT, 0, 0, 0, ID_WORLD_DELETE_EVENT}});
  // The list is filled before the edit state's remembered row is selected again.
  Refresh();
  list.SetCurSel(WorldMapEditState().m_nTemplateRow, 0);
  const cEdWndPos& place = EditConfig().m_aWndPos[cEdEditConfig::kEventPalette];
  if (place.m_bStored) {
    ::SetWindowPos(m_hWnd, nullptr, place.m_nX, place.m_nY, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The restored selection becomes the pick before painting is allowed.
  UpdatePick();
  m_bInitialised = 1;
  return result;
}

void cEventPaletteDlg::UpdatePick() {
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  const int row = list.GetCurSel();
  const int index = list.GetDataIndex();
  cVector<cEdEvent>& templates = WorldMap().m_vTemplate;
  // The trailing row, or no selection, has an index outside the templates and clears the pick.
  if (index >= 0 && index < static_cast<int>(templates.size())) {
    WorldMapEditState().PickTemplate(&templates[index], row);
  } else {
    WorldMapEditState().PickTemplate(nullptr, row);
  }
  // Set on every call, even when the pick did not change.
  StageEditState().m_bWorldMapModified = 1;
}

void cEventPaletteDlg::RefreshList() {
  m_Templates.m_Ctrl.Refill();
  m_Templates.m_Ctrl.RestoreView();
}

void cEventPaletteDlg::SetListClipboard(const cEdEvent& event) {
  // Replaces whatever the list's clipboard held with this one event.
  m_Templates.m_Ctrl.m_Model.m_Clipboard.assign(1, event);
}

void cEventPaletteDlg::EditTemplate() {
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  // Nothing to edit on the trailing row or without a selection.
  if (list.GetDataIndex() < 0) return;
  list.EditItem(m_lpEventDlg, IDD_WORLD_EVENT, m_lpWndManager, 2, 1);
  // The pick is taken again, since the dialog may have changed the template it points at.
  UpdatePick();
}

void cEventPaletteDlg::InsertTemplate() {
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  const size_t before = WorldMap().m_vTemplate.size();
  // A cancelled dialog takes the inserted template out again.
  if (list.InsertByDlg(m_lpEventDlg, IDD_WORLD_EVENT, m_lpWndManager, 2, 1) &&
      WorldMap().m_vTemplate.size() > before) {
    UpdatePick();
  }
}

void cEventPaletteDlg::SetTemplateCount() {
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  // The prompt starts at the model's count less its firstIndex setting and accepts 1 to 99.
  int count = list.m_Model.Count() - list.m_Model.Settings().firstIndex;
  if (!InputValue(this, m_lpWndManager, &count, 1, kMaxTemplates, "データ数", &m_CountButton,
                  1)) {
    return;
  }
  // A smaller count can remove the selected template, so the pick is renewed.
  list.SetCount(count);
  UpdatePick();
}

int cEventPaletteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  const bool clicked = code == BN_CLICKED;
  DispatchCommand(wParam, lParam);
  cList<cEdEvent>& list = m_Templates.m_Ctrl;
  switch (id) {
    case IDC_TEMPLATE_LIST:
      if (code == LBN_SELCHANGE) UpdatePick();
      if (code == LBN_DBLCLK) EditTemplate();
      break;
    case IDC_TEMPLATE_EDIT:
      if (clicked) EditTemplate();
      break;
    case IDC_TEMPLATE_INSERT:
      if (clicked) InsertTemplate();
      break;
    // A menu or accelerator command carries no button notification, so it inserts without the
    // click check.
    case ID_TEMPLATE_NEW_INSERT:
      InsertTemplate();
      break;
    case IDC_TEMPLATE_DELETE:
      if (clicked) {
        list.Delete(-1, 0);
        // The deleted template may have been the pick.
        UpdatePick();
      }
      break;
    case IDC_TEMPLATE_COUNT:
      if (clicked) SetTemplateCount();
      break;
    case IDC_EDIT_PLACED:
    case IDC_EDIT_BEFORE:
    case IDC_NUMBER_WORLDS:
      for (cgCheck<int32_t>& check : m_Checks) {
        // Only the check that sent the command copies its state into the configuration.
        if (check.Id() == id) check.m_Ctrl.ControlToData();
      }
      break;
    default:
      break;
  }
  // A cut, copy, paste or delete done by the list can move the selection or remove the picked
  // template.
  if (list.OnAccelCommand(wParam) || list.OnMenuCommand(wParam)) {
    UpdatePick();
    // A template cut or copied here can be pasted on the map.
    const bool copied = id == 40009 || id == 40001 || id == ID_WORLD_CUT_EVENT ||
                        id == ID_WORLD_COPY_EVENT;
    // The map's paste uses the edit state's clip, so the first clipboard event is copied there
    // only after a cut or copy.
    if (copied && !list.m_Model.m_Clipboard.empty()) {
      cWorldMapEditState& state = WorldMapEditState();
      state.m_bEventClip = 1;
      state.m_EventClip = list.m_Model.m_Clipboard[0];
    }
  }
  // The list is redrawn after every command, handled or not.
  RedrawList();
  return 1;
}

LRESULT cEventPaletteDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      return 1;  // the palette goes with its mode, not by its own close
    case WM_CONTEXTMENU: {
      cList<cEdEvent>& list = m_Templates.m_Ctrl;
      POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A menu called from the keyboard sends (-1, -1), so the cursor position is used.
      if (screen.x == -1 && screen.y == -1) ::GetCursorPos(&screen);
      if (m_bInitialised && reinterpret_cast<HWND>(wParam) == list.m_hWnd &&
          list.SelectAtPoint(screen)) {
        // The pick follows the row under the point before the menu opens, so the menu's commands
        // act on that template.
        UpdatePick();
        TrackMenu(this, list.m_hPopup, screen);
      }
      return 1;
    }
    case WM_DESTROY: {
      const LRESULT result = WindowProc(wnd, message, wParam, lParam);
      // The placement is stored after default handling, while the window still has its rectangle.
      StorePlacement(wnd, cEdEditConfig::kEventPalette);
      m_bInitialised = 0;
      return result;
    }
    default:
      return WindowProc(wnd, message, wParam, lParam);
  }
}
