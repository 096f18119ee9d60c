// The settings windows under Xvfb over fixture records: what each page stores from what
// the author does, the enable rules on the real controls, the memory checks of the size and
// depth changes, the background list and dialog, the previews, the files the sheets write,
// the main editor's steps when they close, and a picture of every page.
#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/controls/bmp_palette.h"
#include "editor/shell/new_stage_dlg.h"
#include "editor/shell/options_rc.h"
#include "editor/shell/options_sheet.h"
#include "editor/shell/project_load.h"
#include "editor/shell/stage_settings_background.h"
#include "editor/shell/stage_settings_rc.h"
#include "editor/shell/stage_settings_sheet.h"
#include "editor/shell/system_settings_rc.h"
#include "editor/shell/system_settings_logic.h"
#include "editor/shell/system_settings_sheet.h"
#include "project/data_paths.h"
#include "tests/editor/shell/settings_fixture.h"

namespace settings_test {
namespace {

// static_cast does not check the class, so Page must be the real class of the page behind the
// window.
template <class Page>
Page* PageOf(HWND page) {
  return static_cast<Page*>(cWindow::FromWindow(page));
}

// Matches the whole text of any recorded box; no other field of the box is compared.
bool HasBox(const std::string& text) {
  for (const RecordedBox& box : RecordedBoxes()) {
    if (box.text == text) return true;
  }
  return false;
}

using ProjectOptions = SettingsFixture;

TEST_F(ProjectOptions, OkKeepsTheFileAndStoresWhatThePagesShow) {
  options_.m_strGamePath = "Game.exe";
  // Saving first gives the file a known content to compare with after OK.
  ASSERT_EQ(options_.Save(g_szPrjOptionPath), 1);
  const std::string before = ReadFileBytes(g_szPrjOptionPath);

  // Both pages shown, nothing changed: the file is written again, byte for byte.
  cPrjOptionSheet* sheet = nullptr;
  // OpenSheet fills sheet, and closing the sheet sets it back to nullptr, as the checks after each
  // OK and cancel show.
  OpenSheet(&sheet);
  ShowPage(sheet, 0);
  SaveScreenshot(sheet->m_hWnd, "project_options_193.png");
  HWND inherit = ShowPage(sheet, 1);
  // Before any change, the blocks' source combo shows item 1.
  EXPECT_EQ(Selection(inherit, IDC_BLOCK_STAGE_PLACED_SOURCE), 1);
  SaveScreenshot(sheet->m_hWnd, "project_options_146.png");
  PressSheetButton(sheet, PSBTN_OK);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(ReadFileBytes(g_szPrjOptionPath), before);
  // One OK counts one afterOptionsEdit step; the count reaches 2 after the second OK below.
  EXPECT_EQ(steps_.afterOptionsEdit, 1);

  // The author's changes reach the record and the file. A stage-to-placed source of 1 is
  // none of the combo's values: it shows no selection.
  options_.m_anStagePlacedSource[kKindChara] = 1;
  OpenSheet(&sheet);
  HWND general = ShowPage(sheet, 0);
  // Checking IDC_FIND_GAME disables the path edit but keeps its text. The box is then checked once
  // more so the saved flag is 1.
  Click(general, IDC_FIND_GAME, 1);
  EXPECT_FALSE(Enabled(general, IDC_GAME_PATH));
  EXPECT_EQ(Text(general, IDC_GAME_PATH), "Game.exe");
  Click(general, IDC_FIND_GAME, 0);
  EXPECT_TRUE(Enabled(general, IDC_GAME_PATH));
  Click(general, IDC_FIND_GAME, 1);
  Choose(general, IDC_OLDER_STAGES, 2);
  inherit = ShowPage(sheet, 1);
  EXPECT_EQ(Selection(inherit, IDC_CHARA_STAGE_PLACED_SOURCE), -1);
  Choose(inherit, IDC_BLOCK_STAGE_PLACED_SOURCE, 0);
  Choose(inherit, IDC_CHARA_STAGE_PLACED_SOURCE, 1);  // "ステージパレット"
  Choose(inherit, IDC_ITEM_STAGE_SOURCE, 1);
  Click(inherit, kInheritCheckIds[0], 1);  // blocks "ステージ", flag 0
  Click(inherit, kInheritCheckIds[33 + 37 + 36], 0);  // characters "コモン→配置", flag 36
  PressSheetButton(sheet, PSBTN_OK);
  EXPECT_EQ(steps_.afterOptionsEdit, 2);
  cEdPrjOption saved;
  ASSERT_EQ(saved.Load(g_szPrjOptionPath), 1);
  EXPECT_EQ(saved.m_bFindGame, 1);
  EXPECT_EQ(saved.m_strGamePath, "Game.exe");
  EXPECT_EQ(saved.m_nOlderStages, 2);
  EXPECT_EQ(saved.m_anStagePlacedSource[kKindBlock], 0);
  // Combo item 1 is stored as 2, so a stored source is not its combo index; for the same reason, a
  // stored 1 shows no selection.
  EXPECT_EQ(saved.m_anStagePlacedSource[kKindChara], 2);
  EXPECT_EQ(saved.m_anStageSource[kKindItem], 1);
  EXPECT_EQ(saved.m_abbStageInherit[kKindBlock][0], 1);
  EXPECT_EQ(saved.m_abbCommonPlacedInherit[kKindChara][36], 0);
  // Nothing in this sequence raised a message box.
  EXPECT_TRUE(RecordedBoxes().empty());
}

// A file of this release whose character flag vectors are short: the page binds the flags
// the record holds, leaves the other boxes off, and nothing reaches past a vector.
TEST_F(ProjectOptions, ShortFlagVectorsBindWhatTheyHold) {
  // The probe's window is checked after OK, to see that the sheet left the main window open.
  CloseProbe mainWindow;
  cEdPrjOption shortFile;
  for (cVector<uint8_t>* flags : {&shortFile.m_abbStageInherit[kKindChara],
                                  &shortFile.m_abbCommonPlacedInherit[kKindChara],
                                  &shortFile.m_abbStagePlacedInherit[kKindChara]}) {
    flags->resize(20);
  }
  ASSERT_EQ(shortFile.Save(g_szPrjOptionPath), 1);
  // Loading the short file into options_ is what hands the sheet character vectors of 20 flags.
  ASSERT_EQ(options_.Load(g_szPrjOptionPath), 1);
  ASSERT_EQ(options_.m_abbStageInherit[kKindChara].size(), 20u);

  cPrjOptionSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND inherit = ShowPage(sheet, 1);
  const int charaStage = 33;  // the characters' "ステージ" column starts after the blocks'
  // Flag 19 is the last one the vector holds, so its box is enabled; box 20 and the later ones, up
  // to 36, stay disabled.
  EXPECT_TRUE(Enabled(inherit, kInheritCheckIds[charaStage + 19]));
  EXPECT_FALSE(Enabled(inherit, kInheritCheckIds[charaStage + 20]));
  EXPECT_FALSE(Enabled(inherit, kInheritCheckIds[charaStage + 36]));
  Click(inherit, kInheritCheckIds[charaStage + 19], 1);
  PressSheetButton(sheet, PSBTN_OK);
  EXPECT_TRUE(::IsWindow(mainWindow.Window()));
  EXPECT_TRUE(RecordedBoxes().empty());
  // Storing does not lengthen the vector; the checked box lands in element 19.
  EXPECT_EQ(options_.m_abbStageInherit[kKindChara].size(), 20u);
  EXPECT_EQ(options_.m_abbStageInherit[kKindChara][19], 1);
}

// The buttons of the default records hand the record to the data sheet's opener; without
// an opener they do nothing at all.
TEST_F(ProjectOptions, DefaultRecordButtonsOpenTheirDataSheets) {
  cPrjOptionSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND general = ShowPage(sheet, 0);
  // With no opener set, the press neither disables the parent nor hands a record to the state.
  Press(general, IDC_DEFAULT_CHARA);
  EXPECT_TRUE(::IsWindowEnabled(parent_->m_hWnd));
  EXPECT_EQ(state_.m_lpEditChara, nullptr);
  PressSheetButton(sheet, PSBTN_CANCEL);

  // The opener has no captures, so it reports the kind through a static variable.
  static int openedKind = -1;
  settings_.openDataSheet = [](int kind, cDialog* owner, cWndManager*, cPropSheet** slot) {
    openedKind = kind;
    EXPECT_NE(owner, nullptr);
    *slot = nullptr;
    return static_cast<cPropSheet*>(nullptr);
  };
  OpenSheet(&sheet);
  general = ShowPage(sheet, 0);
  Press(general, IDC_DEFAULT_CHARA);
  EXPECT_EQ(openedKind, kKindChara);
  // The record handed over is the options' own default character, with the edit kind set to the
  // project default.
  EXPECT_EQ(state_.m_nDataEditKind, kEditProjectDefault);
  EXPECT_EQ(state_.m_lpEditChara, &options_.m_DefChara);
  EXPECT_FALSE(::IsWindowEnabled(parent_->m_hWnd));  // the managed windows wait for the sheet
  // No data sheet exists to enable the managed windows again, so they are enabled here before the
  // sheet is cancelled.
  EnableManagedWindows(&manager_, 1);
  PressSheetButton(sheet, PSBTN_CANCEL);
}

using StageOptions = SettingsFixture;

TEST_F(StageOptions, DepthChangesAsMemoryAllows) {
  // One undo level for the stage's current pitch and height is the unit the free-memory figures
  // below are given in.
  const uint64_t level = cUndoStore::EstimateSize(stage_.m_nPitch, stage_.m_nHeight);
  struct Case {
    const char* what;
    const char* typed;
    int command;
    int depth;
    int undoCount;
    bool box;
    int modified;
  };
  const Case cases[] = {
      {"raising 3 to 9 needs 12 levels", "9", IDC_SETTINGS_OK, 3, 1, true, 1},
      {"the same depth keeps the history", "3", IDC_SETTINGS_OK, 3, 1, false, 1},
      {"lowering always goes ahead", "1", IDC_SETTINGS_OK, 1, 0, false, 1},
      {"cancel changes nothing", "1", IDC_SETTINGS_CANCEL, 3, 1, false, 0},
  };
  for (const Case& c : cases) {
    ClearRecordedBoxes();
    // Each case starts from depth 3 with one undo step, pushed while memory is plentiful, and then
    // cuts the free figure before the dialog opens.
    stage_.m_nUndoLevels = 3;
    stage_.m_nWheel = 0;
    FreeBytes() = uint64_t{1} << 40;
    state_.RemakeUndo(stage_);
    state_.PushUndo(stage_, kUndoBlocks);
    state_.m_bStageModified = 0;
    FreeBytes() = 4 * level;  // room for one level and one undo step
    cStageOptionDlg dialog(parent_.get(), &manager_, settings_);
    // Once the dialog is open, the action types the depth, chooses wheel item 1 and presses the
    // command.
    WhenOpen([&] {
      HWND d = FindDialog("ステージオプション");
      ASSERT_NE(d, nullptr);
      if (c.command == IDC_SETTINGS_OK) SaveScreenshot(d, "stage_options_195.png");
      Type(d, IDC_UNDO_DEPTH, c.typed);
      Choose(d, IDC_WHEEL, 1);
      Press(d, c.command);
    });
    // DoModal returns IDOK for OK and 0 for cancel.
    EXPECT_EQ(dialog.DoModal(4), c.command == IDC_SETTINGS_OK ? IDOK : 0) << c.what;
    // Raising 3 to 9 needs 12 levels with only 4 free, so the depth stays 3, the one step survives
    // and the box is shown. Lowering remakes the store, which empties it.
    EXPECT_EQ(stage_.m_nUndoLevels, c.depth) << c.what;
    EXPECT_EQ(state_.m_UndoStore.m_nUndoCount, c.undoCount) << c.what;
    EXPECT_EQ(HasBox("メモリ不足により、「元に戻せる回数」が変更できませんでした！"), c.box) << c.what;
    // Every OK marks the stage modified and stores the wheel choice, even when the depth is
    // refused; cancel stores neither.
    EXPECT_EQ(state_.m_bStageModified, c.modified) << c.what;
    EXPECT_EQ(stage_.m_nWheel, c.modified) << c.what;
  }

  // The edit options dialog is opened and closed with OK only to check DoModal's result.
  cEditOptionDlg edit(parent_.get(), &manager_);
  WhenOpen([] {
    HWND d = FindDialog("エディットオプション");
    ASSERT_NE(d, nullptr);
    Press(d, IDC_SETTINGS_OK);
  });
  EXPECT_EQ(edit.DoModal(4), IDOK);
}

using StageSettings = SettingsFixture;

TEST_F(StageSettings, OpeningEmptiesTheUndoStoreAndShowsHiddenWidths) {
  // The fixture starts with one undo step, which opening the sheet clears.
  ASSERT_EQ(state_.m_UndoStore.m_nUndoCount, 1);
  stage_.m_bLimitRight = 1;
  stage_.m_nLimitRight = 30;
  stage_.m_bLimitLeft = 1;
  stage_.m_nLimitLeft = 30;
  cStageSettingSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND basic = ShowPage(sheet, 0);
  EXPECT_EQ(state_.m_UndoStore.m_nUndoCount, 0);
  // Limits of 30 on a 40-wide stage give the same 9 and 20 as the HiddenWidths case.
  EXPECT_EQ(Text(basic, IDC_HIDDEN_WIDTH + 1), "隠れる幅 9(bl)");
  EXPECT_EQ(Text(basic, IDC_HIDDEN_WIDTH), "隠れる幅 20(bl)");
  EXPECT_FALSE(Enabled(basic, IDC_HIDDEN_WIDTH + 2));
  // Typing a limit value updates the hidden width text at once, before anything is applied.
  Type(basic, IDC_LIMIT_VALUE + 2, "35");
  EXPECT_EQ(Text(basic, IDC_HIDDEN_WIDTH + 1), "隠れる幅 4(bl)");
  EXPECT_FALSE(Text(basic, IDC_MEMORY_REPORT).empty());
  EXPECT_EQ(Text(basic, IDC_DEPTH_NOTE), "");
  // With nothing free, typing a width of 512 brings up the same 3 → 0 note as the memory report
  // case.
  FreeBytes() = 0;
  Type(basic, IDC_STAGE_WIDTH, "512");
  EXPECT_EQ(Text(basic, IDC_DEPTH_NOTE), "※元に戻せる回数 3 → 0");
  SaveScreenshot(sheet->m_hWnd, "stage_settings_144.png");
  ShowPage(sheet, 1);
  SaveScreenshot(sheet->m_hWnd, "stage_settings_241.png");
  ShowPage(sheet, 2);
  SaveScreenshot(sheet->m_hWnd, "stage_settings_242.png");
  // Cancel keeps the width at 40 and the stage unmodified, yet afterStageChange still counts 1.
  PressSheetButton(sheet, PSBTN_CANCEL);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(stage_.m_nWidth, 40);
  EXPECT_EQ(steps_.afterStageChange, 1);
  EXPECT_EQ(state_.m_bStageModified, 0);
}

// Cancel after changes on every page and in the background list leaves the stage record
// byte for byte as it was, and the stage unmodified.
TEST_F(StageSettings, CancelLeavesTheWholeStage) {
  // Two layers, the second a picture, give the list and the delete below rows to act on.
  stage_.m_vBackground.assign(2, cEdBackground());
  stage_.m_vBackground[1].m_bFillColor = 0;
  stage_.m_vBackground[1].m_strImage = "山.bmp";
  // Saving the stage and reading the file back compares the whole record, not a few fields.
  auto bytes = [this] {
    EXPECT_EQ(stage_.Save("stage.stgx_690"), 1);
    return ReadFileBytes("stage.stgx_690");
  };
  const std::string before = bytes();
  state_.m_bStageModified = 0;
  cStageSettingSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND basic = ShowPage(sheet, 0);
  Type(basic, IDC_STAGE_NAME, "別の名前");
  Type(basic, IDC_STAGE_WIDTH, "100");
  Type(basic, IDC_STAGE_HEIGHT, "50");
  Click(basic, IDC_LIMIT_FLAG + 1, 1);
  Type(basic, IDC_LIMIT_VALUE + 2, "35");
  Click(basic, IDC_TIME_LIMIT_FLAG, 1);
  Type(basic, IDC_TIME_LIMIT, "99");
  Type(basic, IDC_GRAVITY, "0.9");
  Click(basic, IDC_SHOW_STATUS, 0);
  Click(basic, IDC_RANKING_ITEM + 2, 0);
  ::SendDlgItemMessageA(basic, IDC_BACKGROUNDS, LB_SETSEL, TRUE, 0);
  Press(basic, IDC_BACKGROUND_DELETE);
  HWND advanced = ShowPage(sheet, 1);
  Choose(advanced, IDC_HIT_LEVEL, 3);
  Click(advanced, IDC_REMOVAL_SIDE + 16, 0);
  HWND boxes = ShowPage(sheet, 2);
  Choose(boxes, IDC_CHARA_BOX_SHOW, 2);
  Type(boxes, 1284, "8");
  PressSheetButton(sheet, PSBTN_CANCEL);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(bytes(), before);
  EXPECT_EQ(state_.m_bStageModified, 0);
  EXPECT_EQ(steps_.afterStageChange, 1);
}

TEST_F(StageSettings, ApplyChangesTheSizeAsTheMemoryAllows) {
  const uint64_t plenty = uint64_t{1} << 40;
  struct Case {
    const char* what;
    const char* width;
    const char* height;
    int widthDirection;
    int heightDirection;
    uint64_t free;
    int newWidth, newHeight;
    int blockX, blockY;  // where the block of cell (0, 0) went
    bool box;
  };
  const Case cases[] = {
      {"5 × 3 becomes 20 × 15", "5", "3", 0, 0, plenty, 20, 15, 0, 0, false},
      {"an unchanged size moves nothing", "40", "30", 1, 1, 0, 40, 30, 0, 0, false},
      {"shrinking needs no memory", "30", "20", 0, 0, 0, 30, 20, 0, 0, false},
      {"enlarging does", "41", "30", 0, 0, 0, 40, 30, 0, 0, true},
      {"growing at the left", "45", "30", 1, 0, plenty, 45, 30, 5, 0, false},
      {"growing at the top", "40", "33", 0, 1, plenty, 40, 33, 0, 3, false},
  };
  for (const Case& c : cases) {
    ClearRecordedBoxes();
    // Each case starts from 40 × 30 with graphic 5 at cell (0, 0). The edit config file is removed
    // so the Load below passes only if OK wrote it.
    stage_.SetSize(40, 30, 0, 0);
    stage_.m_vBlock[stage_.CellIndex(0, 0)].m_nGraphicNo = 5;
    stage_.m_strName = "before";
    state_.m_bStageModified = 0;
    std::filesystem::remove(g_szEditConfigPath);
    FreeBytes() = c.free;
    cStageSettingSheet* sheet = nullptr;
    OpenSheet(&sheet);
    HWND basic = ShowPage(sheet, 0);
    Type(basic, IDC_STAGE_NAME, "名前");
    Type(basic, IDC_STAGE_WIDTH, c.width);
    Type(basic, IDC_STAGE_HEIGHT, c.height);
    Choose(basic, IDC_WIDTH_DIRECTION, c.widthDirection);
    Choose(basic, IDC_HEIGHT_DIRECTION, c.heightDirection);
    PressSheetButton(sheet, PSBTN_OK);
    EXPECT_EQ(sheet, nullptr) << c.what;
    // 5 × 3 is raised to 20 × 15. 41 × 30 with nothing free keeps 40 × 30 and shows the box, yet
    // the name and both directions are still stored.
    EXPECT_EQ(stage_.m_nWidth, c.newWidth) << c.what;
    EXPECT_EQ(stage_.m_nHeight, c.newHeight) << c.what;
    // Direction 1 adds the new cells before the old ones: 45 − 40 = 5 moves the block to x = 5,
    // and 33 − 30 = 3 moves it to y = 3. With the size unchanged, direction 1 moves nothing.
    EXPECT_EQ(stage_.m_vBlock[stage_.CellIndex(c.blockX, c.blockY)].m_nGraphicNo, 5) << c.what;
    EXPECT_EQ(stage_.m_strName, "名前") << c.what;
    EXPECT_EQ(HasBox("メモリ不足により、サイズの変更に失敗しました！"), c.box) << c.what;
    EXPECT_EQ(state_.m_bStageModified, 1) << c.what;
    cEdEditConfig saved;
    ASSERT_EQ(saved.Load(g_szEditConfigPath), 1) << c.what;
    EXPECT_EQ(saved.m_nWidthDirection, c.widthDirection) << c.what;
    EXPECT_EQ(saved.m_nHeightDirection, c.heightDirection) << c.what;
  }
}

TEST_F(StageSettings, BackgroundListAndDialog) {
  stage_.m_vBackground.assign(1, cEdBackground());
  stage_.m_vBackground[0].m_bFillColor = 0;
  stage_.m_vBackground[0].m_strImage = "山.bmp";
  // Palette entry 120 gets the colour the swatch is checked against.
  GetMainPalette().entries[120] = PaletteColor{30, 60, 90, 0};
  cStageSettingSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND basic = ShowPage(sheet, 0);
  // The list shows one row per layer plus a trailing row, so one layer gives 2.
  EXPECT_EQ(::SendDlgItemMessageA(basic, IDC_BACKGROUNDS, LB_GETCOUNT, 0, 0), 2);  // trailing row

  // "色で指定" keeps the picture's path and turns its edit off; the swatch shows the colour.
  bool edited = false;
  // The action drives the background dialog that the IDC_BACKGROUND_EDIT press below opens.
  WhenOpen([&] {
    HWND d = FindDialog("背景");
    ASSERT_NE(d, nullptr);
    Click(d, IDC_BG_USE_COLOR, 1);
    EXPECT_FALSE(Enabled(d, IDC_BG_IMAGE));
    EXPECT_FALSE(Enabled(d, IDC_BG_BROWSE));
    EXPECT_TRUE(Enabled(d, IDC_BG_COLOR));
    EXPECT_EQ(Text(d, IDC_BG_IMAGE), "山.bmp");
    Type(d, IDC_BG_COLOR, "120");
    auto* dialog = static_cast<cBackgroundDlg*>(cWindow::FromWindow(d));
    ASSERT_NE(dialog, nullptr);
    ::GdiFlush();
    // At pixel (5, 5), four bytes per pixel, the first three bytes match the palette entry's first
    // three values in the same order.
    const uint8_t* pixel = dialog->m_Swatch.m_Ctrl.m_Back.Row(5) + 5 * 4;
    EXPECT_EQ(pixel[0], 30);
    EXPECT_EQ(pixel[1], 60);
    EXPECT_EQ(pixel[2], 90);
    SaveScreenshot(d, "background_136.png");
    Press(d, IDC_SETTINGS_OK);
    edited = true;
  });
  Press(basic, IDC_BACKGROUND_EDIT);
  EXPECT_TRUE(edited);
  char row[256] = {};
  ::SendDlgItemMessageA(basic, IDC_BACKGROUNDS, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  // The list prefixes the row number 1 to the row text, and the layer now shows its colour number.
  EXPECT_STREQ(row, "1 ○ 色番号120");

  // Up to eight layers; a ninth is refused without a dialog.
  for (int n = 2; n <= 8; ++n) {
    // Each insert opens the dialog, and OK adds a layer, up to eight counting the one already
    // there.
    WhenOpen([] { Press(FindDialog("背景"), IDC_SETTINGS_OK); });
    Press(basic, IDC_BACKGROUND_INSERT);
  }
  // Eight layers and the trailing row.
  EXPECT_EQ(::SendDlgItemMessageA(basic, IDC_BACKGROUNDS, LB_GETCOUNT, 0, 0), 9);
  bool opened = false;
  WhenOpen([&] {
    HWND d = FindDialog("背景");
    opened = d != nullptr;
    if (d) Press(d, IDC_SETTINGS_CANCEL);
  });
  // The messages are pumped with a pause between so that a dialog would have time to open. The
  // unused action is then cleared so it cannot fire in a later dialog.
  Press(basic, IDC_BACKGROUND_INSERT);
  Pump();
  ::Sleep(100);
  Pump();
  PendingAction() = nullptr;
  EXPECT_FALSE(opened);
  PressSheetButton(sheet, PSBTN_OK);
  // Eight layers reach the stage; only the edited one fills with colour, and it still holds the
  // picture's path.
  ASSERT_EQ(stage_.m_vBackground.size(), 8u);
  int coloured = 0;
  for (const cEdBackground& layer : stage_.m_vBackground) {
    if (!layer.m_bFillColor) continue;
    ++coloured;
    EXPECT_EQ(layer.m_nColor, 120);
    EXPECT_EQ(layer.m_strImage, "山.bmp");
  }
  EXPECT_EQ(coloured, 1);
}

TEST_F(StageSettings, AdvancedPagesStoreLevelsSidesAndBoxes) {
  struct Case {
    int position;
    int level;
  };
  // Hit-level position 0 stores level 1 and position 18 stores 19: the stored level is the
  // position plus 1.
  for (const Case& c : {Case{0, 1}, Case{18, 19}}) {
    // Reset in each case, because the OK below stores 16 into it.
    stage_.m_anPlayerShotBox[0] = 8;
    cStageSettingSheet* sheet = nullptr;
    OpenSheet(&sheet);
    HWND advanced = ShowPage(sheet, 1);
    Choose(advanced, IDC_HIT_LEVEL, c.position);
    // The enemy shots' left side: its margin turns off and keeps its value.
    Click(advanced, IDC_REMOVAL_SIDE + 16, 0);
    EXPECT_FALSE(Enabled(advanced, IDC_REMOVAL_MARGIN + 16));
    EXPECT_TRUE(Enabled(advanced, IDC_REMOVAL_MARGIN + 17));
    HWND boxes = ShowPage(sheet, 2);
    Choose(boxes, IDC_CHARA_BOX_SHOW, 0);
    EXPECT_FALSE(Enabled(boxes, IDC_CHARA_BOX_COLOR));
    Choose(boxes, IDC_CHARA_BOX_SHOW, 2);
    EXPECT_TRUE(Enabled(boxes, IDC_CHARA_BOX_COLOR));
    // Shown again, each label shows its default once.
    ShowPage(sheet, 0);
    boxes = ShowPage(sheet, 2);
    EXPECT_EQ(Text(boxes, 12862), "歩行時：対ブロック (16,24,下)");
    EXPECT_EQ(Text(boxes, 1290), "対ショット (12,8)");
    Type(boxes, 1284, "20");  // the player's shots allow 16 at most
    PressSheetButton(sheet, PSBTN_OK);
    EXPECT_EQ(stage_.m_nHitLevel, c.level);
    EXPECT_EQ(stage_.m_vParam[kParamEnemyShot].m_bLeft, 0);
    // The margin keeps its 10 although its edit was turned off.
    EXPECT_EQ(stage_.m_vParam[kParamEnemyShot].m_nLeft, 10);
    EXPECT_EQ(stage_.m_anBoxShow[1], 2);
    EXPECT_EQ(stage_.m_anPlayerShotBox[0], 16);
  }
}

// The name a background layer stores for a chosen picture is its path from bmp\back\,
// where the game and the editor's slot 0 look: "bmp\back\" followed by it is the file.
TEST_F(StageSettings, BackgroundPictureNamedFromItsFolder) {
  for (const char* folder : {"bmp", "bmp\\back", "bmp\\back\\山", "bmp\\picture"}) {
    ::CreateDirectoryA(folder, nullptr);
  }
  // Resolves a path against the current directory, so relative and absolute forms can be compared.
  auto full = [](const std::string& path) {
    char buffer[MAX_PATH] = "";
    ::GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return std::string(buffer);
  };
  const struct {
    const char* file;  // relative to the project folder
    const char* name;
  } cases[] = {
      {"bmp\\back\\sky.bmp", "sky.bmp"},
      {"bmp\\back\\山\\表.bmp", "山\\表.bmp"},
      {"bmp\\picture\\sky.bmp", "..\\picture\\sky.bmp"},
  };
  char project[MAX_PATH] = "";
  ASSERT_NE(::GetCurrentDirectoryA(sizeof project, project), 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(WriteFileBytes(c.file, "BM"));
    // The file is chosen both as a full path under the project and as a relative path, and both
    // must give the same name.
    for (const std::string& chosen : {std::string(project) + "\\" + c.file, std::string(c.file)}) {
      std::string name;
      ASSERT_TRUE(BackgroundImageName(chosen.c_str(), &name)) << chosen;
      EXPECT_EQ(name, c.name) << chosen;
      EXPECT_EQ(full(std::string(kBackgroundFolder) + name), full(c.file));
    }
  }
  // A picture on another drive has no name from the folder: nothing is taken.
  const std::string elsewhere = std::string(project[0] == 'C' ? "Z" : "C") + ":\\sky.bmp";
  std::string name = "kept";
  EXPECT_FALSE(BackgroundImageName(elsewhere.c_str(), &name));
  // On failure, the name is left as it was.
  EXPECT_EQ(name, "kept");
}

// The new stage dialog: the palette file and its button are enabled exactly in the mode
// that reads a file, as the dialog opens on the stored mode and as each mode is chosen;
// the template and the mode always.
using NewStageDialog = SettingsFixture;

TEST_F(NewStageDialog, FieldsEnabledByThePaletteMode) {
  // Per mode, the enabled flags of 1247, 1248, 1310, 1311, 1312.
  const char* const expected[] = {"11100", "11100", "11100", "11111"};
  // Reads the five enabled flags in the order of expected's strings.
  auto states = [](HWND dialog) {
    std::string flags;
    for (int id : {kIdTemplatePath, kIdTemplateBrowse, kIdPaletteMode, kIdPaletteFile,
                   kIdPaletteBrowse}) {
      flags += Enabled(dialog, id) ? '1' : '0';
    }
    return flags;
  };
  // For each stored mode the dialog is opened once: the first flags come from the opening, then
  // one set per mode chosen.
  for (int stored = kKeepTemplatePalette; stored <= kPaletteFromFile; ++stored) {
    SCOPED_TRACE(stored);
    EditConfig().m_nPaletteChoice = stored;
    std::vector<std::string> seen;
    WhenOpen([&] {
      HWND dialog = FindDialog("ステージの新規作成");
      ASSERT_NE(dialog, nullptr);
      seen.push_back(states(dialog));
      for (int mode = kKeepTemplatePalette; mode <= kPaletteFromFile; ++mode) {
        Choose(dialog, kIdPaletteMode, mode);
        seen.push_back(states(dialog));
      }
      Press(dialog, kIdCancel);
    });
    cNewStageDlg dialog(parent_.get(), &manager_);
    EXPECT_EQ(dialog.DoModal(4), 0);
    // The opening must match the stored mode's row, and every chosen mode must then match its own
    // row.
    const std::vector<std::string> want = {expected[stored], expected[0], expected[1],
                                           expected[2], expected[3]};
    EXPECT_EQ(seen, want);
  }
  // Restores the edit config so the stored mode does not carry into later tests.
  EditConfig().SetDefault();
}

using SystemSettings = SettingsFixture;

TEST_F(SystemSettings, OnlyTheShownPagesAreStoredAndSaved) {
  system_.m_strTitle = "題名";
  // The expected file differs from the starting record only in the title, so the saved system file
  // must match it byte for byte.
  cEdSystem expected = system_;
  expected.m_strTitle = "新しい題名";
  ASSERT_EQ(expected.Save("expected.dat"), 1);

  cSystemSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND first = ShowPage(sheet, 0);
  Type(first, IDC_GAME_TITLE, "新しい題名");
  Choose(first, IDC_FONT, 60);
  auto* page = PageOf<cSystemPage1>(first);
  ASSERT_NE(page, nullptr);
  ::GdiFlush();
  // Lit pixels are counted by the first of each pixel's four bytes.
  const cDibDC& preview = page->m_Preview.m_Ctrl.m_Back;
  int lit = 0;
  for (int y = 0; y < preview.m_nHeight; ++y) {
    for (int x = 0; x < preview.m_nWidth; ++x) lit += preview.Row(y)[x * 4] != 0;
  }
  EXPECT_GT(lit, 50);  // "abc ABC あいう 剣弾魔龍" drawn in white on black
  SaveScreenshot(sheet->m_hWnd, "system_settings_248.png");
  PressSheetButton(sheet, PSBTN_OK);
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(ReadFileBytes(g_szSystemPath), ReadFileBytes("expected.dat"));
  // One OK counts one afterDatabaseEdit step.
  EXPECT_EQ(steps_.afterDatabaseEdit, 1);
}

TEST_F(SystemSettings, PlayModesStatusAndIniRows) {
  // Shared lives and map-after-death both start on, so unchecking the first must also clear the
  // second.
  system_.m_bStoryShareLives = 1;
  system_.m_bStoryMapAfterDeath = 1;
  system_.m_vnLives[2] = 7;
  system_.m_vnInfinite[2] = 0;
  system_.m_vIniItem[0].m_nKind = cEdIniItem::kText;
  system_.m_vIniItem[0].m_strDefault = "2";
  system_.m_vIniItem[8].m_nKind = cEdIniItem::kNumber;
  cSystemSheet* sheet = nullptr;
  OpenSheet(&sheet);

  HWND modes = ShowPage(sheet, 1);
  // Unchecking shared lives disables and unchecks map-after-death and disables lives-on-map, as
  // the rules' clear case gives.
  Click(modes, IDC_STORY_SHARE_LIVES, 0);
  EXPECT_FALSE(Enabled(modes, IDC_STORY_MAP_AFTER_DEATH));
  EXPECT_EQ(Checked(modes, IDC_STORY_MAP_AFTER_DEATH), 0);
  EXPECT_FALSE(Enabled(modes, IDC_STORY_LIVES_ON_MAP));
  // Checking ∞ disables the lives edit but leaves 7 in it, and 7 is still what OK stores.
  Click(modes, 1344, 1);  // the free mode's "∞"
  EXPECT_FALSE(Enabled(modes, 1337));
  EXPECT_EQ(Text(modes, 1337), "7");
  SaveScreenshot(sheet->m_hWnd, "system_settings_277.png");

  HWND status = ShowPage(sheet, 3);
  Choose(status, IDC_HP_THRESHOLD_UNIT, 1);  // "％"
  Click(status, 1361, 0);  // the score not shown
  EXPECT_FALSE(Enabled(status, 1362));
  EXPECT_FALSE(Enabled(status, 1003));
  EXPECT_FALSE(Enabled(status, 1363));
  Click(status, IDC_OPTION_RANKING, 0);
  EXPECT_FALSE(Enabled(status, IDC_RANKING_KIND + 2));
  SaveScreenshot(sheet->m_hWnd, "system_settings_250.png");

  HWND words = ShowPage(sheet, 4);
  EXPECT_EQ(Text(words, 1391), "保存先が不明です！一度は「セーブ」して下さい！");
  SaveScreenshot(sheet->m_hWnd, "system_settings_251.png");

  // Row 0 is a text now, row 8 a number: each shows its own kind.
  HWND ini = ShowPage(sheet, 5);
  // Row 0, now a text, hides 1424 and shows 1427.
  EXPECT_FALSE(Visible(ini, 1424));
  EXPECT_TRUE(Visible(ini, 1427));
  Type(ini, 1423, "abc");
  EXPECT_EQ(Text(ini, 1423), "abc");
  Type(ini, 1442, "150");
  // 150 typed into a number edit reads back as 99, and 99 is what OK stores.
  EXPECT_EQ(Text(ini, 1442), "99");
  Type(ini, 1426, "150");
  EXPECT_EQ(Text(ini, 1426), "99");
  SaveScreenshot(sheet->m_hWnd, "system_settings_272.png");

  PressSheetButton(sheet, PSBTN_OK);
  EXPECT_EQ(system_.m_bStoryShareLives, 0);
  EXPECT_EQ(system_.m_bStoryMapAfterDeath, 0);
  EXPECT_EQ(system_.m_vnInfinite[2], 1);
  EXPECT_EQ(system_.m_vnLives[2], 7);
  EXPECT_EQ(system_.m_vStatusItem[kStatusHp].m_nThresholdUnit, 1);
  EXPECT_EQ(system_.m_vStatusItem[kStatusScore].m_bShow, 0);
  EXPECT_EQ(system_.m_vIniItem[0].m_strDefault, "abc");
  EXPECT_EQ(system_.m_vIniItem[8].m_nDefault, 99);
  EXPECT_EQ(system_.m_vIniItem[1].m_nDefault, 99);
  EXPECT_EQ(steps_.afterDatabaseEdit, 2);  // pages "1" and "2" were made
}

TEST_F(SystemSettings, SoundRowsPlayWhatTheyName) {
  system_.m_vstrSound[0] = "";
  system_.m_vstrSound[1] = "wave\\music.ogg";
  cSystemSheet* sheet = nullptr;
  OpenSheet(&sheet);
  HWND sounds = ShowPage(sheet, 2);
  // An empty sound name plays nothing and raises no box, while a named file that fails to load
  // raises the failure box.
  Press(sounds, SoundRowOf(0).play);
  EXPECT_TRUE(RecordedBoxes().empty());
  Press(sounds, SoundRowOf(1).play);
  EXPECT_TRUE(HasBox("読み込み失敗！"));
  EXPECT_TRUE(Enabled(sounds, IDC_STOCK_RESET));
  // Unchecking the first stock target disables IDC_STOCK_RESET.
  Click(sounds, kStockTargetIds[0], 0);
  EXPECT_FALSE(Enabled(sounds, IDC_STOCK_RESET));
  // Format 1 enables the transparent colour and format 0 disables it again, as in the page 3
  // rules.
  Choose(sounds, IDC_BITMAP_FORMAT, 1);
  EXPECT_TRUE(Enabled(sounds, IDC_TRANSPARENT_R));
  Choose(sounds, IDC_BITMAP_FORMAT, 0);
  EXPECT_FALSE(Enabled(sounds, IDC_TRANSPARENT_R));
  SaveScreenshot(sheet->m_hWnd, "system_settings_249.png");
  PressSheetButton(sheet, PSBTN_CANCEL);
  EXPECT_EQ(sheet, nullptr);
}

}  // namespace
}  // namespace settings_test
