/*
 * Carries out the pages and dialogs of the project options. Each page binds its controls to the
 * project record through binding rows; the sheet's Apply moves every page's controls into that
 * record and saves it. The inheritance page builds its rows from member-pointer tables and from
 * kInheritCheckIds, which must list the boxes in exactly the order Table walks the flags. The
 * stage options dialog binds to the open stage and, on OK, checks an undo-depth change against
 * free memory before rebuilding the undo store.
 */
#include "editor/shell/options_sheet.h"

#include <new>

#include "base/error_box.h"
#include "base/platform.h"
#include "base/report.h"
#include "editor/controls/file_helpers.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/options_rc.h"
#include "editor/shell/stage_settings_logic.h"
#include "editor/shell/undo_store.h"
#include "project/data_paths.h"
#include "project/prj_option.h"
#include "project/stage.h"

// The columns hold 11 ids for blocks, 37 for characters and 13 for items, three columns each, 183
// in all. Table takes kInheritFlagCount[kind] ids per column, so those counts decide which id each
// flag gets; the −1 at index 183 is checked in BindControls.
const int kInheritCheckIds[184] = {
    // blocks, ステージ
    1257, 1258, 1259, 1260, 1261, 1262, 1263, 1264, 1265, 11301,
    1366,
    // blocks, コモン→配置
    1307, 1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, 1328,
    1367,
    // blocks, ステージ→配置
    1188, 1189, 1190, 1191, 1192, 1193, 1194, 1195, 1196, 11300,
    1365,
    // characters, ステージ
    1268, 1269, 1270, 1271, 1272, 1273, 1274, 1275, 1276, 1277,
    1278, 1279, 1280, 1281, 1282, 1283, 1284, 1285, 1286, 1287,
    1288, 1289, 1290, 1291, 1292, 1293, 1294, 1295, 1296, 1297,
    1298, 1299, 1301, 1303, 1369, 1371, 1375,
    // characters, コモン→配置
    1330, 1331, 1332, 1333, 1334, 1335, 1336, 1337, 1338, 1339,
    1340, 1341, 1342, 1343, 1344, 1345, 1346, 1347, 1348, 1349,
    1316, 1317, 1318, 1319, 1320, 1321, 1322, 1323, 1324, 1325,
    1326, 1327, 1329, 1370, 1373, 1374, 1376,
    // characters, ステージ→配置
    1197, 1198, 1199, 1200, 1201, 1202, 1203, 1204, 1205, 1206,
    1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214, 1215, 1216,
    1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226,
    1227, 1228, 1300, 1302, 1368, 1372, 1377,
    // items, ステージ
    1229, 1243, 1244, 1245, 1246, 1247, 1248, 1249, 1250, 1251,
    1252, 1253, 1363,
    // items, コモン→配置
    1350, 1351, 1352, 1353, 1354, 1355, 1356, 1357, 1358, 1359,
    1360, 1361, 1364,
    // items, ステージ→配置
    1242, 1231, 1232, 1233, 1234, 1235, 1236, 1237, 1238, 1239,
    1240, 1241, 1362,
    -1,
};

namespace {

// Pairs of description and pattern separated by NULs; the literal's own closing NUL ends the list.
const char kGameFilter[] = "ExeFile ( *.exe )\0*.exe\0";
const char kIdCountMismatch[] = "継承データの数が一致しません！";

// The sources of objects placed from the stage palette store 0 or 2 (the stage palette).
const std::vector<int32_t>& StagePlacedTable() {
  // Combo position to stored value: position 0 stores kPaletteNone and position 1 stores
  // kPaletteStage.
  static const std::vector<int32_t> table = {kPaletteNone, kPaletteStage};
  return table;
}

// The three cases of a kind, in the page's column order.
using SourceArray = int32_t (cEdPrjOption::*)[kPaletteKinds];
using FlagArray = cVector<uint8_t> (cEdPrjOption::*)[kPaletteKinds];
// Both tables are indexed by case: 0 stage palette entries, 1 placed from the common palette, 2
// placed from the stage palette, in the same order as the combo columns in kSourceComboIds.
const SourceArray kSources[3] = {&cEdPrjOption::m_anStageSource,
                                 &cEdPrjOption::m_anCommonPlacedSource,
                                 &cEdPrjOption::m_anStagePlacedSource};
const FlagArray kFlags[3] = {&cEdPrjOption::m_abbStageInherit,
                             &cEdPrjOption::m_abbCommonPlacedInherit,
                             &cEdPrjOption::m_abbStagePlacedInherit};
// The source combos by kind and case.
const uint16_t kSourceComboIds[kPaletteKinds][3] = {
    {IDC_BLOCK_STAGE_SOURCE, IDC_BLOCK_COMMON_PLACED_SOURCE, IDC_BLOCK_STAGE_PLACED_SOURCE},
    {IDC_CHARA_STAGE_SOURCE, IDC_CHARA_COMMON_PLACED_SOURCE, IDC_CHARA_STAGE_PLACED_SOURCE},
    {IDC_ITEM_STAGE_SOURCE, IDC_ITEM_COMMON_PLACED_SOURCE, IDC_ITEM_STAGE_PLACED_SOURCE},
};
constexpr int kStagePlacedCase = 2;
constexpr int kInheritCheckCount = 183;

}  // namespace

ControlStates PrjGeneralRules(const ShownValue& shown) {
  ControlStates states;
  // Rules read the value the control shows, not the record, so ticking the search box greys the
  // path at once.
  AddStates(states, {IDC_GAME_PATH}, shown(IDC_FIND_GAME) == 0);
  return states;
}

// ---- page "全般" ----

cPrjGeneralPage::~cPrjGeneralPage() {
  // Sheets still open when the page goes are deleted here as well as in OnPageDestroy; SafeDelete
  // lets either run first.
  for (cPropSheet*& sheet : m_apDataSheet) SafeDelete(sheet);
}

std::vector<BindingRow<cEdPrjOption>> cPrjGeneralPage::Table() {
  return {
      CheckRow(IDC_FIND_GAME, &cEdPrjOption::m_bFindGame),
      TextRow(IDC_GAME_PATH, &cEdPrjOption::m_strGamePath, 260, 0),
      ComboRow(IDC_OLDER_STAGES, &cEdPrjOption::m_nOlderStages, OlderStageNames, 0),
  };
}

void cPrjGeneralPage::BindControls() {
  if (m_Context.options) m_Bound.Bind(this, Table(), *m_Context.options);
}

ControlStates cPrjGeneralPage::Rules(const ShownValue& shown, int) const {
  return PrjGeneralRules(shown);
}

void cPrjGeneralPage::OnPageCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_GAME_BROWSE:
      ChooseGameProgram();
      break;
    case IDC_DEFAULT_BLOCK:
      OpenDataSheet(kKindBlock);
      break;
    case IDC_DEFAULT_CHARA:
      OpenDataSheet(kKindChara);
      break;
    case IDC_DEFAULT_ITEM:
      OpenDataSheet(kKindItem);
      break;
    default:
      break;
  }
}

void cPrjGeneralPage::OnPageDestroy() {
  for (cPropSheet*& sheet : m_apDataSheet) SafeDelete(sheet);
  // Runs after the data sheets are gone, so the step sees no sheet of this page still open.
  if (m_Context.afterOptionsEdit) m_Context.afterOptionsEdit();
}

void cPrjGeneralPage::ChooseGameProgram() {
  ChooseFileInto(m_hWnd, IDC_GAME_PATH, ".\\", "ゲームプログラムの選択", kGameFilter, "exe");
}

void cPrjGeneralPage::OpenDataSheet(int kind) {
  const auto open = m_Context.openDataSheet;
  // Without the callback, the record or the edit state, the button does nothing.
  if (!open || !m_Context.options || !m_Context.editState) return;
  cStageEditState& state = *m_Context.editState;
  cEdPrjOption& options = *m_Context.options;
  // The edit state's record pointer is aimed at the project's own default record, so the data
  // sheet edits it in place rather than a palette entry.
  state.m_nDataEditKind = kEditProjectDefault;
  if (kind == kKindBlock) state.m_lpEditBlock = &options.m_DefBlock;
  if (kind == kKindChara) state.m_lpEditChara = &options.m_DefChara;
  if (kind == kKindItem) state.m_lpEditItem = &options.m_DefItem;
  EnableManagedWindows(m_lpWndManager, 0);
  // A sheet already opened for this kind is deleted before the new one takes its slot.
  SafeDelete(m_apDataSheet[kind]);
  open(kind, this, m_lpWndManager, &m_apDataSheet[kind]);
}

// ---- page "継承のデフォルト" ----

std::vector<BindingRow<cEdPrjOption>> cInheritDefaultPage::Table(const cEdPrjOption& options) {
  std::vector<BindingRow<cEdPrjOption>> rows;
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    for (int c = 0; c < 3; ++c) {
      // Only the stage-placed combo gets the stage-only names and the value table; the other two
      // get the common names and no table.
      const bool stagePlaced = c == kStagePlacedCase;
      rows.push_back(ComboRowAt<cEdPrjOption>(
          kSourceComboIds[kind][c],
          [kind, c](cEdPrjOption& o) -> int32_t& { return (o.*kSources[c])[kind]; },
          stagePlaced ? InheritStageOnlyNames : InheritCommonOnlyNames, 0, nullptr,
          stagePlaced ? &StagePlacedTable() : nullptr));
    }
  }
  // The check boxes, column by column; a vector shorter than its column binds the flags
  // it holds.
  int next = 0;
  for (int kind = 0; kind < kPaletteKinds; ++kind) {
    for (int c = 0; c < 3; ++c) {
      const size_t held = (options.*kFlags[c])[kind].size();
      for (int i = 0; i < kInheritFlagCount[kind]; ++i) {
        // next advances for every flag position, held or not, so a short vector skips its ids and
        // the next column still starts at its own.
        const int id = kInheritCheckIds[next++];
        if (static_cast<size_t>(i) >= held) continue;
        rows.push_back(CheckRowAt<cEdPrjOption>(
            id, [kind, c, i](cEdPrjOption& o) -> uint8_t& { return (o.*kFlags[c])[kind][i]; }));
      }
    }
  }
  return rows;
}

void cInheritDefaultPage::BindControls() {
  // The slot after the last id consumed must be the −1 end mark; otherwise a box, a report line
  // and the main window destroyed, and no binding.
  if (kInheritCheckIds[kInheritCheckCount] != -1) {
    ShowErrorF("%s(バグかデータファイルが破損しているかどちらか)", kIdCountMismatch);
    WriteReport("%s", kIdCountMismatch);
    PlatformDestroyWindow(hMainWnd);
    return;
  }
  if (!m_Context.options) return;
  m_Bound.Bind(this, Table(*m_Context.options), *m_Context.options);
  // A flag the record does not hold has no box to tick.
  for (int i = 0; i < kInheritCheckCount; ++i) {
    // Ids with no bound row belong to flags past a short vector's end.
    if (!m_Bound.Find(kInheritCheckIds[i])) {
      ::EnableWindow(::GetDlgItem(m_hWnd, kInheritCheckIds[i]), FALSE);
    }
  }
}

// ---- the sheet ----

int cPrjOptionSheet::Create() {
  AddOwnedPage(new (std::nothrow) cPrjGeneralPage(m_Context), IDD_PRJ_GENERAL, 1);
  AddOwnedPage(new (std::nothrow) cInheritDefaultPage(m_Context), IDD_INHERIT_DEFAULT, 1);
  return CreateSheet("プロジェクトオプション");
}

void cPrjOptionSheet::Apply() {
  // Every page's controls go into the record before it is written, so the file gets what the pages
  // show.
  PagesToData();
  if (m_Context.options) {
    SaveOrReport(m_hWnd, *m_Context.options, g_szPrjOptionPath, "プロジェクトオプション");
  }
}

// ---- the stage options ----

cStageOptionDlg::cStageOptionDlg(cDialog* owner, cWndManager* manager,
                                 const cSettingsContext& context)
    : m_Context(context) {
  Setup(IDD_STAGE_OPTIONS, owner, manager, PromptPlace(), nullptr);
}

std::vector<BindingRow<cEdStageBase>> cStageOptionDlg::Table() {
  return {
      EditRow(IDC_UNDO_DEPTH, &cEdStageBase::m_nUndoLevels, 0, 9, IDC_UNDO_DEPTH_SPIN),
      ComboRow(IDC_WHEEL, &cEdStageBase::m_nWheel, WheelDirectionNames, 0),
  };
}

void cStageOptionDlg::AttachPrompt() {
  // Cleared first so that attaching again does not bind the controls twice.
  m_Bound.Clear();
  if (m_Context.stage) {
    m_Bound.Bind(this, Table(), static_cast<cEdStageBase&>(*m_Context.stage));
  }
}

int cStageOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only OK is handled here; Cancel and the rest go to the prompt's own handling.
  if (LOWORD(wParam) != kIdOk) return cPromptDialog::OnCommand(wParam, lParam);
  // The command is dispatched before Confirm reads the controls, and the dialog is ended only
  // after Confirm.
  DispatchCommand(wParam, lParam);
  Confirm();
  End(IDOK);
  return 1;
}

void cStageOptionDlg::Confirm() {
  if (!m_Context.stage) return;
  cEdStage& stage = *m_Context.stage;
  // Kept so a refused change can restore it and DecideDepthChange can compare the old depth with
  // the new one.
  const int before = stage.m_nUndoLevels;
  ControlsToData();
  // The stage is marked modified on every OK, whether or not a value changed.
  if (m_Context.editState) m_Context.editState->m_bStageModified = 1;
  // The size of one undo level of this stage, which DecideDepthChange weighs with both depths
  // against the free memory.
  const uint64_t level = cUndoStore::EstimateSize(stage.m_nPitch, stage.m_nHeight);
  switch (DecideDepthChange(before, stage.m_nUndoLevels, level, GetFreeMemoryBytes())) {
    case DepthChange::kKeep:
      break;
    case DepthChange::kRefused:
      // The depth just read from the control is put back, so the stage keeps the undo store it
      // has.
      stage.m_nUndoLevels = before;
      ShowErrorF("メモリ不足により、「元に戻せる回数」が変更できませんでした！");
      break;
    case DepthChange::kRemake:
      // The store is rebuilt only on kRemake; kKeep leaves it as it is.
      if (m_Context.editState) m_Context.editState->RemakeUndo(stage);
      break;
  }
}

// ---- the edit options ----

cEditOptionDlg::cEditOptionDlg(cDialog* owner, cWndManager* manager) {
  Setup(IDD_EDIT_OPTIONS, owner, manager, PromptPlace(), nullptr);
}
