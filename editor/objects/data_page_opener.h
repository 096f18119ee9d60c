#pragma once
// The editor's opener of the block, character and item data windows, which the
// program's start-up puts into the shell's table of openers (the palette windows' edit
// command, the map's cell data and the project options' default buttons call it): the
// window of the kind is made for its owner, kept in the owner's slot, registered with the
// window manager through that slot and shown; when it closes the main editor's step after
// it runs (PickBlock, PickChara or PickItem).

#include <functional>

#include "base/error_box.h"
#include "editor/shell/window_openers.h"

void InstallDataSheetOpeners(cEditorOpeners& openers);

// The window of a kind (0 blocks, 1 characters, 2 items) for the record the editing
// state names, with the step that runs when it closes; kept in *slot and registered
// through it. Null when it could not be made.
cPropSheet* OpenDataSheetWith(int kind, cDialog* owner, cWndManager* manager, cPropSheet** slot,
                              std::function<void()> afterClose);

// Shows a window just made (null when making it ran out of memory: the out-of-memory
// box): kept in *slot, registered with the manager through it and created. Null, with
// the slot cleared and the window deleted, when it could not be shown.
template <class Sheet>
cPropSheet* ShowRegisteredSheet(Sheet* sheet, cWndManager* manager, cPropSheet** slot) {
  if (!sheet) {
    OutOfMemory();
    return nullptr;
  }
  *slot = sheet;
  manager->RegisterSheet<cPropSheet>(sheet, slot);
  if (!sheet->Create()) {
    delete sheet;
    *slot = nullptr;
    return nullptr;
  }
  return sheet;
}
