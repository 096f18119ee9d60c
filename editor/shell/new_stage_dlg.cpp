/*
 * Builds a new stage from the settings of the new-stage dialog and puts it in place of the open
 * one. The dialog binds its three controls to fields of the edit configuration, so ControlsToData
 * writes the template path, palette choice and palette file that MakeNewStage then reads.
 * MakeNewStage starts from the template stage or from defaults, replaces the palettes as the
 * choice says, validates, drops the undo history and assigns the result to the current stage. A
 * failure before the assignment leaves the open stage as it was and returns 0 with the progress
 * box hidden.
 */
#include "editor/shell/new_stage_dlg.h"

#include "base/error_box.h"
#include "base/file_dialog.h"
#include "base/paths.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/palette_ops.h"
#include "editor/shell/project_load.h"
#include "project/data_paths.h"
#include "project/helpers.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "project/stage_file.h"

namespace {

const char* const kPaletteModeNames[] = {"上記ステージのパレットをそのまま使用", "データなし",
                                         "コモンパレットをコピー",
                                         "ステージパレットファイルからコピー", ""};

// Each filter is a description and pattern pair separated by a null, and the literal's own
// terminating null supplies the double null that ends the list.
const char kStageFilter[] = "StageFile ( *.stgx_* )\0*.stgx_*\0";
const char kPaletteFilter[] = "PaletteFile ( *.pltx )\0*.pltx\0";

// A list of the stage palette made a copy of the common palette's list: entry 0 empty,
// every other entry linked to the common entry of its index by the project's defaults
// for stage palette entries.
template <class Record, class Link>
void CopyCommonList(cVector<Record>& list, const cVector<Record>& common, int kind, Link link) {
  // Entry 0 is reset to its default so index 0 stays empty. Each other entry is linked to the
  // common entry of the same index; for example, stage entry 3 uses source index 3 with the kind's
  // source and inherit options.
  list = common;
  if (!list.empty()) list[0].SetDefault();
  const cEdPrjOption& options = PrjOption();
  for (int i = 1; i < static_cast<int>(list.size()); ++i) {
    link(list[i], static_cast<int8_t>(options.m_anStageSource[kind]), static_cast<int16_t>(i),
         options.m_abbStageInherit[kind]);
  }
}

template <class Record>
void EmptyList(cVector<Record>& list) {
  // One default record is kept, so index 0 exists in an emptied list.
  list.clear();
  list.push_back(Record());
}

bool FileExists(const std::string& path) {
  return !path.empty() && ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool ConfirmNewStage(HWND owner) {
  // With no stage open there is nothing to discard, so no question is asked.
  if (!StageEditState().m_bStageOpen) return true;
  return MesBox(owner, "現在のステージは破棄されます。\n新規作成しますか？\n", "新規作成の確認",
                MB_YESNO) == IDYES;
}

int MakeNewStage(HWND) {
  cStageEditState& state = StageEditState();
  cEdEditConfig& config = EditConfig();
  cStageEditListener& listener = state.Listener();
  listener.ShowProgress("ステージを作成しています...", "ステージの新規作成");
  // Every failure path hides the progress box before the error box and returns 0.
  auto fail = [&](const char* format, const std::string& path) {
    listener.HideProgress();
    ShowErrorF(format, path.c_str());
    return 0;
  };
  const int mode = config.m_nPaletteChoice;
  // The palette file is checked before anything is loaded, so a missing file costs no template
  // load.
  if (mode == kPaletteFromFile && !FileExists(config.m_strPaletteFile)) {
    return fail("ステージパレットファイル %s が見つかりません！", config.m_strPaletteFile);
  }
  // The new stage is made apart and replaces the open one once it is whole.
  cEdStage made;
  if (!config.m_strTemplateStage.empty()) {
    if (!LoadFrom(made, config.m_strTemplateStage.c_str(), "stgx")) {
      return fail("ステージファイル %s が見つかりません！", config.m_strTemplateStage);
    }
  } else {
    made.SetDefault();
    made.Validate();
  }
  switch (mode) {
    case kEmptyPalette:
      EmptyList(made.m_vPaletteBlock);
      EmptyList(made.m_vPaletteChara);
      EmptyList(made.m_vPaletteItem);
      break;
    case kCommonPaletteCopy: {
      const cEdCommonPalette& common = CommonPalette();
      CopyCommonList(made.m_vPaletteBlock, common.m_vBlock, kKindBlock, SetBlockInheritSource);
      CopyCommonList(made.m_vPaletteChara, common.m_vChara, kKindChara, SetCharaInheritSource);
      CopyCommonList(made.m_vPaletteItem, common.m_vItem, kKindItem, SetItemInheritSource);
      break;
    }
    case kPaletteFromFile:
      // A failed palette load reports through ShowLoadError instead of the fail helper's formatted
      // message.
      if (!LoadStagePalette(made, config.m_strPaletteFile.c_str(), 0)) {
        listener.HideProgress();
        ShowLoadError(config.m_strPaletteFile.c_str());
        return 0;
      }
      break;
    // Any other choice keeps the palettes that the template or the defaults gave.
    default:
      break;
  }
  // The stage is validated again because the palette lists may have changed since the first pass.
  made.Validate();
  // The undo snapshots belong to the old stage, so they are dropped before the new one is
  // assigned.
  state.DropUndo();
  CurrentStage().Assign(made, false);
  state.m_bStageOpen = 1;
  // The new stage has no file yet, so its path is cleared.
  state.m_strStagePath.clear();
  // The configuration is saved only on success, keeping the choices for the next time.
  config.Save(g_szEditConfigPath);
  listener.HideProgress();
  return 1;
}

cNewStageDlg::cNewStageDlg(cDialog* owner, cWndManager* manager) {
  cEdEditConfig& config = EditConfig();
  m_Template.InitBinding(kIdTemplatePath, &config.m_strTemplateStage, MAX_PATH, 0);
  m_Mode.InitBinding(kIdPaletteMode, &config.m_nPaletteChoice, kPaletteModeNames, 0);
  m_PaletteFile.InitBinding(kIdPaletteFile, &config.m_strPaletteFile, MAX_PATH, 0);
  Setup(kNewStageTemplate, owner, manager, PromptPlace(), nullptr);
}

void cNewStageDlg::AttachPrompt() {
  AttachControl(this, m_Template);
  AttachControl(this, m_Mode);
  AttachControl(this, m_PaletteFile);
  // The enable rule runs after Refresh, so the palette-file controls match the loaded choice.
  Refresh();
  ApplyEnableRule();
}

void cNewStageDlg::ApplyEnableRule() {
  // The palette file edit and its browse button are enabled only for the from-file choice.
  const bool file = m_Mode.m_Ctrl.GetData() == kPaletteFromFile;
  m_PaletteFile.m_Ctrl.Enable(file);
  if (HWND browse = ::GetDlgItem(m_hWnd, kIdPaletteBrowse)) ::EnableWindow(browse, file);
}

void cNewStageDlg::Browse(int editId, const char* folder, const char* title, const char* filter,
                          const char* extension) {
  char path[MAX_PATH] = "";
  if (!OpenFileDialog(m_hWnd, path, sizeof path, folder, title, filter, extension, 0, nullptr)) {
    return;
  }
  // When the dialog is cancelled or the path cannot be made relative, the edit field keeps its
  // text.
  if (!MakeRelativePath(path)) return;
  ::SetDlgItemTextA(m_hWnd, editId, path);
}

int cNewStageDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Bound controls get the command first; after the switch, ApplyEnableRule reruns for every
  // command that did not close the dialog, so a mode change updates the enables.
  DispatchCommand(wParam, lParam);
  const int id = LOWORD(wParam);
  const bool clicked = HIWORD(wParam) == BN_CLICKED;
  switch (id) {
    case kIdTemplateBrowse:
      if (clicked) {
        Browse(kIdTemplatePath, "data\\stgx\\", "ステージの選択", kStageFilter, "stgx_*");
      }
      break;
    case kIdPaletteBrowse:
      if (clicked) {
        Browse(kIdPaletteFile, "data\\pltx\\", "ステージパレットの選択", kPaletteFilter, "pltx");
      }
      break;
    case kIdOk:
      // Declining the confirmation closes the dialog with 0; it does not return to the settings.
      if (!ConfirmNewStage(m_hWnd)) {
        End(0);
        return 1;
      }
      // The controls are written to the configuration first because MakeNewStage reads its
      // settings from there.
      ControlsToData();
      End(MakeNewStage(m_hWnd) ? IDOK : 0);
      return 1;
    case kIdCancel:
    case IDCANCEL:
      End(0);
      return 1;
    default:
      break;
  }
  if (m_bInitialised) ApplyEnableRule();
  return 1;
}
