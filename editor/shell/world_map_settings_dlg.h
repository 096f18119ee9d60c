#pragma once
// The world map settings dialog (template 153, "ワールドマップの設定"): the map's size, the
// player's start on it, and its background (a colour of the main palette, with a swatch
// that follows the number as it is typed, and a picture drawn over it). The world map
// window runs it modally and checks the map afterwards (AfterWorldSettings).

#include <windows.h>

#include <vector>

#include "editor/controls/binding.h"
#include "editor/controls/input_dialogs.h"

class cEdWorldMap;
class cWorldMapEditState;

// The world map's sizes the dialog offers.
constexpr int kWorldMinWidth = 20;
constexpr int kWorldMaxWidth = 200;
constexpr int kWorldMinHeight = 15;
constexpr int kWorldMaxHeight = 150;

// What follows a changed size once the dialog stored it: the start moved onto the map,
// the events outside it removed, the history emptied (its snapshots have the old size),
// the map marked modified.
void AfterWorldSettings(cEdWorldMap& map, cWorldMapEditState& state);

class cWorldSettingDlg : public cPromptDialog {
 public:
  // Opened over the world map window, which gets WM_SIZE after OK.
  cWorldSettingDlg(cDialog* parent, cWndManager* manager);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override { DrawSwatch(); }

  std::vector<cgEditVal<int32_t>> m_Numbers;
  cgTextEdit m_Picture;
  cgCheck<int32_t> m_UsePicture;
  cgCanvas m_Swatch;
  int32_t m_nNewWidth = 0;
  int32_t m_nNewHeight = 0;

 protected:
  void AttachPrompt() override;

 private:
  // The swatch in the colour whose number the colour edit shows now.
  void DrawSwatch();
  void BrowsePicture();
  // OK: the values stored, the size and the picture applied, the world map window told.
  void Apply();
};
