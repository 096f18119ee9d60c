#pragma once
// The bitmap conversion tool (template 188, "ビットマップ変換ツール"): a list of input files,
// filled by a file dialog or by dropping files and folders on it (at most 1000 rows),
// converted one by one (bitmap_convert.h) into the output folder or over themselves. The
// tool's settings are the editor configuration's: a change of a setting is stored at
// once. The main editor runs it modally; it has no OK button and ends with its close box.

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/list.h"

// Control ids of template 188.
enum : int {
  kIdConvertFiles = 1328,
  kIdConvertAdd = 1008,
  kIdConvertClear = 1009,
  kIdConvertRun = 1007,
  kIdUseTransparent = 1334,
  kIdTransparent = 1329,
  kIdTransparentSpin = 1330,
  kIdReplaceLine = 1338,
  kIdLineIn = 1339,
  kIdLineInSpin = 1340,
  kIdLineOut = 1341,
  kIdLineOutSpin = 1342,
  kIdOverwrite = 1331,
  kIdOutputFolder = 1332,
  kIdOutputBrowse = 1333,
};
constexpr WORD kBitmapConvertTemplate = 188;
// The most files the list takes.
constexpr int kMaxConvertFiles = 1000;

class cBitmapConvertDlg : public cPromptDialog {
 public:
  cBitmapConvertDlg(cDialog* owner, cWndManager* manager);

  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  void AttachPrompt() override;

  // The dropped items: a folder adds its *.bmp files (not those of its subfolders), a file
  // is added when its extension is exactly "bmp"; an item whose path cannot be made
  // relative is left out. The drop is released.
  void OnDropFiles(HDROP drop);
  // Converts every listed file (nothing with an empty list or while a conversion runs);
  // without the overwrite flag an empty output folder is refused with a box. Ends with
  // "変換完了".
  void ConvertAll();
  // Where an input goes: itself with the overwrite flag, else the output folder joined
  // with the input's file name.
  static std::string OutputPath(const std::string& input, const std::string& folder,
                                bool overwrite);

  cVector<std::string> m_vPaths;  // the list's rows
  int m_bBusy = 0;
  cgList<std::string> m_Files;
  cgCheck<int32_t> m_aCheck[3];    // transparent, line colour, overwrite
  cgEditVal<int32_t> m_aColor[3];  // transparent colour, line colour in and out
  cgTextEdit m_Folder;

 private:
  void AddFiles();
  void ChooseOutputFolder();
  void ApplyEnableRule();
};
