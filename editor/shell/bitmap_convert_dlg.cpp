/*
 * A modal dialog that gathers bitmap paths into m_vPaths and converts each with ConvertBitmap,
 * either into an output folder or over the input file. Rows arrive from a multiple-selection file
 * dialog or from files and folders dropped on the list, and every path is made relative first.
 * Each check box and colour field is bound straight to a field of EditConfig(). OnCommand writes a
 * changed control back at once and then reapplies the enable rule, which greys fields that the
 * current check states make meaningless. ConvertAll reads those configuration fields once and runs
 * the whole list in one pass.
 */
#include "editor/shell/bitmap_convert_dlg.h"

#include <vector>

#include "base/error_box.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/bitmap_convert.h"
#include "editor/shell/project_load.h"

namespace {

// The description and the pattern are separated by NUL. The literal's implicit terminator follows
// the last explicit NUL, so the filter list ends with two NULs.
const char kBitmapFilter[] = "BitmapFile ( *.bmp )\0*.bmp\0";
// The multiple-selection dialog's buffer.
constexpr size_t kNameBuffer = 260000;

// The index (of m_aCheck, m_aColor) of a setting's control, or -1.
int CheckIndex(int id) {
  // Maps a check-box id to its slot in m_aCheck, in the constructor's binding order. For example,
  // kIdReplaceLine gives 1, which is bound to m_bReplaceLineColor. Any other id gives -1.
  return id == kIdUseTransparent ? 0 : id == kIdReplaceLine ? 1 : id == kIdOverwrite ? 2 : -1;
}
int ColorIndex(int id) {
  // Spin-control ids are not mapped and give -1. Only the edit fields have their values written
  // back here.
  return id == kIdTransparent ? 0 : id == kIdLineIn ? 1 : id == kIdLineOut ? 2 : -1;
}

}  // namespace

cBitmapConvertDlg::cBitmapConvertDlg(cDialog* owner, cWndManager* manager) {
  cEdEditConfig& config = EditConfig();
  // The list's rows are the strings of m_vPaths, and each row shows its path as its text. The row
  // count is capped at kMaxConvertFiles.
  m_Files.InitBinding(kIdConvertFiles, nullptr, &m_vPaths, nullptr,
                      [](std::string& text, int, const std::string& path) { text = path; }, 0, 0,
                      kMaxConvertFiles, 1, 0, 1, 0);
  // These bindings point into the shared editor configuration, so writing a control back changes
  // the configuration itself rather than a copy kept by the dialog.
  m_aCheck[0].InitBinding(kIdUseTransparent, &config.m_bUseTransparent);
  m_aCheck[1].InitBinding(kIdReplaceLine, &config.m_bReplaceLineColor);
  m_aCheck[2].InitBinding(kIdOverwrite, &config.m_bOutputOverInput);
  // Each colour value is limited to 0..255 and stepped by its spin control.
  m_aColor[0].InitBinding(kIdTransparent, &config.m_nTransparentColor, 0, 255,
                          kIdTransparentSpin, 1);
  m_aColor[1].InitBinding(kIdLineIn, &config.m_nLineColorIn, 0, 255, kIdLineInSpin, 1);
  m_aColor[2].InitBinding(kIdLineOut, &config.m_nLineColorOut, 0, 255, kIdLineOutSpin, 1);
  m_Folder.InitBinding(kIdOutputFolder, &config.m_strOutputFolder, MAX_PATH, 0);
  Setup(kBitmapConvertTemplate, owner, manager, PromptPlace(), nullptr);
}

void cBitmapConvertDlg::AttachPrompt() {
  AttachControl(this, m_Files);
  for (cgCheck<int32_t>& check : m_aCheck) AttachControl(this, check);
  for (cgEditVal<int32_t>& color : m_aColor) AttachControl(this, color);
  AttachControl(this, m_Folder);
  // Drops are accepted only when the list control exists; without it, no drop messages arrive.
  if (m_Files.m_Ctrl.m_hWnd) ::DragAcceptFiles(m_Files.m_Ctrl.m_hWnd, TRUE);
  Refresh();
  // ApplyEnableRule reads the check boxes' current states, so it runs last, after every control is
  // attached and refreshed.
  ApplyEnableRule();
}

void cBitmapConvertDlg::ApplyEnableRule() {
  m_aColor[0].m_Ctrl.Enable(m_aCheck[0].m_Ctrl.GetCheck() == BST_CHECKED);
  const bool line = m_aCheck[1].m_Ctrl.GetCheck() == BST_CHECKED;
  m_aColor[1].m_Ctrl.Enable(line);
  m_aColor[2].m_Ctrl.Enable(line);
  // The folder is greyed while overwriting, because OutputPath ignores it then.
  m_Folder.m_Ctrl.Enable(m_aCheck[2].m_Ctrl.GetCheck() != BST_CHECKED);
}

LRESULT cBitmapConvertDlg::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DROPFILES) {
    // For WM_DROPFILES, wParam carries the drop handle. The message is answered here and not
    // passed to the base dialog.
    OnDropFiles(reinterpret_cast<HDROP>(wParam));
    return 0;
  }
  return cPromptDialog::MessageProc(wnd, message, wParam, lParam);
}

int cBitmapConvertDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The button cases return whatever their notification code, so those ids never reach the
  // write-back step below. Only BN_CLICKED runs their action.
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const bool clicked = HIWORD(wParam) == BN_CLICKED;
  switch (id) {
    case kIdConvertAdd:
      if (clicked) AddFiles();
      return 1;
    case kIdConvertClear:
      if (clicked) m_Files.m_Ctrl.ResetRows();
      return 1;
    case kIdOutputBrowse:
      if (clicked) ChooseOutputFolder();
      return 1;
    case kIdConvertRun:
      if (clicked) ConvertAll();
      return 1;
    case kIdCancel:
    case IDCANCEL:
      // Both the dialog's own cancel id and IDCANCEL (the close box or Esc) end the dialog with 0.
      End(0);
      return 1;
    default:
      break;
  }
  // A setting changed: stored at once.
  if (m_bInitialised && IsControlCommand(wParam)) {
    if (CheckIndex(id) >= 0) m_aCheck[CheckIndex(id)].m_Ctrl.ControlToData();
    if (ColorIndex(id) >= 0) m_aColor[ColorIndex(id)].m_Ctrl.ControlToData();
    if (id == kIdOutputFolder) m_Folder.m_Ctrl.ControlToData();
    // The enable rule follows the change at once; for example, unchecking overwrite enables the
    // folder edit.
    ApplyEnableRule();
  }
  return 1;
}

void cBitmapConvertDlg::AddFiles() {
  std::vector<char> buffer(kNameBuffer);
  std::vector<std::string> chosen;
  // On cancel or failure, nothing is added.
  if (!OpenFileDialog(m_hWnd, buffer.data(), buffer.size(), "bmp\\", "bmpの選択", kBitmapFilter,
                      "bmp", 1, &chosen)) {
    return;
  }
  // Each path is converted in place before the rows are added.
  for (std::string& path : chosen) MakeRelativePathStr(path);
  m_Files.m_Ctrl.AddItem(chosen);
}

void cBitmapConvertDlg::OnDropFiles(HDROP drop) {
  // Index 0xFFFFFFFF makes DragQueryFileA return the number of dropped items instead of a name.
  const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  std::vector<std::string> added;
  for (UINT i = 0; i < count; ++i) {
    char path[MAX_PATH] = "";
    // An item whose name can't be read, or can't be made relative, is skipped.
    if (!::DragQueryFileA(drop, i, path, sizeof path) || !MakeRelativePath(path)) continue;
    const DWORD attributes = ::GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit. Without this check,
    // a missing path would be expanded as a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      EnumFiles(added, path, "bmp");
    } else if (ExtensionIs(path, "bmp")) {
      added.push_back(path);
    }
  }
  ::DragFinish(drop);
  // The drop handle is released before the rows are added, once every name has been read.
  m_Files.m_Ctrl.AddItem(added);
}

void cBitmapConvertDlg::ChooseOutputFolder() {
  char folder[MAX_PATH] = "";
  if (!ChooseFolder(m_hWnd, folder, "bmp\\convert\\", "出力先のパス指定")) return;
  // A cancelled dialog, or a folder that can't be made relative, leaves the edit's text unchanged.
  if (!MakeRelativePath(folder)) return;
  ::SetDlgItemTextA(m_hWnd, kIdOutputFolder, folder);
}

std::string cBitmapConvertDlg::OutputPath(const std::string& input, const std::string& folder,
                                          bool overwrite) {
  // Example: input "bmp\\a.bmp" with folder "out" gives "out\\a.bmp", while with overwrite set the
  // input path itself is returned.
  if (overwrite) return input;
  std::string name = input;
  StripPath(name);
  return folder + "\\" + name;
}

void cBitmapConvertDlg::ConvertAll() {
  // m_bBusy stays set from here until after the final message box, so a run request arriving
  // meanwhile is ignored.
  if (m_bBusy || m_vPaths.empty()) return;
  const cEdEditConfig& config = EditConfig();
  const bool overwrite = config.m_bOutputOverInput != 0;
  // An empty folder is refused only when not overwriting.
  if (!overwrite && config.m_strOutputFolder.empty()) {
    MesBox(m_hWnd, "出力先のパスが指定されていません！", kErrorCaption, MB_OK);
    return;
  }
  m_bBusy = 1;
  // The settings are copied from the configuration once, so every file in the run uses the same
  // values.
  ConvertSettings settings;
  settings.useTransparent = config.m_bUseTransparent != 0;
  settings.transparent = config.m_nTransparentColor;
  settings.replaceLine = config.m_bReplaceLineColor != 0;
  settings.lineIn = config.m_nLineColorIn;
  settings.lineOut = config.m_nLineColorOut;
  const PaletteColor* main = GetMainPalette().entries.data();
  SetWaitCursor();
  for (const std::string& input : m_vPaths) {
    const std::string output = OutputPath(input, config.m_strOutputFolder, overwrite);
    // The output path is passed first, then the input. Every listed file is attempted before the
    // completion box is shown.
    ConvertBitmap(output.c_str(), input.c_str(), settings, SecondPalette(), main);
  }
  SetArrowCursor();
  MesBox(m_hWnd, "変換完了", "変換完了！", MB_OK);
  m_bBusy = 0;
}
