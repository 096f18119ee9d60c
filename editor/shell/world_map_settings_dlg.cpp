/*
 * Edits the world map's size, start cell and background in a modal dialog, then applies them. The
 * constructor binds the size edits to the dialog's own m_nNewWidth and m_nNewHeight, and binds the
 * start, colour and picture controls straight to the map's fields. Apply stores the controls,
 * resizes the map through SetSize, reloads the background picture slot and sends the parent a
 * WM_SIZE. The colour swatch is drawn from the colour edit's current text, so it changes while the
 * number is typed. The caller runs AfterWorldSettings only after OK.
 */
#include "editor/shell/world_map_settings_dlg.h"

#include <cstring>

#include "editor/shell/edit_state.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/settings_page.h"
#include "editor/shell/world_map_paint.h"
#include "editor/shell/world_map_rc.h"
#include "editor/shell/world_map_state.h"
#include "project/world_map.h"

namespace {

constexpr int kSwatchSize = 32;
constexpr int kPathLength = 260;
constexpr int kFirstColor = 16;
constexpr int kLastColor = 207;
constexpr char kPictureFolder[] = "bmp\\";
constexpr char kPictureTitle[] = "背景画像の選択";
constexpr char kPictureFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
constexpr char kPictureExtension[] = "bmp";

}  // namespace

// Validate runs on the resized map before the history is emptied; the current event pointer is
// dropped along with it, and the listener is told so that the undo and redo marks follow the now
// empty history.
void AfterWorldSettings(cEdWorldMap& map, cWorldMapEditState& state) {
  map.Validate();
  state.ClearHistory();
  state.m_lpCurrentEvent = nullptr;
  state.Listener().OnUndoChanged();
  StageEditState().m_bWorldMapModified = 1;
}

cWorldSettingDlg::cWorldSettingDlg(cDialog* parent, cWndManager* manager) {
  cEdWorldMap& map = WorldMap();
  m_nNewWidth = map.m_nWidth;
  m_nNewHeight = map.m_nHeight;
  // DrawSwatch reads index 4 as the background colour, so this order must be kept. The start
  // limits follow the largest map: X runs from 0 to 199 and Y from 0 to 149, whatever the current
  // size is.
  m_Numbers.resize(5);
  // Width and height are bound to the dialog's copies, not to the map, because Apply has to hand
  // them to SetSize instead of writing the fields directly.
  m_Numbers[0].InitBinding(IDC_SET_WIDTH, &m_nNewWidth, kWorldMinWidth, kWorldMaxWidth,
                           IDC_SET_WIDTH_SPIN, 1);
  m_Numbers[1].InitBinding(IDC_SET_HEIGHT, &m_nNewHeight, kWorldMinHeight, kWorldMaxHeight,
                           IDC_SET_HEIGHT_SPIN, 1);
  m_Numbers[2].InitBinding(IDC_SET_START_X, &map.m_nStartX, 0, kWorldMaxWidth - 1,
                           IDC_SET_START_X_SPIN, 1);
  m_Numbers[3].InitBinding(IDC_SET_START_Y, &map.m_nStartY, 0, kWorldMaxHeight - 1,
                           IDC_SET_START_Y_SPIN, 1);
  m_Numbers[4].InitBinding(IDC_SET_BACK_COLOR, &map.m_nBackColor, kFirstColor, kLastColor,
                           IDC_SET_BACK_COLOR_SPIN, 1);
  m_Picture.InitBinding(IDC_SET_IMAGE, &map.m_strBackImage, kPathLength, 1);
  m_UsePicture.InitBinding(IDC_SET_USE_IMAGE, &map.m_bUseBackImage);
  m_Swatch.InitBinding(IDC_SET_SWATCH, kSwatchSize, kSwatchSize);
  Setup(IDD_WORLD_SETTINGS, parent, manager, PromptPlace(), nullptr);
}

void cWorldSettingDlg::AttachPrompt() {
  AttachControls(this, m_Numbers);
  AttachControl(this, m_Picture);
  AttachControl(this, m_UsePicture);
  AttachControl(this, m_Swatch);
}

LRESULT cWorldSettingDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  // The base class fills the controls first, so the colour edit already holds the map's number
  // when the swatch is painted.
  LRESULT result = cPromptDialog::OnInitDialog(wParam, lParam);
  DrawSwatch();
  return result;
}

LRESULT cWorldSettingDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The base handler always runs first; a draw request for the swatch control is then answered by
  // painting it and returning 1.
  LRESULT result = cPromptDialog::MessageProc(wnd, message, wParam, lParam);
  if (message == WM_DRAWITEM && wParam == IDC_SET_SWATCH) {
    DrawSwatch();
    return 1;
  }
  return result;
}

void cWorldSettingDlg::DrawSwatch() {
  cCanvas& canvas = m_Swatch.m_Ctrl;
  if (!canvas.m_Back.m_hDC || m_Numbers.size() < 5) return;
  // The colour comes from the edit's text, not from m_nBackColor, so the swatch shows a number
  // that is not stored yet. It does nothing until the canvas has a back buffer DC.
  canvas.m_Back.Clear(MainPaletteRgb(m_Numbers[4].m_Ctrl.TextToValue()));
  canvas.Blt();
}

void cWorldSettingDlg::BrowsePicture() {
  ChooseFileInto(m_hWnd, IDC_SET_IMAGE, kPictureFolder, kPictureTitle, kPictureFilter,
                 kPictureExtension);
}

void cWorldSettingDlg::Apply() {
  // This writes the start, colour and picture fields into the map; the new size takes effect only
  // through SetSize.
  ControlsToData();
  cEdWorldMap& map = WorldMap();
  map.SetSize(m_nNewWidth, m_nNewHeight);
  // An empty name keeps the picture the slot holds.
  if (!map.m_strBackImage.empty() && map.m_strBackImage.size() < MAX_PATH) {
    cPictureSlots& slots = PictureSlots();
    DIBLOADPARAM& param = slots.m_aParam[kSlotWorldBack];
    // A name of MAX_PATH characters or more is not copied either, so the slot keeps its picture in
    // that case too.
    std::strcpy(param.path, map.m_strBackImage.c_str());
    slots.m_aSurface[kSlotWorldBack].LoadBmp(param);
  }
  // The parent receives its own current client size, so it refits its view to the new map size.
  if (m_hParent) {
    RECT client;
    ::GetClientRect(m_hParent, &client);
    ::SendMessageA(m_hParent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  }
}

int cWorldSettingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  DispatchCommand(wParam, lParam);
  const WORD id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  switch (id) {
    case IDC_WORLD_OK:
      // OK acts only on a click notification. Cancel and IDCANCEL end with 0 without calling
      // Apply.
      if (code != BN_CLICKED) break;
      Apply();
      End(IDOK);
      return 1;
    case IDC_WORLD_CANCEL:
    case IDCANCEL:
      End(0);
      return 1;
    case IDC_SET_IMAGE_BROWSE:
      if (code == BN_CLICKED) BrowsePicture();
      break;
    case IDC_SET_BACK_COLOR:
      if (code == EN_UPDATE) DrawSwatch();
      break;
    default:
      break;
  }
  // Every command is reported as handled.
  return 1;
}
