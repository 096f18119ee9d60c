#pragma once
// The world map editor's window (template 152, "ワールドマップ"): the map view with its scroll
// bars, menu 155, the toolbar and the status bar, the popup menu of a cell (163), and the
// palette of the current mode beside it. It turns mouse, idle, key and menu events into
// the world map's edits (world_map_edit.h) and is the world-map editing state's listener
// while it lives. The main editor opens it (OpenWorldMapWindow) in edit mode 1; closing it
// asks to save a modified map, reads the file back (dropping what was not saved) and
// returns the editor to mode 0.

#include <windows.h>

#include "editor/controls/binding.h"
#include "editor/shell/edit_mode_window.h"
#include "editor/shell/world_map_edit.h"
#include "editor/shell/world_map_state.h"

class cMapChipPaletteDlg;
class cEventPaletteDlg;
class cWorldEventDlg;
class cWorldSettingDlg;

class cWorldMapWnd : public cEditModeWindow, public cWorldMapListener {
 public:
  // A window owned by the main editor (placed at its position unless a placement was
  // stored), registered with the window manager.
  cWorldMapWnd(cDialog* owner, cWndManager* manager);
  // Deletes the palettes and dialogs it owns.
  ~cWorldMapWnd() override;

  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The editor's idle pass: the right-button drag past the view.
  void Reserved() override;
  // Draws the view and copies it to the window; the status bar shows the cursor cell.
  void OnPaint() override;

  // The snapshot before an edit (the redo history emptied, the marks updated).
  void PushUndo();
  // 1 when the window may close: the map is not modified, or the author answered No, or
  // Yes and the save succeeded. 0 after Cancel or a failed save (its error shown).
  int ConfirmSave();
  // Saves data\WorldMap.dat; 0 when it could not be written.
  int Save();
  void EnableAll(int enable);
  // This window and its palette.
  void HideAllWindows() override;
  void ShowAllWindows() override;
  void UpdateModeMarks();
  void UpdateUndoMarks();
  // Makes the palette of that mode (the other one deleted) unless it is there; a new
  // event palette's list takes the map's event clipboard.
  void CreateChipPalette();
  void CreateEventPalette();

  // ---- the listener of the editing state ----
  void OnModeChanged(int mode) override;
  void OnUndoChanged() override { UpdateUndoMarks(); }
  void RefreshPalette() override;
  int EditEvent(cEdEvent& event, int isNew) override;
  void ToTemplateClipboard(const cEdEvent& event) override;

  cMapChipPaletteDlg* m_lpChipPalette = nullptr;
  cEventPaletteDlg* m_lpEventPalette = nullptr;
  cWorldSettingDlg* m_lpSettingDlg = nullptr;
  cWorldEventDlg* m_lpEventDlg = nullptr;
  cCanvas m_Canvas;       // the map view (control 1006) with its back buffer
  WorldMapView m_MapView;  // the first column and row shown and the view's size
  HWND m_hToolBar = nullptr;
  HMENU m_hPopupResource = nullptr;  // menu 163; its first submenu is the popup

 private:
  void MakeToolbar();
  // The canvas and the scroll ranges follow the window's size.
  void FitView();
  void ReadScroll();
  void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  // The popup menu of the cursor cell, its command run on that cell.
  void ShowCellPopup();
  void ChangeSettings();
  void SaveCommand();
  void AskClear(int command);
  void OnDestroy(HWND wnd);
  void DeletePalettes();

  int m_bRightClickStarted = 0;  // the right button went down on this window
};

// The main editor's "ワールドマップ(&W)": the editing state reset, a previous world map window
// deleted, a new one made (the other managed windows hidden and disabled meanwhile),
// shown and focused; edit mode 1. The slot holds the window.
void OpenWorldMapWindow(cDialog* mainEditor, cWndManager* manager, cEditModeWindow*& slot);
