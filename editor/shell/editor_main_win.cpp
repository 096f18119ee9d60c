// Editor.exe's entry point. The openers of the later folders' windows are filled here
// (window_openers.h) before the editor starts.
#include <windows.h>

#include "editor/flow/command_dialog.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/item_effect_dialog.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/flow/status_op_lines.h"
#include "editor/objects/chara_group_dlg.h"
#include "editor/objects/data_move_dlg.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/database_opener.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  cEditorOpeners& openers = EditorOpeners();
  InstallDatabaseOpeners(openers);
  InstallDataSheetOpeners(openers);
  openers.newDataMoveDialog = NewDataMoveDialog;
  openers.newGroupWindow = NewCharaGroupWindow;
  openers.newConditionDialog = NewConditionDialog;
  openers.newKeyConditionDialog = NewKeyConditionDialog;
  openers.newCommandDialog = NewCommandDialog;
  openers.commandLineText = CommandLineText;
  openers.newItemEffectDialog = NewItemEffectDialog;
  openers.effectLineText = EffectLineText;
  // The command lines of every list name the common variables, not only in the command dialog.
  StatusLineVariableLists().common = &CommonVariableNames();
  return RunEditor(instance);
}
