#pragma once
// The drawing-mode dialog (template 103, drawing_mode.rc): asked at start-up while the
// main window is still hidden, when System.ini leaves the drawing path open. The player
// picks Direct3D or DirectDraw and may tick "do not show again"; the start button stores
// the choice in user_data\Boot.dat, the cancel button ends the start.
#include <windows.h>

#include <string>

#include "base/control.h"
#include "game/shell/shell_dialog.h"

class cBootData;

class cDrawingModeDialog : public cShellDialog {
 public:
  // owner: the main window. mainWindowPos: its top-left corner; the dialog is centred on
  // the 640 x 480 game area from there. title: the game's title. bootPath: where start
  // saves the record.
  cDrawingModeDialog(HWND owner, POINT mainWindowPos, cBootData* boot, const std::string& title,
                     bool english, const char* bootPath);

  // Puts the mouse pointer over the start button and runs the dialog; IDOK for start,
  // 0 for cancel.
  int Run();

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Where the dialog opens and where the pointer goes (screen coordinates).
  POINT m_ptPlace = {};
  POINT m_ptPointer = {};

  // A radio button that shows whether a field holds its value and stores it when checked.
  class cRadio : public cControl {
   public:
    void DataToControl() override;
    void ControlToData() override;
    int32_t* m_pField = nullptr;
    int32_t m_nValue = 0;
  };
  // A check box that shows a field and stores its state.
  class cCheck : public cControl {
   public:
    void DataToControl() override;
    void ControlToData() override;
    int32_t* m_pField = nullptr;
  };

 private:
  cBootData* m_pBoot;
  std::string m_strTitle;
  bool m_bEnglish;
  std::string m_strBootPath;
  cRadio m_Radio[2];
  cCheck m_Check;
};
