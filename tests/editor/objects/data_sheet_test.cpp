// The block, character and item data windows under Xvfb, made over fixture palettes and a
// fixture stage as the editor's openers make them: the write-back by edit source (undo
// steps, palette lists, modified flags, the project's defaults), the arrows between
// entries, Apply and Cancel, page changes and the window's last page, the inheritance
// checks and sources, the player's and computer's controls, "全範囲", the refused paste
// of a distance condition, the open-window pointers, and the templates.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/report.h"
#include "editor/controls/template_check.h"
#include "editor/flow/command_dialog.h"
#include "editor/flow/command_dialog_table.h"
#include "editor/flow/command_lines.h"
#include "editor/flow/command_rc.h"
#include "editor/flow/condition_dialog.h"
#include "editor/flow/item_effect_dialog.h"
#include "editor/flow/item_effect_dialog_rc.h"
#include "editor/flow/key_condition_dialog.h"
#include "editor/objects/block_page.h"
#include "editor/objects/chara_pages.h"
#include "editor/objects/data_page_bindings.h"
#include "editor/objects/data_page_conditions.h"
#include "editor/objects/data_page_opener.h"
#include "editor/objects/flow_page_rc.h"
#include "editor/objects/flow_page_rules.h"
#include "editor/objects/item_page.h"
#include "editor/shell/edit_state.h"
#include "editor/shell/project_load.h"
#include "editor/shell/window_openers.h"
#include "project/database.h"
#include "project/inherit_source.h"
#include "project/palette.h"
#include "project/prj_option.h"
#include "project/stage.h"
#include "tests/e2e/driver.h"
#include "tests/editor/objects/objects_window_support.h"
#include "tests/support/test_support.h"

namespace {

enum { kBlocks = 0, kCharas = 1, kItems = 2 };
constexpr int kPlacedX = 2;
constexpr int kPlacedY = 3;

class DataSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetReportState();
    ClearRecordedBoxes();
    g_ConditionClipboard.clear();
    EditConfig() = cEdEditConfig();
    PrjOption() = cEdPrjOption();
    previousDatabase_ = SetDatabase(&database_);
    MakeFixture();
  }

  void TearDown() override {
    CloseSheet();
    cStageEditState& state = StageEditState();
    state.Reset();
    state.m_UndoStore.Clear();
    SetDatabase(previousDatabase_);
    g_ConditionClipboard.clear();
  }

  // Stage and common palettes of five entries of each kind ("S1", "C1"...), a block,
  // a computer character and an item placed at (2, 3), three undo levels.
  void MakeFixture() {
    cEdStage& stage = CurrentStage();
    stage.SetDefault();
    stage.m_nUndoLevels = 3;
    cEdCommonPalette& common = CommonPalette();
    common.SetDefault();
    auto fill = [](auto& list, const char* prefix, int graphic) {
      list.resize(5);
      for (int i = 1; i < 5; ++i) {
        list[i].m_strName = prefix + std::to_string(i);
        list[i].m_nGraphicNo = static_cast<int16_t>(graphic + i);
      }
    };
    fill(stage.m_vPaletteBlock, "S", 10);
    fill(stage.m_vPaletteChara, "S", 10);
    fill(stage.m_vPaletteItem, "S", 10);
    fill(common.m_vBlock, "C", 20);
    fill(common.m_vChara, "C", 20);
    fill(common.m_vItem, "C", 20);
    for (cEdChara& chara : stage.m_vPaletteChara) chara.m_nControl = cEdChara::kControlComputer;
    const int cell = stage.CellIndex(kPlacedX, kPlacedY);
    stage.m_vBlock[cell].m_nGraphicNo = 7;
    stage.m_vBlock[cell].m_strName = "placed";
    stage.m_vChara[cell].m_nGraphicNo = 7;
    stage.m_vChara[cell].m_nControl = cEdChara::kControlComputer;
    stage.m_vChara[cell].m_strName = "placed";
    stage.m_vItem[cell].m_nGraphicNo = 7;
    stage.m_vItem[cell].m_strName = "placed";
    cStageEditState& state = StageEditState();
    state.Reset();
    state.m_bStageOpen = 1;
    state.RemakeUndo(stage);
  }

  int PlacedCell() const { return CurrentStage().CellIndex(kPlacedX, kPlacedY); }

  // Opens the window of a kind for the edit source, as the openers do: a palette entry
  // (sources 1 and 2) by its index, a placed object at (2, 3), the project's default.
  void Open(int kind, int source, int index = 1) {
    cStageEditState& state = StageEditState();
    cEdStage& stage = CurrentStage();
    cEdCommonPalette& common = CommonPalette();
    state.m_nDataEditKind = source;
    state.m_nEditPaletteIndex = index;
    auto pick = [&](auto& stageList, auto& commonList, auto& grid, auto& def) {
      using Record = std::remove_reference_t<decltype(def)>;
      Record* record = nullptr;
      switch (source) {
        case kEditMapCell:
          record = &grid[PlacedCell()];
          break;
        case kEditStagePalette:
          record = &stageList[index];
          break;
        case kEditCommonPalette:
          record = &commonList[index];
          break;
        default:
          record = &def;
          break;
      }
      return record;
    };
    cEdPrjOption& options = PrjOption();
    if (kind == kBlocks) {
      state.m_lpEditBlock = pick(stage.m_vPaletteBlock, common.m_vBlock, stage.m_vBlock,
                                 options.m_DefBlock);
    } else if (kind == kCharas) {
      state.m_lpEditChara = pick(stage.m_vPaletteChara, common.m_vChara, stage.m_vChara,
                                 options.m_DefChara);
    } else {
      state.m_lpEditItem = pick(stage.m_vPaletteItem, common.m_vItem, stage.m_vItem,
                                options.m_DefItem);
    }
    ASSERT_NE(OpenDataSheetWith(kind, nullptr, &manager_, &slot_, [this] { ++afterClose_; }),
              nullptr);
    ASSERT_NE(slot_, nullptr);
    Pump();
  }

  HWND Sheet() const { return slot_ ? slot_->m_hWnd : nullptr; }
  HWND Page(int index) const {
    if (!slot_) return nullptr;
    return slot_->m_Pages.size() > static_cast<size_t>(index) ? slot_->m_Pages[index]->m_hWnd
                                                               : nullptr;
  }
  int CurrentPage() const { return slot_ ? slot_->GetPage() : -1; }
  void ShowPage(int index) {
    ::SendMessageA(Sheet(), PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    Pump();
  }

  // Every message waiting, through the manager's filter as the editor's loop takes them;
  // a sheet the author closed is ended by the filter.
  void Pump() { ::Pump(manager_); }
  void PressSheet(int button) {
    ::SendMessageA(Sheet(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0);
    Pump();
  }
  void CloseSheet() {
    if (slot_) PressSheet(PSBTN_CANCEL);
    delete slot_;
    slot_ = nullptr;
  }

  int UndoCount() const { return StageEditState().m_UndoStore.m_nUndoCount; }

  cWndManager manager_;
  cPropSheet* slot_ = nullptr;
  int afterClose_ = 0;
  cEdDatabase database_;
  cEdDatabase* previousDatabase_ = nullptr;
};

// The name a window's record gets and where the test finds it afterwards.
struct SourceCase {
  const char* name;
  int source;
  std::function<std::string()> stored;
};

TEST_F(DataSheetTest, BlockWritesBackByItsEditSource) {
  const SourceCase cases[] = {
      {"placed", kEditMapCell,
       [this] { return CurrentStage().m_vBlock[PlacedCell()].m_strName; }},
      {"stage entry", kEditStagePalette, [] { return CurrentStage().m_vPaletteBlock[3].m_strName; }},
      {"common entry", kEditCommonPalette, [] { return CommonPalette().m_vBlock[3].m_strName; }},
      {"default", kEditProjectDefault, [] { return PrjOption().m_DefBlock.m_strName; }},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
      MakeFixture();
      const std::string before = c.stored();
      afterClose_ = 0;
      Open(kBlocks, c.source, 3);
      EXPECT_EQ(g_lpBlockSheet, slot_);
      SetItemText(Page(0), IDC_NAME, "X");
      PressSheet(button);
      EXPECT_EQ(slot_, nullptr);
      EXPECT_EQ(g_lpBlockSheet, nullptr);
      EXPECT_EQ(afterClose_, 1);
      const bool ok = button == PSBTN_OK;
      EXPECT_EQ(c.stored(), ok ? "X" : before);
      cStageEditState& state = StageEditState();
      // One undo step for a placed block on OK; the flag of the palette it changed.
      EXPECT_EQ(UndoCount(), ok && c.source == kEditMapCell ? 1 : 0);
      if (UndoCount()) {
        EXPECT_EQ(state.m_UndoStore.m_vUndoFlags[0], kUndoBlocks);
      }
      EXPECT_EQ(state.m_bStageModified,
                ok && (c.source == kEditMapCell || c.source == kEditStagePalette) ? 1 : 0);
      EXPECT_EQ(state.m_bCommonPaletteModified, ok && c.source == kEditCommonPalette ? 1 : 0);
    }
  }
}

// OK without a change gives the entry back as it was stored: a source "継承しない" with the
// source index 1 (the default stages store that), and a block's item "なし" with item 1.
TEST_F(DataSheetTest, OkWithoutAChangeKeepsEveryStoredValue) {
  for (int kind : {kBlocks, kCharas, kItems}) {
    SCOPED_TRACE(kind);
    MakeFixture();
    cEdStage& stage = CurrentStage();
    auto prepare = [](auto& entry) {
      entry.m_nInheritPalette = kPaletteNone;
      entry.m_nInheritIndex = 1;
    };
    prepare(stage.m_vPaletteBlock[2]);
    prepare(stage.m_vPaletteChara[2]);
    prepare(stage.m_vPaletteItem[2]);
    stage.m_vPaletteBlock[2].m_nItemPalette = kPaletteNone;
    stage.m_vPaletteBlock[2].m_nItemIndex = 1;
    stage.m_vPaletteChara[2].m_vFlow.assign(1, cEdFlow());
    const cEdBlock block = stage.m_vPaletteBlock[2];
    const cEdChara chara = stage.m_vPaletteChara[2];
    const cEdItem item = stage.m_vPaletteItem[2];
    Open(kind, kEditStagePalette, 2);
    PressSheet(PSBTN_OK);
    EXPECT_EQ(stage.m_vPaletteBlock[2].m_nInheritIndex, 1);
    EXPECT_EQ(stage.m_vPaletteBlock[2].m_nItemIndex, 1);
    EXPECT_EQ(stage.m_vPaletteChara[2].m_nInheritIndex, 1);
    EXPECT_EQ(stage.m_vPaletteItem[2].m_nInheritIndex, 1);
    EXPECT_TRUE(stage.m_vPaletteBlock[2] == block);
    EXPECT_TRUE(stage.m_vPaletteChara[2] == chara);
    EXPECT_TRUE(stage.m_vPaletteItem[2] == item);
  }
}

TEST_F(DataSheetTest, ApplyWritesAndALaterCancelKeepsIt) {
  Open(kItems, kEditMapCell);
  SetItemText(Page(0), IDC_NAME, "applied");
  PressSheet(PSBTN_APPLYNOW);
  ASSERT_NE(slot_, nullptr);  // the window stays
  EXPECT_EQ(CurrentStage().m_vItem[PlacedCell()].m_strName, "applied");
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(StageEditState().m_UndoStore.m_vUndoFlags[0], kUndoItems);
  SetItemText(Page(0), IDC_NAME, "dropped");
  PressSheet(PSBTN_CANCEL);
  EXPECT_EQ(slot_, nullptr);
  EXPECT_EQ(CurrentStage().m_vItem[PlacedCell()].m_strName, "applied");
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(DataSheetTest, ArrowsStepThroughTheEntriesAndOkWritesEveryOneEdited) {
  Open(kBlocks, kEditStagePalette, 4);
  HWND page = Page(0);
  EXPECT_EQ(ItemText(page, IDC_ENTRY_NO), "No.4");
  Command(page, IDC_NEXT_ENTRY);
  EXPECT_EQ(ItemText(page, IDC_ENTRY_NO), "No.1");
  EXPECT_EQ(ItemText(page, IDC_NAME), "S1");
  Command(page, IDC_PREV_ENTRY);
  EXPECT_EQ(ItemText(page, IDC_ENTRY_NO), "No.4");
  EXPECT_EQ(ItemText(page, IDC_NAME), "S4");

  // Two entries edited with → between them: Cancel leaves both, OK writes both.
  for (int button : {PSBTN_CANCEL, PSBTN_OK}) {
    if (!slot_) Open(kBlocks, kEditStagePalette, 4);
    page = Page(0);
    SetItemText(page, IDC_NAME, "four");
    Command(page, IDC_NEXT_ENTRY);
    SetItemText(page, IDC_NAME, "one");
    PressSheet(button);
    const cVector<cEdBlock>& blocks = CurrentStage().m_vPaletteBlock;
    EXPECT_EQ(blocks[4].m_strName, button == PSBTN_OK ? "four" : "S4");
    EXPECT_EQ(blocks[1].m_strName, button == PSBTN_OK ? "one" : "S1");
    EXPECT_EQ(StageEditState().m_nEditPaletteIndex, 1);
  }

  // A list left with entry 0 alone: the arrows stay where they are.
  CommonPalette().m_vItem.resize(1);
  Open(kItems, kEditCommonPalette, 0);
  page = Page(0);
  EXPECT_FALSE(IsItemEnabled(page, IDC_PREV_ENTRY));
  EXPECT_FALSE(IsItemEnabled(page, IDC_NEXT_ENTRY));
  Command(page, IDC_NEXT_ENTRY);
  EXPECT_EQ(StageEditState().m_nEditPaletteIndex, 0);
  EXPECT_EQ(ItemText(page, IDC_ENTRY_NO), "No.0");
}

// ← and → from an entry with flows (an item: effects) to one without, pressed on the page
// that shows them and on page 1 with that page opened afterwards: the page shows the new
// entry (a character without flows its default flow, not the flow shown before), and
// what the author edits there after the arrow reaches the entry on OK. Entry 1 has flows,
// entries 2 and 3 have none.
TEST_F(DataSheetTest, ArrowsToAnEntryWithoutFlowsShowItAndKeepItsEdits) {
  struct Case {
    const char* name;
    int kind;
    int listPage;  // the page of the flows (effects)
    // The page shows the entry of that number as it stands; the author edits it there.
    std::function<void(HWND, int)> shows;
    std::function<void(HWND, int)> edit;
    std::function<void()> stored;
  };
  cEdStage& stage = CurrentStage();
  const Case cases[] = {
      {"character", kCharas, 3,
       [](HWND page, int entry) {
         EXPECT_EQ(RowCount(page, IDC_FLOWS), 2);  // one flow and the row after it
         EXPECT_EQ(ItemText(page, IDC_FLOW_MEMO), entry == 1 ? "one" : "");
         EXPECT_EQ(ItemSelection(page, IDC_FLOW_TRIGGER), entry == 1 ? 5 : 0);
       },
       [](HWND page, int entry) {
         SetItemText(page, IDC_FLOW_MEMO, entry == 2 ? "two" : "three");
       },
       [&stage] {
         const char* const memos[] = {"", "one", "two", "three"};
         for (int entry = 1; entry <= 3; ++entry) {
           const cVector<cEdFlow>& flows = stage.m_vPaletteChara[entry].m_vFlow;
           ASSERT_EQ(flows.size(), 1u) << entry;
           EXPECT_EQ(flows[0].m_strMemo, memos[entry]) << entry;
         }
       }},
      {"item", kItems, 1,
       [](HWND page, int entry) {
         EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), entry == 1 ? 3 : 1);
       },
       [](HWND page, int entry) { SelectItem(page, IDC_ITEM_TAKE_TYPE, entry == 2 ? 2 : 1); },
       [&stage] {
         const int takes[] = {0, 0, 2, 1};
         for (int entry = 1; entry <= 3; ++entry) {
           EXPECT_EQ(stage.m_vPaletteItem[entry].m_nTakeType, takes[entry]) << entry;
           EXPECT_EQ(stage.m_vPaletteItem[entry].m_vCommand.size(), entry == 1 ? 2u : 0u);
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFixture();
    cEdFlow flow;
    flow.m_strMemo = "one";
    flow.m_nTrigger = 5;
    stage.m_vPaletteChara[1].m_vFlow.assign(1, flow);
    stage.m_vPaletteItem[1].m_vCommand.assign(2, BlankCommand(1, 21));
    Open(c.kind, kEditStagePalette, 1);
    ShowPage(c.listPage);
    HWND list = Page(c.listPage);
    c.shows(list, 1);
    // → on the page itself, to entry 2; ← back to entry 1.
    Command(list, IDC_NEXT_ENTRY);
    EXPECT_EQ(ItemText(list, IDC_ENTRY_NO), "No.2");
    c.shows(list, 2);
    c.edit(list, 2);
    Command(list, IDC_PREV_ENTRY);
    c.shows(list, 1);
    // → twice on page 1, to entry 3; the page opened afterwards shows it.
    ShowPage(0);
    Command(Page(0), IDC_NEXT_ENTRY);
    Command(Page(0), IDC_NEXT_ENTRY);
    EXPECT_EQ(ItemText(Page(0), IDC_ENTRY_NO), "No.3");
    ShowPage(c.listPage);
    EXPECT_EQ(ItemText(list, IDC_ENTRY_NO), "No.3");
    c.shows(list, 3);
    c.edit(list, 3);
    PressSheet(PSBTN_OK);
    c.stored();
  }
}

TEST_F(DataSheetTest, CharacterPagesReachTheRecordAndTheWindowReopensOnItsLastPage) {
  Open(kCharas, kEditStagePalette, 2);
  ASSERT_EQ(CurrentPage(), 0);
  ShowPage(1);
  SetItemText(Page(1), IDC_CHARA_Z, "5");
  SelectItem(Page(1), IDC_CHARA_GIANT, 2);  // "×9"
  ShowPage(2);
  SetItemText(Page(2), IDC_CHARA_HP, "77");
  PressSheet(PSBTN_OK);  // on page 3, without going back
  const cEdChara& written = CurrentStage().m_vPaletteChara[2];
  EXPECT_EQ(written.m_nZ, 5);
  EXPECT_EQ(written.m_nGiant, 3);
  EXPECT_EQ(written.m_nHp, 77);
  EXPECT_EQ(written.m_vFlow.size(), 1u);  // a character without flows got its default one
  EXPECT_EQ(EditConfig().m_nCharaSheetPage, 2);

  Open(kCharas, kEditStagePalette, 2);
  EXPECT_EQ(CurrentPage(), 2);
  EXPECT_EQ(ItemText(Page(2), IDC_CHARA_HP), "77");
  PressSheet(PSBTN_CANCEL);
  EXPECT_EQ(EditConfig().m_nCharaSheetPage, 2);
}

TEST_F(DataSheetTest, InheritanceChecksAndSources) {
  // A placed character chooses the stage palette: its entries from 1 on, and a ticked
  // group is copied at once from the entry picked and disabled.
  Open(kCharas, kEditMapCell);
  HWND page = Page(0);
  EXPECT_EQ(ItemCount(page, IDC_INHERIT_PALETTE), 3);
  EXPECT_FALSE(IsItemEnabled(page, 1024));
  EXPECT_FALSE(IsItemEnabled(page, IDC_INHERIT_DATA));
  SelectItem(page, IDC_INHERIT_PALETTE, kPaletteStage);
  ASSERT_EQ(ItemCount(page, IDC_INHERIT_DATA), 4);
  EXPECT_EQ(ItemRowText(page, IDC_INHERIT_DATA, 0), "001 S1");
  EXPECT_EQ(ItemRowText(page, IDC_INHERIT_DATA, 3), "004 S4");
  EXPECT_TRUE(IsItemEnabled(page, 1024));
  SetItemChecked(page, 1024, true);
  EXPECT_EQ(ItemText(page, IDC_NAME), "S1");
  EXPECT_FALSE(IsItemEnabled(page, IDC_NAME));
  SelectItem(page, IDC_INHERIT_DATA, 2);
  EXPECT_EQ(ItemText(page, IDC_NAME), "S3");
  // The control of a placed character is never inherited nor changed.
  EXPECT_FALSE(IsItemEnabled(page, 1025));
  EXPECT_FALSE(IsItemEnabled(page, IDC_CHARA_CONTROL));
  SetItemChecked(page, 1024, false);
  EXPECT_TRUE(IsItemEnabled(page, IDC_NAME));
  EXPECT_EQ(ItemText(page, IDC_NAME), "S3");
  PressSheet(PSBTN_OK);
  const cEdChara& placed = CurrentStage().m_vChara[PlacedCell()];
  EXPECT_EQ(placed.m_nInheritPalette, kPaletteStage);
  EXPECT_EQ(placed.m_nInheritIndex, 3);
  EXPECT_EQ(placed.m_strName, "S3");

  // A common palette entry offers "継承しない" alone and inherits nothing.
  Open(kCharas, kEditCommonPalette, 2);
  page = Page(0);
  EXPECT_EQ(ItemCount(page, IDC_INHERIT_PALETTE), 1);
  EXPECT_FALSE(IsItemEnabled(page, IDC_INHERIT_PALETTE));
  EXPECT_FALSE(IsItemEnabled(page, IDC_INHERIT_DATA));
  for (int check = 1024; check <= 1032; ++check) {
    EXPECT_FALSE(IsItemEnabled(page, check)) << check;
    EXPECT_FALSE(IsItemChecked(page, check)) << check;
  }
  PressSheet(PSBTN_CANCEL);

  // Item page 1 of a stage entry inheriting from common entry 2: ticking the graphic
  // copies kind, number and frame and disables the group.
  cEdItem& source = CommonPalette().m_vItem[2];
  source.m_nGraphicKind = kGraphicChara;
  source.m_nGraphicNo = 33;
  source.m_nFrame = 5;
  cEdItem& entry = CurrentStage().m_vPaletteItem[1];
  entry.m_nInheritPalette = kPaletteCommon;
  entry.m_nInheritIndex = 2;
  Open(kItems, kEditStagePalette, 1);
  page = Page(0);
  EXPECT_EQ(ItemSelection(page, IDC_INHERIT_DATA), 1);
  SetItemChecked(page, 1028, true);
  EXPECT_EQ(ItemSelection(page, IDC_GRAPHIC_KIND), kGraphicChara);
  EXPECT_EQ(ItemText(page, IDC_GRAPHIC_NO), "33");
  EXPECT_EQ(ItemText(page, IDC_FRAME), "5");
  for (int id : {IDC_GRAPHIC_KIND, IDC_GRAPHIC_NO, IDC_GRAPHIC_PICK, IDC_FRAME}) {
    EXPECT_FALSE(IsItemEnabled(page, id)) << id;
  }
  PressSheet(PSBTN_OK);
  EXPECT_EQ(CurrentStage().m_vPaletteItem[1].m_nGraphicNo, 33);
  EXPECT_EQ(CurrentStage().m_vPaletteItem[1].m_bbInherit[4], 1);
}

TEST_F(DataSheetTest, NoSourceUnticksAndClearsEveryFlag) {
  struct Case {
    int kind;
    size_t flags;
    int lastCheck;
  };
  for (const Case& c : {Case{kBlocks, 11, 1034}, Case{kCharas, 37, 1032}, Case{kItems, 13, 1031}}) {
    SCOPED_TRACE(c.kind);
    MakeFixture();
    auto prepare = [&](auto& entry) {
      entry.m_nInheritPalette = kPaletteCommon;
      entry.m_nInheritIndex = 1;
      entry.m_bbInherit.assign(c.flags, 0);
      entry.m_bbInherit[0] = 1;
      entry.m_bbInherit[c.flags - 1] = 1;
    };
    if (c.kind == kBlocks) prepare(CurrentStage().m_vPaletteBlock[2]);
    if (c.kind == kCharas) prepare(CurrentStage().m_vPaletteChara[2]);
    if (c.kind == kItems) prepare(CurrentStage().m_vPaletteItem[2]);
    Open(c.kind, kEditStagePalette, 2);
    HWND page = Page(0);
    EXPECT_TRUE(IsItemChecked(page, 1024));
    EXPECT_EQ(ItemText(page, IDC_NAME), "C1");
    SelectItem(page, IDC_INHERIT_PALETTE, 0);
    for (int check = 1024; check <= c.lastCheck; ++check) {
      EXPECT_FALSE(IsItemChecked(page, check)) << check;
      EXPECT_FALSE(IsItemEnabled(page, check)) << check;
    }
    EXPECT_TRUE(IsItemEnabled(page, IDC_NAME));
    EXPECT_FALSE(IsItemEnabled(page, IDC_INHERIT_DATA));
    PressSheet(PSBTN_OK);
    auto check = [&](const auto& entry) {
      EXPECT_EQ(entry.m_nInheritPalette, kPaletteNone);
      EXPECT_EQ(std::count(entry.m_bbInherit.begin(), entry.m_bbInherit.end(), 1), 0);
      EXPECT_EQ(entry.m_strName, "C1");  // what it had copied stays
    };
    if (c.kind == kBlocks) check(CurrentStage().m_vPaletteBlock[2]);
    if (c.kind == kCharas) check(CurrentStage().m_vPaletteChara[2]);
    if (c.kind == kItems) check(CurrentStage().m_vPaletteItem[2]);
  }
}

TEST_F(DataSheetTest, PlayerAndComputerControls) {
  CurrentStage().m_vChara[PlacedCell()].m_nControl = cEdChara::kControlPlayer;
  CurrentStage().m_vChara[PlacedCell()].m_bGroup = 1;
  Open(kCharas, kEditMapCell);
  for (int id : {IDC_CONDITIONS, IDC_CONDITION_INSERT, IDC_JUDGE, IDC_LATCH, IDC_CHARA_CLONES}) {
    EXPECT_FALSE(IsItemEnabled(Page(0), id)) << id;
  }
  EXPECT_TRUE(IsItemEnabled(Page(0), IDC_CHARA_OFFSET_X));
  ShowPage(1);
  EXPECT_FALSE(IsItemEnabled(Page(1), IDC_CHARA_BLOCK));
  EXPECT_TRUE(IsItemEnabled(Page(1), IDC_CHARA_SIGHT));
  ShowPage(2);
  for (int id : {IDC_CHARA_ACT_RANGE, IDC_CHARA_ACT_JUDGE, IDC_CHARA_GROUP, IDC_CHARA_GROUP_NO,
                 IDC_CHARA_SCORE, IDC_CHARA_TAKE_ITEM}) {
    EXPECT_FALSE(IsItemEnabled(Page(2), id)) << id;
  }
  EXPECT_TRUE(IsItemEnabled(Page(2), IDC_CHARA_HP));
  EXPECT_FALSE(IsWindowVisible(::GetDlgItem(Page(2), IDC_CHARA_EX)));
  PressSheet(PSBTN_CANCEL);

  // A computer character: "全範囲" unticks and disables the group; "画面内" again enables
  // the check, still unticked, with the number disabled.
  database_.m_vBmpCharaExc.resize(200);
  CurrentStage().m_vPaletteChara[1].m_nGraphicKind = kGraphicExclusive;
  CurrentStage().m_vPaletteChara[1].m_nGraphicNo = 150;
  Open(kCharas, kEditStagePalette, 1);
  ShowPage(2);
  HWND page = Page(2);
  EXPECT_TRUE(IsItemEnabled(page, IDC_CHARA_ACT_RANGE));
  SetItemChecked(page, IDC_CHARA_GROUP, true);
  EXPECT_TRUE(IsItemEnabled(page, IDC_CHARA_GROUP_NO));
  SelectItem(page, IDC_CHARA_ACT_RANGE, kActRangeAll);
  EXPECT_FALSE(IsItemChecked(page, IDC_CHARA_GROUP));
  EXPECT_FALSE(IsItemEnabled(page, IDC_CHARA_GROUP));
  EXPECT_FALSE(IsItemEnabled(page, IDC_CHARA_GROUP_NO));
  SelectItem(page, IDC_CHARA_ACT_RANGE, 0);
  EXPECT_FALSE(IsItemChecked(page, IDC_CHARA_GROUP));
  EXPECT_TRUE(IsItemEnabled(page, IDC_CHARA_GROUP));
  EXPECT_FALSE(IsItemEnabled(page, IDC_CHARA_GROUP_NO));
  ShowPage(1);
  EXPECT_TRUE(IsItemEnabled(Page(1), IDC_CHARA_BLOCK));
  EXPECT_FALSE(IsItemEnabled(Page(1), IDC_CHARA_SIGHT));
  // A graphic number of 150 becomes 119 on "キャラ".
  EXPECT_EQ(ItemText(Page(1), IDC_GRAPHIC_NO), "150");
  SelectItem(Page(1), IDC_GRAPHIC_KIND, kGraphicChara);
  EXPECT_EQ(ItemText(Page(1), IDC_GRAPHIC_NO), "119");
  PressSheet(PSBTN_OK);
  EXPECT_EQ(CurrentStage().m_vPaletteChara[1].m_nGraphicNo, 119);
  EXPECT_EQ(CurrentStage().m_vPaletteChara[1].m_bGroup, 0);
}

TEST_F(DataSheetTest, BlockActionsAndDistancePastes) {
  cEdBlock& block = CurrentStage().m_vPaletteBlock[1];
  block.m_nAction = 4;  // "左移動 X=移動速度"
  block.m_nActionX = 55;
  cEdCondition distance;
  distance.m_nKind = cEdCondition::kDistance;
  cEdCondition variable;
  variable.m_nKind = cEdCondition::kCommonVar;
  g_ConditionClipboard.assign({variable, distance, variable});
  Open(kBlocks, kEditStagePalette, 1);
  HWND page = Page(0);
  EXPECT_EQ(ItemText(page, IDC_BLOCK_ACTION_X), "55");
  SelectItem(page, IDC_BLOCK_ACTION, 1);
  EXPECT_EQ(ItemText(page, IDC_BLOCK_ACTION_X), "7");
  SelectItem(page, IDC_BLOCK_ACTION, 3);
  EXPECT_EQ(ItemText(page, IDC_BLOCK_ACTION_X), "200");

  // A paste of the shared clipboard holding a distance condition is refused.
  HWND list = ::GetDlgItem(page, IDC_CONDITIONS);
  ::SetFocus(list);
  ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(40007, 1), 0);
  ASSERT_EQ(RecordedBoxes().size(), 1u);
  EXPECT_EQ(RecordedBoxes()[0].text, "「距離条件」の貼り付けはできません！");
  EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 1);  // the trailing row alone
  PressSheet(PSBTN_OK);
  EXPECT_EQ(CurrentStage().m_vPaletteBlock[1].m_nActionX, 200);
  EXPECT_TRUE(CurrentStage().m_vPaletteBlock[1].m_vCondition.empty());
  EXPECT_EQ(g_ConditionClipboard.size(), 3u);

  // Without one the paste lands, in the item window as in a character's.
  g_ConditionClipboard.assign({variable, variable});
  ClearRecordedBoxes();
  for (int kind : {kItems, kCharas}) {
    Open(kind, kEditMapCell);
    page = Page(0);
    list = ::GetDlgItem(page, IDC_CONDITIONS);
    ::SetFocus(list);
    ::SendMessageA(page, WM_COMMAND, MAKEWPARAM(40040, 0), 0);
    EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
    char row[64] = "";
    ::SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
    EXPECT_STREQ(row, "コモン変数条件 ： 「000 」 が 0 である");
    PressSheet(PSBTN_OK);
  }
  EXPECT_TRUE(RecordedBoxes().empty());
  EXPECT_EQ(CurrentStage().m_vItem[PlacedCell()].m_vCondition.size(), 2u);
  EXPECT_EQ(CurrentStage().m_vChara[PlacedCell()].m_vCondition.size(), 2u);
  // A character's list takes distance conditions.
  g_ConditionClipboard.assign({distance});
  Open(kCharas, kEditMapCell);
  list = ::GetDlgItem(Page(0), IDC_CONDITIONS);
  ::SetFocus(list);
  ::SendMessageA(Page(0), WM_COMMAND, MAKEWPARAM(40007, 1), 0);
  EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), 4);
  EXPECT_TRUE(RecordedBoxes().empty());
}

// The three appearance-condition lists run the editor's condition dialog: a new row stays
// only after its page's OK, an existing row opens its page at once, the distance kind
// follows the edit layer, the actors follow the window, and the lines show the words.
TEST_F(DataSheetTest, ConditionListsAddAndEditThroughTheConditionDialog) {
  cVector<cEdValInfo>& common = CommonVariableNames();
  // The row editor and the names for this test only.
  struct Restore {
    cVector<cEdValInfo> names = CommonVariableNames();
    ~Restore() {
      ForgetPendingActions();
      EditorOpeners().newConditionDialog = nullptr;
      CommonVariableNames() = names;
      StageEditState().m_nEditLayer = kLayerBlock;
    }
  } restore;
  EditorOpeners().newConditionDialog = NewConditionDialog;
  common.assign(3, cEdValInfo());
  common[1].m_strName = "a";
  common[2].m_strName = "b";
  auto closeBox = [](HWND dialog) { ::SendMessageA(dialog, WM_CLOSE, 0, 0); };

  // Block page on the block layer: no distances; closing the chooser leaves no row.
  StageEditState().m_nEditLayer = kLayerBlock;
  Open(kBlocks, kEditStagePalette, 1);
  HWND page = Page(0);
  WhenShown("条件", [&](HWND chooser) {
    EXPECT_FALSE(IsItemEnabled(chooser, 1273));
    closeBox(chooser);
  });
  Command(page, IDC_CONDITION_INSERT);
  EXPECT_EQ(RowCount(page, IDC_CONDITIONS), 1);
  WhenShown("条件", [](HWND chooser) { Command(chooser, 1267); });
  WhenShown("コモン変数条件", [](HWND condition) {
    EXPECT_EQ(ItemRowText(condition, 1045, ItemSelection(condition, 1045)), "001 a");
    SelectItem(condition, 1045, 1);
    SetItemText(condition, 1046, "10");
    SelectItem(condition, 1048, 2);
    Command(condition, 1000);
  });
  Command(page, IDC_CONDITION_INSERT);
  ASSERT_EQ(RowCount(page, IDC_CONDITIONS), 2);
  EXPECT_EQ(RowText(page, IDC_CONDITIONS, 0), "コモン変数条件 ： 「002 b」 が 10 以上");
  // A double click opens the row's page directly; Cancel leaves the row.
  HWND list = ::GetDlgItem(page, IDC_CONDITIONS);
  ::SendMessageA(list, LB_SETSEL, FALSE, -1);
  ::SendMessageA(list, LB_SETSEL, TRUE, 0);
  ::SendMessageA(list, LB_SETCARETINDEX, 0, 0);
  Command(page, IDC_CONDITIONS, LBN_SELCHANGE);
  WhenShown("コモン変数条件", [](HWND condition) {
    EXPECT_EQ(FindCaption("条件"), nullptr);
    SetItemText(condition, 1046, "99");
    Command(condition, 1001);
  });
  Command(page, IDC_CONDITIONS, LBN_DBLCLK);
  ForgetPendingActions();
  EXPECT_EQ(RowText(page, IDC_CONDITIONS, 0), "コモン変数条件 ： 「002 b」 が 10 以上");
  PressSheet(PSBTN_OK);
  const cVector<cEdCondition>& blockConditions = CurrentStage().m_vPaletteBlock[1].m_vCondition;
  ASSERT_EQ(blockConditions.size(), 1u);
  EXPECT_EQ(blockConditions[0].m_nKind, cEdCondition::kCommonVar);
  EXPECT_EQ(blockConditions[0].m_nIndex, 2);
  EXPECT_EQ(blockConditions[0].m_nValue, 10);
  EXPECT_EQ(blockConditions[0].m_nCompare, 2);

  // Character page 1 on the character layer: distances offered, the actor is "自分".
  StageEditState().m_nEditLayer = kLayerChara;
  Open(kCharas, kEditMapCell);
  page = Page(0);
  WhenShown("条件", [](HWND chooser) {
    EXPECT_TRUE(IsItemEnabled(chooser, 1273));
    Command(chooser, 1271);
  });
  WhenShown("ステータス条件2", [](HWND condition) {
    EXPECT_EQ(ItemCount(condition, 11174), 3);
    EXPECT_EQ(ItemRowText(condition, 11174, 0), "自分");
    Command(condition, 1000);
  });
  Command(page, IDC_CONDITION_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(RowText(page, IDC_CONDITIONS, 0), "ステータス条件2 ： 自分 の 透明 が OFF である");
  PressSheet(PSBTN_OK);
  ASSERT_EQ(CurrentStage().m_vChara[PlacedCell()].m_vCondition.size(), 1u);
  EXPECT_EQ(CurrentStage().m_vChara[PlacedCell()].m_vCondition[0].m_nItem, 1);

  // Item page 1: the hero's list; a status condition on the hero's character variable.
  Open(kItems, kEditMapCell);
  page = Page(0);
  WhenShown("条件", [](HWND chooser) { Command(chooser, 1270); });
  WhenShown("ステータス条件", [](HWND condition) {
    EXPECT_EQ(ItemRowText(condition, 1400, 0), "主人公");
    SetItemText(condition, 1403, "3");
    Command(condition, 1000);
  });
  Command(page, IDC_CONDITION_INSERT);
  EXPECT_EQ(RowText(page, IDC_CONDITIONS, 0),
            "ステータス条件 ： 主人公 の 「1 キャラ変数-1」 が 3 である");
  PressSheet(PSBTN_OK);
  ASSERT_EQ(CurrentStage().m_vItem[PlacedCell()].m_vCondition.size(), 1u);
  EXPECT_EQ(CurrentStage().m_vItem[PlacedCell()].m_vCondition[0].m_nKind, cEdCondition::kStatus);
}

TEST_F(DataSheetTest, EachWindowTakesTheOpenPointerAndClearsItsOwn) {
  Open(kCharas, kEditStagePalette);
  EXPECT_EQ(g_lpCharaSheet, slot_);
  EXPECT_EQ(g_lpBlockSheet, nullptr);
  EXPECT_EQ(g_lpItemSheet, nullptr);
  PressSheet(PSBTN_OK);
  EXPECT_EQ(g_lpCharaSheet, nullptr);
  Open(kItems, kEditStagePalette);
  EXPECT_EQ(g_lpItemSheet, slot_);
  EXPECT_EQ(g_lpCharaSheet, nullptr);
  PressSheet(PSBTN_CANCEL);
  EXPECT_EQ(g_lpItemSheet, nullptr);
  EXPECT_TRUE(manager_.Sheets().empty());
  EXPECT_TRUE(manager_.Dialogs().empty());
}

TEST(DataPageTemplates, EveryTemplateHoldsTheControlsItsPageUses) {
  const std::vector<BindingTableInfo> tables = DataPageBindingTables();
  ASSERT_EQ(tables.size(), 7u);
  for (const BindingTableInfo& table : tables) {
    EXPECT_EQ(TemplateProblems(table.templateId, table.ids), std::vector<std::string>())
        << table.name;
  }
}

}  // namespace

// ---- character page 4: the flows ----

class CharaFlowPageTest : public DataSheetTest {
 protected:
  void TearDown() override {
    ForgetPendingActions();
    cEditorOpeners& openers = EditorOpeners();
    openers.newKeyConditionDialog = nullptr;
    openers.newConditionDialog = nullptr;
    openers.newCommandDialog = nullptr;
    openers.commandLineText = nullptr;
    g_CommandClipboard.clear();
    DataSheetTest::TearDown();
  }
  // Page 4 of the window over stage palette entry index.
  HWND OpenFlowPage(int index) {
    Open(kCharas, kEditStagePalette, index);
    ShowPage(3);
    return Page(3);
  }
};

TEST_F(CharaFlowPageTest, DefaultFlowStaysAfterCancelAndTheOnlyFlowIsNotDeleted) {
  cEdChara& chara = CurrentStage().m_vPaletteChara[1];
  chara.m_vFlow.clear();
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RowCount(page, IDC_FLOWS), 2);  // the default flow and the trailing row
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×0 - -");
  SelectRow(page, IDC_FLOWS, 0);
  Command(page, IDC_FLOW_DELETE);
  EXPECT_EQ(RowCount(page, IDC_FLOWS), 2);
  // A second flow can go again, leaving one.
  Command(page, IDC_FLOW_INSERT);
  EXPECT_EQ(RowCount(page, IDC_FLOWS), 3);
  Command(page, IDC_FLOW_DELETE);
  EXPECT_EQ(RowCount(page, IDC_FLOWS), 2);
  PressSheet(PSBTN_CANCEL);
  ASSERT_EQ(chara.m_vFlow.size(), 1u);
  EXPECT_EQ(chara.m_vFlow[0].m_nTrigger, 0);
}

TEST_F(CharaFlowPageTest, TriggerNotesAndTheGroupRuleReachTheFlow) {
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  SelectItem(page, IDC_FLOW_GROUP, 2);
  SelectItem(page, IDC_FLOW_ID, 1);
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×0 b A");
  EXPECT_TRUE(IsItemEnabled(page, IDC_FLOW_GROUP));
  struct Case {
    int trigger;
    const char* note;
  };
  for (const Case& c : {Case{3, "※実行時間0の並列実行コマンド（P-0）のみ実行可"},
                        Case{18, "※移動・アクション系以外の並列実行コマンド（P-）のみ実行可"},
                        Case{5, " "}}) {
    SelectItem(page, IDC_FLOW_TRIGGER, c.trigger);
    EXPECT_EQ(ItemText(page, IDC_FLOW_NOTE), c.note) << c.trigger;
    EXPECT_EQ(ItemSelection(page, IDC_FLOW_GROUP), 0) << c.trigger;
    EXPECT_FALSE(IsItemEnabled(page, IDC_FLOW_GROUP)) << c.trigger;
  }
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×0 - A");
  SelectItem(page, IDC_FLOW_TRIGGER, 0);
  EXPECT_TRUE(IsItemEnabled(page, IDC_FLOW_GROUP));
  PressSheet(PSBTN_OK);
  const cEdFlow& flow = CurrentStage().m_vPaletteChara[1].m_vFlow[0];
  EXPECT_EQ(flow.m_nTrigger, 0);
  EXPECT_EQ(flow.m_nFlowGroup, 0);
  EXPECT_EQ(flow.m_nFlowId, 1);
}

TEST_F(CharaFlowPageTest, KeyConditionsInsertEditAndCancel) {
  EditorOpeners().newKeyConditionDialog = NewKeyConditionDialog;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  // A new key condition shows "--" everywhere; closing it takes the row out again.
  WhenShown("キー条件", [](HWND dialog) {
    for (int slot = 0; slot < cEdKeyCond::kKeySlots; ++slot) {
      EXPECT_EQ(ItemRowText(dialog, KeySlotCombos[slot], ItemSelection(dialog, KeySlotCombos[slot])),
                "--")
          << slot;
    }
    Command(dialog, 1001);
  });
  Command(page, IDC_FLOW_KEY_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(RowCount(page, IDC_FLOW_KEYS), 1);
  WhenShown("キー条件", [](HWND dialog) {
    SelectItem(dialog, IDC_KEY_RIGHT, 1);
    SelectItem(dialog, IDC_KEY_Z, 1);
    SetItemChecked(dialog, IDC_KEY_ENDLESS, true);
    Command(dialog, 1000);
  });
  Command(page, IDC_FLOW_KEY_INSERT);
  ForgetPendingActions();
  ASSERT_EQ(RowCount(page, IDC_FLOW_KEYS), 2);
  EXPECT_EQ(RowText(page, IDC_FLOW_KEYS, 0), "1～∞ ： → + Z ");
  // Cancel on the existing row keeps it.
  SelectRow(page, IDC_FLOW_KEYS, 0);
  WhenShown("キー条件", [](HWND dialog) {
    SelectItem(dialog, IDC_KEY_Z, 0);
    Command(dialog, 1001);
  });
  Command(page, IDC_FLOW_KEY_EDIT);
  ForgetPendingActions();
  EXPECT_EQ(RowText(page, IDC_FLOW_KEYS, 0), "1～∞ ： → + Z ");
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×0 - -");
  PressSheet(PSBTN_OK);
  const cEdFlow& flow = CurrentStage().m_vPaletteChara[1].m_vFlow[0];
  ASSERT_EQ(flow.m_vKeyCond.size(), 1u);
  EXPECT_EQ(flow.m_vKeyCond[0].m_bEndless, 1);
  EXPECT_EQ(flow.m_vKeyCond[0].m_vKey[2], 1);
  EXPECT_EQ(flow.m_vKeyCond[0].m_vKey[11], 1);
}

TEST_F(CharaFlowPageTest, InheritCopiesTheSourceFlowsAndDisablesTheFlowControls) {
  cEdChara& source = CommonPalette().m_vChara[2];
  source.m_vFlow.assign(2, cEdFlow());
  source.m_vFlow[1].m_nFlowId = 3;
  source.m_vFlow[1].m_vCommand.resize(2);
  cEdChara& entry = CurrentStage().m_vPaletteChara[1];
  entry.m_nInheritPalette = kPaletteCommon;
  entry.m_nInheritIndex = 2;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(IsItemEnabled(page, IDC_FLOW_INHERIT));
  EXPECT_EQ(RowCount(page, IDC_FLOWS), 2);
  SetItemChecked(page, IDC_FLOW_INHERIT, true);
  ASSERT_EQ(RowCount(page, IDC_FLOWS), 3);
  EXPECT_EQ(RowText(page, IDC_FLOWS, 1), "2 ×2 - C");
  for (int i = 1; FlowInheritCtrls[i]; ++i) {
    EXPECT_FALSE(IsItemEnabled(page, FlowInheritCtrls[i])) << FlowInheritCtrls[i];
  }
  SetItemChecked(page, IDC_FLOW_INHERIT, false);
  EXPECT_TRUE(IsItemEnabled(page, IDC_FLOWS));
  SetItemChecked(page, IDC_FLOW_INHERIT, true);
  PressSheet(PSBTN_OK);
  EXPECT_EQ(CurrentStage().m_vPaletteChara[1].m_vFlow.size(), 2u);
  EXPECT_EQ(CurrentStage().m_vPaletteChara[1].m_bbInherit[cEdChara::kInheritFlows], 1);
}

TEST_F(CharaFlowPageTest, CommandsGoInThroughTheChooserAndAClosedChooserLeavesNoRow) {
  struct Restore {
    ~Restore() {
      EditorOpeners().newCommandDialog = nullptr;
      EditorOpeners().commandLineText = nullptr;
    }
  } restore;
  EditorOpeners().newCommandDialog = NewCommandDialog;
  EditorOpeners().commandLineText = CommandLineText;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  WhenShown("コマンド", [](HWND chooser) { ::SendMessageA(chooser, WM_CLOSE, 0, 0); });
  Command(page, IDC_FLOW_COMMAND_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 1);
  WhenShown("コマンド", [](HWND chooser) { Command(chooser, CommandPageRecords()[kCmdWait].button); });
  WhenShown("ウエイト", [](HWND wait) { Command(wait, IDC_CMD_OK); });
  Command(page, IDC_FLOW_COMMAND_INSERT);
  ForgetPendingActions();
  ASSERT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 2);
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×1 - -");
  PressSheet(PSBTN_OK);
  const cEdFlow& flow = CurrentStage().m_vPaletteChara[1].m_vFlow[0];
  ASSERT_EQ(flow.m_vCommand.size(), 1u);
  EXPECT_EQ(flow.m_vCommand[0].m_nType, kCmdWait);
  EXPECT_NE(CommandLineText(flow.m_vCommand[0]).find("ウエイト"), std::string::npos);
}

namespace {

// Selects the rows of a list box with multiple selection as a click with Ctrl would, the
// last one current.
void SelectRows(HWND dialog, int id, std::initializer_list<int> rows) {
  HWND list = ::GetDlgItem(dialog, id);
  ::SendMessageA(list, LB_SETSEL, FALSE, -1);
  for (int row : rows) {
    ::SendMessageA(list, LB_SETSEL, TRUE, row);
    ::SendMessageA(list, LB_SETCARETINDEX, static_cast<WPARAM>(row), 0);
  }
  Command(dialog, id, LBN_SELCHANGE);
}

}  // namespace

// "継承" unticked stays unticked while the author selects other flows: the flows stay
// editable, and OK writes the flag cleared, so the stage's next pass of inheritance keeps
// the flows the author edited.
TEST_F(CharaFlowPageTest, AnUntickedInheritStaysUntickedAcrossFlowsAndOk) {
  cEdChara& source = CommonPalette().m_vChara[2];
  source.m_vFlow.assign(2, cEdFlow());
  cEdChara& entry = CurrentStage().m_vPaletteChara[1];
  cVector<uint8_t> flags(cEdChara::kInheritFlags, 0);
  flags[cEdChara::kInheritFlows] = 1;
  SetCharaInheritSource(entry, kPaletteCommon, 2, flags);
  ASSERT_EQ(entry.m_vFlow.size(), 2u);
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(IsItemChecked(page, IDC_FLOW_INHERIT));
  SetItemChecked(page, IDC_FLOW_INHERIT, false);
  for (int row : {1, 0, 1}) {
    SelectRows(page, IDC_FLOWS, {row});
    EXPECT_FALSE(IsItemChecked(page, IDC_FLOW_INHERIT)) << row;
    EXPECT_TRUE(IsItemEnabled(page, IDC_FLOW_MEMO)) << row;
  }
  SetItemText(page, IDC_FLOW_MEMO, "own");
  SelectRows(page, IDC_FLOWS, {0});
  PressSheet(PSBTN_OK);
  EXPECT_EQ(entry.m_bbInherit[cEdChara::kInheritFlows], 0);
  CurrentStage().RefreshCharas();
  ASSERT_EQ(entry.m_vFlow.size(), 2u);
  EXPECT_EQ(entry.m_vFlow[1].m_strMemo, "own");
}

// Flows pasted together, each with an item grant naming stage item 99 of 5: every one
// names item 1 afterwards.
TEST_F(CharaFlowPageTest, EveryPastedFlowHasItsReferencesCorrected) {
  cEdCommand grant = BlankCommand(0, kCmdGetItem);
  grant.m_vParam = {1, 99};
  cEdFlow flow;
  flow.m_vCommand.assign(1, grant);
  g_FlowClipboard.assign(2, flow);
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  SelectRows(page, IDC_FLOWS, {0});
  ::SetActiveWindow(Sheet());
  HWND list = ::GetDlgItem(page, IDC_FLOWS);
  ::SetFocus(list);
  EXPECT_EQ(FilterCtrlKey(manager_, list, 'V'), 1);
  ASSERT_EQ(RowCount(page, IDC_FLOWS), 4);
  PressSheet(PSBTN_OK);
  const cVector<cEdFlow>& flows = CurrentStage().m_vPaletteChara[1].m_vFlow;
  ASSERT_EQ(flows.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    ASSERT_EQ(flows[i].m_vCommand.size(), 1u) << i;
    EXPECT_EQ(flows[i].m_vCommand[0].m_vParam[1], 1) << i;
  }
  g_FlowClipboard.clear();
}

// Ctrl+I in the condition list opens the condition dialog on a new row before the current
// one; closing it takes out that row only, though two conditions were selected.
TEST_F(CharaFlowPageTest, CtrlIInTheConditionListThenCancelRemovesOnlyTheNewRow) {
  EditorOpeners().newConditionDialog = NewConditionDialog;
  cEdChara& chara = CurrentStage().m_vPaletteChara[1];
  chara.m_vFlow.assign(1, cEdFlow());
  chara.m_vFlow[0].m_vCondition.resize(2);
  chara.m_vFlow[0].m_vCondition[0].m_nKind = cEdCondition::kCommonVar;
  chara.m_vFlow[0].m_vCondition[1].m_nKind = cEdCondition::kStatus;
  const cVector<cEdCondition> before = chara.m_vFlow[0].m_vCondition;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RowCount(page, IDC_FLOW_CONDITIONS), 3);
  const std::string first = RowText(page, IDC_FLOW_CONDITIONS, 0);
  const std::string second = RowText(page, IDC_FLOW_CONDITIONS, 1);
  SelectRows(page, IDC_FLOW_CONDITIONS, {0, 1});
  ::SetActiveWindow(Sheet());
  HWND list = ::GetDlgItem(page, IDC_FLOW_CONDITIONS);
  ::SetFocus(list);
  bool opened = false;
  WhenShown("条件", [&](HWND chooser) {
    opened = true;
    EXPECT_EQ(RowCount(page, IDC_FLOW_CONDITIONS), 4);  // the new row is in
    ::SendMessageA(chooser, WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(FilterCtrlKey(manager_, list, 'I'), 1);
  ForgetPendingActions();
  EXPECT_TRUE(opened);
  ASSERT_EQ(RowCount(page, IDC_FLOW_CONDITIONS), 3);
  EXPECT_EQ(RowText(page, IDC_FLOW_CONDITIONS, 0), first);
  EXPECT_EQ(RowText(page, IDC_FLOW_CONDITIONS, 1), second);
  PressSheet(PSBTN_OK);
  EXPECT_TRUE(CurrentStage().m_vPaletteChara[1].m_vFlow[0].m_vCondition == before);
}

// Commands whose stored type names no page (0, and 50 past the table) open the chooser
// for a choice; closing it leaves them as they were.
TEST_F(CharaFlowPageTest, StoredCommandTypesWithoutAPageKeepTheChooserOpen) {
  EditorOpeners().newCommandDialog = NewCommandDialog;
  EditorOpeners().commandLineText = CommandLineText;
  cEdChara& chara = CurrentStage().m_vPaletteChara[1];
  chara.m_vFlow.assign(1, cEdFlow());
  for (int type : {0, 50}) {
    cEdCommand command;
    command.m_nType = static_cast<int8_t>(type);
    command.m_nTime = 7;
    command.m_vParam.assign(3, 4);
    chara.m_vFlow[0].m_vCommand.push_back(command);
  }
  const cVector<cEdCommand> before = chara.m_vFlow[0].m_vCommand;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  for (int row : {0, 1}) {
    SelectRows(page, IDC_FLOW_COMMANDS, {row});
    bool chooser = false;
    WhenShown("コマンド", [&](HWND dialog) {
      chooser = true;
      ::SendMessageA(dialog, WM_CLOSE, 0, 0);
    });
    Command(page, IDC_FLOW_COMMAND_EDIT);
    ForgetPendingActions();
    EXPECT_TRUE(chooser) << row;
    EXPECT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 3) << row;
  }
  PressSheet(PSBTN_OK);
  EXPECT_TRUE(CurrentStage().m_vPaletteChara[1].m_vFlow[0].m_vCommand == before);
}

// A command copied on page 4 of one character is pasted on page 4 of another opened after
// the first window was closed; a picture of page 4 for people to check its layout
// (pictures\flow_page_4.png in the test's run folder).
TEST_F(CharaFlowPageTest, CommandCopiedInOneWindowIsPastedInTheNext) {
  EditorOpeners().commandLineText = CommandLineText;
  g_CommandClipboard.clear();
  cEdStage& stage = CurrentStage();
  stage.m_vPaletteChara[1].m_vFlow.assign(2, cEdFlow());
  stage.m_vPaletteChara[1].m_vFlow[0].m_nFlowId = 2;
  stage.m_vPaletteChara[1].m_vFlow[0].m_vCommand.push_back(BlankCommand(0, kCmdWait, 25));
  stage.m_vPaletteChara[2].m_vFlow.assign(1, cEdFlow());
  const FlowListCommandIds& commands = FlowListCommands[3];

  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  // Page 4 asks for more room than pages 1 to 3: the sheet grew to show all of it inside
  // its tabs, with its buttons below.
  HWND tabs = reinterpret_cast<HWND>(::SendMessageA(Sheet(), PSM_GETTABCONTROL, 0, 0));
  RECT area, pageRect, ok;
  ::GetWindowRect(tabs, &area);
  ::SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  ::GetWindowRect(page, &pageRect);
  ::GetWindowRect(::GetDlgItem(Sheet(), IDOK), &ok);
  EXPECT_LE(pageRect.right, area.right);
  EXPECT_LE(pageRect.bottom, area.bottom);
  EXPECT_GE(ok.top, area.bottom);
  ::CreateDirectoryA("pictures", nullptr);
  EXPECT_TRUE(e2e::Screenshot(Sheet(), "pictures\\flow_page_4.png"));
  SelectRows(page, IDC_FLOW_COMMANDS, {0});
  ::SetActiveWindow(Sheet());
  ::SetFocus(::GetDlgItem(page, IDC_FLOW_COMMANDS));
  Command(page, commands.copy[1], 0);  // "コピー" of the popup menu
  CloseSheet();
  ASSERT_EQ(g_CommandClipboard.size(), 1u);

  page = OpenFlowPage(2);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 1);
  SelectRows(page, IDC_FLOW_COMMANDS, {0});
  ::SetActiveWindow(Sheet());
  ::SetFocus(::GetDlgItem(page, IDC_FLOW_COMMANDS));
  Command(page, commands.paste[1], 0);  // "貼り付け"
  ASSERT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 2);
  EXPECT_EQ(RowText(page, IDC_FLOW_COMMANDS, 0), "25 ◆ ウエイト ◆");
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×1 - -");
  PressSheet(PSBTN_OK);
  const cVector<cEdCommand>& pasted = stage.m_vPaletteChara[2].m_vFlow[0].m_vCommand;
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_EQ(pasted[0].m_nType, kCmdWait);
  EXPECT_EQ(pasted[0].m_nTime, 25);
}

// Page 4, insert in the command list, the chooser, the straight move's page at its
// defaults, OK: the line names the move and OK on the window writes it.
TEST_F(CharaFlowPageTest, AStraightMoveGoesInThroughTheChooserAndItsPage) {
  EditorOpeners().newCommandDialog = NewCommandDialog;
  EditorOpeners().commandLineText = CommandLineText;
  HWND page = OpenFlowPage(1);
  ASSERT_NE(page, nullptr);
  WhenShown("コマンド",
            [](HWND chooser) { Command(chooser, CommandPageRecords()[kCmdLineMove].button); });
  WhenShown("直線移動", [](HWND move) { Command(move, IDC_CMD_OK); });
  Command(page, IDC_FLOW_COMMAND_INSERT);
  ForgetPendingActions();
  ASSERT_EQ(RowCount(page, IDC_FLOW_COMMANDS), 2);
  EXPECT_NE(RowText(page, IDC_FLOW_COMMANDS, 0).find("直線移動"), std::string::npos)
      << RowText(page, IDC_FLOW_COMMANDS, 0);
  EXPECT_EQ(RowText(page, IDC_FLOWS, 0), "1 ×1 - -");
  PressSheet(PSBTN_OK);
  const cEdFlow& flow = CurrentStage().m_vPaletteChara[1].m_vFlow[0];
  ASSERT_EQ(flow.m_vCommand.size(), 1u);
  EXPECT_EQ(flow.m_vCommand[0].m_nType, kCmdLineMove);
}

// ---- item page 2: the effect list ----

namespace {

constexpr uint16_t kCodeButton = 1287;         // "コードの実行", item type 21
constexpr uint16_t kEffectsInheritCheck = 1028;
constexpr uint16_t kEffectPasteMenu = 40040;   // "貼り付け" of the list's popup menu

int g_effectDialogs = 0;
// The item-effect dialog, counted.
cItemDialog* CountedEffectDialog(WORD templateId, cDialog* parent, cWndManager* manager,
                                 int kind, int centreOnList, cControl* list,
                                 const ItemEditContext& context) {
  ++g_effectDialogs;
  return NewItemEffectDialog(templateId, parent, manager, kind, centreOnList, list, context);
}

}  // namespace

class ItemEffectPageTest : public DataSheetTest {
 protected:
  void SetUp() override {
    DataSheetTest::SetUp();
    g_effectDialogs = 0;
    g_ItemCommandClipboard.clear();
    EditorOpeners().newItemEffectDialog = CountedEffectDialog;
    EditorOpeners().effectLineText = EffectLineText;
  }
  void TearDown() override {
    ForgetPendingActions();
    EditorOpeners().newItemEffectDialog = nullptr;
    EditorOpeners().effectLineText = nullptr;
    g_ItemCommandClipboard.clear();
    DataSheetTest::TearDown();
  }
  // Page 2 of the window over stage palette entry index.
  HWND OpenEffectPage(int index) {
    Open(kItems, kEditStagePalette, index);
    ShowPage(1);
    return Page(1);
  }
};

// In an empty list only insert works (on the trailing row); a chooser closed without a
// choice and a page cancelled both take the new row out again; a page's OK keeps it with
// list flag 1 and the item type, and OK on the window writes it.
TEST_F(ItemEffectPageTest, EmptyListInsertsOnTheTrailingRowAndACancelTakesTheRowOut) {
  HWND page = OpenEffectPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 1);
  SelectRows(page, IDC_ITEM_EFFECTS, {0});
  Command(page, IDC_ITEM_EFFECT_EDIT);
  Command(page, IDC_ITEM_EFFECTS, LBN_DBLCLK);
  Command(page, IDC_ITEM_EFFECT_DELETE);
  EXPECT_EQ(g_effectDialogs, 0);
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 1);

  WhenShown("コマンド", [&](HWND chooser) {
    EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 2);  // the new row is in
    ::SendMessageA(chooser, WM_CLOSE, 0, 0);
  });
  Command(page, IDC_ITEM_EFFECT_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 1);
  WhenShown("コマンド", [](HWND chooser) { Command(chooser, kCodeButton); });
  WhenShown("コードの実行", [](HWND code) { Command(code, IDC_CMD_CANCEL); });
  Command(page, IDC_ITEM_EFFECT_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 1);
  WhenShown("コマンド", [](HWND chooser) { Command(chooser, kCodeButton); });
  WhenShown("コードの実行", [](HWND code) { Command(code, IDC_CMD_OK); });
  Command(page, IDC_ITEM_EFFECT_INSERT);
  ForgetPendingActions();
  EXPECT_EQ(g_effectDialogs, 3);
  ASSERT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 2);
  // A new code runs in parallel.
  EXPECT_EQ(RowText(page, IDC_ITEM_EFFECTS, 0).rfind("P-0 ◆ コードの実行 ◆", 0), 0u)
      << RowText(page, IDC_ITEM_EFFECTS, 0);
  PressSheet(PSBTN_OK);
  const cVector<cEdCommand>& effects = CurrentStage().m_vPaletteItem[1].m_vCommand;
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].m_bItemCommand, 1);
  EXPECT_EQ(effects[0].m_nType, 21);
}

// Rows of stored types: the flow change's line, and no line for types outside the 22
// entries. Editing a row of type 30 opens the chooser for a choice; closing it leaves
// the row as it was. A row of type 21 opens its page at once.
TEST_F(ItemEffectPageTest, StoredTypesShowTheirLinesAndATypeOutsideKeepsTheChooserOpen) {
  cVector<cEdCommand>& stored = CurrentStage().m_vPaletteItem[1].m_vCommand;
  for (int type : {1, 30, -2, 21}) stored.push_back(BlankCommand(1, type));
  const cVector<cEdCommand> before = stored;
  HWND page = OpenEffectPage(1);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 5);
  EXPECT_EQ(RowText(page, IDC_ITEM_EFFECTS, 0), "0 ◆ フローの変更 ◆");
  EXPECT_EQ(RowText(page, IDC_ITEM_EFFECTS, 1), "");
  EXPECT_EQ(RowText(page, IDC_ITEM_EFFECTS, 2), "");
  for (int row : {1, 2}) {
    SelectRows(page, IDC_ITEM_EFFECTS, {row});
    bool shown = false;
    WhenShown("コマンド", [&](HWND chooser) {
      shown = true;
      ::SendMessageA(chooser, WM_CLOSE, 0, 0);
    });
    Command(page, IDC_ITEM_EFFECT_EDIT);
    ForgetPendingActions();
    EXPECT_TRUE(shown) << row;
  }
  SelectRows(page, IDC_ITEM_EFFECTS, {3});
  bool opened = false;
  WhenShown("コードの実行", [&](HWND code) {
    opened = true;
    Command(code, IDC_CMD_CANCEL);
  });
  Command(page, IDC_ITEM_EFFECT_EDIT);
  ForgetPendingActions();
  EXPECT_TRUE(opened);
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 5);
  PressSheet(PSBTN_OK);
  EXPECT_TRUE(CurrentStage().m_vPaletteItem[1].m_vCommand == before);
}

// "継承↓" copies the source's effect list and disables the list and its buttons; the
// state, taking and sound checks stay enabled with a source.
TEST_F(ItemEffectPageTest, InheritCopiesTheSourceEffectsAndDisablesTheList) {
  cEdItem& source = CommonPalette().m_vItem[2];
  source.m_vCommand.assign(2, BlankCommand(1, 21));
  cEdItem& entry = CurrentStage().m_vPaletteItem[1];
  entry.m_nInheritPalette = kPaletteCommon;
  entry.m_nInheritIndex = 2;
  HWND page = OpenEffectPage(1);
  ASSERT_NE(page, nullptr);
  for (int check = 1024; check <= 1028; ++check) EXPECT_TRUE(IsItemEnabled(page, check)) << check;
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 1);
  SetItemChecked(page, kEffectsInheritCheck, true);
  EXPECT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 3);
  for (int id : {IDC_ITEM_EFFECTS, IDC_ITEM_EFFECT_INSERT, IDC_ITEM_EFFECT_EDIT,
                 IDC_ITEM_EFFECT_DELETE}) {
    EXPECT_FALSE(IsItemEnabled(page, id)) << id;
  }
  EXPECT_TRUE(IsItemEnabled(page, IDC_ITEM_GIANT));
  PressSheet(PSBTN_OK);
  EXPECT_EQ(entry.m_vCommand.size(), 2u);
  EXPECT_EQ(entry.m_bbInherit[cEdItem::kInheritCommands], 1);
}

// Without a source the five checks are disabled; the size, the taking and the over-head
// display reach the record on OK. A picture of page 2 for people to check its layout
// (pictures\item_page_2.png in the test's run folder).
TEST_F(ItemEffectPageTest, StateAndTakingReachTheRecord) {
  HWND page = OpenEffectPage(1);
  ASSERT_NE(page, nullptr);
  ::CreateDirectoryA("pictures", nullptr);
  EXPECT_TRUE(e2e::Screenshot(Sheet(), "pictures\\item_page_2.png"));
  for (int check = 1024; check <= 1028; ++check) EXPECT_FALSE(IsItemEnabled(page, check)) << check;
  EXPECT_EQ(ItemRowText(page, IDC_ITEM_GIANT, ItemSelection(page, IDC_ITEM_GIANT)), "しない");
  SelectItem(page, IDC_ITEM_GIANT, 2);
  SelectItem(page, IDC_ITEM_TAKE_TYPE, 2);
  SetItemChecked(page, IDC_ITEM_OVER_HEAD, false);
  PressSheet(PSBTN_OK);
  const cEdItem& item = CurrentStage().m_vPaletteItem[1];
  EXPECT_EQ(item.m_nGiant, 3);
  EXPECT_EQ(item.m_nTakeType, 2);
  EXPECT_EQ(item.m_bShowOverHead, 0);
}

// Item grants naming an item past the stage palette (99 of 5), pasted together: every
// one names item 1.
TEST_F(ItemEffectPageTest, PastedCommandsHaveTheirReferencesCorrected) {
  cEdCommand grant = BlankCommand(1, 9);  // "アイテムの取得"
  grant.m_vParam = {1, 99};
  g_ItemCommandClipboard.assign(2, grant);
  HWND page = OpenEffectPage(1);
  ASSERT_NE(page, nullptr);
  SelectRows(page, IDC_ITEM_EFFECTS, {0});
  ::SetActiveWindow(Sheet());
  ::SetFocus(::GetDlgItem(page, IDC_ITEM_EFFECTS));
  Command(page, kEffectPasteMenu, 0);
  ASSERT_EQ(RowCount(page, IDC_ITEM_EFFECTS), 3);
  PressSheet(PSBTN_OK);
  const cVector<cEdCommand>& effects = CurrentStage().m_vPaletteItem[1].m_vCommand;
  ASSERT_EQ(effects.size(), 2u);
  for (const cEdCommand& effect : effects) {
    ASSERT_EQ(effect.m_vParam.size(), 2u);
    EXPECT_EQ(effect.m_vParam[0], 1);
    EXPECT_EQ(effect.m_vParam[1], 1);
  }
}

// The dialog alone, with no item window open: 21 buttons named after the item types
// (those whose page is not built disabled), the others hidden; a choice stores list flag 1 and the
// type, opens no page and ends with 1; a stored type 30 keeps the dialog open.
TEST(ItemEffectDialog, WithoutAnItemWindowAChoiceOpensNoPage) {
  ASSERT_EQ(g_lpItemSheet, nullptr);
  cEdCommand command;
  ItemEditContext context;
  context.record = &command;
  context.newRow = 1;
  {
    cItemEffectDlg dialog(IDD_ITEM_EFFECT, nullptr, nullptr, 1, 0, nullptr, context);
    WhenShown("コマンド", [](HWND chooser) {
      for (int id : {1267, 1276, int{kCodeButton}}) {
        EXPECT_EQ(ItemText(chooser, id), ItemCommandTypes[id - 1266].name) << id;
      }
      EXPECT_EQ(ItemText(chooser, 1267), "フローの変更");
      EXPECT_TRUE(IsItemEnabled(chooser, 1267));
      // Types 2 to 21 can be chosen where the command dialog has a page for type + 15.
      for (int type = 2; type < kItemCommandTypes; ++type) {
        const bool page = CommandChoices()[static_cast<size_t>(type + 15)].launch != nullptr;
        EXPECT_EQ(IsItemEnabled(chooser, 1266 + type), page) << type;
      }
      for (int id : {1288, 1298, 1300, 1312}) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(chooser, id))) << id;
      }
      Command(chooser, kCodeButton);
    });
    EXPECT_EQ(dialog.DoModal(0), 1);
    ForgetPendingActions();
  }
  EXPECT_EQ(command.m_bItemCommand, 1);
  EXPECT_EQ(command.m_nType, 21);

  command.m_nType = 30;
  context.newRow = 0;
  cItemEffectDlg dialog(IDD_ITEM_EFFECT, nullptr, nullptr, 1, 0, nullptr, context);
  bool shown = false;
  WhenShown("コマンド", [&](HWND chooser) {
    shown = true;
    Command(chooser, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(0), 0);
  ForgetPendingActions();
  EXPECT_TRUE(shown);
  EXPECT_EQ(command.m_nType, 30);
}
