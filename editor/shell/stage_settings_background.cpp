/*
 * Runs the dialog for one background layer. When the prompt is attached, its table binds the
 * layer's show, picture, colour, front and scroll fields to controls. After init and after each
 * control command, the shared background rules set the controls' states from the values shown, and
 * the colour swatch is repainted. "参照" opens a bitmap chooser on bmp\back\, and
 * BackgroundImageName turns the file chosen there into the name the layer stores.
 */
#include "editor/shell/stage_settings_background.h"

#include <algorithm>

#include "base/paths.h"
#include "base/platform.h"
#include "editor/controls/bmp_palette.h"
#include "editor/shell/stage_settings_logic.h"
#include "editor/shell/stage_settings_rc.h"
#include "project/stage.h"

namespace {

const char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";

}  // namespace

const char kBackgroundFolder[] = "bmp\\back\\";

bool BackgroundImageName(const char* chosen, std::string* name) {
  char folder[kPathBuffer];
  char file[kPathBuffer];
  char relative[kPathBuffer];
  // Both paths are made full first, so a relative path and the folder resolve against the same
  // current folder. Any failure returns false and leaves name untouched.
  if (!PlatformFullPath("bmp\\back", folder, sizeof folder) ||
      !PlatformFullPath(chosen, file, sizeof file) ||
      !PlatformRelativePath(folder, file, relative, sizeof relative)) {
    return false;
  }
  // A file inside the folder comes as ".\name" (Wine gives "\name").
  const char* text = relative;
  // ".\sky.bmp" becomes "sky.bmp"; "..\picture\sky.bmp" keeps its dots, since only a leading ".\"
  // is removed.
  if (text[0] == '.' && text[1] == '\\') text += 2;
  if (text[0] == '\\') ++text;
  *name = text;
  // An empty result, as when the folder itself is chosen, is stored as "" but reported as false.
  return !name->empty();
}

cBackgroundDlg::cBackgroundDlg(WORD templateId, cDialog* parent, cWndManager* manager, int kind,
                               int centreOnList, cControl* list, const ItemEditContext& context)
    : cItemDialog(templateId, parent, manager, kind, centreOnList, list, context) {
  m_Swatch.InitBinding(IDC_BG_SWATCH, 32, 32);
}

std::vector<BindingRow<cEdBackground>> cBackgroundDlg::Table() {
  using B = cEdBackground;
  // The colour number is limited to 16..207, and the scroll speeds to ±640 across and ±480 down.
  return {
      CheckRow(IDC_BG_SHOW, &B::m_bShow),
      TextRow(IDC_BG_IMAGE, &B::m_strImage, 260, 0),
      CheckRow(IDC_BG_USE_COLOR, &B::m_bFillColor),
      EditRow(IDC_BG_COLOR, &B::m_nColor, 16, 207, IDC_BG_COLOR_SPIN),
      CheckRow(IDC_BG_FRONT, &B::m_bFront),
      EditRow(IDC_BG_SPEED_X, &B::m_dScrollX, -640.0, 640.0, IDC_BG_SPEED_X_SPIN, 0.01),
      CheckRow(IDC_BG_AUTO_X, &B::m_bAutoScrollX),
      EditRow(IDC_BG_SPEED_Y, &B::m_dScrollY, -480.0, 480.0, IDC_BG_SPEED_Y_SPIN, 0.01),
      CheckRow(IDC_BG_AUTO_Y, &B::m_bAutoScrollY),
  };
}

void cBackgroundDlg::AttachPrompt() {
  // Old bindings are dropped first, so controls never keep writing into a previous record; with no
  // record only the swatch is attached.
  m_Bound.Clear();
  if (auto* record = static_cast<cEdBackground*>(m_Context.record)) {
    m_Bound.Bind(this, Table(), *record);
  }
  AttachControl(this, m_Swatch);
}

LRESULT cBackgroundDlg::OnInitDialog(WPARAM wParam, LPARAM lParam) {
  LRESULT result = cItemDialog::OnInitDialog(wParam, lParam);
  // Runs after the base init has filled the controls, so the first states match the values loaded.
  RunRules();
  DrawSwatch();
  return result;
}

LRESULT cBackgroundDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = cItemDialog::MessageProc(wnd, message, wParam, lParam);
  if (message == WM_PAINT || message == WM_DRAWITEM) DrawSwatch();
  // WM_DRAWITEM is always reported as handled, after the swatch has been drawn.
  return message == WM_DRAWITEM ? TRUE : result;
}

int cBackgroundDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  // OK and both cancel ids go straight to the base dialog, with no rules run and no swatch
  // repaint.
  if (id == kIdOk || id == kIdCancel || id == IDCANCEL) {
    return cItemDialog::OnCommand(wParam, lParam);
  }
  DispatchCommand(wParam, lParam);
  // The browse runs after the command has been dispatched; the rules that follow then see the
  // picture name just chosen.
  if (id == IDC_BG_BROWSE && HIWORD(wParam) == BN_CLICKED) ChoosePicture();
  if (IsControlCommand(wParam)) RunRules();
  DrawSwatch();
  return 1;
}

void cBackgroundDlg::RunRules() {
  if (!m_hWnd) return;
  HWND wnd = m_hWnd;
  // The rules read the values shown in the controls, not the record, so they follow edits that are
  // not yet stored.
  ApplyControlStates(wnd, m_Bound, BackgroundRules([wnd](int id) { return ShownValueOf(wnd, id); }));
}

void cBackgroundDlg::DrawSwatch() {
  cCanvas& canvas = m_Swatch.m_Ctrl;
  // Nothing is drawn until both the window and the swatch's back buffer exist.
  if (!m_hWnd || !canvas.m_Back.m_hDC) return;
  // The number is clamped before indexing the palette; for example, 300 typed into the edit reads
  // entry 255.
  const int index = std::clamp(ShownValueOf(m_hWnd, IDC_BG_COLOR), 0, 255);
  const PaletteColor& colour = GetMainPalette().entries[static_cast<size_t>(index)];
  canvas.m_Back.Clear(RGB(colour.red, colour.green, colour.blue));
  canvas.Blt();
}

void cBackgroundDlg::ChoosePicture() {
  ChooseFileInto(m_hWnd, IDC_BG_IMAGE, kBackgroundFolder, "ビットマップの選択", kBitmapFilter,
                 "bmp", &BackgroundImageName);
}
