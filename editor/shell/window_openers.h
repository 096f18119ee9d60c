#pragma once
// The openers of the windows that later folders build (the database and object editors):
// a table that the program's start-up fills and the shell calls, so that the shell never
// includes those folders. The shell owns what it opens as base types: a property sheet
// through a cPropSheet* slot that is registered with the window manager
// (cWndManager::RegisterSheet), which deletes a sheet the author closed and clears the
// slot; a dialog as a cDialog*. An empty entry makes the command that would open the
// window do nothing at all (no window hidden or disabled).

#include <string>

#include "base/checked.h"
#include "base/window.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/modeless.h"
#include "editor/controls/prop_sheet.h"
#include "project/block.h"
#include "project/chara.h"
#include "project/command.h"
#include "project/item.h"

// The palette list a data-move dialog works on: the list of the kind (0 blocks,
// 1 characters, 2 items) of the common palette (stage 0) or the stage palette (1), and
// where the dialog opens.
struct DataMoveTarget {
  int stage = 0;
  int kind = 0;
  cVector<cEdBlock>* blocks = nullptr;
  cVector<cEdChara>* charas = nullptr;
  cVector<cEdItem>* items = nullptr;
  int x = 0;
  int y = 0;
};

struct cEditorOpeners {
  // The block (0), character (1) or item (2) data sheet of the record that the editing
  // state's edited-record pointer of that kind names (its edit source says where the
  // record lives): made for the owner, kept in *slot, registered with the manager through
  // the slot and shown. Null when it could not be made.
  cPropSheet* (*openDataSheet)(int kind, cDialog* owner, cWndManager* manager,
                               cPropSheet** slot) = nullptr;
  // The database sheet, the same way.
  cPropSheet* (*openDatabaseSheet)(cDialog* owner, cWndManager* manager,
                                   cPropSheet** slot) = nullptr;
  // Whether the open database sheet shows an animated preview: the editor's idle pass
  // then runs at 60 passes a second and lets the sheet's current page draw it (its
  // OnIdle, through cPropSheet::IdleActivePage).
  bool (*showsAnimatedPreview)(cPropSheet* sheet) = nullptr;
  // The data-move dialog for a palette list, made but not run: its opener runs it
  // modally (cDialog::DoModal with 4) and deletes it.
  cDialog* (*newDataMoveDialog)(cDialog* parent, cWndManager* manager,
                                const DataMoveTarget& target) = nullptr;
  // The character group window, made but not created: the main editor creates it
  // modelessly with the palette windows and shows it on the character layer.
  cModelessDialog* (*newGroupWindow)(cDialog* owner, cWndManager* manager) = nullptr;
  // The row editor of a condition list (the condition dialog over the row's condition),
  // made but not run: the lists run it through cList::InsertByDlg and cList::EditItem.
  ItemDialogFactory newConditionDialog = nullptr;
  // The row editors of a flow's key-condition list (the key-condition dialog) and of the
  // command lists (the command dialog, which opens the command's page), the same way.
  ItemDialogFactory newKeyConditionDialog = nullptr;
  ItemDialogFactory newCommandDialog = nullptr;
  // The line a command list shows for a command (its type's line function).
  std::string (*commandLineText)(const cEdCommand& command) = nullptr;
  // The row editor of an item's effect list (the item-effect dialog, which opens the
  // page of the row's kind), and the line that list shows for a command (the line
  // function of the item numbering by its stored type).
  ItemDialogFactory newItemEffectDialog = nullptr;
  std::string (*effectLineText)(const cEdCommand& command) = nullptr;
};

// The editor's openers (all empty until the start-up fills them).
cEditorOpeners& EditorOpeners();
