#pragma once
// What stage editing does to the editor's windows on the way. The editing state, the map
// operations and the stage files act on records only and tell the windows through this
// listener: the main editor window installs its own (cStageEditState::SetListener) and
// keeps its menus, toolbar, palette windows and map view in step; without one nothing is
// shown. Every operation has an empty default, so a listener overrides what it shows.

class cMapView;

class cStageEditListener {
 public:
  virtual ~cStageEditListener() = default;

  // The edit layer became layer: the layer menu and buttons, and the windows of that
  // layer shown (the palettes of the other layers hidden).
  virtual void OnLayerChanged(int layer) { (void)layer; }
  // The stage and common palette windows of the layer check the pen of the tool.
  virtual void OnPaletteTool(int layer, int tool) {
    (void)layer;
    (void)tool;
  }
  // The undo or redo history changed: the undo and redo menu items and buttons.
  virtual void OnUndoChanged() {}
  // The palette windows of the current layer are repainted (their picks and frames).
  virtual void RedrawLayerPalettes() {}
  // The map view is drawn again.
  virtual void RepaintMap() {}
  // A mouse press on the map gives the focus to the main editor window.
  virtual void FocusMapWindow() {}
  // Opens the data sheet of the map cell that the state's edited-record pointer of the
  // layer names (the editor's other windows disabled meanwhile).
  virtual void OpenCellSheet(int layer) { (void)layer; }
  // The status bar's text (the mouse cell).
  virtual void SetStatusText(const char* text) { (void)text; }
  // One step of the view's scroll bars toward a drag point outside the view (pixels of
  // the view); the new scroll position goes into the view.
  virtual void AutoScroll(int x, int y, cMapView& view) {
    (void)x;
    (void)y;
    (void)view;
  }
  // The notice shown while a stage or palette file is read or written.
  virtual void ShowProgress(const char* text, const char* title) {
    (void)text;
    (void)title;
  }
  virtual void HideProgress() {}
  // The main editor's title follows the stage path.
  virtual void UpdateTitle() {}
};
