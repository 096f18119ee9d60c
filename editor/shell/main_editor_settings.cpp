// The main editor's settings windows: the stage settings, the system settings and the
// project options (modeless sheets it keeps one of each), the stage options and the edit
// options (modal).
#include <new>

#include "base/error_box.h"
#include "editor/controls/mci_sound.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/editor_app.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/project_load.h"
#include "editor/shell/settings_opening.h"
#include "editor/shell/stage_settings_sheet.h"
#include "editor/shell/system_settings_sheet.h"
#include "editor/shell/window_openers.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/system_data.h"

namespace {

// Runs a made dialog modally with the other managed windows disabled, then deletes it.
void RunModal(cDialog* dialog) {
  if (!dialog) {
    OutOfMemory();
    return;
  }
  dialog->DoModal(4);
  delete dialog;
}

}  // namespace

cSettingsContext cMainEditor::SettingsContext() {
  cSettingsContext context;
  context.stage = &CurrentStage();
  context.editState = &StageEditState();
  context.editConfig = &EditConfig();
  context.options = &PrjOption();
  context.system = &SystemData();
  context.bgm = &EditorBgm();
  context.sound = &EditorSound();
  context.afterStageChange = [this] { RefreshAfterStageChange(); };
  context.afterDatabaseEdit = [this] { AfterDatabaseEdit(); };
  context.afterOptionsEdit = [this] { AfterOptionsEdit(); };
  context.openDataSheet = EditorOpeners().openDataSheet;
  return context;
}

void cMainEditor::OpenStageSettings() { OpenSettingsSheet(this, m_lpStageSettingSheet); }

void cMainEditor::OpenSystemSettings() { OpenSettingsSheet(this, m_lpSystemSheet); }

void cMainEditor::OpenProjectOptions() { OpenSettingsSheet(this, m_lpPrjOptionSheet); }

void cMainEditor::RunStageOptions() {
  RunModal(new (std::nothrow) cStageOptionDlg(this, m_lpWndManager, SettingsContext()));
}

void cMainEditor::RunEditOptions() {
  RunModal(new (std::nothrow) cEditOptionDlg(this, m_lpWndManager));
}

void cMainEditor::DeleteSettingsWindows() {
  delete m_lpStageSettingSheet;
  m_lpStageSettingSheet = nullptr;
  delete m_lpSystemSheet;
  m_lpSystemSheet = nullptr;
  delete m_lpPrjOptionSheet;
  m_lpPrjOptionSheet = nullptr;
}
