/*
 * Opens the block, character or item data window for a kind code and hands it to
 * ShowRegisteredSheet, which keeps it in the owner's slot, registers it through that slot and
 * creates it. The opener installed in the shell's table binds, as the close step, the main
 * editor's pick for the same kind; OpenDataSheetWith lets a caller pass its own close step
 * instead.
 */
#include "editor/objects/data_page_opener.h"

#include <new>
#include <utility>

#include "editor/objects/block_page.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/item_page.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"

namespace {

// Built with nothrow new, so a failed allocation reaches ShowRegisteredSheet as null and shows the
// out-of-memory box instead of throwing; the close step travels inside the services the sheet is
// constructed with.
template <class Sheet>
cPropSheet* Open(cDialog* owner, cWndManager* manager, cPropSheet** slot,
                 std::function<void()> afterClose) {
  DataSheetServices services;
  services.afterClose = std::move(afterClose);
  return ShowRegisteredSheet(new (std::nothrow) Sheet(owner, manager, std::move(services)),
                             manager, slot);
}

// The main editor's step after the window of the kind.
void AfterDataSheet(int kind) {
  cMainEditor* editor = EditorApp().m_lpMainEditor;
  if (!editor) return;
  switch (kind) {
    case 0:
      editor->PickBlock();
      break;
    case 1:
      editor->PickChara();
      break;
    // Any kind other than 0 and 1 picks items, though only kind 2 ever opens a window.
    default:
      editor->PickItem();
      break;
  }
}

cPropSheet* OpenDataSheet(int kind, cDialog* owner, cWndManager* manager, cPropSheet** slot) {
  // The lambda captures kind by value, so the close step still knows the kind after this call
  // returns.
  return OpenDataSheetWith(kind, owner, manager, slot, [kind] { AfterDataSheet(kind); });
}

}  // namespace

cPropSheet* OpenDataSheetWith(int kind, cDialog* owner, cWndManager* manager, cPropSheet** slot,
                              std::function<void()> afterClose) {
  switch (kind) {
    case 0:
      return Open<cBlockDataSheet>(owner, manager, slot, std::move(afterClose));
    case 1:
      return Open<cCharaDataSheet>(owner, manager, slot, std::move(afterClose));
    case 2:
      return Open<cItemDataSheet>(owner, manager, slot, std::move(afterClose));
    // An unknown kind opens nothing and returns null without the out-of-memory box.
    default:
      return nullptr;
  }
}

void InstallDataSheetOpeners(cEditorOpeners& openers) { openers.openDataSheet = &OpenDataSheet; }
