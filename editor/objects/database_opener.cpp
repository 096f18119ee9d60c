/*
 * Connects the database window to the shell's opener table. One entry makes the window for the
 * main editor and wires it to the editor's music, the editor's after-edit step and the
 * character-exclusive picture slots. The other entry tells whether the open window needs the fast
 * idle pass.
 */
#include "editor/objects/database_opener.h"

#include <new>

#include "editor/objects/data_page_opener.h"
#include "editor/objects/database_sheet.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/picture_slots.h"
#include "editor/shell/project_load.h"

namespace {

// The owner is the main editor, which the window gives back the editor after it ended.
cPropSheet* OpenDatabaseSheet(cDialog* owner, cWndManager* manager, cPropSheet** slot) {
  DatabaseSheetServices services;
  services.music = &EditorBgm();
  // The owner is taken to be the main editor. A null owner makes the after-edit step do nothing.
  auto* editor = static_cast<cMainEditor*>(owner);
  services.afterEdit = [editor] {
    if (editor) editor->AfterDatabaseEdit();
  };
  services.loadCharaExc = &LoadCharaExcBitmaps;
  services.charaExcSurfaces = &PictureSlots().m_vCharaExc;
  return ShowRegisteredSheet(new (std::nothrow) cDatabaseSheet(owner, manager, services), manager,
                             slot);
}

// The sheet in the slot is taken to be a cDatabaseSheet. A null sheet reports no animated preview.
bool ShowsAnimatedPreview(cPropSheet* sheet) {
  return sheet && static_cast<cDatabaseSheet*>(sheet)->ShowsAnimatedPreview();
}

}  // namespace

void InstallDatabaseOpeners(cEditorOpeners& openers) {
  openers.openDatabaseSheet = &OpenDatabaseSheet;
  openers.showsAnimatedPreview = &ShowsAnimatedPreview;
}
