/*
 * Builds the stage settings sheet and its basic page. The page binds the stage's fields, the
 * editor's resize directions and its own size copy to controls through row tables. It keeps a
 * working copy of the background layers in a list with its own edit dialog, and refreshes the
 * memory report and hidden widths as the size and limit controls change. Applying copies the
 * controls into data and saves the editor configuration. It then plans the size change against
 * free memory and resizes through the stage's SetSize. The sheet creates the three pages in order,
 * and on apply runs the basic page's apply before the two advanced pages copy their controls.
 */
#include "editor/shell/stage_settings_sheet.h"

#include <windowsx.h>

#include <algorithm>
#include <new>

#include "base/bgm.h"
#include "base/error_box.h"
#include "base/platform.h"
#include "base/report.h"
#include "editor/controls/file_helpers.h"
#include "editor/controls/input_dialogs.h"
#include "editor/controls/value_helpers.h"
#include "editor/controls/window_extras.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/stage_settings_logic.h"
#include "editor/shell/stage_settings_rc.h"
#include "project/data_paths.h"
#include "project/database.h"
#include "project/edit_config.h"

namespace {

using B = cEdStageBase;

// The background list's commands: list type 1 with insert and delete (accelerator table
// 108, popup menu 115).
constexpr int kListType = 1;
// Passed to the list's SetCommands, together with the accelerator table and the menu, in
// BindControls.
constexpr int kListMode = 1;
constexpr int kListAccelTable = 108;
constexpr int kListMenu = 115;
// Upper bound on background layers, handed to the list binding.
constexpr int kMaxBackgrounds = 8;

// The scroll limits' value edits and their spins, by limit (left, right, top, bottom).
int32_t B::* const kLimitFlags[4] = {&B::m_bLimitLeft, &B::m_bLimitRight, &B::m_bLimitTop,
                                     &B::m_bLimitBottom};
// Indexed like kLimitFlags. kLimitRanges gives each value's minimum and maximum for its EditRow.
int32_t B::* const kLimitValues[4] = {&B::m_nLimitLeft, &B::m_nLimitRight, &B::m_nLimitTop,
                                      &B::m_nLimitBottom};
const int32_t kLimitRanges[4][2] = {{0, 492}, {19, 511}, {0, 497}, {14, 511}};

// Matches the four limit check boxes and the four value edits at even offsets from
// IDC_LIMIT_VALUE; the spins at odd offsets are left out. For example, 11216 (the right value
// edit) matches and 11215 does not.
bool IsLimitControl(int id) {
  return (id >= IDC_LIMIT_FLAG && id < IDC_LIMIT_FLAG + 4) ||
         (id >= IDC_LIMIT_VALUE && id < IDC_LIMIT_VALUE + 8 && (id - IDC_LIMIT_VALUE) % 2 == 0);
}

}  // namespace

// The music name list is built even without a stage. With no stage, m_Size stays 0 × 0 and the
// background list is left unbound. Otherwise the list edits m_vWorkBackgrounds as a working copy,
// against the stage's own vector.
cStageBasicPage::cStageBasicPage(const cSettingsContext& context) : m_Context(context) {
  MakeNameList(m_vBgmNames, Database().m_vBgm, "なし", 0, 3, 0);
  if (!m_Context.stage) return;
  cEdStage& stage = *m_Context.stage;
  m_Size.width = stage.m_nWidth;
  m_Size.height = stage.m_nHeight;
  m_Backgrounds.InitBinding(IDC_BACKGROUNDS, &stage.m_vBackground, &m_vWorkBackgrounds, nullptr,
                            BackgroundRowText, 1, 0, kMaxBackgrounds, 0, 0, 1, 1);
}

// The background dialog belongs to the page; OnPageDestroy deletes it as well.
cStageBasicPage::~cStageBasicPage() { SafeDelete(m_lpBackgroundDlg); }

std::vector<BindingRow<cEdStageBase>> cStageBasicPage::StageTable(
    const cEdStageBase& stage, const std::vector<std::string>* bgmNames) {
  // Rows are pushed in this order: the name, then each limit's check box and value edit (its spin
  // at the next id), then the remaining settings, then the ranking items.
  std::vector<BindingRow<B>> rows = {TextRow(IDC_STAGE_NAME, &B::m_strName, 30, 1)};
  for (int i = 0; i < 4; ++i) {
    rows.push_back(CheckRow(IDC_LIMIT_FLAG + i, kLimitFlags[i]));
    rows.push_back(EditRow(IDC_LIMIT_VALUE + 2 * i, kLimitValues[i], kLimitRanges[i][0],
                           kLimitRanges[i][1], IDC_LIMIT_VALUE + 2 * i + 1));
  }
  const std::vector<BindingRow<B>> settings = {
      ComboRow(IDC_SCROLL_MODE_X, &B::m_nScrollModeX, ScrollModeNames, 0),
      EditRow(IDC_AUTO_SCROLL_X, &B::m_nAutoScrollX, -480, 480, IDC_AUTO_SCROLL_X_SPIN),
      ComboRow(IDC_SCROLL_MODE_Y, &B::m_nScrollModeY, ScrollModeNames, 0),
      EditRow(IDC_AUTO_SCROLL_Y, &B::m_nAutoScrollY, -480, 480, IDC_AUTO_SCROLL_Y_SPIN),
      CheckRow(IDC_TIME_LIMIT_FLAG, &B::m_bTimeLimit),
      EditRow(IDC_TIME_LIMIT, &B::m_nTimeLimit, 1, 999, IDC_TIME_LIMIT_SPIN),
      EditRow(IDC_WARNING_TIME, &B::m_nWarningTime, 0, 999, IDC_WARNING_TIME_SPIN),
      EditRow(IDC_GRAVITY, &B::m_dGravity, 0.1, 1.0, IDC_GRAVITY_SPIN, 0.1),
      EditRow(IDC_PLAYER_IMMUNE, &B::m_nPlayerImmune, 0, 9999, IDC_PLAYER_IMMUNE_SPIN),
      EditRow(IDC_PLAYER_SAME_IMMUNE, &B::m_nPlayerSameImmune, 1, 9999,
              IDC_PLAYER_SAME_IMMUNE_SPIN),
      EditRow(IDC_ENEMY_IMMUNE, &B::m_nEnemyImmune, 0, 9999, IDC_ENEMY_IMMUNE_SPIN),
      EditRow(IDC_ENEMY_SAME_IMMUNE, &B::m_nEnemySameImmune, 1, 9999,
              IDC_ENEMY_SAME_IMMUNE_SPIN),
      CheckRow(IDC_SHOW_STATUS, &B::m_bShowStatus),
      ComboRow(IDC_STAGE_BGM, &B::m_nBgm, nullptr, 0, bgmNames),
      CheckRow(IDC_BGM_LOOP, &B::m_bBgmLoop),
      CheckRow(IDC_KEEP_BGM, &B::m_bKeepBgm),
      CheckRow(IDC_SKIP_DECIDE, &B::m_bSkipDecide),
      CheckRow(IDC_STOCK_IN, &B::m_bStockIn),
      CheckRow(IDC_STOCK_OUT, &B::m_bStockOut),
      CheckRow(IDC_SHOW_STAGE_IMAGE, &B::m_bShowStageImage),
      CheckRow(IDC_SHOW_READY, &B::m_bShowReady),
      CheckRow(IDC_SHOW_CLEAR, &B::m_bShowClear),
      CheckRow(IDC_SHOW_GAME_OVER, &B::m_bShowGameOver),
  };
  rows.insert(rows.end(), settings.begin(), settings.end());
  // Only as many ranking rows as both kRankItemCount and the stage's vector allow, so the lambda's
  // index is in range for the stage passed here.
  const int items = std::min<int>(kRankItemCount, static_cast<int>(stage.m_vnRanking.size()));
  for (int i = 0; i < items; ++i) {
    rows.push_back(CheckRowAt<B>(IDC_RANKING_ITEM + i,
                                 [i](B& st) -> int32_t& { return st.m_vnRanking[i]; }));
  }
  return rows;
}

std::vector<BindingRow<cEdEditConfig>> cStageBasicPage::ConfigTable() {
  return {
      ComboRow(IDC_WIDTH_DIRECTION, &cEdEditConfig::m_nWidthDirection, ResizeXNames, 0),
      ComboRow(IDC_HEIGHT_DIRECTION, &cEdEditConfig::m_nHeightDirection, ResizeYNames, 0),
  };
}

std::vector<BindingRow<StageSizeFields>> cStageBasicPage::SizeTable() {
  return {
      EditRow(IDC_STAGE_WIDTH, &StageSizeFields::width, 1, kMaxStageSize, IDC_STAGE_WIDTH_SPIN),
      EditRow(IDC_STAGE_HEIGHT, &StageSizeFields::height, 1, kMaxStageSize,
              IDC_STAGE_HEIGHT_SPIN),
  };
}

void cStageBasicPage::BindControls() {
  // Without a stage, no control is bound.
  if (!m_Context.stage) return;
  B& stage = *m_Context.stage;
  m_Bound.Bind(this, StageTable(stage, &m_vBgmNames), stage);
  // The resize direction combos are bound only when an editor configuration exists.
  if (m_Context.editConfig) m_Bound.Bind(this, ConfigTable(), *m_Context.editConfig);
  m_Bound.Bind(this, SizeTable(), m_Size);
  AttachControl(this, m_Backgrounds);
  m_Backgrounds.m_Ctrl.SetCommands(kListAccelTable, kListMenu, kListMode, kListType);
}

void cStageBasicPage::AfterFirstDisplay() {
  // Both readouts read shown control values, so they are filled only once the page has been
  // displayed.
  ShowMemoryReport();
  ShowHiddenWidths();
}

ControlStates cStageBasicPage::Rules(const ShownValue& shown, int) const {
  return StageBasicRules(shown);
}

LRESULT cStageBasicPage::MessageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  cList<cEdBackground>& list = m_Backgrounds.m_Ctrl;
  // A right click on the background list first selects the row under the cursor, so the popup's
  // commands act on that row. Returning TRUE keeps the base page from handling the message.
  if (message == WM_CONTEXTMENU && list.m_hWnd &&
      reinterpret_cast<HWND>(wParam) == list.m_hWnd) {
    POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    list.SelectAtPoint(screen);
    if (list.m_hPopup) TrackMenu(this, list.m_hPopup, screen);
    return TRUE;
  }
  return cSettingsPage::MessageProc(wnd, message, wParam, lParam);
}

void cStageBasicPage::OnPageCommand(int id, int code) {
  cList<cEdBackground>& list = m_Backgrounds.m_Ctrl;
  const WPARAM command = MAKEWPARAM(id, code);
  // List accelerator and menu commands are tried first; any command they take ends here.
  if (list.OnAccelCommand(command) || list.OnMenuCommand(command)) return;
  // Each edit in a size box (EN_UPDATE) refreshes the memory report before the value is applied.
  if ((id == IDC_STAGE_WIDTH || id == IDC_STAGE_HEIGHT) && code == EN_UPDATE) {
    ShowMemoryReport();
    return;
  }
  // Any notification from a limit box or value edit refreshes all four hidden widths.
  if (IsLimitControl(id)) {
    ShowHiddenWidths();
    return;
  }
  if (id == IDC_BACKGROUNDS && code == LBN_DBLCLK) {
    list.EditItem(m_lpBackgroundDlg, IDD_BACKGROUND, m_lpWndManager, 0, 1);
    return;
  }
  // The remaining commands act only on button clicks.
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_BGM_PLAY:
      PlayMusic();
      break;
    case IDC_BACKGROUND_INSERT:
      list.InsertByDlg(m_lpBackgroundDlg, IDD_BACKGROUND, m_lpWndManager, 0, 1);
      break;
    case IDC_BACKGROUND_EDIT:
      list.EditItem(m_lpBackgroundDlg, IDD_BACKGROUND, m_lpWndManager, 0, 1);
      break;
    case IDC_BACKGROUND_DELETE:
      list.Delete(-1, 0);
      break;
    default:
      break;
  }
}

void cStageBasicPage::OnApply() {
  cSettingsPage::OnApply();
  // Every apply of this page marks the stage as modified, whether or not a value changed.
  if (m_Context.editState) m_Context.editState->m_bStageModified = 1;
}

void cStageBasicPage::OnPageDestroy() {
  // Closing the page stops preview music and frees the background dialog, and only then calls the
  // context's after-change hook.
  if (m_Context.bgm) m_Context.bgm->Stop();
  SafeDelete(m_lpBackgroundDlg);
  if (m_Context.afterStageChange) m_Context.afterStageChange();
}

void cStageBasicPage::ShowMemoryReport() {
  // The method needs the page window, since it reads shown values, and a stage to compare against.
  if (!m_hWnd || !m_Context.stage) return;
  // The undo store is emptied before free memory is read, so its memory counts as free, as in
  // Apply before a resize.
  if (m_Context.editState) m_Context.editState->DropUndo();
  const cEdStage& stage = *m_Context.stage;
  const MemoryReport report =
      ComputeMemoryReport(Shown(IDC_STAGE_WIDTH), Shown(IDC_STAGE_HEIGHT), stage.m_nWidth,
                          stage.m_nHeight, GetFreeMemoryBytes());
  SetItemTextIfChanged(m_hWnd, IDC_MEMORY_REPORT, MemoryReportText(report).c_str());
  // The note has text only when the possible depth is below the stage's current undo depth.
  SetItemTextIfChanged(m_hWnd, IDC_DEPTH_NOTE,
                       DepthNoteText(stage.m_nUndoLevels, report.possibleDepth).c_str());
}

void cStageBasicPage::ShowHiddenWidths() {
  if (!m_hWnd) return;
  int limits[4];
  // The value edits sit at every second id from IDC_LIMIT_VALUE.
  for (int i = 0; i < 4; ++i) limits[i] = Shown(IDC_LIMIT_VALUE + 2 * i);
  const HiddenWidths hidden = ComputeHiddenWidths(
      Shown(IDC_STAGE_WIDTH), Shown(IDC_STAGE_HEIGHT), limits[0], limits[1], limits[2], limits[3]);
  const int blocks[4] = {hidden.left, hidden.right, hidden.top, hidden.bottom};
  for (int i = 0; i < 4; ++i) {
    SetItemTextIfChanged(m_hWnd, IDC_HIDDEN_WIDTH + i, HiddenWidthText(blocks[i]).c_str());
  }
}

void cStageBasicPage::PlayMusic() {
  const cVector<cEdBgm>& music = Database().m_vBgm;
  const int position = Shown(IDC_STAGE_BGM);
  // Position 0 and any index past the music list play nothing.
  if (position <= 0 || position >= static_cast<int>(music.size())) return;
  cBgm* bgm = m_Context.bgm;
  // Stops at the first failing step: a null player, a file that fails to load or a failed play all
  // give the same error box.
  if (!bgm || !bgm->SetFile(0, music[position].m_strPath.c_str()) ||
      !bgm->Play(0, 0, Shown(IDC_BGM_LOOP), 0, 1)) {
    ShowErrorF("読み込み失敗！");
  }
}

void cStageBasicPage::Apply() {
  ControlsToData();
  // The size-change directions just chosen persist.
  if (m_Context.editConfig) {
    // The configuration is saved before the size change, so the chosen directions persist even
    // when the resize is refused.
    SaveOrReport(m_hWnd, *m_Context.editConfig, g_szEditConfigPath, "エディターの設定");
  }
  if (!m_Context.stage) return;
  cEdStage& stage = *m_Context.stage;
  // The typed size, at least 20 × 15; the same size changes nothing more.
  SizePlan plan = PlanSizeChange(stage.m_nWidth, stage.m_nHeight, m_Size.width, m_Size.height, 0);
  // m_Size takes the clamped size, at least 20 × 15.
  m_Size.width = plan.width;
  m_Size.height = plan.height;
  if (plan.change == SizeChange::kUnchanged) return;
  // The undo store goes first, so that its memory counts as free.
  if (m_Context.editState) m_Context.editState->DropUndo();
  // The second pass measures real free memory after the drop. A growth whose two undo levels do
  // not fit is refused with an error, and the stage keeps its size.
  plan = PlanSizeChange(stage.m_nWidth, stage.m_nHeight, m_Size.width, m_Size.height,
                        GetFreeMemoryBytes());
  if (plan.change == SizeChange::kNoMemory) {
    ShowErrorF("メモリ不足により、サイズの変更に失敗しました！");
    return;
  }
  ResizeStage(plan.width, plan.height);
}

void cStageBasicPage::ResizeStage(int width, int height) {
  cEdStage& stage = *m_Context.stage;
  const cEdEditConfig* config = m_Context.editConfig;
  // A progress text window stays up while SetSize runs and is hidden before any error.
  ShowTextDlg(this, m_lpWndManager, "サイズを変更しています...", "ステージサイズの変更",
              kNoPosition, kNoPosition, 1);
  // Without an editor configuration, both directions are 0.
  const int resized = stage.SetSize(width, height, config ? config->m_nWidthDirection : 0,
                                    config ? config->m_nHeightDirection : 0);
  HideTextDlg();
  if (!resized) {
    ShowErrorF("サイズの変更に失敗しました！");
    // A failed SetSize closes the main window after the error box.
    PlatformDestroyWindow(hMainWnd);
  }
}

// ---- the sheet ----

int cStageSettingSheet::Create() {
  // Each page is allocated without throwing, and AddOwnedPage decides the outcome. The first
  // failure returns 0 before the sheet is created.
  m_lpBasic = new (std::nothrow) cStageBasicPage(m_Context);
  if (!AddOwnedPage(m_lpBasic, IDD_STAGE_BASIC, 1)) return 0;
  m_lpAdvanced = new (std::nothrow) cStageAdvancedPage(m_Context);
  if (!AddOwnedPage(m_lpAdvanced, IDD_STAGE_ADVANCED, 0)) return 0;
  m_lpAdvanced2 = new (std::nothrow) cStageAdvancedPage2(m_Context);
  if (!AddOwnedPage(m_lpAdvanced2, IDD_STAGE_ADVANCED2, 0)) return 0;
  return CreateSheet("ステージの設定");
}

void cStageSettingSheet::Apply() {
  // The basic page goes first, so its size change has happened before the advanced pages copy
  // their controls into the stage.
  if (m_lpBasic) m_lpBasic->Apply();
  if (m_lpAdvanced) m_lpAdvanced->ControlsToData();
  if (m_lpAdvanced2) m_lpAdvanced2->ControlsToData();
}
