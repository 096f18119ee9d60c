// The main editor's commands (menu 128, toolbar 124, accelerator table 105). A command of
// a window that this program does not have yet does nothing at all; a command that needs
// a stage does nothing without one.
#include <windows.h>

#include "base/report.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/bitmap_convert_dlg.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/layer_access.h"
#include "editor/shell/main_editor.h"
#include "editor/shell/main_editor_rc.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_files.h"
#include "editor/shell/window_openers.h"
#include "editor/shell/world_map_window.h"
#include "project/data_paths.h"
#include "project/stage.h"

namespace {

// Caption of the yes/no box that every clear command shows before it resets any layer.
const char kClearCaption[] = "データクリアの確認";

// True while the stage editing state's open flag is nonzero; it is the guard for every command
// that needs a stage.
bool StageOpen() { return StageEditState().m_bStageOpen != 0; }

}  // namespace

// The command id is the low word of wParam. Cases that break fall through to the repaint at the
// end. Stage open, stage close, stage palette load, the world map and unknown ids return early and
// skip that repaint. The result is 1 in every case.
int cMainEditor::OnCommand(WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  cStageEditState& state = StageEditState();
  cEdStage& stage = CurrentStage();
  switch (id) {
    case ID_STAGE_OPEN:
    case ID_STAGE_OPEN_KEY:
      OpenStageCommand();
      return 1;
    case ID_STAGE_CLOSE:
      CloseStageCommand();
      return 1;
    case ID_SAVE:
    case ID_SAVE_KEY:
      if (StageOpen()) SaveCommand(1);
      break;
    case ID_SAVE_AS:
      if (StageOpen()) SaveCommand(0);
      break;
    case ID_SAVE_COMMON:
      SaveCommonPalette(m_hWnd);
      break;
    case ID_UNDO:
    case ID_UNDO_KEY:
      WriteErrorLogF("Undo !!! LOWORD(wParam) = %d", id);
      if (!StageOpen()) break;
      // The palettes are redrawn and the stage is flagged modified after every undo. The flag is
      // set whatever Undo did, so an undo with nothing stored still marks the stage modified.
      state.Undo(stage);
      RedrawLayerPalettes();
      state.m_bStageModified = 1;
      break;
    case ID_REDO:
    case ID_REDO_KEY:
      if (!StageOpen()) break;
      state.Redo(stage);
      RedrawLayerPalettes();
      state.m_bStageModified = 1;
      break;
    case ID_LAYER_BLOCK:
    case ID_LAYER_BLOCK_BUTTON:
    case ID_LAYER_CHARA:
    case ID_LAYER_CHARA_BUTTON:
    case ID_LAYER_ITEM:
    case ID_LAYER_ITEM_BUTTON:
      if (!StageOpen()) break;
      // Each menu id and its toolbar button lead to the same layer. For example,
      // ID_LAYER_CHARA_BUTTON gives kLayerChara, and the two item ids fall to the last branch.
      state.ChooseLayer(id == ID_LAYER_BLOCK || id == ID_LAYER_BLOCK_BUTTON   ? kLayerBlock
                        : id == ID_LAYER_CHARA || id == ID_LAYER_CHARA_BUTTON ? kLayerChara
                                                                              : kLayerItem);
      if (m_hWnd) ::SetFocus(m_hWnd);
      break;
    case ID_CLEAR_ALL:
      ClearCommand(kUndoAll, "全ての配置データ（ブロック・キャラ・アイテム）をクリアしますか？");
      break;
    case ID_CLEAR_BLOCKS:
      ClearCommand(kUndoBlocks, "全てのブロックをクリアしますか？");
      break;
    case ID_CLEAR_CHARAS:
      ClearCommand(kUndoCharas, "全てのキャラをクリアしますか？");
      break;
    case ID_CLEAR_ITEMS:
      ClearCommand(kUndoItems, "全てのアイテムをクリアしますか？");
      break;
    case ID_VIEW_COMMON:
    case ID_VIEW_STAGE:
    case ID_VIEW_GROUP:
      ToggleVisible(id);
      break;
    case ID_STAGE_PALETTE_LOAD:
      LoadStagePaletteCommand();
      return 1;
    case ID_STAGE_PALETTE_SAVE:
      if (StageOpen()) SaveStagePaletteFile(m_hWnd);
      break;
    case ID_DATABASE:
      OpenDatabase();
      break;
    case ID_STAGE_NEW:
    case ID_STAGE_NEW_KEY:
      NewStageCommand();
      break;
    case ID_TEST_PLAY:
    case ID_TEST_PLAY_KEY:
    case ID_TEST_PLAY_BUTTON:
    case ID_TEST_PLAY_F5:
      if (StageOpen()) TestPlay(0);
      break;
    case ID_TEST_GAME:
    case ID_TEST_GAME_KEY:
    case ID_TEST_GAME_BUTTON:
      // Unlike ID_TEST_PLAY, the whole-game test runs without the StageOpen guard.
      TestPlay(1);
      break;
    case ID_BITMAP_TOOL:
      BitmapToolCommand();
      break;
    case ID_STAGE_SETTINGS:
      if (StageOpen()) OpenStageSettings();
      break;
    case ID_STAGE_OPTIONS:
      if (StageOpen()) RunStageOptions();
      break;
    case ID_EDIT_OPTIONS:
      RunEditOptions();
      break;
    case ID_SYSTEM:
      OpenSystemSettings();
      break;
    case ID_PROJECT_OPTIONS:
      OpenProjectOptions();
      break;
    case ID_WORLD_MAP:
      OpenWorldMapWindow(this, m_lpWndManager, m_lpWorldMapWnd);
      return 1;
    default:
      // Other ids name no command.
      return 1;
  }
  // Every command that breaks out of the switch repaints the map, whether or not it changed
  // anything.
  if (m_hWnd) OnPaint();
  return 1;
}

void cMainEditor::AfterStageReplaced(int modified) {
  cStageEditState& state = StageEditState();
  // The undo store is made anew for the stage that now stands. The WM_USER message with wParam 1
  // is only posted, so the frame deletes and remakes this editor after the current command
  // returns. The modified flag is set after the post and survives the reload.
  state.RemakeUndo(CurrentStage());
  ::PostMessageA(m_hParent, WM_USER, 1, 0);
  state.m_bStageModified = modified;
}

void cMainEditor::OpenStageCommand() {
  // The window may go (a failed load ends the editor): nothing of it is used afterwards.
  HWND self = m_hWnd;
  // Nothing happens when the user cancels the save question. The stage is replaced only when
  // OpenStage reports success.
  if (!AskSaveStage(self)) return;
  if (OpenStage(self)) AfterStageReplaced(0);
}

void cMainEditor::CloseStageCommand() {
  if (!StageOpen() || !AskSaveStage(m_hWnd)) return;
  SetWaitCursor();
  cStageEditState& state = StageEditState();
  // Closing leaves no stage: the open flag is cleared, the path is emptied and the stage is set to
  // its defaults. It then counts as unmodified.
  state.m_bStageOpen = 0;
  state.m_strStagePath.clear();
  CurrentStage().SetDefault();
  AfterStageReplaced(0);
  SetArrowCursor();
}

void cMainEditor::SaveCommand(int overwrite) {
  // The common palette is saved first, even when the stage save then fails. The modified flag is
  // cleared only on a successful stage save.
  SaveCommonPalette(m_hWnd);
  if (SaveStage(m_hWnd, overwrite)) StageEditState().m_bStageModified = 0;
  UpdateTitle();
}

void cMainEditor::ClearCommand(int flags, const char* question) {
  if (!StageOpen() || MesBox(m_hWnd, question, kClearCaption, MB_YESNO) != IDYES) return;
  cEdStage& stage = CurrentStage();
  // The snapshot of the flagged layers is taken before they are reset, so one undo restores the
  // whole clear.
  PushUndo(flags);
  ForEachFlaggedLayer(flags, [&](auto tag) {
    auto& layer = StageLayer(stage, tag);
    // Each record of each flagged layer is reset, and the layer keeps its size.
    ResetLayer(layer, static_cast<int>(layer.size()));
  });
  StageEditState().m_bStageModified = 1;
}

void cMainEditor::ToggleVisible(int command) {
  if (!StageOpen()) return;
  cEdEditConfig& config = EditConfig();
  const int layer = StageEditState().m_nEditLayer;
  if (command == ID_VIEW_GROUP) {
    // The group window's flag is toggled and saved. The window itself appears only while the
    // character layer is being edited.
    int& shown = config.m_aWndPos[cEdEditConfig::kCharaGroup].m_bShown;
    shown = !shown;
    config.Save(g_szEditConfigPath);
    UpdateCommandStates();
    if (layer == kLayerChara) ShowOwned(m_lpGroupWnd, shown != 0);
    return;
  }
  const bool stage = command == ID_VIEW_STAGE;
  // One command toggles the flag of that palette kind for all layers at once. For example,
  // ID_VIEW_STAGE flips the stage palette flag of the block, chara and item layers, but only the
  // current layer's window is shown or hidden.
  for (int kind = 0; kind < kLayerCount; ++kind) {
    int& shown = config.m_aWndPos[cEdEditConfig::kCommonBlockPalette + PaletteWindowOf(kind, stage)]
                     .m_bShown;
    shown = !shown;
  }
  config.Save(g_szEditConfigPath);
  UpdateCommandStates();
  // The range check keeps an unset edit layer from indexing m_apPalette.
  if (layer >= 0 && layer < kLayerCount) {
    const int index = PaletteWindowOf(layer, stage);
    ShowOwned(m_apPalette[index],
              config.m_aWndPos[cEdEditConfig::kCommonBlockPalette + index].m_bShown != 0);
  }
}

void cMainEditor::LoadStagePaletteCommand() {
  if (!StageOpen()) return;
  HWND self = m_hWnd;
  if (!AskSaveStage(self)) return;
  // A loaded stage palette counts as a change to the stage, so the stage is left flagged modified.
  if (LoadStagePaletteFile(self)) AfterStageReplaced(1);
}

void cMainEditor::NewStageCommand() {
  cNewStageDlg dialog(this, m_lpWndManager);
  if (dialog.DoModal(4)) AfterStageReplaced(0);
}

void cMainEditor::BitmapToolCommand() {
  cBitmapConvertDlg dialog(this, m_lpWndManager);
  dialog.DoModal(4);
}

void cMainEditor::OpenDatabase() {
  // Without a database opener the command does nothing at all.
  const auto open = EditorOpeners().openDatabaseSheet;
  if (!open) return;
  // Before a new sheet is made, the managed windows are hidden and disabled, and any earlier sheet
  // is deleted.
  ShowManagedWindows(m_lpWndManager, 0);
  EnableManagedWindows(m_lpWndManager, 0);
  delete m_lpDatabaseSheet;
  m_lpDatabaseSheet = nullptr;
  // When the opener succeeds, the sheet gives the windows back when it ends.
  if (open(this, m_lpWndManager, &m_lpDatabaseSheet)) return;
  // No sheet to give the windows back when it ends: they come back now.
  ShowLayerWindows();
  EnableManagedWindows(m_lpWndManager, 1);
}
