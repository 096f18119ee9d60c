/*
 * Turns a MainEditorFacts snapshot into lists of menu and toolbar states. Each entry is an id with
 * its enabled and checked flags, and the caller applies the lists to the menu and toolbar.
 * IsMainEditorKeyCommand picks out the accelerator ids that the main editor handles wherever they
 * are pressed.
 */
#include "editor/shell/command_states.h"

#include "editor/shell/main_editor_rc.h"

namespace {

// Items enabled whether or not a stage is open.
const int kAlwaysEnabled[] = {ID_STAGE_NEW,  ID_STAGE_OPEN, ID_SAVE_COMMON,       ID_DATABASE,
                              ID_WORLD_MAP,  ID_SYSTEM,     ID_PROJECT_OPTIONS,  ID_TEST_GAME,
                              ID_UNNAMED,    ID_BITMAP_TOOL};
// Items enabled only with an open stage.
const int kWithStage[] = {ID_STAGE_CLOSE,        ID_SAVE_AS,           ID_SAVE,
                          ID_UNDO,               ID_REDO,              ID_LAYER_BLOCK,
                          ID_LAYER_CHARA,        ID_LAYER_ITEM,        ID_CLEAR_BLOCKS,
                          ID_CLEAR_CHARAS,       ID_CLEAR_ITEMS,       ID_STAGE_SETTINGS,
                          ID_STAGE_PALETTE_LOAD, ID_STAGE_PALETTE_SAVE, ID_STAGE_OPTIONS,
                          ID_TEST_PLAY};

}  // namespace

std::vector<CommandState> MenuStates(const MainEditorFacts& facts) {
  std::vector<CommandState> states;
  // The stage-free items are always enabled and never checked.
  for (int id : kAlwaysEnabled) states.push_back({id, true, false});
  const int layerItems[] = {ID_LAYER_BLOCK, ID_LAYER_CHARA, ID_LAYER_ITEM};
  for (int id : kWithStage) {
    bool enabled = facts.stageOpen;
    bool checked = false;
    // Undo and redo replace the stage-open rule with their counts alone. For example, with
    // undoCount 2 and no stage open, undo is still enabled.
    if (id == ID_UNDO) enabled = facts.undoCount > 0;
    if (id == ID_REDO) enabled = facts.redoCount > 0;
    // A layer item is checked when its position matches facts.layer, even with no stage open. The
    // toolbar, by contrast, checks a layer button only with a stage open.
    for (int layer = 0; layer < 3; ++layer) {
      if (id == layerItems[layer]) checked = facts.layer == layer;
    }
    states.push_back({id, enabled, checked});
  }
  // The view items are always enabled, and each one's check mark mirrors its window's visible
  // flag.
  states.push_back({ID_VIEW_COMMON, true, facts.commonPaletteShown});
  states.push_back({ID_VIEW_STAGE, true, facts.stagePaletteShown});
  states.push_back({ID_VIEW_GROUP, true, facts.groupShown});
  return states;
}

std::vector<CommandState> ToolbarStates(const MainEditorFacts& facts) {
  const bool stage = facts.stageOpen;
  // Example: with stageOpen false and layer 0, the block-layer button is disabled and unchecked.
  return {
      {ID_STAGE_NEW, true, false},
      {ID_STAGE_OPEN, true, false},
      {ID_SAVE, stage, false},
      {ID_UNDO, facts.undoCount > 0, false},
      {ID_REDO, facts.redoCount > 0, false},
      {ID_LAYER_BLOCK_BUTTON, stage, stage && facts.layer == 0},
      {ID_LAYER_CHARA_BUTTON, stage, stage && facts.layer == 1},
      {ID_LAYER_ITEM_BUTTON, stage, stage && facts.layer == 2},
      {ID_TEST_PLAY_BUTTON, stage, false},
      {ID_TEST_GAME_BUTTON, true, false},
  };
}

// Only these seven key ids return true; every other id returns false.
bool IsMainEditorKeyCommand(int id) {
  switch (id) {
    case ID_STAGE_NEW_KEY:
    case ID_STAGE_OPEN_KEY:
    case ID_SAVE_KEY:
    case ID_TEST_PLAY_KEY:
    case ID_REDO_KEY:
    case ID_UNDO_KEY:
    case ID_TEST_GAME_KEY:
      return true;
    default:
      return false;
  }
}
