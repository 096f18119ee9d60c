#pragma once
// A palette window as the main editor keeps it: one of six, the common and the stage
// palette of each layer, in the order of the editor's window placements (common blocks,
// stage blocks, common characters, stage characters, common items, stage items). The
// palette windows derive from it. The main editor shows, hides and repaints them by the
// edit layer; the editor's idle pass repaints them and runs the data sheet each has open;
// the map opens a cell's data sheet in the slot of the stage palette window of the layer.

#include "editor/controls/modeless.h"
#include "editor/controls/prop_sheet.h"

enum PaletteWindowIndex : int {
  kCommonBlockPalette,
  kStageBlockPalette,
  kCommonCharaPalette,
  kStageCharaPalette,
  kCommonItemPalette,
  kStageItemPalette,
  kPaletteWindows
};

// The palette window of a layer (0 blocks, 1 characters, 2 items), common or stage.
inline int PaletteWindowOf(int layer, bool stage) { return 2 * layer + (stage ? 1 : 0); }

class cPaletteWindow : public cModelessDialog {
 public:
  cPaletteWindow(int stage, int kind) : m_bStage(stage), m_nKind(kind) {}
  // The data sheets it opened go with it.
  ~cPaletteWindow() override;

  // The pen buttons of the toolbar show the tool.
  virtual void CheckPenButton(int tool) { (void)tool; }
  // The scroll range follows the number of entries.
  virtual void UpdateScroll() {}

  int m_bStage = 0;  // 0 common palette, 1 stage palette
  int m_nKind = 0;   // 0 blocks, 1 characters, 2 items
  // The data sheets opened from this window, one per kind: owned here and registered
  // with the window manager through these slots (the manager deletes a sheet the author
  // closed and clears its slot).
  cPropSheet* m_apSheet[3] = {};
};
