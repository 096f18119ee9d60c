#pragma once
// What the main editor's menu and toolbar show, as plain functions of the facts they
// depend on: whether a stage is open, the undo and redo counts, the edit layer and the
// visible flags of the palette windows and the group window.
//
// Menu: the items that need no stage are always enabled, those that act on the stage only
// with one open; undo and redo only with a step to take; the current layer's item is
// checked; the view items follow the common block palette's, the stage block palette's
// and the group window's visible flags. Toolbar: new, open and the whole-game test always;
// save, the layer buttons and the stage test with a stage; undo and redo as in the menu;
// the current layer's button checked.

#include <vector>

struct MainEditorFacts {
  bool stageOpen = false;
  int undoCount = 0;
  int redoCount = 0;
  int layer = 0;
  bool commonPaletteShown = false;
  bool stagePaletteShown = false;
  bool groupShown = false;
  bool operator==(const MainEditorFacts& other) const {
    return stageOpen == other.stageOpen && undoCount == other.undoCount &&
           redoCount == other.redoCount && layer == other.layer &&
           commonPaletteShown == other.commonPaletteShown &&
           stagePaletteShown == other.stagePaletteShown && groupShown == other.groupShown;
  }
  bool operator!=(const MainEditorFacts& other) const { return !(*this == other); }
};

struct CommandState {
  int id;
  bool enabled;
  bool checked;
};

// The menu items the editor sets (an item not listed keeps the menu resource's state).
std::vector<CommandState> MenuStates(const MainEditorFacts& facts);
// Every button of toolbar 124 but the separators.
std::vector<CommandState> ToolbarStates(const MainEditorFacts& facts);

// The keys of accelerator table 105 that the main editor runs wherever they are pressed:
// the palette windows and the group window hand them on.
bool IsMainEditorKeyCommand(int id);
