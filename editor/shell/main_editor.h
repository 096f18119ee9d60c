#pragma once
// The main editor window: the modeless dialog 104 that shows the stage map, carries the
// menu, the toolbar and the status bar, and runs every editor-wide command: the stage
// files, undo and redo, the edit layers, the clear commands, the palette windows' visible
// flags and the windows of the later folders (through the openers, window_openers.h).
// Exactly one exists while the editor runs; the frame makes it and makes it anew after a
// stage change (main_frame.h). It is the stage editing state's listener while it lives.
//
// The windows of other editor parts call back into it: the data sheets when they close
// (PickBlock, PickChara, PickItem), the stage settings (RefreshAfterStageChange), the
// world map window (AfterWorldMapClose), the database sheet and the system settings
// (AfterDatabaseEdit), the project options (AfterOptionsEdit); a data sheet editing a map
// cell pushes its undo snapshot through PushUndo.

#include <windows.h>

#include <string>

#include "editor/controls/binding.h"
#include "editor/controls/prop_sheet.h"
#include "editor/shell/command_states.h"
#include "editor/shell/edit_listener.h"
#include "editor/shell/edit_mode_window.h"
#include "editor/shell/map_view.h"
#include "editor/shell/palette_window.h"
#include "editor/shell/settings_page.h"

class cPrjOptionSheet;
class cStageSettingSheet;
class cSystemSheet;

class cMainEditor : public cEditModeWindow, public cStageEditListener {
 public:
  // A main editor owned by the frame window, registered with the window manager.
  cMainEditor(HWND frame, cWndManager* manager);
  // Deletes the windows it owns.
  ~cMainEditor() override;

  // Makes the window (shown) at the stored placement; 0 when it cannot be made.
  int CreateWindowShown();

  LRESULT WindowProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam) override;
  int OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The editor's idle operation: the drag tracking of the map.
  void Reserved() override;
  // Asks for the map view to be drawn: it is drawn and copied to the window when its
  // control paints next (DrawMap).
  void OnPaint() override;
  // The map view drawn into its back buffer when asked for, then copied to the window.
  void DrawMap();

  // The palette windows and the group window, each shown only as the stage and the
  // layer say.
  void CreatePaletteWindows();
  void PushUndo(int flags);
  void DropUndo();
  // Test play: the game program started on the open stage (wholeGame 0) or at its title
  // (1), after the checks and the saves (test_play.h). 1 when the game was started.
  int TestPlay(int wholeGame);
  // "Korvane  <stage path>", or "Korvane" without a path.
  void UpdateTitle() override;
  // The menu and the toolbar as the stage, the counts, the layer and the flags say.
  void UpdateCommandStates();
  MainEditorFacts Facts() const;

  // After a data sheet closed: the edit layer back to the chosen one, the windows enabled
  // and shown, the window that opened the sheet activated, and for a palette entry the
  // entry taken as the pick of its layer.
  void PickBlock() { PickRecord(0); }
  void PickChara() { PickRecord(1); }
  void PickItem() { PickRecord(2); }
  void RefreshAfterStageChange();
  void AfterWorldMapClose();
  void AfterDatabaseEdit();
  void AfterOptionsEdit();

  // The windows of the current layer shown by their visible flags (all palettes hidden
  // without a stage), this window shown.
  void ShowLayerWindows();
  void ShowAllWindows() override { ShowLayerWindows(); }
  // This window, the palette windows and the group window hidden.
  void HideAllWindows() override;
  // Hidden together with the frame, which is minimised.
  void MinimizeAll();
  // On a layer change: the other layers' palettes (and the group window off the
  // character layer) hidden, the new layer's shown by their flags.
  void ShowWindowsOfLayer(int layer);

  // ---- the listener of the stage editing state ----
  void OnLayerChanged(int layer) override;
  void OnPaletteTool(int layer, int tool) override;
  void OnUndoChanged() override { UpdateCommandStates(); }
  void RedrawLayerPalettes() override;
  void RepaintMap() override { OnPaint(); }
  void FocusMapWindow() override;
  void OpenCellSheet(int layer) override;
  void SetStatusText(const char* text) override;
  void AutoScroll(int x, int y, cMapView& view) override;
  void ShowProgress(const char* text, const char* title) override;
  void HideProgress() override;

  cCanvas m_Canvas;      // the map view (control 1006) with its back buffer
  cMapView m_MapView;    // scroll position, view size and buttons
  HWND m_hToolBar = nullptr;
  // Owned windows: the six palette windows (PaletteWindowIndex), the group window, the
  // world map window, the database sheet (registered with the window manager).
  cPaletteWindow* m_apPalette[kPaletteWindows] = {};
  cModelessDialog* m_lpGroupWnd = nullptr;
  cEditModeWindow* m_lpWorldMapWnd = nullptr;
  cPropSheet* m_lpDatabaseSheet = nullptr;
  // The settings windows (registered with the window manager through these pointers).
  cStageSettingSheet* m_lpStageSettingSheet = nullptr;
  cSystemSheet* m_lpSystemSheet = nullptr;
  cPrjOptionSheet* m_lpPrjOptionSheet = nullptr;

  // What the settings windows edit (the program's records) and the steps they call back.
  cSettingsContext SettingsContext();

 private:
  void MakeToolbar();
  void MakeStatusBar();
  // The map view canvas and the scroll ranges follow the window's size.
  void FitView();
  // The scroll position read back from the scroll bars.
  void ReadScroll();
  void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  void OnKeyDown(WPARAM key);
  void OnDestroy(HWND wnd);
  void PickRecord(int kind);
  // Shows (without activating it) or hides an owned window; nothing for one not made or
  // already as asked.
  static void ShowOwned(cDialog* window, bool show);

  // What the menu and the toolbar show (UpdateCommandStates), and the status bar.
  MainEditorFacts m_ShownFacts;
  bool m_bStatesShown = false;
  std::string m_strStatus;
  // The map view is to be drawn at its control's next paint.
  bool m_bMapDue = false;

  // ---- commands (main_editor_commands.cpp) ----
  // After a stage was opened, made or closed: the undo store made anew and the frame
  // asked to make this window anew.
  void AfterStageReplaced(int modified);
  void OpenStageCommand();
  void CloseStageCommand();
  void SaveCommand(int overwrite);
  void ClearCommand(int flags, const char* question);
  void ToggleVisible(int command);
  void LoadStagePaletteCommand();
  void OpenDatabase();
  void NewStageCommand();
  void BitmapToolCommand();

  // ---- the settings windows (main_editor_settings.cpp) ----
  // The stage settings, the system settings and the project options: the managed
  // windows hidden and disabled, the previous window of the kind deleted, a new one made.
  void OpenStageSettings();
  void OpenSystemSettings();
  void OpenProjectOptions();
  // The stage options and the edit options, run modally with the other windows disabled.
  void RunStageOptions();
  void RunEditOptions();
  // Deletes the settings windows (their ends call back into this editor).
  void DeleteSettingsWindows();
};
