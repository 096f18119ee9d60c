#pragma once
// How the main editor opens one of its modeless settings sheets (the stage settings, the
// system settings, the project options): the previous sheet of the kind is deleted, the
// managed windows are hidden and disabled while the sheet is open (its end gives them
// back through the main editor's step in its context), and the new sheet is registered
// with the window manager through the slot.
//
// A sheet that cannot be made gives the windows back at once: the main editor and the
// palettes of its layer shown, every managed window enabled, and the slot left empty.
// One that cannot even be allocated then shows the out-of-memory box.

#include <new>

#include "base/error_box.h"
#include "base/window.h"
#include "editor/shell/main_editor.h"

template <class Sheet>
void OpenSettingsSheet(cMainEditor* editor, Sheet*& slot) {
  delete slot;
  slot = nullptr;
  cWndManager* manager = editor->m_lpWndManager;
  ShowManagedWindows(manager, 0);
  EnableManagedWindows(manager, 0);
  Sheet* sheet = new (std::nothrow) Sheet(editor, manager, editor->SettingsContext());
  const bool allocated = sheet != nullptr;
  if (!allocated || !sheet->Create()) {
    delete sheet;
    editor->ShowLayerWindows();
    EnableManagedWindows(manager, 1);
    if (!allocated) OutOfMemory();
    return;
  }
  slot = sheet;
  if (manager) manager->RegisterSheet(slot, &slot);
}
