#pragma once
// The world map editor's two palettes, one per mode, only the current mode's open: the
// map-chip palette (template 154, "マップチップパレット"), which picks the chip the map places,
// and the event palette (template 158, "イベントパレット"), which keeps the world map's template
// events, picks the template the map places and holds the three options of event mode.
// Both are modeless windows owned by the world map window, which makes and deletes them
// when the mode changes; each keeps its placement in the editor configuration.

#include <windows.h>

#include "editor/controls/binding.h"
#include "editor/controls/list.h"
#include "editor/controls/modeless.h"
#include "editor/shell/world_map_event_dlg.h"
#include "project/world_map.h"

class cMapChipPaletteDlg : public cModelessDialog {
 public:
  // Placed beside the owner (the world map window) unless a placement was stored.
  cMapChipPaletteDlg(cDialog* owner, cWndManager* manager);

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;

  // The chip under a point of the canvas: five chips per row from the top row.
  static int ChipAt(int x, int y, int topRow);
  // "%d : %s" with the picked chip and its name, or "" without a chip picked.
  static std::string StatusText(const cEdWorldMap& map, int picked);

  cgCanvas m_Canvas;
  int m_nTopRow = 0;
};

class cEventPaletteDlg : public cModelessDialog {
 public:
  cEventPaletteDlg(cDialog* owner, cWndManager* manager);
  ~cEventPaletteDlg() override;

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The event pick from the list's selection: the selected template with a 1 × 1 pick, or
  // nothing (picked index -1, a 0 × 0 pick) on the trailing row; the world map is marked
  // modified either way.
  void UpdatePick();
  // The template list shows the templates again (after a placement).
  void RefreshList();
  // The list's clipboard holds a copy of the event, which its paste adds as a template.
  void SetListClipboard(const cEdEvent& event);

  cgList<cEdEvent> m_Templates;
  cgCheck<int32_t> m_Checks[3];
  cButton m_CountButton;  // where the count prompt opens
  cWorldEventDlg* m_lpEventDlg = nullptr;

 private:
  void EditTemplate();
  void InsertTemplate();
  void SetTemplateCount();
};
